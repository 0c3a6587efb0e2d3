// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of the dvb_import_fuzz and pioneer_import_fuzz
// targets into the folder given as the only argument (its subfolders
// dvb_import_fuzz and pioneer_import_fuzz), from the tests' own file
// generators. PATCH seeds are in the fuzz target's compact form: the block
// count, then each block from its offset 32 to the end of its table, padded
// to equal parts.

#include "foreign_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace trq::test;

void save(const std::filesystem::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> compact(const std::vector<std::uint8_t>& file)
{
    const std::size_t blocks = file.size() / 65536;
    std::size_t part = 0;
    for (std::size_t k = 0; k < blocks; ++k) {
        const std::size_t length = file[k * 65536 + 64] | file[k * 65536 + 65] << 8;
        part = std::max(part, 68 + length - 32);
    }
    std::vector<std::uint8_t> seed(1 + blocks * part, 0);
    seed[0] = static_cast<std::uint8_t>(blocks);
    for (std::size_t k = 0; k < blocks; ++k)
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(k * 65536 + 32), part,
                    seed.begin() + static_cast<std::ptrdiff_t>(1 + k * part));
    return seed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: trq_make_foreign_fuzz_seeds SEED_FOLDER\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];

    const std::filesystem::path dvb = root / "dvb_import_fuzz";
    DvbRecipe radio = dvbTv("Radio", 2, 12000);
    radio.type = 2;
    radio.nid = 0x013E;
    radio.fec = 6;
    const std::vector<std::uint8_t> packets = dvbBytes(
        {dvbPacket("Astra"), dvbTv("ABC", 1), dvbTv("Two", 1), radio, dvbPacket("Hotbird"), dvbTv("X", 3)});
    save(dvb, "packets.dvb", packets);
    save(dvb, "cut.dvb", std::vector<std::uint8_t>(packets.begin(), packets.end() - 20));
    save(dvb, "one.dvb", dvbBytes({dvbTv("One")}));

    const std::filesystem::path pioneer = root / "pioneer_import_fuzz";
    PatchChannelRecipe ecm{"Encrypted"};
    ecm.ecm = 0x0500;
    ecm.tp = 2;
    PatchChannelRecipe radioCh{"Radio"};
    radioCh.video = 0xFFFF;
    radioCh.tp = 3;
    PatchTpRecipe high;
    high.flags = 0x1B;
    high.nid = 0x013E;
    PatchTpRecipe badRate;
    badRate.srIndex = 40;
    const std::vector<PatchChannelRecipe> channels = {patchPacket("Sat"), PatchChannelRecipe{"First"}, ecm,
                                                      radioCh};
    save(pioneer, "builtin-rates", compact(patchBytes(channels, {PatchTpRecipe{}, high, badRate})));
    save(pioneer, "own-rates",
         compact(patchBytes(channels, {PatchTpRecipe{}, high, badRate},
                            std::vector<std::uint16_t>{27500, 22000})));
    save(pioneer, "no-transponders", compact(patchBlock("TCS", patchChannelTable(channels))));
    return 0;
}
