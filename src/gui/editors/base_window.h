#pragma once

#include "gui/editors/editor_dialog.h"
#include "image/system_settings.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace trq::gui {

class Dialogs;

// The base channel properties window: a tool window that stays above the
// main window and shows the document's system settings (base channel,
// antenna, languages and general settings).
class TBaseWindow : public EditorDialog {
    Q_OBJECT
public:
    TBaseWindow(Dialogs& dialogs, QWidget* parent);

    // The settings the window shows and changes (the document's; kept, not owned).
    void setSettings(SystemSettings* settings);

    // Moves every field into the settings and rebuilds the base channel
    // block. On a field that is no number: an error box, false, and the
    // settings keep everything but the block's unwritten part.
    bool applyFields();
    // Fills the fields from the settings.
    void loadFields();

    QLineEdit* Edit1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QCheckBox* chShared;
    QCheckBox* chPolar;
    QCheckBox* chDual;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QComboBox* cMenu;
    QComboBox* cAudio;
    QComboBox* cTxt;
    QComboBox* cSubtitle;
    QCheckBox* chPLock;
    QComboBox* cPinMode;
    QComboBox* cFormat;
    QComboBox* cLine;
    QLineEdit* Edit4;
    QComboBox* cTime;
    QSpinBox* udCh;
    QSpinBox* udFreq;

public slots:
    void bOkClick() override;
    void bCancelClick() override;
    void mCClick();
    void udFreqClick();

signals:
    // The settings were changed through OK.
    void settingsApplied();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SystemSettings* settings_ = nullptr;
    bool placed_ = false;
};

} // namespace trq::gui
