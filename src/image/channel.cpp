// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/channel.h"

#include <algorithm>

namespace trq {

namespace {

// Holds one channel as its raw record, with the key, service id, number and name also kept as
// decoded members. Setters for those four update both copies, while the other setters and getters
// work on the record bytes alone. Flag byte 6 decides how many name characters fit, because the
// name area shares bytes with the PID and ECM fields. Set the ECM mode and manual-PID flag before
// the name, since changing them later does not shorten or rewrite it.
constexpr Channel::Record makeDefault()
{
    Channel::Record r{};
    // The defaults match setActive(true) and setRadio(false), and byte 32 makes the record pass
    // isValidRecord.
    r[6] = 0x01;
    r[30] = 1;
    r[32] = 0x80;
    return r;
}

constexpr Channel::Record kDefaultRecord = makeDefault();

constexpr std::size_t kNameStart = 12;

std::uint16_t be16(const Channel::Record& r, std::size_t at)
{
    return static_cast<std::uint16_t>(r[at] << 8 | r[at + 1]);
}

void putBe16(Channel::Record& r, std::size_t at, std::uint16_t v)
{
    r[at] = static_cast<std::uint8_t>(v >> 8);
    r[at + 1] = static_cast<std::uint8_t>(v & 0xFF);
}

void setBit(std::uint8_t& b, std::uint8_t mask, bool on)
{
    b = static_cast<std::uint8_t>(on ? (b | mask) : (b & ~mask));
}

} // namespace

// The name starts at byte 12 with two bytes per character, so each limit stops just before the
// next field in use: 5 ends at the PCR PID (byte 22), 8 at the ECM field (byte 28) and 9 at the
// radio byte (30). Manual PIDs are tested first because they need the shortest name.
int nameCapacityForFlags(std::uint8_t flags)
{
    if (flags & 0x10)
        return 5;
    const int ecm = (flags >> 2) & 0x03;
    if (ecm == kEcmManual || ecm == kEcmFirstForCaId)
        return 8;
    return 9;
}

Channel::Channel() : record_(kDefaultRecord) {}

const Channel::Record& Channel::defaultRecord()
{
    return kDefaultRecord;
}

bool Channel::isValidRecord(std::span<const std::uint8_t, kChannelRecordSize> r)
{
    return r[32] == 0x80 && r[33] == 0x00;
}

// A refused record leaves the object unchanged.
bool Channel::decode(std::span<const std::uint8_t, kChannelRecordSize> r)
{
    if (!isValidRecord(r))
        return false;
    std::ranges::copy(r, record_.begin());
    key_ = static_cast<std::uint32_t>(be16(record_, 0)) << 16 | be16(record_, 2);
    sid_ = be16(record_, 4);
    number_ = be16(record_, 7);
    // Uses the flags just copied in, so the copy must come first.
    const std::size_t limit = kNameStart + 2 * static_cast<std::size_t>(nameCapacityForFlags(record_[6]));
    name_.clear();
    bool ended = false;
    for (std::size_t at = kNameStart; at < limit; at += 2) {
        const std::uint8_t code = record_[at + 1];
        if (code == 0)
            ended = true;
        if (!ended)
            name_ += static_cast<char>(code);
        // Runs on after the name has ended, so high bytes are zeroed up to the limit. The stored
        // record can therefore differ from the input.
        record_[at] = 0;
    }
    return true;
}

void Channel::setKey(std::uint32_t key)
{
    key_ = key;
    putBe16(record_, 0, static_cast<std::uint16_t>(key >> 16));
    putBe16(record_, 2, static_cast<std::uint16_t>(key & 0xFFFF));
}

void Channel::setSid(std::uint16_t sid)
{
    sid_ = sid;
    putBe16(record_, 4, sid);
}

void Channel::setNumber(std::uint16_t number)
{
    number_ = number;
    putBe16(record_, 7, number);
}

// Cuts the text to the capacity under the current flags, and name_ keeps just what was stored. The
// text must not be a view of name_, which is cleared before the text is read.
void Channel::setName(std::string_view text)
{
    name_.clear();
    const int capacity = nameCapacity();
    // Clears leftovers of a longer old name and the high byte of each pair; "AB" then fills only
    // bytes 13 and 15.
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

void Channel::setActive(bool on)
{
    setBit(record_[6], 0x01, on);
}

void Channel::setLocked(bool on)
{
    setBit(record_[6], 0x02, on);
}

void Channel::setEcmMode(int mode)
{
    // Replaces bits 2 and 3 only: mode 2 turns flags 0x01 into 0x09. Higher bits of the mode are
    // dropped, so 5 acts as 1.
    record_[6] = static_cast<std::uint8_t>((record_[6] & ~0x0C) | ((mode & 0x03) << 2));
}

void Channel::setEcmField(std::uint16_t value)
{
    putBe16(record_, 28, value);
}

void Channel::setManualPids(bool on)
{
    setBit(record_[6], 0x10, on);
}

void Channel::setPids(std::uint16_t video, std::uint16_t audio, std::uint16_t pcr)
{
    // The record order is PCR, video, audio, unlike the parameters. Without the manual-PID flag
    // these bytes can hold name characters, which this would overwrite.
    putBe16(record_, 24, video);
    putBe16(record_, 26, audio);
    putBe16(record_, 22, pcr);
}

void Channel::setDiseqc(int value)
{
    record_[6] = static_cast<std::uint8_t>((record_[6] & 0x3F) | ((value & 0x03) << 6));
}

void Channel::setPin(bool on)
{
    record_[9] = on ? 1 : 0;
}

void Channel::setRadio(bool radio)
{
    record_[30] = radio ? 2 : 1;
}

// Returns a reference to the live record, so later setters change what the caller sees; copy it to
// keep a snapshot.
const Channel::Record& Channel::savePosition(std::uint8_t group, std::uint16_t sequence)
{
    record_[31] = group;
    putBe16(record_, 10, sequence);
    return record_;
}

std::uint16_t Channel::ecmField() const
{
    return be16(record_, 28);
}
std::uint16_t Channel::pcrPid() const
{
    return be16(record_, 22);
}
std::uint16_t Channel::videoPid() const
{
    return be16(record_, 24);
}
std::uint16_t Channel::audioPid() const
{
    return be16(record_, 26);
}
std::uint16_t Channel::sequence() const
{
    return be16(record_, 10);
}

int Channel::nameCapacity() const
{
    return nameCapacityForFlags(record_[6]);
}

} // namespace trq
