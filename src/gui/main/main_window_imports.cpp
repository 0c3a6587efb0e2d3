// File > Import from...: the DVB settings and Pioneer PATCH imports.
#include "gui/common/captions.h"
#include "gui/common/dialogs.h"
#include "gui/editors/editor_windows.h"
#include "gui/editors/find_window.h"
#include "gui/exchange/foreign_import_window.h"
#include "gui/main/main_window.h"

namespace trq::gui {
namespace {

const char* const kDvbFilter = "DVB settings (*.dvb)|*.dvb";
const char* const kPioneerFilter = "Pioneer PATCH (rcu, rsc, bin)|*.rcu;*.rsc;*.bin";

} // namespace

void TForm1::NokiaDVBsettings1Click()
{
    runForeignImport(windows_ != nullptr ? windows_->ImpDVB.get() : nullptr, QLatin1String(kDvbFilter));
}

void TForm1::PioneerPATCH1Click()
{
    runForeignImport(windows_ != nullptr ? windows_->ImpPion.get() : nullptr, QLatin1String(kPioneerFilter));
}

void TForm1::runForeignImport(TImpForeign* window, const QString& filter)
{
    if (window == nullptr) {
        return;
    }
    FileDialogRequest request;
    request.title = caption(QStringLiteral("TForm1"), QStringLiteral("ImportDialog"));
    request.filter = filter;
    const auto path = dialogs_.openFile(this, request);
    if (!path) {
        return;
    }
    window->attach(editor_.get(), windows_->FindForm.get(),
                   [this](const std::function<EditResult()>& command) { runCommand(command); });
    window->run(*path);
}

} // namespace trq::gui
