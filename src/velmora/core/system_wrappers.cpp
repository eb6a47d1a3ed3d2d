#include "core/system_wrappers.hpp"

#include <psapi.h>
#include <shellapi.h>

#include <cstring>

#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {

std::int64_t memory_status(int figure) {
  if (figure < 1 || figure > 6) return 0;
  using StatusExFn = BOOL(WINAPI*)(LPMEMORYSTATUSEX);
  auto status_ex = proc_cast<StatusExFn>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GlobalMemoryStatusEx"));
  if (status_ex) {
    MEMORYSTATUSEX m{};
    m.dwLength = sizeof m;
    if (!status_ex(&m)) return 0;
    const DWORDLONG figures[] = {m.ullTotalPhys,     m.ullAvailPhys,    m.ullTotalPageFile,
                                 m.ullAvailPageFile, m.ullTotalVirtual, m.ullAvailVirtual};
    return static_cast<std::int64_t>(figures[figure - 1] / 1048576);
  }
  MEMORYSTATUS m{};
  m.dwLength = sizeof m;
  GlobalMemoryStatus(&m);
  const SIZE_T figures[] = {m.dwTotalPhys,     m.dwAvailPhys,    m.dwTotalPageFile,
                            m.dwAvailPageFile, m.dwTotalVirtual, m.dwAvailVirtual};
  return static_cast<std::int64_t>(figures[figure - 1] >> 20);
}

std::vector<std::string> dropped_files(HDROP drop) {
  std::vector<std::string> names;
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length first: a name is never cut, however long.
    const UINT length = DragQueryFileA(drop, i, nullptr, 0);
    std::string name(length + 1, '\0');
    const UINT got = DragQueryFileA(drop, i, name.data(), length + 1);
    name.resize(got);
    names.push_back(std::move(name));
  }
  return names;
}

namespace {

bool put_on_clipboard(UINT format, std::string_view bytes) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool done = false;
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1)) {
    char* p = static_cast<char*>(GlobalLock(memory));
    std::memcpy(p, bytes.data(), bytes.size());
    p[bytes.size()] = '\0';
    GlobalUnlock(memory);
    done = SetClipboardData(format, memory) != nullptr;
    if (!done) GlobalFree(memory);
  }
  CloseClipboard();
  return done;
}

}  // namespace

bool set_clipboard_text(std::string_view text) { return put_on_clipboard(CF_TEXT, text); }

bool set_clipboard_rich_text(std::string_view rtf) {
  return put_on_clipboard(RegisterClipboardFormatA("Rich Text Format"), rtf);
}

std::string clipboard_text() {
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr)) return {};
  std::string text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) {
      text.assign(p, strnlen(p, GlobalSize(data)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool empty_clipboard() {
  if (!OpenClipboard(nullptr)) return false;
  const bool done = EmptyClipboard();
  CloseClipboard();
  return done;
}

unsigned last_system_error() { return GetLastError(); }

std::uint64_t installed_memory_kb() {
  using Fn = BOOL(WINAPI*)(PULONGLONG);
  auto f = proc_cast<Fn>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetPhysicallyInstalledSystemMemory"));
  ULONGLONG kb = 0;
  return f && f(&kb) ? kb : 0;
}

bool empty_working_set(HANDLE process) {
  using Fn = BOOL(WINAPI*)(HANDLE);
  auto f = proc_cast<Fn>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "K32EmptyWorkingSet"));
  HMODULE psapi = nullptr;
  if (!f && (psapi = LoadLibraryA("Psapi.dll")))
    f = proc_cast<Fn>(GetProcAddress(psapi, "EmptyWorkingSet"));
  const bool done = f && f(process);
  if (psapi) FreeLibrary(psapi);
  return done;
}

bool is_hung_app_window(HWND hwnd) {
  using HungWindowFn = BOOL(WINAPI*)(HWND);
  using HungThreadFn = BOOL(WINAPI*)(DWORD);
  HMODULE user = GetModuleHandleA("user32.dll");
  if (auto f = proc_cast<HungWindowFn>(GetProcAddress(user, "IsHungAppWindow"))) return f(hwnd);
  if (auto f = proc_cast<HungThreadFn>(GetProcAddress(user, "IsHungThread")))
    return f(GetWindowThreadProcessId(hwnd, nullptr));
  MessageBoxA(nullptr, "Process not found", "Warning", MB_OK | MB_ICONWARNING);
  return false;
}

std::string user_locale() {
  char name[LOCALE_NAME_MAX_LENGTH] = {};
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SNAME, name, sizeof name);
  return n > 0 ? std::string(name) : std::string();
}

bool has_chars_128_to_168(std::string_view text) noexcept {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 128 && b <= 168) return true;
  }
  return false;
}

namespace {

long long memory_status_export(int figure) { return memory_status(figure); }
void drag_accept_files(HWND hwnd, bool accept) { DragAcceptFiles(hwnd, accept); }
xb::Value drag_query_files(HDROP drop) {
  xb::Array names;
  for (std::string& name : dropped_files(drop)) names.push_back(std::move(name));
  return names;
}
void drag_finish(HDROP drop) { DragFinish(drop); }

}  // namespace

const xb::Exports system_wrappers_exports{
    xb::function<memory_status_export>("MEMORYSTATUS"),
    xb::function<drag_accept_files>("DRAGACCEPTFILES"),
    xb::function<drag_query_files>("DRAGQUERYFILES"),
    xb::function<drag_finish>("DRAGFINISH"),
};

}  // namespace velmora
