// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/satellite_windows.h"

#include "config/profile.h"
#include "config/settings_store.h"
#include "gui/common/access_keys.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/icons.h"
#include "gui/common/receiver_text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace trq::gui {
namespace {

// Typing or pasting a refused character into the satellite name has no
// effect.
class SatelliteNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Judges the whole text, so one refused character in a pasted name turns down the entire
    // paste. There is no Intermediate state: an empty name passes here.
    State validate(QString& input, int&) const override
    {
        const bool refused = std::any_of(input.cbegin(), input.cend(), [](QChar c) {
            // The ASCII test must come before the cast, which keeps only the low byte: U+013A
            // would become 0x3A and be taken for a colon.
            return c.unicode() < 0x80 && config::isRefusedSatelliteNameChar(static_cast<char>(c.unicode()));
        });
        return refused ? Invalid : Acceptable;
    }
};

} // namespace

SatelliteWindow::SatelliteWindow(QWidget* parent)
    : KeptDialog(QStringLiteral("TFNew"), QStringLiteral("FNew"), parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    satelliteNameLabel_ = new QLabel(this);
    satelliteNameLabel_->setObjectName(QStringLiteral("Label1"));
    satelliteNameEdit_ = new QLineEdit(this);
    satelliteNameEdit_->setObjectName(QStringLiteral("Sat"));
    satelliteNameEdit_->setValidator(new SatelliteNameValidator(satelliteNameEdit_));
    addressLabel_ = new QLabel(this);
    addressLabel_->setObjectName(QStringLiteral("Label2"));
    addressEdit_ = new QLineEdit(this);
    addressEdit_->setObjectName(QStringLiteral("www"));
    addressEdit_->setMinimumWidth(320);
    satelliteNameLabel_->setBuddy(satelliteNameEdit_);
    addressLabel_->setBuddy(addressEdit_);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("bOk"));
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    // Push buttons in a dialog are auto-default unless told otherwise. With that turned off the
    // dialog picks no default button, and Enter is left to keyPressEvent.
    for (QPushButton* b : {okButton_, cancelButton_})
        b->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(satelliteNameLabel_, satelliteNameEdit_);
    fields->addRow(addressLabel_, addressEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Labels and buttons are created without texts, so the captions are applied once all of them
    // exist.
    applyCaptions();
}

QString SatelliteWindow::satelliteName() const
{
    return satelliteNameEdit_->text();
}

QString SatelliteWindow::address() const
{
    return addressEdit_->text();
}

void SatelliteWindow::showEntry(const QString& name, const QString& address)
{
    satelliteNameEdit_->setText(name);
    addressEdit_->setText(address);
}

void SatelliteWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    giveButtonAccessKeys(this);
}

// Enter without modifiers walks through the window instead of confirming it: from the name it goes
// to the address, from there to OK, and only on a button does it press. Everything else goes to
// the base class.
void SatelliteWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            focusNextChild();
        event->accept();
        return;
    }
    KeptDialog::keyPressEvent(event); // Esc: Cancel
}

// Runs after OK and Cancel alike and moves only the focus; the texts stay in the fields.
void SatelliteWindow::hideEvent(QHideEvent* event)
{
    // The next use starts in the name.
    satelliteNameEdit_->setFocus();
    KeptDialog::hideEvent(event);
}

// Only references to the dialogs and the settings are kept, so both must outlive the window. The
// satellite window comes later through attach(); until then adding and editing return at once.
SatelliteSelectionWindow::SatelliteSelectionWindow(Dialogs& dialogs, config::SettingsStore& settings,
                                                   QWidget* parent)
    : KeptDialog(QStringLiteral("TImpLyngSel"), QStringLiteral("ImpLyngSel"), parent), dialogs_(dialogs),
      settings_(settings)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    satelliteList_ = new QListWidget(this);
    satelliteList_->setObjectName(QStringLiteral("ChboxList"));
    // Several rows can be selected, and deleteSatellite removes them in one go. Selection and
    // ticks are independent of each other.
    satelliteList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    addButton_ = new QToolButton(this);
    addButton_->setObjectName(QStringLiteral("bAdd"));
    addButton_->setIcon(toolIcon(QStringLiteral("insert")));
    addButton_->setAutoRaise(true);
    deleteButton_ = new QToolButton(this);
    deleteButton_->setObjectName(QStringLiteral("bDel"));
    deleteButton_->setIcon(toolIcon(QStringLiteral("delete")));
    deleteButton_->setAutoRaise(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("bCancel"));
    cancelButton_->setAutoDefault(false);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("bOk"));
    okButton_->setDefault(true); // Enter presses OK, Esc Cancel

    auto* tools = new QHBoxLayout;
    tools->addWidget(addButton_);
    tools->addWidget(deleteButton_);
    tools->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(tools);
    main->addWidget(satelliteList_, 1);
    main->addLayout(buttons);
    resize(300, 360);

    connect(addButton_, &QToolButton::clicked, this, &SatelliteSelectionWindow::addSatellite);
    connect(deleteButton_, &QToolButton::clicked, this, &SatelliteSelectionWindow::deleteSatellite);
    // The slot takes no item: it works on the current row, which the double click has just set.
    connect(satelliteList_, &QListWidget::itemDoubleClicked, this, &SatelliteSelectionWindow::editSatellite);
    connect(okButton_, &QPushButton::clicked, this, &SatelliteSelectionWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    applyCaptions();
}

void SatelliteSelectionWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    giveButtonAccessKeys(this);
    // The tip of Add depends on whether the list is full, so it is set after the general captions
    // and again on each change of language or list size.
    showAddState();
}

void SatelliteSelectionWindow::showAddState()
{
    // A full list cannot take another satellite: Add says so instead.
    const bool full = list_.count() >= config::kMaxLyngsatSatellites;
    addButton_->setEnabled(!full);
    addButton_->setToolTip(full ? caption(className(), QStringLiteral("MaxSat"))
                                : caption(className(), QStringLiteral("bAdd"), CaptionRole::Hint));
}

// Returns the dialog's result. After Cancel the mask is 0 and the ticked names are empty, because
// prepareToShow clears them and only okClicked fills them.
int SatelliteSelectionWindow::run()
{
    prepareToShow();
    return dialogs_.execDialog(*this);
}

// Starts each use afresh from the settings. list_ is a working copy that is written back only by
// okClicked, so whatever was added, changed or deleted before a Cancel is dropped by the next
// call.
void SatelliteSelectionWindow::prepareToShow()
{
    mask_ = 0;
    tickedNames_.clear();
    list_ = settings_.lyngsatSatellites();
    satelliteList_->clear();
    // Row i of the widget stands for position i of list_; ticking, editing and deleting all rely
    // on this match. Every box starts empty, whatever was ticked the last time.
    for (int i = 0; i < list_.count(); ++i) {
        auto* item = new QListWidgetItem(fromReceiverText(list_.name(i)), satelliteList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // NoUpdate makes the first row current without selecting it, so Delete pressed right after
    // opening removes nothing.
    if (satelliteList_->count() > 0)
        satelliteList_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    showAddState();
    satelliteList_->setFocus();
}

// While the window is open the ticks live in the check boxes only. This copies them into list_,
// and must run before list_ is asked for its ticks or its positions shift.
void SatelliteSelectionWindow::syncTicks()
{
    for (int i = 0; i < list_.count() && i < satelliteList_->count(); ++i)
        list_.setTicked(i, satelliteList_->item(i)->checkState() == Qt::Checked);
}

void SatelliteSelectionWindow::addSatellite()
{
    // Cancel in the satellite window leaves the list as it was, and the typed texts remain there
    // for the next try.
    if (satelliteWindow_ == nullptr || dialogs_.execDialog(*satelliteWindow_) != QDialog::Accepted)
        return;
    if (!list_.add(toReceiverText(satelliteWindow_->satelliteName()),
                   toReceiverText(satelliteWindow_->address()))) {
        // The list refuses an entry either for lack of room or because of the entry itself; its
        // count tells which message fits.
        const bool full = list_.count() >= config::kMaxLyngsatSatellites;
        dialogs_.info(this, windowTitle(),
                      caption(className(), full ? QStringLiteral("MaxSat") : QStringLiteral("SatRefused")));
        return;
    }
    // The item's constructor appends it to the widget, which then owns it. The new satellite
    // starts ticked, unlike those read from the settings.
    auto* item = new QListWidgetItem(satelliteWindow_->satelliteName(), satelliteList_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    showAddState();
}

void SatelliteSelectionWindow::editSatellite()
{
    // The row is used as a position in list_ too, so it is checked against that count; -1 means
    // there is no current row.
    const int row = satelliteList_->currentRow();
    if (satelliteWindow_ == nullptr || row < 0 || row >= list_.count())
        return;
    satelliteWindow_->showEntry(fromReceiverText(list_.name(row)), fromReceiverText(list_.address(row)));
    if (dialogs_.execDialog(*satelliteWindow_) != QDialog::Accepted)
        return;
    // The row is renamed only if the list took the change, and its text is read back from list_ so
    // that it shows the name as stored.
    if (list_.change(row, toReceiverText(satelliteWindow_->satelliteName()),
                     toReceiverText(satelliteWindow_->address())))
        satelliteList_->item(row)->setText(fromReceiverText(list_.name(row)));
}

void SatelliteSelectionWindow::deleteSatellite()
{
    std::vector<int> rows;
    for (const QModelIndex& index : satelliteList_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows does not promise ascending order, and the backward loop below depends on it.
    std::sort(rows.begin(), rows.end());
    // Ticks are copied while rows and positions still match; after the removal they would land on
    // the wrong satellites.
    syncTicks();
    list_.remove(rows);
    // Taking rows from the end keeps the remaining numbers valid: with rows 1 and 3, taking 1
    // first would turn 3 into 2. takeItem gives up ownership, hence the delete.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        delete satelliteList_->takeItem(*it);
    showAddState();
}

// The ticks go into list_ first, then the mask and the names are drawn from it, so both describe
// the same state. With positions 0 and 2 ticked, the mask is binary 101, that is 5.
void SatelliteSelectionWindow::okClicked()
{
    syncTicks();
    mask_ = list_.mask();
    tickedNames_ = list_.tickedNames();
    std::string error;
    // A failed write is reported with the path of the settings file, and the window still closes
    // as accepted with its mask and names set.
    if (!settings_.setLyngsatSatellites(list_, &error)) {
        dialogs_.error(this, QStringLiteral("Error"),
                       QString::fromStdString(settings_.path().string()) + QStringLiteral(": ") +
                           QString::fromLocal8Bit(error));
    }
    // The working copy is no longer needed: the results are already in mask_ and tickedNames_, and
    // prepareToShow loads the list anew.
    list_ = config::LyngsatSatelliteList();
    accept();
}

} // namespace trq::gui
