// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document_cycle.h"
#include "document/editor.h"
#include "edit_fixture.h"
#include "image/checksum.h"
#include "image/layout.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trq {
namespace {

using test::makeChannel;
using test::makeTp;

// A message table whose texts differ from the built-in ones, to show which
// table a message was taken from.
config::MessageTable ownMessages()
{
    // The table starts as a copy of the built-in one, so entries not overwritten here keep their
    // usual text; a test that sees "Zly plik" or "CRC gotowe" knows the message came from the
    // table it passed in.
    config::MessageTable table = config::defaultMessageTable();
    table[config::kMsgWrongFile] = "Zly plik";
    table[config::kMsgCrcCalculated] = "CRC gotowe";
    return table;
}

// A document with two channels and one transponder, written as an image.
std::string writeSampleImage(const std::filesystem::path& file)
{
    // Slots are addressed from 0 but captioned from 1, so indexes 0 and 4 become "1 - One" and "5
    // - Five" after renumberSlots(). The empty slots between them let a reader of the image check
    // that positions survive.
    Document doc;
    doc.replaceChannel(0, makeChannel("One"));
    doc.replaceChannel(4, makeChannel("Five"));
    doc.appendTransponder(makeTp(1, 1));
    doc.renumberSlots();
    const SaveResult saved = saveDocumentFile(doc, file, BuildOptions{ImageDate{2024, 5, 6}});
    // A fatal ASSERT cannot be used here because the function returns a value; a failed save is
    // reported and the run goes on to readFile().
    EXPECT_TRUE(saved.saved());
    return readFile(file);
}

// Gives each test its own folder, document and editor. The editor works on doc_, so a test can act
// through either one and check the result on both.
class DocumentCycle : public ::testing::Test {
protected:
    // documentReplaced() puts the editor at its starting state for the still empty document before
    // a test uses it.
    DocumentCycle() : editor_(doc_) { editor_.documentReplaced(); }

    // An edited, unsaved document: one inserted slot with its undo step.
    void editSomething()
    {
        // This change goes straight to the document, past the editor, so documentReplaced() has to
        // follow before the editor runs a command. insertEmptySlot() then acts on the focused
        // first slot: "Edited" moves from index 0 to 1 and the command leaves an open undo step.
        doc_.replaceChannel(0, makeChannel("Edited"));
        doc_.renumberSlots();
        editor_.documentReplaced();
        editor_.insertEmptySlot();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(doc_.isModified());
        ASSERT_TRUE(editor_.channelUndo().hasOpenStep());
    }

    TempFolder dir_;
    // Must stay declared before editor_: members are built in declaration order and destroyed in
    // reverse, so the document is there when the editor is constructed and outlives it.
    Document doc_;
    Editor editor_;
};

// The document is edited first so that every reset has something to reset: a modified flag, an
// open undo step and other contents. Two channels and "5 - Five" can come only from the image,
// since the edited document holds a single channel.
TEST_F(DocumentCycle, OpenMakesTheImageTheDocumentAndStartsTheEditorOver)
{
    const auto file = dir_ / "a.bin";
    writeSampleImage(file);
    editSomething();

    const OpenResult opened = openDocumentFile(editor_, file);

    ASSERT_TRUE(opened.opened());
    EXPECT_TRUE(opened.messages.empty());
    EXPECT_EQ(doc_.fileName(), file.string());
    EXPECT_EQ(doc_.channelCount(), 2);
    EXPECT_EQ(doc_.slotCaption(4), "5 - Five");
    EXPECT_FALSE(doc_.isModified());
    // The old step describes slots of the replaced document, so undoing it on the new lists would
    // make no sense; opening has to drop it.
    EXPECT_FALSE(editor_.channelUndo().hasOpenStep());
    EXPECT_FALSE(editor_.undoEnabled());
    EXPECT_EQ(editor_.slotSelection().focused(), 0);
    EXPECT_TRUE(opened.edit.change.has(DocumentChange::Reset));
}

// One file that must not open, with the load status and the message box it should lead to.
struct RefusedOpen {
    const char* name;
    std::string bytes; // nothing written when empty
    LoadStatus status;
    MessageKind kind;
    const char* caption;
};

// DocumentCycle already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class RefusedOpens : public DocumentCycle, public ::testing::WithParamInterface<RefusedOpen> {};

TEST_P(RefusedOpens, LeaveTheEditedDocumentAsItWasAndSayWhyInTheirKindOfBox)
{
    const RefusedOpen& c = GetParam();
    const auto file = dir_ / "refused.bin";
    // For the "missing" case no file is created, so the open meets a path that does not exist.
    if (!c.bytes.empty())
        writeFile(file, c.bytes);
    editSomething();
    const std::string before = doc_.slotCaption(0);

    const OpenResult opened = openDocumentFile(editor_, file, ownMessages());

    EXPECT_FALSE(opened.opened());
    EXPECT_EQ(opened.load.status, c.status);
    // Fatal, because the checks below index messages[0].
    ASSERT_EQ(opened.messages.size(), 1u);
    EXPECT_EQ(opened.messages[0].kind, c.kind);
    EXPECT_EQ(opened.messages[0].message.text, "Zly plik");
    EXPECT_EQ(opened.messages[0].message.caption, c.caption);
    // This text is taken from the message table and is not marked as UTF-8, unlike the write
    // failure of a save, whose text contains the file path.
    EXPECT_FALSE(opened.messages[0].utf8);
    EXPECT_EQ(doc_.slotCaption(0), before);
    EXPECT_TRUE(doc_.isModified());
    // The open step and the modified flag must both survive: after a refused open the user can
    // still undo or save the earlier edit.
    EXPECT_TRUE(editor_.channelUndo().hasOpenStep());
    EXPECT_FALSE(opened.edit.change.has(DocumentChange::Reset));
}

// The size is tested at its edges: one byte less or more than kImageSize gives WrongFile. The last
// case has exactly the right size, so it gets past that check and fails on the signature, which is
// shown in a plain box without a caption. The count constructor of std::string is needed because a
// literal would end at its first zero byte.
INSTANTIATE_TEST_SUITE_P(Files, RefusedOpens,
                         ::testing::Values(RefusedOpen{"missing", "", LoadStatus::WrongFile,
                                                       MessageKind::Error, "TRQEdit"},
                                           RefusedOpen{"short", std::string(kImageSize - 1, '\0'),
                                                       LoadStatus::WrongFile, MessageKind::Error, "TRQEdit"},
                                           RefusedOpen{"long", std::string(kImageSize + 1, '\0'),
                                                       LoadStatus::WrongFile, MessageKind::Error, "TRQEdit"},
                                           RefusedOpen{"no signature", std::string(kImageSize, '\0'),
                                                       LoadStatus::WrongSignature, MessageKind::Plain, ""}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "no signature" becomes "no_signature".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(DocumentCycle, NewEmptiesTheListsAndNameButKeepsTheSystemSettings)
{
    const auto file = dir_ / "a.bin";
    writeSampleImage(file);
    ASSERT_TRUE(openDocumentFile(editor_, file).opened());
    editor_.insertEmptySlot();
    // Set after the open, which would otherwise put the image's settings over it; the value must
    // still be there once the lists are emptied.
    doc_.settings().lastChannel = "7";

    const EditResult result = startNewDocument(editor_);

    EXPECT_EQ(doc_.channelCount(), 0);
    EXPECT_EQ(doc_.transponderCount(), 0);
    // A new document has no channels but keeps its full row of empty slots.
    EXPECT_EQ(doc_.slotCount(), kSlotCount);
    EXPECT_FALSE(doc_.hasFileName());
    EXPECT_FALSE(doc_.isModified());
    EXPECT_FALSE(editor_.channelUndo().hasOpenStep());
    EXPECT_EQ(editor_.slotSelection().focused(), 0);
    EXPECT_EQ(doc_.settings().lastChannel, "7");
    EXPECT_TRUE(result.change.has(DocumentChange::Reset));
}

TEST_F(DocumentCycle, SaveWritesTheImageAndTakesItsName)
{
    editSomething();
    const auto file = dir_ / "saved.bin";

    const SaveResult saved = saveDocumentFile(doc_, file, BuildOptions{});

    EXPECT_TRUE(saved.saved());
    EXPECT_TRUE(saved.messages.empty());
    EXPECT_EQ(doc_.fileName(), file.string());
    EXPECT_FALSE(doc_.isModified());
    // Reading into a second document checks the bytes on disk rather than what doc_ still holds in
    // memory.
    Document reread;
    ASSERT_TRUE(loadSettingsImageFile(reread, file).loaded());
    EXPECT_EQ(reread.slotCaption(1), "2 - Edited"); // moved down by the inserted slot
}

TEST_F(DocumentCycle, SaveThatCannotWriteNamesFileAndReasonAndKeepsTheDocumentUnsaved)
{
    editSomething();
    // An earlier name is set so that the test can tell a kept name from one taken over from the
    // failed save.
    doc_.setFileName("old.bin");
    // The parent folder does not exist, so the image is built but cannot be written. That is why
    // built() is true below while the status is WriteFailed.
    const auto file = dir_ / "no such folder" / "x.bin";

    const SaveResult saved = saveDocumentFile(doc_, file, BuildOptions{});

    EXPECT_EQ(saved.status, SaveStatus::WriteFailed);
    EXPECT_TRUE(saved.built());
    EXPECT_EQ(saved.writeError, std::errc::no_such_file_or_directory);
    ASSERT_EQ(saved.messages.size(), 1u);
    const CycleMessage& m = saved.messages[0];
    EXPECT_EQ(m.kind, MessageKind::Error);
    EXPECT_EQ(m.message.caption, "Error");
    // The text is put together from the path and the system's reason on a second line, not taken
    // from the message table.
    EXPECT_EQ(m.message.text, "Cannot write " + file.string() + ":\n" + saved.writeError.message());
    EXPECT_TRUE(m.utf8);
    EXPECT_TRUE(doc_.isModified());
    EXPECT_EQ(doc_.fileName(), "old.bin");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A bad settings field stops the save before an image exists, so built() is false and no file
// appears, in contrast to a write failure. The message repeats the text of the field error, which
// also names the field.
TEST_F(DocumentCycle, SaveRefusesBaseChannelFieldsThatAreNoNumbersAndWritesNothing)
{
    editSomething();
    doc_.settings().lnbLow = "x1";
    const auto file = dir_ / "refused.bin";

    const SaveResult saved = saveDocumentFile(doc_, file, BuildOptions{});

    EXPECT_EQ(saved.status, SaveStatus::FieldError);
    EXPECT_FALSE(saved.built());
    ASSERT_TRUE(saved.fieldError.has_value());
    EXPECT_EQ(saved.fieldError->field, BaseChannelField::LnbLow);
    ASSERT_EQ(saved.messages.size(), 1u);
    EXPECT_EQ(saved.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(saved.messages[0].message.caption, "Error");
    EXPECT_EQ(saved.messages[0].message.text, saved.fieldError->message);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(doc_.isModified());
}

TEST_F(DocumentCycle, ChecksumsRepairAFileInPlaceAndReportFromTheGivenTable)
{
    const auto file = dir_ / "a.bin";
    std::string bytes = writeSampleImage(file);
    // XOR with 0x20 flips one bit, so the byte differs from the original whatever its value was,
    // while the stored checksum still belongs to the old data.
    bytes[blockOffset(40) + 5] ^= 0x20; // a channel name byte changed by hand
    writeFile(file, bytes);
    // Makes sure the damage is noticed before the repair; otherwise the empty result expected
    // afterwards would prove nothing. The span only views the string's bytes, so the string must
    // stay alive during the call.
    ASSERT_FALSE(verifyChecksums(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
                     .empty());

    const ChecksumResult result = recalculateFileChecksums(file, ownMessages());

    EXPECT_EQ(result.status, ChecksumStatus::Recalculated);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].kind, MessageKind::Information);
    EXPECT_EQ(result.messages[0].message.caption, "Info");
    EXPECT_EQ(result.messages[0].message.text, "CRC gotowe");
    const std::string repaired = readFile(file);
    EXPECT_TRUE(
        verifyChecksums(std::span(reinterpret_cast<const std::uint8_t*>(repaired.data()), repaired.size()))
            .empty());
    // The repair fits the checksums to the data and not the other way round, so the hand-made
    // change must still be there.
    EXPECT_EQ(repaired[blockOffset(40) + 5], bytes[blockOffset(40) + 5]);
}

// How a file is prepared for the checksum command.
enum class Prepare { Missing, Short, Long, ReadOnly, Folder };

struct RefusedChecksum {
    const char* name;
    Prepare prepare;
};

// Builds on the same fixture for its temporary folder; the document and editor play no part in
// these cases.
class RefusedChecksums : public DocumentCycle, public ::testing::WithParamInterface<RefusedChecksum> {};

// Each case prepares the target in its own way, runs the command once and expects the same error
// and an unchanged file.
TEST_P(RefusedChecksums, LeaveTheFileAsItWasWithTheWrongFileError)
{
    const auto file = dir_ / "target.bin";
    std::string bytes(kImageSize, '\x11'); // every checksum wrong
    switch (GetParam().prepare) {
    case Prepare::Missing:
        // Emptied so that the final comparison expects readFile() to give an empty string, that
        // is, the command must not create the file.
        bytes.clear();
        break;
    case Prepare::Short:
        bytes.resize(kImageSize - 1);
        break;
    case Prepare::Long:
        bytes.push_back('\x11');
        break;
    case Prepare::ReadOnly:
        if (::geteuid() == 0)
            GTEST_SKIP() << "the superuser may write any file";
        break;
    case Prepare::Folder:
        // A folder takes the file's place at the same path, so the path exists but cannot be
        // handled as an image.
        std::filesystem::create_directory(file);
        break;
    }
    if (GetParam().prepare != Prepare::Missing && GetParam().prepare != Prepare::Folder)
        writeFile(file, bytes);
    // Write permission is removed only after the contents are written, since the test could not
    // fill the file otherwise. Its size is right, so the refusal comes from the missing
    // permission.
    if (GetParam().prepare == Prepare::ReadOnly)
        ::chmod(file.c_str(), 0444);

    const ChecksumResult result = recalculateFileChecksums(file, ownMessages());

    EXPECT_EQ(result.status, ChecksumStatus::WrongFile);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(result.messages[0].message.caption, "Error");
    EXPECT_EQ(result.messages[0].message.text, "Zly plik");
    // A folder has no contents to compare.
    if (GetParam().prepare != Prepare::Folder) {
        EXPECT_EQ(readFile(file), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedChecksums,
                         ::testing::Values(RefusedChecksum{"missing", Prepare::Missing},
                                           RefusedChecksum{"short", Prepare::Short},
                                           RefusedChecksum{"long", Prepare::Long},
                                           RefusedChecksum{"read_only", Prepare::ReadOnly},
                                           RefusedChecksum{"folder", Prepare::Folder}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace trq
