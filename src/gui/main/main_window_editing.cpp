// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's editing commands: the editors' entry points, insert,
// delete, clear, move, drag and drop, the clipboard, undo, find, and the
// select and set command families. The work is the editor's; the window
// asks the user what a command needs and follows what it did.
#include "document/document.h"
#include "document/editor_apply.h"
#include "document/hex_format.h"
#include "document/select_commands.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "gui/editors/channel_editor.h"
#include "gui/editors/editor_windows.h"
#include "gui/editors/find_window.h"
#include "gui/editors/transponder_editor.h"
#include "gui/main/list_models.h"
#include "gui/main/main_window.h"
#include "gui/main/panels.h"
#include "gui/main/slot_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTableView>

namespace trq::gui {

namespace {

// Turns the user's editing actions into calls on the shared editor. The usual path is to check
// that the command applies, to ask for missing input in a dialog, and to give runCommand a lambda
// that returns the result of the edit. Selection and focus are read from the editor, so commands
// that depend on the focused list call syncFocusControl first. The dialogs belong to windows_,
// which may be null or lack a window, and the commands that need one then do nothing.
const QString kWindowClass = QStringLiteral("TForm1");

} // namespace

// ---------------------------------------------------------------------------
// Editors

void MainWindow::editChannelSlot(int number)
{
    // Channel numbers start at 1 and slot indexes at 0. With 50 slots the numbers 1 to 50 pass,
    // while 0 and 51 are refused; callers rely on this check instead of testing for themselves.
    if (windows_ == nullptr || windows_->channelWindow == nullptr || number < 1 ||
        number > document_->slotCount()) {
        return;
    }
    ChannelWindow& dialog = *windows_->channelWindow;
    dialog.setContext(options_, messages_);
    // The form starts as a copy of what the dialog holds, so a field that prepareEditChannelSlot
    // leaves alone keeps the dialog's value.
    ChannelEditorForm form = dialog.form();
    prepareEditChannelSlot(*editor_, form, number);
    dialog.load(form);
    if (!dialog.run()) {
        return;
    }
    // This is a reference into the dialog, not a copy. The edit must be applied before the dialog
    // is loaded with another form.
    const ChannelEditorForm& result = dialog.form();
    runCommand([this, &result, number] { return applyEditChannelSlot(*editor_, result, number); });
}

void MainWindow::editTransponderRow(int row)
{
    // Rows count from 0, unlike channel numbers, so the last valid row is the transponder count
    // minus 1.
    if (windows_ == nullptr || windows_->transponderWindow == nullptr || row < 0 ||
        row >= document_->transponderCount()) {
        return;
    }
    TransponderWindow& dialog = *windows_->transponderWindow;
    dialog.setContext(options_, messages_);
    TransponderEditorForm form;
    prepareEditTransponderRow(*editor_, form, row);
    std::unique_ptr<Transponder> tp = dialog.run(form);
    if (tp == nullptr) {
        return;
    }
    // The lambda moves the transponder out of tp and thereby gives it to the edit. It can do so
    // only once; afterwards tp is empty.
    runCommand([this, row, &tp] { return applyEditTransponderRow(*editor_, row, std::move(tp)); });
}

void MainWindow::slotDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid()) {
        return;
    }
    const int slot = index.row();
    // The clicked slot becomes the focused one while the selection stays as it was. Row 4 of the
    // view is then edited as channel number 5.
    runCommand([this, slot] { return editor_->setSlotSelection(editor_->slotSelection().selected(), slot); });
    editChannelSlot(slot + 1);
}

void MainWindow::transponderDoubleClicked()
{
    const int row = editor_->rowSelection().focused();
    // The focused row has to be selected as well. Focus can remain on a row that is no longer
    // selected, and such a row is not opened.
    if (row >= 0 && editor_->rowSelection().isSelected(row)) {
        editTransponderRow(row);
    }
}

void MainWindow::channelPanelDoubleClicked()
{
    // No check is needed here, since editChannelSlot refuses a number below 1 or beyond the last
    // slot.
    editChannelSlot(editor_->currentChannelNumber());
}

void MainWindow::transponderPanelDoubleClicked()
{
    const int row = editor_->currentTransponderIndex();
    if (row >= 0) {
        editTransponderRow(row);
    }
}

// Picks the target in a fixed order: the channel on the panel's current line if that list has the
// focus, then the focused slot in the channel view, then the focused transponder row. A panel line
// without a channel falls through to the view.
void MainWindow::editCommand()
{
    syncFocusControl();
    if (editor_->focus() == FocusControl::PanelChannelList) {
        if (const Channel* channel = editor_->panelChannelAt(editor_->panelChannelLine())) {
            // The line shows the channel's new name afterwards (the panel
            // list is refilled after the edit).
            editChannelSlot(channel->number());
            return;
        }
    }
    if (channelViewShown()) {
        int slot = editor_->slotSelection().focused();
        // Without a focused slot the first one takes the focus and the selection is kept. In an
        // empty list this leads to number 1 with a slot count of 0, which editChannelSlot refuses.
        if (slot < 0) {
            slot = 0;
            runCommand([this] { return editor_->setSlotSelection(editor_->slotSelection().selected(), 0); });
        }
        editChannelSlot(slot + 1);
        return;
    }
    if (editor_->rowSelection().focused() >= 0) {
        editTransponderRow(editor_->rowSelection().focused());
    }
}

// ---------------------------------------------------------------------------
// Insert, delete, clear, move, drag and drop

void MainWindow::insertCommand()
{
    // The channel view gets an empty slot at once, without a dialog. In the transponder view the
    // user fills in a form first, and a cancelled dialog adds nothing.
    if (channelViewShown()) {
        runCommand([this] { return editor_->insertEmptySlot(); });
        return;
    }
    if (windows_ == nullptr || windows_->transponderWindow == nullptr) {
        return;
    }
    TransponderWindow& dialog = *windows_->transponderWindow;
    dialog.setContext(options_, messages_);
    TransponderEditorForm form;
    showTransponderEditor(form, nullptr, options_);
    std::unique_ptr<Transponder> tp = dialog.run(form);
    if (tp != nullptr) {
        runCommand([this, &tp] { return editor_->addTransponder(std::move(tp)); });
    }
}

void MainWindow::deleteCommand()
{
    // deleteSelected is not told which list is meant, so the editor's focus has to match the
    // window before the call.
    syncFocusControl();
    runCommand([this] { return editor_->deleteSelected(); });
}

void MainWindow::clearCommand()
{
    if (offered(EditorCommand::Clear)) {
        runCommand([this] { return editor_->clear(); });
    }
}

void MainWindow::moveCommand()
{
    // Asked before the input box, so that the user is not made to type a position for a move that
    // cannot take place.
    if (!editor_->availability(EditorCommand::Move).acts) {
        return;
    }
    const std::optional<QString> answer =
        dialogs_.input(this, caption(kWindowClass, QStringLiteral("mMove")).remove(QLatin1Char('&')),
                       message(config::kMsgPosition), QString());
    // Only a cancelled box ends the command here. An empty text is still an answer and goes to
    // moveTo, which does the reading of the position.
    if (!answer) {
        return;
    }
    const std::string text = answer->toStdString();
    runCommand([this, &text] { return editor_->moveTo(text); });
}

void MainWindow::dropOnSlot(int slot)
{
    if (!offered(EditorCommand::Drop)) {
        return;
    }
    runCommand([this, slot] { return editor_->drop(slot); });
}

// Asks for a position, then lets the editor call back for the values of the new channel. The
// dialog therefore opens inside the running command, through runEditor, and not before it.
void MainWindow::insertChannelOnTransponderCommand()
{
    // The panel action is chosen before the checks, so it takes effect even when the command then
    // goes no further.
    choosePanelAction(static_cast<int>(PanelAction::InsertChannel));
    if (!editor_->availability(EditorCommand::InsertChannelOnTransponder).acts || windows_ == nullptr ||
        windows_->channelWindow == nullptr) {
        return;
    }
    const std::optional<QString> answer =
        dialogs_.input(this, caption(kWindowClass, QStringLiteral("mInsert")).remove(QLatin1Char('&')),
                       message(config::kMsgPosition), QString());
    if (!answer) {
        return;
    }
    const std::string text = answer->toStdString();
    // The row is read once, before the command starts, so the dialog offers the transponder that
    // was current when the user gave the command.
    const int row = editor_->currentTransponderIndex();
    ChannelWindow& dialog = *windows_->channelWindow;
    dialog.setContext(options_, messages_);
    // An empty result tells the editor that the user cancelled. The int it passes is not used,
    // because the caption shows the position as typed.
    auto runEditor = [this, &dialog, &text, row](int) -> std::optional<NewChannelValues> {
        ChannelEditorForm form = dialog.form();
        form.caption = messages_[config::kMsgChannel] + " " + text;
        fillTransponderChoice(form, *document_, options_, messages_);
        form.name.clear();
        form.sid = "0";
        // A row beyond the offered lines becomes -1, no choice. With 10 lines, row 9 is kept and
        // row 10 turns into -1; a row that is already -1 passes through.
        form.transponderItem = row < static_cast<int>(form.transponderLines.size()) ? row : -1;
        form.typeItem = kTypeTvItem;
        form.locked = false;
        form.pin = false;
        // The new channel takes the defaults for everything else: the
        // controls show them and stay disabled.
        form.active = true;
        changeEcmMode(form, 0);
        form.trimPending = false;
        form.diseqcItem = 0;
        setManualAvPid(form, false);
        form.audioPid = form.videoPid = form.pcrPid = "0";
        dialog.load(form);
        // The window is shared with editChannelSlot, so the mode lasts for this one run. It is
        // switched off before the answer is looked at, and a cancelled dialog cannot leave it on.
        dialog.setNewChannelMode(true);
        const bool ok = dialog.run();
        dialog.setNewChannelMode(false);
        if (!ok) {
            return std::nullopt;
        }
        const ChannelEditorForm& result = dialog.form();
        // Only the fields the user can set in this mode are handed back.
        NewChannelValues values;
        values.name = result.name;
        // The text is read under the number format option for this field. Text that gives no value
        // counts as 0 and does not stop the insertion.
        values.sid = readValueText(result.sid, options_, HexOption::Sid).value_or(0);
        values.transponderRow = result.transponderItem;
        values.radio = result.typeItem == kTypeRadioItem;
        values.locked = result.locked;
        values.pin = result.pin;
        return values;
    };
    runCommand([this, &text, &runEditor] { return editor_->insertChannelOnTransponder(text, runEditor); });
}

// ---------------------------------------------------------------------------
// Clipboard and undo

void MainWindow::copyCommand()
{
    syncFocusControl();
    // Copying changes nothing in the document and so needs no runCommand. When the editor has
    // nothing to copy, the clipboard keeps its content. The size is passed along, so a zero byte
    // does not end the text early.
    if (const std::optional<std::string> text = editor_->copy()) {
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
    }
}

void MainWindow::cutCommand()
{
    syncFocusControl();
    // A cut yields both an edit result and a text. The command takes only the result, so the text
    // is carried out of the lambda and reaches the clipboard afterwards, if there is one.
    std::optional<std::string> text;
    runCommand([this, &text] {
        Editor::CutResult cut = editor_->cut();
        text = std::move(cut.clipboard);
        return cut.result;
    });
    if (text) {
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
    }
}

void MainWindow::pasteCommand()
{
    syncFocusControl();
    // Plain text only; text that is not a block of the focused list's kind
    // changes nothing but that list's selection.
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    runCommand([this, &text] { return editor_->paste(text); });
}

void MainWindow::undoCommand()
{
    // As with the other commands that depend on focus, the editor learns which list is focused
    // before it acts.
    syncFocusControl();
    runCommand([this] { return editor_->undo(); });
}

// ---------------------------------------------------------------------------
// Find

void MainWindow::findCommand()
{
    if (windows_ == nullptr || windows_->findWindow == nullptr) {
        return;
    }
    const std::optional<FindOptions> fields = windows_->findWindow->run();
    // A cancelled window leaves the find state and the two buttons for repeating a search as they
    // were. Confirming enables both, whether or not the search finds something.
    if (!fields) {
        return;
    }
    action(QStringLiteral("bFindnext"))->setEnabled(true);
    action(QStringLiteral("bFindPrev"))->setEnabled(true);
    runCommand([this, &fields] { return confirmFind(*editor_, find_, *fields); });
}

namespace {

// Repeated searches take the fields as they stand in the find window, so a change made there
// counts without a new confirmation. The options kept in the find state serve only when there is
// no such window.
FindOptions findFields(const EditorWindows* windows, const FindState& state)
{
    return windows != nullptr && windows->findWindow != nullptr ? windows->findWindow->fields()
                                                                : state.options;
}

} // namespace

void MainWindow::findNextCommand()
{
    const FindOptions o = findFields(windows_, find_);
    runCommand([this, &o] { return runFind(*editor_, FindCommand::FindNext, o); });
}

void MainWindow::findNextDownCommand()
{
    const FindOptions o = findFields(windows_, find_);
    runCommand([this, &o] { return runFind(*editor_, FindCommand::FindNextDown, o); });
}

void MainWindow::findPreviousCommand()
{
    const FindOptions o = findFields(windows_, find_);
    runCommand([this, &o] { return runFind(*editor_, FindCommand::FindPrevious, o); });
}

// ---------------------------------------------------------------------------
// Select channels (channel view only)

#define TRQ_CHANNEL_COMMAND(Handler, Parameter, Needs, Call)                                                 \
    void MainWindow::Handler(Parameter)                                                                      \
    {                                                                                                        \
        if (!offered(EditorCommand::Needs)) {                                                                \
            return;                                                                                          \
        }                                                                                                    \
        runCommand([&] { return Call; });                                                                    \
    }

// Each line makes one handler that does nothing unless its command is offered; the selecting
// commands and the setting commands each share one such condition. An empty second argument gives
// a handler without a parameter. The lambda captures by reference and so uses the handler's own
// parameter, which works because runCommand calls it before returning.
TRQ_CHANNEL_COMMAND(selectAllChannelsCommand, , SelectChannels, trq::selectAllSlots(*editor_))
TRQ_CHANNEL_COMMAND(selectTvChannelsCommand, , SelectChannels, selectTvChannels(*editor_))
TRQ_CHANNEL_COMMAND(selectRadioChannelsCommand, , SelectChannels, selectRadioChannels(*editor_))
TRQ_CHANNEL_COMMAND(selectRadioAndTvChannelsCommand, , SelectChannels, selectRadioAndTvChannels(*editor_))
TRQ_CHANNEL_COMMAND(selectByDiseqcCommand, DiseqcInput input, SelectChannels, selectByDiseqc(*editor_, input))
TRQ_CHANNEL_COMMAND(selectBySatelliteCommand, SatelliteGroup group, SelectChannels,
                    selectFromSat(*editor_, group))
TRQ_CHANNEL_COMMAND(selectByPinCommand, bool on, SelectChannels, selectByPin(*editor_, on))
TRQ_CHANNEL_COMMAND(selectByActiveCommand, bool on, SelectChannels, selectByActive(*editor_, on))
TRQ_CHANNEL_COMMAND(selectByLockCommand, bool on, SelectChannels, selectByLock(*editor_, on))
TRQ_CHANNEL_COMMAND(selectByAvPidCommand, bool manual, SelectChannels, selectByAvPid(*editor_, manual))
TRQ_CHANNEL_COMMAND(selectByEcmModeCommand, EcmMode mode, SelectChannels, selectByEcmMode(*editor_, mode))
TRQ_CHANNEL_COMMAND(selectChannelsWithoutTransponderCommand, , SelectChannels, selectWithoutTp(*editor_))
TRQ_CHANNEL_COMMAND(selectDuplicatedChannelsCommand, , SelectChannels, selectDuplicated(*editor_))
TRQ_CHANNEL_COMMAND(selectDuplicatedOnTransponderCommand, , SelectChannels, selectDuplicatedOnTp(*editor_))
TRQ_CHANNEL_COMMAND(invertChannelSelectionCommand, , SelectChannels, invertSlotSelection(*editor_))

// Set on the selected channels (the channel view's popup menu).
TRQ_CHANNEL_COMMAND(activeOnCommand, , SetOnChannels, setActiveOnSelected(*editor_, true))
TRQ_CHANNEL_COMMAND(activeOffCommand, , SetOnChannels, setActiveOnSelected(*editor_, false))
TRQ_CHANNEL_COMMAND(lockOnCommand, , SetOnChannels, setLockedOnSelected(*editor_, true))
TRQ_CHANNEL_COMMAND(lockOffCommand, , SetOnChannels, setLockedOnSelected(*editor_, false))
TRQ_CHANNEL_COMMAND(pinOnCommand, , SetOnChannels, setPinOnSelected(*editor_, true))
TRQ_CHANNEL_COMMAND(pinOffCommand, , SetOnChannels, setPinOnSelected(*editor_, false))
TRQ_CHANNEL_COMMAND(setEcmModeCommand, EcmMode mode, SetOnChannels, setEcmModeOnSelected(*editor_, mode))
TRQ_CHANNEL_COMMAND(setCaSystemCommand, CaSystemId system, SetOnChannels,
                    setCaSystemOnSelected(*editor_, system))
TRQ_CHANNEL_COMMAND(setDiseqcCommand, DiseqcInput input, SetOnChannels, setDiseqcOnSelected(*editor_, input))

#undef TRQ_CHANNEL_COMMAND

void MainWindow::swapDiseqcCommand(DiseqcInput first, DiseqcInput second)
{
    // This handler is written out because the macro takes a single parameter. It has no offered
    // check, and the call gets just the two inputs and the editor.
    runCommand([this, first, second] { return swapDiseqc(*editor_, first, second); });
}

// ---------------------------------------------------------------------------
// Select transponders (transponder view only)

#define TRQ_SELECT_ROWS(Handler, Call)                                                                       \
    void MainWindow::Handler()                                                                               \
    {                                                                                                        \
        if (!offered(EditorCommand::SelectTransponders)) {                                                   \
            return;                                                                                          \
        }                                                                                                    \
        runCommand([&] { return Call; });                                                                    \
    }

// These handlers take no parameter and share one condition. The three satellite commands differ
// only in the group they pass to selectRowsFromSat, so a further group needs one more line and its
// declaration in the class.
TRQ_SELECT_ROWS(selectAllTranspondersCommand, trq::selectAllRows(*editor_))
TRQ_SELECT_ROWS(selectTranspondersWithoutChannelsCommand, selectRowsWithoutChannels(*editor_))
TRQ_SELECT_ROWS(selectHotBirdTranspondersCommand, selectRowsFromSat(*editor_, SatelliteGroup::HotBird))
TRQ_SELECT_ROWS(selectAstraTranspondersCommand, selectRowsFromSat(*editor_, SatelliteGroup::Astra))
TRQ_SELECT_ROWS(selectOtherTranspondersCommand, selectRowsFromSat(*editor_, SatelliteGroup::Other))
TRQ_SELECT_ROWS(invertTransponderSelectionCommand, invertRowSelection(*editor_))

#undef TRQ_SELECT_ROWS

} // namespace trq::gui
