// SPDX-License-Identifier: GPL-3.0-or-later
// The program in another language as a user meets it: language files saved
// by any editor, Qt's own texts translated with the program's, and main
// window captions that fit however long the language's words are. The real
// windows run offscreen; trqedit.ini and the language files live in a
// temporary program folder.
#include "config/language.h"
#include "gui/common/dialogs.h"
#include "gui/common/qt_translation.h"
#include "gui/editors/editor_windows.h"
#include "gui/main/main_window.h"
#include "gui/main/status_bar.h"
#include "sample_image.h"
#include "support/program_fixture.h"
#include "support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <memory>

using namespace trq;
using namespace trq::gui;
using namespace trq::gui::test;

namespace {

// A made-up language whose every text is 40 % longer than the English one
// (Polish letters appended), saved as UTF-8 without a byte order mark.
QByteArray longerLanguage()
{
    const QString padding = QStringLiteral("ąęłńóśźżĄĘŁŃÓŚŹŻ").repeated(20);
    QByteArray out;
    std::string_view section;
    for (const config::LanguageKey& k : config::languageKeys()) {
        if (k.section != section) {
            section = k.section;
            out += "[" + QByteArray(section.data(), static_cast<qsizetype>(section.size())) + "]\r\n";
        }
        const QString english = QString::fromUtf8(k.english.data(), static_cast<qsizetype>(k.english.size()));
        const auto extra = static_cast<qsizetype>(std::ceil(english.size() * 0.4));
        out += QByteArray(k.key.data(), static_cast<qsizetype>(k.key.size())) + "=" +
               (english + padding.left(extra)).toUtf8() + "\r\n";
    }
    return out;
}

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

class LanguagesTest : public QObject, protected trq::gui::test::ProgramFixture {
    Q_OBJECT

private:
    void writeLanguage(const QString& name, const QByteArray& bytes)
    {
        QDir(home_->path()).mkpath(QStringLiteral("Languages"));
        QVERIFY(writeFile(home_->filePath(QStringLiteral("Languages/%1.ini").arg(name)), bytes));
    }

    void shipLanguages()
    {
        for (const char* name : {"English", "Polski"}) {
            writeLanguage(
                QLatin1String(name),
                readFile(QStringLiteral(TRQ_SOURCE_DIR "/data/Languages/%1.ini").arg(QLatin1String(name))));
        }
    }

    void startProgram(const QString& language = {})
    {
        if (!language.isEmpty()) {
            QVERIFY(writeFile(home_->filePath(QStringLiteral("trqedit.ini")),
                              "[Language]\r\nLang=" + language.toUtf8() + "\r\n"));
        }
        ProgramFixture::startProgram();
    }

    void chooseLanguage(const QString& name)
    {
        QAction* item = form().findChild<QAction*>(QStringLiteral("mLang_") + name);
        QVERIFY2(item != nullptr, qPrintable(name));
        item->trigger();
        QVERIFY(item->isChecked());
    }

    QToolButton* toolButton(const QString& actionName)
    {
        QAction* a = form().action(actionName);
        for (QToolBar* bar : form().findChildren<QToolBar*>()) {
            if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) {
                return b;
            }
        }
        return nullptr;
    }

    // The buttons of the next message box the program shows, read while it
    // is open; Esc then closes it.
    QStringList messageBoxButtons(DialogButtons buttons)
    {
        QStringList texts;
        QTimer::singleShot(0, this, [&texts] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            for (QAbstractButton* b : box->buttons()) {
                texts << plain(b->text());
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QtDialogs real;
        real.message(&form(), QStringLiteral("Question"), QStringLiteral("Save changes?"),
                     DialogIcon::Question, buttons);
        texts.sort();
        return texts;
    }

    // Every caption of the main window that the user cannot read whole: a
    // text wider than the widget showing it, a widget outside what its
    // window or scrolled panel shows, a tool button or menu hidden behind an
    // extension arrow.
    QStringList cutCaptions()
    {
        // What the user sees once the window has laid out its new texts.
        QApplication::processEvents();
        QStringList cut;
        const QRect window = form().rect();
        auto outside = [&](QWidget* w) {
            const QRect r(w->mapTo(&form(), QPoint(0, 0)), w->size());
            if (!window.contains(r)) {
                return true;
            }
            for (QWidget* p = w->parentWidget(); p != nullptr && p != &form(); p = p->parentWidget()) {
                if (auto* area = qobject_cast<QScrollArea*>(p)) {
                    const QRect inView(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
                    // Sideways the panels never scroll: what lies past the
                    // right edge is not seen.
                    if (inView.right() >= area->viewport()->width()) {
                        return true;
                    }
                }
            }
            return false;
        };
        for (QLabel* l : form().findChildren<QLabel*>()) {
            // Status panel 0 shows the file name and hints, cut at its edge.
            if (!l->isVisibleTo(&form()) || l->text().isEmpty() ||
                l->objectName().startsWith(QLatin1String("StatusPanel0"))) {
                continue;
            }
            const int needed = l->fontMetrics().horizontalAdvance(plain(l->text()));
            if (l->contentsRect().width() < needed || outside(l)) {
                cut << l->objectName() + QStringLiteral(" \"") + l->text() + QLatin1Char('"');
            }
        }
        for (QAbstractButton* b : form().findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty() || b->objectName().isEmpty() ||
                qobject_cast<QToolBar*>(b->parentWidget())) {
                continue;
            }
            if (b->isVisibleTo(&form()) && (b->width() < b->sizeHint().width() || outside(b))) {
                cut << b->objectName() + QStringLiteral(" \"") + b->text() + QLatin1Char('"');
            }
        }
        for (QToolBar* bar : form().findChildren<QToolBar*>()) {
            if (!bar->isVisibleTo(&form())) {
                continue;
            }
            for (QAction* a : bar->actions()) {
                QWidget* w = bar->widgetForAction(a);
                if (a->isSeparator() || !a->isVisible() || w == nullptr) {
                    continue;
                }
                if (!w->isVisibleTo(&form()) || w->width() < w->sizeHint().width() || outside(w)) {
                    cut << a->objectName() + QStringLiteral(" \"") + a->text() + QLatin1Char('"');
                }
            }
        }
        QMenuBar* menus = form().menuBar();
        for (QAction* a : menus->actions()) {
            const QRect r = menus->actionGeometry(a);
            if (a->isVisible() && (r.isEmpty() || !menus->rect().contains(r))) {
                cut << a->objectName() + QStringLiteral(" \"") + a->text() + QLatin1Char('"');
            }
        }
        for (QDockWidget* dock : form().findChildren<QDockWidget*>()) {
            // The title shares its bar with the float and close buttons.
            const int buttons = 2 * dock->style()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, dock);
            if (dock->isVisibleTo(&form()) &&
                dock->width() < dock->fontMetrics().horizontalAdvance(dock->windowTitle()) + buttons) {
                cut << dock->objectName() + QStringLiteral(" \"") + dock->windowTitle() + QLatin1Char('"');
            }
        }
        auto* lv2 = form().findChild<QTableView*>(QStringLiteral("LV2"));
        if (lv2->isVisibleTo(&form())) {
            QHeaderView* header = lv2->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                const QString title = lv2->model()->headerData(c, Qt::Horizontal).toString();
                if (header->sectionSize(c) < header->fontMetrics().horizontalAdvance(title)) {
                    cut << QStringLiteral("LV2.%1 \"").arg(c) + title + QLatin1Char('"');
                }
            }
        }
        return cut;
    }

    static void expectWhole(const QStringList& cut)
    {
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut off: ") + cut.join(QStringLiteral(", "))));
    }

    // Both lists' views, as the user switches them with the tool buttons.
    QStringList cutCaptionsInBothViews()
    {
        QStringList cut = cutCaptions();
        QTest::mouseClick(toolButton(QStringLiteral("bTpList")), Qt::LeftButton);
        cut << cutCaptions();
        QTest::mouseClick(toolButton(QStringLiteral("bChList")), Qt::LeftButton);
        return cut;
    }

private slots:
    void init() { createHome(); }

    void cleanup()
    {
        closeProgram();
        installQtTranslation(QString());
        endProgram(LeftoverAnswers::Allowed);
    }

    // A file saved by a Linux text editor: UTF-8 without a byte order mark.
    void aUtf8FileWithoutMarkShowsItsLetters()
    {
        writeLanguage(QStringLiteral("Mine"), "[Global]\r\nChannels=Kanały\r\n[Menu]\r\nFile=Plik\r\n");
        startProgram(QStringLiteral("Mine"));
        QCOMPARE(toolButton(QStringLiteral("bChList"))->text(), QStringLiteral("Kanały"));
        QCOMPARE(form().statusPanel(2)->text(), QStringLiteral("Kanały: 0"));
        QCOMPARE(plain(form().action(QStringLiteral("mFile"))->text()), QStringLiteral("Plik"));
    }

    void qtTextsFollowTheLanguage()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_pl.qm"))) {
            QSKIP("Qt's Polish translation (qt6-translations-l10n) is not installed");
        }
        shipLanguages();
        startProgram(QStringLiteral("English"));
        const QStringList english = messageBoxButtons(DialogButtons::YesNoCancel);
        QCOMPARE(english, (QStringList{"Cancel", "No", "Yes"}));

        chooseLanguage(QStringLiteral("Polski"));
        QCOMPARE(messageBoxButtons(DialogButtons::YesNoCancel), (QStringList{"Anuluj", "Nie", "Tak"}));
        QCOMPARE(messageBoxButtons(DialogButtons::Ok), QStringList{"OK"});

        // The Open dialog (Qt's own, as on a desktop without a native one).
        QString cancel;
        QTimer::singleShot(0, this, [&cancel] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
                cancel = plain(box->button(QDialogButtonBox::Cancel)->text());
            }
            dialog->reject();
        });
        FileDialogRequest request;
        request.title = QStringLiteral("Otwórz");
        request.directory = home_->path();
        request.filter = QStringLiteral("TRQ4200 Settings (*.bin)|*.bin");
        QVERIFY(!QtDialogs().openFile(&form(), request));
        QCOMPARE(cancel, QStringLiteral("Anuluj"));

        // And back, at once.
        chooseLanguage(QStringLiteral("English"));
        QCOMPARE(messageBoxButtons(DialogButtons::YesNoCancel), english);
    }

    // The main window at its first-start size: every caption whole, in
    // Polish and in a language 40 % longer than English, chosen at start
    // and at run time.
    void mainWindowCaptionsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Polski") << QStringLiteral("Polski");
        QTest::newRow("40 % longer") << QStringLiteral("Longer");
    }

    void mainWindowCaptionsFit()
    {
        QFETCH(QString, language);
        shipLanguages();
        writeLanguage(QStringLiteral("Longer"), longerLanguage());
        startProgram(language);
        QCOMPARE(form().size(), QSize(725, 562));
        expectWhole(cutCaptionsInBothViews());

        chooseLanguage(QStringLiteral("English"));
        expectWhole(cutCaptionsInBothViews());
        // English leaves room for both tool bars on one line.
        QCOMPARE(form().findChild<QToolBar*>(QStringLiteral("ToolBar1"))->y(),
                 form().findChild<QToolBar*>(QStringLiteral("ToolBar2"))->y());
        chooseLanguage(language);
        expectWhole(cutCaptionsInBothViews());

        // A larger window keeps them whole too.
        form().resize(1000, 700);
        expectWhole(cutCaptionsInBothViews());
    }
};

QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
