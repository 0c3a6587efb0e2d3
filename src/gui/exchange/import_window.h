// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "exchange/file_format_id.h"
#include "exchange/import_run.h"
#include "gui/common/shell_windows.h"

#include <QString>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trq::gui {

class Dialogs;

// The import window: reads an exchange file or another settings image into
// its two import lists when shown, shows how many items it read, and on OK
// merges them into the main lists under the chosen duplicate and position
// rules. Created once; its choices stay from one import to the next.
class ImportWindow : public KeptDialog {
    Q_OBJECT
public:
    ImportWindow(Dialogs& dialogs, QWidget* parent);

    // mImpTrq / mImpBin after the open dialog gave `path`: shows the window
    // modally over the editor's lists. The merge runs through `apply` (the
    // main window's command runner) when OK is accepted.
    using CommandRunner = std::function<void(const std::function<EditResult()>&)>;
    // The captions, then the access keys that follow them.
    void applyCaptions() override;
    void run(Editor& editor, FileFormatId format, const QString& path, const config::OptionSet& options,
             const config::MessageTable& messages, const CommandRunner& apply);

    // The import lists as read (emptied when the window closes).
    const ImportLists& lists() const { return lists_; }

public slots:
    void okClicked();
    void cancelClicked();
    void withNumbersClicked();

private:
    QGroupBox* readCountsGroup_;
    QLabel* channelCountLabel_;
    QLabel* channelCount_;
    QLabel* transponderCountLabel_;
    QLabel* transponderCount_;
    QGroupBox* channelGroup_;
    QRadioButton* allChannels_;
    QRadioButton* noDuplicateChannels_;
    QRadioButton* noChannels_;
    QGroupBox* transponderGroup_;
    QRadioButton* allTransponders_;
    QRadioButton* noDuplicateTransponders_;
    QRadioButton* noTransponders_;
    QGroupBox* insertGroup_;
    QLabel* insertPositionLabel_;
    QLineEdit* insertPositionEdit_;
    QCheckBox* withNumbersBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;

    void prepareToShow();
    void cleanUpOnClose();

    Dialogs& dialogs_;
    Editor* editor_ = nullptr;
    const CommandRunner* apply_ = nullptr;
    const config::OptionSet* options_ = nullptr;
    const config::MessageTable* messages_ = nullptr;
    FileFormatId format_ = FileFormatId::ExchangeFile;
    QString path_;
    ImportLists lists_;
};

} // namespace trq::gui
