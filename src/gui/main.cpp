#include "config/paths.h"
#include "config/settings_store.h"
#include "gui/common/dialogs.h"
#include "gui/common/icons.h"
#include "gui/common/shell_windows.h"
#include "gui/editors/editor_windows.h"
#include "gui/main/main_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <iostream>
#include <string_view>

namespace {

// Errors no command expects are shown in the standard error box; the program
// goes on.
class EditorApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            QMessageBox::critical(activeWindow(), QStringLiteral("TRQEdit v.1.4"),
                                  QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    // --version needs no display; --quit-after-start shows the main window
    // and quits once the event loop runs (to check an installed program).
    bool quitAfterStart = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            std::cout << "trqedit (TRQEdit) " << trq::gui::programVersion().toStdString() << '\n';
            return 0;
        }
        if (arg == "--quit-after-start")
            quitAfterStart = true;
    }

    EditorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TRQEdit"));
    QApplication::setApplicationVersion(trq::gui::programVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("trqedit"));
    trq::gui::initResources();
    QApplication::setWindowIcon(trq::gui::appIcon());

    trq::gui::QtDialogs dialogs;
    // trqedit.ini is read here, once; the windows read and change the store.
    trq::config::SettingsStore settings(trq::config::configFilePath());
    trq::gui::EditorWindows windows(dialogs, settings);
    windows.Form1->show();

    // A settings image named on the command line opens like Open does.
    QStringList args = QApplication::arguments();
    args.removeAll(QStringLiteral("--quit-after-start"));
    if (args.size() > 1) {
        const QString path = QFileInfo(args.at(1)).absoluteFilePath();
        QTimer::singleShot(0, windows.Form1.get(),
                           [&windows, path] { windows.Form1->LoadSettingsImage(path); });
    }
    if (quitAfterStart)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
