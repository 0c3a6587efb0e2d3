// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real main window (offscreen) through its commands, answering
// every question with a scripted dialog set.
#include "config/language.h"
#include "config/profile.h"
#include "config/settings_store.h"
#include "document/document.h"
#include "gui/common/icons.h"
#include "gui/common/shell_windows.h"
#include "gui/editors/base_window.h"
#include "gui/editors/editor_windows.h"
#include "gui/exchange/foreign_import_window.h"
#include "gui/lyngsat/lyngsat_import_window.h"
#include "gui/lyngsat/lyngsat_list_view.h"
#include "gui/main/list_models.h"
#include "gui/main/main_window.h"
#include "gui/main/panels.h"
#include "gui/main/status_bar.h"
#include "sample_image.h"
#include "support/named_child.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace trq;
using namespace trq::gui;
using namespace trq::gui::test;
using Kind = ScriptedDialogs::Kind;

// Tests opening, saving, closing, list drawing and editing through named actions and child
// widgets, then compares document state, widget texts, drawn pixels and bytes on disk. A test
// queues its answers in dialogs_ before triggering a command, since the command asks while it
// runs, and reads dialogs_->requests() afterwards to see what was asked. init and cleanup give
// each test its own program and home. Slot and row arguments count from 0, captions from 1. A
// QVERIFY or QCOMPARE that fails inside a helper ends that helper, not the test that called it.
class MainWindowTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    // Changes one option through the settings store, as the configuration
    // window does.
    void setOption(bool config::OptionSet::*option, bool on)
    {
        // Works on a copy, because the settings store takes a whole option set: the one member
        // picked by the pointer changes and the others go back as they were.
        config::OptionSet changed = form().options();
        changed.*option = on;
        QVERIFY(form().settings().setOptions(changed));
        // Read back from the window and not from the local copy, so a change the store accepted
        // but the window did not take up fails here.
        QCOMPARE(form().options().*option, on);
    }

    // The default image is what most expected values below rest on: 6 channels, among them slots 1
    // Polsat, 2 TVN, 3 RMF FM (radio), 5 NoSid and 12 Lost, with slot 4 empty, and 4 transponders,
    // of which rows 0 and 3 share NID 1 and TID 10. A name with a folder in it needs that folder
    // to exist already.
    QString writeSample(const QString& name, const QByteArray& bytes = typicalImage())
    {
        const QString p = path(name);
        writeFile(p, bytes);
        return p;
    }

    // Queues the file name and nothing else. When the document has unsaved changes, the command
    // also asks "Save changes?", so a test in that state queues both answers itself instead of
    // calling this.
    void open(const QString& file)
    {
        dialogs_->pushText(file);
        form().action(QStringLiteral("bOpen"))->trigger();
    }

    // Marks the document as changed the way a user does: the PIN box of the
    // channel in slot 1.
    void changeSomething()
    {
        // The panel has to show slot 1 before the click, since its check boxes act on the channel
        // shown there. The slot must hold a channel, because an empty one has nothing to toggle;
        // the check at the end catches a click that changed nothing.
        form().showChannelDetails(0, true);
        QCheckBox* pin = form().findChild<QCheckBox*>(QStringLiteral("ChPin"));
        QVERIFY(pin != nullptr);
        pin->click();
        QVERIFY(form().document().isModified());
    }

    // The same on the empty document: a channel put in slot 1 first.
    void changeSomethingOnNewDocument()
    {
        // The channel number is the slot index plus one, so index 0 gets number 1. The document
        // takes over the channel, and ch is empty after the move.
        auto ch = std::make_unique<Channel>();
        ch->setNumber(1);
        form().document().replaceChannel(0, std::move(ch));
        changeSomething();
    }

    // The user clicks a slot of the slot list.
    void focusSlot(int slot)
    {
        // Goes through setCurrentIndex and sends no mouse event. In a Qt item view this selects
        // the item as well as making it current, which is why one slot counts as selected
        // afterwards.
        auto* lv1 = form().findChild<QListView*>(QStringLiteral("LV1"));
        lv1->setCurrentIndex(lv1->model()->index(slot, 0));
    }

    // Gives one caption for each slot, empty ones included, so the position in the list is the
    // slot index: with the sample image, names[3] is "4" for the empty slot 4 and names[11] is "12
    // - Lost". Two of these lists can therefore be compared directly to see whether a channel
    // moved.
    QStringList slotNames() const
    {
        QStringList names;
        const Document& doc = windows_->mainWindow->document();
        for (int i = 0; i < doc.slotCount(); ++i) {
            names << QString::fromStdString(doc.slotCaption(i));
        }
        return names;
    }

private slots:
    // Qt Test calls this before each test function, and again before each row of a data-driven
    // one, so both rows of a _data table start from a fresh program.
    void init() { startInNewHome(); }

    // Some tests queue an answer that the command may not ask for, so answers still waiting at the
    // end are accepted here. A test that must know how many questions came up compares
    // requests().size() itself.
    void cleanup() { endProgram(LeftoverAnswers::Allowed); }

    void freshWindowShowsEmptyDocument()
    {
        QCOMPARE(form().windowTitle(), QStringLiteral("TRQEdit - Settings Editor v.1.4"));
        QCOMPARE(form().statusPanel(0)->text(), QString());
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Selected: 0"));
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Channels: 0"));
        QCOMPARE(form().statusPanel(3)->text(), QStringLiteral("Tp: 0"));
        auto* lv1 = form().findChild<QListView*>(QStringLiteral("LV1"));
        // The slot list has 999 rows whatever the document holds. An empty slot shows its bare
        // number, so the last row, index 998, reads "999", and its look value is 2.
        QCOMPARE(lv1->model()->rowCount(), 999);
        QCOMPARE(lv1->model()->index(998, 0).data().toString(), QStringLiteral("999"));
        QCOMPARE(lv1->model()->index(0, 0).data(SlotListModel::kLookRole).toInt(), 2);
        QCOMPARE(form().size(), QSize(725, 562));
        QVERIFY(form().findChild<QTableView*>(QStringLiteral("LV2"))->isHidden());
    }

    void everyCommandHasItsCaptionAndShortcut()
    {
        // Each entry is the action's object name, its caption and its shortcut. An empty
        // QKeySequence is an expectation too: the command must have no shortcut, so giving one to
        // mInvertTp, for example, fails the comparison below.
        const std::tuple<const char*, const char*, QKeySequence> items[] = {
            {"mSave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"mOpen", "Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"mExit", "Exit", QKeySequence(Qt::CTRL | Qt::Key_F4)},
            {"mExpTrq", "Binary fie TRQ", QKeySequence()},
            {"mInsert", "Insert/Add", QKeySequence(Qt::Key_Insert)}, // the language default wins
            {"mAllTp", "All", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A)},
            {"mInvertTp", "Invert selection", QKeySequence()},
            {"pAllTV", "TV", QKeySequence()},
            {"pOther", "Other", QKeySequence()},
            {"pbIns", "Insert/Add", QKeySequence()},
            {"mFindnext", "Find next", QKeySequence(Qt::Key_F3)},
            {"mChecksum", "Calculate checksum", QKeySequence()},
        };
        // The name is passed as the failure message of the first check, because a missing action
        // would otherwise not say which entry it belongs to. That check also has to come first, as
        // the next lines use the pointer.
        for (const auto& [name, text, keys] : items) {
            QAction* a = form().action(QLatin1String(name));
            QVERIFY2(a != nullptr, name);
            QCOMPARE(a->text(), QString::fromUtf8(text));
            QCOMPARE(a->shortcut(), keys);
        }
        QCOMPARE(form().action(QStringLiteral("bOpen"))->toolTip(), QStringLiteral("Open"));
        QCOMPARE(form().action(QStringLiteral("bWrite"))->toolTip(), QStringLiteral("Read/Write eeprom"));
        QCOMPARE(form().findChild<QMenu*>(QStringLiteral("mSwap"))->title(), QStringLiteral("Swap DiSEqC"));
        QCOMPARE(form().findChild<QPushButton*>(QStringLiteral("bChOnTp"))->text(),
                 QStringLiteral("Show channels on tp"));
        QCOMPARE(form().findChild<QDockWidget*>(QStringLiteral("TpWindow"))->windowTitle(),
                 QStringLiteral("Transponder"));
        // Every menu item carries a text (tool buttons show pictures, the
        // two popup menus are no items).
        const QStringList untitled{"PopupMenu1", "pbChOn"};
        // Walks the actions found under the window and skips separators, unnamed actions, the two
        // names above and names beginning with a small b. The prefix test looks at the first
        // letter, so pbIns is still checked while bOpen is not.
        for (QAction* a : form().findChildren<QAction*>()) {
            if (!a->isSeparator() && !a->objectName().isEmpty() &&
                !a->objectName().startsWith(QLatin1String("b")) && !untitled.contains(a->objectName())) {
                QVERIFY2(!a->text().isEmpty(), qPrintable(a->objectName()));
            }
        }
    }

    void openShowsDocumentAndIdentity()
    {
        const QString file = writeSample(QStringLiteral("a.bin"));
        open(file);
        // The title carries the bare file name in brackets, while status panel 0 and the recent
        // files list hold the full path.
        QCOMPARE(form().windowTitle(), QStringLiteral("TRQEdit - Settings Editor v.1.4   [a.bin]"));
        QCOMPARE(form().statusPanel(0)->text(), file);
        QCOMPARE(form().statusPanel(0)->image(), 0);
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Channels: 6"));
        QCOMPARE(form().statusPanel(3)->text(), QStringLiteral("Tp: 4"));
        QCOMPARE(form().recentFiles().newest(), file.toStdString());
        const QStringList names = slotNames();
        QCOMPARE(names[0], QStringLiteral("1 - Polsat"));
        QCOMPARE(names[3], QStringLiteral("4"));
        QCOMPARE(names[11], QStringLiteral("12 - Lost"));
        // The first slot is shown in the panels with its transponder.
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("ChName"))->text(), QStringLiteral("1 - Polsat"));
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("ChTp"))->text(), QStringLiteral("1"));
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("TpFreq"))->text(), QStringLiteral("11700,00"));
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("TpName"))->text(),
                 QStringLiteral("Transponder 1"));
        // Filling the panels and lists while a file opens must not count as an edit, or closing
        // right after opening would ask to save.
        QVERIFY(!form().document().isModified());
    }

    // Under a dark palette the no-SID red and the empty-slot grey are read
    // back from the list's pixels: both stay readable (4.5:1 on the Base
    // colour); the light palette keeps the red as it was.
    void slotCaptionColoursFollowTheTheme()
    {
        open(writeSample(QStringLiteral("a.bin")));
        auto* lv1 = form().findChild<QListView*>(QStringLiteral("LV1"));
        // The light half needs no drawing: the colour functions take a palette and return the
        // colour, so they are called directly. Base and Text are set by hand to keep the result
        // independent of the theme the tests run under.
        QPalette light = QApplication::palette(lv1);
        light.setColor(QPalette::Base, Qt::white);
        light.setColor(QPalette::Text, Qt::black);
        QCOMPARE(noSidCaptionColor(light), QColor(0xD0, 0x00, 0x00));
        QVERIFY(contrastRatio(emptySlotCaptionColor(light), Qt::white) >= 4.5);

        QPalette dark = lv1->palette();
        // Both groups get the dark colours, because the list may be drawn with either one,
        // depending on whether its window is active when the picture is taken.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            dark.setColor(group, QPalette::Base, QColor(0x23, 0x23, 0x23));
            dark.setColor(group, QPalette::Window, QColor(0x2A, 0x2A, 0x2A));
            dark.setColor(group, QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
        }
        lv1->setPalette(dark);
        const QColor base = dark.color(QPalette::Base);
        // The picture is taken after the palette is set and is then indexed with the list's own
        // coordinates, which relies on one picture pixel standing for one widget pixel.
        const QImage picture = lv1->viewport()->grab().toImage();
        // The strongest pixel of a caption is drawn in the caption's colour.
        auto strongest = [&](int row) {
            // Starts from the background colour, which has a contrast of 1 to itself, and keeps
            // the pixel with the highest contrast. A row with no caption drawn therefore gives
            // back the base colour and fails the contrast checks that follow.
            const QRect r = lv1->visualRect(lv1->model()->index(row, 0));
            QColor best = base;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                // Skips a square as wide as the row is high, plus 6 pixels, so that the picture in
                // front of the caption is not measured. In a row 18 pixels high that begins at x
                // 0, reading starts at x 24.
                for (int x = r.left() + r.height() + 6; x <= r.right(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    if (contrastRatio(c, base) > contrastRatio(best, base)) {
                        best = c;
                    }
                }
            }
            return best;
        };
        // Row 4 is slot 5, the channel without a SID, and row 3 is slot 4, the empty one.
        const QColor noSid = strongest(4);
        const QColor empty = strongest(3);
        QVERIFY2(contrastRatio(noSid, base) >= 4.5, qPrintable(noSid.name()));
        // Contrast alone would also accept a white caption, so red must lead both other channels
        // by more than 60 to count as red.
        QVERIFY2(noSid.red() > noSid.green() + 60 && noSid.red() > noSid.blue() + 60,
                 qPrintable(noSid.name()));
        // Thin glyph strokes are smoothed a little: the grey drawn is the
        // derived one, which reaches the contrast.
        const QColor grey = emptySlotCaptionColor(dark);
        QVERIFY2(contrastRatio(grey, base) >= 4.5, qPrintable(grey.name()));
        // The drawn grey may differ from the derived one by up to 4 steps of red. The next check
        // demands equal red, green and blue, so comparing one channel is enough here.
        QVERIFY2(std::abs(empty.red() - grey.red()) <= 4, qPrintable(empty.name() + grey.name()));
        QVERIFY2(empty.red() == empty.green() && empty.green() == empty.blue(), qPrintable(empty.name()));
        // Still told apart from an ordinary caption.
        QVERIFY(empty != dark.color(QPalette::Text));
    }

    // The look has three values: 0 for an ordinary channel, 1 for one without a SID and 2 for an
    // empty slot. Television and radio share look 0, so the radio channel in slot 3 is told apart
    // through the document's slotIconAt.
    void slotLooksFollowTheIconRule()
    {
        open(writeSample(QStringLiteral("a.bin")));
        auto* model = form().findChild<QListView*>(QStringLiteral("LV1"))->model();
        QCOMPARE(model->index(0, 0).data(SlotListModel::kLookRole).toInt(), 0); // TV
        QCOMPARE(model->index(2, 0).data(SlotListModel::kLookRole).toInt(), 0); // radio
        QCOMPARE(model->index(3, 0).data(SlotListModel::kLookRole).toInt(), 2); // empty
        QCOMPARE(model->index(4, 0).data(SlotListModel::kLookRole).toInt(), 1); // no SID
        QCOMPARE(form().document().slotIconAt(2), SlotIcon::Radio);
        QVERIFY(!model->index(4, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    // Slot 12 refers to NID 9 and TID 99, which no transponder of the sample has. The panel then
    // shows "None" and "_" in place of values, and NoTp still gives the two numbers that were
    // looked for.
    void channelWithoutTransponderShowsNone()
    {
        open(writeSample(QStringLiteral("a.bin")));
        form().showChannelDetails(11, true);
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("ChTp"))->text(), QStringLiteral("None"));
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("TpFreq"))->text(), QStringLiteral("_"));
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("NoTp"))->text(),
                 QStringLiteral("NID: 9\nTID: 99"));
        // An empty slot is a different case from a channel without a transponder: here the name is
        // the bare slot number, the SID is "_" and the check box loses its caption.
        focusSlot(3);
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("ChName"))->text(), QStringLiteral("4"));
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("ChSid"))->text(), QStringLiteral("_"));
        QCOMPARE(form().findChild<QCheckBox*>(QStringLiteral("ChActive"))->text(), QString());
    }

    // The language file's texts are 8-bit: the save warning shows their letters.
    void saveWarningShowsTheLanguagesLetters()
    {
        open(writeSample(QStringLiteral("a.bin")));
        // Loads the real Polish language file from the source tree, so the expected text below has
        // to change together with that file.
        const auto folder = std::filesystem::path(TRQ_SOURCE_DIR) / "data" / "Languages";
        form().applyLanguage(config::loadLanguage(folder, "Polski"));
        dialogs_->pushText(path(QStringLiteral("b.bin")));
        // No answers the duplicate warning, which the sample raises because two of its
        // transponders share TID and NID. The warning is then the last request, and b.bin must not
        // come into being.
        dialogs_->push(DialogAnswer::No);
        form().action(QStringLiteral("bSaveas"))->trigger();
        QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Uwaga!"));
        QCOMPARE(dialogs_->requests().last().text,
                 QString::fromUtf8("Co najmniej dwa transpondery mają ten sam TID i NID.\n"
                                   "Niektóre kanały mogą nie działać.\nKontynuować?"));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("b.bin"))));
    }

    // Compares a save in two ways: byte by byte against the image that was opened, then through
    // the captions and duplicate marks after reading the copy again.
    void openSaveReopenKeepsTheDocument()
    {
        const QByteArray original = typicalImage();
        open(writeSample(QStringLiteral("a.bin"), original));
        const QStringList before = slotNames();
        // With this option on, saving writes fixed base channel values at byte 544, which lies
        // inside the first 2656 bytes compared below, so the comparison would fail.
        setOption(&config::OptionSet::saveInvalidBaseChannel, false);
        const QString copy = path(QStringLiteral("b.bin"));
        dialogs_->pushText(copy);
        // Two rows share NID 1 / TID 10: the duplicate warning is asked.
        dialogs_->push(DialogAnswer::Yes);
        form().action(QStringLiteral("bSaveas"))->trigger();
        QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Warning!"));
        QCOMPARE(dialogs_->requests().last().text,
                 QStringLiteral("There are at least two transponders with the same TID and NID.\n"
                                "Some channels may not work.\nContinue?"));
        // The title begins with "TRQ4200" after a save and with "TRQEdit -" after an open. The
        // test holds both forms, the second one after the copy is opened again below.
        QCOMPARE(form().windowTitle(), QStringLiteral("TRQ4200 Settings Editor v.1.4   [b.bin]"));
        QCOMPARE(form().statusPanel(0)->text(), copy);
        const QByteArray written = readFile(copy);
        QCOMPARE(written.size(), 32768);
        // Only the date of the transponder table head (and its block's CRC) differ.
        QCOMPARE(written.left(2656), original.left(2656));
        // Leaves out one block of 132 bytes, from 2656 up to 2787. Bytes 0 to 2655 and everything
        // from 2788 on must match the original, so a save that disturbs another block is noticed.
        QCOMPARE(written.mid(2656 + 132), original.mid(2656 + 132));

        // No answer is queued for unsaved changes, because a finished save leaves none. New
        // empties the document first, so the captions compared afterwards can come only from the
        // copy.
        form().action(QStringLiteral("bNew"))->trigger();
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Channels: 0"));
        open(copy);
        QCOMPARE(slotNames(), before);
        QCOMPARE(form().windowTitle(), QStringLiteral("TRQEdit - Settings Editor v.1.4   [b.bin]"));
        QCOMPARE(form().document().transponderCount(), 4);
        QVERIFY(form().document().transponderAt(0).duplicate());
        QVERIFY(form().document().transponderAt(3).duplicate());
        QVERIFY(!form().document().transponderAt(1).duplicate());
    }

    // Answering No to the duplicate warning gives up the whole save: no file is created, the
    // document still counts as modified and the title keeps the old file name.
    void saveAnsweredNoWritesNothing()
    {
        open(writeSample(QStringLiteral("a.bin")));
        changeSomething();
        const QString copy = path(QStringLiteral("c.bin"));
        dialogs_->pushText(copy);
        dialogs_->push(DialogAnswer::No);
        form().action(QStringLiteral("mSaveas"))->trigger();
        QVERIFY(!QFile::exists(copy));
        QVERIFY(form().document().isModified());
        QCOMPARE(form().windowTitle(), QStringLiteral("TRQEdit - Settings Editor v.1.4   [a.bin]"));
    }

    // Save on a document that never had a file turns into a question for a name. The std::nullopt
    // answer stands for a cancelled dialog, and the request count of 1 shows that neither a
    // warning nor an error follows it.
    void saveWithoutFileNameAsksForOne()
    {
        dialogs_->pushText(std::nullopt);
        form().action(QStringLiteral("mSave"))->trigger();
        QCOMPARE(dialogs_->requests().size(), 1);
        const auto& r = dialogs_->requests().first();
        QCOMPARE(r.kind, Kind::SaveFile);
        QCOMPARE(r.file.fileName, QStringLiteral("4200.bin"));
        QCOMPARE(r.file.defaultSuffix, QStringLiteral("bin"));
        QCOMPARE(r.file.filter, QStringLiteral("TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*"));
    }

    // Supplies the answers Cancel and No; Yes has a test of its own because it leads on to the
    // save dialog. The answer travels as an int and is turned back into a DialogAnswer in the
    // test.
    void unsavedChangesQuestionOnNew_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("cancel keeps everything") << int(DialogAnswer::Cancel) << false;
        QTest::newRow("no discards") << int(DialogAnswer::No) << true;
    }

    void unsavedChangesQuestionOnNew()
    {
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        open(writeSample(QStringLiteral("a.bin")));
        changeSomething();
        dialogs_->push(DialogAnswer(answer));
        form().action(QStringLiteral("bNew"))->trigger();
        const auto& r = dialogs_->requests().last();
        QCOMPARE(r.caption, QStringLiteral("Question"));
        QCOMPARE(r.text, QStringLiteral("Save changes?"));
        QCOMPARE(r.buttons, DialogButtons::YesNoCancel);
        // One flag drives three checks: after No the document is empty, unmodified and without a
        // file name in the title, while after Cancel it keeps its 6 channels, its changes and
        // "[a.bin]".
        QCOMPARE(form().document().channelCount(), cleared ? 0 : 6);
        QCOMPARE(form().document().isModified(), !cleared);
        QCOMPARE(form().windowTitle().endsWith(QLatin1String("[a.bin]")), !cleared);
    }

    // Yes on a document without a file opens the save dialog, and cancelling that dialog does not
    // stop New: the document ends up unmodified. Exactly two requests may appear, the question and
    // the save dialog.
    void yesOnNewSavesFirstEvenIfSaveDialogIsCancelled()
    {
        changeSomethingOnNewDocument();
        dialogs_->push(DialogAnswer::Yes);
        dialogs_->pushText(std::nullopt); // the save dialog
        form().action(QStringLiteral("bNew"))->trigger();
        QCOMPARE(dialogs_->requests().size(), 2);
        QCOMPARE(dialogs_->requests()[1].kind, Kind::SaveFile);
        QVERIFY(!form().document().isModified());
    }

    // Runs the same open twice over unsaved changes. Cancel leaves the 6 channels alone and leaves
    // the document modified, so the second attempt has to ask again; No then loads the other file
    // with its single channel.
    void unsavedChangesQuestionOnOpen()
    {
        open(writeSample(QStringLiteral("a.bin")));
        changeSomething();
        const QString other =
            writeSample(QStringLiteral("other.bin"), buildSampleImage({{7, "Seven", 7, false, 1, 1}}, {}));
        dialogs_->pushText(other);
        dialogs_->push(DialogAnswer::Cancel);
        form().action(QStringLiteral("mOpen"))->trigger();
        QCOMPARE(form().document().channelCount(), 6);
        dialogs_->pushText(other);
        dialogs_->push(DialogAnswer::No);
        form().action(QStringLiteral("mOpen"))->trigger();
        QCOMPARE(form().document().channelCount(), 1);
        // The first value of the sample entry is the slot number, so a channel given as 7 shows up
        // at index 6, with the slots before it left empty.
        QCOMPARE(slotNames()[6], QStringLiteral("7 - Seven"));
    }

    void openStartsInFolderOfNewestRecentFile()
    {
        // The folder has to be there first, as the sample is written straight into it.
        QDir(home_->path()).mkdir(QStringLiteral("sat"));
        open(writeSample(QStringLiteral("sat/a.bin")));
        // The dialog is cancelled because the test is about what it was offered: its start folder
        // is the one holding the file opened last.
        dialogs_->pushText(std::nullopt);
        form().action(QStringLiteral("bOpen"))->trigger();
        const auto& r = dialogs_->requests().last();
        QCOMPARE(r.kind, Kind::OpenFile);
        QCOMPARE(r.file.directory, path(QStringLiteral("sat")));
        QCOMPARE(r.file.filter, QStringLiteral("TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*"));
    }

    // Two different reasons for a refusal. The first image is one byte short of the required
    // 32768; the second has the right length but is filled with 0xFF and so carries no signature.
    // The message is the same for both and the caption differs.
    void wrongFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("caption");
        QTest::newRow("too short") << QByteArray(32767, '\0') << QStringLiteral("TRQEdit");
        QByteArray unsignedImage(32768, '\xFF');
        QTest::newRow("no signature") << unsignedImage << QStringLiteral("TRQEdit v.1.4");
    }

    // A good, changed document is loaded beforehand, so that the test can show what a refusal
    // leaves behind: the 6 channels, the path in the status bar and the title all still belong to
    // a.bin.
    void wrongFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, caption);
        const QString good = writeSample(QStringLiteral("a.bin"));
        open(good);
        changeSomething();
        dialogs_->pushText(writeSample(QStringLiteral("bad.bin"), bytes));
        dialogs_->push(DialogAnswer::No);
        form().action(QStringLiteral("bOpen"))->trigger();
        const auto& r = dialogs_->requests().last();
        QCOMPARE(r.text, QStringLiteral("Wrong file!!!"));
        QCOMPARE(r.caption, caption);
        QCOMPARE(form().document().channelCount(), 6);
        QCOMPARE(form().statusPanel(0)->text(), good);
        QCOMPARE(form().windowTitle(), QStringLiteral("TRQEdit - Settings Editor v.1.4   [a.bin]"));
    }

    void missingRecentFileCanBeDropped()
    {
        const QString file = writeSample(QStringLiteral("gone.bin"));
        open(file);
        // The file goes only after it was opened, so the recent files list still holds an entry
        // that points nowhere.
        QFile::remove(file);
        auto* mru = form().findChild<QMenu*>(QStringLiteral("MRUList"));
        // Asking for the popup fills the MRU menu, whose actions carry the full path as their
        // text. The action is then handed to openRecentFile directly, in place of a click.
        form().showRecentFilesPopup();
        QCOMPARE(mru->actions().size(), 1);
        QCOMPARE(mru->actions().first()->text(), file);
        dialogs_->push(DialogAnswer::Yes);
        form().openRecentFile(mru->actions().first());
        const auto& r = dialogs_->requests().last();
        QCOMPARE(r.caption, QStringLiteral("Question"));
        QCOMPARE(r.icon, DialogIcon::Warning);
        QCOMPARE(r.text, QStringLiteral("File not exists:  ") + file +
                             QStringLiteral("\nDo you want delete it from MRU list?"));
        // The Yes removes the entry, and as it was the only one, the list is left empty.
        QVERIFY(form().recentFiles().empty());
    }

    // With the tool bar hidden the recent files stay in File > Open Recent.
    void openRecentInTheFileMenu()
    {
        const QString a = writeSample(QStringLiteral("a.bin"));
        const QString b = writeSample(QStringLiteral("b.bin"));
        open(a);
        open(b);
        form().action(QStringLiteral("mToolBar"))->trigger();
        QVERIFY(form().findChild<QToolBar*>(QStringLiteral("ToolBar2"))->isHidden());

        QMenuBar* bar = form().menuBar();
        auto* file = form().findChild<QMenu*>(QStringLiteral("mFile"));
        auto* recent = form().findChild<QMenu*>(QStringLiteral("mRecent"));
        QVERIFY(file != nullptr && recent != nullptr);
        // Open Recent has to be the third entry, index 2. The key presses below count on this
        // order, so an entry added above it breaks both checks.
        QCOMPARE(file->actions().at(2), recent->menuAction());
        QCOMPARE(recent->title(), QStringLiteral("Open Recent"));
        // From here on the menu is used with real mouse and key events, so it also has to open,
        // highlight and unfold properly. Each opening is waited for before the next event is sent.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Down); // New
        QTest::keyClick(file, Qt::Key_Down); // Open
        QTest::keyClick(file, Qt::Key_Down); // Open Recent
        QCOMPARE(file->activeAction(), recent->menuAction());
        QTest::keyClick(file, Qt::Key_Right);
        QTRY_VERIFY(recent->isVisible());
        QCOMPARE(recent->actions().size(), 2);
        // The newest file comes first: b was opened after a. Clicking the second line reopens a,
        // which then becomes the newest entry again.
        QCOMPARE(recent->actions().at(0)->text(), b);
        QCOMPARE(recent->actions().at(1)->text(), a);
        QTest::mouseClick(recent, Qt::LeftButton, {},
                          recent->actionGeometry(recent->actions().at(1)).center());
        QTRY_COMPARE(form().statusPanel(0)->text(), a);
        QCOMPARE(form().recentFiles().newest(), a.toStdString());
    }

    // Two editors: the one closed last keeps the entries the other stored.
    void closingMergesTheStoredRecentFiles()
    {
        const QString a = writeSample(QStringLiteral("a.bin"));
        open(a);
        // Writes to the configuration file behind the running program's back, as a second editor
        // would. The save has to happen before the window closes, because closing is when the two
        // lists are brought together.
        config::Profile other = config::Profile::fromFile(iniPath().toStdString());
        other.writeString("MRU", "MRU1", "/other/x.bin");
        other.writeString("MRU", "MRU2", a.toStdString());
        other.save();
        QVERIFY(form().close());
        const config::Profile ini = config::Profile::fromFile(iniPath().toStdString());
        // This program's own entry goes to the front and the foreign one follows. The other
        // editor's copy of a.bin is not kept a second time, so MRU3 stays empty although each list
        // contained that path.
        QCOMPARE(QString::fromStdString(ini.readString("MRU", "MRU1")), a);
        QCOMPARE(QString::fromStdString(ini.readString("MRU", "MRU2")), QStringLiteral("/other/x.bin"));
        QCOMPARE(QString::fromStdString(ini.readString("MRU", "MRU3")), QString());
    }

    // Eleven files are opened and the list stops at ten entries. Opening f3 again moves an entry
    // that is already present to the front, so the count stays at ten.
    void recentFilesKeepTenNewest()
    {
        QStringList files;
        for (int i = 0; i < 11; ++i) {
            files << writeSample(QStringLiteral("f%1.bin").arg(i));
            open(files.last());
        }
        QCOMPARE(form().recentFiles().size(), std::size_t(10));
        open(files[3]);
        QCOMPARE(form().recentFiles().newest(), files[3].toStdString());
        QCOMPARE(form().recentFiles().size(), std::size_t(10));
    }

    void closingAsksAndStoresPlacement()
    {
        open(writeSample(QStringLiteral("a.bin")));
        changeSomething();
        // Taken after the file was opened, so the comparison below shows that a cancelled close
        // writes nothing to the configuration file.
        const QByteArray iniBefore = readFile(iniPath());
        dialogs_->push(DialogAnswer::Cancel);
        QVERIFY(!form().close());
        QVERIFY(form().isVisible());
        QCOMPARE(readFile(iniPath()), iniBefore);

        dialogs_->push(DialogAnswer::No);
        QVERIFY(form().close());
        // Read from disk once the window is closed. No discards the changes to the document, but
        // the window size and the recent files are stored all the same.
        const config::Profile ini = config::Profile::fromFile(iniPath().toStdString());
        QCOMPARE(ini.readInteger("MainForm", "Width", 0), 725);
        QCOMPARE(ini.readInteger("MainForm", "Height", 0), 562);
        QCOMPARE(QString::fromStdString(ini.readString("MRU", "MRU1")), path(QStringLiteral("a.bin")));
    }

    // Follows one switch to the transponder list and back. Menu commands that belong to the other
    // list are disabled, popup entries are hidden, and the picture in the selection panel changes
    // from 1 to 4 and back.
    void viewSwitchingSetsTheCommandStates()
    {
        QAction* selectCh = form().action(QStringLiteral("mSelectCh"));
        QAction* selectTp = form().action(QStringLiteral("mSelectTp"));
        QVERIFY(selectCh->isEnabled());
        QVERIFY(!selectTp->isEnabled());
        QCOMPARE(form().statusPanel(1)->image(), 1);

        form().action(QStringLiteral("bTpList"))->trigger();
        QVERIFY(!form().channelViewShown());
        QVERIFY(!selectCh->isEnabled());
        QVERIFY(selectTp->isEnabled());
        QVERIFY(form().action(QStringLiteral("mTpList"))->isChecked());
        QVERIFY(!form().action(QStringLiteral("mChList"))->isChecked());
        QVERIFY(!form().action(QStringLiteral("pClear"))->isVisible());
        QVERIFY(!form().action(QStringLiteral("pPin"))->isVisible());
        QVERIFY(!form().action(QStringLiteral("pSelectCh"))->isVisible());
        QVERIFY(form().action(QStringLiteral("pSelectTp"))->isVisible());
        QCOMPARE(form().statusPanel(1)->image(), 4);
        QVERIFY(form().findChild<QListView*>(QStringLiteral("LV1"))->isHidden());

        form().action(QStringLiteral("mChList"))->trigger();
        QVERIFY(form().channelViewShown());
        QVERIFY(form().action(QStringLiteral("pPin"))->isVisible());
        // The menu entry switched the view, yet the tool bar button must be checked as well: the
        // two show the same state whichever of them was used.
        QVERIFY(form().action(QStringLiteral("bChList"))->isChecked());
        QCOMPARE(form().statusPanel(1)->image(), 1);
    }

    // The check marks must follow what is visible, however it was hidden: the channel panel goes
    // through its command, and the transponder panel through its own close, which does not touch
    // the command directly.
    void panelsAndToolBarToggle()
    {
        auto* dock = form().findChild<QDockWidget*>(QStringLiteral("ChWindow"));
        QCOMPARE(form().dockWidgetArea(dock), Qt::LeftDockWidgetArea);
        form().action(QStringLiteral("mChWindow"))->trigger();
        QVERIFY(dock->isHidden());
        QVERIFY(!form().action(QStringLiteral("mChWindow"))->isChecked());
        form().action(QStringLiteral("mChWindow"))->trigger();
        QVERIFY(dock->isVisible());
        auto* tpDock = form().findChild<QDockWidget*>(QStringLiteral("TpWindow"));
        tpDock->close();
        QVERIFY(!form().action(QStringLiteral("mTpWindow"))->isChecked());
        form().action(QStringLiteral("mToolBar"))->trigger();
        QVERIFY(form().findChild<QToolBar*>(QStringLiteral("ToolBar2"))->isHidden());
        QVERIFY(!form().action(QStringLiteral("mToolBar"))->isChecked());
        // The command acts on ToolBar2 alone; ToolBar1 stays visible.
        QVERIFY(form().findChild<QToolBar*>(QStringLiteral("ToolBar1"))->isVisible());
    }

    void sortingFollowsTheColumnRules()
    {
        // The three rows arrive with the TIDs 10, 2 and 33. Sorted as text, "10" would come before
        // "2", so this set tells a numeric sort from a textual one.
        open(writeSample(QStringLiteral("t.bin"), buildSampleImage({}, {{0x01170000, 1, 10, 318, 'H'},
                                                                        {0x01092000, 1, 2, 32, 'V'},
                                                                        {0x01250000, 1, 33, 255, 'H'}})));
        form().action(QStringLiteral("bTpList"))->trigger();
        // Reads the order from the document and not from the list, because sorting rearranges the
        // document's own transponders.
        auto tids = [this] {
            QStringList t;
            for (int r = 0; r < form().document().transponderCount(); ++r) {
                t << QString::number(form().document().transponderAt(r).tid());
            }
            return t;
        };
        // Column 5 is the TID. The first sort goes upwards to 2, 10, 33, and sorting by the same
        // column again turns it round to 33, 10, 2.
        form().sortTransponders(5);
        QCOMPARE(tids(), (QStringList{"2", "10", "33"}));
        form().sortTransponders(5);
        QCOMPARE(tids(), (QStringList{"33", "10", "2"}));
        form().sortTransponders(0); // "Tp." refuses
        QCOMPARE(tids(), (QStringList{"33", "10", "2"}));
        auto* lv2 = form().findChild<QTableView*>(QStringLiteral("LV2"));
        // The row now on top came third in the file, yet column 0 shows "1": the number belongs to
        // the position in the list and does not move with the transponder.
        QCOMPARE(lv2->model()->index(0, 0).data().toString(), QStringLiteral("1"));
        QCOMPARE(lv2->horizontalHeader()->sortIndicatorSection(), 5);
        // In hex the texts compare: "000A" < "0002"? No: "0002" < "000A" < "0021".
        form().action(QStringLiteral("mTid"))->trigger();
        // Sorting by column 7 in between makes the next sort by column 5 a new one rather than a
        // repeat, so it begins upwards again.
        form().sortTransponders(7);
        form().sortTransponders(5);
        QCOMPARE(tids(), (QStringList{"2", "10", "33"}));
        // TIDs in hexadecimal are padded to four digits, so 33 reads "0021". The padding also
        // keeps the order of the texts the same as the order of the numbers.
        QCOMPARE(lv2->model()->index(2, 5).data().toString(), QStringLiteral("0021"));
        QCOMPARE(form()
                     .findChild<QLabel*>(QStringLiteral("TpName"))
                     ->text()
                     .startsWith(QLatin1String("Transponder ")),
                 true);
    }

    // Asks the model for the colours and fonts without drawing anything; rows 0 and 3 are the pair
    // with NID 1 and TID 10. Columns 5 and 6 are the TID and the NID.
    void duplicatesAreDrawnYellowWithBoldRedIds()
    {
        open(writeSample(QStringLiteral("a.bin")));
        auto* model = form().findChild<QTableView*>(QStringLiteral("LV2"))->model();
        QCOMPARE(model->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
        QCOMPARE(model->index(0, 5).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(model->index(3, 6).data(Qt::FontRole).value<QFont>().bold());
        // A row that is no duplicate returns no background at all instead of white, which leaves
        // its colour to the view and its theme.
        QVERIFY(!model->index(1, 1).data(Qt::BackgroundRole).isValid());
        QCOMPARE(model->index(2, 7).data().toString(), QStringLiteral("Other"));
        QCOMPARE(model->index(1, 7).data().toString(), QStringLiteral("Astra"));
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("V"));
    }

    // What the lists draw, read back from their pixels: the duplicate row's
    // yellow, the red TID, the selected row's highlight, the no-SID slot's
    // red underlined and the empty slot's grey captions.
    void listsDrawTheirLooks()
    {
        open(writeSample(QStringLiteral("a.bin")));
        // Counts the pixels of a rectangle that fit a condition. The loops include bottom() and
        // right(), because for a QRect these are the last row and column inside it, not the ones
        // after.
        auto countColour = [](const QImage& image, const QRect& rect, auto&& match) {
            int n = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    n += match(image.pixelColor(x, y)) ? 1 : 0;
                }
            }
            return n;
        };
        auto reddish = [](const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };

        auto* lv1 = form().findChild<QListView*>(QStringLiteral("LV1"));
        lv1->setFocus();
        const QImage slotPicture = lv1->viewport()->grab().toImage();
        const QRect noSid = lv1->visualRect(lv1->model()->index(4, 0));
        const QRect empty = lv1->visualRect(lv1->model()->index(3, 0));
        const QRect tv = lv1->visualRect(lv1->model()->index(1, 0));
        QVERIFY(countColour(slotPicture, noSid, reddish) > 5);
        // Underlined: one pixel row of the caption holds a long unbroken red run.
        int longestRun = 0;
        // Letter strokes are broken up by gaps, while an underline runs on. The run starts again
        // at 0 in each pixel row and at each pixel that is not red, so a length of 30 points to a
        // line and not to letters. The picture in front of the caption is skipped.
        for (int y = noSid.top(); y <= noSid.bottom(); ++y) {
            int run = 0;
            for (int x = noSid.left() + noSid.height() + 6; x <= noSid.right(); ++x) {
                run = reddish(slotPicture.pixelColor(x, y)) ? run + 1 : 0;
                longestRun = std::max(longestRun, run);
            }
        }
        QVERIFY2(longestRun >= 30, qPrintable(QString::number(longestRun)));
        QCOMPARE(countColour(slotPicture, tv, reddish), 0);
        // Equal channels between 60 and 200 leave out both a black caption and a white background,
        // so a count above 5 means that grey was really drawn.
        QVERIFY(countColour(slotPicture, empty, [](const QColor& c) {
                    return c.red() == c.green() && c.green() == c.blue() && c.red() > 60 && c.red() < 200;
                }) > 5);

        form().action(QStringLiteral("bTpList"))->trigger();
        auto* lv2 = form().findChild<QTableView*>(QStringLiteral("LV2"));
        QTRY_VERIFY(lv2->isVisible());
        // Selects row 1, which is no duplicate, so the highlight is read from a cell without
        // yellow in it.
        QTest::mouseClick(lv2->viewport(), Qt::LeftButton, {},
                          lv2->visualRect(lv2->model()->index(1, 1)).center());
        QTRY_COMPARE(lv2->selectionModel()->selectedRows().size(), 1);
        const QImage rows = lv2->viewport()->grab().toImage();
        const QRect duplicate = lv2->visualRect(lv2->model()->index(0, 1));
        const QRect duplicateTid = lv2->visualRect(lv2->model()->index(0, 5));
        const QRect selected = lv2->visualRect(lv2->model()->index(1, 1));
        // Reads one pixel in from the corner, which keeps clear of both the cell's border and its
        // text.
        QCOMPARE(rows.pixelColor(duplicate.topLeft() + QPoint(1, 1)), QColor(Qt::yellow));
        QVERIFY(countColour(rows, duplicateTid, reddish) > 5);
        const QColor highlight = lv2->palette().color(QPalette::Active, QPalette::Highlight);
        const QColor shown = rows.pixelColor(selected.topLeft() + QPoint(1, 1));
        // Each channel may be off by up to 15, since a style may shade the highlight a little.
        QVERIFY2(std::abs(shown.red() - highlight.red()) < 16 &&
                     std::abs(shown.green() - highlight.green()) < 16 &&
                     std::abs(shown.blue() - highlight.blue()) < 16,
                 qPrintable(shown.name()));
        QCOMPARE(countColour(rows, lv2->visualRect(lv2->model()->index(1, 5)), reddish), 0);
        // Grid lines close each cell below and on the right.
        const QRect cell = lv2->visualRect(lv2->model()->index(3, 2));
        // Moves two pixels inwards so that the background colour is not taken from an edge.
        const QRect inside = cell.adjusted(2, 2, -2, -2);
        const QColor base = rows.pixelColor(inside.topLeft());
        // With the grid shown, Qt leaves the grid line outside the cell's rectangle, one pixel
        // beyond its last row or column. Without it, the line has to be on the cell's own last
        // pixel, so the offset is 1 or 0.
        const QColor below = rows.pixelColor(cell.center().x(), cell.bottom() + (lv2->showGrid() ? 1 : 0));
        const QColor right = rows.pixelColor(cell.right() + (lv2->showGrid() ? 1 : 0), cell.center().y());
        QVERIFY2(below != base && right == below, qPrintable(below.name() + right.name() + base.name()));
    }

    // Changes the document directly, with no command in between, so the panels have to follow the
    // document's own changes. The limits differ: 300 channels still look normal and the 301st
    // brings the warning, while transponders warn from the 150th on.
    void countsTakeTheWarningLook()
    {
        Document& doc = form().document();
        for (int i = 0; i < 300; ++i) {
            auto ch = std::make_unique<Channel>();
            ch->setNumber(static_cast<std::uint16_t>(i + 1));
            doc.replaceChannel(i, std::move(ch));
        }
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Channels: 300"));
        QVERIFY(!form().statusPanel(2)->isBold());
        QCOMPARE(form().statusPanel(2)->image(), 2);
        doc.replaceChannel(300, std::make_unique<Channel>());
        QVERIFY(form().statusPanel(2)->isBold());
        QCOMPARE(form().statusPanel(2)->image(), 5);
        // Stops at 149, the highest count that still has the ordinary look, so that the next
        // single transponder crosses the limit.
        for (int i = 0; i < 149; ++i) {
            doc.appendTransponder(std::make_unique<Transponder>());
        }
        QVERIFY(!form().statusPanel(3)->isBold());
        QCOMPARE(form().statusPanel(3)->image(), 3);
        doc.appendTransponder(std::make_unique<Transponder>());
        QCOMPARE(form().statusPanel(3)->text(), QStringLiteral("Tp: 150"));
        QVERIFY(form().statusPanel(3)->isBold());
        QCOMPARE(form().statusPanel(3)->image(), 5);
        // Leaves no unsaved changes behind, so closing the window has no reason to ask.
        doc.clearModified();
    }

    // Rows 0 to 4 include the empty slot 4, and the panel still says 5: it counts selected slots,
    // not channels. After the switch it counts the selection of the transponder list, which is
    // empty.
    void selectedCountFollowsTheShownList()
    {
        open(writeSample(QStringLiteral("a.bin")));
        auto* lv1 = form().findChild<QListView*>(QStringLiteral("LV1"));
        lv1->selectionModel()->select(QItemSelection(lv1->model()->index(0, 0), lv1->model()->index(4, 0)),
                                      QItemSelectionModel::Select);
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Selected: 5"));
        form().action(QStringLiteral("bTpList"))->trigger();
        QCOMPARE(form().statusPanel(1)->text(), QStringLiteral("Selected: 0"));
    }

    // One option has to reach the table, the panel labels and the combined NID and TID text
    // together: TID 10 becomes "000A" in all three, while the NID stays decimal.
    void hexOptionRewritesCellsAndIsStored()
    {
        open(writeSample(QStringLiteral("a.bin")));
        auto* model = form().findChild<QTableView*>(QStringLiteral("LV2"))->model();
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("10"));
        form().action(QStringLiteral("mTid"))->trigger();
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("000A"));
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("TpTid"))->text(), QStringLiteral("000A"));
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("NoTp"))->text(),
                 QStringLiteral("NID: 1\nTID: 000A"));
        // Read from disk while the program is still running, so the option must be stored when it
        // changes and not when the window closes.
        const config::Profile ini = config::Profile::fromFile(iniPath().toStdString());
        QVERIFY(config::loadOptionSet(ini).hexTransportStreamId);
    }

    void panelCheckBoxChangesTheChannel()
    {
        open(writeSample(QStringLiteral("a.bin")));
        QCheckBox* lock = form().findChild<QCheckBox*>(QStringLiteral("ChLock"));
        QCOMPARE(lock->text(), QStringLiteral("OFF"));
        lock->click();
        QVERIFY(form().document().channelAt(0)->locked());
        QCOMPARE(lock->text(), QStringLiteral("ON"));
        QVERIFY(form().document().channelsModified());
        // An empty slot has nothing to change.
        focusSlot(3);
        // The click above left the document modified, so the mark is cleared first. Otherwise the
        // last check could not tell whether the click on the empty slot changed anything. The box
        // must also fall back to unchecked.
        form().document().clearModified();
        lock->click();
        QVERIFY(!lock->isChecked());
        QVERIFY(!form().document().isModified());
    }

    // Takes the settings the whole way: from the document into the window, through OK back into
    // the document, into a file, and out of it again. The one window object is used throughout, so
    // the reference stays good across New and Open.
    void baseChannelWindowRoundTrip()
    {
        open(writeSample(QStringLiteral("a.bin")));
        // With the option on, saving would replace the entered frequency and FEC, and the values
        // read back would not be the ones set here.
        setOption(&config::OptionSet::saveInvalidBaseChannel, false);
        form().action(QStringLiteral("bBase"))->trigger();
        BaseChannelWindow& base = *windows_->baseChannelWindow;
        QVERIFY(base.isVisible());
        QVERIFY(!base.isModal());
        QCOMPARE(child<QLineEdit>(base, "Edit1")->text(), QStringLiteral("10892"));
        QCOMPARE(child<QComboBox>(base, "ComboBox2")->currentText(), QStringLiteral("3/4"));
        QCOMPARE(child<QComboBox>(base, "cTime")->currentText(), QStringLiteral("+02:00"));
        child<QLineEdit>(base, "Edit1")->setText(QStringLiteral("11000"));
        child<QComboBox>(base, "ComboBox2")->setCurrentIndex(5); // "1"
        child<QComboBox>(base, "cMenu")->setCurrentText(QStringLiteral("POL"));
        // The two spin boxes are linked: choosing channel 21 sets the frequency box to 471 without
        // a second entry.
        child<QSpinBox>(base, "udCh")->setValue(21);
        QCOMPARE(child<QSpinBox>(base, "udFreq")->value(), 471);
        QTest::mouseClick(child<QPushButton>(base, "bOk"), Qt::LeftButton);
        QVERIFY(!base.isVisible());
        QCOMPARE(form().document().settings().block[8], std::uint8_t(255));

        const QString copy = path(QStringLiteral("base.bin"));
        dialogs_->pushText(copy);
        dialogs_->push(DialogAnswer::Yes); // duplicate warning
        form().action(QStringLiteral("bSaveas"))->trigger();
        form().action(QStringLiteral("bNew"))->trigger();
        // Leaves a wrong value in the hidden window on purpose. When 11000 appears later, it must
        // have come from the opened file and not from text left over in the field.
        child<QLineEdit>(base, "Edit1")->setText(QStringLiteral("12345"));
        open(copy);
        form().action(QStringLiteral("mBase"))->trigger();
        QCOMPARE(child<QLineEdit>(base, "Edit1")->text(), QStringLiteral("11000"));
        QCOMPARE(child<QComboBox>(base, "ComboBox2")->currentText(), QStringLiteral("1"));
        QCOMPARE(child<QComboBox>(base, "cMenu")->currentText(), QStringLiteral("POL"));
        QCOMPARE(child<QSpinBox>(base, "udFreq")->value(), 471);
        QCOMPARE(child<QSpinBox>(base, "udCh")->text(), QStringLiteral("C21"));
        QCOMPARE(child<QSpinBox>(base, "udFreq")->text(), QStringLiteral("471 MHz"));
        // Esc acts as Cancel and keeps the settings.
        child<QLineEdit>(base, "Edit1")->setText(QStringLiteral("99999"));
        // The frequency in the document is compared afterwards: the 99999 typed before Escape must
        // not get there, although it stood in the field.
        QTest::keyClick(&base, Qt::Key_Escape);
        QVERIFY(!base.isVisible());
        QCOMPARE(QString::fromStdString(form().document().settings().baseFrequency), QStringLiteral("11000"));
    }

    // A language code the lists lack is added to its list and selected, once;
    // codes are 8-bit bytes and come back from the window byte for byte.
    void baseChannelWindowKeepsLanguageCodesTheListsLack()
    {
        open(writeSample(QStringLiteral("a.bin")));
        form().document().settings().menuLanguage = "GER";
        form().document().settings().audioLanguage = "\xA3UK";    // "ŁUK" in windows-1250
        form().document().settings().teletextLanguage = "\x81TX"; // 0x81: no character in windows-1250
        BaseChannelWindow& base = *windows_->baseChannelWindow;
        // Shows the window twice, because a code added on each showing would appear only the
        // second time: the menu list must have 6 entries in both rounds.
        for (int showing = 0; showing < 2; ++showing) {
            form().action(QStringLiteral("bBase"))->trigger();
            QVERIFY(QTest::qWaitForWindowExposed(&base));
            auto* menu = child<QComboBox>(base, "cMenu");
            QCOMPARE(menu->currentText(), QStringLiteral("GER"));
            QCOMPARE(menu->count(), 6);
            QCOMPARE(child<QComboBox>(base, "cAudio")->currentText(), QStringLiteral("ŁUK"));
            // A code that cannot be shown as text appears as "XXX" in the box. Pressing OK must
            // still leave the original bytes in the settings, which the comparisons after the loop
            // check.
            QCOMPARE(child<QComboBox>(base, "cSubtitle")->currentText(), QStringLiteral("XXX"));
            QTest::mouseClick(child<QPushButton>(base, "bOk"), Qt::LeftButton);
            QVERIFY(!base.isVisible());
        }
        QCOMPARE(form().document().settings().menuLanguage, std::string("GER"));
        QCOMPARE(form().document().settings().audioLanguage, std::string("\xA3UK"));
        QCOMPARE(form().document().settings().teletextLanguage, std::string("\x81TX"));
        // OK was pressed twice without touching a field, so what the window writes back has to
        // count as no change.
        QVERIFY(!form().document().isModified());
    }

    // OK in the base channel window is an unsaved change: closing the
    // program asks "Save changes?"; OK without a change asks nothing.
    void baseChannelWindowOkMarksTheDocumentModified()
    {
        const QString file = writeSample(QStringLiteral("a.bin"));
        open(file);
        setOption(&config::OptionSet::saveInvalidBaseChannel, false);
        BaseChannelWindow& base = *windows_->baseChannelWindow;
        form().action(QStringLiteral("bBase"))->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&base));
        QTest::mouseClick(child<QPushButton>(base, "bOk"), Qt::LeftButton);
        QVERIFY(!base.isVisible());
        QVERIFY(!form().document().isModified());

        form().action(QStringLiteral("bBase"))->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&base));
        child<QLineEdit>(base, "Edit1")->setFocus();
        // Selects the old text so that the keys that follow replace it instead of being added to
        // it.
        QTest::keyClick(child<QLineEdit>(base, "Edit1"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(child<QLineEdit>(base, "Edit1"), QStringLiteral("11000"));
        QTest::keyClick(child<QLineEdit>(base, "Edit1"), Qt::Key_Return); // Enter is OK
        QVERIFY(!base.isVisible());
        QVERIFY(form().document().isModified());

        // Cancel on the question keeps the program running; Yes saves.
        dialogs_->push(DialogAnswer::Cancel);
        QVERIFY(!form().close());
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Save changes?"));
        // The first Yes answers "Save changes?" and the second the duplicate warning, which the
        // sample raises on each save.
        dialogs_->push(DialogAnswer::Yes);
        dialogs_->push(DialogAnswer::Yes); // the sample's duplicate transponders
        QVERIFY(form().close());
        // The frequency is kept as two decimal digits to a byte with a zero in front: 11000
        // becomes 01 10 00, starting at byte 544.
        QCOMPARE(readFile(file).mid(544, 3), QByteArray("\x01\x10\x00", 3));
    }

    // Keys typed into the base channel window's fields stay there: the main
    // window's shortcuts (Enter edits a channel, Delete deletes the selected
    // ones, Ctrl+A selects every slot) do not reach through the tool window.
    void baseChannelWindowKeepsItsKeys()
    {
        open(writeSample(QStringLiteral("a.bin")));
        setOption(&config::OptionSet::saveInvalidBaseChannel, false);
        focusSlot(0);
        // Both counts are taken before the window opens. A key that got through to the main window
        // would delete a channel or raise a request and so change one of them.
        const int channels = form().document().channelCount();
        const auto requests = dialogs_->requests().size();
        BaseChannelWindow& base = *windows_->baseChannelWindow;
        form().action(QStringLiteral("bBase"))->trigger();
        // Waits until the window is active and not merely visible, because Qt matches shortcuts
        // against the active window.
        QVERIFY(QTest::qWaitForWindowActive(&base));
        child<QLineEdit>(base, "Edit1")->setFocus();
        QTest::keyClick(child<QLineEdit>(base, "Edit1"), Qt::Key_End);
        // With the cursor at the end of the text, Delete has nothing to remove in the field, yet
        // it still must not reach the main window's delete command.
        QTest::keyClick(child<QLineEdit>(base, "Edit1"), Qt::Key_Delete);
        QTest::keyClick(child<QLineEdit>(base, "Edit1"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(child<QLineEdit>(base, "Edit1"), Qt::Key_Delete);
        QCOMPARE(child<QLineEdit>(base, "Edit1")->text(), QString());
        QTest::keyClicks(child<QLineEdit>(base, "Edit1"), QStringLiteral("11000"));
        QCOMPARE(form().document().channelCount(), channels);
        // Only slot 1, focused at the start, may be selected; had Ctrl+A come through, the number
        // would be 999.
        QCOMPARE(
            form().findChild<QListView*>(QStringLiteral("LV1"))->selectionModel()->selectedIndexes().size(),
            1);
        QTest::keyClick(child<QLineEdit>(base, "Edit1"), Qt::Key_Return); // OK, not the channel editor
        QVERIFY(!base.isVisible());
        QCOMPARE(dialogs_->requests().size(), requests); // no channel editor, no question
        QCOMPARE(QString::fromStdString(form().document().settings().baseFrequency), QStringLiteral("11000"));
        QCOMPARE(form().document().channelCount(), channels);
        form().document().clearModified();
    }

    // Saving with the option on changes the document as well as the file. The sample starts with
    // 10892 and "3/4"; after the save the file holds 01 34 56 at byte 544, and the window shows
    // 13456 and "1/2".
    void invalidBaseParamsOptionRewritesTheFields()
    {
        open(writeSample(QStringLiteral("a.bin")));
        setOption(&config::OptionSet::saveInvalidBaseChannel, true);
        dialogs_->pushText(path(QStringLiteral("inv.bin")));
        dialogs_->push(DialogAnswer::Yes);
        form().action(QStringLiteral("bSaveas"))->trigger();
        const QByteArray bytes = readFile(path(QStringLiteral("inv.bin")));
        QCOMPARE(bytes.mid(544, 3), QByteArray("\x01\x34\x56", 3));
        form().action(QStringLiteral("bBase"))->trigger();
        QCOMPARE(child<QLineEdit>(*windows_->baseChannelWindow, "Edit1")->text(), QStringLiteral("13456"));
        QCOMPARE(child<QComboBox>(*windows_->baseChannelWindow, "ComboBox2")->currentText(),
                 QStringLiteral("1/2"));
    }

    // The command works on a file on disk and leaves the open document alone. A damaged image of
    // the right size is repaired in place, while a file one byte too long is refused and keeps its
    // bytes.
    void checksumCommand()
    {
        const QString file = writeSample(QStringLiteral("crc.bin"));
        QByteArray bytes = readFile(file);
        // Blocks are 132 bytes long and counted from byte 544, so this is byte 20 of block 40:
        // 5280 + 544 + 20 = 5844.
        bytes[40 * 132 + 544 + 20] = 'X'; // a channel name byte, block CRC now wrong
        writeFile(file, bytes);
        dialogs_->pushText(file);
        form().action(QStringLiteral("mChecksum"))->trigger();
        QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Info"));
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("CRC calculated."));
        const QByteArray fixed = readFile(file);
        QCOMPARE(fixed.size(), 32768);
        QVERIFY(fixed != bytes);
        // The first 130 bytes of the block, the altered one among them, must stay as they are. The
        // repair therefore lies in the block's last two bytes and does not undo the edit.
        QCOMPARE(fixed.mid(40 * 132 + 544, 130), bytes.mid(40 * 132 + 544, 130));
        QVERIFY(!form().document().isModified());

        const QString longer = writeSample(QStringLiteral("long.bin"), QByteArray(32769, '\xFF'));
        dialogs_->pushText(longer);
        form().action(QStringLiteral("mChecksum"))->trigger();
        QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Error"));
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Wrong file!!!"));
        QCOMPARE(readFile(longer), QByteArray(32769, '\xFF'));
    }

    // The path comes from the dropped URL, so no file name is queued, just the answer about
    // unsaved changes. The events are sent to the window directly, first the enter event, which
    // must be accepted, then the drop.
    void droppedFileOpensLikeOpen()
    {
        open(writeSample(QStringLiteral("a.bin")));
        changeSomething();
        const QString other =
            writeSample(QStringLiteral("dropped.bin"), buildSampleImage({{4, "Four", 4, false, 1, 1}}, {}));
        // Both events merely point to the data, so it has to live until they are dealt with; the
        // test deletes it at the end.
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(other)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&form(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        dialogs_->push(DialogAnswer::No);
        QApplication::sendEvent(&form(), &drop);
        // Waits for the result, which allows the file to be opened after the drop event itself has
        // returned.
        QTRY_COMPARE(form().document().channelCount(), 1);
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Save changes?"));
        QCOMPARE(form().windowTitle(), QStringLiteral("TRQEdit - Settings Editor v.1.4   [dropped.bin]"));
        delete mime;
    }

    void panelListsTheChannelsOfTheTransponder()
    {
        open(writeSample(QStringLiteral("a.bin")));
        auto* list = form().findChild<QListWidget*>(QStringLiteral("TpChList"));
        form().showChannelDetails(0, true);
        // Without the auto-show option, showing a channel leaves the list empty; it is filled by
        // the button.
        QCOMPARE(list->count(), 0);
        form().findChild<QPushButton*>(QStringLiteral("bChOnTp"))->click();
        // Transponder 1 (NID 1, TID 10) carries slots 1 and 2.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("2 - TVN"));
        list->setCurrentRow(1);
        // Setting the row only marks the line, so the choice itself is made by this call, which
        // brings the chosen channel into the channel panel.
        form().panelChannelChosen();
        QCOMPARE(form().findChild<QLabel*>(QStringLiteral("ChName"))->text(), QStringLiteral("2 - TVN"));
        // With the auto-show option every transponder shown fills the list.
        setOption(&config::OptionSet::autoShowTransponderChannels, true);
        // Index 2 is slot 3, the radio channel. It shares its transponder with slot 5, and both
        // lines must appear without the button being pressed.
        form().showChannelDetails(2, true);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("3 - RMF FM"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("5 - NoSid"));
        // A New empties the list rather than keep lines of freed channels.
        form().action(QStringLiteral("bNew"))->trigger();
        QCOMPARE(list->count(), 0);
    }

    void placementComesFromTheConfigurationFile()
    {
        // The running program has to end before the file is written, since a program that closes
        // stores its own placement there and the next start should read just these values.
        windows_.reset();
        writeFile(iniPath(), "[MainForm]\r\nTop=100\r\nLeft=120\r\nWidth=600\r\nHeight=500\r\n"
                             "[MRU]\r\nMRU1=/sat/x.bin\r\n");
        startProgram();
        // Width and Height describe the area inside the frame, while Top and Left give the corner
        // of the frame itself; hence geometry() here and frameGeometry() in the next check.
        QCOMPARE(form().geometry().size(), QSize(600, 500));
        QCOMPARE(form().frameGeometry().topLeft(), QPoint(120, 100));
        QCOMPARE(form().recentFiles().newest(), std::string("/sat/x.bin"));
        QCOMPARE(form().minimumSize(), QSize(400, 400));
    }

    // The folder does not exist, so the write fails after both questions were answered. The error
    // names the path, and the document stays modified, so the changes can still be saved
    // elsewhere.
    void failedWriteIsReportedAndKeepsTheChanges()
    {
        open(writeSample(QStringLiteral("a.bin")));
        changeSomething();
        const QString unreachable = path(QStringLiteral("no/such/folder/x.bin"));
        dialogs_->pushText(unreachable);
        dialogs_->push(DialogAnswer::Yes); // duplicate warning
        form().action(QStringLiteral("bSaveas"))->trigger();
        QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Error"));
        QVERIFY(dialogs_->requests().last().text.contains(unreachable));
        QVERIFY(form().document().isModified());
        QVERIFY(!QFile::exists(unreachable));
    }

    // Files are checked before they are opened: a FIFO is refused at once
    // instead of freezing the window.
    void openRefusesAFifoWithoutWaiting()
    {
        const QString fifo = path(QStringLiteral("fifo.bin"));
        // Opening a FIFO for reading waits until some process opens it for writing. Nothing does
        // so here, so a program that simply opened it would never return and the test would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        dialogs_->pushText(fifo);
        form().action(QStringLiteral("bOpen"))->trigger();
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Wrong file!!!"));
        QVERIFY(QFileInfo(fifo).isFile() == false);
    }

    // A save that cannot be done says why, in the system's words, and
    // leaves a read-only file or a FIFO as it was.
    void failedSaveNamesTheReason()
    {
        open(writeSample(QStringLiteral("a.bin")));
        changeSomething();
        // The old content is a marker: three bytes that are compared again after the failed save,
        // to show that the file was neither replaced nor cut short.
        const QString readOnly = writeSample(QStringLiteral("ro.bin"), QByteArray("old"));
        QFile::setPermissions(readOnly,
                              QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const QString fifo = path(QStringLiteral("fifo.bin"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        const struct {
            QString target;
            QString reason;
        } cases[] = {
            {readOnly, QStringLiteral("The file is read-only")},
            {fifo, QStringLiteral("Not a regular file")},
        };
        // The document stays modified after each failure, as the last check in the loop demands,
        // so the second round needs no new change.
        for (const auto& c : cases) {
            dialogs_->pushText(c.target);
            dialogs_->push(DialogAnswer::Yes); // duplicate warning
            form().action(QStringLiteral("bSaveas"))->trigger();
            QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Error"));
            QVERIFY2(dialogs_->requests().last().text.endsWith(c.reason),
                     qPrintable(dialogs_->requests().last().text));
            QVERIFY(form().document().isModified());
        }
        QCOMPARE(readFile(readOnly), QByteArray("old"));
        QVERIFY(!QFileInfo(fifo).isFile());

        // A write that fails on the way (the file size limit, as a full disk
        // would) gives the system's reason, not an unknown error.
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Writing past the size limit sends SIGXFSZ, which ends the process by default. It is
        // ignored before the limit is lowered, so the write returns an error instead.
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        // 16 KiB is half of the 32768 bytes of an image, so the save begins and then fails
        // partway. The hard limit is kept as it was, because a process without privileges could
        // not raise it again.
        const rlimit small{16 * 1024, saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
        dialogs_->pushText(path(QStringLiteral("full.bin")));
        dialogs_->push(DialogAnswer::Yes);
        form().action(QStringLiteral("bSaveas"))->trigger();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, oldHandler);
        // The checks come after the limit and the signal handler are restored. A failed check
        // leaves the test at once and would otherwise hand the small limit on to the tests that
        // follow.
        QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Error"));
        QVERIFY2(dialogs_->requests().last().text.endsWith(QStringLiteral("File too large")),
                 qPrintable(dialogs_->requests().last().text));
        // A write that broke off must not leave half an image under the chosen name.
        QVERIFY(!QFile::exists(path(QStringLiteral("full.bin"))));
    }

    // The LNB fields hold kHz in 32 bits: a value the field cannot hold is
    // refused by OK with a clear message, not wrapped around on save.
    void baseChannelWindowRefusesLnbOutOfRange()
    {
        open(writeSample(QStringLiteral("a.bin")));
        form().action(QStringLiteral("bBase"))->trigger();
        BaseChannelWindow& base = *windows_->baseChannelWindow;
        // Read as MHz, 9750000 is 9,750,000,000 kHz, while 32 bits reach 4,294,967,295. The
        // refusal keeps the window open, so the entry can be corrected.
        child<QLineEdit>(base, "Edit2")->setText(QStringLiteral("9750000"));
        QTest::mouseClick(child<QPushButton>(base, "bOk"), Qt::LeftButton);
        QVERIFY(base.isVisible());
        QCOMPARE(dialogs_->requests().last().caption, QStringLiteral("Error"));
        QVERIFY2(dialogs_->requests().last().text.contains(QStringLiteral("not a valid LNB frequency")),
                 qPrintable(dialogs_->requests().last().text));
    }

    // OK of the Lyngsat import window with more ticked channels than fit
    // before the end of the list: those that fit are transferred and the
    // main window says how many did not.
    void lyngsatChannelsThatDoNotFitAreCounted()
    {
        const QString folder = path(QStringLiteral("Lyngsat/Database/Astra"));
        QVERIFY(QDir().mkpath(folder));
        // The two tables lie in one folder and belong together: the last column of the channel
        // table names a transponder by its Idx, and all four channels refer to 1.
        const QList<std::pair<QString, QByteArray>> files = {
            {QStringLiteral("channels.csv"),
             "Full Name;Name;SID;Type;Encryption;Pack;Audio;Updated;Description;Tp.\n"
             "One;ONE;1;TV;;;;;;1\nTwo;TWO;2;TV;;;;;;1\nThree;THREE;3;TV;;;;;;1\nFour;FOUR;4;TV;;;;;;1\n"},
            {QStringLiteral("tp.csv"), "Idx;Frequency;Pol.;SR;FEC;TID;NID;Tp.;Provider;Updated\n"
                                       "1;11700;H;27500;3/4;11;1;;SES;\n"}};
        for (const auto& [name, bytes] : files) {
            // The file object lives for one round of the loop, so its data is written out and the
            // file closed before the import reads it.
            QFile f(folder + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        dialogs_->pushText(folder + QStringLiteral("/channels.csv"));
        // The steps are queued now and run when the import window opens during the command below,
        // so they have to be in place before the trigger. A check that fails inside them ends
        // these steps, not the test.
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<LyngsatImportWindow&>(d);
            // The list's Ctrl+A is sent once the window is active and the list has the focus, as
            // shortcuts depend on both.
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
            child<LyngsatListView>(w, "LV4")->setFocus();
            QTest::keyClick(child<LyngsatListView>(w, "LV4"), Qt::Key_A,
                            Qt::ControlModifier); // "Check all visible"
            QCOMPARE(child<QLabel>(w, "sCount")->text(), QStringLiteral("4"));
            child<QLineEdit>(w, "Edit1")->selectAll();
            // Starting at slot 998, two slots remain up to 999. ONE and TWO land at the indexes
            // 997 and 998, and THREE and FOUR are the two reported as left out.
            QTest::keyClicks(child<QLineEdit>(w, "Edit1"), QStringLiteral("998"));
            QTest::mouseClick(child<QPushButton>(w, "bOk"), Qt::LeftButton);
        });
        form().action(QStringLiteral("LyngsatDatabase1"))->trigger();
        QCOMPARE(dialogs_->requests().last().text,
                 QStringLiteral("2 channels did not fit in the 999 slots and were not imported."));
        const Document& doc = form().document();
        QCOMPARE(QString::fromStdString(doc.channelAt(997)->name()), QStringLiteral("ONE"));
        QCOMPARE(QString::fromStdString(doc.channelAt(998)->name()), QStringLiteral("TWO"));
        QCOMPARE(doc.channelCount(), 2);
    }

    // No command is triggered here: the windows exist as soon as the program has started, before
    // they are first shown. Other tests rely on this when they take a reference to the base
    // channel window before opening it.
    void windowsAreCreatedOnceAndKept()
    {
        QVERIFY(windows_->aboutWindow != nullptr);
        QVERIFY(windows_->lyngsatRecordWindow != nullptr);
        QCOMPARE(windows_->baseChannelWindow->windowTitle(), QStringLiteral("Base channel properties"));
        QCOMPARE(windows_->dvbImportWindow->windowTitle(), QStringLiteral("Import DVB"));
        QCOMPARE(windows_->baseChannelWindow->findChild<QGroupBox*>(QStringLiteral("grBase"))->title(),
                 QStringLiteral("Base channel properties"));
    }
};

// Supplies a main function that creates the QApplication and runs the private slots as tests. As
// the class with Q_OBJECT stands in a source file and not in a header, the moc output has to be
// included after it.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
