// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace trq::gui {

// A modal window of the program that is created once at start-up and kept
// for the whole run, so that its fields keep their state between uses.
class KeptDialog : public QDialog {
    Q_OBJECT
public:
    KeptDialog(const QString& className, const QString& objectName, QWidget* parent,
               Qt::WindowFlags flags = {});
    const QString& className() const { return className_; }
    // Shows the window's texts from the caption table.
    virtual void applyCaptions();

private:
    QString className_;
};

// The program's version ("1.4"), as the About window shows it.
QString programVersion();

// The About window: a borderless picture with the program's version, the
// download library's version and a scrolling line of thanks; a click or Esc
// closes it.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent);

    // The download library's version as the window shows it ("-.-" without
    // the library); asked each time the window is shown.
    const QString& lyngsatVersion() const { return lyngsatVersion_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int timer_ = 0;
    int offset_ = 0;
    QString lyngsatVersion_ = QStringLiteral("-.-");
};

} // namespace trq::gui
