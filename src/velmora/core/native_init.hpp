// The native start-up and the loaders of optional system libraries.
#pragma once

#include <windows.h>

#include <string>

namespace velmora {

/// COM for the GUI thread, the common controls, the instance handle and GDI+; run once before
/// the INIT procedures. A failure ends the process with the last-error box.
void native_init();
/// Loads a DLL from the Windows system directory only.
HMODULE load_system_library(const char* name);
/// The version of a common-controls DLL: major << 16 | minor; 0 when unknown.
DWORD common_controls_version(const char* name);
/// The common-controls version recorded at start-up.
DWORD recorded_common_controls_version() noexcept;
/// Shuts GDI+ down; its entry points are forgotten.
void gdiplus_shutdown(bool free_library = true);

/// The GDI+ entry points picture loading and saving call; null before start-up or after the
/// shut-down.
struct GdiplusEntryPoints {
  FARPROC startup, shutdown, create_bitmap_from_file, create_bitmap_from_resource,
      create_bitmap_from_stream, create_hbitmap_from_bitmap, dispose_image, get_image_encoders_size,
      get_image_encoders, create_bitmap_from_hbitmap, save_image_to_file, get_image_thumbnail;
};
const GdiplusEntryPoints* gdiplus_entry_points() noexcept;

/// Visual styles in effect: a theme is active and the program is themed with common controls
/// 6, or the common controls are 6.10 or later (ISTHEMED).
bool is_themed();
bool is_theme_active();
bool is_app_themed();

/// The system's message font: face name and size in points.
struct SystemFont {
  std::string face;
  int size = 8;
};
SystemFont system_message_font();

/// The visual-style calls without an xBase name: the parent's background behind a control, and
/// the tab-dialog texture of a dialog; false where the library or entry point is missing.
bool draw_theme_parent_background(HWND hwnd, HDC dc, const RECT* rect);
bool enable_theme_dialog_texture(HWND hwnd, DWORD flags);

/// Thin GDI+ calls that answer its status: 6 when the entry point is missing, 2 for a null
/// argument.
int gdip_create_bitmap_from_file(const wchar_t* file, void** bitmap);
int gdip_create_hbitmap_from_bitmap(void* bitmap, HBITMAP* result, DWORD background);
int gdip_dispose_image(void* image);

/// "Velmora 3.3.1 (stable)" (QVL_VERSION).
std::string qvl_version();

}  // namespace velmora
