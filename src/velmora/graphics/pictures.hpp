// Pictures by name: a bitmap resource, a BMP file, an "http" address, an image resource of a
// picture format or any image file GDI+ decodes, rendered into a new bitmap of the size asked
// for; and the savers (GDI+ encoders, the 24-bit BMP and .ico writers) and the image lists
// built from pictures.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <span>
#include <string>
#include <string_view>

namespace velmora {

/// The text as UTF-16, read in the ANSI code page.
std::wstring wide_text(std::string_view text);

/// A new bitmap compatible with the window's DC (the screen's for null) holding the picture,
/// or null when no source gives it. width/height: negative = the picture's own, 0 = the
/// window's client area. scale_mode 0 keeps the aspect ratio (fit_mode 1: the bitmap takes the
/// fitted size, else it is centred), 1 stretches with COLORONCOLOR, others with HALFTONE.
/// transparent: non-zero loads BMPs with LR_LOADTRANSPARENT, 1 also copies with the colour of
/// the top-left pixel transparent. back_color CLR_INVALID is COLOR_BTNFACE. alpha skips BMP
/// sources and alpha-blends with constant_alpha. The caller owns the bitmap.
HBITMAP load_picture_scaled(std::string_view name, int width = -1, int height = -1,
                            HWND window = nullptr, int scale_mode = 1, int transparent = 0,
                            COLORREF back_color = CLR_INVALID, int fit_mode = 0, bool alpha = false,
                            int constant_alpha = 255);
/// A picture of the resource module or an image file, decoded by GDI+ (types PNG, JPG, GIF,
/// ICO, TIF, WMF tried in turn); null when none decodes.
HBITMAP load_resource_image(std::string_view name);
/// A 32-bit DIB section rendered by the OLE picture loader from a path or an address; null on
/// failure.
HBITMAP load_ole_picture(std::string_view path_or_address);

/// Writes any bitmap as a 24-bit uncompressed BMP; false, and no file left, when the handle is
/// no bitmap or anything cannot be read or written.
bool save_bitmap_as_bmp_file(HBITMAP bitmap, const std::string& file);
/// Writes icons as one .ico file; false when there is none, an icon is not readable or a write
/// fails (no file is left then).
bool save_icons_as_ico_file(const std::string& file, std::span<const HICON> icons);
/// Saves a bitmap through the GDI+ encoder of a MIME type, as a thumbnail when both sizes are
/// given (C_SAVEHBITMAPTOFILE). Failures say why in a "GPlus error" box.
bool save_bitmap_to_file(HBITMAP bitmap, const std::string& file, int width, int height,
                         const std::string& mime_type, int quality);

/// A new image list holding one picture, rendered at width x height (-1 = its own, aspect kept,
/// centred on COLOR_BTNFACE); the real size is written back, and remembered for later
/// image_list_add_picture calls. transparent 1 masks the top-left colour. Null on failure.
HIMAGELIST image_list_from_picture(std::string_view picture, int grow, int transparent, int& width,
                                   int& height);
/// Adds a picture at the size remembered from the last image_list_from_picture.
void image_list_add_picture(HIMAGELIST list, std::string_view picture, int transparent);

}  // namespace velmora
