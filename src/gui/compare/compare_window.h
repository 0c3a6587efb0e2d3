// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/settings_comparison.h"
#include "gui/common/shell_windows.h"

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace trq::gui {

// The differences window: the comparison of the open document (A) with
// other settings (B: an image file, or the receiver's EEPROM read into
// memory), as a list grouped by kind: channels only in A, only in B, moved,
// changed; transponders only in A, only in B, changed; system settings.
// Each group is a top-level item with its count; each difference a row with
// the slot (row) number, the name, and what changed ("A -> B").
//
// A double click (or Enter) on a row asks the main window to show it:
// a channel row the slot of A it concerns (for a channel only in B, the slot
// of A with B's number, where B holds it), a transponder row its row of A
// (nothing for one only in B), a settings row the base channel window.
//
// The window is not modal; it keeps B, and compares again with the open
// document each time it is activated, so that it follows edits made in the
// main window meanwhile.
class CompareWindow : public KeptDialog {
    Q_OBJECT
public:
    explicit CompareWindow(QWidget* parent);
    ~CompareWindow() override;

    // Compares `a` with `b` and shows the window. `a` must outlive the
    // window's use of it (the main window's document); `nameA` and `nameB`
    // name the two sides in the window's head.
    void showComparison(const Document& a, std::unique_ptr<Document> b, const QString& nameA,
                        const QString& nameB);
    // Compares again (A changed); keeps the list's current row where it can.
    void refresh();
    const SettingsComparison& comparison() const { return result_; }

    void applyCaptions() override;

signals:
    // 0-based slot / row of A.
    void showSlot(int slot);
    void showRow(int row);
    void showSettings();

protected:
    bool event(QEvent* event) override;

private:
    QLabel* filesLabel_ = nullptr;   // "A: ...   B: ..."
    QLabel* summaryLabel_ = nullptr; // the number of differences, or that there are none
    QTreeWidget* differenceList_ = nullptr;
    QPushButton* closeButton_ = nullptr;

    void differenceActivated(QTreeWidgetItem* item);
    void fill();
    void placeBesideOwner();

    const Document* a_ = nullptr;
    std::unique_ptr<Document> b_;
    QString nameA_;
    QString nameB_;
    SettingsComparison result_;
    bool placed_ = false;
};

} // namespace trq::gui
