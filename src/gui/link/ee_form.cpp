/*
 * Runs the dialog that reads, writes, verifies and clears a receiver's memory over a serial port.
 * The button slots start a session with startSession and hand operations to runOperation, while
 * the work itself is done by runner_. Its signals come back to sessionConnected, operationFinished
 * and sessionEnded, which set the state flags from which updateButtons enables the buttons.
 * Closing takes two steps while a session is active: reject asks the runner to stop, and
 * sessionEnded closes the window. FormShow resets the state at each opening, unless a session is
 * still ending.
 */
#include "gui/link/ee_form.h"

#include "config/messages.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "image/checksum.h"
#include "image/layout.h"
#include "link/image_file.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace trq::gui {

namespace {

const QString kSettingsFilter = QStringLiteral("Settings file (*.bin)|*.bin|All files (*.*)|*.*");
constexpr int kWindowWidth = 440;
// How many image problems the warning before a write lists.
constexpr int kProblemsListed = 5;

// QFile::encodeName gives the bytes Qt itself uses for file names, so names with non-ASCII letters
// reach the same file through std::filesystem.
std::filesystem::path toPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then start a
// transfer by accident.
QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TEEForm::TEEForm(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TEEForm"), QStringLiteral("EEForm"), parent), dialogs_(dialogs),
      portFactory_(LinkRunner::serialPortFactory())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Info = new QLabel(this);
    Info->setObjectName(QStringLiteral("Info"));
    // Plain text keeps characters such as "<" in a message from being taken as markup.
    Info->setTextFormat(Qt::PlainText);
    // The fixed minimum keeps the row from collapsing while there is no text.
    Info->setMinimumHeight(Info->fontMetrics().height() + 6);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setTextVisible(true);
    Progress->setFormat(QStringLiteral("%p%"));
    Progress->setAlignment(Qt::AlignCenter);
    Progress->setRange(0, 100);
    Progress->setValue(0);

    bConnect = makeButton(this, "bConnect");
    bVerify = makeButton(this, "bVerify");
    bRead = makeButton(this, "bRead");
    bWrite = makeButton(this, "bWrite");
    bPop = new QToolButton(this);
    bPop->setObjectName(QStringLiteral("bPop"));
    bPop->setArrowType(Qt::DownArrow);
    bPop->setFixedWidth(18);
    bConfig = makeButton(this, "bConfig");
    bDetails = makeButton(this, "bDetails");
    bCancel = makeButton(this, "bCancel");

    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    pClear = Popup->addAction(QString());
    pClear->setObjectName(QStringLiteral("pClear"));

    Details = new QPlainTextEdit(this);
    Details->setObjectName(QStringLiteral("Details"));
    Details->setReadOnly(true);
    Details->setLineWrapMode(QPlainTextEdit::NoWrap);
    Details->hide();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(bConnect);
    buttons->addWidget(bVerify);
    buttons->addWidget(bRead);
    auto* write = new QHBoxLayout;
    write->setSpacing(0);
    write->addWidget(bWrite);
    write->addWidget(bPop);
    buttons->addLayout(write);
    buttons->addStretch(1);
    buttons->addWidget(bConfig);
    buttons->addWidget(bDetails);
    buttons->addWidget(bCancel);

    auto* top = new QVBoxLayout(this);
    top->addWidget(Info);
    top->addWidget(Progress);
    top->addLayout(buttons);
    top->addWidget(Details, 1);
    top->addStretch(0);

    // The state at design: Verify and Details hidden, transfers disabled.
    bVerify->hide();
    bVerify->setEnabled(false);
    bDetails->hide();
    bRead->setEnabled(false);
    bWrite->setEnabled(false);
    bPop->setEnabled(false);
    // The size is fixed, so the user cannot drag it; bDetailsClick switches between the short and
    // the tall height.
    setFixedSize(kWindowWidth, kShortHeight);

    connect(bConnect, &QPushButton::clicked, this, &TEEForm::bConnectClick);
    connect(bVerify, &QPushButton::clicked, this, &TEEForm::bVerifyClick);
    connect(bRead, &QPushButton::clicked, this, &TEEForm::bReadClick);
    connect(bWrite, &QPushButton::clicked, this, &TEEForm::bWriteClick);
    connect(bPop, &QToolButton::clicked, this, &TEEForm::bPopClick);
    connect(pClear, &QAction::triggered, this, &TEEForm::pClearClick);
    connect(bConfig, &QPushButton::clicked, this, &TEEForm::bConfigClick);
    connect(bDetails, &QPushButton::clicked, this, &TEEForm::bDetailsClick);
    connect(bCancel, &QPushButton::clicked, this, &TEEForm::bCancelClick);

    connect(&runner_, &LinkRunner::logLine, this, &TEEForm::addLog);
    connect(&runner_, &LinkRunner::showText, this, &TEEForm::showInfo);
    connect(&runner_, &LinkRunner::progressChanged, this, [this](int position, int maximum) {
        // A range of 0 to 0 would turn the bar into Qt's endless busy indicator, hence the maximum
        // of at least 1. Position 7 of 0 becomes 1 of 1, and position 128 of 512 shows 25%.
        Progress->setRange(0, std::max(1, maximum));
        Progress->setValue(std::clamp(position, 0, std::max(1, maximum)));
    });
    connect(&runner_, &LinkRunner::messageBox, this, &TEEForm::showBox);
    connect(&runner_, &LinkRunner::connected, this, &TEEForm::sessionConnected);
    connect(&runner_, &LinkRunner::finished, this, &TEEForm::operationFinished);
    connect(&runner_, &LinkRunner::ended, this, &TEEForm::sessionEnded);

    applyCaptions();
}

TEEForm::~TEEForm()
{
    // The session is told to stop while the widgets its signals write to still exist.
    runner_.stop();
}

// The name is handed over once: a second call returns an empty string. FormShow clears it too, so
// the caller has to take it before the window is shown again.
QString TEEForm::takeFileToOpen()
{
    QString file = fileToOpen_;
    fileToOpen_.clear();
    return file;
}

// The host's message table has priority, and the built-in one serves when no host callback is set.
// The entry is used as an index, so it must lie within the table.
QString TEEForm::message(int entry) const
{
    if (host_.message)
        return host_.message(entry);
    return QString::fromStdString(config::defaultMessageTable()[static_cast<std::size_t>(entry)]);
}

// Questions such as "OpenRead" are kept in the caption table like the captions of controls, though
// no widget has that name.
QString TEEForm::text(const char* control) const
{
    return caption(className(), QLatin1String(control));
}

void TEEForm::addLog(const QString& line)
{
    Details->appendPlainText(line);
}

void TEEForm::showInfo(const QString& text)
{
    Info->setText(text);
}

void TEEForm::showBox(const QString& text, const QString& boxCaption, bool error)
{
    dialogs_.message(this, boxCaption.isEmpty() ? QStringLiteral("TRQEdit") : boxCaption, text,
                     error ? DialogIcon::Error : DialogIcon::Warning, DialogButtons::Ok);
}

// ---------------------------------------------------------------------------
// Opening and closing

void TEEForm::showEvent(QShowEvent* event)
{
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. It must not reset the state of a session in progress.
    if (!event->spontaneous())
        FormShow();
    KeptDialog::showEvent(event);
}

void TEEForm::FormShow()
{
    if (runner_.active())
        return; // still ending the last session
    // The options are fetched at each opening because they may have been changed elsewhere since
    // the last one.
    options_ = host_.options ? host_.options() : config::OptionSet{};
    messages_ = link::languageLinkMessages(options_.cfgLanguage);
    // operationFinished changes this button to the OK caption after a transfer, so the original
    // one is put back here.
    bCancel->setText(caption(className(), QStringLiteral("bCancel")));
    bConfig->show();
    bDetails->hide();
    bConnect->show();
    bVerify->hide();
    connected_ = hasLoader_ = verifyEnabled_ = transfersEnabled_ = false;
    closing_ = busy_ = pendingSet_ = false;
    fileToOpen_.clear();
    Details->clear();
    // This text comes from messages_, so it has to follow the choice of language above.
    showInfo(fromLinkText(messages_.text(link::kEEtext1)));
    Progress->setRange(0, 100);
    Progress->setValue(0);
    updateButtons();
}

// hasLoader_ is left as it is: bPop also needs transfersEnabled_, and FormShow resets both.
void TEEForm::FormClose()
{
    bVerify->hide();
    bVerify->setEnabled(false);
    bConnect->show();
    connected_ = transfersEnabled_ = verifyEnabled_ = false;
    setBusy(false);
    updateButtons();
}

void TEEForm::bCancelClick()
{
    reject();
}

// Cancel comes here, and so does Escape, which QDialog turns into a call of reject. While a
// session is active this returns with the window still open, and further calls during that time
// change nothing.
void TEEForm::reject()
{
    if (runner_.active()) {
        // The session ends first (the running wait cancelled, the goodbye
        // bytes sent, the port closed); the window closes when it has.
        if (!closing_) {
            // Set before the stop request, so that sessionEnded finds it and closes the window
            // instead of offering another port.
            closing_ = true;
            runner_.stop();
            showInfo(fromLinkText(messages_.text(link::kPleaseWait)));
            updateButtons();
        }
        return;
    }
    FormClose();
    KeptDialog::reject();
}

void TEEForm::keyPressEvent(QKeyEvent* event)
{
    // "E" makes the transfers usable without the connection steps, for a
    // receiver whose loader still runs.
    if ((event->text() == QLatin1String("e") || event->text() == QLatin1String("E")) && !runner_.active()) {
        // No port is opened yet; runOperation does that at the first transfer. connected_ stays
        // false, so Verify remains disabled until the session reports a connection.
        transfersEnabled_ = true;
        // The loader is assumed to run, which also opens the menu with the Clear command.
        hasLoader_ = true;
        updateButtons();
        return;
    }
    KeptDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// State of the buttons

void TEEForm::setBusy(bool busy)
{
    // The flag affects the buttons only through updateButtons, so callers have to call that
    // afterwards.
    busy_ = busy;
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// The buttons are derived from the flags in this one place, so code that changes a flag sets no
// button itself. In the service menu, for example, transfersEnabled_ is true and hasLoader_ false:
// Read and Write are usable, but the menu beside Write is not.
void TEEForm::updateButtons()
{
    const bool idle = !busy_ && !closing_;
    bConnect->setEnabled(!runner_.active() && !closing_);
    bRead->setEnabled(transfersEnabled_ && idle);
    bWrite->setEnabled(transfersEnabled_ && idle);
    bPop->setEnabled(transfersEnabled_ && hasLoader_ && idle);
    // Verify needs an earlier successful read or write as well as a live connection.
    bVerify->setEnabled(verifyEnabled_ && connected_ && idle);
    bConfig->setEnabled(!runner_.active());
}

// ---------------------------------------------------------------------------
// Session

bool TEEForm::startSession(bool skipConnect)
{
    // Without a host callback the options already held are kept.
    options_ = host_.options ? host_.options() : options_;
    std::string error;
    auto setup = link::sessionSetup(options_, &error);
    if (!setup) {
        dialogs_.error(this, QStringLiteral("Error"), fromLinkText(error));
        return false;
    }
    // The setup's messages are taken over before it is moved into the runner.
    messages_ = setup->messages;
    if (!runner_.start(std::move(*setup), portFactory_, skipConnect))
        return false;
    setBusy(true);
    updateButtons();
    return true;
}

void TEEForm::bConnectClick()
{
    if (runner_.active())
        return;
    // Config and Details change places for the session, as the port settings cannot be changed
    // during it. If the start fails, they are swapped back.
    bConfig->hide();
    bDetails->show();
    if (!startSession(false)) {
        bDetails->hide();
        bConfig->show();
        updateButtons();
    }
}

// A failed connection leaves the transfer flags as they were. On success the state decides about
// hasLoader_: a running loader allows the Clear menu, the service menu does not.
void TEEForm::sessionConnected(link::Outcome outcome, link::LinkState state)
{
    setBusy(false);
    if (outcome == link::Outcome::Ok &&
        (state == link::LinkState::LoaderRunning || state == link::LinkState::ServiceMenu)) {
        connected_ = true;
        transfersEnabled_ = true;
        hasLoader_ = state == link::LinkState::LoaderRunning;
        bConnect->hide();
        bVerify->show();
    }
    updateButtons();
    if (pendingSet_) {
        // Cleared before the operation starts, so a stored operation runs at most once. If the
        // connection failed or the window is closing, it is dropped.
        pendingSet_ = false;
        if (connected_ && !closing_)
            runOperation(pending_, pendingFile_);
    }
}

void TEEForm::sessionEnded()
{
    setBusy(false);
    if (closing_) {
        closing_ = false;
        // The runner has finished, so the closing that reject put off is completed here. It goes
        // straight to the base class, since our own reject would ask about the session again.
        FormClose();
        KeptDialog::reject();
        return;
    }
    // The port could not be opened: another port may be chosen.
    connected_ = transfersEnabled_ = false;
    bDetails->hide();
    bConfig->show();
    updateButtons();
}

// There are two paths. With an active session the operation is requested at once. Otherwise it is
// stored, a session is started without the connection steps, and sessionConnected calls this
// method again with the stored values. True therefore means accepted, not done.
bool TEEForm::runOperation(link::Operation op, const QString& file)
{
    if (!runner_.active()) {
        // Transfers made usable by "E": open the port and take the receiver
        // as ready, then run the operation.
        pending_ = op;
        pendingFile_ = file;
        pendingSet_ = true;
        bConfig->hide();
        bDetails->show();
        if (!startSession(true)) {
            pendingSet_ = false;
            return false;
        }
        return true;
    }
    // A refused request leaves the flags and buttons untouched.
    if (!runner_.request(op, toPath(file)))
        return false;
    setBusy(true);
    updateButtons();
    return true;
}

// Success of a read or write turns Cancel into OK and allows Verify. Verify and Clear change
// neither, and a failed operation just makes the buttons usable again.
void TEEForm::operationFinished(link::Operation op, link::CommandResult result)
{
    setBusy(false);
    const bool ok = result.outcome == link::Outcome::Ok;
    if (ok && (op == link::Operation::Read || op == link::Operation::Write)) {
        bCancel->setText(caption(className(), QStringLiteral("bOk")));
        verifyEnabled_ = true;
    }
    // The buttons are updated before the question below, which waits for the user.
    updateButtons();
    if (ok && op == link::Operation::Read && !closing_) {
        // The next step of nearly every read: edit what was read.
        const QString question = text("OpenRead") + QStringLiteral("\n") + linkFile_;
        if (dialogs_.message(this, message(config::kMsgQuestion), question, DialogIcon::Question,
                             DialogButtons::YesNo) == DialogAnswer::Yes) {
            fileToOpen_ = linkFile_;
            // The session is still active at this point, so this starts the orderly end and the
            // window closes later. The caller then fetches the name with takeFileToOpen.
            reject();
        }
    }
}

// ---------------------------------------------------------------------------
// Commands

void TEEForm::bReadClick()
{
    FileDialogRequest request;
    request.filter = kSettingsFilter;
    request.defaultSuffix = QStringLiteral("bin");
    request.fileName = QStringLiteral("4200");
    request.confirmOverwrite = true;
    // The target is chosen before the transfer starts, so cancelling here leaves the receiver and
    // the stored file name alone.
    const auto file = dialogs_.saveFile(this, request);
    if (!file)
        return;
    // Kept for the question after the read and for a later Verify.
    linkFile_ = *file;
    runOperation(link::Operation::Read, *file);
}

// Returns the file to write, or nothing if the user cancels. The open document is taken unless the
// options ask for a choice each time or its name has two characters or fewer; an empty name
// therefore leads to the open dialog.
std::optional<QString> TEEForm::chooseWriteSource()
{
    options_ = host_.options ? host_.options() : options_;
    const QString document = host_.documentFile ? host_.documentFile() : QString();
    if (!options_.chSelect && document.size() > 2) {
        // The file on disk is what goes out: changes not saved yet are the
        // user's to save first.
        if (host_.documentModified && host_.documentModified()) {
            switch (dialogs_.message(this, message(config::kMsgQuestion), message(config::kMsgSaveChanges),
                                     DialogIcon::Question, DialogButtons::YesNoCancel)) {
            case DialogAnswer::Yes:
                // If saving fails or is not possible, the write is given up, since the file on
                // disk would lack the changes the user wanted included.
                if (!host_.saveDocument || !host_.saveDocument())
                    return std::nullopt;
                break;
            // With No, the file goes out as last saved.
            case DialogAnswer::No:
                break;
            default:
                return std::nullopt;
            }
        }
        // The name is asked for again because saving may have given the document a new one.
        return host_.documentFile ? host_.documentFile() : document;
    }
    FileDialogRequest request;
    request.filter = kSettingsFilter;
    request.confirmOverwrite = false;
    return dialogs_.openFile(this, request);
}

// A file that cannot be read is refused outright. One that can be read but has a wrong size,
// signature or checksum is left to the user's decision.
bool TEEForm::confirmImage(const QString& file)
{
    const link::ImageFile source = link::readImageFile(toPath(file));
    if (!source.ok()) {
        addLog(fromLinkText(source.reason));
        dialogs_.message(this, QStringLiteral("TRQEdit"), message(config::kMsgWrongFile), DialogIcon::Error,
                         DialogButtons::Ok);
        return false;
    }
    QStringList problems;
    if (!HasImageSizeAndSignature(source.data))
        problems << text("NoSignature");
    for (const ChecksumProblem& p : VerifyChecksums(source.data)) {
        // The limit counts the signature line too. With that line and seven checksum problems, the
        // list shows the signature, four checksums and "...". Exactly five problems are listed
        // without the dots.
        if (problems.size() == kProblemsListed) {
            problems << QStringLiteral("...");
            break;
        }
        problems << QString::fromStdString(p.description);
    }
    if (problems.isEmpty())
        return true;
    const QString question = text("BadImage") + QStringLiteral("\n") + file + QStringLiteral("\n\n") +
                             problems.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + text("WriteAnyway");
    // Any answer other than Yes, including closing the box, stops the write.
    return dialogs_.message(this, message(config::kMsgWarning), question, DialogIcon::Warning,
                            DialogButtons::YesNo) == DialogAnswer::Yes;
}

// Nothing is sent until a file has been chosen and confirmImage has agreed.
void TEEForm::bWriteClick()
{
    const auto file = chooseWriteSource();
    if (!file)
        return;
    linkFile_ = *file;
    if (!confirmImage(*file))
        return;
    runOperation(link::Operation::Write, *file);
}

void TEEForm::bVerifyClick()
{
    // The file is the one last chosen for a read or write, so there is nothing to ask the user.
    runOperation(link::Operation::Verify, linkFile_);
}

void TEEForm::pClearClick()
{
    // Clearing changes the receiver's contents, so the last file is no longer a basis for
    // comparison. The next successful read or write allows Verify again.
    verifyEnabled_ = false;
    updateButtons();
    runOperation(link::Operation::Clear, QString());
}

void TEEForm::bDetailsClick()
{
    if (Details->isVisible()) {
        setFixedSize(width(), kShortHeight);
        Details->hide();
    } else {
        setFixedSize(width(), kTallHeight);
        // Scrolls to the end, so that the newest log lines are in view when the panel opens.
        Details->verticalScrollBar()->setValue(Details->verticalScrollBar()->maximum());
        Details->show();
    }
}

void TEEForm::bPopClick()
{
    // The menu opens under the Write button rather than the narrow arrow, as the two form one
    // control.
    Popup->popup(bWrite->mapToGlobal(bWrite->rect().bottomLeft()));
}

void TEEForm::bConfigClick()
{
    if (host_.openConfiguration)
        host_.openConfiguration();
    // Fetched again because the configuration window may have changed the port or the language.
    options_ = host_.options ? host_.options() : options_;
}

} // namespace trq::gui
