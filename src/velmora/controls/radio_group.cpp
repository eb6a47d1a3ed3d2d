// Radio groups ("RADIOGROUP", one control of several option windows) and frames ("FRAME").
#include "controlcore/control_definition.hpp"
#include "controls/family_steps.hpp"
#include "core/control_kind.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "velmora/radio_groups.hpp"
#include "windows/event_info.hpp"
#include "windows/events_command.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

HWND create_option(HWND parent, const std::string& caption, int id, int x, int y, int width,
                   bool first, bool invisible, bool no_tab_stop, bool left_text) {
  // BS_NOTIFY is what makes a button report BN_SETFOCUS and BN_KILLFOCUS, on which radio_command
  // depends. BS_AUTORADIOBUTTON lets Windows clear the other options of the group on a click.
  DWORD style = WS_CHILD | BS_NOTIFY | BS_AUTORADIOBUTTON;
  // WS_GROUP opens a group that runs to the next window with that style. The first option alone
  // has it, so the options that follow exclude one another.
  if (first) style |= WS_GROUP;
  if (!invisible) style |= WS_VISIBLE;
  // One tab stop for the group; the arrow keys move between its options.
  if (first && !no_tab_stop) style |= WS_TABSTOP;
  if (left_text) style |= BS_LEFTTEXT;
  return CreateWindowExA(0, "Button", caption.c_str(), style, x, y, width, 28, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), program_instance(),
                         nullptr);
}

HWND create_frame(HWND parent, int id, int x, int y, int width, int height,
                  const std::string& caption, bool opaque) {
  // A frame that is not opaque is painted after the siblings beneath it, so controls inside it are
  // not covered.
  return CreateWindowExA(opaque ? 0 : WS_EX_TRANSPARENT, "Button", caption.c_str(),
                         WS_CHILD | WS_VISIBLE | BS_NOTIFY | BS_GROUPBOX, x, y, width, height,
                         parent,
                         IsMenu(reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)))
                             ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))
                             : nullptr,
                         program_instance(), nullptr);
}

// Number of the option that owns the window, counted from 1 as in the control's value; 0 when the
// window is not one of the group's.
int option_of(Control c, HWND h) {
  if (const xb::ArrayData* a = c.handle().array_data())
    for (std::size_t i = 0; i < a->items.size(); ++i)
      if (to_handle<HWND>(a->items[i]) == h) return static_cast<int>(i) + 1;
  return 0;
}

// Focus events are the group's: it gains the focus once, and loses it when the focus leaves
// all of its options.
Answer radio_command(Control c, WPARAM wparam, LPARAM lparam) {
  const auto h = reinterpret_cast<HWND>(lparam);
  switch (HIWORD(wparam)) {
    case BN_CLICKED:
      // Acts when the option ended up checked, and stores the value before the event runs, so the
      // program's handler already reads the new choice.
      if (SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        c.value() = option_of(c, h);
        run_control_event(c.on_change(), c, "CONTROL_ONCHANGE");
      }
      break;
    case BN_SETFOCUS:
      bring_control_into_view(h, to_handle<HWND>(c.parent_handle()));
      // Moving between two options of one group finds the group already recorded and runs no
      // event.
      if (focused_radio_group().index() != c.index()) {
        // Another group still recorded is closed first, so its focus ends before this one's
        // begins.
        if (focused_radio_group().in_use()) end_radio_group_focus();
        // Recorded before the event runs, so a handler that moves the focus finds the group as the
        // focused one.
        focused_radio_group() = c;
        run_control_event(c.on_got_focus(), c, "");
      }
      break;
    case BN_KILLFOCUS:
      // Asks where the focus is now: on another option of this group the result is above 0 and the
      // group keeps it.
      if (option_of(c, GetFocus()) == 0 && focused_radio_group().index() == c.index())
        end_radio_group_focus();
      break;
    default: break;
  }
  return 0;
}

const ControlKindRegistration radio_kind{ControlKind{
    .types = {"RADIOGROUP"},
    .command = radio_command,
}};

const ControlKindRegistration frame_kind{ControlKind{
    .types = {"FRAME"},
    .command = [](Control, WPARAM, LPARAM) -> Answer { return 0; },
}};

// Fits the window to its caption and returns the new size, which a horizontal group needs to place
// the next option. A text 50 wide and 16 high gives 71 by 24.
SIZE auto_size_option(HWND h, HFONT font, const std::string& caption) {
  const SIZE size{text_width(font, caption) + 21, text_height(font) + 8};
  SetWindowPos(h, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return size;
}

}  // namespace

void define_radio_group(const RadioGroupOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINERADIOGROUP", caller);
  auto d = ControlDefinition::begin(CommonRequest{.type = "RADIOGROUP",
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
  const int width = o.width.value_or(120);
  // Vertically the spacing runs from top to top: rows 10, 35 and 60 for the default of 25.
  // Horizontally it is the gap after the previous option, so width 120 and spacing 0 give columns
  // 10, 130 and 250.
  const int spacing =
      o.spacing.value_or(o.horizontal ? (o.auto_size ? GetSystemMetrics(SM_CXFRAME) : 0) : 25);
  xb::Value read_only = o.read_only;
  // Anything but an array becomes one flag per option, all false, so the code below and the entry
  // deal with a single shape.
  if (!read_only.is_array()) {
    read_only = xb::Value::array();
    for (std::size_t i = 0; i < o.options.size(); ++i) xb::Array::of(read_only)->push_back(false);
  }
  const xb::ArrayData* ids = o.dialog_ids.array_data();
  xb::Value handles = xb::Value::array();
  xb::Value id_list = xb::Value::array();
  HFONT font = nullptr;
  int x = d->col(), y = d->row(), previous_width = width;
  for (std::size_t n = 0; n < o.options.size(); ++n) {
    if (n > 0) {
      if (o.horizontal)
        x += previous_width + spacing;
      else
        y += spacing;
    }
    // Ids from a dialog are used as far as they go; options beyond the end of that list get new
    // ones.
    const int id =
        ids && n < ids->items.size() ? static_cast<int>(ids->items[n].as_int()) : new_command_id();
    const HWND h = create_option(d->parent_window(), o.options[n], id, x, y, width, n == 0,
                                 o.invisible, o.no_tab_stop, o.left_justify);
    font = d->apply_font(h);
    // With automatic size the real width counts, so a short caption draws the next option closer.
    previous_width =
        o.auto_size ? static_cast<int>(auto_size_option(h, font, o.options[n]).cx) : width;
    // Themed buttons ignore the colours given for them, so the theme goes off as soon as a text or
    // back colour is set.
    if (visual_styles_active() && (is_rgb(o.back_color) || is_rgb(o.font_color)))
      switch_theme_off(h);
    xb::Array::of(handles)->push_back(handle_value(h));
    xb::Array::of(id_list)->push_back(id);
  }
  // The entry holds the array of option windows, in which option_of searches. The height is 28 for
  // each option whatever the layout: three options give 84.
  d->register_entry(handles, width, 28 * static_cast<int>(o.options.size()), font);
  const Control c = d->entry();
  c.id() = id_list;
  c.on_click() = "";
  c.page_map() = read_only;
  // 0 means no option is chosen; a valid starting value replaces it below.
  c.value() = 0;
  c.type_info1() = o.transparent;
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.on_dbl_click() = slot(Slot::tab_buttons);
  c.type_info2() = o.auto_size;
  c.type_info3() = spacing;
  c.picture() = !o.no_tab_stop;
  c.container_handle() = 0;
  const bool in_tab = slot(Slot::tab_defining).as_bool();
  // A group defined inside a tab remembers the tab's name and form; elsewhere both are empty.
  c.range_min() = in_tab ? slot(Slot::tab_name) : xb::Value("");
  c.range_max() = in_tab ? slot(Slot::tab_parent_form) : xb::Value("");
  c.tool_tip() = o.tooltip;
  xb::Value captions = xb::Value::array();
  for (const std::string& caption : o.options) xb::Array::of(captions)->push_back(caption);
  c.caption() = captions;
  c.visible() = !o.invisible;
  c.gdi_handle() = 0;
  c.help_id() = o.help_id;
  c.cargo() = "";
  c.type_record() = o.horizontal;
  // An empty group has no first window, so the item is not read then.
  const HWND first = o.options.empty() ? nullptr : to_handle<HWND>(xb::Array::of(handles)->item(1));
  d->finish(first, o.tooltip);
  // A value of 0 or beyond the last option is ignored and leaves the group unchosen. BM_SETCHECK
  // sends no BN_CLICKED, so the change event doesn't run for the starting value.
  if (o.value > 0 && static_cast<std::size_t>(o.value) <= o.options.size()) {
    SendMessageA(to_handle<HWND>(xb::Array::of(handles)->item(static_cast<std::size_t>(o.value))),
                 BM_SETCHECK, BST_CHECKED, 0);
    c.value() = o.value;
  }
  // A read-only option cannot be chosen: its window takes no input.
  if (const xb::ArrayData* flags = read_only.array_data())
    for (std::size_t i = 0; i < flags->items.size() && i < o.options.size(); ++i)
      if (flags->items[i].as_bool())
        EnableWindow(to_handle<HWND>(xb::Array::of(handles)->item(i + 1)), FALSE);
  // Comes last, when the windows, the value and the read-only flags are in place for the program's
  // block.
  run_on_init(o.on_init, c);
}

void define_frame(const FrameOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEFRAME", caller);
  auto d = ControlDefinition::begin(CommonRequest{.type = "FRAME",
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
  const int width = o.width.value_or(140), height = o.height.value_or(140);
  // A dialog id of 0 means none was given, and a new command id is taken.
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const HWND h =
      create_frame(d->parent_window(), id, d->col(), d->row(), width, height, o.caption, o.opaque);
  const HFONT font = d->apply_font(h);
  if (visual_styles_active() && (is_rgb(o.back_color) || is_rgb(o.font_color))) switch_theme_off(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = id;
  c.on_click() = "";
  c.type_info1() = o.transparent;
  c.on_lost_focus() = "";
  c.on_got_focus() = "";
  c.on_change() = "";
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  // This field has two meanings: the tab's buttons for a frame defined inside a tab, else the
  // opaque flag.
  c.on_dbl_click() =
      slot(Slot::tab_defining).as_bool() ? slot(Slot::tab_buttons) : xb::Value(o.opaque);
  const bool in_tab = slot(Slot::tab_defining).as_bool();
  c.range_min() = in_tab ? slot(Slot::tab_name) : xb::Value("");
  c.range_max() = in_tab ? slot(Slot::tab_parent_form) : xb::Value("");
  c.caption() = o.caption;
  c.visible() = true;
  c.type_record() = 0;
  d->finish(h, "");
  // create_frame makes the window visible, so an invisible frame is hidden afterwards and its
  // entry corrected.
  if (o.invisible) {
    ShowWindow(h, SW_HIDE);
    c.visible() = false;
  }
  run_on_init(o.on_init, c);
}

namespace {

int arg_int(xb::Args a, std::size_t i) { return static_cast<int>(a[i].as_int()); }

// BEGIN FRAME takes the row before the column; an empty caption draws no text at all.
void begin_frame(xb::Args a) {
  FrameOptions o = options_from<FrameOptions>(a);
  // The two values were read in the other order, so they are exchanged before define_frame uses
  // them.
  std::swap(o.col, o.row);
  if (o.caption.empty()) {
    o.font_name = "Arial";
    o.font_size = 1;
  }
  define_frame(o, Caller{.from_xbase = true});
}

xb::Value init_frame(xb::Args a) {
  const HWND parent = to_handle<HWND>(a[0]);
  // A parent that is no window raises an argument error instead of creating a frame without an
  // owner.
  if (!IsWindow(parent)) return native_argument_error(5001, "INITFRAME", xb::Value());
  return handle_value(create_frame(parent, arg_int(a, 1), arg_int(a, 2), arg_int(a, 3),
                                   arg_int(a, 4), arg_int(a, 5), a[6].to_std_string(),
                                   a[9].as_bool()));
}

// Checks the option that the entry's value names, then gives the entry up through
// free_entry_for_template. The value counts from 1, so option 2 is items[1]; 0, a non-number or a
// number beyond the list checks nothing.
void init_dialog_radio_group(std::string_view, HWND, int index) {
  const Control c(index);
  if (!c.in_use()) return;
  const int value = static_cast<int>(c.value().as_int());
  if (c.value().is_number() && value > 0)
    if (const xb::ArrayData* a = c.handle().array_data();
        a && static_cast<std::size_t>(value) <= a->items.size())
      SendMessageA(to_handle<HWND>(a->items[static_cast<std::size_t>(value) - 1]), BM_SETCHECK,
                   BST_CHECKED, 0);
  // Must follow the check above, which still reads the entry's value and handles.
  free_entry_for_template(c);
}

}  // namespace

const xb::Exports radio_group_exports{
    definer<define_radio_group>("_DEFINERADIOGROUP"),
    definer<define_frame>("_DEFINEFRAME"),
    xb::raw("_BEGINFRAME",
            [](xb::Args a) {
              begin_frame(a);
              return xb::Value();
            }),
    xb::raw("INITRADIOGROUP",
            [](xb::Args a) {
              // Makes the first option of a group, with the group style and, unless argument 9
              // forbids it, the tab stop. The width is argument 7.
              return handle_value(create_option(to_handle<HWND>(a[0]), a[1].to_std_string(),
                                                arg_int(a, 2), arg_int(a, 3), arg_int(a, 4),
                                                arg_int(a, 7), true, a[8].as_bool(), a[9].as_bool(),
                                                a[10].as_bool()));
            }),
    xb::raw("INITRADIOBUTTON",
            [](xb::Args a) {
              // Makes a further option, which joins the group opened before it. It has no tab stop
              // of its own, so argument 9 is the left-text flag here.
              return handle_value(create_option(
                  to_handle<HWND>(a[0]), a[1].to_std_string(), arg_int(a, 2), arg_int(a, 3),
                  arg_int(a, 4), arg_int(a, 7), false, a[8].as_bool(), true, a[9].as_bool()));
            }),
    xb::raw("INITFRAME", init_frame),
    xb::function<init_dialog_radio_group>("INITDIALOGRADIOGROUP"),
};

}  // namespace velmora
