// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/import_window.h"

#include "exchange/file_formats.h"
#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"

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

QRadioButton* addRadio(QGroupBox* group, const char* name, bool checked)
{
    auto* r = new QRadioButton(group);
    r->setObjectName(QLatin1String(name));
    r->setChecked(checked);
    group->layout()->addWidget(r);
    return r;
}

QGroupBox* addGroup(QWidget* parent, const char* name)
{
    auto* g = new QGroupBox(parent);
    g->setObjectName(QLatin1String(name));
    new QVBoxLayout(g);
    return g;
}

QLabel* addLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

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

TFImport::TFImport(Dialogs& dialogs, QWidget* parent)
    : KeptDialog(QStringLiteral("TFImport"), QStringLiteral("FImport"), parent), dialogs_(dialogs)
{
    grInfo = new QGroupBox(this);
    grInfo->setObjectName(QStringLiteral("grInfo"));
    auto* info = new QGridLayout(grInfo);
    lCh = addLabel(grInfo, "lCh");
    chCnt = addLabel(grInfo, "chCnt");
    lTp = addLabel(grInfo, "lTp");
    tpCnt = addLabel(grInfo, "tpCnt");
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

    grCh = addGroup(this, "grCh");
    rAll = addRadio(grCh, "rAll", true);
    rDontCh = addRadio(grCh, "rDontCh", false);
    rNone = addRadio(grCh, "rNone", false);
    grTp = addGroup(this, "grTp");
    rAllTp = addRadio(grTp, "rAllTp", false);
    rDontTp = addRadio(grTp, "rDontTp", true);
    rNone2 = addRadio(grTp, "rNone2", false);

    grIns = new QGroupBox(this);
    grIns->setObjectName(QStringLiteral("grIns"));
    auto* ins = new QGridLayout(grIns);
    lBefore = addLabel(grIns, "lBefore");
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

    bOk = new QPushButton(this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    bCancel = new QPushButton(this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setAutoDefault(false);

    auto* groups = new QHBoxLayout;
    groups->addWidget(grCh);
    groups->addWidget(grTp);
    auto* left = new QVBoxLayout;
    left->addWidget(grInfo);
    left->addLayout(groups);
    left->addWidget(grIns);
    left->addStretch(1); // an enlarged window keeps the groups at their height
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    buttons->addStretch(1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(buttons);

    connect(bOk, &QPushButton::clicked, this, &TFImport::bOkClick);
    connect(bCancel, &QPushButton::clicked, this, &TFImport::bCancelClick);
    connect(chNumbers, &QCheckBox::clicked, this, &TFImport::chNumbersClick);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyCaptions();
}

void TFImport::applyCaptions()
{
    KeptDialog::applyCaptions();
    giveButtonAccessKeys(this);
}

void TFImport::run(Editor& editor, FileFormatId format, const QString& path, const config::OptionSet& options,
                   const config::MessageTable& messages, const CommandRunner& apply)
{
    editor_ = &editor;
    format_ = format;
    path_ = path;
    options_ = &options;
    messages_ = &messages;
    apply_ = &apply;
    FormShow();
    dialogs_.execDialog(*this);
    FormClose();
    editor_ = nullptr;
    apply_ = nullptr;
}

void TFImport::FormShow()
{
    chNumbers->setChecked(options_->importWithNumbers);
    chNumbers->setText(caption(QStringLiteral("TConfigForm"), QStringLiteral("chImport")));
    chNumbersClick();
    lists_ = {};
    ImportRead read = FileFormatOf(format_).readImport(
        std::filesystem::path(QFile::encodeName(path_).toStdString()), *messages_);
    for (const UserMessage& m : read.messages) {
        const QString caption =
            m.caption.empty() ? QString::fromLatin1(kApplicationTitle) : QString::fromStdString(m.caption);
        dialogs_.message(this, caption, QString::fromStdString(m.text), iconFor(m), DialogButtons::Ok);
    }
    lists_ = std::move(read.lists);
    chCnt->setText(QString::number(lists_.channels.size()));
    tpCnt->setText(QString::number(lists_.transponders.size()));
}

void TFImport::FormClose()
{
    lists_ = {};
}

void TFImport::chNumbersClick()
{
    InsNr->setEnabled(!chNumbers->isChecked());
}

void TFImport::bOkClick()
{
    if (editor_ == nullptr || apply_ == nullptr)
        return;
    const bool withNumbers = chNumbers->isChecked();
    const std::string before = InsNr->text().toStdString();
    if (!withNumbers && !ParseInsertBefore(before)) {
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
    const auto merge = FileFormatOf(format_).mergeImport;
    (*apply_)([&] { return merge(editor, lists, channels, transponders, before, withNumbers); });
    accept();
}

void TFImport::bCancelClick()
{
    reject();
}

} // namespace trq::gui
