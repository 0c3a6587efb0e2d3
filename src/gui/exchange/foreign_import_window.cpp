// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/foreign_import_window.h"

#include "document/editor.h"
#include "document/find.h"
#include "exchange/file_formats.h"
#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/icons.h"
#include "gui/common/import_window_parts.h"
#include "gui/common/named_widgets.h"
#include "gui/editors/find_window.h"
#include "gui/editors/list_find.h"
#include "gui/exchange/foreign_rows_model.h"
#include "gui/exchange/foreign_rows_view.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace trq::gui {
namespace {

// The hourglass while a file is read or rows are transferred.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QString windowClass(ForeignFormat format)
{
    return format == ForeignFormat::Dvb ? QStringLiteral("TImpDVB") : QStringLiteral("TImpPion");
}

// The file format the window reads and transfers.
const FileFormat& fileFormatFor(ForeignFormat format)
{
    return fileFormatOf(format == ForeignFormat::Dvb ? FileFormatId::DvbSettings
                                                     : FileFormatId::PioneerPatch);
}

QString windowName(ForeignFormat format)
{
    return format == ForeignFormat::Dvb ? QStringLiteral("ImpDVB") : QStringLiteral("ImpPion");
}

} // namespace

ForeignImportWindow::ForeignImportWindow(Dialogs& dialogs, ForeignFormat format, QWidget* parent)
    : KeptDialog(windowClass(format), windowName(format), parent), dialogs_(dialogs), format_(format),
      list_(format), model_(new ForeignRowsModel(this))
{
    setSizeGripEnabled(true);
    setMinimumSize(640, 100);
    resize(640, 420);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    LV3 = new ForeignRowsView(this);
    LV3->setObjectName(QStringLiteral("LV3"));
    LV3->setModel(model_);
    LV3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LV3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV3->setUniformItemSizes(true); // 8192 rows lay out at once
    LV3->setContextMenuPolicy(Qt::CustomContextMenu);

    lCh = namedLabel(QStringLiteral("lCh"), this);
    ChCount = namedLabel(QStringLiteral("ChCount"), this);
    lCheck = namedLabel(QStringLiteral("lCheck"), this);
    SelCount = namedLabel(QStringLiteral("SelCount"), this);
    lIns = namedLabel(QStringLiteral("lIns"), this);
    QFont bold = ChCount->font();
    bold.setBold(true);
    ChCount->setFont(bold);
    SelCount->setFont(bold);
    ChCount->setText(QStringLiteral("0"));
    SelCount->setText(QStringLiteral("0"));

    Edit1 = insertPositionEdit(this, lIns);

    const FindButtons findButtons =
        makeFindButtons(this, "bFindPrev", "bFindNext", [this](FindCommand command) { find(command); });
    bFindPrev = findButtons.previous;
    bFind = findButtons.find;
    bFindNext = findButtons.next;

    const CheckPictures pictures = checkPictures(this);
    Image1 = pictures.warning;
    Image2 = pictures.refusal;

    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    cancelButton_->setAutoDefault(false);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("bOk"));
    okButton_->setDefault(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    pTitle = PopupMenu1->addAction(QString());
    pTitle->setObjectName(QStringLiteral("pTitle"));
    pTitle->setEnabled(false);
    PopupMenu1->addSeparator();
    auto* modes = new QActionGroup(this);
    for (QAction** item : {&pAuto, &pPackets, &pSel}) {
        *item = PopupMenu1->addAction(QString());
        (*item)->setCheckable(true);
        modes->addAction(*item);
    }
    pAuto->setObjectName(QStringLiteral("pAuto"));
    pPackets->setObjectName(QStringLiteral("pPackets"));
    pSel->setObjectName(QStringLiteral("pSel"));
    pPackets->setChecked(true);

    // Two lines under the list, so that nothing is cut at the smallest
    // width even with a picture shown: the counts, the pictures and the
    // find buttons; then the insert position and the buttons.
    auto* counts = new QHBoxLayout;
    counts->addWidget(lCh);
    counts->addWidget(ChCount);
    counts->addSpacing(12);
    counts->addWidget(lCheck);
    counts->addWidget(SelCount);
    counts->addSpacing(6);
    counts->addWidget(Image1);
    counts->addWidget(Image2);
    counts->addStretch(1);
    counts->addWidget(bFindPrev);
    counts->addWidget(bFind);
    counts->addWidget(bFindNext);
    auto* insert = new QHBoxLayout;
    insert->addWidget(lIns);
    insert->addWidget(Edit1);
    insert->addStretch(1);
    insert->addWidget(cancelButton_);
    insert->addWidget(okButton_);
    auto* main = new QVBoxLayout(this);
    main->addWidget(LV3, 1);
    main->addLayout(counts);
    main->addLayout(insert);
    // Tab leaves the list for the next control, line by line.
    LV3->setTabKeyNavigation(false);
    QWidget* const order[] = {LV3, bFindPrev, bFind, bFindNext, Edit1, cancelButton_, okButton_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    model_->onCheckClicked = [this](int row, bool on) { lV3CheckboxClick(row, on); };
    connect(LV3->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ForeignImportWindow::lV3SelectItem);
    connect(LV3, &QListView::doubleClicked, this, &ForeignImportWindow::lV3DblClick);
    connect(LV3, &ForeignRowsView::checkClicked, this,
            [this](int row) { lV3CheckboxClick(row, !model_->isTicked(row)); });
    connect(LV3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(LV3->viewport()->mapToGlobal(at)); });
    connect(okButton_, &QPushButton::clicked, this, &ForeignImportWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ForeignImportWindow::cancelClicked);
    applyCaptions();
}

ForeignImportWindow::~ForeignImportWindow() = default;

void ForeignImportWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    // The pictures and the list are named for screen readers by their tips.
    for (QLabel* picture : {Image1, Image2}) {
        picture->setToolTip(caption(className(), picture->objectName(), CaptionRole::Hint));
        picture->setAccessibleName(picture->toolTip());
    }
    for (QToolButton* button : {bFindPrev, bFind, bFindNext})
        button->setAccessibleName(button->toolTip());
    LV3->setAccessibleName(caption(className(), LV3->objectName(), CaptionRole::Hint));
    giveButtonAccessKeys(this);
}

void ForeignImportWindow::attach(Editor* editor, FindWindow* findForm, CommandRunner run)
{
    editor_ = editor;
    findForm_ = findForm;
    run_ = std::move(run);
}

int ForeignImportWindow::run(const QString& path)
{
    formShow(path);
    return dialogs_.execDialog(*this);
}

void ForeignImportWindow::formShow(const QString& path)
{
    {
        BusyCursor busy;
        list_ = fileFormatFor(format_).readForeign(path.toStdString());
        model_->setRows(list_.rows());
        ChCount->setText(QString::number(list_.ChannelCount()));
        recount();
    }
    if (model_->rowCount() > 0) {
        // The first row takes the focus without being selected: in the "on
        // select" mode a selected row is a ticked one.
        LV3->selectionModel()->clearSelection();
        LV3->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    LV3->setFocus();
    for (const UserMessage& m : list_.messages()) {
        const bool error = m.caption == kPioneerErrorCaption || list_.rowCount() == 0;
        dialogs_.message(this, m.caption.empty() ? windowTitle() : QString::fromStdString(m.caption),
                         QString::fromLocal8Bit(m.text), error ? DialogIcon::Error : DialogIcon::Information,
                         DialogButtons::Ok);
    }
}

CheckMode ForeignImportWindow::checkMode() const
{
    if (pAuto->isChecked())
        return CheckMode::OnSelect;
    return pSel->isChecked() ? CheckMode::AllSelected : CheckMode::AllPackets;
}

void ForeignImportWindow::lV3CheckboxClick(int row, bool on)
{
    std::vector<int> selected;
    for (const QModelIndex& index : LV3->selectionModel()->selectedRows())
        selected.push_back(index.row());
    model_->setTicked(rowsFollowingCheck(checkMode(), model_->rows(), row, selected), on);
    recount();
}

void ForeignImportWindow::lV3SelectItem()
{
    if (checkMode() != CheckMode::OnSelect)
        return;
    std::vector<int> selected;
    for (const QModelIndex& index : LV3->selectionModel()->selectedRows())
        selected.push_back(index.row());
    model_->setTicked(selected, true);
    recount();
}

void ForeignImportWindow::lV3DblClick()
{
    recount();
}

void ForeignImportWindow::recount()
{
    const int channels = editor_ != nullptr ? editor_->doc().ChannelCount() : 0;
    const CheckedCount count = countChecked(model_->tickedCount(), channels);
    SelCount->setText(QString::number(count.ticked));
    Image1->setVisible(count.warning);
    Image2->setVisible(count.refusal);
    okButton_->setEnabled(count.okEnabled);
}

void ForeignImportWindow::find(FindCommand command)
{
    const std::vector<ForeignRow>& rows = model_->rows();
    const SearchedList list{LV3,
                            [&rows](int row) { return rows[static_cast<std::size_t>(row)].caption + '\n'; },
                            [this](int row) { LV3->focusRow(row); }};
    findInList(command, list, findForm_,
               editor_ != nullptr ? editor_->messages() : config::defaultMessageTable(), dialogs_, this);
}

void ForeignImportWindow::okClicked()
{
    if (!okButton_->isEnabled() || editor_ == nullptr || !run_)
        return;
    const std::vector<bool> ticked = model_->ticked();
    const std::string before = Edit1->text().toStdString();
    // The window closes (and empties) first, so that what the transfer
    // says is shown over the main window with the result in view.
    const ForeignImportList list = std::move(list_);
    Editor& editor = *editor_;
    const CommandRunner run = run_;
    accept();
    BusyCursor busy;
    const auto transfer = fileFormatFor(format_).transferForeign;
    run([&editor, &list, &ticked, &before, transfer] {
        const std::optional<EditResult> result = transfer(editor, list, ticked, before);
        return result ? *result : EditResult{};
    });
}

void ForeignImportWindow::cancelClicked()
{
    reject();
}

void ForeignImportWindow::hideEvent(QHideEvent* event)
{
    formClose();
    KeptDialog::hideEvent(event);
}

void ForeignImportWindow::formClose()
{
    model_->clear();
    list_ = ForeignImportList(format_);
}

} // namespace trq::gui
