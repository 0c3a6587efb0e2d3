// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "config/window_state.h"
#include "document/edit_result.h"
#include "document/editor.h"
#include "document/find_commands.h"
#include "document/panel_button.h"
#include "document/select_commands.h"
#include "exchange/file_format_id.h"
#include "gui/main/slot_caption_widths.h"

#include <QHash>
#include <QMainWindow>
#include <QMargins>
#include <QPoint>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QAbstractItemView;
class QAction;
class QActionGroup;
class QMenu;
class QModelIndex;
class QTableView;
class QToolBar;
class QToolButton;

namespace trq::config {
class LanguageTexts;
class SettingsStore;
enum class SettingsPart : std::uint8_t;
} // namespace trq::config

namespace trq {
class Document;
struct CycleMessage;
struct DocumentChange;
struct LoadResult;
struct UserMessage;
} // namespace trq

namespace trq::gui {

class ChannelPanel;
class Dialogs;
class PanelDock;
class SlotListModel;
class SlotListView;
class StatusPanel;
class TBaseWindow;
class TCompareForm;
class TConfigForm;
struct ActionDef;
struct MenuDef;
class TImpForeign;
class TransponderListModel;
class TransponderPanel;
class EditorWindows;

// The editor's main window: menus, tool bars, the channel slot list and the
// transponder list, the two detail panels and the status bar, and the
// document commands that open, save and close settings images.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` answers every question the window asks, `settings` holds
    // trqedit.ini (both kept, not owned).
    TForm1(Dialogs& dialogs, config::SettingsStore& settings, QWidget* parent = nullptr);
    // A window with settings of its own, kept in memory only.
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows created after this one (About, base channel, ...).
    void attachWindows(EditorWindows* windows);

    Document& document() { return *document_; }
    const Document& document() const { return *document_; }
    // The editing state and commands over the document.
    Editor& editor() { return *editor_; }
    const Editor& editor() const { return *editor_; }
    // The option set in use: the settings store's, as last announced.
    const config::OptionSet& options() const { return options_; }
    config::SettingsStore& settings() { return settings_; }
    const config::MessageTable& messages() const { return messages_; }
    const config::RecentFiles& recentFiles() const { return recent_; }
    Dialogs& dialogs() { return dialogs_; }

    QAction* action(const QString& name) const;
    StatusPanel* statusPanel(int index) const;
    bool channelViewShown() const;

    // Document identity.
    QString fileName() const;
    void setFileName(const QString& path);
    // Titles of the three document states.
    enum class TitleKind { Plain, Opened, SavedAs };
    void setTitle(TitleKind kind, const QString& path = {});

    // Document commands.
    void LoadSettingsImage(const QString& path);
    // true: go on; false: the user chose Cancel.
    bool UnsavedChangesQuestion();
    // true when the file was written.
    bool Save();
    bool SaveAs();
    void NewDocument();

    // List and panel refresh.
    void UpdateChannelCount();
    void UpdateTransponderCount();
    void UpdateSelectedCount();
    void RefreshLists();
    void ShowChannelDetails(int slot, bool withTransponder);
    void ShowTransponderDetails(int row);

    // Editing operations that open the editors.
    void EditChannelSlot(int number);
    void EditTransponderRow(int row);

    // Runs one editing command and makes the window follow what it did.
    void runCommand(const std::function<EditResult()>& command);
    // Makes the lists, panels, status bar and Undo controls show the
    // editor's state after a command, scrolls and shows its messages.
    void applyResult(const EditResult& result);

    // Compares the open document with settings held elsewhere (an image
    // file's bytes, the receiver's EEPROM just read) and shows the
    // differences window; `name` names those settings there. A refused image
    // shows the load's message instead; false then.
    bool compareWithImage(std::span<const std::uint8_t> image, const QString& name);
    TCompareForm* compareForm() const;

    // Called by the language loader after it replaced captions and the
    // message table: shows the new texts everywhere.
    void ApplyCaptions();
    // Takes a language: the caption table, the message table and the status
    // bar, then shows the new texts in this window and every other one.
    void ApplyLanguage(const config::LanguageTexts& texts);
    TConfigForm* configForm() const;

    // The commands of the menus, popups and tool bars, described once; the
    // window builds its menus, popup menus and tool bars from them.
    static std::span<const ActionDef> actionDefs();
    static std::span<const MenuDef> menuDefs();
    // The problems CheckActionTable finds in these tables (none expected).
    static std::vector<std::string> checkActionTable();

    // Handlers of the items that carry a parameter.
    void pdAClick(DiseqcInput input);
    void HotBirdClick(SatelliteGroup group);
    void mPinOnClick(bool on);
    void mActiveOnClick(bool on);
    void mLockOnClick(bool on);
    void pAVPIDonClick(bool manual);
    void mEcmAutoClick(EcmMode mode);
    void Auto1Click(EcmMode mode);
    void Seca1Click(CaSystemId system);
    void pDiseqcAClick(DiseqcInput input);
    void mAtoBClick(DiseqcInput first, DiseqcInput second);

public slots:
    // File
    void bNewClick();
    void bOpenClick();
    void MRUListPopup();
    void mRecentPopup(); // File > Open Recent: the same list as MRUList
    void file_1Click(QAction* item);
    void bSaveClick();
    void bSaveasClick();
    void mChecksumClick();
    void mCompareClick();
    void mExpTxtClick();
    void mExpTrqClick();
    void mImpTrqClick();
    void mImpBinClick();
    void mExitClick();
    // View
    void bChListClick();
    void bTpListClick();
    void mToolBarClick();
    void mViewClick();
    void mChWindowClick();
    void mTpWindowClick();
    void ChWindowClose();
    void TpWindowClose();
    void mSidClick();
    void mTidClick();
    void mNidClick();
    void mEcmPidClick();
    void mAVpidClick();
    void mLangClick(QAction* item);
    void bConfigClick();
    void bBaseClick();
    void bWriteClick();
    void mAboutClick();
    // Lists
    void LV1SelectItem();
    void LV2SelectItem();
    void LV1DblClick(const QModelIndex& index);
    void LV2DblClick();
    void LV2SortStart(int column);
    void LV1DragDrop(int slot);
    // Edit
    void bUndoClick();
    void bCopyClick();
    void bCutClick();
    void bPasteClick();
    void mEditClick();
    void bInsertClick();
    void bDeleteClick();
    void mClearClick();
    void mMoveClick();
    void bFindClick();
    void mFindnextClick();
    void bFindnextClick();
    void bFindPrevClick();
    void NokiaDVBsettings1Click();
    void PioneerPATCH1Click();
    void InternetLyngsat1Click();
    void LyngsatDatabase1Click();
    // Select channels
    void All1Click();
    void AllTV1Click();
    void Allradio1Click();
    void Allradiotv1Click();
    void mWithoutTpClick();
    void pDuplicatedChClick();
    void mDuplicated2Click();
    void mInvertChClick();
    // Select transponders
    void mAllTpClick();
    void mWithoutChClick();
    void mTpHotBirdClick();
    void mTpAstraClick();
    void mTpOtherClick();
    void mInvertTpClick();
    // Set on the selected channels
    void ON3Click();
    void OFF3Click();
    void ON1Click();
    void OFF1Click();
    void ON2Click();
    void OFF2Click();
    // Panels
    void pbShowClick();
    void pbSelectClick();
    void pbInsClick();
    void pbEditClick();
    void bChOnTpClick();
    void SpeedButton1MouseDown();
    void TpChListMouseDown();
    void TpChListKeyUp();
    void TpChListEnter();
    void TpChListExit();
    void ChActiveMouseUp();
    void ChLockMouseUp();
    void ChPinMouseUp();
    void FlatPanel2DblClick();
    void FlatPanel6DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void createActions();
    void createMenus();
    void createToolBars();
    void createPopupMenus();
    void createCentralWidget();
    void createPanels();
    void createStatusBar();
    // A menu of the table with its items and submenus, inside `parent` (or
    // a menu of its own).
    QMenu* createMenu(const QString& name, QMenu* parent);
    void fillMenu(QMenu* menu, const MenuDef& def);
    void fillRecentMenu(QMenu* menu);
    void fillToolBar(QToolBar* bar, const char* name);
    static const MenuDef& menuDef(const char* name);
    // Enables, disables, shows and hides the items whose commands depend on
    // what can be done now (Editor::Availability).
    void refreshCommandStates();
    bool offered(EditorCommand command) const;
    void switchView(bool channels);
    void toggleHexOption(int option, const QString& item);
    void panelStatusBoxClicked(int which);
    void fillMessageTable();
    void storePlacement();
    void restorePlacement();
    // The frame around the client area, estimated while the window is not
    // on the screen.
    QMargins frameAllowance() const;
    // PopupMenu1 over `view`: at `point` of its viewport, or below the
    // focused item when opened from the keyboard.
    void popupMenuAt(QAbstractItemView* view, std::optional<QPoint> point);
    void giveMenuAccessKeys();
    QString message(int entry) const;
    QString appTitle() const;
    bool writeImage(const QString& path);
    bool runSaveChecks();
    int focusedSlot() const;
    int focusedRow() const;
    void documentChanged(const DocumentChange& change);
    void syncSlotSelection();
    void syncRowSelection();
    void slotSelectionFromView();
    void rowSelectionFromView();
    void focusChanged(QWidget* now);
    void syncFocusControl();
    void showFocusControl();
    void refreshChannelPanel();
    void runForeignImport(TImpForeign* window, FileFormatId format);
    // Hands the Lyngsat import window the document, the find window and the
    // record editor; false when it does not exist.
    bool attachLyngsatWindow();
    void showLyngsatMessages(const std::vector<UserMessage>& messages);
    void refreshTransponderPanel();
    void refreshPanelChannelList();
    void choosePanelAction(int action);
    void showPanelButtonCaption();
    void showMessages(const std::vector<UserMessage>& messages);
    void applyTextOptions();
    void fitSlotColumns();
    void fitTransponderColumns();
    // Room for every caption after a language change: tool bars and panels.
    void fitToCaptions();
    // The second tool bar starts a line of its own while both do not fit
    // side by side, so that no button hides behind an extension arrow.
    void fitToolBars();
    // The messages of an open, save or checksum run, one box each.
    void showCycleMessages(const std::vector<CycleMessage>& messages);
    TBaseWindow* baseWindow() const;
    // The open dialog and the import window for a format read into the import lists.
    void runImport(FileFormatId format);
    // Where the import and export dialogs start: the newest recent file's folder.
    QString exchangeFolder() const;
    // The differences window for a loaded image.
    bool showComparison(std::unique_ptr<Document> other, const LoadResult& load, const QString& name);
    void focusComparedSlot(int slot);
    void focusComparedRow(int row);

    // Makes `options` the option set in use (the settings store announced
    // it): the panels follow the hex options, and with `refreshTransponders`
    // every transponder row too.
    void applyOptions(const config::OptionSet& options, bool refreshTransponders);
    void settingsChanged(config::SettingsPart part);
    TForm1(Dialogs& dialogs, std::unique_ptr<config::SettingsStore> own, QWidget* parent);

    Dialogs& dialogs_;
    std::unique_ptr<config::SettingsStore> ownSettings_;
    config::SettingsStore& settings_;
    int settingsListener_ = 0;
    EditorWindows* windows_ = nullptr;
    std::unique_ptr<Document> document_;
    config::OptionSet options_;
    config::MessageTable messages_{};
    config::RecentFiles recent_;

    QHash<QString, QAction*> actions_;
    // Items enabled (or shown) only while the editor offers their command.
    struct CommandLink {
        QAction* action;
        EditorCommand command;
        bool hide;
    };
    std::vector<CommandLink> commandLinks_;
    QMenu* PopupMenu1 = nullptr;
    QMenu* MRUList = nullptr;
    QMenu* pbChOn = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* openButton_ = nullptr;
    SlotListView* LV1 = nullptr;
    QTableView* LV2 = nullptr;
    SlotListModel* slotModel_ = nullptr;
    TransponderListModel* tpModel_ = nullptr;
    PanelDock* ChWindow = nullptr;
    PanelDock* TpWindow = nullptr;
    ChannelPanel* chPanel_ = nullptr;
    TransponderPanel* tpPanel_ = nullptr;
    StatusPanel* panels_[4] = {};
    QActionGroup* langGroup_ = nullptr;

    std::unique_ptr<Editor> editor_;
    PanelButton panelButton_;
    FindState find_;
    // Set while the window itself changes the views' selection, so that
    // the views' signals are not taken for the user's.
    int syncing_ = 0;
    SlotCaptionWidths captionWidths_;

    bool shownOnce_ = false;
    // ToolBar1 starts a line of its own because the window is too narrow
    // for both tool bars (a break the user made stays).
    bool toolBarsWrapped_ = false;
    bool closing_ = false;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
};

} // namespace trq::gui
