// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/transponder.h"

#include "image/bcd.h"

#include <algorithm>

namespace trq {

namespace {

constexpr TTrq_tp::Record kDefaultRecord = {0x0B, 0x01, 0x07, 0x00, 0x00, 0x00, 0x27, 0x50, 0x00,
                                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x30};

std::uint32_t Be(std::span<const std::uint8_t> r, std::size_t at, std::size_t n)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v = v << 8 | r[at + i];
    return v;
}

void PutBe(std::span<std::uint8_t> r, std::size_t at, std::size_t n, std::uint32_t v)
{
    for (std::size_t i = 0; i < n; ++i)
        r[at + i] = static_cast<std::uint8_t>(v >> (8 * (n - 1 - i)));
}

} // namespace

std::string FecCodeText(std::uint8_t code)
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
        return "1";
    }
}

std::uint8_t FecCodeFromText(std::string_view text)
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
    return 0x30;
}

TTrq_tp::TTrq_tp() : record_(kDefaultRecord)
{
    freq_ = Be(record_, 1, 4);
    sr_ = Be(record_, 6, 3);
}

const TTrq_tp::Record& TTrq_tp::DefaultRecord()
{
    return kDefaultRecord;
}

bool TTrq_tp::IsValidRecord(std::span<const std::uint8_t, kTransponderRecordSize> r)
{
    return r[0] == kMarker;
}

bool TTrq_tp::Decode(std::span<const std::uint8_t, kTransponderRecordSize> r)
{
    if (!IsValidRecord(r))
        return false;
    std::ranges::copy(r, record_.begin());
    freq_ = Be(record_, 1, 4);
    sr_ = Be(record_, 6, 3);
    tid_ = static_cast<std::uint16_t>(Be(record_, 13, 2));
    nid_ = static_cast<std::uint16_t>(Be(record_, 11, 2));
    return true;
}

void TTrq_tp::SetFreq(std::uint32_t field)
{
    freq_ = field;
    PutBe(record_, 1, 4, field);
}

void TTrq_tp::SetSr(std::uint32_t field)
{
    // The record holds 24 bits; the cache keeps exactly what the record holds.
    sr_ = field & 0xFFFFFF;
    PutBe(record_, 6, 3, sr_);
}

void TTrq_tp::SetTid(std::uint16_t tid)
{
    tid_ = tid;
    PutBe(record_, 13, 2, tid);
}

void TTrq_tp::SetNid(std::uint16_t nid)
{
    nid_ = nid;
    PutBe(record_, 11, 2, nid);
}

void TTrq_tp::SetSat(std::uint16_t code)
{
    PutBe(record_, 9, 2, code);
}

void TTrq_tp::SetPol(char letter)
{
    record_[15] = letter == 'H' ? kPolH : kPolV;
}

void TTrq_tp::SetPol(std::string_view letter)
{
    record_[15] = letter == "H" ? kPolH : kPolV;
}

void TTrq_tp::SetFec(std::string_view text)
{
    record_[16] = FecCodeFromText(text);
}

std::uint16_t TTrq_tp::Sat() const
{
    return static_cast<std::uint16_t>(Be(record_, 9, 2));
}

std::string TTrq_tp::PolLetter() const
{
    return record_[15] == kPolH ? "H" : "V";
}

std::string TTrq_tp::FecText() const
{
    return FecCodeText(record_[16]);
}

std::string TTrq_tp::FreqText() const
{
    return FrequencyFieldText(freq_);
}

std::string TTrq_tp::SrText() const
{
    return SymbolRateFieldText(sr_);
}

} // namespace trq
