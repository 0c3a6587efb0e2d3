// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exchange/lyngsat_record.h"
#include "gui/common/shell_windows.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trq::gui {

class Dialogs;

// "Lyngsat Edit": one channel record and one transponder record of the
// Lyngsat import window. It keeps nothing of its own: Apply writes the
// controls into the import window's entries, and what was applied stays
// when the window is cancelled afterwards. Created once.
class LyngsatRecordWindow : public KeptDialog {
    Q_OBJECT
public:
    LyngsatRecordWindow(Dialogs& dialogs, QWidget* parent);
    ~LyngsatRecordWindow() override;

    // prepareToShow on the given entries, then the window modally.
    int run(LyngsatDatabase& db, const LyngsatTargets& targets);
    // Fills the transponder panel, then the channel panel.
    void prepareToShow(LyngsatDatabase& db, const LyngsatTargets& targets);
    // The entries edited now (none while the window is closed).
    LyngsatTargets targets() const;

    void applyCaptions() override;

signals:
    // Apply wrote into the entries.
    void applied();

public slots:
    void transponderNumberChanged(int index);
    void channelChoiceChanged(int index);
    void applyRecordEdits();
    void okClicked();
    void cancelClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QGroupBox* channelGroup_;
    QLabel* fullNameLabel_;
    QLineEdit* fullNameEdit_;
    QLabel* nameLabel_;
    QLineEdit* nameEdit_;
    QLabel* serviceIdLabel_;
    QLineEdit* serviceIdEdit_;
    QLabel* typeLabel_;
    QComboBox* typeCombo_;
    QLabel* transponderNumberLabel_;
    QComboBox* transponderNumberCombo_;
    QLabel* packageLabel_;
    QLineEdit* packageEdit_;
    QLabel* audioLabel_;
    QLineEdit* audioEdit_;
    QLabel* descriptionLabel_;
    QLineEdit* descriptionEdit_;
    QLabel* updatedLabel_;
    QLineEdit* updatedEdit_;
    QLabel* encryptionLabel_;
    QLineEdit* encryptionEdit_;
    QGroupBox* transponderGroup_;
    QLabel* frequencyLabel_;
    QLineEdit* frequencyEdit_;
    QLabel* polarisationLabel_;
    QComboBox* polarisationCombo_;
    QLabel* symbolRateLabel_;
    QComboBox* symbolRateCombo_;
    QLabel* fecLabel_;
    QComboBox* fecCombo_;
    QLabel* transportStreamIdLabel_;
    QLineEdit* transportStreamIdEdit_;
    QLabel* networkIdLabel_;
    QLineEdit* networkIdEdit_;
    QLabel* transponderChannelsLabel_;
    QComboBox* transponderChannelsCombo_;
    QLabel* satelliteLabel_;
    QLineEdit* satelliteEdit_;
    QLabel* providerLabel_;
    QLineEdit* providerEdit_;
    QLabel* transponderUpdatedLabel_;
    QLineEdit* transponderUpdatedEdit_;
    QPushButton* okButton_;
    QPushButton* applyButton_;
    QPushButton* cancelButton_;

    void showTransponderPanel();
    void showChannelPanel();
    void showChannelChoices();
    void storeControls();

    Dialogs& dialogs_;
    LyngsatDatabase* db_ = nullptr;
    std::unique_ptr<LyngsatRecordEditor> record_;
};

} // namespace trq::gui
