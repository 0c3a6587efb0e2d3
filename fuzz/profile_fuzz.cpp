// SPDX-License-Identifier: GPL-3.0-or-later
// trqedit.ini and language files:
//  - profile text comes back byte for byte;
//  - the options read from it survive save and a second read;
//  - every message pattern the file can give goes through the safe formatter
//    with any values, and the result stays within the pattern's size plus
//    what its placeholders may add.
//
// Input: three values for the placeholders, then the file text.

#include "config/language.h"
#include "config/messages.h"
#include "config/options.h"
#include "config/profile.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

using namespace trq::config;

void checkFormat(std::string_view pattern, long long a, long long b, long long c)
{
    const std::string out = formatMessage(pattern, {a, b, c});
    // A placeholder takes at least two characters and gives at most 99.
    FUZZ_CHECK(out.size() <= pattern.size() + 3 * 99);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const long long a = in.ConsumeIntegral<long long>();
    const long long b = in.ConsumeIntegral<long long>();
    const long long c = in.ConsumeIntegral<long long>();
    const std::string text = in.ConsumeRemainingBytesAsString();

    const Profile profile = Profile::fromText(text);
    FUZZ_CHECK(profile.toText() == text);

    const OptionSet first = loadOptionSet(profile);
    Profile saved = profile;
    if (saveOptionSet(saved, first)) {
        const OptionSet second = loadOptionSet(saved);
        OptionSet expected = first;
        expected.delayText = std::to_string(*parseDelay(first.delayText));
        // A one-line value cannot hold a line break: the writer stores a space.
        for (std::string* value : {&expected.languageName, &expected.serialDevice}) {
            std::replace(value->begin(), value->end(), '\r', ' ');
            std::replace(value->begin(), value->end(), '\n', ' ');
        }
        FUZZ_CHECK(second == expected);
        Profile savedAgain = saved;
        FUZZ_CHECK(saveOptionSet(savedAgain, second));
        FUZZ_CHECK(savedAgain.toText() == saved.toText());
    }

    const LanguageTexts language(profile, "Fuzz");
    for (const std::string& pattern : filledMessageTable(&language))
        checkFormat(pattern, a, b, c);
    for (const std::string& pattern : filledLinkMessageTable(&language))
        checkFormat(pattern, a, b, c);
    checkFormat(text, a, b, c);
    return 0;
}
