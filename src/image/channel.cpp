// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel.h"

#include <algorithm>

namespace trq {

namespace {

constexpr TChannel::Record MakeDefault()
{
    TChannel::Record r{};
    r[6] = 0x01;
    r[30] = 1;
    r[32] = 0x80;
    return r;
}

constexpr TChannel::Record kDefaultRecord = MakeDefault();

constexpr std::size_t kNameStart = 12;

std::uint16_t Be16(const TChannel::Record& r, std::size_t at)
{
    return static_cast<std::uint16_t>(r[at] << 8 | r[at + 1]);
}

void PutBe16(TChannel::Record& r, std::size_t at, std::uint16_t v)
{
    r[at] = static_cast<std::uint8_t>(v >> 8);
    r[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

void SetBit(std::uint8_t& b, std::uint8_t mask, bool on)
{
    b = static_cast<std::uint8_t>(on ? (b | mask) : (b & ~mask));
}

} // namespace

int NameCapacityForFlags(std::uint8_t flags)
{
    if (flags & 0x10)
        return 5;
    const int ecm = (flags >> 2) & 0x03;
    if (ecm == kEcmManual || ecm == kEcmFirstForCaId)
        return 8;
    return 9;
}

TChannel::TChannel() : record_(kDefaultRecord) {}

const TChannel::Record& TChannel::DefaultRecord()
{
    return kDefaultRecord;
}

bool TChannel::IsValidRecord(std::span<const std::uint8_t, kChannelRecordSize> r)
{
    return r[32] == 0x80 && r[33] == 0x00;
}

bool TChannel::Decode(std::span<const std::uint8_t, kChannelRecordSize> r)
{
    if (!IsValidRecord(r))
        return false;
    std::ranges::copy(r, record_.begin());
    key_ = static_cast<std::uint32_t>(Be16(record_, 0)) << 16 | Be16(record_, 2);
    sid_ = Be16(record_, 4);
    number_ = Be16(record_, 7);
    const std::size_t limit = kNameStart + 2 * static_cast<std::size_t>(NameCapacityForFlags(record_[6]));
    name_.clear();
    bool ended = false;
    for (std::size_t at = kNameStart; at < limit; at += 2) {
        const std::uint8_t code = record_[at + 1];
        if (code == 0)
            ended = true;
        if (!ended)
            name_ += static_cast<char>(code);
        record_[at] = 0;
    }
    return true;
}

void TChannel::SetKey(std::uint32_t key)
{
    key_ = key;
    PutBe16(record_, 0, static_cast<std::uint16_t>(key >> 16));
    PutBe16(record_, 2, static_cast<std::uint16_t>(key & 0xFFFF));
}

void TChannel::SetSid(std::uint16_t sid)
{
    sid_ = sid;
    PutBe16(record_, 4, sid);
}

void TChannel::SetNumber(std::uint16_t number)
{
    number_ = number;
    PutBe16(record_, 7, number);
}

void TChannel::SetName(std::string_view text)
{
    name_.clear();
    const int capacity = NameCapacity();
    std::fill_n(record_.begin() + kNameStart, 2 * capacity, std::uint8_t{0});
    // A zero code ends a name in the record, so the text ends there too.
    for (int k = 0; k < capacity && static_cast<std::size_t>(k) < text.size() &&
                    text[static_cast<std::size_t>(k)] != '\0';
         ++k) {
        record_[kNameStart + 1 + 2 * static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(text[static_cast<std::size_t>(k)]);
        name_ += text[static_cast<std::size_t>(k)];
    }
}

void TChannel::SetActive(bool on)
{
    SetBit(record_[6], 0x01, on);
}

void TChannel::SetLocked(bool on)
{
    SetBit(record_[6], 0x02, on);
}

void TChannel::SetEcmMode(int mode)
{
    record_[6] = static_cast<std::uint8_t>((record_[6] & ~0x0C) | ((mode & 0x03) << 2));
}

void TChannel::SetEcmField(std::uint16_t value)
{
    PutBe16(record_, 28, value);
}

void TChannel::SetManualPids(bool on)
{
    SetBit(record_[6], 0x10, on);
}

void TChannel::SetPids(std::uint16_t video, std::uint16_t audio, std::uint16_t pcr)
{
    PutBe16(record_, 24, video);
    PutBe16(record_, 26, audio);
    PutBe16(record_, 22, pcr);
}

void TChannel::SetDiseqc(int value)
{
    record_[6] = static_cast<std::uint8_t>((record_[6] & 0x3F) | ((value & 0x03) << 6));
}

void TChannel::SetPin(bool on)
{
    record_[9] = on ? 1 : 0;
}

void TChannel::SetRadio(bool radio)
{
    record_[30] = radio ? 2 : 1;
}

const TChannel::Record& TChannel::SavePosition(std::uint8_t group, std::uint16_t sequence)
{
    record_[31] = group;
    PutBe16(record_, 10, sequence);
    return record_;
}

std::uint16_t TChannel::EcmField() const
{
    return Be16(record_, 28);
}
std::uint16_t TChannel::PcrPid() const
{
    return Be16(record_, 22);
}
std::uint16_t TChannel::VideoPid() const
{
    return Be16(record_, 24);
}
std::uint16_t TChannel::AudioPid() const
{
    return Be16(record_, 26);
}
std::uint16_t TChannel::Sequence() const
{
    return Be16(record_, 10);
}

int TChannel::NameCapacity() const
{
    return NameCapacityForFlags(record_[6]);
}

} // namespace trq
