// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/export_run.h"
#include "exchange/text_export.h"
#include "gui/common/shell_windows.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace trq::config {
class SettingsStore;
}

namespace trq::gui {

class Dialogs;

// The export window: which channels and transponders to export and, for a
// text export, the pieces of each line ("TXT Format"). Created once; its
// choices stay from one export to the next. The ticked pieces are read from
// section "ExportTXT" of trqedit.ini at creation and written back after each
// text export that was written.
class ExportWindow : public KeptDialog {
    Q_OBJECT
public:
    ExportWindow(Dialogs& dialogs, config::SettingsStore& settings, QWidget* parent);

    // mExpTxt / mExpTrq: shows the window modally in that mode over the
    // editor's lists. True when a file was written. The save dialog starts
    // in the folder of the last export of this run, before the first one in
    // `startFolder` (the folder the import dialogs start in).
    bool run(Editor& editor, ExportFormat mode, const QString& startFolder = {});
    // The folder of the last file written (empty before the first export).
    const QString& exportFolder() const { return exportFolder_; }
    // The captions, then the access keys that follow them.
    void applyCaptions() override;

    ExportFormat mode() const { return mode_; }
    void setMode(ExportFormat mode);
    ExportChoice channelChoice() const;
    ExportChoice transponderChoice() const;
    TextColumns columns() const;
    void setColumns(const TextColumns& columns);

public slots:
    void okClicked();
    void cancelClicked();

private:
    QGroupBox* channelGroup_;
    QRadioButton* allChannels_;
    QRadioButton* selectedChannels_;
    QRadioButton* noChannels_;
    QGroupBox* transponderGroup_;
    QRadioButton* allTransponders_;
    QRadioButton* selectedTransponders_;
    QRadioButton* noTransponders_;
    QGroupBox* textFormatGroup_;
    QLabel* channelColumnsLabel_;
    QLabel* transponderColumnsLabel_;
    // In the order of TextColumn: chNr ... chLock, tpNr ... tpSat.
    std::array<QCheckBox*, kTextColumnCount> columnBoxes_{};
    QPushButton* okButton_;
    QPushButton* cancelButton_;

    Dialogs& dialogs_;
    config::SettingsStore& settings_;
    Editor* editor_ = nullptr;
    ExportFormat mode_ = ExportFormat::Text;
    QString startFolder_;
    QString exportFolder_;
};

} // namespace trq::gui
