// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/foreign_import_window.h"

#include "document/editor.h"
#include "document/find.h"
#include "exchange/file_formats.h"
#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/icons.h"
#include "gui/common/import_window_parts.h"
#include "gui/common/named_widgets.h"
#include "gui/common/receiver_text.h"
#include "gui/editors/find_window.h"
#include "gui/editors/list_find.h"
#include "gui/exchange/foreign_rows_model.h"
#include "gui/exchange/foreign_rows_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace trq::gui {
namespace {

// The hourglass while a file is read or rows are transferred.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the pair
    // to an object's lifetime keeps that true on early returns and exceptions.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take another owner's cursor off the stack.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The result goes to KeptDialog as the class name, and applyCaptions looks up the tips under
// className(), so these strings have to match the keys of the caption tables. Formats other than
// Dvb take the second name.
QString windowClass(ForeignFormat format)
{
    return format == ForeignFormat::Dvb ? QStringLiteral("TImpDVB") : QStringLiteral("TImpPion");
}

// The file format the window reads and transfers.
const FileFormat& fileFormatFor(ForeignFormat format)
{
    return fileFormatOf(format == ForeignFormat::Dvb ? FileFormatId::DvbSettings
                                                     : FileFormatId::PioneerPatch);
}

QString windowName(ForeignFormat format)
{
    return format == ForeignFormat::Dvb ? QStringLiteral("ImpDVB") : QStringLiteral("ImpPion");
}

} // namespace

// list_ starts as an empty list of the right format, so the counts and the model have something
// valid to work on before the first file is read. The model and the widgets are children of the
// window, which deletes them.
ForeignImportWindow::ForeignImportWindow(Dialogs& dialogs, ForeignFormat format, QWidget* parent)
    : KeptDialog(windowClass(format), windowName(format), parent), dialogs_(dialogs), format_(format),
      list_(format), model_(new ForeignRowsModel(this))
{
    setSizeGripEnabled(true);
    setMinimumSize(640, 100);
    resize(640, 420);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    rowsView_ = new ForeignRowsView(this);
    rowsView_->setObjectName(QStringLiteral("LV3"));
    rowsView_->setModel(model_);
    rowsView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rowsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rowsView_->setUniformItemSizes(true); // 8192 rows lay out at once
    rowsView_->setContextMenuPolicy(Qt::CustomContextMenu);

    channelCountLabel_ = namedLabel(QStringLiteral("lCh"), this);
    channelCount_ = namedLabel(QStringLiteral("ChCount"), this);
    checkedLabel_ = namedLabel(QStringLiteral("lCheck"), this);
    checkedCount_ = namedLabel(QStringLiteral("SelCount"), this);
    insertPositionLabel_ = namedLabel(QStringLiteral("lIns"), this);
    QFont bold = channelCount_->font();
    bold.setBold(true);
    channelCount_->setFont(bold);
    checkedCount_->setFont(bold);
    channelCount_->setText(QStringLiteral("0"));
    checkedCount_->setText(QStringLiteral("0"));

    insertPositionEdit_ = insertPositionEdit(this, insertPositionLabel_);

    // The three find buttons share one handler and differ only in the FindCommand they pass to it.
    const FindButtons findButtons =
        makeFindButtons(this, "bFindPrev", "bFindNext", [this](FindCommand command) { find(command); });
    findPreviousButton_ = findButtons.previous;
    findButton_ = findButtons.find;
    findNextButton_ = findButtons.next;

    const CheckPictures pictures = checkPictures(this);
    warningPicture_ = pictures.warning;
    refusalPicture_ = pictures.refusal;

    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    cancelButton_->setAutoDefault(false);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("bOk"));
    okButton_->setDefault(true);

    checkMenu_ = new QMenu(this);
    checkMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    checkMenuTitle_ = checkMenu_->addAction(QString());
    checkMenuTitle_->setObjectName(QStringLiteral("pTitle"));
    checkMenuTitle_->setEnabled(false);
    checkMenu_->addSeparator();
    auto* modes = new QActionGroup(this);
    // The loop goes over the addresses of the members so that it can store each new action in its
    // member. The action group is exclusive by default, so checking one mode unchecks the other
    // two.
    for (QAction** item : {&onSelectAction_, &allPacketsAction_, &allSelectedAction_}) {
        *item = checkMenu_->addAction(QString());
        (*item)->setCheckable(true);
        modes->addAction(*item);
    }
    onSelectAction_->setObjectName(QStringLiteral("pAuto"));
    allPacketsAction_->setObjectName(QStringLiteral("pPackets"));
    allSelectedAction_->setObjectName(QStringLiteral("pSel"));
    // This is the starting mode. prepareToShow does not touch the actions, so a mode chosen by the
    // user carries over to the next file.
    allPacketsAction_->setChecked(true);

    // Two lines under the list, so that nothing is cut at the smallest
    // width even with a picture shown: the counts, the pictures and the
    // find buttons; then the insert position and the buttons.
    auto* counts = new QHBoxLayout;
    counts->addWidget(channelCountLabel_);
    counts->addWidget(channelCount_);
    counts->addSpacing(12);
    counts->addWidget(checkedLabel_);
    counts->addWidget(checkedCount_);
    counts->addSpacing(6);
    counts->addWidget(warningPicture_);
    counts->addWidget(refusalPicture_);
    counts->addStretch(1);
    counts->addWidget(findPreviousButton_);
    counts->addWidget(findButton_);
    counts->addWidget(findNextButton_);
    auto* insert = new QHBoxLayout;
    insert->addWidget(insertPositionLabel_);
    insert->addWidget(insertPositionEdit_);
    insert->addStretch(1);
    insert->addWidget(cancelButton_);
    insert->addWidget(okButton_);
    auto* main = new QVBoxLayout(this);
    main->addWidget(rowsView_, 1);
    main->addLayout(counts);
    main->addLayout(insert);
    // Tab leaves the list for the next control, line by line.
    rowsView_->setTabKeyNavigation(false);
    QWidget* const order[] = {rowsView_,           findPreviousButton_, findButton_, findNextButton_,
                              insertPositionEdit_, cancelButton_,       okButton_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The model passes on the state asked for, while the view's checkClicked gives just the row.
    // That is why the view's handler below works out the opposite of the current tick itself.
    model_->onCheckClicked = [this](int row, bool on) { rowCheckClicked(row, on); };
    // setModel gives the view a new selection model, so this connection has to be made after
    // setModel. Setting another model later would lose it.
    connect(rowsView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ForeignImportWindow::rowSelected);
    connect(rowsView_, &QListView::doubleClicked, this, &ForeignImportWindow::rowDoubleClicked);
    connect(rowsView_, &ForeignRowsView::checkClicked, this,
            [this](int row) { rowCheckClicked(row, !model_->isTicked(row)); });
    connect(rowsView_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { checkMenu_->popup(rowsView_->viewport()->mapToGlobal(at)); });
    connect(okButton_, &QPushButton::clicked, this, &ForeignImportWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ForeignImportWindow::cancelClicked);
    // This comes last because it works on the widgets created above.
    applyCaptions();
}

ForeignImportWindow::~ForeignImportWindow() = default;

// The base class goes first: the accessible names of the find buttons are copied from their tips,
// and the access keys are derived from button texts, so both must already be in the current
// language.
void ForeignImportWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    // The pictures and the list are named for screen readers by their tips.
    for (QLabel* picture : {warningPicture_, refusalPicture_}) {
        picture->setToolTip(caption(className(), picture->objectName(), CaptionRole::Hint));
        picture->setAccessibleName(picture->toolTip());
    }
    for (QToolButton* button : {findPreviousButton_, findButton_, findNextButton_})
        button->setAccessibleName(button->toolTip());
    rowsView_->setAccessibleName(caption(className(), rowsView_->objectName(), CaptionRole::Hint));
    giveButtonAccessKeys(this);
}

// The window keeps plain pointers and owns neither object, so both have to outlive its use. Until
// an editor is attached, recount works with 0 channels and okClicked does nothing.
void ForeignImportWindow::attach(Editor* editor, FindWindow* findWindow, CommandRunner run)
{
    editor_ = editor;
    findWindow_ = findWindow;
    run_ = std::move(run);
}

int ForeignImportWindow::run(const QString& path)
{
    prepareToShow(path);
    return dialogs_.execDialog(*this);
}

// Reading happens before the window is visible, so run can open it with its list complete. A file
// that gives no rows does not stop the window from opening; its messages are shown first.
void ForeignImportWindow::prepareToShow(const QString& path)
{
    {
        // The inner block ends the hourglass before the message boxes further down wait for the
        // user.
        BusyCursor busy;
        list_ = fileFormatFor(format_).readForeign(path.toStdString());
        model_->setRows(list_.rows());
        channelCount_->setText(QString::number(list_.channelCount()));
        // setRows has just dropped all ticks, so this resets the ticked count, the pictures and
        // the OK button left over from the previous file.
        recount();
    }
    // An empty model has no row 0 to make current.
    if (model_->rowCount() > 0) {
        // The first row takes the focus without being selected: in the "on
        // select" mode a selected row is a ticked one.
        rowsView_->selectionModel()->clearSelection();
        // NoUpdate moves the current row without changing the selection, so rowSelected is not
        // triggered and row 0 stays unticked.
        rowsView_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    rowsView_->setFocus();
    for (const UserMessage& m : list_.messages()) {
        // With no rows at all, every message counts as an error. With at least one row, only
        // messages under the Pioneer error caption do, and the others are shown as information.
        const bool error = m.caption == kPioneerErrorCaption || list_.rowCount() == 0;
        dialogs_.message(this, m.caption.empty() ? windowTitle() : fromLinkText(m.caption),
                         fromLinkText(m.text), error ? DialogIcon::Error : DialogIcon::Information,
                         DialogButtons::Ok);
    }
}

// The exclusive action group lets two tests decide among three modes. AllPackets is the answer
// when neither of the other two is checked.
CheckMode ForeignImportWindow::checkMode() const
{
    if (onSelectAction_->isChecked())
        return CheckMode::OnSelect;
    return allSelectedAction_->isChecked() ? CheckMode::AllSelected : CheckMode::AllPackets;
}

// Check box clicks and the Space key both end here. The selection is collected as it stands, since
// the view leaves it alone on a check box click, and rowsFollowingCheck picks the affected rows
// from mode, clicked row and selection.
void ForeignImportWindow::rowCheckClicked(int row, bool on)
{
    std::vector<int> selected;
    for (const QModelIndex& index : rowsView_->selectionModel()->selectedRows())
        selected.push_back(index.row());
    // The affected rows all take the state of the clicked one instead of being toggled one by one.
    // If rows 2 (ticked) and 5 (unticked) follow a click that ticks, both end up ticked.
    model_->setTicked(rowsFollowingCheck(checkMode(), model_->rows(), row, selected), on);
    recount();
}

// Selecting ticks, but deselecting does not untick: selecting row 3 and then row 7 alone leaves
// both ticked. In the other modes a selection change has no effect on the ticks.
void ForeignImportWindow::rowSelected()
{
    if (checkMode() != CheckMode::OnSelect)
        return;
    std::vector<int> selected;
    for (const QModelIndex& index : rowsView_->selectionModel()->selectedRows())
        selected.push_back(index.row());
    model_->setTicked(selected, true);
    recount();
}

// A double click changes no tick by itself; it just brings the counts up to date.
void ForeignImportWindow::rowDoubleClicked()
{
    recount();
}

// OK, the two pictures and the ticked count are set here from one result, so they cannot disagree.
// Code that changes ticks through the model has to call this afterwards, because the model does
// not report back to the window.
void ForeignImportWindow::recount()
{
    // The channel count is read anew each time, as the document can change between two showings of
    // this window.
    const int channels = editor_ != nullptr ? editor_->doc().channelCount() : 0;
    const CheckedCount count = countChecked(model_->tickedCount(), channels);
    checkedCount_->setText(QString::number(count.ticked));
    warningPicture_->setVisible(count.warning);
    refusalPicture_->setVisible(count.refusal);
    okButton_->setEnabled(count.okEnabled);
}

void ForeignImportWindow::find(FindCommand command)
{
    // The search callback holds a reference to the model's rows, so they must not be replaced
    // while findInList runs. It searches the stored caption, without the conversion that cellText
    // applies for display.
    const std::vector<ForeignRow>& rows = model_->rows();
    const SearchedList list{rowsView_,
                            [&rows](int row) { return rows[static_cast<std::size_t>(row)].caption + '\n'; },
                            [this](int row) { rowsView_->focusRow(row); }};
    // The default message table stands in until an editor is attached.
    findInList(command, list, findWindow_,
               editor_ != nullptr ? editor_->messages() : config::defaultMessageTable(), dialogs_, this);
}

void ForeignImportWindow::okClicked()
{
    // The slot is public and can be called without the button, so the conditions are checked again
    // here.
    if (!okButton_->isEnabled() || editor_ == nullptr || !run_)
        return;
    // These have to be copies. accept() below hides the window, and hideEvent then clears the
    // model, so a reference to its ticks would find them gone.
    const std::vector<bool> ticked = model_->ticked();
    const std::string before = insertPositionEdit_->text().toStdString();
    // The window closes (and empties) first, so that what the transfer
    // says is shown over the main window with the result in view.
    const ForeignImportList list = std::move(list_);
    Editor& editor = *editor_;
    // The command runs from a local copy of the runner, independent of what happens to the member
    // while the window closes.
    const CommandRunner run = run_;
    accept();
    // Created after the window has closed, the hourglass lasts until the transfer has returned.
    BusyCursor busy;
    const auto transfer = fileFormatFor(format_).transferForeign;
    // The captured references point to locals of this method, so the runner has to call the
    // command before it returns; it must not store it for later.
    run([&editor, &list, &ticked, &before, transfer] {
        const std::optional<EditResult> result = transfer(editor, list, ticked, before);
        // The runner expects a result in every case, so a transfer that returns none is passed on
        // as a default EditResult.
        return result ? *result : EditResult{};
    });
}

void ForeignImportWindow::cancelClicked()
{
    reject();
}

// accept and reject both hide the window, so cleaning up here covers OK and Cancel alike.
void ForeignImportWindow::hideEvent(QHideEvent* event)
{
    cleanUpOnClose();
    KeptDialog::hideEvent(event);
}

void ForeignImportWindow::cleanUpOnClose()
{
    model_->clear();
    // okClicked may have moved the contents out of list_. A fresh list puts it back into a defined
    // state and frees the rows after a cancel.
    list_ = ForeignImportList(format_);
}

} // namespace trq::gui
