// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Lyngsat database files: one folder per satellite under
// "Lyngsat/Database" in the program's folder, each with a channel file
// "channels.csv" and a transponder file "tp.csv". The folder carries the
// satellite's name in the file system's encoding (LyngsatFolderOf below).
//
// Text rules: 8-bit text kept byte for byte; lines end with LF, CR LF or CR
// (written with LF); fields are separated by ";" with no quoting. The first
// line is a header whose fields become the column captions; every later line
// is one record (a line end at the very end of the file starts no record).
// A header with more than nine ";" says the lines carry an eleventh field,
// the satellite name; otherwise every record gets the name of the folder
// that holds the file.
//
// Channel line: Full Name;Name;SID;Type;Encryption;Pack;Audio;Updated;
// Description;Tp.[;Satellite]. Only the first letter of Type counts ("R"
// radio, "T" TV, other letters the no-SID icon; the caption is "Radio" for
// "R" and "TV" otherwise). Tp. is the 1-based record number in the satellite's
// transponder file.
// Transponder line: Idx;Frequency;Pol.;SR;FEC;TID;NID;Tp.;Provider;Updated
// [;Satellite]. Idx is ignored when read: records are numbered as read.
//
// Reading several satellites one after another numbers the transponders on
// from those already loaded (b of them): the next file's records get b + 1,
// b + 2, ... and each "Tp." of the next channel file is raised by b. The
// channel file is read before its transponder file, so b is the same for
// both.
//
// Lines that do not fit the header (no line is too long to read):
//  - a line with fewer fields than the header gets empty cells for the
//    missing fields; a missing satellite field gives the folder name;
//  - a channel line with more than eleven fields keeps the first eleven;
//  - a transponder line keeps everything after its tenth ";" in the
//    satellite cell (with the satellite column) or everything after its
//    ninth ";" in its last text cell (without it), so no byte is lost;
//  - a "Tp." field that is not a whole number leaves the cell empty.
// Any such line is read on its own: it never costs another record.

#include "document/user_message.h"
#include "exchange/lyngsat_list.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trq {

inline constexpr std::string_view kLyngsatFolderName = "Lyngsat";
inline constexpr std::string_view kLyngsatDatabaseFolderName = "Database";
inline constexpr std::string_view kLyngsatChannelFileName = "channels.csv";
inline constexpr std::string_view kLyngsatTpFileName = "tp.csv";
// Files larger than this are refused with a message (a database file of a
// satellite is well under a megabyte).
inline constexpr std::size_t kLyngsatFileLimit = 64u << 20;

// Fixed texts.
inline constexpr const char* kLyngsatNoTpFile = "Can't open transponders file!!!"; // caption "Error"

// Splits 8-bit text into lines at LF, CR LF or CR.
std::vector<std::string_view> splitLyngsatLines(std::string_view text);

// Appends the records of a channel file's text to the channel list and sets
// its captions from the header. `folderName` is the satellite name of files
// without the satellite column; `base` is the number of transponder entries
// loaded before this satellite.
void readLyngsatChannels(LyngsatList& channels, std::string_view text, std::string_view folderName, int base);

// Appends the records of a transponder file's text to the transponder list
// (numbered on from its entries) and sets its captions from the header.
void readLyngsatTransponders(LyngsatList& transponders, std::string_view text, std::string_view folderName);

// The two files' texts from the full lists, in load order, always with the
// satellite column, LF line ends. Reading them back into empty lists gives
// the same captions, rows and numbers.
std::string writeLyngsatChannels(const LyngsatList& channels);
std::string writeLyngsatTransponders(const LyngsatList& transponders);

// The transponder file that goes with a channel file: "channels.csv" (exactly,
// case-sensitive) gives "tp.csv", any other X gives "tp_X", in the same folder.
std::filesystem::path lyngsatTpFileFor(const std::filesystem::path& channelFile);

// "Lyngsat/Database" under the program's folder.
std::filesystem::path lyngsatDatabaseFolder(const std::filesystem::path& programFolder);

// Reads a satellite's pair into the database (channel file first, then the
// transponder file). The satellite name of files without the satellite
// column is the name of the folder holding the channel file. A file that
// cannot be read gives a message naming it and the reason; nothing of it is
// loaded.
std::vector<UserMessage> readLyngsatPair(LyngsatDatabase& db, const std::filesystem::path& channelFile,
                                         const std::filesystem::path& tpFile);

// "Lyngsat Database": empties the database and reads a hand-chosen channel
// file and its transponder file. A missing transponder file gives
// "Can't open transponders file!!!" (caption "Error") and leaves the
// database as it was.
std::vector<UserMessage> openLyngsatDatabase(LyngsatDatabase& db, const std::filesystem::path& channelFile);

// After a download: empties the database and reads the pair of each named
// satellite from `databaseFolder`/NAME, in the order given. A name that is
// not a plain folder name (empty, "." or "..", or holding "/", "\" or ":")
// and a satellite whose files are missing give a message each and are
// skipped; the others are read.
std::vector<UserMessage> loadLyngsatSatellites(LyngsatDatabase& db,
                                               const std::filesystem::path& databaseFolder,
                                               std::span<const std::string> names);

// Whether a satellite name can be used as the name of its folder.
bool isPlainLyngsatFolderName(std::string_view name);

// One rule ties a satellite's name to its folder, both ways: trqedit.ini and
// the database files hold the name as 8-bit text (windows-1250); the folder
// on disk carries the same name in the file system's encoding (UTF-8 on
// Linux), so that file dialogs and file managers show it as it is written.
// The folder of a satellite (a name such as "\x8Eilina Sat" gives the folder
// "Žilina Sat").
std::filesystem::path lyngsatFolderOf(std::string_view satelliteName);
// The satellite a folder stands for: the last part of the path read back
// into 8-bit text. A folder name that is not valid UTF-8 is taken as 8-bit
// text already and kept byte for byte.
std::string lyngsatSatelliteOf(const std::filesystem::path& folder);

// Save: writes the channel file and its transponder file (by the name rule)
// atomically. Throws std::system_error naming the file when a file cannot be
// written; a channel file written before a failing transponder file stays.
void saveLyngsatDatabase(const LyngsatDatabase& db, const std::filesystem::path& channelFile);

} // namespace trq
