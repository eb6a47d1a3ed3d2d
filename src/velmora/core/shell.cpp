// Folders, the Windows version, DLL versions, short and compact paths, the shell and help.
#include "core/shell.hpp"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <vector>

#include "core/names_list.hpp"
#include "core/native_init.hpp"
#include "core/resource_tracker.hpp"
#include "core/system_registry.hpp"
#include "core/win32.hpp"
#include "core/windows_version.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// A folder a system call writes into a buffer of the size it asks for.
template <class Fill>
std::string folder_text(Fill fill) {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = fill(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(n + 1);
  }
}

// The version record as the system reports it; GetVersionEx is what a program without a
// supportedOS entry sees, so the record is taken from it.
VersionRecord version_record() {
  VersionRecord r;
  OSVERSIONINFOEXA info{};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) {
    r.extended = false;
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) {
      r.available = false;
      return r;
    }
  }
#pragma GCC diagnostic pop
  r.platform =
      info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? VersionRecord::Win9x : VersionRecord::NT;
  r.major = info.dwMajorVersion;
  r.minor = info.dwMinorVersion;
  r.build = info.dwBuildNumber;
  r.service_pack = info.szCSDVersion;
  r.product = static_cast<VersionRecord::Product>(info.wProductType);
  r.suite = info.wSuiteMask;
  if (!r.extended) {
    char type[80] = {};
    DWORD size = sizeof type;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions",
                     "ProductType", RRF_RT_REG_SZ, nullptr, type, &size) == ERROR_SUCCESS)
      r.registry_product_type = type;
  }
  r.hotfix_q246009 =
      r.major == 4 && r.service_pack == "Service Pack 6" &&
      registry_key_exists(HKEY_LOCAL_MACHINE,
                          "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009");
  return r;
}

xb::Value as_array(const WinVersion& v) {
  return xb::Value::array({v.name, v.service_pack, v.build, v.edition});
}

}  // namespace

std::string system_directory() { return folder_text(GetSystemDirectoryA); }
std::string temp_directory() {
  return folder_text([](char* b, DWORD n) { return GetTempPathA(n, b); });
}
std::string current_folder() {
  return folder_text([](char* b, DWORD n) { return GetCurrentDirectoryA(n, b); });
}
std::string windows_directory() { return folder_text(GetWindowsDirectoryA); }

std::string special_folder(int csidl) {
  char path[MAX_PATH] = {};
  return SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) ? path : "";
}

bool create_folder(std::string_view path) {
  return CreateDirectoryA(std::string(path).c_str(), nullptr);
}
bool change_folder(std::string_view path) {
  return SetCurrentDirectoryA(std::string(path).c_str());
}
bool remove_folder(std::string_view path) { return RemoveDirectoryA(std::string(path).c_str()); }

WinVersion win_version() { return name_windows_version(version_record()); }

WindowsVersion windows_version_now() {
  const WinVersion v = win_version();
  const VersionRecord r = version_record();
  constexpr const char* key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  CurrentVersionValues values;
  values.product_name = registry_text(HKEY_LOCAL_MACHINE, key, "ProductName");
  values.display_version = registry_text(HKEY_LOCAL_MACHINE, key, "DisplayVersion");
  values.release_id = registry_text(HKEY_LOCAL_MACHINE, key, "ReleaseId");
  values.current_build = registry_text(HKEY_LOCAL_MACHINE, key, "CurrentBuild");
  values.ubr = registry_number(HKEY_LOCAL_MACHINE, key, "UBR");
  return windows_version(v, r.platform == VersionRecord::NT && r.major >= 10, values);
}

std::array<int, 3> dll_version(std::string_view dll) {
  std::array<int, 3> version{0, 0, 0};
  HMODULE module = LoadLibraryA(std::string(dll).c_str());
  if (!module) return version;
  using GetVersionFn = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
  if (auto get = proc_cast<GetVersionFn>(GetProcAddress(module, "DllGetVersion"))) {
    DLLVERSIONINFO info{};
    info.cbSize = sizeof info;
    if (SUCCEEDED(get(&info)))
      version = {static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion),
                 static_cast<int>(info.dwBuildNumber)};
  } else {
    MessageBoxA(nullptr, "Cannot get DllGetVersion function.", "DllGetVersion",
                MB_OK | MB_ICONERROR);
  }
  FreeLibrary(module);
  return version;
}

int shell_execute(HWND hwnd, const xb::Value& operation, std::string_view file,
                  const xb::Value& parameters, const xb::Value& directory, int show) {
  // A 32-bit program on 64-bit Windows sees the real system folder, not its redirection.
  using IsWow64Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
  using DisableFn = BOOL(WINAPI*)(PVOID*);
  using RevertFn = BOOL(WINAPI*)(PVOID);
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  auto is_wow64 = proc_cast<IsWow64Fn>(GetProcAddress(kernel, "IsWow64Process"));
  BOOL wow64 = FALSE;
  PVOID redirection = nullptr;
  bool switched = false;
  if (is_wow64 && is_wow64(GetCurrentProcess(), &wow64) && wow64) {
    auto disable = proc_cast<DisableFn>(GetProcAddress(kernel, "Wow64DisableWow64FsRedirection"));
    switched = disable && disable(&redirection);
  }
  const HRESULT com = CoInitialize(nullptr);
  const std::string op = operation.to_std_string(), f(file), params = parameters.to_std_string(),
                    dir = directory.to_std_string();
  const HINSTANCE result = ShellExecuteA(hwnd, operation.is_nil() ? nullptr : op.c_str(), f.c_str(),
                                         parameters.is_nil() ? nullptr : params.c_str(),
                                         directory.is_nil() ? nullptr : dir.c_str(), show);
  if (SUCCEEDED(com)) CoUninitialize();
  // A second for the launched program, while the run time's idle work goes on.
  const DWORD until = GetTickCount() + 1000;
  while (static_cast<LONG>(until - GetTickCount()) > 0) {
    if (xb::function_exists("HB_IDLESTATE")) xb::call("HB_IDLESTATE");
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  if (switched) {
    if (auto revert = proc_cast<RevertFn>(GetProcAddress(kernel, "Wow64RevertWow64FsRedirection")))
      revert(redirection);
  }
  return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

HANDLE shell_execute_process(HWND hwnd, std::string_view operation, std::string_view file,
                             std::string_view parameters, std::string_view directory, int show) {
  const std::string op(operation), f(file), params(parameters), dir(directory);
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.hwnd = hwnd;
  info.lpVerb = op.empty() ? nullptr : op.c_str();
  info.lpFile = f.c_str();
  info.lpParameters = params.empty() ? nullptr : params.c_str();
  info.lpDirectory = dir.empty() ? nullptr : dir.c_str();
  info.nShow = show;
  return ShellExecuteExA(&info) ? info.hProcess : nullptr;
}

int run_and_wait(std::string_view command, int show, const std::function<bool()>& keep_waiting) {
  std::string line(command);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return -1;
  int result = 0;
  for (;;) {
    if (WaitForSingleObject(pi.hProcess, keep_waiting ? 100 : INFINITE) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(pi.hProcess, &code);
      result = static_cast<int>(code);
      break;
    }
    if (keep_waiting && !keep_waiting()) {
      TerminateProcess(pi.hProcess, 1);
      result = -2;
      break;
    }
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return result;
}

std::string run_with_output(std::string_view command, int* exit_code) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return {};
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  std::string line(command);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  si.hStdOutput = write;
  si.hStdError = write;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  const bool started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi);
  CloseHandle(write);  // the child holds its own copy; the pipe ends when it exits
  std::string out;
  if (started) {
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(read, buffer, sizeof buffer, &n, nullptr) && n > 0) out.append(buffer, n);
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    if (exit_code) *exit_code = static_cast<int>(code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  } else if (exit_code) {
    *exit_code = -1;
  }
  CloseHandle(read);
  return out;
}

bool create_shell_link(std::string_view link, std::string_view target, std::string_view arguments,
                       std::string_view description, std::string_view folder) {
  const HRESULT com = CoInitialize(nullptr);
  IShellLinkA* shell_link = nullptr;
  bool done = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&shell_link)))) {
    shell_link->SetPath(std::string(target).c_str());
    shell_link->SetArguments(std::string(arguments).c_str());
    shell_link->SetDescription(std::string(description).c_str());
    if (!folder.empty()) shell_link->SetWorkingDirectory(std::string(folder).c_str());
    IPersistFile* file = nullptr;
    if (SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      const std::string name(link);
      std::wstring wide(name.size() + 1, L'\0');
      const int n = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide.data(),
                                        static_cast<int>(wide.size()));
      done = n > 0 && SUCCEEDED(file->Save(wide.c_str(), TRUE));
      file->Release();
    }
    shell_link->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return done;
}

bool shell_about(HWND hwnd, std::string_view title, std::string_view text, HICON icon) {
  return ShellAboutA(hwnd, std::string(title).c_str(), std::string(text).c_str(), icon) != 0;
}

void shell_about_once(std::string_view title, std::string_view text, const xb::Value& icon) {
  if (global_get("_QVL_ShellAbout").as_int() != 0) return;
  global_set("_QVL_ShellAbout", 1);
  const HICON h = to_handle<HICON>(icon);
  const bool shown = shell_about(GetActiveWindow(), title, text, h);
  ICONINFO info{};
  if (shown && h && GetIconInfo(h, &info)) {
    // An icon handle: it is destroyed, and so leaves the tracker too.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    track_resource_delete(icon.as_int());
    DestroyIcon(h);
  }
  global_set("_QVL_ShellAbout", 0);
}

unsigned help_command(int command) noexcept {
  switch (command) {
    case 0: return HELP_FINDER;
    case 1: return HELP_CONTEXT;
    case 2: return HELP_CONTEXTPOPUP;
    case 3: return HELP_FORCEFILE;
    case 4: return HELP_QUIT;
    default: return HELP_CONTENTS;
  }
}

bool win_help(HWND hwnd, std::string_view file, int command, std::int64_t context) {
  const unsigned c = help_command(command);
  const ULONG_PTR data =
      c == HELP_CONTEXT || c == HELP_CONTEXTPOPUP ? static_cast<ULONG_PTR>(context) : 0;
  return WinHelpA(hwnd, std::string(file).c_str(), c, data) != 0;
}

int get_compact_path(xb::Ref buffer, std::string_view path, int max, int flags) {
  HMODULE shlwapi = LoadLibraryA("shlwapi.dll");
  if (!shlwapi) return 0;
  using CompactFn = BOOL(WINAPI*)(LPSTR, LPCSTR, UINT, DWORD);
  auto compact = proc_cast<CompactFn>(GetProcAddress(shlwapi, "PathCompactPathExA"));
  BOOL done = FALSE;
  if (compact && max > 0) {
    // Into a buffer of our own, never the caller's string, whatever size it has.
    std::string out(buffer.get().as_string());
    out.resize(std::max<std::size_t>(out.size(), static_cast<std::size_t>(max) + 1), ' ');
    done = compact(out.data(), std::string(path).c_str(), static_cast<UINT>(max),
                   static_cast<DWORD>(flags));
    if (done) buffer.set(out);
  }
  FreeLibrary(shlwapi);
  return done;
}

std::string compact_path(std::string_view path, const xb::Value& max) {
  const int limit = max.is_number() ? static_cast<int>(max.as_int()) : 63;
  const xb::Value blanks(std::string(max.is_number() ? limit + 1 : 64, ' '));
  xb::Value cell = xb::make_reference(blanks);
  const xb::Args args(&cell, 1);
  if (get_compact_path(xb::Ref(args, 0), path, limit, 0) > 0) {
    std::string out(cell.deref().as_string());
    out.resize(static_cast<std::size_t>(limit) + 1, ' ');
    return out;
  }
  return std::string(path);
}

std::string short_path_name(std::string_view path) {
  const std::string p(path);
  const DWORD needed = GetShortPathNameA(p.c_str(), nullptr, 0);
  if (needed == 0) return p;
  // Sized from the length the system reports, so long short forms are not lost.
  std::string out(needed, '\0');
  const DWORD n = GetShortPathNameA(p.c_str(), out.data(), needed);
  if (n == 0 || n >= needed) return p;
  out.resize(n);
  return out;
}

xb::Value create_file_with_mark(std::string_view file) {
  HANDLE h = CreateFileA(std::string(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  std::string mark = "\xEF\xBB\xBF";
  mark += xb::set_eol();
  DWORD written = 0;
  if (!WriteFile(h, mark.data(), static_cast<DWORD>(mark.size()), &written, nullptr) ||
      written != mark.size()) {
    CloseHandle(h);
    return {};
  }
  return handle_value(h);
}

namespace {

xb::Value win_version_export() { return as_array(win_version()); }
xb::Value windows_version_export() {
  const WindowsVersion w = windows_version_now();
  return xb::Value::array({w.name, w.version, w.build});
}
xb::Value dll_version_export(std::string_view dll) {
  const auto v = dll_version(dll);
  return xb::Value::array({v[0], v[1], v[2]});
}
int shell_execute_export(xb::Args a) {
  return shell_execute(to_handle<HWND>(a[0]), a[1], a[2].as_string(), a[3], a[4],
                       static_cast<int>(a[5].as_int()));
}
int execute(xb::Args a) {
  const HWND hwnd = a.has(0) ? to_handle<HWND>(a[0]) : GetActiveWindow();
  return shell_execute(hwnd, a[1], a.has(2) ? a[2].as_string() : "", a[3], a[4],
                       a.has(5) ? static_cast<int>(a[5].as_int()) : SW_SHOWNORMAL);
}
int get_compact_path_export(xb::Ref buffer, std::string_view path, int max, int flags) {
  return get_compact_path(buffer, path, max, flags);
}
// GETSHORTPATHNAME(cPath, @cShort): the length the system reported, the short form by
// reference ("" when there is none).
int get_short_path_name(std::string_view path, xb::Ref shorter) {
  const std::string p(path);
  const DWORD needed = GetShortPathNameA(p.c_str(), nullptr, 0);
  if (needed == 0) {
    shorter.set("");
    return 0;
  }
  const std::string s = short_path_name(path);
  shorter.set(s);
  return static_cast<int>(s.size());
}
std::string short_path_export(std::string_view path) {
  xb::Value cell = xb::make_reference(xb::Value(""));
  const xb::Args args(&cell, 1);
  return get_short_path_name(path, xb::Ref(args, 0)) > 0 ? cell.deref().to_std_string()
                                                         : std::string(path);
}

}  // namespace

const xb::Exports shell_exports{
    xb::function<system_directory>("GETSYSTEMDIR"),
    xb::function<temp_directory>("GETTEMPDIR"),
    xb::function<current_folder>("GETCURRENTFOLDER"),
    xb::function<win_version_export>("WINVERSION"),
    xb::function<windows_version_export>("WINDOWSVERSION"),
    xb::function<dll_version_export>("GETDLLVERSION"),
    xb::raw("SHELLEXECUTE", [](xb::Args a) { return xb::Value(shell_execute_export(a)); }),
    xb::raw("_EXECUTE", [](xb::Args a) { return xb::Value(execute(a)); }),
    xb::function<shell_about>("C_SHELLABOUT"),
    xb::function<shell_about_once>("SHELLABOUT"),
    xb::function<win_help>("WINHELP"),
    xb::function<get_compact_path_export>("GETCOMPACTPATH"),
    xb::function<compact_path>("_GETCOMPACTPATH"),
    xb::function<get_short_path_name>("GETSHORTPATHNAME"),
    xb::function<short_path_export>("_GETSHORTPATHNAME"),
    xb::function<create_file_with_mark>("QVL_CREATEFILE_UTF16LE_BOM"),
};

}  // namespace velmora
