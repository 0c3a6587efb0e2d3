// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/shell_windows.h"

#include "config/paths.h"
#include "config/version.h"
#include "gui/common/captions.h"
#include "gui/common/icons.h"
#include "gui/lyngsat/download_library.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

namespace trq::gui {

// Supplies the windows' common shell: a modal dialog base that takes its texts from the caption
// table under the class name it keeps, and an About picture painted by hand. Showing the About
// window resets the scroll offset, asks for the download library's version and starts a timer. A
// tick moves the offset and repaints the bottom strip; hiding the window stops the timer. Painting
// reads the offset and the version but changes neither.
QString programVersion()
{
    return QString::fromUtf8(config::kProgramVersion.data(),
                             static_cast<qsizetype>(config::kProgramVersion.size()));
}

KeptDialog::KeptDialog(const QString& className, const QString& objectName, QWidget* parent,
                       Qt::WindowFlags flags)
    : QDialog(parent, flags), className_(className)
{
    setObjectName(objectName);
    setModal(true);
    // A virtual call in a constructor reaches this class's own version, not an override. A derived
    // class with its own controls therefore calls applyCaptions() again at the end of its
    // constructor.
    applyCaptions();
}

void KeptDialog::applyCaptions()
{
    Captions::shared().apply(this, className_);
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(caption(QStringLiteral("TForm2"), QStringLiteral("Form2")));
    setModal(true);
    setFixedSize(360, 220);
}

void AboutWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(0x2b, 0x55, 0x90));
    bg.setColorAt(1, QColor(0x12, 0x28, 0x48));
    p.fillRect(rect(), bg);
    p.setPen(QColor(0x0f, 0x24, 0x40));
    // The outline of drawRect() reaches one pixel past the rectangle's width and height, so both
    // shrink by one to keep the right and bottom edges inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    appIcon().paint(&p, QRect(24, 28, 72, 72));
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 1.8);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(112, 28, width() - 124, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("TRQEdit"));
    QFont body = font();
    p.setFont(body);
    p.setPen(QColor(0xdc, 0xe8, 0xf7));
    p.drawText(QRect(112, 64, width() - 124, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Settings Editor v.") + programVersion());
    p.drawText(QRect(112, 84, width() - 124, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("TRQ4200 / TRB2100"));
    p.drawText(QRect(112, 104, width() - 124, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Lyngsat: ") + lyngsatVersion_);

    const QString thanks =
        QStringLiteral("Thanks to everybody who tested the editor, sent channel lists and translations.");
    const int textWidth = p.fontMetrics().horizontalAdvance(thanks);
    const QRect band(0, height() - 44, width(), 28);
    p.fillRect(band, QColor(0, 0, 0, 60));
    p.setClipRect(band);
    p.setPen(Qt::white);
    // With a window 360 wide and a text of 500, the remainder runs from 0 to 858 in steps of 2.
    // The text starts at x = 360, just outside the right edge, moves left to -498, and begins
    // again.
    const int x = width() - (offset_ % (textWidth + width()));
    p.drawText(QRect(x, band.top(), textWidth + 4, band.height()), Qt::AlignVCenter, thanks);
}

void AboutWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}

void AboutWindow::showEvent(QShowEvent* event)
{
    offset_ = 0;
    // The download library is loaded for the question and released again.
    lyngsatVersion_ = downloadLibraryVersion(QString::fromStdString(config::dataFolder().string()));
    // One tick in about 30 ms at 2 pixels a tick moves the line roughly 66 pixels a second.
    timer_ = startTimer(30);
    QDialog::showEvent(event);
}

void AboutWindow::hideEvent(QHideEvent* event)
{
    // Zero means that no timer runs, so a second hide kills nothing.
    if (timer_ != 0) {
        killTimer(timer_);
        timer_ = 0;
    }
    QDialog::hideEvent(event);
}

void AboutWindow::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_) {
        offset_ += 2;
        // Must stay the same strip as the band in paintEvent(): at a height of 220 it begins at y
        // = 176.
        update(0, height() - 44, width(), 28);
    }
}

} // namespace trq::gui
