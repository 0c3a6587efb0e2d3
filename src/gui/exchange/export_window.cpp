// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/exchange/export_window.h"

#include "config/profile.h"
#include "config/settings_store.h"
#include "exchange/file_formats.h"
#include "gui/common/access_keys.h"
#include "gui/common/dialogs.h"
#include "gui/common/std_conversions.h"
#include "gui/exchange/choice_window_layout.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <system_error>

namespace trq::gui {

// Lets the user choose what to export, asks for a file and writes it. run() sets the editor and
// the mode, then blocks in the dialog; the work is done in okClicked() while the window is still
// open, so a cancelled save dialog or a failed write returns the user to the choices. Only a
// written file updates the remembered folder and closes the window with Accepted, which run()
// reports as true. The column boxes start from the settings and are saved there after a text
// export.
ExportWindow::ExportWindow(Dialogs& dialogs, config::SettingsStore& settings, QWidget* parent)
    : KeptDialog(QStringLiteral("TFExport"), QStringLiteral("FExport"), parent), dialogs_(dialogs),
      settings_(settings)
{
    channelGroup_ = choiceGroup(
        this, "grCh", {{"rAll", &allChannels_}, {"rSel", &selectedChannels_}, {"rNon", &noChannels_}}, 0);
    transponderGroup_ = choiceGroup(
        this, "grTp",
        {{"rAllTp", &allTransponders_}, {"rSelTp", &selectedTransponders_}, {"rNoneTp", &noTransponders_}},
        0);

    textFormatGroup_ = new QGroupBox(this);
    textFormatGroup_->setObjectName(QStringLiteral("grFmt"));
    auto* fmt = new QGridLayout(textFormatGroup_);
    channelColumnsLabel_ = new QLabel(textFormatGroup_);
    channelColumnsLabel_->setObjectName(QStringLiteral("lCh"));
    transponderColumnsLabel_ = new QLabel(textFormatGroup_);
    transponderColumnsLabel_->setObjectName(QStringLiteral("lTp"));
    for (QLabel* l : {channelColumnsLabel_, transponderColumnsLabel_}) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
    }
    fmt->addWidget(channelColumnsLabel_, 0, 0);
    fmt->addWidget(transponderColumnsLabel_, 0, 1);
    const TextColumns initial = loadTextColumns(settings_.contents());
    // The transponder columns start at kColTpNumber, so that index is also the number of channel
    // columns before them.
    constexpr int kChannelBoxes = kColTpNumber;
    for (int i = 0; i < kTextColumnCount; ++i) {
        auto* box = new QCheckBox(textFormatGroup_);
        box->setObjectName(QString::fromLatin1(textColumnTable()[static_cast<std::size_t>(i)].box));
        box->setChecked(initial[static_cast<std::size_t>(i)]);
        columnBoxes_[static_cast<std::size_t>(i)] = box;
        const bool channel = i < kChannelBoxes;
        // Row 0 holds the two headings. Box 0 goes to row 1 on the left, and box kChannelBoxes
        // starts again at row 1 on the right.
        fmt->addWidget(box, 1 + (channel ? i : i - kChannelBoxes), channel ? 0 : 1);
    }

    const ChoiceWindowButtons buttons =
        layOutChoiceWindow(this, nullptr, channelGroup_, transponderGroup_, textFormatGroup_);
    okButton_ = buttons.ok;
    cancelButton_ = buttons.cancel;

    connect(okButton_, &QPushButton::clicked, this, &ExportWindow::okClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &ExportWindow::cancelClicked);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    applyCaptions();
}

void ExportWindow::setMode(ExportFormat mode)
{
    mode_ = mode;
    // The boxes are only disabled for the other format; their ticks stay for the next text export.
    textFormatGroup_->setEnabled(mode == ExportFormat::Text);
}

ExportChoice ExportWindow::channelChoice() const
{
    // None is the fallback: it also results when no button of the group is checked.
    return allChannels_->isChecked()        ? ExportChoice::All
           : selectedChannels_->isChecked() ? ExportChoice::Selected
                                            : ExportChoice::None;
}

ExportChoice ExportWindow::transponderChoice() const
{
    return allTransponders_->isChecked()        ? ExportChoice::All
           : selectedTransponders_->isChecked() ? ExportChoice::Selected
                                                : ExportChoice::None;
}

TextColumns ExportWindow::columns() const
{
    TextColumns c{};
    for (std::size_t i = 0; i < c.size(); ++i)
        c[i] = columnBoxes_[i]->isChecked();
    return c;
}

void ExportWindow::setColumns(const TextColumns& columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        columnBoxes_[i]->setChecked(columns[i]);
}

void ExportWindow::applyCaptions()
{
    KeptDialog::applyCaptions();
    giveButtonAccessKeys(this);
}

bool ExportWindow::run(Editor& editor, ExportFormat mode, const QString& startFolder)
{
    // The pointer is set only while the dialog runs. okClicked() does nothing without it, and
    // clearing it afterwards keeps no reference to an editor that may go away.
    editor_ = &editor;
    startFolder_ = startFolder;
    setMode(mode);
    const int result = dialogs_.execDialog(*this);
    editor_ = nullptr;
    return result == QDialog::Accepted;
}

void ExportWindow::okClicked()
{
    if (editor_ == nullptr)
        return;
    // ExportDialog
    const FileFormat& format =
        fileFormatOf(mode_ == ExportFormat::Text ? FileFormatId::TextExport : FileFormatId::ExchangeFile);
    FileDialogRequest request = saveFileRequest(format.id);
    request.confirmOverwrite = true;
    // The folder of the last written export wins; startFolder_ counts only until there is one.
    request.directory = exportFolder_.isEmpty() ? startFolder_ : exportFolder_;
    const auto path = dialogs_.saveFile(this, request);
    if (!path)
        return; // the window stays open
    // Read once, so that the file and the saved settings get the same columns.
    const TextColumns chosen = columns();
    try {
        // The selection is gathered only now, after a path was chosen, from the editor's state at
        // this moment.
        format.writeExport(editor_->doc(), toPath(*path),
                           gatherExport(*editor_, channelChoice(), transponderChoice()), chosen);
    } catch (const std::system_error& e) {
        // A std::system_error ends the attempt with a message. The window stays open, and neither
        // the folder nor the settings change.
        dialogs_.error(this, QStringLiteral("Error"), QString::fromLocal8Bit(e.what()));
        return;
    }
    exportFolder_ = QFileInfo(*path).absolutePath();
    // The columns apply to text exports only, so an exchange file leaves the stored choice as it
    // was.
    if (mode_ == ExportFormat::Text) {
        settings_.changeExportChoices(
            [&chosen](config::Profile& profile) { saveTextColumns(profile, chosen); });
    }
    // Reached only after the file was written; this is what makes run() return true.
    accept();
}

void ExportWindow::cancelClicked()
{
    reject();
}

} // namespace trq::gui
