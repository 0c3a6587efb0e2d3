// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lyngsat/busy_call.h"

#include "gui/common/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QThread>
#include <memory>

namespace trq::gui {
namespace {

// The indicator stays until the work ends: Esc and the window's close
// request are ignored.
class BusyIndicator : public QProgressDialog {
public:
    BusyIndicator(const QString& text, QWidget* parent) : QProgressDialog(text, QString(), 0, 0, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            event->accept();
            return;
        }
        QProgressDialog::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

void runWithBusyIndicator(QWidget* parent, const QString& text, const std::function<void()>& work)
{
    BusyIndicator busy(text, parent);
    busy.setObjectName(QStringLiteral("BusyIndicator"));
    busy.setWindowTitle(parent != nullptr ? parent->window()->windowTitle() : QString());
    busy.setWindowModality(Qt::ApplicationModal);
    busy.setWindowFlag(Qt::WindowCloseButtonHint, false);
    busy.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    busy.setCancelButton(nullptr);
    busy.setMinimumDuration(0);
    busy.setAutoClose(false);
    busy.setAutoReset(false);
    // Wide enough that the window manager shows the whole title.
    busy.setMinimumWidth(titleRoomWidth(&busy, busy.windowTitle()));

    std::unique_ptr<QThread> worker(QThread::create(work));
    worker->setObjectName(QStringLiteral("download"));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    busy.show();
    worker->start();
    // Input goes nowhere but the modal indicator, which has nothing to
    // press; paint and timer events go on as usual.
    loop.exec();
    worker->wait();
    QApplication::restoreOverrideCursor();
    busy.hide();
}

} // namespace trq::gui
