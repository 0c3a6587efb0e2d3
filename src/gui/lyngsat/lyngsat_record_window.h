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

    // FormShow on the given entries, then the window modally.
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
    QGroupBox* bCh;
    QLabel* lFName;
    QLineEdit* eFName;
    QLabel* lName;
    QLineEdit* eName;
    QLabel* lSid;
    QLineEdit* eSid;
    QLabel* lType;
    QComboBox* cType;
    QLabel* lTpNr;
    QComboBox* cTpNr;
    QLabel* lPack;
    QLineEdit* ePack;
    QLabel* lAudio;
    QLineEdit* eAudio;
    QLabel* lDesc;
    QLineEdit* eDesc;
    QLabel* lUpd;
    QLineEdit* eUpd;
    QLabel* lEnc;
    QLineEdit* eEnc;
    QGroupBox* bTp;
    QLabel* lFreq;
    QLineEdit* eFreq;
    QLabel* lPol;
    QComboBox* cPol;
    QLabel* lSr;
    QComboBox* cSr;
    QLabel* lFec;
    QComboBox* cFec;
    QLabel* lTid;
    QLineEdit* eTid;
    QLabel* lNid;
    QLineEdit* eNid;
    QLabel* lCh;
    QComboBox* cCh;
    QLabel* lSat;
    QLineEdit* eSat;
    QLabel* lProv;
    QLineEdit* eProv;
    QLabel* lUpdTp;
    QLineEdit* eUpdTp;
    QPushButton* okButton_;
    QPushButton* bApply;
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
