// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/program_fixture.h"

#include "config/language.h"
#include "document/document.h"
#include "gui/editors/editor_windows.h"
#include "gui/main/main_window.h"
#include "support/temp_folder.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

namespace trq::gui::test {

namespace {

// Brings the program up and down around a widget test and gives the test its windows and files.
// The home folder comes first, because TRQEDIT_HOME points at it and the dialogs made with it are
// passed to the windows; the end runs the other way round. form(), doc() and act() need a started
// program, path() and iniPath() a home. The file helpers turn Qt strings into std::filesystem
// paths by way of UTF-16.
std::filesystem::path toPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

// Defined here because the header only forward-declares classes held by unique_ptr, which needs
// the complete types to delete them.
ProgramFixture::ProgramFixture() = default;
ProgramFixture::~ProgramFixture() = default;

void ProgramFixture::createHome()
{
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    qputenv("TRQEDIT_HOME", home_->path().toLocal8Bit());
    dialogs_ = std::make_unique<ScriptedDialogs>();
}

void ProgramFixture::startProgram()
{
    windows_ = std::make_unique<EditorWindows>(*dialogs_);
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void ProgramFixture::startInNewHome()
{
    createHome();
    // A failed QVERIFY returns only from createHome(), and dialogs_ may then be null, which
    // startProgram() would dereference.
    if (!QTest::currentTestFailed()) {
        startProgram();
    }
}

void ProgramFixture::closeProgram()
{
    // Lets a test close the program itself and endProgram() call this again.
    if (windows_ != nullptr) {
        doc().clearModified();
    }
    windows_.reset();
}

void ProgramFixture::endProgram(LeftoverAnswers leftovers)
{
    // Closing comes before the checks so that a dialog raised while closing is counted too.
    closeProgram();
    if (dialogs_ != nullptr) {
        QCOMPARE(dialogs_->unexpectedCount(), 0);
        if (leftovers == LeftoverAnswers::Fail) {
            QVERIFY(dialogs_->allAnswered());
        }
    }
    dialogs_.reset();
    home_.reset();
}

MainWindow& ProgramFixture::form() const
{
    return *windows_->mainWindow;
}

Document& ProgramFixture::doc() const
{
    return form().document();
}

QAction* ProgramFixture::act(const char* name) const
{
    return form().action(QLatin1String(name));
}

QString ProgramFixture::path(const QString& name) const
{
    return home_->filePath(name);
}

QString ProgramFixture::iniPath() const
{
    return path(QStringLiteral("trqedit.ini"));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // The leading :: is needed: this function hides the global one of the same name.
    return ::writeFile(toPath(path),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QByteArray readFile(const QString& path)
{
    return QByteArray::fromStdString(::readFile(toPath(path)));
}

QByteArray longerEnglish()
{
    QByteArray longer("\xEF\xBB\xBF");
    QByteArray section;
    for (const config::LanguageKey& k : config::languageKeys()) {
        // A heading is written only where the section changes, so the keys of a section have to
        // stand together in the list to share one.
        if (QByteArray(k.section.data(), static_cast<qsizetype>(k.section.size())) != section) {
            section = QByteArray(k.section.data(), static_cast<qsizetype>(k.section.size()));
            longer += "[" + section + "]\r\n";
        }
        QByteArray text(k.english.data(), static_cast<qsizetype>(k.english.size()));
        // Adds a space and 40 % of the length in W, rounded up: 10 bytes give (40 + 9) / 10 = 4,
        // so 15 in all.
        text += " " + QByteArray((text.size() * 4 + 9) / 10, 'W');
        longer += QByteArray(k.key.data(), static_cast<qsizetype>(k.key.size())) + "=" + text + "\r\n";
    }
    return longer;
}

} // namespace trq::gui::test
