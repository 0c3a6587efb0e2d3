// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>
#include <QFrame>

class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace trq::gui {

// A dock for the detail panels that reports when the user closes it with
// its own close button.
class PanelDock : public QDockWidget {
    Q_OBJECT
public:
    PanelDock(const QString& name, QWidget* parent);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The value area of a panel: reports double-clicks anywhere on it.
class ValueArea : public QFrame {
    Q_OBJECT
public:
    ValueArea(const QString& name, QWidget* parent);

signals:
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The channel panel's content (`ChWindow`).
class ChannelPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChannelPanel(QWidget* parent = nullptr);

private:
    // The main window fills the controls and wires them to its commands.
    friend class MainWindow;

    QLabel* nameLabel_;
    ValueArea* channelValues_;
    QLabel* typeValue_;
    QLabel* serviceIdValue_;
    QLabel* ecmValue_;
    QLabel* pidsValue_;
    QCheckBox* activeBox_;
    QCheckBox* lockedBox_;
    QCheckBox* pinBox_;
    QLabel* diseqcValue_;
    QLabel* transponderValue_;
    QLabel* nidTidValue_;
};

// The transponder panel's content (`TpWindow`).
class TransponderPanel : public QWidget {
    Q_OBJECT
public:
    explicit TransponderPanel(QWidget* parent = nullptr);

private:
    // The main window fills the controls and wires them to its commands.
    friend class MainWindow;

    QLabel* titleLabel_;
    ValueArea* transponderValues_;
    QLabel* frequencyValue_;
    QLabel* polarisationValue_;
    QLabel* symbolRateValue_;
    QLabel* fecValue_;
    QLabel* transportStreamIdValue_;
    QLabel* networkIdValue_;
    QLabel* satelliteValue_;
    QPushButton* actionButton_;
    QToolButton* actionMenuButton_;
    QListWidget* channelList_;
};

} // namespace trq::gui
