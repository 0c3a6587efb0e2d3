// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/layout.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace trq {

// ECM modes (flag bits 2-3).
inline constexpr int kEcmAuto = 0;
inline constexpr int kEcmManual = 1;
inline constexpr int kEcmFirstFromPmt = 2;
inline constexpr int kEcmFirstForCaId = 3;

// One channel: a 34-byte record
//   0-3 transponder reference (NID-TID key) | 4-5 SID |
//   6 flags: bit 0 active, 1 locked, 2-3 ECM mode, 4 manual AV PIDs,
//            5 kept as read, 6-7 DiSEqC (0 A .. 3 D) |
//   7-8 number | 9 PIN (1/0) | 10-11 sequence | 12-29 name area, PIDs, ECM field |
//   30 type (1 TV, 2 radio) | 31 group | 32-33 end marker 80 00
// The name area holds 16-bit characters (high byte 0, low byte the 8-bit
// code, kept byte for byte). Its size depends on the flags:
//   manual AV PIDs: name 12-21 (5 chars), PCR 22-23, video 24-25, audio 26-27, ECM field 28-29
//   else ECM mode 1 or 3: name 12-27 (8 chars), ECM field 28-29
//   else: name 12-29 (9 chars)
// Key, SID, number and name are cached and always equal the record.
class Channel {
public:
    using Record = std::array<std::uint8_t, kChannelRecordSize>;

    // Zeros except byte 6 = 0x01 (active, ECM Auto, DiSEqC A), byte 30 = 1
    // (TV) and byte 32 = 0x80; key, SID, number 0, empty name.
    Channel();
    Channel(const Channel&) = default; // duplicates the record and every cached field
    Channel& operator=(const Channel&) = default;

    static const Record& defaultRecord();

    // The record validity test that ends a channel group: bytes 32-33 are 80 00.
    static bool isValidRecord(std::span<const std::uint8_t, kChannelRecordSize> r);

    // Decoder: when r is valid, copies it, refreshes the cache, decodes the
    // name (stopping before the first zero code) and clears the high bytes of
    // the name characters in the held record; returns true. Otherwise returns
    // false and leaves the channel unchanged.
    bool decode(std::span<const std::uint8_t, kChannelRecordSize> r);

    // Setters (record and cache together).
    void setKey(std::uint32_t key);        // bytes 0-3
    void setSid(std::uint16_t sid);        // bytes 4-5
    void setNumber(std::uint16_t number);  // bytes 7-8
    void setName(std::string_view text);   // clears the name area of the current layout, cut to its capacity
    void setActive(bool on);               // flag bit 0
    void setLocked(bool on);               // flag bit 1
    void setEcmMode(int mode);             // flag bits 2-3 := mode & 3
    void setEcmField(std::uint16_t value); // bytes 28-29 (ECM PID or CA ID)
    void setManualPids(bool on);           // flag bit 4
    void setPids(std::uint16_t video, std::uint16_t audio, std::uint16_t pcr); // 24-25, 26-27, 22-23
    void setDiseqc(int value);                                                 // flag bits 6-7 := value & 3
    void setPin(bool on);                                                      // byte 9 := 1 or 0
    void setRadio(bool radio); // byte 30 := 2 for radio, 1 otherwise

    // Save position: byte 31 := group, bytes 10-11 := sequence; returns the
    // channel's own record for copying out.
    const Record& savePosition(std::uint8_t group, std::uint16_t sequence);

    // Cached and decoded values.
    std::uint32_t key() const { return key_; }
    std::uint16_t nid() const { return static_cast<std::uint16_t>(key_ >> 16); }
    std::uint16_t tid() const { return static_cast<std::uint16_t>(key_ & 0xFFFF); }
    std::uint16_t sid() const { return sid_; }
    std::uint16_t number() const { return number_; }
    const std::string& name() const { return name_; }
    const Record& getRecord() const { return record_; }

    std::uint8_t flags() const { return record_[6]; }
    bool active() const { return (record_[6] & 0x01) != 0; }
    bool locked() const { return (record_[6] & 0x02) != 0; }
    int ecmMode() const { return (record_[6] >> 2) & 0x03; }
    bool manualPids() const { return (record_[6] & 0x10) != 0; }
    int diseqc() const { return (record_[6] >> 6) & 0x03; }
    bool pin() const { return record_[9] == 1; }
    std::uint8_t type() const { return record_[30]; } // 1 TV, 2 radio
    bool isRadio() const { return record_[30] == 2; }
    std::uint16_t ecmField() const; // bytes 28-29
    std::uint16_t pcrPid() const;   // bytes 22-23
    std::uint16_t videoPid() const; // bytes 24-25
    std::uint16_t audioPid() const; // bytes 26-27
    std::uint8_t group() const { return record_[31]; }
    std::uint16_t sequence() const; // bytes 10-11

    // Name capacity of the current flags (5, 8 or 9 characters).
    int nameCapacity() const;

private:
    Record record_;
    std::uint32_t key_ = 0;
    std::uint16_t sid_ = 0;
    std::uint16_t number_ = 0;
    std::string name_;
};

// Name capacity for a flags byte: 5 with bit 4, else 8 with ECM mode 1 or 3, else 9.
int nameCapacityForFlags(std::uint8_t flags);

} // namespace trq
