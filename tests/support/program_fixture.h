// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/scripted_dialogs.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QAction;
class QTemporaryDir;

namespace trq {
class Document;
}

namespace trq::gui {
class EditorWindows;
class MainWindow;
} // namespace trq::gui

namespace trq::gui::test {

// The program as a widget test meets it: a fresh, empty home folder
// (TRQEDIT_HOME), message boxes and file dialogs answered by a script, and
// the windows as main() creates them. A test class derives from it next to
// QObject and calls createHome() in init(), startProgram() where the
// program starts, and endProgram() in cleanup().
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

protected:
    // Whether endProgram() also requires every scripted answer to be used.
    enum class LeftoverAnswers { Fail, Allowed };

    // A new home folder and an empty script; the program is not running.
    void createHome();
    // Creates the windows reading the home's trqedit.ini and shows the main
    // window.
    void startProgram();
    // Both: a test that starts in an empty home.
    void startInNewHome();
    // Ends the program without its questions (nothing left to save).
    void closeProgram();
    // closeProgram(), then no dialog came that the script did not expect;
    // the home folder is removed.
    void endProgram(LeftoverAnswers leftovers = LeftoverAnswers::Fail);

    MainWindow& form() const;
    Document& doc() const;
    // The main window's menu or tool bar command with this object name.
    QAction* act(const char* name) const;
    // A file in the home folder, and the program's settings file there.
    QString path(const QString& name) const;
    QString iniPath() const;

    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<EditorWindows> windows_;
};

// Files as the tests write and read them: the whole content at once.
bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// A language file (UTF-8 with its mark) whose every text is the English one
// made 40 % longer, for checking that no caption is cut off.
QByteArray longerEnglish();

} // namespace trq::gui::test
