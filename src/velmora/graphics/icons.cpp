// Icons for xBase: loading, copying, extracting, drawing and destroying, each handle told to
// the resource tracker.
#include "graphics/icons.hpp"

#include <shellapi.h>

#include <string>

#include "core/gdi.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// A null icon is not recorded, so callers can pass the result of a failed load straight in and
// hand back its value.
xb::Value tracked_icon(HICON icon) {
  const xb::Value handle = handle_value(icon);
  if (icon) track_resource_add(handle.as_int(), "ICON");
  return handle;
}

// The tracker entry goes first, while the handle still names this icon; once destroyed, its value
// may be given to a new object.
bool destroy_tracked_icon(HICON icon) {
  track_resource_delete(handle_value(icon).as_int());
  return DestroyIcon(icon) != FALSE;
}

xb::Value load_icon_by_name_export(const std::string& name, int width, int height,
                                   const xb::Value& module) {
  // The handle is converted with handle_value and not tracked_icon because load_icon_by_name has
  // already recorded it; tracked_icon would add it twice.
  return handle_value(load_icon_by_name(
      name, width, height, module.is_number() ? to_handle<HINSTANCE>(module) : nullptr));
}

xb::Value load_icon(const xb::Value& instance, const xb::Value& name) {
  HINSTANCE from = instance.is_number() ? to_handle<HINSTANCE>(instance) : nullptr;
  // text must live until LoadIconA returns, as id may point into it. A number becomes a resource
  // identifier from its low 16 bits; with a null instance it selects a predefined system icon,
  // such as 32512 for IDI_APPLICATION.
  const std::string text = name.is_string() ? name.to_std_string() : std::string();
  LPCSTR id = name.is_string() ? text.c_str() : MAKEINTRESOURCEA(static_cast<WORD>(name.as_int()));
  return tracked_icon(LoadIconA(from, id));
}

xb::Value extract_icon_export(const std::string& file, int index) {
  return handle_value(extract_icon(file, index));
}

// The two icons of one index are the caller's own; -1 counts the file's icons.
xb::Value extract_icon_ex(const std::string& file, int index) {
  if (index == -1)
    return xb::Value(static_cast<long long>(ExtractIconExA(file.c_str(), -1, nullptr, nullptr, 0)));
  HICON large = nullptr, small = nullptr;
  // Either size may be missing alone; the result is empty just when nothing was extracted or both
  // handles are null. Otherwise the array holds the large icon first, then the small one.
  if (ExtractIconExA(file.c_str(), index, &large, &small, 1) == 0 || (!large && !small)) return {};
  return xb::Value::array({handle_value(large), handle_value(small)});
}

xb::Value copy_icon(HICON icon) { return tracked_icon(icon ? CopyIcon(icon) : nullptr); }
xb::Value duplicate_icon(HICON icon) {
  return tracked_icon(icon ? DuplicateIcon(nullptr, icon) : nullptr);
}

bool is_icon(HICON handle) {
  ICONINFO info{};
  if (!handle || !GetIconInfo(handle, &info)) return false;
  // GetIconInfo creates both bitmaps for the caller, so these two owners must exist even though
  // they are not read; without them each call would leak two bitmaps. fIcon is false for a cursor,
  // which GetIconInfo accepts as well.
  const Bitmap colour(info.hbmColor), mask(info.hbmMask);
  return info.fIcon != FALSE;
}

bool draw_icon_ex_export(HWND window, int x, int y, HICON icon, int width, int height,
                         long long back_colour, std::optional<bool> destroy) {
  // An omitted last argument means destroy: xBase callers who want to draw the icon again must
  // pass false.
  return draw_icon_ex(window, x, y, icon, width, height, static_cast<COLORREF>(back_colour),
                      destroy.value_or(true));
}

bool destroy_icon(HICON icon) { return icon && destroy_tracked_icon(icon); }

}  // namespace

HICON load_icon_by_name(const std::string& name, int width, int height, HINSTANCE module) {
  if (name.empty()) return nullptr;
  HANDLE icon =
      LoadImageA(module ? module : resource_module(), name.c_str(), IMAGE_ICON, width, height, 0);
  // The same name is tried as a file path after the resource lookup fails, so a resource hides a
  // file of that name.
  if (!icon) icon = LoadImageA(nullptr, name.c_str(), IMAGE_ICON, width, height, LR_LOADFROMFILE);
  tracked_icon(static_cast<HICON>(icon));
  return static_cast<HICON>(icon);
}

HICON extract_icon(const std::string& file, int index) {
  HICON icon = ExtractIconA(program_instance(), file.c_str(), static_cast<UINT>(index));
  if (icon == reinterpret_cast<HICON>(1)) icon = nullptr;  // "not a file with icons"
  tracked_icon(icon);
  return icon;
}

bool draw_icon_ex(HWND window, int x, int y, HICON icon, int width, int height,
                  COLORREF back_colour, bool destroy) {
  // Returning here leaves the icon alive and tracked even when destroy is set, so the caller still
  // owns it.
  if (!IsWindow(window)) return false;
  bool drawn = false;
  {
    const WindowDc dc(window);
    const Brush brush(CreateSolidBrush(back_colour));
    // Given a brush, DrawIconEx composes the icon over that colour off screen and then copies the
    // result, which avoids flicker.
    drawn = dc && DrawIconEx(dc.get(), x, y, icon, width, height, 0, brush.get(), DI_NORMAL);
  }
  // This runs whether or not the drawing worked: past the window check, an icon passed with
  // destroy is gone on return.
  if (destroy && icon) destroy_tracked_icon(icon);
  return drawn;
}

const xb::Exports icons_exports{
    xb::function<load_icon_by_name_export>("LOADICONBYNAME"),
    xb::function<load_icon>("LOADICON"),
    xb::function<extract_icon_export>("EXTRACTICON"),
    xb::function<extract_icon_ex>("EXTRACTICONEX"),
    xb::function<copy_icon>("COPYICON"),
    xb::function<duplicate_icon>("DUPLICATEICON"),
    xb::function<is_icon>("ISHICON"),
    xb::function<draw_icon_ex_export>("DRAWICONEX"),
    xb::function<destroy_icon>("DESTROYICON"),
};

}  // namespace velmora
