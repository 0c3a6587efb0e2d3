// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/link/read_write_window.h"

#include "config/messages.h"
#include "config/paths.h"
#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "gui/common/std_conversions.h"
#include "link/image_check.h"
#include "link/image_file.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace trq::gui {

namespace {

const QString kSettingsFilter = fileFilter(FileFormatId::SettingsImage);
// The narrowest the window gets, with short captions.
constexpr int kMinWidth = 440;
// The instruction line is wrapped beyond this width rather than widening
// the window without end.
constexpr int kMaxInfoWidth = 760;

QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

ReadWriteWindow::ReadWriteWindow(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TEEForm"), QStringLiteral("EEForm"), parent), dialogs_(dialogs),
      portFactory_(LinkRunner::serialPortFactory())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    infoLabel_ = new QLabel(this);
    infoLabel_->setObjectName(QStringLiteral("Info"));
    infoLabel_->setTextFormat(Qt::PlainText);
    infoLabel_->setWordWrap(true);
    // Two lines: a long result or note wraps instead of being cut off.
    infoLabel_->setMinimumHeight(2 * infoLabel_->fontMetrics().lineSpacing() + 4);
    infoLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("Progress"));
    progressBar_->setTextVisible(true);
    progressBar_->setFormat(QStringLiteral("%p%"));
    progressBar_->setAlignment(Qt::AlignCenter);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);

    connectButton_ = makeButton(this, "bConnect");
    verifyButton_ = makeButton(this, "bVerify");
    readButton_ = makeButton(this, "bRead");
    writeButton_ = makeButton(this, "bWrite");
    writeMenuButton_ = new QToolButton(this);
    writeMenuButton_->setObjectName(QStringLiteral("bPop"));
    writeMenuButton_->setArrowType(Qt::DownArrow);
    writeMenuButton_->setFixedWidth(18);
    configurationButton_ = makeButton(this, "bConfig");
    detailsButton_ = makeButton(this, "bDetails");
    cancelButton_ = makeButton(this, "bCancel");

    writeMenu_ = new QMenu(this);
    writeMenu_->setObjectName(QStringLiteral("Popup"));
    clearAction_ = writeMenu_->addAction(QString());
    clearAction_->setObjectName(QStringLiteral("pClear"));
    restoreAction_ = writeMenu_->addAction(QString());
    restoreAction_->setObjectName(QStringLiteral("pRestore"));
    compareAction_ = writeMenu_->addAction(QString());
    compareAction_->setObjectName(QStringLiteral("pCompare"));

    logView_ = new QPlainTextEdit(this);
    logView_->setObjectName(QStringLiteral("Details"));
    logView_->setReadOnly(true);
    logView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    logView_->setFixedHeight(kLogHeight);
    logView_->hide();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(connectButton_);
    buttons->addWidget(verifyButton_);
    buttons->addWidget(readButton_);
    auto* write = new QHBoxLayout;
    write->setSpacing(0);
    write->addWidget(writeButton_);
    write->addWidget(writeMenuButton_);
    buttons->addLayout(write);
    buttons->addStretch(1);
    buttons->addWidget(configurationButton_);
    buttons->addWidget(detailsButton_);
    buttons->addWidget(cancelButton_);

    auto* top = new QVBoxLayout(this);
    top->addWidget(infoLabel_);
    top->addWidget(progressBar_);
    top->addLayout(buttons);
    top->addWidget(logView_);
    // The window is as large as its contents: no empty band, no caption cut.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Ready to connect: Verify and the log's button hidden, transfers disabled; Enter
    // connects, Verify takes that part once connected.
    updateButtons();

    connect(connectButton_, &QPushButton::clicked, this, &ReadWriteWindow::connectReceiver);
    connect(verifyButton_, &QPushButton::clicked, this, &ReadWriteWindow::verifyReceiver);
    connect(readButton_, &QPushButton::clicked, this, &ReadWriteWindow::readReceiver);
    connect(writeButton_, &QPushButton::clicked, this, &ReadWriteWindow::writeReceiver);
    connect(writeMenuButton_, &QToolButton::clicked, this, &ReadWriteWindow::openWriteMenu);
    connect(clearAction_, &QAction::triggered, this, &ReadWriteWindow::clearReceiver);
    connect(restoreAction_, &QAction::triggered, this, &ReadWriteWindow::restoreBackup);
    connect(compareAction_, &QAction::triggered, this, &ReadWriteWindow::compareWithReceiver);
    connect(configurationButton_, &QPushButton::clicked, this, &ReadWriteWindow::showConfiguration);
    connect(detailsButton_, &QPushButton::clicked, this, &ReadWriteWindow::toggleDetails);
    connect(cancelButton_, &QPushButton::clicked, this, &ReadWriteWindow::cancelClicked);

    connect(&runner_, &LinkRunner::logLine, this, &ReadWriteWindow::addLog);
    connect(&runner_, &LinkRunner::showText, this, &ReadWriteWindow::showInfo);
    connect(&runner_, &LinkRunner::progressChanged, this, [this](int position, int maximum) {
        progressBar_->setRange(0, std::max(1, maximum));
        progressBar_->setValue(std::clamp(position, 0, std::max(1, maximum)));
    });
    connect(&runner_, &LinkRunner::messageBox, this, &ReadWriteWindow::showBox);
    connect(&runner_, &LinkRunner::connected, this, &ReadWriteWindow::sessionConnected);
    connect(&runner_, &LinkRunner::finished, this, &ReadWriteWindow::operationFinished);
    connect(&runner_, &LinkRunner::ended, this, &ReadWriteWindow::sessionEnded);

    applyCaptions();
}

ReadWriteWindow::~ReadWriteWindow()
{
    runner_.stop();
}

void ReadWriteWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    rightButtonShown_.reset();
    showRightButton();
    giveAccessKeys();
    fitToContents();
}

void ReadWriteWindow::changeEvent(QEvent* event)
{
    KeptDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitToContents();
}

void ReadWriteWindow::showRightButton()
{
    const auto meaning = session_.rightButton();
    if (rightButtonShown_ == meaning)
        return;
    rightButtonShown_ = meaning;
    const bool ok = meaning == link::ReadWriteSessionState::RightButton::Ok;
    cancelButton_->setText(caption(className(), ok ? QStringLiteral("bOk") : QStringLiteral("bCancel")));
    giveAccessKeys();
}

void ReadWriteWindow::giveAccessKeys()
{
    assignAccessKeys({connectButton_, verifyButton_, readButton_, writeButton_, configurationButton_,
                      detailsButton_, cancelButton_});
}

void ReadWriteWindow::fitToContents()
{
    // The width the buttons need and, up to a limit, the instruction line;
    // the height follows from the layout for that width.
    const QString widest = fromLinkText(messages_.text(link::kEEtext1));
    const QMargins m = layout()->contentsMargins();
    const int infoWidth = std::min(infoLabel_->fontMetrics().horizontalAdvance(widest) + 8, kMaxInfoWidth);
    const int width = std::max({kMinWidth, infoWidth + m.left() + m.right(),
                                layout()->itemAt(2)->layout()->sizeHint().width() + m.left() + m.right()});
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(width);
    infoLabel_->setMinimumWidth(width - m.left() - m.right());
    layout()->activate();
    adjustSize();
}

QString ReadWriteWindow::note(config::LinkNote n) const
{
    return fromLinkText(messages_.note(n));
}

QString ReadWriteWindow::takeFileToOpen()
{
    QString file = fileToOpen_;
    fileToOpen_.clear();
    return file;
}

QString ReadWriteWindow::message(int entry) const
{
    if (host_.message)
        return host_.message(entry);
    return QString::fromStdString(config::defaultMessageTable()[static_cast<std::size_t>(entry)]);
}

void ReadWriteWindow::addLog(const QString& line)
{
    logView_->appendPlainText(line);
}

void ReadWriteWindow::showInfo(const QString& text)
{
    infoLabel_->setText(text);
}

void ReadWriteWindow::showBox(const QString& text, const QString& boxCaption, bool error)
{
    // One box at a time, in the order the link reported them: a box that
    // comes while another is open waits until that one is closed.
    pendingBoxes_.append({text, boxCaption, error});
    if (boxOpen_)
        return;
    boxOpen_ = true;
    while (!pendingBoxes_.isEmpty()) {
        const PendingBox box = pendingBoxes_.takeFirst();
        dialogs_.message(this, box.caption.isEmpty() ? QStringLiteral("TRQEdit") : box.caption, box.text,
                         box.error ? DialogIcon::Error : DialogIcon::Warning, DialogButtons::Ok);
    }
    boxOpen_ = false;
}

// ---------------------------------------------------------------------------
// Opening and closing

void ReadWriteWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        prepareToShow();
    KeptDialog::showEvent(event);
}

void ReadWriteWindow::prepareToShow()
{
    if (runner_.active())
        return; // still ending the last session
    options_ = host_.options ? host_.options() : config::OptionSet{};
    messages_ = link::languageLinkMessages(options_.languageName);
    session_.reset();
    fileToOpen_.clear();
    comparing_ = false;
    logView_->clear();
    showInfo(fromLinkText(messages_.text(link::kEEtext1)));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    updateButtons();
    fitToContents();
    connectButton_->setFocus();
}

void ReadWriteWindow::cleanUpOnClose()
{
    session_.reset();
    updateButtons();
}

void ReadWriteWindow::cancelClicked()
{
    reject();
}

bool ReadWriteWindow::confirmStop()
{
    const QString question = languageText(
        QStringLiteral("Eeprom"), session_.running() == link::Operation::Clear ? QStringLiteral("StopClear")
                                                                               : QStringLiteral("StopWrite"));
    return dialogs_.message(this, message(config::kMsgWarning), question, DialogIcon::Warning,
                            DialogButtons::YesNoDefaultNo) == DialogAnswer::Yes;
}

void ReadWriteWindow::reject()
{
    using CloseStep = link::ReadWriteSessionState::CloseStep;
    switch (session_.closeRequested()) {
    case CloseStep::AskToStop:
        // Stopping a write or a clear leaves the receiver with part of its
        // settings: only on the user's word, and the window stays to say so.
        if (!confirmStop() || !session_.stopConfirmed())
            return; // not stopped, or it ended meanwhile: its result is shown
        runner_.stop();
        updateButtons();
        return;
    case CloseStep::EndSessionFirst:
        // The session ends first (the running wait cancelled, the goodbye
        // bytes sent, the port closed); the window closes when it has.
        runner_.stop();
        showInfo(fromLinkText(messages_.text(link::kPleaseWait)));
        updateButtons();
        return;
    case CloseStep::Wait:
        return; // a stopped write, or the closing, ends first
    case CloseStep::Close:
        break;
    }
    cleanUpOnClose();
    KeptDialog::reject();
}

void ReadWriteWindow::keyPressEvent(QKeyEvent* event)
{
    // "E" makes the transfers usable without the connection steps, for a
    // receiver whose loader still runs.
    if ((event->text() == QLatin1String("e") || event->text() == QLatin1String("E")) &&
        session_.unlockTransfers()) {
        updateButtons();
        return;
    }
    KeptDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// State of the buttons

void ReadWriteWindow::updateButtons()
{
    using Command = link::ReadWriteSessionState::Command;
    connectButton_->setVisible(session_.shown(Command::Connect));
    verifyButton_->setVisible(session_.shown(Command::Verify));
    configurationButton_->setVisible(session_.shown(Command::Configure));
    // The log stays reachable once it has something to show.
    detailsButton_->setVisible(session_.sessionActive() || !logView_->document()->isEmpty());
    connectButton_->setEnabled(session_.enabled(Command::Connect));
    readButton_->setEnabled(session_.enabled(Command::Read));
    writeButton_->setEnabled(session_.enabled(Command::Write));
    // The Write button's menu: clear (loader only), restore a backup (a
    // write), compare with the receiver (a read).
    clearAction_->setEnabled(session_.enabled(Command::Clear));
    restoreAction_->setEnabled(session_.enabled(Command::Write));
    compareAction_->setEnabled(session_.enabled(Command::Read) && host_.compareWithImage != nullptr);
    writeMenuButton_->setEnabled(clearAction_->isEnabled() || restoreAction_->isEnabled() ||
                                 compareAction_->isEnabled());
    verifyButton_->setEnabled(session_.enabled(Command::Verify));
    configurationButton_->setEnabled(session_.enabled(Command::Configure));
    cancelButton_->setEnabled(session_.enabled(Command::Close));
    (session_.defaultCommand() == Command::Verify ? verifyButton_ : connectButton_)->setDefault(true);
    showRightButton();
    if (session_.working())
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// ---------------------------------------------------------------------------
// Session

bool ReadWriteWindow::startSession(bool skipConnect)
{
    options_ = host_.options ? host_.options() : options_;
    std::string error;
    auto setup = link::sessionSetup(options_, &error);
    if (!setup) {
        if (!config::parseDelay(options_.delayText)) {
            error = languageText(QStringLiteral("Config"), QStringLiteral("DelayErr"))
                        .replace(QStringLiteral("%s"), QString::fromStdString(options_.delayText))
                        .toStdString();
        }
        dialogs_.error(this, QStringLiteral("Error"), fromLinkText(error));
        return false;
    }
    messages_ = setup->messages;
    // A loader that is not there is told before the receiver is woken.
    if (const auto missing = link::missingLoaderFile(setup->settings); missing && !skipConnect) {
        const QString text = fromLinkText(link::missingLoaderText(*missing, messages_));
        addLog(text);
        showInfo(fromLinkText(messages_.text(link::kConnectfail)));
        showBox(text, QStringLiteral("Error"), true);
        return false;
    }
    if (!runner_.start(std::move(*setup), portFactory_, skipConnect))
        return false;
    session_.sessionStarted();
    updateButtons();
    return true;
}

void ReadWriteWindow::connectReceiver()
{
    if (session_.sessionActive())
        return;
    if (!startSession(false)) {
        updateButtons();
        fitToContents();
    }
}

void ReadWriteWindow::sessionConnected(link::Outcome outcome, link::LinkState state)
{
    const auto next = session_.connected(outcome, state);
    if (next.endSession) {
        // Nothing can be done on this connection: it ends (the receiver
        // taken out of its mode, the port closed) and Connect is usable again.
        runner_.stop();
    }
    updateButtons();
    if (session_.connected())
        readButton_->setFocus(); // the next step of nearly every session
    if (next.transfer)
        requestTransfer(*next.transfer);
}

void ReadWriteWindow::sessionEnded()
{
    comparing_ = false;
    if (session_.sessionEnded()) {
        cleanUpOnClose();
        KeptDialog::reject();
        return;
    }
    // The connection failed, or a write or clear was stopped: Connect is
    // usable again (another port may be chosen), the log stays reachable.
    updateButtons();
    fitToContents();
    connectButton_->setFocus();
}

bool ReadWriteWindow::runOperation(link::Operation op, const QString& file, bool readIntoDocument)
{
    link::ReadWriteSessionState::Transfer transfer{op, toPath(file), readIntoDocument};
    if (!session_.sessionActive()) {
        // Transfers made usable by "E": open the port and take the receiver
        // as ready, then run the operation.
        session_.transferAfterConnect(std::move(transfer));
        if (!startSession(true)) {
            session_.sessionNotStarted();
            updateButtons();
            fitToContents();
            return false;
        }
        return true;
    }
    return requestTransfer(transfer);
}

bool ReadWriteWindow::requestTransfer(const link::ReadWriteSessionState::Transfer& transfer)
{
    if (!runner_.request(transfer.op, transfer.file))
        return false;
    // While a transfer runs, the right-hand button stops it: "Cancel", never "OK".
    session_.operationStarted(transfer.op, transfer.readIntoDocument);
    updateButtons();
    return true;
}

void ReadWriteWindow::operationFinished(link::Operation op, link::CommandResult result)
{
    const auto next = session_.operationFinished(op, result.outcome);
    if (comparing_ && op == link::Operation::Read) {
        // A read for "Compare with receiver": the differences window, not
        // the offer to edit it.
        updateButtons();
        compareWithRead(result.outcome);
        return;
    }
    if (next.settingsIncomplete) {
        // The receiver holds new settings up to some block and old ones
        // after it: said plainly, and kept in the log.
        showInfo(note(config::kNoteIncomplete));
        addLog(note(config::kNoteIncomplete));
    }
    if (next.forgetDocumentChanges && host_.forgetChanges) {
        // The document's file now holds what was read: the old document's
        // changes must not be saved over it by a later question.
        host_.forgetChanges();
    }
    updateButtons();
    if (next.offerToOpen) {
        // The next step of nearly every read: edit what was read.
        const QString question = languageText(QStringLiteral("Eeprom"), QStringLiteral("OpenRead")) +
                                 QStringLiteral("\n") + linkFile_;
        if (dialogs_.message(this, message(config::kMsgQuestion), question, DialogIcon::Question,
                             DialogButtons::YesNo) == DialogAnswer::Yes) {
            fileToOpen_ = linkFile_;
            reject();
        }
    }
}

// ---------------------------------------------------------------------------
// Commands

void ReadWriteWindow::readReceiver()
{
    FileDialogRequest request;
    request.filter = kSettingsFilter;
    request.defaultSuffix = QStringLiteral("bin");
    request.fileName = QStringLiteral("4200");
    request.confirmOverwrite = true;
    const auto file = dialogs_.saveFile(this, request);
    if (!file)
        return;
    // A read into the open document's own file: the document's unsaved
    // changes are settled first, so that nothing later can save the old
    // document over what was read.
    const bool intoDocument = isDocumentFile(*file);
    if (intoDocument && host_.documentModified && host_.documentModified()) {
        switch (dialogs_.message(this, message(config::kMsgQuestion), message(config::kMsgSaveChanges),
                                 DialogIcon::Question, DialogButtons::YesNoCancel)) {
        case DialogAnswer::Yes:
            if (!host_.saveDocument || !host_.saveDocument())
                return;
            break;
        case DialogAnswer::No:
            break;
        default:
            return;
        }
    }
    linkFile_ = *file;
    runOperation(link::Operation::Read, *file, intoDocument);
}

bool ReadWriteWindow::isDocumentFile(const QString& file) const
{
    const QString document = host_.documentFile ? host_.documentFile() : QString();
    if (document.size() <= 2)
        return false;
    const QFileInfo a(file), b(document);
    const QString ca = a.canonicalFilePath(), cb = b.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return a.absoluteFilePath() == b.absoluteFilePath();
}

std::optional<QString> ReadWriteWindow::chooseWriteSource()
{
    options_ = host_.options ? host_.options() : options_;
    const QString document = host_.documentFile ? host_.documentFile() : QString();
    if (!options_.chooseFileToWrite && document.size() > 2) {
        // The file on disk is what goes out: changes not saved yet are the
        // user's to save first.
        if (host_.documentModified && host_.documentModified()) {
            switch (dialogs_.message(this, message(config::kMsgQuestion), message(config::kMsgSaveChanges),
                                     DialogIcon::Question, DialogButtons::YesNoCancel)) {
            case DialogAnswer::Yes:
                if (!host_.saveDocument || !host_.saveDocument())
                    return std::nullopt;
                break;
            case DialogAnswer::No:
                break;
            default:
                return std::nullopt;
            }
        }
        return host_.documentFile ? host_.documentFile() : document;
    }
    FileDialogRequest request;
    request.filter = kSettingsFilter;
    request.confirmOverwrite = false;
    return dialogs_.openFile(this, request);
}

bool ReadWriteWindow::confirmImage(const QString& file)
{
    const link::ImageFile source = link::readImageFile(toPath(file));
    if (!source.ok()) {
        addLog(fromLinkText(link::imageFileReason(toPath(file), source, messages_)));
        dialogs_.message(this, QStringLiteral("TRQEdit"), message(config::kMsgWrongFile), DialogIcon::Error,
                         DialogButtons::Ok);
        return false;
    }
    link::ImageCheckTexts texts;
    texts.notValid = languageText(QStringLiteral("Eeprom"), QStringLiteral("BadImage")).toStdString();
    texts.noSignature = languageText(QStringLiteral("Eeprom"), QStringLiteral("NoSignature")).toStdString();
    const std::vector<std::string> problems = link::imageProblems(source.data, texts);
    if (problems.empty())
        return true;
    const QString question =
        QString::fromStdString(link::invalidImageWarning(file.toStdString(), problems, texts)) +
        QStringLiteral("\n\n") + languageText(QStringLiteral("Eeprom"), QStringLiteral("WriteAnyway"));
    return dialogs_.message(this, message(config::kMsgWarning), question, DialogIcon::Warning,
                            DialogButtons::YesNo) == DialogAnswer::Yes;
}

void ReadWriteWindow::writeReceiver()
{
    if (const auto file = chooseWriteSource())
        writeImageFile(*file);
}

void ReadWriteWindow::writeImageFile(const QString& file)
{
    linkFile_ = file;
    if (!confirmImage(file))
        return;
    runOperation(link::Operation::Write, file);
}

void ReadWriteWindow::verifyReceiver()
{
    runOperation(link::Operation::Verify, linkFile_);
}

void ReadWriteWindow::clearReceiver()
{
    // The whole receiver is wiped: only on the user's word (No by default).
    if (dialogs_.message(this, message(config::kMsgQuestion),
                         languageText(QStringLiteral("Eeprom"), QStringLiteral("ClearAsk")),
                         DialogIcon::Warning, DialogButtons::YesNoDefaultNo) != DialogAnswer::Yes)
        return;
    runOperation(link::Operation::Clear, QString());
}

void ReadWriteWindow::restoreBackup()
{
    // A backup goes back by a normal write, which first backs up what the
    // receiver holds now.
    FileDialogRequest request;
    request.filter = kSettingsFilter;
    request.directory = QFile::decodeName(config::backupsFolder().c_str());
    request.confirmOverwrite = false;
    if (const auto file = dialogs_.openFile(this, request))
        writeImageFile(*file);
}

void ReadWriteWindow::compareWithReceiver()
{
    if (!host_.compareWithImage)
        return;
    if (compareFolder_ == nullptr || !compareFolder_->isValid())
        compareFolder_ = std::make_unique<QTemporaryDir>();
    if (!compareFolder_->isValid()) {
        dialogs_.error(this, QStringLiteral("Error"), compareFolder_->errorString());
        return;
    }
    compareFile_ = compareFolder_->filePath(QStringLiteral("receiver.bin"));
    QFile::remove(compareFile_);
    comparing_ = runOperation(link::Operation::Read, compareFile_);
}

void ReadWriteWindow::compareWithRead(link::Outcome outcome)
{
    comparing_ = false;
    // The file stays until the window goes: it is the engine's link file
    // now, the one Verify compares with when nothing else was read or written.
    const link::ImageFile read = link::readImageFile(toPath(compareFile_));
    if (outcome != link::Outcome::Ok || !read.ok())
        return; // the read told why
    const int tuner = std::clamp(options_.tunerModel, 0, static_cast<int>(config::kTunerItems.size()) - 1);
    const std::string_view model = config::kTunerItems[static_cast<std::size_t>(tuner)];
    const QString name = QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size()));
    host_.compareWithImage(read.data, name);
}

void ReadWriteWindow::toggleDetails()
{
    if (logView_->isVisible()) {
        logView_->hide();
    } else {
        logView_->show();
        logView_->verticalScrollBar()->setValue(logView_->verticalScrollBar()->maximum());
    }
    fitToContents();
}

void ReadWriteWindow::openWriteMenu()
{
    writeMenu_->popup(writeButton_->mapToGlobal(writeButton_->rect().bottomLeft()));
}

void ReadWriteWindow::showConfiguration()
{
    if (host_.openConfiguration)
        host_.openConfiguration();
    options_ = host_.options ? host_.options() : options_;
}

} // namespace trq::gui
