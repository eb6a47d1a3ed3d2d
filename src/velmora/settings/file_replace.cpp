#include "settings/file_replace.hpp"

#include <windows.h>

#include <atomic>
#include <string>

#include <fmt/format.h>

namespace velmora {
namespace {

// Owns the temporary file until it has taken the target's place.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) {
    static std::atomic<unsigned> serial{0};
    // A few names in case another writer holds one; CREATE_NEW makes the file ours alone.
    for (int attempt = 0; attempt < 16 && handle_ == INVALID_HANDLE_VALUE; ++attempt) {
      path_ = fmt::format("{}.{:x}-{:x}.tmp", target, GetCurrentProcessId(), serial++);
      handle_ = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle_ == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    const DWORD error = GetLastError();
    close();
    if (!placed_ && handle_was_open_) DeleteFileA(path_.c_str());
    SetLastError(error);
  }

  [[nodiscard]] bool open() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }

  bool write(std::string_view bytes) {
    handle_was_open_ = open();
    while (!bytes.empty()) {
      const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30U));
      DWORD written = 0;
      if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr) || written != chunk)
        return false;
      bytes.remove_prefix(written);
    }
    return FlushFileBuffers(handle_) != 0;
  }

  bool place_at(const std::string& target) {
    if (!close()) return false;
    placed_ = MoveFileExA(path_.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    return placed_;
  }

 private:
  bool close() noexcept {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

  std::string path_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool handle_was_open_ = false;
  bool placed_ = false;
};

}  // namespace

bool replace_file(const std::string& path, std::string_view bytes) {
  if (path.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  // A read-only target stays as it is: the rename would otherwise go round the attribute.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  TemporaryFile temporary(path);
  if (!temporary.open()) return false;
  return temporary.write(bytes) && temporary.place_at(path);
}

}  // namespace velmora
