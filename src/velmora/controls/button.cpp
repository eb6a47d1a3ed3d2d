// Push buttons ("BUTTON"): the definer, the native creator and what the family answers.
#include "controlcore/control_definition.hpp"
#include "core/control_kind.hpp"
#include "core/definer.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "velmora/buttons.hpp"
#include "windows/event_info.hpp"
#include "windows/events_command.hpp"
#include "windows/hot_keys.hpp"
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

const xb::Exports button_exports{
    definer<define_button>("_DEFINEBUTTON"),
    xb::raw("INITBUTTON", [](xb::Args a) { return handle_value(init_button(a)); }),
};

}  // namespace velmora
