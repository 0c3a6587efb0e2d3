// SPDX-License-Identifier: GPL-3.0-or-later
// The check an image gets before it is written into the receiver.

#include "config/language.h"
#include "image/checksum.h"
#include "image/layout.h"
#include "link/image_check.h"
#include "link_harness.h"

#include <gtest/gtest.h>

namespace trq::link {
namespace {

using Image = std::vector<std::uint8_t>;

// A blank image as the receiver accepts it: header, unused directory,
// every checksum right.
Image validImage()
{
    Image img(kImageSize);
    fillBlankImage(img);
    writeImageHeader(img);
    for (int k = 0; k < kDirectoryEntryCount; ++k)
        writeUnusedDirectoryEntry(img, k);
    // Comes last because the steps before it change bytes that the checksums cover.
    recalculateChecksums(img);
    return img;
}

// A valid image with `count` one-block tables whose blocks no longer match
// their CRC-16: exactly `count` checksum problems.
Image withChecksumProblems(int count)
{
    Image img = validImage();
    for (int k = 0; k < count; ++k) {
        // Each table gets a block of its own, so one damaged block adds exactly one problem.
        const int block = 10 + k;
        writeDirectoryEntry(img, k, static_cast<std::uint16_t>(0x0100 + k), 1, 0x0001,
                            static_cast<std::uint16_t>(block));
        setBlockLink(img, block, 0xFFFF);
        updateBlockCrc(img, block);
        // The bit is flipped after updateBlockCrc, which leaves the stored CRC stale. Doing it
        // earlier would give a valid block and no problem to find.
        img[blockOffset(block) + 5] ^= 0x01;
    }
    return img;
}

// Takes the image by value, so the caller's copy keeps its signature. Overwriting one byte is
// enough to break it.
Image withoutSignature(Image img)
{
    img[kSignatureOffset] = 'X';
    return img;
}

TEST(ImageCheck, ListsTheProblemsUpToALimit)
{
    const ImageCheckTexts texts;
    struct Case {
        const char* name;
        Image image;
        // Counts the entries of the returned list, including the closing "...". Up to five
        // problems are listed in full; "no signature, four more" has 1 + 1 + 4 = 6, so it gives
        // five texts and "...".
        std::size_t listed;
        bool signatureFirst;
        bool more; // "..." for the rest
    };
    const Case cases[] = {
        {"valid", validImage(), 0, false, false},
        {"one checksum", withChecksumProblems(1), 1, false, false},
        {"five checksums", withChecksumProblems(5), 5, false, false},
        {"six checksums", withChecksumProblems(6), 6, false, true},
        // The signature is part of the header: its CRC fails too.
        {"no signature", withoutSignature(validImage()), 2, true, false},
        {"no signature, three more", withoutSignature(withChecksumProblems(3)), 5, true, false},
        {"no signature, four more", withoutSignature(withChecksumProblems(4)), 6, true, true},
        {"random bytes", test::testImage(21), 6, true, true},
    };
    for (const Case& c : cases) {
        const auto problems = imageProblems(c.image, texts);
        ASSERT_EQ(problems.size(), c.listed) << c.name;
        // The valid image ends here, since front() and back() must not be called on an empty
        // vector.
        if (problems.empty())
            continue;
        EXPECT_EQ(problems.front() == "no settings image signature", c.signatureFirst) << c.name;
        EXPECT_EQ(problems.back() == "...", c.more) << c.name;
        const auto checksums = verifyChecksums(c.image);
        // The signature text has no counterpart in verifyChecksums, so it shifts the indexes by
        // one. For "no signature, four more" i runs from 1 to 4 and is compared with checksums 0
        // to 3; the "..." at 5 is left out.
        const std::size_t first = c.signatureFirst ? 1 : 0;
        for (std::size_t i = first; i < problems.size() - (c.more ? 1 : 0); ++i)
            EXPECT_EQ(problems[i], checksums.at(i - first).description) << c.name;
    }
}

TEST(ImageCheck, WarningNamesTheFileAndEachProblem)
{
    const ImageCheckTexts texts;
    EXPECT_EQ(invalidImageWarning("/tmp/a.bin",
                                  {"no settings image signature", "header: CRC-16 is 1, should be 2"}, texts),
              "This file is not a valid settings image:\n/tmp/a.bin\n\n"
              "no settings image signature\nheader: CRC-16 is 1, should be 2");
}

TEST(ImageCheck, TextsComeFromTheLanguage)
{
    // The lines end in CRLF, yet the expected texts below have no trailing carriage return, so the
    // parser must drop it.
    const auto language = config::LanguageTexts::fromText(
        "[Eeprom]\r\nBadImage=To nie jest poprawny obraz:\r\nNoSignature=brak sygnatury\r\n", "Polski");
    const ImageCheckTexts texts = imageCheckTexts(&language);
    EXPECT_EQ(texts.notValid, "To nie jest poprawny obraz:");
    EXPECT_EQ(texts.noSignature, "brak sygnatury");
    EXPECT_EQ(imageProblems(withoutSignature(validImage()), texts).front(), "brak sygnatury");
    // No language file: the English texts.
    EXPECT_EQ(imageCheckTexts(nullptr).notValid, ImageCheckTexts{}.notValid);
    // The section is there but the key is not: a missing text falls back to English on its own,
    // just as when there is no language file.
    const auto empty = config::LanguageTexts::fromText("[Eeprom]\r\n", "Other");
    EXPECT_EQ(imageCheckTexts(&empty).noSignature, "no settings image signature");
}

} // namespace
} // namespace trq::link
