#pragma once

#include "config/messages.h"
#include "config/options.h"
#include "config/window_state.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QListView;
class QMenu;
class QTableView;
class QToolBar;
class QToolButton;

namespace trq {
class Document;
struct DocumentChange;
struct UserMessage;
}

namespace trq::gui {

class ChannelPanel;
class Dialogs;
class PanelDock;
class SlotListModel;
class StatusPanel;
class TBaseWindow;
class TransponderListModel;
class TransponderPanel;
class EditorWindows;

// The editor's main window: menus, tool bars, the channel slot list and the
// transponder list, the two detail panels and the status bar, and the
// document commands that open, save and close settings images.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` answers every question the window asks (kept, not owned).
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows created after this one (About, base channel, ...).
    void attachWindows(EditorWindows* windows);

    Document& document() { return *document_; }
    const Document& document() const { return *document_; }
    config::OptionSet& options() { return options_; }
    const config::MessageTable& messages() const { return messages_; }
    const config::RecentFiles& recentFiles() const { return recent_; }
    Dialogs& dialogs() { return dialogs_; }

    QAction* action(const QString& name) const;
    StatusPanel* statusPanel(int index) const;
    bool channelViewShown() const { return channelView_; }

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
    void EnableUndo(bool on);

    // Called by the language loader after it replaced captions and the
    // message table: shows the new texts everywhere.
    void ApplyCaptions();

    // Path of trqedit.ini.
    static QString configFile();

public slots:
    // File
    void bNewClick();
    void bOpenClick();
    void MRUListPopup();
    void file_1Click(QAction* item);
    void bSaveClick();
    void bSaveasClick();
    void mChecksumClick();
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
    void bBaseClick();
    void mAboutClick();
    // Lists
    void LV1SelectItem();
    void LV2SelectItem();
    void LV1DblClick();
    void LV2DblClick();
    void LV2SortStart(int column);
    // Panels
    void pbShowClick();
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
    QAction* addAction(const QString& name, const QString& icon = {},
                       const QKeySequence& shortcut = {});
    QMenu* addMenu(QMenu* parent, const QString& name);
    void setCommandEnabled(const QString& name, bool on);
    void setCommandVisible(const QString& name, bool on);
    void switchView(bool channels);
    void toggleHexOption(bool config::OptionSet::*option, const QString& item);
    void panelStatusBoxClicked(int which);
    void fillMessageTable();
    void storePlacement();
    void restorePlacement();
    QString message(int entry) const;
    QString appTitle() const;
    bool writeImage(const QString& path);
    bool runSaveChecks();
    int focusedSlot() const;
    int focusedRow() const;
    void setFocusedSlot(int slot);
    void documentChanged(const DocumentChange& change);
    void applyTextOptions();
    void fitSlotColumns();
    void fitTransponderColumns();
    void reportMessages(const std::vector<UserMessage>& messages, bool wrongLength);
    TBaseWindow* baseWindow() const;

    Dialogs& dialogs_;
    EditorWindows* windows_ = nullptr;
    std::unique_ptr<Document> document_;
    config::OptionSet options_;
    config::MessageTable messages_{};
    config::RecentFiles recent_;

    QHash<QString, QAction*> actions_;
    // Commands whose work the document does not offer yet: they stay
    // disabled whatever the view says.
    QSet<QString> awaiting_;
    QMenu* PopupMenu1 = nullptr;
    QMenu* MRUList = nullptr;
    QMenu* pbChOn = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* openButton_ = nullptr;
    QListView* LV1 = nullptr;
    QTableView* LV2 = nullptr;
    SlotListModel* slotModel_ = nullptr;
    TransponderListModel* tpModel_ = nullptr;
    PanelDock* ChWindow = nullptr;
    PanelDock* TpWindow = nullptr;
    ChannelPanel* chPanel_ = nullptr;
    TransponderPanel* tpPanel_ = nullptr;
    StatusPanel* panels_[4] = {};
    QActionGroup* langGroup_ = nullptr;

    bool channelView_ = true;
    bool shownOnce_ = false;
    bool closing_ = false;
    int currentChannel_ = 1;
    int currentTransponder_ = -1;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
};

} // namespace trq::gui
