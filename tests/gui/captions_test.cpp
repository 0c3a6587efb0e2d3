// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/charset.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QWidget>

using namespace trq::gui;

// Covers the text helpers shared by the windows: conversion to and from the receiver's character
// set, file filters and the caption table. The last test checks the scripted dialogs themselves,
// which other tests depend on for their answers.
class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void receiverTextsKeepEveryDefinedCode()
    {
        for (int value = 0; value < 256; ++value) {
            // Built with a length of 1, so that value 0 gives a string holding one zero byte and
            // not an empty one.
            const std::string code(1, static_cast<char>(value));
            const QString shown = fromReceiverText(code);
            QCOMPARE(shown, QString::fromStdString(trq::config::cp1250ToUtf8(code)));
            // Windows-1250 leaves these five codes undefined, so they cannot make the round trip
            // and come back as '?'. The view excludes the literal's closing zero, so code 0 counts
            // as defined.
            if (std::string_view("\x81\x83\x88\x90\x98").find(code[0]) == std::string_view::npos)
                QCOMPARE(toReceiverText(shown), code);
            else
                QCOMPARE(toReceiverText(shown), std::string("?"));
        }
        // A character outside the set becomes '?', one per UTF-16 unit.
        QCOMPARE(toReceiverText(QStringLiteral("a\u65E5z")), std::string("a?z"));
    }

    void linkTextsReadUtf8OrTheReceiversSet()
    {
        // "Łódź" as the language file's windows-1250 bytes and as UTF-8.
        const QString expected = QStringLiteral("\u0141\u00F3d\u017A");
        // These bytes are not valid UTF-8, because 0xA3 can only continue a character and never
        // start one; they must be read as windows-1250.
        QCOMPARE(fromLinkText("\xA3\xF3\x64\x9F"), expected);
        QCOMPARE(fromLinkText("\xC5\x81\xC3\xB3\x64\xC5\xBA"), expected);
        // Plain ASCII reads the same in both encodings.
        QCOMPARE(fromLinkText("Status: 3F"), QStringLiteral("Status: 3F"));
    }

    // Qt Test runs the test of the same name without "_data" once for each row added here.
    void fileFiltersBecomeQtFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The filter alternates label and patterns, split by "|", and each pair becomes one Qt
        // filter. "*.*" turns into "*", since in Qt the former would demand a dot in the name.
        QTest::newRow("settings") << QStringLiteral("TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*")
                                  << QStringList{"TRQ4200 Settings (*.bin)", "All files (*)"};
        // The label's bracket text is replaced by the real patterns, with spaces in place of
        // semicolons: "(rcu, rsc, bin)" becomes "(*.rcu *.rsc *.bin)".
        QTest::newRow("several patterns") << QStringLiteral("Pioneer PATCH (rcu, rsc, bin)|*.rcu;*.rsc;*.bin")
                                          << QStringList{"Pioneer PATCH (*.rcu *.rsc *.bin)"};
        // Without brackets in the label, the patterns are appended.
        QTest::newRow("no brackets") << QStringLiteral("Text|*.txt") << QStringList{"Text (*.txt)"};
    }

    void fileFiltersBecomeQtFilters()
    {
        // Name and type must match the columns declared in the data function.
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(qtFileFilters(filter), expected);
    }

    void derivedTextsFollowTheirSource()
    {
        Captions table;
        QCOMPARE(table.text("TForm1", "pInvertTp"), QStringLiteral("Invert selection"));
        QCOMPARE(table.text("TForm1", "bSave", CaptionRole::Hint), QStringLiteral("Save"));
        // Only the sources are set: "mInvertTp" and "pInvertTp" must then follow "mInvertCh", and
        // the hint of "bSave" must follow "mSave".
        table.set("TForm1", "mInvertCh", QStringLiteral("Odwróć"));
        table.set("TForm1", "mSave", QStringLiteral("Zapisz"));
        QCOMPARE(table.text("TForm1", "mInvertTp"), QStringLiteral("Odwróć"));
        QCOMPARE(table.text("TForm1", "pInvertTp"), QStringLiteral("Odwróć"));
        QCOMPARE(table.text("TForm1", "bSave", CaptionRole::Hint), QStringLiteral("Zapisz"));
        // Drops the texts set above and returns to the built-in English ones.
        table.reset();
        QCOMPARE(table.text("TForm1", "mSave"), QStringLiteral("Save"));
        QCOMPARE(table.text("TImpDVB", "bCancel"), QStringLiteral("Cancel"));
    }

    void applySetsChildrenByName()
    {
        Captions table;
        QWidget window;
        window.setObjectName(QStringLiteral("BaseWindow"));
        auto* label = new QLabel(&window);
        label->setObjectName(QStringLiteral("lLow"));
        auto* group = new QGroupBox(&window);
        group->setObjectName(QStringLiteral("grAnt"));
        // Has no entry in the table, so apply must leave its text alone.
        auto* stranger = new QLabel(QStringLiteral("keep"), &window);
        stranger->setObjectName(QStringLiteral("notInTable"));
        table.set("TBaseWindow", "lLow", QStringLiteral("LNB dolny"));
        // The form name is passed separately because it differs from the object name,
        // "BaseWindow". Only "lLow" was set, so the window and group titles come from the built-in
        // texts.
        table.apply(&window, QStringLiteral("TBaseWindow"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Base channel properties"));
        QCOMPARE(label->text(), QStringLiteral("LNB dolny"));
        QCOMPARE(group->title(), QStringLiteral("Antenna config"));
        QCOMPARE(stranger->text(), QStringLiteral("keep"));
    }

    void scriptedDialogsAnswerInOrderAndRecord()
    {
        ScriptedDialogs d;
        // Answers are used up in the order pushed: No goes to the message, the path to the file
        // dialog.
        d.push(DialogAnswer::No);
        d.pushText(QStringLiteral("/tmp/x.bin"));
        QCOMPARE(d.message(nullptr, "Q", "Save changes?", DialogIcon::Question, DialogButtons::YesNoCancel),
                 DialogAnswer::No);
        QCOMPARE(d.openFile(nullptr, FileDialogRequest{}),
                 std::optional<QString>(QStringLiteral("/tmp/x.bin")));
        // An information box needs no answer.
        QCOMPARE(d.message(nullptr, "Info", "done", DialogIcon::Information, DialogButtons::Ok),
                 DialogAnswer::Ok);
        QCOMPARE(d.unexpectedCount(), 0);
        // A question nobody scripted is answered Cancel and flagged.
        QCOMPARE(d.message(nullptr, "Q", "?", DialogIcon::Question, DialogButtons::YesNo),
                 DialogAnswer::Cancel);
        QCOMPARE(d.unexpectedCount(), 1);
        // Counts two scripted requests, the information box and the unscripted question; each is
        // recorded, whether or not an answer was waiting.
        QCOMPARE(d.requests().size(), 4);
        QCOMPARE(d.requests()[0].text, QStringLiteral("Save changes?"));
    }
};

QTEST_MAIN(CaptionsTest)
#include "captions_test.moc"
