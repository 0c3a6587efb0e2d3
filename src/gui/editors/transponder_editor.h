// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "document/transponder_editor_rules.h"
#include "gui/editors/editor_dialog.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace trq {
class TTrq_tp;
}

namespace trq::gui {

class Dialogs;

// The transponder editor: a modal window for the seven fields of one
// transponder. It never changes the transponder it shows; OK builds a new
// one from the fields.
class TTpForm : public EditorDialog {
    Q_OBJECT
public:
    TTpForm(Dialogs& dialogs, QWidget* parent);

    // Shows the window for `form` (already prepared: fields and caption)
    // and returns the new transponder on OK, null otherwise.
    std::unique_ptr<TTrq_tp> run(const TransponderEditorForm& form);

    // Whether a field is marked as wrong (drawn yellow).
    static bool markedWrong(const QWidget* field);

    // Handlers.
    bool Validate();
    void bOkClick() override;
    void bCancelClick() override;

protected:
    // Enter on a field validates every field first.
    void fieldEntered() override;
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* eFreq;
    QComboBox* cPol;
    QComboBox* cSr;
    QComboBox* cFec;
    QLineEdit* eTid;
    QLineEdit* eNid;
    QComboBox* cSat;

    void pull();
    void push();
    void FormClose();

    TransponderEditorForm form_;
    std::unique_ptr<TTrq_tp> result_;
};

} // namespace trq::gui
