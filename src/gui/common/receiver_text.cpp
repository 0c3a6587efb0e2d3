// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/receiver_text.h"

#include "config/charset.h"

#include <QStringDecoder>

namespace trq::gui {

// Converts between texts in code page 1250, one byte per character, and Qt strings. Link texts are
// tried as UTF-8 first, and writing puts a question mark for a character the code page lacks.
QString fromReceiverText(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // The cast matters where char is signed: byte 0xE9 would otherwise arrive as -23 instead of
    // 233.
    for (const char c : bytes)
        text.append(QChar(config::cp1250Character(static_cast<unsigned char>(c))));
    return text;
}

QString fromLinkText(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // One invalid sequence sends the whole text through code page 1250, so the two encodings never
    // mix in one result.
    return utf8.hasError() ? fromReceiverText(bytes) : text;
}

std::string toReceiverText(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // One code per UTF-16 unit, as the name fields count their length.
    for (const QChar ch : text)
        bytes.push_back(config::cp1250Code(ch.unicode()).value_or('?'));
    return bytes;
}

} // namespace trq::gui
