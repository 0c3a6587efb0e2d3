// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/dialogs.h"

#include "exchange/file_formats.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QStyle>
#include <algorithm>

namespace trq::gui {

// Shows the desktop's message boxes, input boxes and file dialogs through Qt and turns their
// results into the program's own answers. A file request starts from a format's filter and suffix,
// is completed by the caller and ends in one routine shared by opening and saving, which rewrites
// the filter in Qt's form. A cancelled input or file dialog gives nullopt, so an empty text that
// was confirmed stays distinct from a cancelled box.
int titleRoomWidth(const QWidget* window, const QString& title)
{
    QFont font = window->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1); // title-bar fonts run larger
    // The bar height stands in for the icon and each button but counts as at least 24 pixels: a
    // style that reports 20 adds 4 * 24 + 24 = 120 pixels to the text width, one that reports 30
    // adds 144.
    const int bar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    // The icon and three buttons (minimise, maximise, close), each about a
    // bar's height wide, and the frame's margins.
    return QFontMetrics(font).horizontalAdvance(title) + 4 * std::max(bar, 24) + 24;
}

QString fileFilter(FileFormatId format)
{
    // The size is passed along because a string_view need not end in a zero.
    const std::string_view filter = fileFormatOf(format).filter;
    return QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()));
}

FileDialogRequest openFileRequest(FileFormatId format)
{
    FileDialogRequest request;
    request.filter = fileFilter(format);
    return request;
}

FileDialogRequest saveFileRequest(FileFormatId format)
{
    // Starting from the open request keeps one filter for both directions; title, directory and
    // file name stay empty for the caller to fill in.
    FileDialogRequest request = openFileRequest(format);
    const std::string_view suffix = fileFormatOf(format).defaultSuffix;
    request.defaultSuffix = QString::fromUtf8(suffix.data(), static_cast<qsizetype>(suffix.size()));
    return request;
}

QStringList qtFileFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts come in pairs of description and patterns. The bound i + 1 drops a last description
    // without patterns, and an empty filter, which splits into one empty part, gives an empty
    // list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // The description may already show its patterns in brackets; the Qt
        // dialog reads the patterns from there, so put the real ones back.
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QStringList patterns;
        for (QString p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            p = p.trimmed();
            // As a Qt pattern "*.*" would miss names without a dot.
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        }
        // Qt separates patterns by spaces, so "text (*.bin)|*.bin;*.dat" ends up as "text (*.bin
        // *.dat)".
        result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

DialogAnswer QtDialogs::message(QWidget* parent, const QString& caption, const QString& text, DialogIcon icon,
                                DialogButtons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case DialogIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case DialogIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case DialogIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case DialogIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case DialogIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case DialogButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case DialogButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case DialogButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case DialogButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // A narrow text must not leave the title cut short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // QMessageBox works out its own size, so the width has to come from inside its layout. The
        // spacer has no height and takes a new last row across all columns, which widens the box
        // without moving its contents.
        grid->addItem(
            new QSpacerItem(titleRoomWidth(&box, caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return DialogAnswer::Yes;
    case QMessageBox::No:
        return DialogAnswer::No;
    case QMessageBox::Ok:
        return DialogAnswer::Ok;
    default:
        // Reached by Cancel and by a result that matches no case above. A YesNo question offers no
        // Cancel, so there it counts as No.
        return buttons == DialogButtons::YesNo ? DialogAnswer::No : DialogAnswer::Cancel;
    }
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& caption, const QString& prompt,
                                        const QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

namespace {

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(parent, request.title, request.directory);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet, while opening insists on one existing
    // file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(qtFileFilters(request.filter));
    if (!request.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(request.defaultSuffix);
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    // Qt asks before overwriting by default, so the option is needed only to turn that question
    // off.
    if (save && !request.confirmOverwrite) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    // An accepted dialog without a selected file counts as cancelled too, which keeps constFirst
    // away from an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileDialogRequest& request)
{
    return runFileDialog(parent, request, false);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileDialogRequest& request)
{
    return runFileDialog(parent, request, true);
}

int QtDialogs::execDialog(QDialog& dialog)
{
    // Blocks until the window closes. The caller keeps the dialog and can still read its controls
    // afterwards.
    return dialog.exec();
}

} // namespace trq::gui
