// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "document/channel_editor_rules.h"
#include "gui/editors/editor_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace trq::gui {

class Dialogs;

// The channel editor: a modal window over every editable field of one
// channel. Its controls mirror a ChannelEditorForm; the handlers move the
// texts into the form, run the editor rules on it and show the form again.
// Created once; the controls keep their state between uses.
class ChannelWindow : public EditorDialog {
    Q_OBJECT
public:
    ChannelWindow(Dialogs& dialogs, QWidget* parent);

    // The form the controls show; load() shows a prepared form, form() reads
    // the controls back.
    void load(const ChannelEditorForm& form);
    const ChannelEditorForm& form();

    // Shows the window modally; true when it was closed with OK.
    bool run();

    // Insert channel on transponder applies only name, SID, transponder,
    // type, locked and PIN: the other controls are shown with the
    // new-channel defaults and disabled while this is on.
    void setNewChannelMode(bool on);

    // Handlers.
    void sidEditLeft(QLineEdit* field);
    void ecmModeChanged(int index);
    void caIdChosen(int index);
    void applyPendingTrim();
    void avPidBoxClicked(bool checked);
    void okClicked() override;
    void cancelClicked() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* nameEdit_;
    QLineEdit* serviceIdEdit_;
    QComboBox* typeCombo_;
    QLineEdit* ecmPidEdit_;
    QComboBox* caIdCombo_;
    QComboBox* ecmModeCombo_;
    QComboBox* diseqcCombo_;
    QLineEdit* audioPidEdit_;
    QLineEdit* videoPidEdit_;
    QLineEdit* pcrPidEdit_;
    QComboBox* transponderCombo_;
    QCheckBox* activeBox_;
    QCheckBox* lockedBox_;
    QCheckBox* pinBox_;
    QCheckBox* manualAvPidBox_;
    QLabel* ecmFieldLabel_;
    QLabel* audioPidLabel_;
    QLabel* videoPidLabel_;
    QLabel* pcrPidLabel_;
    QGroupBox* parametersGroup_;
    QGroupBox* statusGroup_;
    QTimer* trimTimer_;

    void pull();
    void push();
    void cleanUpOnClose();

    ChannelEditorForm form_;
    bool pushing_ = false;
    bool newChannel_ = false;
};

} // namespace trq::gui
