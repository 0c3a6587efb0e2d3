// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/transponder.h"

#include "image/bcd.h"

#include <algorithm>

namespace trq {

namespace {

// Converts between the 17-byte transponder record and the values callers use. The record is the
// master copy; frequency, symbol rate, TID and NID are also cached as integers, so their setters
// write both places and a successful decode reloads all four. Satellite, polarisation and FEC have
// no cache and are read from the record on demand.
constexpr Transponder::Record kDefaultRecord = {0x0B, 0x01, 0x07, 0x00, 0x00, 0x00, 0x27, 0x50, 0x00,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x30};

// Joins n bytes, high byte first; n must be at most 4 to fit the result. BCD digits stay packed:
// 01 07 00 00 gives 0x01070000.
std::uint32_t be(std::span<const std::uint8_t> r, std::size_t at, std::size_t n)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v = v << 8 | r[at + i];
    return v;
}

// Stores the low n bytes of v, high byte first; higher bits are dropped.
void putBe(std::span<std::uint8_t> r, std::size_t at, std::size_t n, std::uint32_t v)
{
    for (std::size_t i = 0; i < n; ++i)
        r[at + i] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
}

} // namespace

std::string fecCodeText(std::uint8_t code)
{
    switch (code) {
    case 0x10:
        return "1/2";
    case 0x20:
        return "2/3";
    case 0x30:
        return "3/4";
    case 0x40:
        return "5/6";
    case 0x50:
        return "7/8";
    default:
        // Unknown codes land here with 0x60, so text does not preserve them: 0x00 reads as "1",
        // which converts back to 0x60.
        return "1";
    }
}

std::uint8_t fecCodeFromText(std::string_view text)
{
    if (text == "1/2")
        return 0x10;
    if (text == "2/3")
        return 0x20;
    if (text == "5/6")
        return 0x40;
    if (text == "7/8")
        return 0x50;
    if (text == "1")
        return 0x60;
    // "3/4" has no test of its own and shares this result with unrecognised text.
    return 0x30;
}

Transponder::Transponder() : record_(kDefaultRecord)
{
    // TID and NID need no loading here because their zero initial values match bytes 11-14 of the
    // default record.
    freq_ = be(record_, 1, 4);
    sr_ = be(record_, 6, 3);
}

const Transponder::Record& Transponder::defaultRecord()
{
    return kDefaultRecord;
}

bool Transponder::isValidRecord(std::span<const std::uint8_t, kTransponderRecordSize> r)
{
    return r[0] == kMarker;
}

bool Transponder::decode(std::span<const std::uint8_t, kTransponderRecordSize> r)
{
    if (!isValidRecord(r))
        return false;
    std::ranges::copy(r, record_.begin());
    freq_ = be(record_, 1, 4);
    sr_ = be(record_, 6, 3);
    tid_ = static_cast<std::uint16_t>(be(record_, 13, 2));
    nid_ = static_cast<std::uint16_t>(be(record_, 11, 2));
    return true;
}

void Transponder::setFreq(std::uint32_t field)
{
    freq_ = field;
    putBe(record_, 1, 4, field);
}

void Transponder::setSr(std::uint32_t field)
{
    // The record holds 24 bits; the cache keeps exactly what the record holds.
    sr_ = field & 0xFFFFFF;
    putBe(record_, 6, 3, sr_);
}

void Transponder::setTid(std::uint16_t tid)
{
    tid_ = tid;
    putBe(record_, 13, 2, tid);
}

void Transponder::setNid(std::uint16_t nid)
{
    nid_ = nid;
    putBe(record_, 11, 2, nid);
}

void Transponder::setSat(std::uint16_t code)
{
    putBe(record_, 9, 2, code);
}

void Transponder::setPol(char letter)
{
    record_[15] = letter == 'H' ? kPolH : kPolV;
}

void Transponder::setPol(std::string_view letter)
{
    record_[15] = letter == "H" ? kPolH : kPolV;
}

void Transponder::setFec(std::string_view text)
{
    record_[16] = fecCodeFromText(text);
}

std::uint16_t Transponder::sat() const
{
    return static_cast<std::uint16_t>(be(record_, 9, 2));
}

std::string Transponder::polLetter() const
{
    // A decoded byte other than 8 reads as "V" but stays unchanged in the record until setPol
    // replaces it.
    return record_[15] == kPolH ? "H" : "V";
}

std::string Transponder::fecText() const
{
    return fecCodeText(record_[16]);
}

std::string Transponder::freqText() const
{
    return frequencyFieldText(freq_);
}

std::string Transponder::srText() const
{
    return symbolRateFieldText(sr_);
}

} // namespace trq
