// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/std_conversions.h"

#include <QFile>

namespace trq::gui {

// Converts between QString and the standard string and path types; the text's length is passed
// along, so a view needs no terminating null.
QString fromStd(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::filesystem::path toPath(const QString& fileName)
{
    return std::filesystem::path(QFile::encodeName(fileName).toStdString());
}

QString fromPath(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace trq::gui
