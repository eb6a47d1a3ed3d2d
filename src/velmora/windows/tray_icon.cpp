#include "windows/tray_icon.hpp"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "core/control_registry.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

NOTIFYICONDATAA icon_data(HWND hwnd, UINT flags, HICON icon, const std::string& tip) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = hwnd;
  data.uID = 0;
  data.uFlags = flags;
  data.uCallbackMessage = tray_icon_message;
  data.hIcon = icon;
  // The field holds 127 characters and the terminator; a longer tip is cut, never overrun.
  const std::size_t n = std::min(tip.size(), sizeof data.szTip - 1);
  std::memcpy(data.szTip, tip.data(), n);
  data.szTip[n] = '\0';
  return data;
}

}  // namespace

HICON load_tray_icon(HINSTANCE module, const xb::Value& name, int width, int height) {
  if (width <= 0) width = GetSystemMetrics(SM_CXSMICON);
  if (height <= 0) height = GetSystemMetrics(SM_CYSMICON);
  const std::string text = name.to_std_string();
  const char* resource = name.is_number() ? MAKEINTRESOURCEA(name.as_int()) : text.c_str();
  auto icon = static_cast<HICON>(LoadImageA(module, resource, IMAGE_ICON, width, height, 0));
  if (!icon && name.is_string())
    icon = static_cast<HICON>(
        LoadImageA(nullptr, text.c_str(), IMAGE_ICON, width, height, LR_LOADFROMFILE));
  if (icon) track_resource_add(handle_value(icon).as_int(), "ICON");
  return icon;
}

bool show_notify_icon(HWND hwnd, bool add, HICON icon, const std::string& tip) {
  NOTIFYICONDATAA data = icon_data(hwnd, NIF_MESSAGE | NIF_ICON | NIF_TIP, icon, tip);
  return Shell_NotifyIconA(add ? NIM_ADD : NIM_DELETE, &data) != FALSE;
}

bool change_notify_icon(HWND hwnd, HICON icon, const std::string& tip) {
  NOTIFYICONDATAA data = icon_data(hwnd, NIF_ICON | NIF_TIP, icon, tip);
  return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

namespace {

HICON load_tray_icon_export(const xb::Value& module, const xb::Value& name,
                            std::optional<int> width, std::optional<int> height) {
  const HINSTANCE m =
      module.is_number() && module.as_int() != 0 ? to_handle<HINSTANCE>(module) : resource_module();
  return load_tray_icon(m, name, width.value_or(0), height.value_or(0));
}

bool show_notify_icon_export(HWND hwnd, bool add, HICON icon, std::string_view tip) {
  return show_notify_icon(hwnd, add, icon, std::string(tip));
}

bool change_notify_icon_export(HWND hwnd, HICON icon, std::string_view tip) {
  return change_notify_icon(hwnd, icon, std::string(tip));
}

// The main form's tray icon: its handle is element 1 of the form's extra record.
Form main_form_named(std::string_view name) {
  const Form f = form_named(name);
  return f.in_use() && f.type().as_string() == "A" ? f : Form(0);
}

xb::Value& tray_icon_handle(Form f) {
  auto extra = xb::Array::of(f.extra());
  if (!extra || extra->empty()) {
    f.extra() = xb::Value::array({xb::Value(), xb::Value(), 0});
    extra = xb::Array::of(f.extra());
  }
  return (*extra)[0];
}

void set_notify_icon_name(std::string_view form, const xb::Value& icon_name) {
  const Form f = main_form_named(form);
  if (!f.in_use()) return;
  const HWND h = to_handle<HWND>(f.handle());
  xb::Value& handle = tray_icon_handle(f);
  if (HICON old = to_handle<HICON>(handle)) {
    show_notify_icon(h, false, old, "");
    track_resource_delete(handle_value(old).as_int());
    DestroyIcon(old);
  }
  HICON icon = load_tray_icon(resource_module(), icon_name);
  handle = handle_value(icon);
  show_notify_icon(h, true, icon, f.notify_tool_tip().to_std_string());
  f.notify_icon() = icon_name;
}

void set_notify_icon_tooltip(std::string_view form, std::string_view tip) {
  const Form f = main_form_named(form);
  if (!f.in_use()) return;
  const HWND h = to_handle<HWND>(f.handle());
  xb::Value& handle = tray_icon_handle(f);
  if (to_handle<HICON>(handle) == nullptr && !f.notify_icon().as_string().empty()) {
    HICON icon = load_tray_icon(resource_module(), f.notify_icon());
    handle = handle_value(icon);
    show_notify_icon(h, true, icon, std::string(tip));
  } else {
    change_notify_icon(h, to_handle<HICON>(handle), std::string(tip));
  }
  f.notify_tool_tip() = tip;
}

}  // namespace

const xb::Exports tray_icon_exports{
    xb::function<load_tray_icon_export>("LOADTRAYICON"),
    xb::function<show_notify_icon_export>("SHOWNOTIFYICON"),
    xb::function<change_notify_icon_export>("CHANGENOTIFYICON"),
    xb::function<set_notify_icon_name>("_SETNOTIFYICONNAME"),
    xb::function<set_notify_icon_tooltip>("_SETNOTIFYICONTOOLTIP"),
};

}  // namespace velmora
