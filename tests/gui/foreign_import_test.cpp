// Drives the DVB and Pioneer PATCH import windows (offscreen) from the main
// window's menu: the list with its check boxes and check modes, the checked
// count with its pictures, "Insert before", searching and the transfer.
#include "../exchange/foreign_fixture.h"
#include "document/document.h"
#include "gui/editors/editor_windows.h"
#include "gui/editors/find_window.h"
#include "gui/exchange/foreign_import_window.h"
#include "gui/exchange/foreign_rows_model.h"
#include "gui/exchange/foreign_rows_view.h"
#include "gui/main/main_window.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace trq;
using namespace trq::gui;
using namespace trq::test;
using Kind = ScriptedDialogs::Kind;

class ForeignImportTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<EditorWindows> windows_;

    TForm1& form() { return *windows_->Form1; }
    Document& doc() { return form().document(); }
    TImpForeign& dvb() { return *windows_->ImpDVB; }

    QString write(const QString& name, const std::vector<std::uint8_t>& bytes)
    {
        const QString path = home_->filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path;
    }

    // The user clicks the check box of a row.
    static void clickCheckBox(ForeignRowsView* view, int row)
    {
        view->scrollTo(view->model()->index(row, 0));
        const QRect box = view->checkBoxRect(row);
        QVERIFY(!box.isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    }

    static void clickRow(QListView* view, int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect r = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, QPoint(r.right() - 4, r.center().y()));
    }

    static std::vector<int> tickedRows(const TImpForeign& w)
    {
        std::vector<int> rows;
        for (int r = 0; r < w.model().rowCount(); ++r)
            if (w.model().isTicked(r))
                rows.push_back(r);
        return rows;
    }

    QString slotName(int number) const
    {
        const TChannel* ch = windows_->Form1->document().ChannelAt(number - 1);
        return ch ? QString::fromStdString(ch->Name()) : QString();
    }

    // A DVB file: packet Astra with A, B (one transponder) and C; packet
    // Hotbird with D.
    QString sampleDvb()
    {
        return write(QStringLiteral("a.dvb"),
                     DvbBytes({DvbPacket("Astra"), DvbTv("A", 1), DvbTv("B", 1), DvbTv("C", 2, 12000),
                               DvbPacket("Hotbird"), DvbTv("D", 3, 11000)}));
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        qputenv("TRQEDIT_HOME", home_->path().toLocal8Bit());
        dialogs_ = std::make_unique<ScriptedDialogs>();
        windows_ = std::make_unique<EditorWindows>(*dialogs_);
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }

    void cleanup()
    {
        if (windows_ != nullptr)
            doc().ClearModified();
        windows_.reset();
        QCOMPARE(dialogs_->unexpectedCount(), 0);
        QVERIFY(dialogs_->allAnswered());
        dialogs_.reset();
        home_.reset();
    }

    void menuItemsOpenTheirDialogsWithTheirFilters()
    {
        QVERIFY(form().action(QStringLiteral("NokiaDVBsettings1"))->isEnabled());
        dialogs_->pushText(std::nullopt);
        form().action(QStringLiteral("NokiaDVBsettings1"))->trigger();
        dialogs_->pushText(std::nullopt);
        form().action(QStringLiteral("PioneerPATCH1"))->trigger();
        const auto& requests = dialogs_->requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].kind, Kind::OpenFile);
        QCOMPARE(requests[0].file.filter, QStringLiteral("DVB settings (*.dvb)|*.dvb"));
        QCOMPARE(requests[0].file.title, QStringLiteral("Import from"));
        QCOMPARE(requests[1].file.filter, QStringLiteral("Pioneer PATCH (rcu, rsc, bin)|*.rcu;*.rsc;*.bin"));
    }

    void packetClickTicksItsChannelsAndOkInsertsBeforeTheSlot()
    {
        dialogs_->pushText(sampleDvb());
        dialogs_->pushWindow([this](QDialog& d) {
            auto& w = static_cast<TImpForeign&>(d);
            QCOMPARE(w.windowTitle(), QStringLiteral("Import DVB"));
            QCOMPARE(w.LV3->model()->rowCount(), 6);
            QCOMPARE(w.ChCount->text(), QStringLiteral("6"));
            QVERIFY(w.pPackets->isChecked());
            clickCheckBox(w.LV3, 0); // packet Astra: A, B and C follow
            QCOMPARE(tickedRows(w), (std::vector<int>{0, 1, 2, 3}));
            QCOMPARE(w.SelCount->text(), QStringLiteral("4"));
            clickCheckBox(w.LV3, 0); // and off again
            QCOMPARE(tickedRows(w), std::vector<int>{});
            clickCheckBox(w.LV3, 1);
            clickCheckBox(w.LV3, 2);
            clickCheckBox(w.LV3, 3);
            QCOMPARE(w.SelCount->text(), QStringLiteral("3"));
            QTest::keyClick(w.Edit1, Qt::Key_Backspace);
            QTest::keyClicks(w.Edit1, QStringLiteral("x5"));
            QCOMPARE(w.Edit1->text(), QStringLiteral("5")); // digits only
            QTest::mouseClick(w.bOk, Qt::LeftButton);
            QVERIFY(!w.isVisible());
        });
        form().action(QStringLiteral("NokiaDVBsettings1"))->trigger();
        QCOMPARE(slotName(5), QStringLiteral("A"));
        QCOMPARE(slotName(6), QStringLiteral("B"));
        QCOMPARE(slotName(7), QStringLiteral("C"));
        QCOMPARE(doc().ChannelCount(), 3);
        QCOMPARE(doc().TransponderCount(), 2);
        QCOMPARE(form().editor().SlotSelection().Focused(), 4);
        QVERIFY(form().action(QStringLiteral("bUndo"))->isEnabled());
        QCOMPARE(dvb().model().rowCount(), 0); // emptied on close
        form().action(QStringLiteral("bUndo"))->trigger();
        QCOMPARE(doc().ChannelCount(), 0);
    }

    void onSelectAndAllSelectedModes()
    {
        dvb().attach(&form().editor(), windows_->FindForm.get(), {});
        dvb().FormShow(sampleDvb());
        dvb().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dvb()));
        dvb().pSel->trigger();
        clickRow(dvb().LV3, 1);
        clickRow(dvb().LV3, 3, Qt::ControlModifier);
        clickCheckBox(dvb().LV3, 3);
        QCOMPARE(tickedRows(dvb()), (std::vector<int>{1, 3}));
        dvb().pAuto->trigger();
        clickRow(dvb().LV3, 5);
        QCOMPARE(tickedRows(dvb()), (std::vector<int>{1, 3, 5}));
        QCOMPARE(dvb().SelCount->text(), QStringLiteral("3"));
        dvb().pPackets->trigger(); // the mode stays for the run: put back the start choice
        dvb().hide();
    }

    void tooManyTickedRowsDisableOk()
    {
        std::vector<DvbRecipe> entries;
        for (int i = 0; i < 1000; ++i)
            entries.push_back(DvbTv("Ch" + std::to_string(i)));
        dvb().attach(&form().editor(), windows_->FindForm.get(), {});
        dvb().FormShow(write(QStringLiteral("big.dvb"), DvbBytes(entries)));
        dvb().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dvb()));
        QCOMPARE(dvb().LV3->model()->rowCount(), 1000);
        clickRow(dvb().LV3, 0);
        QTest::keyClick(dvb().LV3, Qt::Key_End, Qt::ShiftModifier);
        dvb().pSel->trigger();
        clickCheckBox(dvb().LV3, 999);
        QCOMPARE(dvb().SelCount->text(), QStringLiteral("1000"));
        QVERIFY(!dvb().bOk->isEnabled());
        QVERIFY(dvb().Image2->isVisible());
        QVERIFY(!dvb().Image1->isVisible());
        clickCheckBox(dvb().LV3, 999); // the whole selection off again
        clickRow(dvb().LV3, 0);
        dvb().pPackets->trigger();
        for (int row = 0; row < 301; ++row)
            clickCheckBox(dvb().LV3, row);
        QVERIFY(dvb().bOk->isEnabled());
        QVERIFY(dvb().Image1->isVisible()); // more than the receiver holds
        QVERIFY(!dvb().Image2->isVisible());
        dvb().hide();
    }

    void findButtonsSearchTheRows()
    {
        dvb().attach(&form().editor(), windows_->FindForm.get(), {});
        dvb().FormShow(sampleDvb());
        dvb().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dvb()));
        dialogs_->pushWindow([](QDialog& d) {
            auto& f = static_cast<TFindForm&>(d);
            f.Edit1->setText(QStringLiteral("bird"));
            f.bFind->click();
        });
        QTest::mouseClick(dvb().bFind, Qt::LeftButton);
        QCOMPARE(dvb().LV3->currentIndex().row(), 4);
        QVERIFY(dvb().LV3->selectionModel()->isRowSelected(4, {}));
        windows_->FindForm->Edit1->setText(QStringLiteral("a"));
        QTest::mouseClick(dvb().bFindPrev, Qt::LeftButton);
        QCOMPARE(dvb().LV3->currentIndex().row(), 1);
        QTest::mouseClick(dvb().bFindNext, Qt::LeftButton); // B, C, Hotbird, D: none has an "a"
        QCOMPARE(dialogs_->requests().last().text, QStringLiteral("Search text not found!!!"));
        QVERIFY(dvb().LV3->selectionModel()->selectedRows().isEmpty());
        dvb().hide();
    }

    void pioneerMessagesAndTransfer()
    {
        // A file without a transponder table: the error box, nothing listed.
        dialogs_->pushText(
            write(QStringLiteral("t.rcu"), PatchBlock("TCS", PatchChannelTable({PatchChannelRecipe{"A"}}))));
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<TImpForeign&>(d);
            QCOMPARE(w.windowTitle(), QStringLiteral("Import Pioneer PATCH"));
            QCOMPARE(w.LV3->model()->rowCount(), 0);
            w.bCancel->click();
        });
        form().action(QStringLiteral("PioneerPATCH1"))->trigger();
        const auto& box = dialogs_->requests()[1];
        QCOMPARE(box.caption, QStringLiteral("Error"));
        QCOMPARE(box.text, QStringLiteral("Can't find channels or transponders!!!"));
        QCOMPARE(box.icon, DialogIcon::Error);

        PatchChannelRecipe first{"First"};
        first.tp = 2;
        PatchTpRecipe tp;
        tp.flags = 1;
        dialogs_->pushText(
            write(QStringLiteral("p.bin"), PatchBytes({PatchPacket("Sat"), first}, {PatchTpRecipe{}, tp})));
        dialogs_->pushWindow([](QDialog& d) {
            auto& w = static_cast<TImpForeign&>(d);
            QCOMPARE(w.ChCount->text(), QStringLiteral("2"));
            clickCheckBox(w.LV3, 0);
            w.Edit1->clear(); // empty: slot 1
            w.bOk->click();
        });
        form().action(QStringLiteral("PioneerPATCH1"))->trigger();
        QCOMPARE(slotName(1), QStringLiteral("Sat"));
        QCOMPARE(slotName(2), QStringLiteral("First"));
        QCOMPARE(doc().TransponderCount(), 1);
        QCOMPARE(QString::fromStdString(doc().TransponderAt(0).FreqText()), QStringLiteral("11800,00"));
    }

    void listsAFullFile()
    {
        std::vector<std::uint8_t> bytes(kForeignFileLimit, 0);
        for (std::size_t at = 0; at < bytes.size(); at += 64) {
            bytes[at + 8] = 0x2A;
            bytes[at + 32] = 'N';
        }
        dvb().attach(&form().editor(), windows_->FindForm.get(), {});
        dvb().FormShow(write(QStringLiteral("full.dvb"), bytes));
        dvb().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dvb()));
        QCOMPARE(dvb().LV3->model()->rowCount(), 8192);
        QCOMPARE(dvb().ChCount->text(), QStringLiteral("8192"));
        QTest::keyClick(dvb().LV3, Qt::Key_End);
        QCOMPARE(dvb().LV3->currentIndex().row(), 8191);
        QVERIFY(dvb().LV3->viewport()->rect().intersects(dvb().LV3->visualRect(dvb().LV3->currentIndex())));
        dvb().hide();
    }
};

QTEST_MAIN(ForeignImportTest)
#include "foreign_import_test.moc"
