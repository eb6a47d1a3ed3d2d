// The thin system layer under the file functions: one implementation for POSIX
// (files_posix.cpp) and one for Win32 with the A functions (files_win32.cpp). Names are bytes
// in the ANSI code page. Every call that fails leaves its error code for last_error().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xb::sys {

using Handle = std::intptr_t;
inline constexpr Handle invalid_handle = -1;

/// "\\" on Windows, "/" elsewhere.
extern const char path_separator;
/// CR LF on Windows, LF elsewhere.
extern const char line_end[];
/// Whether the system matches file names without regard to case.
extern const bool names_ignore_case;

enum class Access { Read, Write, ReadWrite };
enum class Share { Compatible, Exclusive, DenyWrite, DenyRead, DenyNone };
enum class Creation {
  Existing,       // the file must exist
  CreateOrEmpty,  // made when missing, emptied when present
  CreateOrKeep,   // made when missing, kept as it is when present
  CreateNew,      // made; fails when the file exists
};

struct OpenRequest {
  Access access = Access::Read;
  Share share = Share::Compatible;
  Creation creation = Creation::Existing;
  bool read_only = false, hidden = false, system = false;  // attributes of a new file
};

Handle open(const std::string& path, const OpenRequest& request);
bool close(Handle h);
/// Bytes read or written, or -1.
std::int64_t read(Handle h, char* buffer, std::size_t n);
std::int64_t write(Handle h, const char* data, std::size_t n);
/// Moves the position (origin 0 start, 1 current, 2 end); answers the new one, or -1.
std::int64_t seek(Handle h, std::int64_t offset, int origin);

bool erase(const std::string& path);
bool rename(const std::string& from, const std::string& to);

/// The error code of the last failed call, as DOS numbers it: 2 file not found, 3 path not
/// found, 4 too many open files, 5 access denied, 6 invalid handle, 32 sharing violation,
/// 80 file exists.
int last_error() noexcept;

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

/// What a folder listing says of one entry.
struct FileInfo {
  std::string name;
  std::uint64_t size = 0;
  LocalTime modified;
  bool directory = false, hidden = false, system = false, read_only = false, archive = false;
};

/// The entries of a folder ("" is the current one), without "." and "..".
std::vector<FileInfo> list_folder(const std::string& folder);
/// One file or folder, when it exists.
std::optional<FileInfo> file_info(const std::string& path);

/// The folder for temporary files, with its trailing separator.
std::string temp_folder();
/// The current folder, in full, without a trailing separator (but "/" or "C:\\" at the root).
std::string current_folder();
bool change_folder(const std::string& path);

enum class Space { Available, Free, Used, Total };
/// Bytes of the volume holding the path; -1 when the system cannot tell.
std::int64_t disk_space(const std::string& path, Space kind);

}  // namespace xb::sys
