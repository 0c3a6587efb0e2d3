// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/file_format_id.h"

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace trq::gui {

enum class DialogIcon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: a question whose safe answer is No (Enter and Esc give No).
enum class DialogButtons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };
enum class DialogAnswer { Ok, Yes, No, Cancel };

// What an open or save dialog is asked for. The filter uses the
// "Description|*.ext|Description|*.ext" form the program's texts carry.
struct FileDialogRequest {
    QString title;
    QString directory;
    QString fileName;
    QString filter;
    QString defaultSuffix; // without the dot
    bool confirmOverwrite = true;
};

// The filter of a file format's dialogs (exchange/file_formats.h).
QString fileFilter(FileFormatId format);
// An open dialog for files of a format: its filter.
FileDialogRequest openFileRequest(FileFormatId format);
// A save dialog for files of a format: its filter and the extension added
// to a name typed without one.
FileDialogRequest saveFileRequest(FileFormatId format);

// Every message box, question, input box and file dialog the windows show
// goes through this interface, so that a test can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual DialogAnswer message(QWidget* parent, const QString& caption, const QString& text,
                                 DialogIcon icon, DialogButtons buttons) = 0;
    // The modal input box; nothing when it is cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                         const QString& value) = 0;
    virtual std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
    // Shows one of the program's own modal windows (channel editor,
    // transponder editor, find window) and returns its QDialog result.
    virtual int execDialog(QDialog& dialog) = 0;

    void error(QWidget* parent, const QString& caption, const QString& text)
    {
        message(parent, caption, text, DialogIcon::Error, DialogButtons::Ok);
    }
    void info(QWidget* parent, const QString& caption, const QString& text)
    {
        message(parent, caption, text, DialogIcon::Information, DialogButtons::Ok);
    }
};

// The width a window needs so that a window manager shows its whole title:
// the title in a bold title-bar font, with room for the window's icon and
// its title-bar buttons.
int titleRoomWidth(const QWidget* window, const QString& title);

// Turns "text (*.bin)|*.bin|All files (*.*)|*.*" into the filter list of a
// Qt file dialog ("text (*.bin)", "All files (*)").
QStringList qtFileFilters(const QString& filter);

// The dialogs of the desktop.
class QtDialogs : public Dialogs {
public:
    DialogAnswer message(QWidget* parent, const QString& caption, const QString& text, DialogIcon icon,
                         DialogButtons buttons) override;
    std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                 const QString& value) override;
    std::optional<QString> openFile(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget* parent, const FileDialogRequest& request) override;
    int execDialog(QDialog& dialog) override;
};

} // namespace trq::gui
