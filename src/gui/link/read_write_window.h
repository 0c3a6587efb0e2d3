// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Read/Write Settings window: connects to the receiver, reads its EEPROM
// into a file, writes a file into it, verifies and clears it. The session
// runs on a worker thread (LinkRunner); the window shows what it reports and
// stays responsive throughout.

#include "config/messages.h"
#include "config/options.h"
#include "gui/common/shell_windows.h"
#include "gui/link/link_runner.h"
#include "link/read_write_session_state.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QToolButton;

namespace trq::gui {

class Dialogs;

// What the window needs from the rest of the program.
struct ReadWriteHost {
    std::function<config::OptionSet()> options; // the option set in use
    std::function<QString(int)> message;        // message-table entry
    std::function<QString()> documentFile;      // the current document's file ("" when none)
    std::function<bool()> documentModified;     // the document has unsaved changes
    std::function<bool()> saveDocument;         // saves it; true when written
    // The document's file was replaced by a read: its changes no longer
    // count as unsaved (they must not be saved over what was read).
    std::function<void()> forgetChanges;
    std::function<void()> openConfiguration; // the configuration window, modally
    // Lists what differs between the open document and an image (named
    // `name`) in the differences window; false when it could not.
    std::function<bool(std::span<const std::uint8_t> image, const QString& name)> compareWithImage;
};

class ReadWriteWindow : public KeptDialog {
    Q_OBJECT
public:
    // The log's height while it is shown; the window is as large as its
    // contents in every language.
    static constexpr int kLogHeight = 170;

    ReadWriteWindow(Dialogs& dialogs, QWidget* parent);
    ~ReadWriteWindow() override;

    void setHost(ReadWriteHost host) { host_ = std::move(host); }
    // The port of a session (the serial port named by the options unless set).
    void setPortFactory(LinkRunner::PortFactory factory) { portFactory_ = std::move(factory); }

    // The file the user chose to open after a read; empty when none. Taken
    // once.
    QString takeFileToOpen();
    // The file Verify compares with: the last one read or written.
    const QString& linkFileName() const { return linkFile_; }
    bool sessionActive() const { return runner_.active(); }
    LinkRunner& runner() { return runner_; }

    void applyCaptions() override;

public slots:
    void connectReceiver();
    void readReceiver();
    void writeReceiver();
    void verifyReceiver();
    void clearReceiver();
    void restoreBackup();
    void compareWithReceiver();
    void toggleDetails();
    void openWriteMenu();
    void showConfiguration();
    void cancelClicked();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void prepareToShow();
    void cleanUpOnClose();
    bool startSession(bool skipConnect);
    bool runOperation(link::Operation op, const QString& file, bool readIntoDocument = false);
    bool requestTransfer(const link::ReadWriteSessionState::Transfer& transfer);
    void updateButtons();
    void addLog(const QString& line);
    void showInfo(const QString& text);
    void showRightButton();
    void giveAccessKeys();
    void fitToContents();
    bool confirmStop();
    bool isDocumentFile(const QString& file) const;
    QString note(config::LinkNote n) const;
    QString message(int entry) const;
    std::optional<QString> chooseWriteSource();
    bool confirmImage(const QString& file);
    // A write of `file` (after the image check's question): the Write button's
    // and the restore's common end.
    void writeImageFile(const QString& file);

    void sessionConnected(link::Outcome outcome, link::LinkState state);
    void operationFinished(link::Operation op, link::CommandResult result);
    void sessionEnded();
    void showBox(const QString& text, const QString& caption, bool error);
    void compareWithRead(link::Outcome outcome);

    // Controls (the texts and the tests know them by their object names).
    QLabel* infoLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPlainTextEdit* logView_ = nullptr;
    QPushButton* connectButton_ = nullptr;
    QPushButton* verifyButton_ = nullptr;
    QPushButton* readButton_ = nullptr;
    QPushButton* writeButton_ = nullptr;
    QToolButton* writeMenuButton_ = nullptr;
    QPushButton* configurationButton_ = nullptr;
    QPushButton* detailsButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QMenu* writeMenu_ = nullptr;
    QAction* clearAction_ = nullptr;
    QAction* restoreAction_ = nullptr;
    QAction* compareAction_ = nullptr;

    struct PendingBox {
        QString text, caption;
        bool error;
    };

    Dialogs& dialogs_;
    ReadWriteHost host_;
    LinkRunner runner_;
    LinkRunner::PortFactory portFactory_;
    config::OptionSet options_;
    link::LinkMessages messages_;
    QString linkFile_;
    QString fileToOpen_;
    link::ReadWriteSessionState session_;
    // The meaning the right-hand button shows; none until captions are set.
    std::optional<link::ReadWriteSessionState::RightButton> rightButtonShown_;
    // Message boxes one at a time, in the order they were reported.
    QList<PendingBox> pendingBoxes_;
    bool boxOpen_ = false;
    // "Compare with receiver": the read goes to a file of a private folder.
    std::unique_ptr<QTemporaryDir> compareFolder_;
    QString compareFile_;
    bool comparing_ = false;
};

} // namespace trq::gui
