// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document_change.h"
#include "image/channel.h"
#include "image/system_settings.h"
#include "image/transponder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trq {

// Number of slots of the channel slot list after every operation, and the
// capacities of the image writer (more are kept in the document, but only
// this many are written).
inline constexpr int kSlotCount = 999;
inline constexpr int kDocumentChannelCapacity = kChannelCapacity;         // 300
inline constexpr int kDocumentTransponderCapacity = kTransponderCapacity; // 150

// A document name of at most this many characters counts as "no file yet".
inline constexpr std::size_t kMinFileNameLength = 3;

// Icon of a slot (slot icon rule).
enum class SlotIcon {
    Empty, // no channel
    NoSid, // channel with SID 0
    Radio, // SID other than 0, type byte 2
    Tv,    // SID other than 0, any other type byte
};
SlotIcon slotIconFor(const Channel* channel);

// The open settings document: the channel slot list (999 slots, each empty or
// owning one channel; a channel's number field equals its 1-based slot
// position), the transponder list (rows owning transponders with their
// duplicate marks), the channel count, the modified flags (channels,
// transponders, system settings), the system settings (the values of the
// base channel properties window, including its 132-byte block buffer) and
// the file name.
//
// The methods here are the primitives that loading, writing and the editing
// commands are built from. They keep the channel count and the slot list's
// ownership consistent; they do not record undo information and do not set
// the modified flags (the editing commands do both). Every change is reported
// to the change listener (see document_change.h).
class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // ---- channel slot list -------------------------------------------------

    // Number of slots; kSlotCount between operations (an operation may insert
    // first and trim afterwards).
    int slotCount() const { return static_cast<int>(slots_.size()); }
    // The slot's channel, or null for an empty slot. Index is 0-based.
    const Channel* channelAt(int index) const;
    Channel* channelAt(int index);
    bool slotHasChannel(int index) const { return channelAt(index) != nullptr; }
    // Number of slots holding a channel.
    int channelCount() const { return channelCount_; }

    // Puts `channel` (may be null) into the slot and returns what it held.
    std::unique_ptr<Channel> replaceChannel(int index, std::unique_ptr<Channel> channel);
    // Empties the slot and returns its channel (null when it was empty).
    std::unique_ptr<Channel> takeChannel(int index);
    // Inserts a slot before `index` (0 .. slotCount()), empty or owning `channel`.
    void insertSlot(int index, std::unique_ptr<Channel> channel = nullptr);
    // Removes the slot and returns its channel (null for an empty slot).
    std::unique_ptr<Channel> removeSlot(int index);
    // Sets every channel's number field to its 1-based slot position.
    void renumberSlots();

    // Caption of a slot: the 1-based position, or the position, " - " and the
    // channel's name (8-bit codes as stored).
    std::string slotCaption(int index) const;
    SlotIcon slotIconAt(int index) const { return slotIconFor(channelAt(index)); }

    // ---- transponder list ---------------------------------------------------

    int transponderCount() const { return static_cast<int>(rows_.size()); }
    const Transponder& transponderAt(int row) const;
    Transponder& transponderAt(int row);
    // First row, in list order, whose NID-TID key equals `key`; -1 when none.
    // This is the transponder a channel with that reference belongs to.
    int findTransponderRow(std::uint32_t key) const;

    // Inserts a row before `row` (0 .. transponderCount()). The duplicate mark
    // is left as the object carries it; callers run MarkDuplicateTransponders.
    void insertTransponder(int row, std::unique_ptr<Transponder> transponder);
    void appendTransponder(std::unique_ptr<Transponder> transponder);
    // Removes the row and returns its transponder.
    std::unique_ptr<Transponder> removeTransponder(int row);
    // Puts `transponder` in the row and returns the one it held.
    std::unique_ptr<Transponder> replaceTransponder(int row, std::unique_ptr<Transponder> transponder);

    // Sets the duplicate mark of every row other than `exceptIndex` whose key
    // equals `key`; returns whether there was any. The caller stores the
    // result as the mark of the row at `exceptIndex`.
    bool markDuplicateTransponders(std::uint32_t key, int exceptIndex);
    // Before the row at `exceptIndex` leaves or changes its key: among the
    // other rows with `key`, a single remaining one loses its mark, two or
    // more keep (get) theirs.
    void recheckDuplicateTransponders(std::uint32_t key, int exceptIndex);
    // True when some row carries the duplicate mark.
    bool hasDuplicateTransponders() const;

    // ---- whole document -------------------------------------------------------

    // Frees every channel and transponder: 999 empty slots, no rows, channel
    // count 0. Modified flags, file name and system settings are kept.
    void clearLists();

    // System settings (base channel properties window values).
    const SystemSettings& settings() const { return settings_; }
    SystemSettings& settings() { return settings_; }
    // Call after changing settings() so the listener hears of it.
    void notifySettingsChanged();

    // ---- identity and modified flags ------------------------------------------

    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string name);
    // A file name of at most 2 characters means the document has no file yet.
    bool hasFileName() const { return fileName_.size() >= kMinFileNameLength; }

    bool channelsModified() const { return channelsModified_; }
    bool transpondersModified() const { return transpondersModified_; }
    // The system settings changed since the document was loaded or saved.
    bool settingsModified() const { return settingsModified_; }
    bool isModified() const { return channelsModified_ || transpondersModified_ || settingsModified_; }
    void setChannelsModified(bool on);
    void setTranspondersModified(bool on);
    void setSettingsModified(bool on);
    void clearModified();

    // ---- change reporting -------------------------------------------------------

    using ChangeListener = std::function<void(const DocumentChange&)>;
    // One listener (the main window); an empty function removes it.
    void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

    // While an update is open (nestable) changes are collected and reported
    // once, when the outermost update ends: the counterpart of a list update.
    void beginUpdate();
    void endUpdate();
    class UpdateScope {
    public:
        explicit UpdateScope(Document& doc) : doc_(doc) { doc_.beginUpdate(); }
        ~UpdateScope() { doc_.endUpdate(); }
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;

    private:
        Document& doc_;
    };

private:
    // Sets one of the modified flags; reports a change only when it flips.
    void setModifiedFlag(bool& flag, bool on);
    void report(const DocumentChange& change);
    void checkSlot(int index) const;
    void checkRow(int row) const;

    std::vector<std::unique_ptr<Channel>> slots_;
    int channelCount_ = 0;
    std::vector<std::unique_ptr<Transponder>> rows_;
    SystemSettings settings_;
    std::string fileName_;
    bool channelsModified_ = false;
    bool transpondersModified_ = false;
    bool settingsModified_ = false;

    ChangeListener listener_;
    int updateDepth_ = 0;
    DocumentChange pending_;
};

} // namespace trq
