// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/image_check.h"

#include "config/text_source.h"
#include "image/checksum.h"
#include "image/layout.h"

namespace trq::link {

// Builds the warning about a doubtful image in three steps: imageCheckTexts picks the wording,
// imageProblems lists what fails, and invalidImageWarning joins the two into one text. A key the
// language lacks, or no language at all, leaves the English default in place.
ImageCheckTexts imageCheckTexts(const config::TextSource* language)
{
    ImageCheckTexts texts;
    if (language == nullptr)
        return texts;
    if (auto t = language->text("Eeprom", "BadImage"))
        texts.notValid = std::move(*t);
    if (auto t = language->text("Eeprom", "NoSignature"))
        texts.noSignature = std::move(*t);
    return texts;
}

std::vector<std::string> imageProblems(std::span<const std::uint8_t> image, const ImageCheckTexts& texts)
{
    std::vector<std::string> problems;
    if (!hasImageSizeAndSignature(image))
        problems.push_back(texts.noSignature);
    for (const ChecksumProblem& p : verifyChecksums(image)) {
        // Tested before adding, so "..." appears only when a sixth problem exists. The signature
        // counts too: without it, six bad checksums give the signature, four checksums and "...".
        if (problems.size() == kImageProblemsListed) {
            problems.emplace_back("...");
            break;
        }
        problems.push_back(p.description);
    }
    return problems;
}

std::string invalidImageWarning(std::string_view file, const std::vector<std::string>& problems,
                                const ImageCheckTexts& texts)
{
    std::string text = texts.notValid;
    text += '\n';
    text += file;
    text += "\n\n";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += problems[i];
    }
    return text;
}

} // namespace trq::link
