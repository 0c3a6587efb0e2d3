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
class Transponder;
}

namespace trq::gui {

class Dialogs;

// The transponder editor: a modal window for the seven fields of one
// transponder. It never changes the transponder it shows; OK builds a new
// one from the fields.
class TransponderWindow : public EditorDialog {
    Q_OBJECT
public:
    TransponderWindow(Dialogs& dialogs, QWidget* parent);

    // Shows the window for `form` (already prepared: fields and caption)
    // and returns the new transponder on OK, null otherwise.
    std::unique_ptr<Transponder> run(const TransponderEditorForm& form);

    // Whether a field is marked as wrong (drawn yellow).
    static bool markedWrong(const QWidget* field);

    // Handlers.
    bool validate();
    void okClicked() override;
    void cancelClicked() override;

protected:
    // Enter on a field validates every field first.
    void fieldEntered() override;
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* frequencyEdit_;
    QComboBox* polarisationCombo_;
    QComboBox* symbolRateCombo_;
    QComboBox* fecCombo_;
    QLineEdit* transportStreamIdEdit_;
    QLineEdit* networkIdEdit_;
    QComboBox* satelliteCombo_;

    void pull();
    void push();
    void cleanUpOnClose();

    TransponderEditorForm form_;
    std::unique_ptr<Transponder> result_;
};

} // namespace trq::gui
