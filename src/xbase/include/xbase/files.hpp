// Files as bytes: low-level handles (FOPEN ... FCLOSE), whole files (MEMOREAD, MEMOWRIT),
// listings (DIRECTORY, FILE), temporary files, file names and folders.
//
// A failing call answers its neutral result (-1, 0, "", .F.) and leaves the system's error
// code for FERROR(); 0 after a call that worked. File names that are not strings count as
// files that do not exist (FERROR() 2); only handles this layer opened are used, others count
// as invalid (FERROR() 6), so no call here can close or write a descriptor it did not open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.hpp"

namespace xb {

/// A handle of FOPEN and FCREATE; -1 for none.
using FileHandle = std::int64_t;

/// The bits of an FOPEN mode: one access, one sharing, and optionally one creation bit.
namespace file_mode {
inline constexpr int read = 0;
inline constexpr int write = 1;
inline constexpr int read_write = 2;
inline constexpr int exclusive = 16;
inline constexpr int deny_write = 32;
inline constexpr int deny_read = 48;
inline constexpr int shared = 64;           // denies nothing
inline constexpr int create = 256;          // made when missing, emptied when present
inline constexpr int create_keep = 512;     // made when missing, kept when present
inline constexpr int create_unique = 1024;  // made; fails when it exists
}  // namespace file_mode

/// FOPEN(name, mode).
FileHandle file_open(std::string_view name, int mode = file_mode::read);
/// FCREATE(name, attributes): made or emptied, read-write; attributes 1 read-only, 2 hidden,
/// 4 system.
FileHandle file_create(std::string_view name, int attributes = 0);
/// FREAD: up to n bytes.
std::string file_read(FileHandle h, std::size_t n);
/// FWRITE: the bytes written.
std::size_t file_write(FileHandle h, std::string_view bytes);
/// FSEEK: the new position, or -1; origin 0 start, 1 current, 2 end.
std::int64_t file_seek(FileHandle h, std::int64_t offset, int origin = 0);
/// FCLOSE.
bool file_close(FileHandle h);
/// FERROR(): the error code of the last file call.
int file_error() noexcept;

/// FERASE.
bool file_erase(std::string_view name);
/// FRENAME: fails when the new name exists.
bool file_rename(std::string_view from, std::string_view to);
/// Copies a file's bytes; the copy replaces an existing one.
bool file_copy(std::string_view from, std::string_view to);

/// MEMOREAD: all the bytes of a file, nothing when it cannot be read.
std::optional<std::string> read_file(std::string_view name);
/// MEMOWRIT and HB_MEMOWRIT: makes or replaces the file with exactly these bytes.
bool write_file(std::string_view name, std::string_view bytes);

/// One row of DIRECTORY.
struct DirectoryEntry {
  std::string name;
  std::uint64_t size = 0;
  Date date;
  std::string time;        // "HH:MM:SS"
  std::string attributes;  // letters of R H S D A
};
/// DIRECTORY(mask, attributes): the files matching the mask (* and ?; "*.*" is every file),
/// and the folders, hidden and system files when `attributes` has D, H, S.
std::vector<DirectoryEntry> directory(std::string_view mask, std::string_view attributes = {});
/// FILE(mask): whether a file matches; without wildcards, whether the file exists.
bool file_exists(std::string_view mask);
/// Whether a name matches a mask of * and ?, "*.*" matching every name.
bool matches_mask(std::string_view name, std::string_view mask, bool ignore_case);

/// TEMPFILE(folder, extension): makes a new empty file with a name of its own and answers
/// the name, "" when none could be made. The folder defaults to the temporary folder.
std::string temp_file(std::string_view folder = {}, std::string_view extension = {},
                      int attributes = 0);

/// The parts HB_FNAMESPLIT gives: folder with its separator (and drive), name, extension with
/// its dot, drive ("C:"). Both "\" and "/" separate folders.
struct FileNameParts {
  std::string folder, name, extension, drive;
};
FileNameParts split_file_name(std::string_view path);
/// HB_FNAMEMERGE: the parts joined, a separator and a dot added where missing.
std::string merge_file_name(std::string_view folder, std::string_view name,
                            std::string_view extension, std::string_view drive = {});

/// HB_PS(): the path separator.
std::string_view path_separator() noexcept;
/// The line end of the system's text files: CR LF on Windows, LF elsewhere.
std::string_view line_end() noexcept;
/// HB_DIRTEMP(): the temporary folder, with its trailing separator.
std::string temp_folder();
/// CURDIR(): the current folder without drive and without leading or trailing separator.
std::string current_dir();
/// HB_CWD(): the current folder with its trailing separator.
std::string working_dir();
/// Makes the path the current folder.
bool change_dir(std::string_view path);
/// DISKSPACE: bytes available to the caller (0), free (1), used (2), total (3), of the volume
/// holding the path (the current folder when empty); -1 when unknown.
std::int64_t disk_space(std::string_view path = {}, int kind = 0);

}  // namespace xb
