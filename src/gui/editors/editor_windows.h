// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace trq::config {
class SettingsStore;
}

namespace trq::gui {

class Dialogs;
class BaseChannelWindow;
class CompareWindow;
class ConfigurationWindow;
class ReadWriteWindow;
class ChannelWindow;
class ExportWindow;
class ImportWindow;
class FindWindow;
class LyngsatRecordWindow;
class LyngsatImportWindow;
class SatelliteWindow;
class MainWindow;
class AboutWindow;
class SatelliteSelectionWindow;
class ForeignImportWindow;
class TransponderWindow;

// All windows of the program. They are created once, in a fixed order (the
// main window first), and live until the program ends.
class EditorWindows {
public:
    // `settings` holds trqedit.ini for every window (kept, not owned).
    EditorWindows(Dialogs& dialogs, config::SettingsStore& settings);
    // With a settings store of their own, read from the program's folder.
    explicit EditorWindows(Dialogs& dialogs);
    ~EditorWindows();
    EditorWindows(const EditorWindows&) = delete;
    EditorWindows& operator=(const EditorWindows&) = delete;

    // Shows the caption table's texts in every window but the main one.
    void applyCaptions();

private:
    EditorWindows(Dialogs& dialogs, std::unique_ptr<config::SettingsStore> own);
    std::unique_ptr<config::SettingsStore> ownSettings_;

public:
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<AboutWindow> aboutWindow;
    std::unique_ptr<BaseChannelWindow> baseChannelWindow;
    std::unique_ptr<ConfigurationWindow> configurationWindow;
    std::unique_ptr<ReadWriteWindow> readWriteWindow;
    std::unique_ptr<ChannelWindow> channelWindow;
    std::unique_ptr<FindWindow> findWindow;
    std::unique_ptr<ExportWindow> exportWindow;
    std::unique_ptr<ImportWindow> importWindow;
    std::unique_ptr<ForeignImportWindow> dvbImportWindow;
    std::unique_ptr<TransponderWindow> transponderWindow;
    std::unique_ptr<LyngsatImportWindow> lyngsatImportWindow;
    std::unique_ptr<SatelliteSelectionWindow> satelliteSelectionWindow;
    std::unique_ptr<SatelliteWindow> satelliteWindow;
    std::unique_ptr<ForeignImportWindow> pioneerImportWindow;
    std::unique_ptr<LyngsatRecordWindow> lyngsatRecordWindow;
    std::unique_ptr<CompareWindow> compareWindow; // the differences window
};

} // namespace trq::gui
