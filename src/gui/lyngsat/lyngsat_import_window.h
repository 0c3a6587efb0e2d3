// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/edit_result.h"
#include "document/find.h"
#include "exchange/lyngsat_list.h"
#include "exchange/lyngsat_record.h"
#include "exchange/lyngsat_transfer.h"
#include "gui/common/shell_windows.h"

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace trq {
class Editor;
}

namespace trq::gui {

class Dialogs;
class LyngsatListView;
class LyngsatRowsModel;
class FindWindow;
class LyngsatRecordWindow;

// "Import - Lyngsat": the channels and transponders of the Lyngsat
// database. The user narrows the two lists with their filter bars, sorts
// them, searches them, corrects records in the record editor, ticks the
// channels to take, saves the whole set as a database pair, and OK
// transfers the ticked channels into the document. The window owns what was
// read until it closes. Created once.
class LyngsatImportWindow : public KeptDialog {
    Q_OBJECT
public:
    LyngsatImportWindow(Dialogs& dialogs, QWidget* parent);
    ~LyngsatImportWindow() override;

    // Runs commands on the main window's document.
    using CommandRunner = std::function<void(const std::function<EditResult()>&)>;
    void attach(Editor* editor, FindWindow* findWindow, LyngsatRecordWindow* recordEditor, CommandRunner run);

    // Both lists; the menu commands fill them before the window is shown.
    LyngsatDatabase& database() { return db_; }
    const LyngsatDatabase& database() const { return db_; }
    // Empties both lists.
    void clearLists();
    // prepareToShow, then the window modally.
    int run();
    // Shows what the lists hold: counts, pictures, the channel list.
    void prepareToShow();

    // The record editor's targets as the last mouse press set them.
    const LyngsatTargets& targets() const { return targets_; }

    void applyCaptions() override;
    // Cancel, Esc and the close box: asks first while changed records are
    // not saved, then empties both lists.
    void reject() override;

public slots:
    void showChannelList();
    void showTransponderList();
    void channelFilterBoxClicked();
    void transponderFilterBoxClicked();
    void channelFilterActionTriggered();
    void transponderFilterActionTriggered();
    void channelFilterButtonClicked(int column, const QString& text);
    void transponderFilterButtonClicked(int column, const QString& text);
    void checkAllClicked();
    void uncheckAllVisibleClicked();
    void channelListDoubleClicked();
    void transponderListDoubleClicked();
    void channelListPressed(int row);
    void transponderListPressed(int row);
    void saveDatabase();
    void okClicked();
    void cancelClicked();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QToolButton* channelListButton_;
    QToolButton* transponderListButton_;
    QCheckBox* channelFilterBox_;
    QCheckBox* transponderFilterBox_;
    QToolButton* findPreviousButton_;
    QToolButton* findButton_;
    QToolButton* findNextButton_;
    QLabel* insertPositionLabel_;
    QLineEdit* insertPositionEdit_;
    QStackedWidget* listStack_;
    LyngsatListView* channelList_;
    LyngsatListView* transponderList_;
    QLabel* warningPicture_;
    QLabel* refusalPicture_;
    QLabel* checkedLabel_;
    QLabel* checkedCount_;
    QLabel* channelCountLabel_;
    QLabel* channelCount_;
    QLabel* transponderCountLabel_;
    QLabel* transponderCount_;
    QPushButton* saveButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QMenu* channelMenu_;
    QAction* channelFilterAction_;
    QAction* channelFindAction_;
    QAction* channelFindNextAction_;
    QAction* channelFindPreviousAction_;
    QAction* checkAllAction_;
    QAction* uncheckAllVisibleAction_;
    QMenu* transponderMenu_;
    QAction* transponderFilterAction_;
    QAction* transponderFindAction_;
    QAction* transponderFindNextAction_;
    QAction* transponderFindPreviousAction_;

    LyngsatListView* visibleList() const;
    LyngsatRowsModel* model(LyngsatListKind kind) const;
    void switchView(bool channels);
    void filterSwitched(LyngsatListKind kind, bool on);
    void filterPressed(LyngsatListKind kind, int column, const QString& text);
    void sortList(LyngsatListKind kind, int column, bool ascending);
    void showCounts();
    void recount();
    void find(FindCommand command);
    void openRecordEditor();
    void recordsApplied();
    void refreshRows();
    // The complaint of a transfer that cannot be made, naming the channels
    // as the list shows them.
    QString transferComplaint(const LyngsatTransferProblems& problems) const;
    // Places the window over the main window before it is shown.
    void placeOverParent();

    Dialogs& dialogs_;
    LyngsatDatabase db_;
    LyngsatRowsModel* channels_;
    LyngsatRowsModel* transponders_;
    LyngsatTargets targets_;
    Editor* editor_ = nullptr;
    FindWindow* findWindow_ = nullptr;
    LyngsatRecordWindow* recordEditor_ = nullptr;
    CommandRunner run_;
    // The record editor applied changes that Save has not written.
    bool recordsChanged_ = false;
};

} // namespace trq::gui
