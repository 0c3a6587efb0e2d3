// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import from...: the Lyngsat database, downloaded through the
// download library or opened from disk.
#include "config/paths.h"
#include "exchange/file_formats.h"
#include "exchange/lyngsat_file.h"
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/common/receiver_text.h"
#include "gui/common/std_conversions.h"
#include "gui/editors/editor_windows.h"
#include "gui/lyngsat/busy_call.h"
#include "gui/lyngsat/download_library.h"
#include "gui/lyngsat/lyngsat_import_window.h"
#include "gui/lyngsat/lyngsat_record_window.h"
#include "gui/lyngsat/satellite_windows.h"
#include "gui/main/main_window.h"

#include <QDir>
#include <QFile>

namespace trq::gui {
namespace {

QString DataFolder()
{
    return QString::fromStdString(config::dataFolder().string());
}

} // namespace

void TForm1::showLyngsatMessages(const std::vector<UserMessage>& messages)
{
    for (const UserMessage& m : messages) {
        dialogs_.error(this, m.caption.empty() ? appTitle() : QString::fromStdString(m.caption),
                       fromLinkText(m.text));
    }
}

bool TForm1::attachLyngsatWindow()
{
    if (windows_ == nullptr || windows_->FLyngsat == nullptr)
        return false;
    windows_->FLyngsat->attach(editor_.get(), windows_->FindForm.get(), windows_->FLyngEdit.get(),
                               [this](const std::function<EditResult()>& command) { runCommand(command); });
    return true;
}

void TForm1::InternetLyngsat1Click()
{
    if (!attachLyngsatWindow() || windows_->ImpLyngSel == nullptr)
        return;
    const DownloadLibrary library(DataFolder());
    const QString libraryCaption = QStringLiteral("TRQEdit - ") + library.fileName().toUpper();
    if (!library.exists()) {
        dialogs_.error(this, libraryCaption, library.complaint(LibraryOutcome{}, "Download"));
        return;
    }
    TImpLyngSel& selection = *windows_->ImpLyngSel;
    if (selection.run() != QDialog::Accepted || selection.mask() == 0)
        return;
    TFLyngsat& window = *windows_->FLyngsat;
    window.clearLists();

    // The library may take its time: the windows keep repainting meanwhile.
    const LibraryOutcome outcome = library.download(
        static_cast<std::uintptr_t>(winId()), selection.mask(), [this](const std::function<void()>& call) {
            runWithBusyIndicator(this, caption(QStringLiteral("TForm1"), QStringLiteral("InternetLyngsat1")),
                                 call);
        });
    if (outcome.status != LibraryStatus::Done) {
        dialogs_.error(this, libraryCaption, library.complaint(outcome, "Download"));
        return;
    }
    std::vector<UserMessage> problems;
    {
        BusyCursor busy;
        problems = LoadLyngsatSatellites(window.database(), LyngsatDatabaseFolder(config::dataFolder()),
                                         selection.tickedNames());
    }
    showLyngsatMessages(problems);
    const LyngsatDatabase& db = window.database();
    if (!problems.empty() && db.channels.EntryCount() == 0 && db.transponders.EntryCount() == 0)
        return; // nothing came that could be shown
    window.run();
}

void TForm1::LyngsatDatabase1Click()
{
    if (!attachLyngsatWindow())
        return;
    FileDialogRequest request = openFileRequest(FileFormatId::LyngsatDatabase); // OpenLyng
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("LyngsatDatabase1"));
    request.directory = QString::fromStdString(LyngsatDatabaseFolder(config::dataFolder()).string());
    const auto path = dialogs_.openFile(this, request);
    if (!path)
        return;
    TFLyngsat& window = *windows_->FLyngsat;
    std::vector<UserMessage> problems;
    {
        BusyCursor busy;
        problems = FileFormatOf(FileFormatId::LyngsatDatabase).openLyngsat(window.database(), toPath(*path));
    }
    if (!problems.empty()) {
        showLyngsatMessages(problems);
        return;
    }
    window.run();
}

} // namespace trq::gui
