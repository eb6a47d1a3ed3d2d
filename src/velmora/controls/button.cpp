// Push buttons ("BUTTON"): the definer, the native creator and what the family answers.
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "controlcore/control_definition.hpp"
#include "controls/button_pictures.hpp"
#include "core/control_kind.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "velmora/buttons.hpp"
#include "windows/event_info.hpp"
#include "windows/events_command.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

struct ButtonStyle {
  bool flat = false, no_tab_stop = false, invisible = false, multi_line = false,
       default_button = false;
};

DWORD button_style(const ButtonStyle& s) {
  DWORD style = WS_CHILD | BS_NOTIFY;
  if (s.default_button) style |= BS_DEFPUSHBUTTON;
  if (s.flat) style |= BS_FLAT;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  if (!s.invisible) style |= WS_VISIBLE;
  if (s.multi_line) style |= BS_MULTILINE;
  return style;
}

HWND create_button(HWND parent, const std::string& caption, int id, int x, int y, int width,
                   int height, const ButtonStyle& style) {
  return CreateWindowExA(0, "Button", caption.c_str(), button_style(style), x, y, width, height,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         program_instance(), nullptr);
}

// BN_CLICKED: the button takes the focus, then its action runs.
Answer button_command(Control c, WPARAM wparam, LPARAM) {
  if (HIWORD(wparam) != BN_CLICKED) return default_command(c, wparam);
  focus_control(c);
  run_control_event(c.on_click(), c, "");
  return 0;
}

const ControlKindRegistration button_kind{ControlKind{
    .types = {"BUTTON"},
    .command = button_command,
}};

}  // namespace

void define_button(const ButtonOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEBUTTON", caller);
  auto d = ControlDefinition::begin(CommonRequest{.type = "BUTTON",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .row = o.row,
                                                  .col = o.col,
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  const int width = o.width.value_or(100);
  const int height = o.height.value_or(28);
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const HWND h = create_button(d->parent_window(), o.caption, id, d->col(), d->row(), width, height,
                               ButtonStyle{.flat = o.flat,
                                           .no_tab_stop = o.no_tab_stop,
                                           .invisible = o.invisible,
                                           .multi_line = o.multi_line,
                                           .default_button = o.default_button});
  const HFONT font = d->apply_font(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = id;
  c.on_click() = o.action.or_empty_text();
  c.page_map() = xb::Value::array();
  c.type_info1() = o.hot_key;
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = "";
  c.on_dbl_click() = "";
  c.type_info2() = xb::Value::array();
  c.type_info3() = 0;
  c.picture() = "";
  c.container_handle() = 0;
  c.tool_tip() = o.tooltip;
  c.range_min() = 0;
  c.range_max() = 0;
  c.caption() = o.caption;
  c.visible() = !o.invisible;
  c.help_id() = o.help_id;
  c.gdi_handle() = 0;
  c.type_record() = 0;
  c.cargo() = "";
  d->finish(h, o.tooltip);
  if (!o.hot_key.empty()) {
    // A copy: the hot key's own entry may move the registry's arrays.
    const xb::Value action = c.on_click();
    set_hot_key_by_name(xb::Value(d->form_name()), o.hot_key, action);
  }
}

namespace {

HWND init_button(xb::Args a) {
  return create_button(to_handle<HWND>(a[0]), a[1].to_std_string(), static_cast<int>(a[2].as_int()),
                       static_cast<int>(a[3].as_int()), static_cast<int>(a[4].as_int()),
                       static_cast<int>(a[5].as_int()), static_cast<int>(a[6].as_int()),
                       ButtonStyle{.flat = a[9].as_bool(),
                                   .no_tab_stop = a[10].as_bool(),
                                   .invisible = a[11].as_bool(),
                                   .multi_line = a[12].as_bool(),
                                   .default_button = a[13].as_bool()});
}

}  // namespace

namespace {

// --- picture buttons ---------------------------------------------------------------------------

struct ImageButtonStyle {
  bool flat = false, no_transparent = false, invisible = false, no_tab_stop = false,
       default_button = false, extract = false, image_list = false;
  int icon_index = 0;
};

std::string first_name(const xb::Value& names) {
  if (const xb::ArrayData* a = names.array_data())
    return a->items.empty() ? "" : a->items[0].to_std_string();
  return names.is_string() ? names.to_std_string() : std::string();
}

HICON icon_of(const std::string& name, const ImageButtonStyle& s) {
  if (s.extract) {
    HICON icon = ExtractIconA(program_instance(), name.c_str(), static_cast<UINT>(s.icon_index));
    if (!icon || icon == reinterpret_cast<HICON>(1))
      icon = ExtractIconA(program_instance(), "user.exe", 0);
    return icon == reinterpret_cast<HICON>(1) ? nullptr : icon;
  }
  if (auto icon =
          static_cast<HICON>(LoadImageA(resource_module(), name.c_str(), IMAGE_ICON, 0, 0, 0)))
    return icon;
  return static_cast<HICON>(LoadImageA(nullptr, name.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
}

// The button's picture: {button, picture object}; the picture is 0 when none was found.
xb::Value create_image_button(HWND parent, const std::string& caption, int id, int x, int y,
                              int width, int height, const std::string& picture, bool is_icon,
                              const ImageButtonStyle& s) {
  DWORD style = WS_CHILD | BS_NOTIFY | (is_icon ? BS_ICON : BS_BITMAP);
  if (s.default_button) style |= BS_DEFPUSHBUTTON;
  if (s.flat) style |= BS_FLAT;
  if (!s.invisible) style |= WS_VISIBLE;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  const HWND h = CreateWindowExA(0, "Button", caption.c_str(), style, x, y, width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 program_instance(), nullptr);
  void* object = nullptr;
  if (!is_icon) {
    object =
        s.image_list
            ? static_cast<void*>(set_button_image_list(h, picture, !s.no_transparent))
            : static_cast<void*>(set_button_bitmap(h, picture, -1, -1, !s.no_transparent, true));
  } else if (const HICON icon = icon_of(picture, s)) {
    object = s.image_list ? static_cast<void*>(set_button_icon_list(h, icon)) : icon;
    if (!s.image_list) SendMessageA(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  }
  return xb::Value::array({handle_value(h), handle_value(object)});
}

}  // namespace

void define_image_button(const ImageButtonOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEIMAGEBUTTON", caller);
  if (slot(Slot::tool_bar_defining).as_bool()) return;
  auto d = ControlDefinition::begin(CommonRequest{
      .type = "BUTTON", .name = o.name, .parent = o.parent, .row = o.row, .col = o.col});
  if (!d) return;
  const bool has_picture = !first_name(o.picture).empty(), has_icon = !first_name(o.icon).empty();
  if (has_picture && has_icon) {
    fatal_error("Control: " + o.name + " Of " + d->form_name() +
                ". Either bitmap or icon must be specified.");
    return;
  }
  const std::string shown = has_icon ? first_name(o.icon) : first_name(o.picture);
  const int width = o.width.value_or(100), height = o.height.value_or(28);
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const xb::Value made = create_image_button(
      d->parent_window(), o.caption, id, d->col(), d->row(), width, height, shown, has_icon,
      ImageButtonStyle{.flat = o.flat,
                       .no_transparent = o.no_transparent,
                       .invisible = o.invisible,
                       .no_tab_stop = o.no_tab_stop,
                       .default_button = o.default_button,
                       .extract = o.extract,
                       .image_list = slot(Slot::themed).as_bool() && !o.no_xp_style,
                       .icon_index = o.icon_index});
  const auto pair = xb::Array::of(made);
  const HWND h = to_handle<HWND>(pair->item(1));
  d->register_entry(pair->item(1), width, height, nullptr);
  const Control c = d->entry();
  c.id() = id;
  c.on_click() = o.action.or_empty_text();
  c.page_map() = xb::Value::array();
  c.type_info1() = o.hot_key;
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = "";
  c.on_dbl_click() = o.no_xp_style;
  c.type_info2() = xb::Value::array();
  c.type_info3() = 0;
  c.picture() = has_icon ? o.icon : o.picture;
  c.container_handle() = 0;
  c.tool_tip() = o.tooltip;
  c.range_min() = 0;
  c.range_max() = 0;
  c.caption() = o.caption;
  c.visible() = !o.invisible;
  c.help_id() = o.help_id;
  c.font_name() = "";
  c.font_size() = 0;
  c.font_handle() = 0;
  c.font_attributes() = xb::Value::array({false, false, false, false});
  c.gdi_handle() = pair->item(2);
  c.type_record() = has_icon ? 1 : 0;
  c.cargo() = "";
  d->finish(h, o.tooltip);
  if (!o.hot_key.empty()) {
    const xb::Value action = c.on_click();
    set_hot_key_by_name(xb::Value(d->form_name()), o.hot_key, action);
  }
}

namespace {

xb::Value init_image_button(xb::Args a) {
  const std::string icon = a[13].is_string() ? a[13].to_std_string() : "";
  return create_image_button(to_handle<HWND>(a[0]), a[1].to_std_string(),
                             static_cast<int>(a[2].as_int()), static_cast<int>(a[3].as_int()),
                             static_cast<int>(a[4].as_int()), static_cast<int>(a[5].as_int()),
                             static_cast<int>(a[6].as_int()),
                             icon.empty() ? a[7].to_std_string() : icon, !icon.empty(),
                             ImageButtonStyle{.flat = a[8].as_bool(),
                                              .no_transparent = a[9].as_bool(),
                                              .invisible = a[10].as_bool(),
                                              .no_tab_stop = a[11].as_bool(),
                                              .default_button = a[12].as_bool(),
                                              .extract = a[14].as_bool(),
                                              .image_list = a[16].as_bool(),
                                              .icon_index = static_cast<int>(a[15].as_int())});
}

HBITMAP set_btn_picture(HWND h, std::string_view picture, int width, int height) {
  return set_button_bitmap(h, std::string(picture), width, height, true, true);
}

HIMAGELIST set_mixed_btn_picture(HWND h, std::string_view picture, bool no_transparent) {
  return set_button_image_list(h, std::string(picture), !no_transparent);
}

HICON set_btn_icon(HWND h, std::string_view name, int width, int height) {
  auto icon =
      static_cast<HICON>(LoadImageA(resource_module(), std::string(name).c_str(), IMAGE_ICON,
                                    std::max(width, 0), std::max(height, 0), 0));
  if (!icon)
    icon = static_cast<HICON>(LoadImageA(nullptr, std::string(name).c_str(), IMAGE_ICON,
                                         std::max(width, 0), std::max(height, 0), LR_LOADFROMFILE));
  if (!icon) return nullptr;
  SendMessageA(h, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  track_resource_add(handle_value(icon).as_int(), "ICON");
  return icon;
}

HIMAGELIST set_mixed_btn_icon(HWND h, std::string_view name) {
  ImageButtonStyle none;
  const HICON icon = icon_of(std::string(name), none);
  return icon ? set_button_icon_list(h, icon) : nullptr;
}

HBITMAP get_btn_picture_handle(HWND h) {
  return reinterpret_cast<HBITMAP>(SendMessageA(h, BM_GETIMAGE, IMAGE_BITMAP, 0));
}

void init_dialog_button_image(std::string_view, HWND h, int index) {
  const Control c(index);
  if (!c.in_use()) return;
  const std::string picture = first_name(c.picture());
  if (!picture.empty()) set_btn_picture(h, picture, -1, -1);
  if (const xb::ArrayData* params = slot(Slot::dialog_params).array_data();
      params && params->items.size() >= 3 && params->items[2].as_bool())
    c.deleted() = true;
}

void set_btn_picture_mask(HWND h, int index) {
  const Control c(index);
  const auto picture = to_handle<HBITMAP>(c.gdi_handle());
  if (!c.in_use() || !picture) return;
  show_button_mask(h, picture, static_cast<int>(c.width().as_int()),
                   static_cast<int>(c.height().as_int()));
}

void destroy_btn_picture_mask(HWND h, int index) {
  const HBITMAP shown = get_btn_picture_handle(h);
  if (shown && shown != to_handle<HBITMAP>(Control(index).gdi_handle())) DeleteObject(shown);
}

void destroy_btn_picture(HWND h, int index) {
  const HBITMAP shown = get_btn_picture_handle(h);
  if (shown && shown == to_handle<HBITMAP>(Control(index).gdi_handle())) DeleteObject(shown);
}

}  // namespace

const xb::Exports button_exports{
    definer<define_button>("_DEFINEBUTTON"),
    definer<define_image_button>("_DEFINEIMAGEBUTTON"),
    xb::raw("INITBUTTON", [](xb::Args a) { return handle_value(init_button(a)); }),
    xb::raw("INITIMAGEBUTTON", init_image_button),
    xb::function<set_btn_picture>("_SETBTNPICTURE"),
    xb::function<get_btn_picture_handle>("_GETBTNPICTUREHANDLE"),
    xb::function<set_mixed_btn_picture>("_SETMIXEDBTNPICTURE"),
    xb::function<set_btn_icon>("_SETBTNICON"),
    xb::function<set_mixed_btn_icon>("_SETMIXEDBTNICON"),
    xb::function<init_dialog_button_image>("INITDIALOGBUTTONIMAGE"),
    xb::function<set_btn_picture_mask>("_SETBTNPICTUREMASK"),
    xb::function<destroy_btn_picture_mask>("_DESTROYBTNPICTUREMASK"),
    xb::function<destroy_btn_picture>("_DESTROYBTNPICTURE"),
};

}  // namespace velmora
