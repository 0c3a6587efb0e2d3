// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/edit_result.h"
#include "document/find.h"
#include "exchange/foreign_import.h"
#include "gui/common/shell_windows.h"

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

namespace trq {
class Editor;
}

namespace trq::gui {

class Dialogs;
class ForeignRowsModel;
class ForeignRowsView;
class FindWindow;

// The import window of the foreign receiver files, one class for both
// formats: "Import DVB" (TImpDVB) and "Import Pioneer PATCH" (TImpPion).
// It lists the file's rows with check boxes; the user ticks the channels
// to take and the slot before which they go, and OK transfers them into
// the document. Created once; the check mode stays for the run.
class ForeignImportWindow : public KeptDialog {
    Q_OBJECT
public:
    ForeignImportWindow(Dialogs& dialogs, ForeignFormat format, QWidget* parent);
    ~ForeignImportWindow() override;

    // Runs commands on the main window's document; the window only reads
    // the editor (the channel count) and hands OK's transfer to `run`.
    using CommandRunner = std::function<void(const std::function<EditResult()>&)>;
    void attach(Editor* editor, FindWindow* findWindow, CommandRunner run);

    ForeignFormat format() const { return format_; }
    // Reads and lists the file (prepareToShow), then shows the window modally.
    int run(const QString& path);
    // What run does before showing: reads and lists the file, shows what the read says.
    void prepareToShow(const QString& path);
    CheckMode checkMode() const;
    const ForeignRowsModel& model() const { return *model_; }
    // The captions, then the tips and access keys that follow them.
    void applyCaptions() override;

public slots:
    void rowCheckClicked(int row, bool on);
    void rowSelected();
    void rowDoubleClicked();
    void okClicked();
    void cancelClicked();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    ForeignRowsView* rowsView_;
    QLabel* channelCountLabel_;
    QLabel* channelCount_;
    QLabel* checkedLabel_;
    QLabel* checkedCount_;
    QLabel* insertPositionLabel_;
    QLineEdit* insertPositionEdit_;
    QToolButton* findPreviousButton_;
    QToolButton* findButton_;
    QToolButton* findNextButton_;
    QLabel* warningPicture_;
    QLabel* refusalPicture_;
    QPushButton* cancelButton_;
    QPushButton* okButton_;
    QMenu* checkMenu_;
    QAction* checkMenuTitle_;
    QAction* onSelectAction_;
    QAction* allPacketsAction_;
    QAction* allSelectedAction_;

    void cleanUpOnClose();
    void recount();
    void find(FindCommand command);

    Dialogs& dialogs_;
    ForeignFormat format_;
    ForeignImportList list_;
    ForeignRowsModel* model_;
    Editor* editor_ = nullptr;
    FindWindow* findWindow_ = nullptr;
    CommandRunner run_;
};

} // namespace trq::gui
