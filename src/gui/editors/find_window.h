// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/find.h"
#include "gui/common/shell_windows.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trq::gui {

class Dialogs;

// The find window: search text, case, whole words and direction. Created
// once; its fields stay from one search to the next.
class FindWindow : public KeptDialog {
    Q_OBJECT
public:
    FindWindow(Dialogs& dialogs, QWidget* parent);

    // Shows the window modally; the fields when it was closed with Find.
    std::optional<FindOptions> run();
    // The fields as they stand.
    FindOptions fields() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* findTextEdit_;
    QCheckBox* caseSensitiveBox_;
    QCheckBox* wholeWordsBox_;
    QRadioButton* topToBottomButton_;
    QRadioButton* bottomToTopButton_;
    QGroupBox* optionsGroup_;
    QGroupBox* directionGroup_;
    QPushButton* findButton_;
    QPushButton* cancelButton_;

    Dialogs& dialogs_;
};

} // namespace trq::gui
