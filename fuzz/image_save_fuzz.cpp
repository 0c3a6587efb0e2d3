// SPDX-License-Identifier: GPL-3.0-or-later
// Loads arbitrary bytes as a settings image (an image that does not load
// leaves the empty document), sets the base channel window's fields to any
// text a user can type and any item of its lists, applies them as the
// window's OK does, then builds the image, loads it and builds it again: the
// two builds must be the same bytes.
//
// Input: the fields first, then the image bytes (32768 bytes or more: the
// image; shorter: laid into a blank image from the directory on).

#include "document/image_loader.h"
#include "document/image_writer.h"
#include "fuzz_check.h"
#include "image/layout.h"

#include <algorithm>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

namespace {

using namespace trq;

std::vector<std::uint8_t> imageOf(const std::vector<std::uint8_t>& data)
{
    if (data.size() >= kImageSize)
        return {data.begin(), data.begin() + kImageSize};
    std::vector<std::uint8_t> image(kImageSize, 0xFF);
    std::fill(image.begin(), image.begin() + kPrefixSize, 0x00);
    std::copy(data.begin(), data.begin() + std::min(data.size(), kImageSize - kDirectoryOffset),
              image.begin() + kDirectoryOffset);
    image[kSignatureOffset] = kSignature0;
    image[kSignatureOffset + 1] = kSignature1;
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    std::string frequency = in.ConsumeRandomLengthString(12);
    std::string symbolRate = in.ConsumeRandomLengthString(12);
    std::string lnbLow = in.ConsumeRandomLengthString(12);
    std::string lnbHigh = in.ConsumeRandomLengthString(12);
    // -1: no value
    const int polarisation = in.ConsumeIntegralInRange(-1, static_cast<int>(Polarisation::Vertical));
    const int fec = in.ConsumeIntegralInRange(-1, static_cast<int>(CodeRate::One));
    const bool shared = in.ConsumeBool();
    const bool polar = in.ConsumeBool();
    const bool dual = in.ConsumeBool();
    const bool saveInvalid = in.ConsumeBool();
    const std::vector<std::uint8_t> image = imageOf(in.ConsumeRemainingBytes<std::uint8_t>());

    Document doc;
    loadSettingsImage(doc, image, "fuzz");
    SystemSettings& s = doc.settings();
    s.baseFrequency = frequency;
    s.baseSymbolRate = symbolRate;
    s.lnbLow = lnbLow;
    s.lnbHigh = lnbHigh;
    s.basePolarisation =
        polarisation < 0 ? std::nullopt : std::optional(static_cast<Polarisation>(polarisation));
    s.baseFec = fec < 0 ? std::nullopt : std::optional(static_cast<CodeRate>(fec));
    s.sharedDish = shared;
    s.polarisationControl = polar;
    s.dualOscillator = dual;
    if (writeBaseChannel(s))
        return 0; // the window refuses the fields

    const BuildOptions options{ImageDate{2020, 2, 29}, saveInvalid};
    ImageBuffer built;
    if (buildSettingsImage(doc, built, options))
        return 0;
    Document again;
    FUZZ_CHECK(loadSettingsImage(again, built, "again").loaded());
    ImageBuffer rebuilt;
    FUZZ_CHECK(!buildSettingsImage(again, rebuilt, options).has_value());
    FUZZ_CHECK(built == rebuilt);
    return 0;
}
