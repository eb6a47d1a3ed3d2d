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
      create_bitmap_from_stream, create_hbitmap_from_bitmap, dispose_image,
      get_image_encoders_size, get_image_encoders, create_bitmap_from_hbitmap,
      save_image_to_file, get_image_thumbnail;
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

/// "Velmora 3.3.1 (stable)" (QVL_VERSION).
std::string qvl_version();

}  // namespace velmora
