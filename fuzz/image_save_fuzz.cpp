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
    std::string edit1 = in.ConsumeRandomLengthString(12);
    std::string comboBox3 = in.ConsumeRandomLengthString(12);
    std::string edit2 = in.ConsumeRandomLengthString(12);
    std::string edit3 = in.ConsumeRandomLengthString(12);
    const int comboBox1 = in.ConsumeIntegralInRange(-1, static_cast<int>(kPolarisationItems.size()) - 1);
    const int comboBox2 = in.ConsumeIntegralInRange(-1, static_cast<int>(kBaseFecItems.size()) - 1);
    const bool shared = in.ConsumeBool();
    const bool polar = in.ConsumeBool();
    const bool dual = in.ConsumeBool();
    const bool saveInvalid = in.ConsumeBool();
    const std::vector<std::uint8_t> image = imageOf(in.ConsumeRemainingBytes<std::uint8_t>());

    Document doc;
    loadSettingsImage(doc, image, "fuzz");
    SystemSettings& s = doc.settings();
    s.baseFrequency = edit1;
    s.baseSymbolRate = comboBox3;
    s.lnbLow = edit2;
    s.lnbHigh = edit3;
    s.basePolarisation = comboBox1;
    s.baseFec = comboBox2;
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
    FUZZ_CHECK(loadSettingsImage(again, built, "again").Loaded());
    ImageBuffer rebuilt;
    FUZZ_CHECK(!buildSettingsImage(again, rebuilt, options).has_value());
    FUZZ_CHECK(built == rebuilt);
    return 0;
}
