// Check boxes, check buttons and image check buttons (type "CHECKBOX"): the definers, the
// native creators, and what a click and Enter do.
#include "controlcore/control_definition.hpp"
#include "controls/button_pictures.hpp"
#include "controls/family_steps.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/definer.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "velmora/check_boxes.hpp"
#include "windows/event_info.hpp"
#include "windows/events_command.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Everything is off by default, so each creator names just the options it turns on and the rest
// keep the plain, visible, tabbable form.
struct CheckStyle {
  bool multi_line = false, three_state = false, invisible = false, no_tab_stop = false,
       left_text = false, transparent = false, push_like = false, bitmap = false;
};

HWND create_check(HWND parent, const std::string& caption, int id, int x, int y, int width,
                  int height, const CheckStyle& s) {
  // With the AUTO styles the button changes its own check mark on a click, so check_command has
  // nothing to toggle. BS_NOTIFY adds the focus and double-click notifications to the plain click.
  DWORD style = WS_CHILD | BS_NOTIFY | (s.three_state ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
  if (s.push_like) style |= BS_PUSHLIKE;
  if (s.bitmap) style |= BS_BITMAP;
  if (!s.invisible) style |= WS_VISIBLE;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  if (s.left_text) style |= BS_LEFTTEXT;
  if (s.multi_line) style |= BS_MULTILINE;
  // For a child window the menu parameter carries the control id, which comes back in the low word
  // of WM_COMMAND.
  return CreateWindowExA(
      s.transparent ? WS_EX_TRANSPARENT : 0, "Button", caption.c_str(), style, x, y, width, height,
      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), program_instance(), nullptr);
}

Answer check_command(Control c, WPARAM wparam, LPARAM) {
  // Only a click counts as a change; the other notifications, such as gaining or losing focus, are
  // left to default_command.
  if (HIWORD(wparam) != BN_CLICKED) return default_command(c, wparam);
  run_control_event(c.on_change(), c, "CONTROL_ONCHANGE");
  return 0;
}

// Enter on a captioned check box runs its ON ENTER block.
Answer check_enter(Control c, WPARAM wparam, LPARAM) {
  // The definers store 0 in type_record for a check box, 1 for an image button and 2 for a
  // captioned push-like button. Enter, which arrives as IDOK, is therefore handled for 0 alone,
  // and the other two get no answer from here. The block run is the ON ENTER one, because
  // define_check_box keeps it in on_click.
  if (LOWORD(wparam) != IDOK || c.type_record().as_int() != 0) return std::nullopt;
  run_control_event(c.on_click(), c, "");
  apply_next_focus_rule();
  return 0;
}

// One registration serves all three definers, since each of them begins its control with the type
// "CHECKBOX"; type_record is what tells them apart later.
const ControlKindRegistration check_kind{ControlKind{
    .types = {"CHECKBOX"},
    .command = check_command,
    .enter = check_enter,
}};

// Sets the fields that the three definers fill alike. It has to run before a definer's own
// assignments, because it blanks picture and gdi_handle, which define_image_check_button sets
// afterwards.
void fill_button_entry(Control c, int id, const std::string& caption, const std::string& tooltip,
                       int help_id, bool invisible) {
  c.id() = id;
  c.picture() = "";
  c.container_handle() = 0;
  c.tool_tip() = tooltip;
  c.caption() = caption;
  c.visible() = !invisible;
  c.gdi_handle() = 0;
  c.help_id() = help_id;
  c.cargo() = "";
}

}  // namespace

// Settles the value and the background first, then creates the window, registers it and fills its
// entry. The check mark is sent to the window after that, and the ON INIT block runs last, when
// both the entry and the window are complete.
void define_check_box(const CheckBoxOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINECHECKBOX", caller);
  const std::string form_name = defining_parent(o.parent);
  const auto bound = bind_field(o.field, o.name, form_name);
  // A field that was given but could not be bound ends the definition here, before a window or an
  // entry exists.
  if (o.field && !bound) return;
  xb::Value value = o.value;
  // Nil means "undetermined" and is kept only for a three-state box; a two-state box starts at
  // false. The value of a bound field replaces either one.
  if (value.is_nil() && !o.three_state) value = false;
  if (bound && bound->value) value = *bound->value;
  auto d = ControlDefinition::begin(CommonRequest{.type = "CHECKBOX",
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
  // A transparent box on a themed form outside a tab is painted in the form's colour instead.
  bool transparent = o.transparent;
  xb::Value back = o.back_color;
  // Read once because it serves twice: it keeps a transparent box on a tab transparent, and it
  // decides below whether the tab's name and parent form are stored.
  const bool in_tab = slot(Slot::tab_defining).as_bool();
  if (transparent && !in_tab && visual_styles_active()) {
    transparent = false;
    const xb::Value& form_back = d->form().back_color();
    const bool form_has_none = !is_rgb(form_back);
    back = o.back_color.is_nil() && form_has_none
               ? color_to_array(Color{GetSysColor(COLOR_BTNFACE)})
               : form_back;
  }
  if (!is_rgb(back) && back.is_array()) back = xb::Value();  // {-1, -1, -1}: not set
  int width = o.width.value_or(100), height = o.height.value_or(28);
  // A dialog id of 0 means that none was given, so a fresh command id is taken.
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const HWND h = create_check(d->parent_window(), o.caption, id, d->col(), d->row(), width, height,
                              CheckStyle{.multi_line = o.multi_line,
                                         .three_state = o.three_state,
                                         .invisible = o.invisible,
                                         .no_tab_stop = o.no_tab_stop,
                                         .left_text = o.left_justify,
                                         .transparent = transparent});
  const HFONT font = d->apply_font(h);
  // A themed check box ignores the text colour it is given, so asking for a font colour costs the
  // control its theme.
  if (visual_styles_active() && is_rgb(o.font_color)) switch_theme_off(h);
  // The entry must be registered before d->entry() is asked for it below. The size stored here is
  // the requested one, and the auto-size step corrects it later.
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  fill_button_entry(c, id, o.caption, o.tooltip, o.help_id, o.invisible);
  c.on_click() = o.on_enter.or_empty_text();
  // Keeps the name of the bound field, or nil when the box is not tied to one.
  c.page_map() = bound ? xb::Value(bound->name) : xb::Value();
  c.value() = value;
  // The setting as adjusted above, not as requested: a transparent box that took the form's colour
  // is stored as false.
  c.type_info1() = transparent;
  c.on_change() = o.on_change.or_empty_text();
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.back_color() = back;
  c.font_color() = o.font_color;
  c.on_dbl_click() = slot(Slot::tab_buttons);
  // This slot depends on the definer: here it is the three-state flag, which
  // init_dialog_check_button pairs with a nil value, while define_image_check_button keeps its
  // no-transparency option in it.
  c.type_info3() = o.three_state;
  // Both are empty strings for a box outside a tab.
  c.range_min() = in_tab ? slot(Slot::tab_name) : xb::Value("");
  c.range_max() = in_tab ? slot(Slot::tab_parent_form) : xb::Value("");
  c.type_record() = 0;
  d->finish(h, o.tooltip);
  if (bound) join_data_controls(c);
  // The window was created unchecked, so false needs no message. Nil on a three-state box gives
  // the indeterminate mark and true gives the check.
  if (o.three_state && value.is_nil()) SendMessageA(h, BM_SETCHECK, BST_INDETERMINATE, 0);
  // The type is tested first because the value may still be nil or, from a field, something that
  // is not logical.
  if (value.is_logical() && value.as_bool()) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
  if (o.auto_size) {
    // The extra 20 pixels leave room for the box beside the text, and slanted or bold text gets
    // one more space. A bold caption 60 pixels wide with a 4-pixel space gives 60 + 4 + 20 = 84.
    width = text_width(font, o.caption) + (o.bold || o.italic ? text_width(font, " ") : 0) + 20;
    height = autosize_height(d->font().size);
    // The entry still holds the size it was registered with, so it is updated together with the
    // window.
    c.width() = width;
    c.height() = height;
    // SWP_NOMOVE makes the two zeros for the position irrelevant.
    SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  }
  run_on_init(o.on_init, c);
}

// Defines a check box that looks like a push button and stays pressed while it is on. It goes
// through the same steps as define_check_box, but without field binding, a third state or
// auto-sizing.
void define_check_button(const CheckButtonOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINECHECKBUTTON", caller);
  auto d = ControlDefinition::begin(CommonRequest{.type = "CHECKBOX",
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
  const int width = o.width.value_or(100), height = o.height.value_or(28);
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const HWND h = create_check(
      d->parent_window(), o.caption, id, d->col(), d->row(), width, height,
      CheckStyle{.invisible = o.invisible, .no_tab_stop = o.no_tab_stop, .push_like = true});
  const HFONT font = d->apply_font(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  fill_button_entry(c, id, o.caption, o.tooltip, o.help_id, o.invisible);
  // Left empty, as this kind has no ON ENTER block; a click still reaches on_change through
  // check_command.
  c.on_click() = "";
  c.page_map() = xb::Value::array();
  c.value() = o.value;
  c.type_info1() = "";
  c.on_change() = o.on_change.or_empty_text();
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_dbl_click() = "";
  c.type_info3() = false;
  c.range_min() = 0;
  c.range_max() = 0;
  // Any value other than 0 makes check_enter pass this control by.
  c.type_record() = 2;
  d->finish(h, o.tooltip);
  if (o.value) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
}

namespace {

// {button, picture}: the picture as a one-image list with visual styles, else as a bitmap.
xb::Value create_image_check(HWND parent, const std::string& caption, int id, int x, int y,
                             int width, int height, const std::string& picture, bool no_transparent,
                             bool image_list, bool invisible, bool no_tab_stop) {
  // BS_BITMAP belongs to the window from the start, so the button shows an image in place of a
  // caption once one is set.
  const HWND h = create_check(
      parent, caption, id, x, y, width, height,
      CheckStyle{
          .invisible = invisible, .no_tab_stop = no_tab_stop, .push_like = true, .bitmap = true});
  // Both helpers attach the picture themselves, so the handle is returned just for the caller to
  // keep; it is null when the picture was not found. The casts give the two branches one common
  // type, and the option arrives negated, hence the "!".
  void* object =
      image_list ? static_cast<void*>(set_button_image_list(h, picture, !no_transparent))
                 : static_cast<void*>(set_button_bitmap(h, picture, -1, -1, !no_transparent, true));
  return xb::Value::array({handle_value(h), handle_value(object)});
}

}  // namespace

void define_image_check_button(const ImageCheckButtonOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEIMAGECHECKBUTTON", caller);
  auto d = ControlDefinition::begin(CommonRequest{
      .type = "CHECKBOX", .name = o.name, .parent = o.parent, .row = o.row, .col = o.col});
  if (!d) return;
  const int width = o.width.value_or(100), height = o.height.value_or(28);
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  // Visual styles decide the kind of the second handle: an image list when they are active, a
  // bitmap when they are not.
  const xb::Value made =
      create_image_check(d->parent_window(), "", id, d->col(), d->row(), width, height, o.picture,
                         o.no_transparent, visual_styles_active(), o.invisible, o.no_tab_stop);
  const auto pair = xb::Array::of(made);
  // Items count from 1: the first is the button, the second its picture.
  const HWND h = to_handle<HWND>(pair->item(1));
  // No font is registered, since the button shows a picture and an empty caption.
  d->register_entry(pair->item(1), width, height, nullptr);
  const Control c = d->entry();
  fill_button_entry(c, id, "", o.tooltip, o.help_id, o.invisible);
  c.on_click() = "";
  c.page_map() = xb::Value::array();
  c.value() = o.value;
  c.type_info1() = "";
  c.on_change() = o.on_change.or_empty_text();
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_dbl_click() = "";
  c.type_info3() = o.no_transparent;
  // This and gdi_handle below must follow fill_button_entry, which has just cleared them.
  c.picture() = o.picture;
  c.range_min() = 0;
  c.range_max() = 0;
  c.font_handle() = 0;
  c.gdi_handle() = pair->item(2);
  c.type_record() = 1;
  d->finish(h, o.tooltip);
  if (o.value) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
}

namespace {

// Indexes of these arguments count from 0, unlike the items of an xb::Array.
int arg_int(xb::Args a, std::size_t i) { return static_cast<int>(a[i].as_int()); }

// Creates the window alone, with no registry entry, and returns its handle. The arguments are not
// in the order of create_check: multi-line and three-state sit at 5 and 6, ahead of the width and
// height at 7 and 8.
xb::Value init_check_box(xb::Args a) {
  return handle_value(create_check(to_handle<HWND>(a[0]), a[1].to_std_string(), arg_int(a, 2),
                                   arg_int(a, 3), arg_int(a, 4), arg_int(a, 7), arg_int(a, 8),
                                   CheckStyle{.multi_line = a[5].as_bool(),
                                              .three_state = a[6].as_bool(),
                                              .invisible = a[9].as_bool(),
                                              .no_tab_stop = a[10].as_bool(),
                                              .left_text = a[11].as_bool(),
                                              .transparent = a[12].as_bool()}));
}

// Keeps the argument positions of init_check_box, so 5 and 6 are skipped and the size is still
// read from 7 and 8.
xb::Value init_check_button(xb::Args a) {
  return handle_value(create_check(
      to_handle<HWND>(a[0]), a[1].to_std_string(), arg_int(a, 2), arg_int(a, 3), arg_int(a, 4),
      arg_int(a, 7), arg_int(a, 8),
      CheckStyle{.invisible = a[9].as_bool(), .no_tab_stop = a[10].as_bool(), .push_like = true}));
}

// Brings a button that already exists in a dialog into the state of its registry entry: first the
// picture, then the check mark. The entry's fields are read before free_entry_for_template is
// called on it, so that call has to stay last.
void init_dialog_check_button(const xb::Value& form, HWND h, int index) {
  const Control c(index);
  if (!c.in_use()) return;
  // The setter is looked up by name at run time, and without it the picture step is skipped. The
  // two -1 arguments stand where a width and a height would.
  if (!c.picture().as_string().empty() && form.is_string() && xb::function_exists("_SETBTNPICTURE"))
    xb::call("_SETBTNPICTURE", handle_value(h), c.picture(), -1, -1);
  if (c.value().is_logical() && c.value().as_bool()) SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
  // The same pairing as in define_check_box: a true flag in type_info3 and a nil value show the
  // undetermined mark.
  if (c.type_info3().as_bool() && c.value().is_nil())
    SendMessageA(h, BM_SETCHECK, BST_INDETERMINATE, 0);
  free_entry_for_template(c);
}

}  // namespace

const xb::Exports check_box_exports{
    definer<define_check_box>("_DEFINECHECKBOX"),
    definer<define_check_button>("_DEFINECHECKBUTTON"),
    xb::raw("INITCHECKBOX", init_check_box),
    xb::raw("INITCHECKBUTTON", init_check_button),
    definer<define_image_check_button>("_DEFINEIMAGECHECKBUTTON"),
    xb::raw("INITIMAGECHECKBUTTON",
            [](xb::Args a) {
              // The order differs from that of create_image_check: the no-transparency flag is at
              // 6, the picture at 7, the size at 8 and 9, and the choice between image list and
              // bitmap comes last, at 12. Position 5 is not read.
              return create_image_check(to_handle<HWND>(a[0]), a[1].to_std_string(), arg_int(a, 2),
                                        arg_int(a, 3), arg_int(a, 4), arg_int(a, 8), arg_int(a, 9),
                                        a[7].to_std_string(), a[6].as_bool(), a[12].as_bool(),
                                        a[10].as_bool(), a[11].as_bool());
            }),
    xb::function<init_dialog_check_button>("INITDIALOGCHECKBUTTON"),
};

}  // namespace velmora
