// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of the image_load_fuzz target into the folder given
// as the only argument:
//  - full 32768-byte images of a few documents;
//  - short inputs: the same images from the directory (byte 284) on, cut
//    after the last byte that is not 0xFF. The fuzz target lays short inputs
//    into a blank image from byte 284 on, so these load as the full images do.

#include "document/image_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace trq;

void save(const std::filesystem::path& dir, const std::string& name, const std::uint8_t* data,
          std::size_t size)
{
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void addChannel(Document& doc, int slot, const std::string& name, int flags)
{
    auto ch = std::make_unique<Channel>();
    ch->setManualPids((flags & 1) != 0);
    ch->setEcmMode(flags >> 1 & 3);
    ch->setName(name);
    ch->setSid(static_cast<std::uint16_t>(slot * 3));
    ch->setKey(makeNidTidKey(1, static_cast<std::uint16_t>(slot % 4)));
    ch->setRadio(slot % 2 == 0);
    ch->setNumber(static_cast<std::uint16_t>(slot));
    doc.replaceChannel(slot - 1, std::move(ch));
}

void addTransponders(Document& doc, int count)
{
    for (int i = 0; i < count; ++i) {
        auto tp = std::make_unique<Transponder>();
        tp->setNid(1);
        tp->setTid(static_cast<std::uint16_t>(i % 6));
        doc.appendTransponder(std::move(tp));
        const int row = doc.transponderCount() - 1;
        doc.transponderAt(row).setDuplicate(doc.markDuplicateTransponders(doc.transponderAt(row).key(), row));
    }
}

void write(const std::filesystem::path& dir, const std::string& name, Document& doc)
{
    ImageBuffer image;
    if (buildSettingsImage(doc, image, {ImageDate{2024, 1, 1}, false}))
        throw std::runtime_error("cannot build " + name);
    save(dir, name + ".bin", image.data(), image.size());
    // The version tag is not needed: the loader never reads it.
    std::size_t end = kVersionTagOffset;
    while (end > kDirectoryOffset && image[end - 1] == 0xFF)
        --end;
    save(dir, name + "-short", image.data() + kDirectoryOffset, end - kDirectoryOffset);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds FOLDER\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    Document empty;
    write(dir, "empty", empty);

    Document small;
    addChannel(small, 1, "One", 0);
    addChannel(small, 5, "Five", 1);
    addChannel(small, 900, "Late", 2);
    addChannel(small, 999, "Last", 6);
    addTransponders(small, 8);
    small.settings().menuLanguage = "GER";
    write(dir, "small", small);

    Document full;
    for (int slot = 1; slot <= 60; ++slot)
        addChannel(full, slot * 3, "Ch" + std::to_string(slot), slot % 8);
    addTransponders(full, 40);
    write(dir, "groups", full);
    return 0;
}
