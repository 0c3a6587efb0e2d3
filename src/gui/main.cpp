// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/paths.h"
#include "config/settings_store.h"
#include "gui/common/dialogs.h"
#include "gui/common/icons.h"
#include "gui/common/shell_windows.h"
#include "gui/editors/editor_windows.h"
#include "gui/main/main_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <iostream>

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

// The editor's command line: --help, --version and at most one settings
// image to open; --quit-after-start (not listed) shows the main window and
// quits once the event loop runs, to check an installed program.
void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Editor of the settings of TRQ4200 and TRB2100 satellite receivers."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption quitAfterStart(QStringLiteral("quit-after-start"));
    quitAfterStart.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(quitAfterStart);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Settings image to open (32768 bytes)."),
                                 QStringLiteral("[FILE]"));
}

} // namespace

int main(int argc, char** argv)
{
    // --help and --version need no display: they are answered before the
    // application connects to one.
    QCoreApplication::setApplicationName(QStringLiteral("trqedit"));
    QCoreApplication::setApplicationVersion(trq::gui::programVersion());
    {
        QCommandLineParser early;
        describeCommandLine(early);
        QStringList words;
        for (int i = 0; i < argc; ++i)
            words << QString::fromLocal8Bit(argv[i]);
        early.parse(words);
        if (early.isSet(QStringLiteral("version"))) {
            std::cout << "trqedit (TRQEdit) " << trq::gui::programVersion().toStdString() << '\n';
            return 0;
        }
        if (early.isSet(QStringLiteral("help"))) {
            std::cout << early.helpText()
                             .replace(QStringLiteral("<executable_name>"), QStringLiteral("trqedit"))
                             .toStdString();
            return 0;
        }
    }

    EditorApplication app(argc, argv);
    // Qt's own options (-platform, -style ...) are taken away by now.
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::cerr << "trqedit: only one FILE can be opened\n";
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("TRQEdit"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.trqedit"));
    trq::gui::initResources();
    QApplication::setWindowIcon(trq::gui::appIcon());

    trq::gui::QtDialogs dialogs;
    // trqedit.ini is read here, once; the windows read and change the store.
    trq::config::SettingsStore settings(trq::config::configFilePath());
    trq::gui::EditorWindows windows(dialogs, settings);
    windows.mainWindow->show();

    // A settings image named on the command line opens like Open does.
    if (!files.isEmpty()) {
        const QString path = QFileInfo(files.constFirst()).absoluteFilePath();
        QTimer::singleShot(0, windows.mainWindow.get(),
                           [&windows, path] { windows.mainWindow->loadSettingsImage(path); });
    }
    if (parser.isSet(QStringLiteral("quit-after-start")))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
