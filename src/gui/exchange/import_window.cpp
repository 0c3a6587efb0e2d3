// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/import_window.h"

#include "exchange/file_formats.h"
#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/named_widgets.h"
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

ImportChoice choiceOf(const QRadioButton* all, const QRadioButton* dont)
{
    return all->isChecked()    ? ImportChoice::All
           : dont->isChecked() ? ImportChoice::NoDuplicates
                               : ImportChoice::None;
}

DialogIcon iconFor(const UserMessage& m)
{
    return m.caption.empty() ? DialogIcon::Warning : DialogIcon::Error;
}

} // namespace

ImportWindow::ImportWindow(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TFImport"), QStringLiteral("FImport"), parent), dialogs_(dialogs)
{
    grInfo = new QGroupBox(this);
    grInfo->setObjectName(QStringLiteral("grInfo"));
    auto* info = new QGridLayout(grInfo);
    lCh = namedLabel(QStringLiteral("lCh"), grInfo);
    chCnt = namedLabel(QStringLiteral("chCnt"), grInfo);
    lTp = namedLabel(QStringLiteral("lTp"), grInfo);
    tpCnt = namedLabel(QStringLiteral("tpCnt"), grInfo);
    for (QLabel* count : {chCnt, tpCnt}) {
        QFont f = count->font();
        f.setBold(true);
        count->setFont(f);
        count->setText(QStringLiteral("0"));
    }
    info->addWidget(lCh, 0, 0);
    info->addWidget(chCnt, 0, 1);
    info->addWidget(lTp, 1, 0);
    info->addWidget(tpCnt, 1, 1);
    info->setColumnStretch(2, 1);

    grCh = choiceGroup(this, "grCh", {{"rAll", &rAll}, {"rDontCh", &rDontCh}, {"rNone", &rNone}}, 0);
    grTp = choiceGroup(this, "grTp",
                       {{"rAllTp", &rAllTp}, {"rDontTp", &rDontTp}, {"rNone2", &noTransponders_}}, 1);

    grIns = new QGroupBox(this);
    grIns->setObjectName(QStringLiteral("grIns"));
    auto* ins = new QGridLayout(grIns);
    lBefore = namedLabel(QStringLiteral("lBefore"), grIns);
    InsNr = new QLineEdit(grIns);
    InsNr->setObjectName(QStringLiteral("InsNr"));
    InsNr->setText(QStringLiteral("1"));
    lBefore->setBuddy(InsNr);
    chNumbers = new QCheckBox(grIns);
    chNumbers->setObjectName(QStringLiteral("chNumbers"));
    // Room for the three digits of a slot number, however wide the window.
    InsNr->setMaximumWidth(InsNr->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    ins->addWidget(lBefore, 0, 0);
    ins->addWidget(InsNr, 0, 1);
    ins->addWidget(chNumbers, 1, 0, 1, 3);
    ins->setColumnStretch(2, 1);

    const ChoiceWindowButtons buttons = layOutChoiceWindow(this, grInfo, grCh, grTp, grIns);
    okButton_ = buttons.ok;
    cancelButton_ = buttons.cancel;

    connect(okButton_, &QPushButton::clicked, this, &ImportWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ImportWindow::cancelClicked);
    connect(chNumbers, &QCheckBox::clicked, this, &ImportWindow::withNumbersClicked);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyCaptions();
}

void ImportWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    giveButtonAccessKeys(this);
}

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
    cleanUpOnClose();
    editor_ = nullptr;
    apply_ = nullptr;
}

void ImportWindow::prepareToShow()
{
    chNumbers->setChecked(options_->importWithNumbers);
    chNumbers->setText(caption(QStringLiteral("TConfigForm"), QStringLiteral("chImport")));
    withNumbersClicked();
    lists_ = {};
    ImportRead read = fileFormatOf(format_).readImport(toPath(path_), *messages_);
    for (const UserMessage& m : read.messages) {
        const QString caption =
            m.caption.empty() ? QString::fromLatin1(kApplicationTitle) : QString::fromStdString(m.caption);
        dialogs_.message(this, caption, QString::fromStdString(m.text), iconFor(m), DialogButtons::Ok);
    }
    lists_ = std::move(read.lists);
    chCnt->setText(QString::number(lists_.channels.size()));
    tpCnt->setText(QString::number(lists_.transponders.size()));
}

void ImportWindow::cleanUpOnClose()
{
    lists_ = {};
}

void ImportWindow::withNumbersClicked()
{
    InsNr->setEnabled(!chNumbers->isChecked());
}

void ImportWindow::okClicked()
{
    if (editor_ == nullptr || apply_ == nullptr)
        return;
    const bool withNumbers = chNumbers->isChecked();
    const std::string before = InsNr->text().toStdString();
    if (!withNumbers && !parseInsertBefore(before)) {
        dialogs_.error(
            this, QStringLiteral("Error"),
            QString::fromStdString((*messages_)[static_cast<std::size_t>(config::kMsgWrongValue)]));
        InsNr->setFocus();
        return; // nothing merged; the window stays open
    }
    const ImportChoice channels = choiceOf(rAll, rDontCh);
    const ImportChoice transponders = choiceOf(rAllTp, rDontTp);
    Editor& editor = *editor_;
    const ImportLists& lists = lists_;
    const auto merge = fileFormatOf(format_).mergeImport;
    (*apply_)([&] { return merge(editor, lists, channels, transponders, before, withNumbers); });
    accept();
}

void ImportWindow::cancelClicked()
{
    reject();
}

} // namespace trq::gui
