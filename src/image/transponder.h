// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/layout.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace trq {

// NID in the high 16 bits, TID in the low 16 bits: a transponder's identity
// and the form of a channel's transponder reference.
constexpr std::uint32_t makeNidTidKey(std::uint16_t nid, std::uint16_t tid)
{
    return static_cast<std::uint32_t>(nid) << 16 | tid;
}

// Satellite codes with a name; any other code is "another satellite".
inline constexpr std::uint16_t kSatHotBird = 318;
inline constexpr std::uint16_t kSatAstra = 32;
inline constexpr std::uint16_t kSatOther = 255; // what the transponder editor writes for its third choice

// One transponder: a 17-byte record
//   0 marker 0x0B | 1-4 frequency (8 BCD digits, 10 kHz) | 5 reserved |
//   6-8 symbol rate (6 BCD digits, 100 symbol/s) | 9-10 satellite code |
//   11-12 NID | 13-14 TID | 15 polarisation (8 H, 9 V) | 16 FEC code
// with cached frequency field, symbol-rate field, TID and NID that always
// equal their record bytes, and the duplicate mark kept by the transponder list.
class Transponder {
public:
    using Record = std::array<std::uint8_t, kTransponderRecordSize>;
    static constexpr std::uint8_t kMarker = 0x0B;
    static constexpr std::uint8_t kPolH = 8;
    static constexpr std::uint8_t kPolV = 9;

    // 0B 01 07 00 00 00 27 50 00 00 00 00 00 00 00 08 30: 10700.00 MHz,
    // 27500, satellite 0, NID 0, TID 0, H, FEC 3/4; duplicate mark clear.
    Transponder();
    Transponder(const Transponder&) = default; // duplicates the record, the cache and the duplicate mark
    Transponder& operator=(const Transponder&) = default;

    static const Record& defaultRecord();

    // The record validity test that ends a transponder table: byte 0 is 0x0B.
    static bool isValidRecord(std::span<const std::uint8_t, kTransponderRecordSize> r);

    // Decoder: when r is valid, copies it and refreshes the cache (not the
    // duplicate mark) and returns true; otherwise returns false and leaves
    // the transponder unchanged.
    bool decode(std::span<const std::uint8_t, kTransponderRecordSize> r);

    // Setters (record and cache together).
    void setFreq(std::uint32_t field);    // bytes 1-4
    void setSr(std::uint32_t field);      // bytes 6-8 and cache := low 24 bits
    void setTid(std::uint16_t tid);       // bytes 13-14
    void setNid(std::uint16_t nid);       // bytes 11-12
    void setSat(std::uint16_t code);      // bytes 9-10
    void setPol(char letter);             // 'H' -> 8, any other letter -> 9
    void setPol(std::string_view letter); // "H" -> 8, anything else -> 9
    void setFec(std::string_view text); // "1/2" 0x10, "2/3" 0x20, "5/6" 0x40, "7/8" 0x50, "1" 0x60, else 0x30
    void setDuplicate(bool on) { duplicate_ = on; }

    // Decoded values.
    std::uint32_t freq() const { return freq_; }
    std::uint32_t sr() const { return sr_; }
    std::uint16_t tid() const { return tid_; }
    std::uint16_t nid() const { return nid_; }
    std::uint32_t key() const { return makeNidTidKey(nid_, tid_); }
    bool duplicate() const { return duplicate_; }
    std::uint16_t sat() const;     // bytes 9-10
    std::string polLetter() const; // "H" when byte 15 is 8, otherwise "V"
    std::uint8_t fecCode() const { return record_[16]; }
    std::string fecText() const; // 0x10 "1/2" ... 0x50 "7/8", any other code "1"
    const Record& getRecord() const { return record_; }

    // Display texts: "10700,00" and "27500".
    std::string freqText() const;
    std::string srText() const;

private:
    Record record_;
    bool duplicate_ = false;
    std::uint32_t freq_ = 0;
    std::uint32_t sr_ = 0;
    std::uint16_t tid_ = 0;
    std::uint16_t nid_ = 0;
};

// FEC code <-> text as the record uses them.
std::string fecCodeText(std::uint8_t code);
std::uint8_t fecCodeFromText(std::string_view text);

} // namespace trq
