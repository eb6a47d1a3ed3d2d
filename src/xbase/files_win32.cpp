/*
 * Carries out the xb::sys file calls with the Win32 A functions, a Handle being the HANDLE cast to
 * an integer. On failure fail() copies GetLastError() into error_code, which last_error() answers;
 * success leaves the old code in place. The request enums are translated by share_flags() and
 * creation_flags() before CreateFileA sees them. Listings and single lookups both end in
 * info_of(), the latter by filling in a find record of its own.
 */
#include <algorithm>

#include "files_os.hpp"
#include "windows_api.hpp"

namespace xb::sys {

const char path_separator = '\\';
const char line_end[] = "\r\n";
const bool names_ignore_case = true;

namespace {

int error_code = 0;

// Win32 error numbers below 100 are the DOS ones; they are kept as they are.
bool fail() noexcept {
  // Has to be read at once, since the next API call may overwrite the thread's error value.
  error_code = static_cast<int>(GetLastError());
  return false;
}

HANDLE handle(Handle h) noexcept { return reinterpret_cast<HANDLE>(h); }

// Both structures start as zeros, so a time that cannot be converted comes out as zeros and not as
// garbage.
LocalTime local_time(const FILETIME& utc) {
  FILETIME local{};
  SYSTEMTIME st{};
  FileTimeToLocalFileTime(&utc, &local);
  FileTimeToSystemTime(&local, &st);
  return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

FileInfo info_of(const WIN32_FIND_DATAA& d) {
  FileInfo f;
  f.name = d.cFileName;
  f.directory = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // The size arrives as two 32-bit halves: high 1 and low 5 make 4294967301. The high half is
  // widened first, because shifting a 32-bit value by 32 is undefined.
  f.size = f.directory ? 0 : (std::uint64_t{d.nFileSizeHigh} << 32 | d.nFileSizeLow);
  f.modified = local_time(d.ftLastWriteTime);
  f.hidden = (d.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
  f.system = (d.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0;
  f.read_only = (d.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  f.archive = (d.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE) != 0;
  return f;
}

// The flags say what other openers may do, while Share says what they are denied, so DenyWrite
// maps to FILE_SHARE_READ. Compatible is treated like DenyNone.
DWORD share_flags(Share s) noexcept {
  switch (s) {
    case Share::Exclusive: return 0;
    case Share::DenyWrite: return FILE_SHARE_READ;
    case Share::DenyRead: return FILE_SHARE_WRITE;
    case Share::Compatible:
    case Share::DenyNone: break;
  }
  return FILE_SHARE_READ | FILE_SHARE_WRITE;
}

// CREATE_ALWAYS empties a file that is there, OPEN_ALWAYS keeps its contents; swapping them would
// lose data.
DWORD creation_flags(Creation c) noexcept {
  switch (c) {
    case Creation::Existing: return OPEN_EXISTING;
    case Creation::CreateOrEmpty: return CREATE_ALWAYS;
    case Creation::CreateOrKeep: return OPEN_ALWAYS;
    case Creation::CreateNew: return CREATE_NEW;
  }
  return OPEN_EXISTING;
}

}  // namespace

Handle open(const std::string& path, const OpenRequest& r) {
  const DWORD access = r.access == Access::Read    ? GENERIC_READ
                       : r.access == Access::Write ? GENERIC_WRITE
                                                   : GENERIC_READ | GENERIC_WRITE;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  // FILE_ATTRIBUTE_NORMAL is valid only on its own, so the other attributes replace it and are not
  // added to it.
  if (r.read_only || r.hidden || r.system) {
    attributes = (r.read_only ? FILE_ATTRIBUTE_READONLY : 0) |
                 (r.hidden ? FILE_ATTRIBUTE_HIDDEN : 0) | (r.system ? FILE_ATTRIBUTE_SYSTEM : 0);
  }
  HANDLE h = CreateFileA(path.c_str(), access, share_flags(r.share), nullptr,
                         creation_flags(r.creation), attributes, nullptr);
  // CreateFileA reports failure with INVALID_HANDLE_VALUE, which is -1, and not with a null
  // handle.
  if (h == INVALID_HANDLE_VALUE) {
    fail();
    return invalid_handle;
  }
  return reinterpret_cast<Handle>(h);
}

bool close(Handle h) { return CloseHandle(handle(h)) || fail(); }

std::int64_t read(Handle h, char* buffer, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    // ReadFile takes a 32-bit count, so large requests go in pieces of at most 1 GiB: 3 GiB needs
    // at least three rounds.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(handle(h), buffer + done, chunk, &got, nullptr)) return fail(), -1;
    // Success with no bytes is the end of the file; the caller then gets the shorter count.
    if (got == 0) break;
    done += got;
  }
  return static_cast<std::int64_t>(done);
}

// A failure after some bytes were written is answered with their count and leaves error_code
// alone; -1 means that nothing was written.
std::int64_t write(Handle h, const char* data, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
    DWORD put = 0;
    if (!WriteFile(handle(h), data + done, chunk, &put, nullptr))
      return done ? static_cast<std::int64_t>(done) : (fail(), -1);
    // Without this a device that takes nothing, yet reports success, would keep the loop running
    // forever.
    if (put == 0) break;
    done += put;
  }
  return static_cast<std::int64_t>(done);
}

std::int64_t seek(Handle h, std::int64_t offset, int origin) {
  // Any origin other than 1 and 2 counts from the start.
  const DWORD method = origin == 1 ? FILE_CURRENT : origin == 2 ? FILE_END : FILE_BEGIN;
  LARGE_INTEGER distance{}, position{};
  distance.QuadPart = offset;
  if (!SetFilePointerEx(handle(h), distance, &position, method)) return fail(), -1;
  return position.QuadPart;
}

bool erase(const std::string& path) { return DeleteFileA(path.c_str()) || fail(); }

bool rename(const std::string& from, const std::string& to) {
  // MoveFileA itself refuses a target that exists, so no test is needed beforehand.
  return MoveFileA(from.c_str(), to.c_str()) || fail();
}

int last_error() noexcept { return error_code; }

std::vector<FileInfo> list_folder(const std::string& folder) {
  std::vector<FileInfo> found;
  std::string mask = folder;
  // "data" becomes "data\*" and "" becomes "*". After a colon no separator is added: "C:*" lists
  // the current folder of that drive, "C:\*" would list its root.
  if (!mask.empty() && mask.back() != '\\' && mask.back() != '/' && mask.back() != ':')
    mask += '\\';
  mask += '*';
  WIN32_FIND_DATAA d{};
  HANDLE h = FindFirstFileA(mask.c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) {
    fail();
    return found;
  }
  do {
    const std::string_view name = d.cFileName;
    if (name != "." && name != "..") found.push_back(info_of(d));
  } while (FindNextFileA(h, &d));
  // A search handle is closed with FindClose, not with CloseHandle.
  FindClose(h);
  return found;
}

std::optional<FileInfo> file_info(const std::string& path) {
  // FindFirstFile would take wildcards in the name; the attributes call does not.
  WIN32_FILE_ATTRIBUTE_DATA a{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a)) {
    fail();
    return std::nullopt;
  }
  // The attributes are copied into a find record so that info_of() can serve both callers.
  WIN32_FIND_DATAA d{};
  d.dwFileAttributes = a.dwFileAttributes;
  d.ftLastWriteTime = a.ftLastWriteTime;
  d.nFileSizeHigh = a.nFileSizeHigh;
  d.nFileSizeLow = a.nFileSizeLow;
  // The colon counts as well: "C:readme.txt" gives "readme.txt".
  const std::size_t cut = path.find_last_of("\\/:");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  // Copies at most MAX_PATH - 1 characters and always ends with a null, so a longer name is cut to
  // fit the record.
  lstrcpynA(d.cFileName, name.c_str(), MAX_PATH);
  return info_of(d);
}

std::string temp_folder() {
  char buffer[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(sizeof buffer, buffer);
  // When the buffer is too small the call answers the length it needs, so a number above MAX_PATH
  // means there is no usable text. The current folder then stands in.
  std::string dir = n > 0 && n <= MAX_PATH ? std::string(buffer, n) : std::string(".\\");
  if (dir.back() != '\\') dir += '\\';
  return dir;
}

std::string current_folder() {
  // With no buffer the answer is the size including the null, with one it is the length without
  // it: 8 and then 7 for "C:\data".
  const DWORD n = GetCurrentDirectoryA(0, nullptr);
  if (n == 0) {
    fail();
    return {};
  }
  std::string dir(n, '\0');
  const DWORD got = GetCurrentDirectoryA(n, dir.data());
  // If the folder changed to a longer one between the two calls, got is not below n and the answer
  // is empty.
  dir.resize(got < n ? got : 0);
  return dir;
}

bool change_folder(const std::string& path) { return SetCurrentDirectoryA(path.c_str()) || fail(); }

std::int64_t disk_space(const std::string& path, Space kind) {
  // The available figure respects the quota of the calling user; free covers the whole volume. A
  // null path means the current disk.
  ULARGE_INTEGER available{}, total{}, free{};
  if (!GetDiskFreeSpaceExA(path.empty() ? nullptr : path.c_str(), &available, &total, &free)) {
    fail();
    return -1;
  }
  switch (kind) {
    case Space::Available: return static_cast<std::int64_t>(available.QuadPart);
    case Space::Free: return static_cast<std::int64_t>(free.QuadPart);
    case Space::Used: return static_cast<std::int64_t>(total.QuadPart - free.QuadPart);
    case Space::Total: return static_cast<std::int64_t>(total.QuadPart);
  }
  return -1;
}

}  // namespace xb::sys
