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

const QString kWindowClass = QStringLiteral("TForm1");

} // namespace

// ---------------------------------------------------------------------------
// Editors

void TForm1::EditChannelSlot(int number)
{
    if (windows_ == nullptr || windows_->EditCh == nullptr || number < 1 || number > document_->SlotCount()) {
        return;
    }
    TEditCh& dialog = *windows_->EditCh;
    dialog.setContext(options_, messages_);
    ChannelEditorForm form = dialog.form();
    PrepareEditChannelSlot(*editor_, form, number);
    dialog.load(form);
    if (!dialog.run()) {
        return;
    }
    const ChannelEditorForm& result = dialog.form();
    runCommand([this, &result, number] { return ApplyEditChannelSlot(*editor_, result, number); });
}

void TForm1::EditTransponderRow(int row)
{
    if (windows_ == nullptr || windows_->TpForm == nullptr || row < 0 ||
        row >= document_->TransponderCount()) {
        return;
    }
    TTpForm& dialog = *windows_->TpForm;
    dialog.setContext(options_, messages_);
    TransponderEditorForm form;
    PrepareEditTransponderRow(*editor_, form, row);
    std::unique_ptr<TTrq_tp> tp = dialog.run(form);
    if (tp == nullptr) {
        return;
    }
    runCommand([this, row, &tp] { return ApplyEditTransponderRow(*editor_, row, std::move(tp)); });
}

void TForm1::LV1DblClick(const QModelIndex& index)
{
    if (!index.isValid()) {
        return;
    }
    const int slot = index.row();
    runCommand([this, slot] { return editor_->SetSlotSelection(editor_->SlotSelection().Selected(), slot); });
    EditChannelSlot(slot + 1);
}

void TForm1::LV2DblClick()
{
    const int row = editor_->RowSelection().Focused();
    if (row >= 0 && editor_->RowSelection().IsSelected(row)) {
        EditTransponderRow(row);
    }
}

void TForm1::FlatPanel2DblClick()
{
    EditChannelSlot(editor_->CurrentChannelNumber());
}

void TForm1::FlatPanel6DblClick()
{
    const int row = editor_->CurrentTransponderIndex();
    if (row >= 0) {
        EditTransponderRow(row);
    }
}

void TForm1::mEditClick()
{
    syncFocusControl();
    if (editor_->Focus() == FocusControl::PanelChannelList) {
        if (const TChannel* channel = editor_->PanelChannelAt(editor_->PanelChannelLine())) {
            // The line shows the channel's new name afterwards (the panel
            // list is refilled after the edit).
            EditChannelSlot(channel->Number());
            return;
        }
    }
    if (channelViewShown()) {
        int slot = editor_->SlotSelection().Focused();
        if (slot < 0) {
            slot = 0;
            runCommand([this] { return editor_->SetSlotSelection(editor_->SlotSelection().Selected(), 0); });
        }
        EditChannelSlot(slot + 1);
        return;
    }
    if (editor_->RowSelection().Focused() >= 0) {
        EditTransponderRow(editor_->RowSelection().Focused());
    }
}

// ---------------------------------------------------------------------------
// Insert, delete, clear, move, drag and drop

void TForm1::bInsertClick()
{
    if (channelViewShown()) {
        runCommand([this] { return editor_->InsertEmptySlot(); });
        return;
    }
    if (windows_ == nullptr || windows_->TpForm == nullptr) {
        return;
    }
    TTpForm& dialog = *windows_->TpForm;
    dialog.setContext(options_, messages_);
    TransponderEditorForm form;
    ShowTransponderEditor(form, nullptr, options_);
    std::unique_ptr<TTrq_tp> tp = dialog.run(form);
    if (tp != nullptr) {
        runCommand([this, &tp] { return editor_->AddTransponder(std::move(tp)); });
    }
}

void TForm1::bDeleteClick()
{
    syncFocusControl();
    runCommand([this] { return editor_->Delete(); });
}

void TForm1::mClearClick()
{
    if (offered(EditorCommand::Clear)) {
        runCommand([this] { return editor_->Clear(); });
    }
}

void TForm1::mMoveClick()
{
    if (!editor_->Availability(EditorCommand::Move).acts) {
        return;
    }
    const std::optional<QString> answer =
        dialogs_.input(this, caption(kWindowClass, QStringLiteral("mMove")).remove(QLatin1Char('&')),
                       message(config::kMsgPosition), QString());
    if (!answer) {
        return;
    }
    const std::string text = answer->toStdString();
    runCommand([this, &text] { return editor_->MoveTo(text); });
}

void TForm1::LV1DragDrop(int slot)
{
    if (!offered(EditorCommand::Drop)) {
        return;
    }
    runCommand([this, slot] { return editor_->Drop(slot); });
}

void TForm1::pbInsClick()
{
    choosePanelAction(static_cast<int>(PanelAction::InsertChannel));
    if (!editor_->Availability(EditorCommand::InsertChannelOnTransponder).acts || windows_ == nullptr ||
        windows_->EditCh == nullptr) {
        return;
    }
    const std::optional<QString> answer =
        dialogs_.input(this, caption(kWindowClass, QStringLiteral("mInsert")).remove(QLatin1Char('&')),
                       message(config::kMsgPosition), QString());
    if (!answer) {
        return;
    }
    const std::string text = answer->toStdString();
    const int row = editor_->CurrentTransponderIndex();
    TEditCh& dialog = *windows_->EditCh;
    dialog.setContext(options_, messages_);
    auto runEditor = [this, &dialog, &text, row](int) -> std::optional<NewChannelValues> {
        ChannelEditorForm form = dialog.form();
        form.caption = messages_[config::kMsgChannel] + " " + text;
        FillTransponderChoice(form, *document_, options_, messages_);
        form.EName.clear();
        form.ESid = "0";
        form.ETp = row < static_cast<int>(form.ETpItems.size()) ? row : -1;
        form.EType = kTypeTvItem;
        form.ELock = false;
        form.EPin = false;
        // The new channel takes the defaults for everything else: the
        // controls show them and stay disabled.
        form.EActive = true;
        ChangeEcmMode(form, 0);
        form.trimPending = false;
        form.cDiseqc = 0;
        SetManualAvPid(form, false);
        form.eApid = form.eVpid = form.ePcr = "0";
        dialog.load(form);
        dialog.setNewChannelMode(true);
        const bool ok = dialog.run();
        dialog.setNewChannelMode(false);
        if (!ok) {
            return std::nullopt;
        }
        const ChannelEditorForm& result = dialog.form();
        NewChannelValues values;
        values.name = result.EName;
        values.sid = ReadValueText(result.ESid, options_, HexOption::Sid).value_or(0);
        values.transponderRow = result.ETp;
        values.radio = result.EType == kTypeRadioItem;
        values.locked = result.ELock;
        values.pin = result.EPin;
        return values;
    };
    runCommand([this, &text, &runEditor] { return editor_->InsertChannelOnTransponder(text, runEditor); });
}

// ---------------------------------------------------------------------------
// Clipboard and undo

void TForm1::bCopyClick()
{
    syncFocusControl();
    if (const std::optional<std::string> text = editor_->Copy()) {
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
    }
}

void TForm1::bCutClick()
{
    syncFocusControl();
    std::optional<std::string> text;
    runCommand([this, &text] {
        Editor::CutResult cut = editor_->Cut();
        text = std::move(cut.clipboard);
        return cut.result;
    });
    if (text) {
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
    }
}

void TForm1::bPasteClick()
{
    syncFocusControl();
    // Plain text only; text that is not a block of the focused list's kind
    // changes nothing but that list's selection.
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    runCommand([this, &text] { return editor_->Paste(text); });
}

void TForm1::bUndoClick()
{
    syncFocusControl();
    runCommand([this] { return editor_->Undo(); });
}

// ---------------------------------------------------------------------------
// Find

void TForm1::bFindClick()
{
    if (windows_ == nullptr || windows_->FindForm == nullptr) {
        return;
    }
    const std::optional<FindOptions> fields = windows_->FindForm->run();
    if (!fields) {
        return;
    }
    action(QStringLiteral("bFindnext"))->setEnabled(true);
    action(QStringLiteral("bFindPrev"))->setEnabled(true);
    runCommand([this, &fields] { return ConfirmFind(*editor_, find_, *fields); });
}

namespace {

FindOptions findFields(const EditorWindows* windows, const FindState& state)
{
    return windows != nullptr && windows->FindForm != nullptr ? windows->FindForm->fields() : state.options;
}

} // namespace

void TForm1::mFindnextClick()
{
    const FindOptions o = findFields(windows_, find_);
    runCommand([this, &o] { return RunFind(*editor_, FindCommand::FindNext, o); });
}

void TForm1::bFindnextClick()
{
    const FindOptions o = findFields(windows_, find_);
    runCommand([this, &o] { return RunFind(*editor_, FindCommand::FindNextDown, o); });
}

void TForm1::bFindPrevClick()
{
    const FindOptions o = findFields(windows_, find_);
    runCommand([this, &o] { return RunFind(*editor_, FindCommand::FindPrevious, o); });
}

// ---------------------------------------------------------------------------
// Select channels (channel view only)

#define TRQ_CHANNEL_COMMAND(Handler, Parameter, Needs, Call)                                                 \
    void TForm1::Handler(Parameter)                                                                          \
    {                                                                                                        \
        if (!offered(EditorCommand::Needs)) {                                                                \
            return;                                                                                          \
        }                                                                                                    \
        runCommand([&] { return Call; });                                                                    \
    }

TRQ_CHANNEL_COMMAND(All1Click, , SelectChannels, trq::SelectAllSlots(*editor_))
TRQ_CHANNEL_COMMAND(AllTV1Click, , SelectChannels, SelectTvChannels(*editor_))
TRQ_CHANNEL_COMMAND(Allradio1Click, , SelectChannels, SelectRadioChannels(*editor_))
TRQ_CHANNEL_COMMAND(Allradiotv1Click, , SelectChannels, SelectRadioAndTvChannels(*editor_))
TRQ_CHANNEL_COMMAND(pdAClick, DiseqcInput input, SelectChannels, SelectByDiseqc(*editor_, input))
TRQ_CHANNEL_COMMAND(HotBirdClick, SatelliteGroup group, SelectChannels, SelectFromSat(*editor_, group))
TRQ_CHANNEL_COMMAND(mPinOnClick, bool on, SelectChannels, SelectByPin(*editor_, on))
TRQ_CHANNEL_COMMAND(mActiveOnClick, bool on, SelectChannels, SelectByActive(*editor_, on))
TRQ_CHANNEL_COMMAND(mLockOnClick, bool on, SelectChannels, SelectByLock(*editor_, on))
TRQ_CHANNEL_COMMAND(pAVPIDonClick, bool manual, SelectChannels, SelectByAvPid(*editor_, manual))
TRQ_CHANNEL_COMMAND(mEcmAutoClick, EcmMode mode, SelectChannels, SelectByEcmMode(*editor_, mode))
TRQ_CHANNEL_COMMAND(mWithoutTpClick, , SelectChannels, SelectWithoutTp(*editor_))
TRQ_CHANNEL_COMMAND(pDuplicatedChClick, , SelectChannels, SelectDuplicated(*editor_))
TRQ_CHANNEL_COMMAND(mDuplicated2Click, , SelectChannels, SelectDuplicatedOnTp(*editor_))
TRQ_CHANNEL_COMMAND(mInvertChClick, , SelectChannels, InvertSlotSelection(*editor_))

// Set on the selected channels (the channel view's popup menu).
TRQ_CHANNEL_COMMAND(ON3Click, , SetOnChannels, SetActiveOnSelected(*editor_, true))
TRQ_CHANNEL_COMMAND(OFF3Click, , SetOnChannels, SetActiveOnSelected(*editor_, false))
TRQ_CHANNEL_COMMAND(ON1Click, , SetOnChannels, SetLockedOnSelected(*editor_, true))
TRQ_CHANNEL_COMMAND(OFF1Click, , SetOnChannels, SetLockedOnSelected(*editor_, false))
TRQ_CHANNEL_COMMAND(ON2Click, , SetOnChannels, SetPinOnSelected(*editor_, true))
TRQ_CHANNEL_COMMAND(OFF2Click, , SetOnChannels, SetPinOnSelected(*editor_, false))
TRQ_CHANNEL_COMMAND(Auto1Click, EcmMode mode, SetOnChannels, SetEcmModeOnSelected(*editor_, mode))
TRQ_CHANNEL_COMMAND(Seca1Click, CaSystemId system, SetOnChannels, SetCaSystemOnSelected(*editor_, system))
TRQ_CHANNEL_COMMAND(pDiseqcAClick, DiseqcInput input, SetOnChannels, SetDiseqcOnSelected(*editor_, input))

#undef TRQ_CHANNEL_COMMAND

void TForm1::mAtoBClick(DiseqcInput first, DiseqcInput second)
{
    runCommand([this, first, second] { return SwapDiseqc(*editor_, first, second); });
}

// ---------------------------------------------------------------------------
// Select transponders (transponder view only)

#define TRQ_SELECT_ROWS(Handler, Call)                                                                       \
    void TForm1::Handler()                                                                                   \
    {                                                                                                        \
        if (!offered(EditorCommand::SelectTransponders)) {                                                   \
            return;                                                                                          \
        }                                                                                                    \
        runCommand([&] { return Call; });                                                                    \
    }

TRQ_SELECT_ROWS(mAllTpClick, trq::SelectAllRows(*editor_))
TRQ_SELECT_ROWS(mWithoutChClick, SelectRowsWithoutChannels(*editor_))
TRQ_SELECT_ROWS(mTpHotBirdClick, SelectRowsFromSat(*editor_, SatelliteGroup::HotBird))
TRQ_SELECT_ROWS(mTpAstraClick, SelectRowsFromSat(*editor_, SatelliteGroup::Astra))
TRQ_SELECT_ROWS(mTpOtherClick, SelectRowsFromSat(*editor_, SatelliteGroup::Other))
TRQ_SELECT_ROWS(mInvertTpClick, InvertRowSelection(*editor_))

#undef TRQ_SELECT_ROWS

} // namespace trq::gui
