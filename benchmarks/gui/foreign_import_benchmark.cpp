// SPDX-License-Identifier: GPL-3.0-or-later
// The DVB import window listing a full file (8192 rows) and showing it.
//   QT_QPA_PLATFORM=offscreen gui_foreign_import_benchmark
#include "gui/exchange/foreign_import_window.h"
#include "gui/exchange/foreign_rows_view.h"
#include "support/named_child.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace trq;
using namespace trq::gui;
using trq::gui::test::child;

namespace {

QString fullDvbFile(const QTemporaryDir& dir)
{
    QByteArray bytes(static_cast<qsizetype>(kForeignFileLimit), '\0');
    for (qsizetype at = 0; at < bytes.size(); at += 64) {
        bytes[at + 8] = (at / 64) % 50 == 0 ? 0 : 0x2A; // a packet entry every 50
        bytes[at + 27] = 1;
        const QByteArray name = "Channel " + QByteArray::number(at / 64);
        bytes.replace(at + 32, name.size(), name);
    }
    const QString path = dir.filePath(QStringLiteral("full.dvb"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// FormShow over a full file, then the shown window painted with the list at
// its end.
void BM_ListAndShowFullDvbFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = fullDvbFile(dir);
    ScriptedDialogs dialogs;
    ForeignImportWindow window(dialogs, ForeignFormat::Dvb, nullptr);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    for (auto _ : state) {
        window.prepareToShow(path);
        child<ForeignRowsView>(window, "LV3")->scrollToBottom();
        window.repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = child<ForeignRowsView>(window, "LV3")->model()->rowCount();
}
BENCHMARK(BM_ListAndShowFullDvbFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
