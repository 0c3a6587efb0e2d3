// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/lyngsat_satellites.h"
#include "gui/common/shell_windows.h"

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace trq::config {
class SettingsStore;
}

namespace trq::gui {

class Dialogs;

// The satellite window ("Import - Lyngsat"): one satellite's name and the
// address of its page. The name refuses the characters a folder name or the
// stored entry cannot hold. The texts stay from one use to the next.
class SatelliteWindow : public KeptDialog {
    Q_OBJECT
public:
    explicit SatelliteWindow(QWidget* parent);

    // The satellite's name and address as the fields show them.
    QString satelliteName() const;
    QString address() const;
    void showEntry(const QString& name, const QString& address);

    void applyCaptions() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* satelliteNameLabel_;
    QLineEdit* satelliteNameEdit_;
    QLabel* addressLabel_;
    QLineEdit* addressEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

// "Select sat - LyngSat": the satellites whose channel lists the download
// library fetches, from section "LyngSat" of trqedit.ini. The user adds,
// changes, deletes and ticks them; OK writes the list back and keeps the
// mask and the ticked names for the download.
class SatelliteSelectionWindow : public KeptDialog {
    Q_OBJECT
public:
    SatelliteSelectionWindow(Dialogs& dialogs, config::SettingsStore& settings, QWidget* parent);

    void attach(SatelliteWindow* satelliteWindow) { satelliteWindow_ = satelliteWindow; }

    // prepareToShow, then the window modally.
    int run();
    void prepareToShow();

    // After OK: bit i for the ticked satellite at position i, and the
    // ticked names in list order.
    std::uint16_t mask() const { return mask_; }
    const std::vector<std::string>& tickedNames() const { return tickedNames_; }

    void applyCaptions() override;

public slots:
    void addSatellite();
    void deleteSatellite();
    void editSatellite();
    void okClicked();

private:
    QListWidget* satelliteList_;
    QToolButton* addButton_;
    QToolButton* deleteButton_;
    QPushButton* cancelButton_;
    QPushButton* okButton_;

    void syncTicks();
    // Add is disabled, its hint saying why, while the list is full.
    void showAddState();

    Dialogs& dialogs_;
    config::SettingsStore& settings_;
    SatelliteWindow* satelliteWindow_ = nullptr;
    config::LyngsatSatelliteList list_;
    std::uint16_t mask_ = 0;
    std::vector<std::string> tickedNames_;
};

} // namespace trq::gui
