// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/editors/editor_dialog.h"
#include "image/system_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace trq {
class Document;
}

namespace trq::gui {

class Dialogs;

// The base channel properties window: a tool window that stays above the
// main window and shows the document's system settings (base channel,
// antenna, languages and general settings).
class BaseChannelWindow : public EditorDialog {
    Q_OBJECT
public:
    BaseChannelWindow(Dialogs& dialogs, QWidget* parent);

    // The document whose system settings the window shows and changes (kept,
    // not owned).
    void setDocument(Document* document);

    // Hands every field to the document (ApplySystemSettings: the base
    // channel block is rebuilt, a change marks the document modified). On a
    // field that is no number: an error box, false, and the document keeps
    // its settings.
    bool applyFields();
    // Fills the fields from the document's settings.
    void loadFields();

public slots:
    void okClicked() override;
    void cancelClicked() override;
    void remodulatorChannelChanged();
    void remodulatorFrequencyChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* frequencyEdit_;
    QComboBox* polarisationCombo_;
    QComboBox* fecCombo_;
    QComboBox* symbolRateCombo_;
    QCheckBox* sharedDishBox_;
    QCheckBox* polarisationControlBox_;
    QCheckBox* dualOscillatorBox_;
    QLineEdit* lnbLowEdit_;
    QLineEdit* lnbHighEdit_;
    QComboBox* menuLanguageCombo_;
    QComboBox* audioLanguageCombo_;
    QComboBox* teletextLanguageCombo_;
    QComboBox* subtitleLanguageCombo_;
    QCheckBox* frontPanelLockBox_;
    QComboBox* pinModeCombo_;
    QComboBox* screenFormatCombo_;
    QComboBox* eLineCombo_;
    QLineEdit* lastChannelEdit_;
    QComboBox* timeZoneCombo_;
    QSpinBox* remodulatorChannelSpin_;
    QSpinBox* remodulatorFrequencySpin_;

    void showSettings(const SystemSettings& s);
    // The settings the fields show, on top of the document's.
    SystemSettings fieldValues() const;

    Document* document_ = nullptr;
    bool placed_ = false;
};

} // namespace trq::gui
