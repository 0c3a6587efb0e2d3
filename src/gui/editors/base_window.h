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
class TBaseWindow : public EditorDialog {
    Q_OBJECT
public:
    TBaseWindow(Dialogs& dialogs, QWidget* parent);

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
    void bOkClick() override;
    void bCancelClick() override;
    void mCClick();
    void udFreqClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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

    void showSettings(const SystemSettings& s);
    // The settings the fields show, on top of the document's.
    SystemSettings fieldValues() const;

    Document* document_ = nullptr;
    bool placed_ = false;
};

} // namespace trq::gui
