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
class BaseChannelWindow;
class CompareWindow;
class ConfigurationWindow;
struct ActionDef;
struct MenuDef;
class ForeignImportWindow;
class TransponderListModel;
class TransponderPanel;
class EditorWindows;

// The editor's main window: menus, tool bars, the channel slot list and the
// transponder list, the two detail panels and the status bar, and the
// document commands that open, save and close settings images.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` answers every question the window asks, `settings` holds
    // trqedit.ini (both kept, not owned).
    MainWindow(Dialogs& dialogs, config::SettingsStore& settings, QWidget* parent = nullptr);
    // A window with settings of its own, kept in memory only.
    explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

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
    void loadSettingsImage(const QString& path);
    // true: go on; false: the user chose Cancel.
    bool unsavedChangesQuestion();
    // true when the file was written.
    bool save();
    bool saveAs();
    void newDocument();

    // List and panel refresh.
    void updateChannelCount();
    void updateTransponderCount();
    void updateSelectedCount();
    void refreshLists();
    void showChannelDetails(int slot, bool withTransponder);
    void showTransponderDetails(int row);

    // Editing operations that open the editors.
    void editChannelSlot(int number);
    void editTransponderRow(int row);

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
    CompareWindow* compareForm() const;

    // Called by the language loader after it replaced captions and the
    // message table: shows the new texts everywhere.
    void applyCaptions();
    // Takes a language: the caption table, the message table and the status
    // bar, then shows the new texts in this window and every other one.
    void applyLanguage(const config::LanguageTexts& texts);
    ConfigurationWindow* configForm() const;

    // The commands of the menus, popups and tool bars, described once; the
    // window builds its menus, popup menus and tool bars from them.
    static std::span<const ActionDef> actionDefs();
    static std::span<const MenuDef> menuDefs();
    // The problems CheckActionTable finds in these tables (none expected).
    static std::vector<std::string> checkActionTable();

    // Handlers of the items that carry a parameter.
    void selectByDiseqcCommand(DiseqcInput input);
    void selectBySatelliteCommand(SatelliteGroup group);
    void selectByPinCommand(bool on);
    void selectByActiveCommand(bool on);
    void selectByLockCommand(bool on);
    void selectByAvPidCommand(bool manual);
    void selectByEcmModeCommand(EcmMode mode);
    void setEcmModeCommand(EcmMode mode);
    void setCaSystemCommand(CaSystemId system);
    void setDiseqcCommand(DiseqcInput input);
    void swapDiseqcCommand(DiseqcInput first, DiseqcInput second);

public slots:
    // File
    void newDocumentCommand();
    void openDocumentCommand();
    void showRecentFilesPopup();
    void fillRecentFilesMenu(); // File > Open Recent: the same list as recentFilesPopup_
    void openRecentFile(QAction* item);
    void saveCommand();
    void saveAsCommand();
    void recalculateChecksumsCommand();
    void compareWithFileCommand();
    void exportTextCommand();
    void exportChannelsCommand();
    void importChannelsCommand();
    void importImageCommand();
    void exitCommand();
    // View
    void showChannelListCommand();
    void showTransponderListCommand();
    void toggleToolBarCommand();
    void viewMenuAboutToShow();
    void toggleChannelPanelCommand();
    void toggleTransponderPanelCommand();
    void channelPanelClosed();
    void transponderPanelClosed();
    void toggleHexServiceIdCommand();
    void toggleHexTransportStreamIdCommand();
    void toggleHexNetworkIdCommand();
    void toggleHexEcmPidCommand();
    void toggleHexAudioVideoPidsCommand();
    void chooseLanguageCommand(QAction* item);
    void showConfigurationCommand();
    void showBaseChannelCommand();
    void showReadWriteCommand();
    void showAboutCommand();
    // Lists
    void slotSelectionChanged();
    void transponderSelectionChanged();
    void slotDoubleClicked(const QModelIndex& index);
    void transponderDoubleClicked();
    void sortTransponders(int column);
    void dropOnSlot(int slot);
    // Edit
    void undoCommand();
    void copyCommand();
    void cutCommand();
    void pasteCommand();
    void editCommand();
    void insertCommand();
    void deleteCommand();
    void clearCommand();
    void moveCommand();
    void findCommand();
    void findNextCommand();
    void findNextDownCommand();
    void findPreviousCommand();
    void importDvbSettingsCommand();
    void importPioneerPatchCommand();
    void downloadLyngsatCommand();
    void importLyngsatDatabaseCommand();
    // Select channels
    void selectAllChannelsCommand();
    void selectTvChannelsCommand();
    void selectRadioChannelsCommand();
    void selectRadioAndTvChannelsCommand();
    void selectChannelsWithoutTransponderCommand();
    void selectDuplicatedChannelsCommand();
    void selectDuplicatedOnTransponderCommand();
    void invertChannelSelectionCommand();
    // Select transponders
    void selectAllTranspondersCommand();
    void selectTranspondersWithoutChannelsCommand();
    void selectHotBirdTranspondersCommand();
    void selectAstraTranspondersCommand();
    void selectOtherTranspondersCommand();
    void invertTransponderSelectionCommand();
    // Set on the selected channels
    void activeOnCommand();
    void activeOffCommand();
    void lockOnCommand();
    void lockOffCommand();
    void pinOnCommand();
    void pinOffCommand();
    // Panels
    void showChannelsOnTransponderCommand();
    void selectChannelsOnTransponderCommand();
    void insertChannelOnTransponderCommand();
    void editTransponderCommand();
    void repeatPanelActionCommand();
    void openPanelActionMenu();
    void panelChannelChosen();
    void panelChannelKeyReleased();
    void panelChannelListEntered();
    void panelChannelListLeft();
    void panelActiveClicked();
    void panelLockClicked();
    void panelPinClicked();
    void channelPanelDoubleClicked();
    void transponderPanelDoubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createWindow();
    void firstShow();
    void storeOnDestroy();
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
    // listPopupMenu_ over `view`: at `point` of its viewport, or below the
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
    void runForeignImport(ForeignImportWindow* window, FileFormatId format);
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
    BaseChannelWindow* baseWindow() const;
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
    MainWindow(Dialogs& dialogs, std::unique_ptr<config::SettingsStore> own, QWidget* parent);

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
    QMenu* listPopupMenu_ = nullptr;
    QMenu* recentFilesPopup_ = nullptr;
    QMenu* panelActionMenu_ = nullptr;
    QToolBar* viewToolBar_ = nullptr;
    QToolBar* commandToolBar_ = nullptr;
    QToolButton* openButton_ = nullptr;
    SlotListView* slotView_ = nullptr;
    QTableView* transponderView_ = nullptr;
    SlotListModel* slotModel_ = nullptr;
    TransponderListModel* tpModel_ = nullptr;
    PanelDock* channelDock_ = nullptr;
    PanelDock* transponderDock_ = nullptr;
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
    // viewToolBar_ starts a line of its own because the window is too narrow
    // for both tool bars (a break the user made stays).
    bool toolBarsWrapped_ = false;
    bool closing_ = false;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
};

} // namespace trq::gui
