// The native start-up (COM, the common-controls version, the instance, GDI+) and the loaders of
// optional system libraries: the system directory only, GDI+, and the visual styles.
#include "core/native_init.hpp"

#include <windows.h>

#include <objbase.h>
#include <shlwapi.h>

#include <fmt/format.h>

#include "core/geometry.hpp"
#include "core/last_error.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

HINSTANCE instance = nullptr;
DWORD common_controls = 0;

HMODULE gdiplus = nullptr;
ULONG_PTR gdiplus_token = 0;
HMODULE uxtheme = nullptr;

using StartupFn = int(WINAPI*)(ULONG_PTR*, const void*, void*);
using ShutdownFn = void(WINAPI*)(ULONG_PTR);

// GdiplusStartupInput, version 1.
struct GdiplusStartupInput {
  UINT32 version = 1;
  void* debug_callback = nullptr;
  BOOL suppress_background_thread = FALSE;
  BOOL suppress_external_codecs = FALSE;
};

GdiplusEntryPoints entry_points;

constexpr const char* entry_point_names[] = {
    "GdiplusStartup",
    "GdiplusShutdown",
    "GdipCreateBitmapFromFile",
    "GdipCreateBitmapFromResource",
    "GdipCreateBitmapFromStream",
    "GdipCreateHBITMAPFromBitmap",
    "GdipDisposeImage",
    "GdipGetImageEncodersSize",
    "GdipGetImageEncoders",
    "GdipCreateBitmapFromHBITMAP",
    "GdipSaveImageToFile",
    "GdipGetImageThumbnail",
};

FARPROC* entry_point_slots() { return reinterpret_cast<FARPROC*>(&entry_points); }

int gdiplus_init() {
  if (!gdiplus) gdiplus = LoadLibraryA("Gdiplus.dll");
  if (!gdiplus) return 18;
  FARPROC* slots = entry_point_slots();
  for (std::size_t i = 0; i < std::size(entry_point_names); ++i) {
    slots[i] = GetProcAddress(gdiplus, entry_point_names[i]);
    if (!slots[i]) return 6;
  }
  const GdiplusStartupInput input;
  return proc_cast<StartupFn>(entry_points.startup)(&gdiplus_token, &input, nullptr);
}

FARPROC uxtheme_entry(const char* name) {
  if (!uxtheme) uxtheme = load_system_library("uxtheme.dll");
  return uxtheme ? GetProcAddress(uxtheme, name) : nullptr;
}

}  // namespace

HMODULE load_system_library(const char* name) {
  char folder[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
  const std::string path = n > 0 && n < MAX_PATH ? fmt::format("{}\\{}", folder, name) : name;
  const bool add_dll_directory =
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "AddDllDirectory") != nullptr;
  return LoadLibraryExA(
      path.c_str(), nullptr,
      add_dll_directory ? LOAD_LIBRARY_SEARCH_SYSTEM32 : LOAD_WITH_ALTERED_SEARCH_PATH);
}

DWORD common_controls_version(const char* name) {
  HMODULE dll = load_system_library(name);
  if (!dll) return 0;
  DWORD version = 0;
  using GetVersionFn = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
  if (auto get = proc_cast<GetVersionFn>(GetProcAddress(dll, "DllGetVersion"))) {
    DLLVERSIONINFO2 info{};
    info.info1.cbSize = sizeof(info);
    if (SUCCEEDED(get(&info.info1)))
      version = info.info1.dwMajorVersion * 65536 + (info.info1.dwMinorVersion % 65536);
  }
  FreeLibrary(dll);
  return version;
}

DWORD recorded_common_controls_version() noexcept { return common_controls; }

const GdiplusEntryPoints* gdiplus_entry_points() noexcept {
  return gdiplus ? &entry_points : nullptr;
}

void native_init() {
  const HRESULT com = CoInitializeEx(
      nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE | COINIT_SPEED_OVER_MEMORY);
  if (com == S_FALSE) {
    SetLastError(1);
    show_last_error_box("qvl_init( void )");
  }
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES |
                                                     ICC_USEREX_CLASSES | ICC_COOL_CLASSES |
                                                     ICC_INTERNET_CLASSES | ICC_PAGESCROLLER_CLASS |
                                                     ICC_LINK_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  common_controls = common_controls_version("ComCtl32.dll");
  instance = GetModuleHandleA(nullptr);
  if (gdiplus_init() != 0) show_last_error_box("GdiplusInit( void )");
}

void gdiplus_shutdown(bool free_library) {
  if (entry_points.shutdown && gdiplus_token)
    proc_cast<ShutdownFn>(entry_points.shutdown)(gdiplus_token);
  gdiplus_token = 0;
  entry_points = GdiplusEntryPoints{};
  if (free_library && gdiplus) {
    FreeLibrary(gdiplus);
    gdiplus = nullptr;
  }
}

bool is_theme_active() {
  using Fn = BOOL(WINAPI*)();
  auto f = proc_cast<Fn>(uxtheme_entry("IsThemeActive"));
  return f && f();
}

bool is_app_themed() {
  using Fn = BOOL(WINAPI*)();
  auto f = proc_cast<Fn>(uxtheme_entry("IsAppThemed"));
  return f && f();
}

bool is_themed() {
  if (!slot(Slot::is_win_xp_or_later).as_bool()) return false;
  // The library is loaded for the question and freed again.
  HMODULE dll = load_system_library("uxtheme.dll");
  if (!dll) return false;
  using Fn = BOOL(WINAPI*)();
  auto active = proc_cast<Fn>(GetProcAddress(dll, "IsThemeActive"));
  auto app = proc_cast<Fn>(GetProcAddress(dll, "IsAppThemed"));
  const bool theme_active = active && active();
  const bool app_themed = app && app();
  FreeLibrary(dll);
  const DWORD v = common_controls;
  return theme_active &&
         ((app_themed && HIWORD(v) >= 6) || HIWORD(v) > 6 || (HIWORD(v) == 6 && LOWORD(v) >= 10));
}

SystemFont system_message_font() {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = 340;  // the size the query has always used
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
    return {"MS Sans Serif", 8};
  // The message font's height plus 21: a height of -12 gives 9.
  return {metrics.lfMessageFont.lfFaceName, static_cast<int>(metrics.lfMessageFont.lfHeight) + 21};
}

bool draw_theme_parent_background(HWND hwnd, HDC dc, const RECT* rect) {
  using Fn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
  auto f = proc_cast<Fn>(uxtheme_entry("DrawThemeParentBackground"));
  return f && f(hwnd, dc, rect) == S_OK;
}

bool enable_theme_dialog_texture(HWND hwnd, DWORD flags) {
  using Fn = HRESULT(WINAPI*)(HWND, DWORD);
  auto f = proc_cast<Fn>(uxtheme_entry("EnableThemeDialogTexture"));
  return f && f(hwnd, flags) == S_OK;
}

namespace {
constexpr int gdip_invalid_parameter = 2;
constexpr int gdip_not_implemented = 6;
}  // namespace

int gdip_create_bitmap_from_file(const wchar_t* file, void** bitmap) {
  using Fn = int(WINAPI*)(const wchar_t*, void**);
  if (!entry_points.create_bitmap_from_file) return gdip_not_implemented;
  if (!file || !bitmap) return gdip_invalid_parameter;
  return proc_cast<Fn>(entry_points.create_bitmap_from_file)(file, bitmap);
}

int gdip_create_hbitmap_from_bitmap(void* bitmap, HBITMAP* result, DWORD background) {
  using Fn = int(WINAPI*)(void*, HBITMAP*, DWORD);
  if (!entry_points.create_hbitmap_from_bitmap) return gdip_not_implemented;
  if (!bitmap || !result) return gdip_invalid_parameter;
  return proc_cast<Fn>(entry_points.create_hbitmap_from_bitmap)(bitmap, result, background);
}

int gdip_dispose_image(void* image) {
  using Fn = int(WINAPI*)(void*);
  if (!entry_points.dispose_image) return gdip_not_implemented;
  if (!image) return gdip_invalid_parameter;
  return proc_cast<Fn>(entry_points.dispose_image)(image);
}

std::string qvl_version() { return fmt::format("Velmora {}.{}.{} ({})", 3, 3, 1, "stable"); }

namespace {

HINSTANCE get_instance() { return instance; }
void ole_data_release() { CoUninitialize(); }
void gdiplus_shutdown_export(std::optional<bool> free_library) {
  gdiplus_shutdown(free_library.value_or(true));
}
HMODULE init_uxtheme() {
  if (!uxtheme) uxtheme = load_system_library("uxtheme.dll");
  return uxtheme;
}
void end_uxtheme() {
  if (uxtheme) FreeLibrary(uxtheme);
  uxtheme = nullptr;
}

xb::Value open_theme_data(HWND hwnd, std::string_view class_list) {
  using Fn = HANDLE(WINAPI*)(HWND, LPCWSTR);
  auto f = proc_cast<Fn>(uxtheme_entry("OpenThemeData"));
  if (!f) return {};
  // The callers hand the class list over already in UTF-16.
  std::wstring wide(class_list.size() / 2, L'\0');
  std::memcpy(wide.data(), class_list.data(), wide.size() * sizeof(wchar_t));
  HANDLE theme = f(hwnd, wide.c_str());
  return theme ? handle_value(theme) : xb::Value();
}

bool close_theme_data(HANDLE theme) {
  using Fn = HRESULT(WINAPI*)(HANDLE);
  auto f = proc_cast<Fn>(uxtheme_entry("CloseThemeData"));
  return f && f(theme) == S_OK;
}

bool draw_theme_background(HANDLE theme, HDC dc, int part, int state, const xb::Value& rect,
                           const xb::Value& clip) {
  using Fn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
  auto f = proc_cast<Fn>(uxtheme_entry("DrawThemeBackground"));
  const auto r = array_to_rect(rect);
  const auto c = array_to_rect(clip);
  return f && r && f(theme, dc, part, state, &*r, c ? &*c : nullptr) == S_OK;
}

std::wstring widened(std::string_view s) {
  std::wstring w(s.size(), L'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(),
                                    static_cast<int>(w.size()));
  w.resize(n > 0 ? n : 0);
  return w;
}

bool set_window_theme(HWND hwnd, std::string_view app_name, std::string_view id_list) {
  using Fn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  auto f = proc_cast<Fn>(uxtheme_entry("SetWindowTheme"));
  return f && f(hwnd, widened(app_name).c_str(), widened(id_list).c_str()) == S_OK;
}

std::string qvl_version_export() { return qvl_version(); }

}  // namespace

const xb::Exports native_init_exports{
    xb::function<get_instance>("GETINSTANCE"),
    xb::function<ole_data_release>("OLEDATARELEASE"),
    xb::function<gdiplus_shutdown_export>("GDIPLUSSHUTDOWN"),
    xb::function<init_uxtheme>("INITUXTHEME"),
    xb::function<end_uxtheme>("ENDUXTHEME"),
    xb::function<is_theme_active>("ISTHEMEACTIVE"),
    xb::function<is_app_themed>("ISAPPTHEMED"),
    xb::function<open_theme_data>("OPENTHEMEDATA"),
    xb::function<close_theme_data>("CLOSETHEMEDATA"),
    xb::function<draw_theme_background>("DRAWTHEMEBACKGROUND"),
    xb::function<set_window_theme>("SETWINDOWTHEME"),
    xb::function<is_themed>("ISTHEMED"),
    xb::function<qvl_version_export>("QVL_VERSION"),
};

}  // namespace velmora
