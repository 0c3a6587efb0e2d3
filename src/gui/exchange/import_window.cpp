// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/import_window.h"

#include "exchange/file_formats.h"
#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/named_widgets.h"
#include "gui/common/receiver_text.h"
#include "gui/common/std_conversions.h"
#include "gui/exchange/choice_window_layout.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trq::gui {

namespace {

// The third button need not be passed in: None is the answer when neither of these two is checked.
ImportChoice choiceOf(const QRadioButton* all, const QRadioButton* noDuplicates)
{
    return all->isChecked()            ? ImportChoice::All
           : noDuplicates->isChecked() ? ImportChoice::NoDuplicates
                                       : ImportChoice::None;
}

// An empty caption marks a message as a mere warning. prepareToShow also replaces such a caption
// with the application title.
DialogIcon iconFor(const UserMessage& m)
{
    return m.caption.empty() ? DialogIcon::Warning : DialogIcon::Error;
}

} // namespace

ImportWindow::ImportWindow(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TFImport"), QStringLiteral("FImport"), parent), dialogs_(dialogs)
{
    readCountsGroup_ = new QGroupBox(this);
    readCountsGroup_->setObjectName(QStringLiteral("grInfo"));
    auto* info = new QGridLayout(readCountsGroup_);
    channelCountLabel_ = namedLabel(QStringLiteral("lCh"), readCountsGroup_);
    channelCount_ = namedLabel(QStringLiteral("chCnt"), readCountsGroup_);
    transponderCountLabel_ = namedLabel(QStringLiteral("lTp"), readCountsGroup_);
    transponderCount_ = namedLabel(QStringLiteral("tpCnt"), readCountsGroup_);
    for (QLabel* count : {channelCount_, transponderCount_}) {
        QFont f = count->font();
        f.setBold(true);
        count->setFont(f);
        count->setText(QStringLiteral("0"));
    }
    info->addWidget(channelCountLabel_, 0, 0);
    info->addWidget(channelCount_, 0, 1);
    info->addWidget(transponderCountLabel_, 1, 0);
    info->addWidget(transponderCount_, 1, 1);
    info->setColumnStretch(2, 1);

    // choiceGroup stores the radio buttons it creates through the addresses given here, and
    // okClicked later reads the choice from those members.
    channelGroup_ = choiceGroup(
        this, "grCh", {{"rAll", &allChannels_}, {"rDontCh", &noDuplicateChannels_}, {"rNone", &noChannels_}},
        0);
    transponderGroup_ = choiceGroup(
        this, "grTp",
        {{"rAllTp", &allTransponders_}, {"rDontTp", &noDuplicateTransponders_}, {"rNone2", &noTransponders_}},
        1);

    insertGroup_ = new QGroupBox(this);
    insertGroup_->setObjectName(QStringLiteral("grIns"));
    auto* ins = new QGridLayout(insertGroup_);
    insertPositionLabel_ = namedLabel(QStringLiteral("lBefore"), insertGroup_);
    insertPositionEdit_ = new QLineEdit(insertGroup_);
    insertPositionEdit_->setObjectName(QStringLiteral("InsNr"));
    insertPositionEdit_->setText(QStringLiteral("1"));
    insertPositionLabel_->setBuddy(insertPositionEdit_);
    withNumbersBox_ = new QCheckBox(insertGroup_);
    withNumbersBox_->setObjectName(QStringLiteral("chNumbers"));
    // Room for the three digits of a slot number, however wide the window.
    insertPositionEdit_->setMaximumWidth(
        insertPositionEdit_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    ins->addWidget(insertPositionLabel_, 0, 0);
    ins->addWidget(insertPositionEdit_, 0, 1);
    ins->addWidget(withNumbersBox_, 1, 0, 1, 3);
    ins->setColumnStretch(2, 1);

    const ChoiceWindowButtons buttons =
        layOutChoiceWindow(this, readCountsGroup_, channelGroup_, transponderGroup_, insertGroup_);
    okButton_ = buttons.ok;
    cancelButton_ = buttons.cancel;

    connect(okButton_, &QPushButton::clicked, this, &ImportWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ImportWindow::cancelClicked);
    // clicked is emitted for the user's clicks but not for setChecked, which is why prepareToShow
    // calls withNumbersClicked itself.
    connect(withNumbersBox_, &QCheckBox::clicked, this, &ImportWindow::withNumbersClicked);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyCaptions();
}

// Access keys are worked out from the button texts, so they have to follow each change of
// captions.
void ImportWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    giveButtonAccessKeys(this);
}

// The window stores pointers to the caller's objects, which must live until this returns.
// execDialog blocks, so okClicked runs while they are set. Afterwards editor_ and apply_ are null
// again, which turns a late okClicked into a no-op.
void ImportWindow::run(Editor& editor, FileFormatId format, const QString& path,
                       const config::OptionSet& options, const config::MessageTable& messages,
                       const CommandRunner& apply)
{
    editor_ = &editor;
    format_ = format;
    path_ = path;
    options_ = &options;
    messages_ = &messages;
    apply_ = &apply;
    prepareToShow();
    dialogs_.execDialog(*this);
    // Running after execDialog, this empties the lists whichever way the window was closed.
    cleanUpOnClose();
    editor_ = nullptr;
    apply_ = nullptr;
}

void ImportWindow::prepareToShow()
{
    // The check box starts from the option at each showing, whereas the radio buttons and the
    // insert position keep what the user last chose.
    withNumbersBox_->setChecked(options_->importWithNumbers);
    withNumbersBox_->setText(caption(QStringLiteral("TConfigForm"), QStringLiteral("chImport")));
    withNumbersClicked();
    // The old lists go before the new file is read, so that lists() does not offer the previous
    // import while messages are on screen.
    lists_ = {};
    ImportRead read = fileFormatOf(format_).readImport(toPath(path_), *messages_);
    // Messages do not stop the import window from opening. If the read gave no items, both counts
    // show 0.
    for (const UserMessage& m : read.messages) {
        const QString caption =
            m.caption.empty() ? QString::fromLatin1(kApplicationTitle) : fromLinkText(m.caption);
        dialogs_.message(this, caption, fromLinkText(m.text), iconFor(m), DialogButtons::Ok);
    }
    lists_ = std::move(read.lists);
    channelCount_->setText(QString::number(lists_.channels.size()));
    transponderCount_->setText(QString::number(lists_.transponders.size()));
}

void ImportWindow::cleanUpOnClose()
{
    lists_ = {};
}

// The insert position has no use when channels are placed by their own numbers, so the field is
// disabled then.
void ImportWindow::withNumbersClicked()
{
    insertPositionEdit_->setEnabled(!withNumbersBox_->isChecked());
}

void ImportWindow::okClicked()
{
    if (editor_ == nullptr || apply_ == nullptr)
        return;
    const bool withNumbers = withNumbersBox_->isChecked();
    const std::string before = insertPositionEdit_->text().toStdString();
    // The position is checked only when it will be used. With numbers on, a wrong value left in
    // the disabled field does not hold up the import.
    if (!withNumbers && !parseInsertBefore(before)) {
        dialogs_.error(this, QStringLiteral("Error"),
                       fromReceiverText((*messages_)[static_cast<std::size_t>(config::kMsgWrongValue)]));
        insertPositionEdit_->setFocus();
        return; // nothing merged; the window stays open
    }
    const ImportChoice channels = choiceOf(allChannels_, noDuplicateChannels_);
    const ImportChoice transponders = choiceOf(allTransponders_, noDuplicateTransponders_);
    // The command below refers to locals and to lists_ without copying them. It therefore has to
    // run inside the runner's call, while the window is open and before run empties the lists.
    Editor& editor = *editor_;
    const ImportLists& lists = lists_;
    const auto merge = fileFormatOf(format_).mergeImport;
    (*apply_)([&] { return merge(editor, lists, channels, transponders, before, withNumbers); });
    // The window closes after the merge, so whatever the merge has to say appears while it is
    // still open.
    accept();
}

void ImportWindow::cancelClicked()
{
    reject();
}

} // namespace trq::gui
