// SPDX-License-Identifier: GPL-3.0-or-later
// The file-format registry: every format described once, with what its
// dialogs and `trq batch` need and entry points that match what it claims.

#include "edit_fixture.h"
#include "exchange/file_formats.h"
#include "exchange/lyngsat_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace trq::test {
namespace {

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

TEST(fileFormats, EachFormatHasANameAFilterAndMatchingEntryPoints)
{
    for (const FileFormat& f : fileFormats()) {
        SCOPED_TRACE(std::string(f.name));
        EXPECT_FALSE(f.name.empty());
        // "Description|*.a;*.b|Description|*.*": pairs of a description and
        // patterns, every pattern an extension pattern.
        const std::vector<std::string> parts = split(f.filter, '|');
        ASSERT_GE(parts.size(), 2u);
        ASSERT_EQ(parts.size() % 2, 0u) << f.filter;
        for (std::size_t i = 0; i < parts.size(); i += 2) {
            EXPECT_FALSE(parts[i].empty()) << f.filter;
            for (const std::string& pattern : split(parts[i + 1], ';'))
                EXPECT_EQ(pattern.rfind("*.", 0), 0u) << f.filter;
        }
        // A save dialog's extension is one its own filter shows first.
        if (!f.defaultSuffix.empty()) {
            EXPECT_EQ(split(parts[1], ';')[0], "*." + std::string(f.defaultSuffix)) << f.filter;
        }

        EXPECT_TRUE(f.reads() || f.writes());
        // What is read into a list can be merged or transferred from it.
        EXPECT_EQ(f.readImport != nullptr, f.mergeImport != nullptr);
        EXPECT_EQ(f.readForeign != nullptr, f.transferForeign != nullptr);
        EXPECT_EQ(f.openDocument != nullptr, f.saveDocument != nullptr);
        // Every written format has an extension for its save dialog.
        if (f.writes()) {
            EXPECT_FALSE(f.defaultSuffix.empty());
        }
        // Every format can be used from `trq batch`; a listing only for what
        // is read into a list.
        EXPECT_FALSE(f.readCommand.empty() && f.writeCommand.empty());
        if (f.reads()) {
            EXPECT_FALSE(f.readCommand.empty());
        }
        if (!f.listCommand.empty()) {
            EXPECT_NE(f.readForeign, nullptr);
        }
        if (!f.writeCommand.empty()) {
            EXPECT_TRUE(f.writeExport != nullptr || f.saveLyngsat != nullptr);
        }

        EXPECT_EQ(&fileFormatOf(f.id), &f);
        EXPECT_EQ(findFileFormat(f.name), &f);
    }
    EXPECT_EQ(findFileFormat("png"), nullptr);
}

TEST(fileFormats, NamesIdsAndBatchCommandsAreUnique)
{
    std::set<std::string_view> names;
    std::set<FileFormatId> ids;
    std::set<std::string_view> commands;
    int commandCount = 0;
    for (const FileFormat& f : fileFormats()) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        EXPECT_TRUE(ids.insert(f.id).second) << f.name;
        for (const std::string_view word : {f.readCommand, f.listCommand, f.writeCommand}) {
            if (!word.empty()) {
                ++commandCount;
                EXPECT_TRUE(commands.insert(word).second) << word;
            }
        }
    }
    EXPECT_EQ(commands.size(), static_cast<std::size_t>(commandCount));
    EXPECT_EQ(ids.size(), 6u);
}

// The settings image is one format wherever it is chosen: open, save, the
// Read/Write window, the image import and the comparison share its filter.
TEST(fileFormats, SettingsImageIsOneFormat)
{
    const FileFormat& image = fileFormatOf(FileFormatId::SettingsImage);
    EXPECT_EQ(image.filter, "TRQ4200 Settings (*.bin)|*.bin|All files (*.*)|*.*");
    EXPECT_EQ(image.defaultSuffix, "bin");
    EXPECT_NE(image.openDocument, nullptr);
    EXPECT_NE(image.readImport, nullptr);
    EXPECT_EQ(image.readCommand, "import-bin");
}

class FileFormatReaders : public EditorTest {
protected:
    TempFolder folder_;
};

// Every reader refuses a file that is not there with the system's reason,
// and reads nothing.
TEST_F(FileFormatReaders, AMissingFileIsReportedByEveryReader)
{
    const std::filesystem::path missing = folder_ / "missing.file";
    int readers = 0;
    for (const FileFormat& f : fileFormats()) {
        SCOPED_TRACE(std::string(f.name));
        if (f.readImport) {
            ++readers;
            const ImportRead read = f.readImport(missing, config::defaultMessageTable());
            EXPECT_FALSE(read.messages.empty());
            EXPECT_TRUE(read.lists.channels.empty());
            EXPECT_TRUE(read.lists.transponders.empty());
        }
        if (f.readForeign) {
            ++readers;
            const ForeignImportList list = f.readForeign(missing);
            EXPECT_FALSE(list.messages().empty());
            EXPECT_EQ(list.rowCount(), 0);
        }
        if (f.openLyngsat) {
            ++readers;
            LyngsatDatabase db;
            EXPECT_FALSE(f.openLyngsat(db, missing).empty());
            EXPECT_EQ(db.channels.entryCount(), 0);
        }
        if (f.openDocument) {
            ++readers;
            EXPECT_FALSE(f.openDocument(editor, missing, config::defaultMessageTable()).opened());
        }
    }
    EXPECT_EQ(readers, 6); // bin (import, document), trq, dvb, pioneer, lyngsat
}

// What a format writes, its own reader reads back.
TEST_F(FileFormatReaders, AWrittenExchangeFileReadsBackThroughItsDescriptor)
{
    fill({4, 9, 30}, 3);
    const FileFormat& trq = fileFormatOf(FileFormatId::ExchangeFile);
    const auto path = folder_ / ("out." + std::string(trq.defaultSuffix));
    trq.writeExport(doc, path, gatherExport(editor, ExportChoice::All, ExportChoice::All),
                    defaultTextColumns());
    const ImportRead read = trq.readImport(path, config::defaultMessageTable());
    EXPECT_TRUE(read.messages.empty());
    EXPECT_EQ(read.lists.channels.size(), 3u);
    EXPECT_EQ(read.lists.transponders.size(), 3u);

    // The text export is written, never read.
    const FileFormat& text = fileFormatOf(FileFormatId::TextExport);
    EXPECT_FALSE(text.reads());
    text.writeExport(doc, folder_ / "out.txt", gatherExport(editor, ExportChoice::All, ExportChoice::None),
                     defaultTextColumns());
    EXPECT_GT(std::filesystem::file_size(folder_ / "out.txt"), 0u);
}

} // namespace
} // namespace trq::test
