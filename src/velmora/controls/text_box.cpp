// Single-line text boxes ("TEXT", "NUMTEXT", "MASKEDTEXT", "CHARMASKTEXT"): the definers, the
// native creators, the subclass they share with edit boxes, and what the family does on change,
// focus gain and focus loss.
#include <algorithm>

#include "controlcore/control_definition.hpp"
#include "controls/edit_events.hpp"
#include "controls/family_steps.hpp"
#include "controls/text_masks.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "velmora/text_boxes.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/events_command.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// Everything defaults to off, so a caller names just the flags it wants. The negative ones
// (invisible, no_tab_stop, no_border) remove something create_edit otherwise adds.
struct EditStyle {
  bool upper = false, lower = false, numeric = false, password = false, right = false,
       read_only = false, invisible = false, no_tab_stop = false, no_border = false;
};

// Makes the native window for the definers and the INIT... functions alike. Returns null when
// Windows refuses the window; the limit and the subclass are then skipped.
HWND create_edit(HWND parent, int id, int x, int y, int width, int height, const EditStyle& s,
                 int limit) {
  DWORD style = WS_CHILD | ES_AUTOHSCROLL;
  // These three exclude one another, in this order: a box asked to be both numeric and upper case
  // becomes numeric.
  if (s.numeric)
    style |= ES_NUMBER;
  else if (s.upper)
    style |= ES_UPPERCASE;
  else if (s.lower)
    style |= ES_LOWERCASE;
  if (s.password) style |= ES_PASSWORD;
  if (s.right) style |= ES_RIGHT;
  if (s.read_only) style |= ES_READONLY;
  if (!s.invisible) style |= WS_VISIBLE;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  const HWND h = CreateWindowExA(s.no_border ? 0 : WS_EX_CLIENTEDGE, "Edit", "", style, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 program_instance(), nullptr);
  if (!h) return nullptr;
  // A limit of 0 or less sends nothing and leaves the Edit control's own default limit in force.
  if (limit > 0) SendMessageA(h, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  subclass_edit_window(h);
  return h;
}

// The extra byte is for the null that GetWindowTextA writes. The length call may overestimate, so
// the string is then cut to the count really copied, without the null.
std::string window_text(HWND h) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(h)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextA(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Reads the end through the pointer, because the message's packed return value has just 16 bits
// for each offset. With no selection this is the caret.
int selection_end(HWND h) {
  DWORD end = 0;
  SendMessageA(h, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end);
}

bool is_masked(std::string_view type) { return type == "MASKEDTEXT" || type == "CHARMASKTEXT"; }

// --- the subclass ------------------------------------------------------------------------------

LRESULT edit_subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  // A nonzero result ends the message here. Zero passes it on, which is how a typed character
  // still reaches the box after edit_events has made room for it.
  if (message == WM_CHAR || message == WM_CONTEXTMENU) {
    xb::ReentryGuard guard;
    const LRESULT r =
        guard.run([&] { return edit_events(hwnd, message, wparam, lparam); }, LRESULT{0});
    if (r != 0) return r;
  }
  return call_next_procedure(hwnd, message, wparam, lparam);
}

// Overwrite mode: the typed letter or digit replaces the selection or the next character.
void overwrite_next(HWND hwnd, WPARAM ch) {
  // Only makes room: the character itself is inserted later by the Edit control. With "abc", the
  // caret at 1 and "x" typed, "b" is selected and cleared, and the control then inserts "x" to
  // give "axc".
  DWORD start = 0, end = 0;
  SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::string text = window_text(hwnd);
  const bool alnum = IsCharAlphaNumericA(static_cast<char>(ch)) != 0;
  // Control keys, punctuation and blanks delete nothing here, so they are inserted, or handled, as
  // in insert mode.
  if (ch == VK_RETURN || ch == VK_BACK || !alnum) return;
  // At the end of a line in a multi-line box the next character is the line break; clearing it
  // would join the two lines.
  if (end < text.size() && text[end] == '\r') return;
  if (start != end) {
    SendMessageA(hwnd, WM_CLEAR, 0, 0);
    SendMessageA(hwnd, EM_SETSEL, start, start);
  } else if (end < text.size()) {
    SendMessageA(hwnd, EM_SETSEL, end, end + 1);
    SendMessageA(hwnd, WM_CLEAR, 0, 0);
  }
}

// --- change and focus --------------------------------------------------------------------------

// The mask of a box after a change: written as the toolkit's own text, then the caret.
void process_char_mask(Control c, bool numeric) {
  // type_info3 is a logical in a MASKEDTEXT box alone, and false there means the box lacks the
  // focus and shows its display picture. A CHARMASKTEXT box stores the number 0, which is no
  // logical, so its mask applies with or without the focus.
  if (c.type_info3().is_logical() && !c.type_info3().as_bool()) return;
  const HWND h = to_handle<HWND>(c.handle());
  const MaskOutcome out =
      apply_char_mask(c.type_info1().as_string(), window_text(h), selection_end(h), numeric);
  if (out.text) write_own_text(h, *out.text);
  // Must follow the write, since setting the window text sends the caret back to the start.
  SendMessageA(h, EM_SETSEL, static_cast<WPARAM>(out.caret), out.caret);
}

// Same pattern as process_char_mask, but with a filter that needs no mask. The result of EM_SETSEL
// is returned for PROCESSNUMTEXT.
LRESULT process_num_text(Control c) {
  const HWND h = to_handle<HWND>(c.handle());
  const MaskOutcome out = filter_number_text(window_text(h), selection_end(h));
  if (out.text) write_own_text(h, *out.text);
  return SendMessageA(h, EM_SETSEL, static_cast<WPARAM>(out.caret), out.caret);
}

// Needs both pictures of a MASKEDTEXT box: page_map holds the display picture, type_info1 the edit
// picture. Empty when the text does not settle which separator is the decimal one.
std::optional<xb::Value> masked_number(Control c, HWND h) {
  return masked_box_number(window_text(h), c.page_map().as_string(), c.type_info1().as_string());
}

void on_text_change(Control c) {
  // A reference to the shared slot, so the assignment below clears the flag itself. Without this
  // check, text written by a mask would raise EN_CHANGE, be masked again and run the on_change
  // block for a change the user did not make.
  xb::Value& ignore = slot(Slot::ignore_next_change);
  if (ignore.as_bool()) {
    ignore = false;
    return;
  }
  const std::string_view type = c.type().as_string();
  if (type == "MASKEDTEXT") {
    // Masking applies between focus gain and focus loss. Outside that span the text follows the
    // display picture, whose thousands separators the edit picture has no place for.
    if (c.type_info3().as_bool()) process_char_mask(c, true);
  } else if (type == "CHARMASKTEXT") {
    process_char_mask(c, false);
  } else if (type.find("NUMTEXT") != std::string_view::npos) {
    process_num_text(c);
    if (type == "GETBOX") return;
  }
  // Comes after the masking, so the block sees the corrected text.
  run_control_event(c.on_change(), c, "CONTROL_ONCHANGE");
}

// Finds where typing can start: "(999) 999" gives 1, past the bracket. A mask without such a
// position gives npos, which the caller turns into 0.
std::size_t first_edit_position(std::string_view mask) {
  for (std::size_t p = 0; p < mask.size(); ++p)
    if (IsCharAlphaNumericA(mask[p]) || mask[p] == '!') return p;
  return std::string_view::npos;
}

// Brings the box into view, prepares its text and selection, and runs the focus block last, so a
// selection made by that block stays.
void on_text_focus(Control c, HWND h) {
  bring_control_into_view(h, to_handle<HWND>(c.parent_handle()));
  const std::string_view type = c.type().as_string();
  if (type == "MASKEDTEXT") {
    // Swaps the display picture for the plain edit picture, as in "1,234.50" to "1234.50". When no
    // number can be read, the text stays as it is.
    if (const auto n = masked_number(c, h)) {
      std::string text = xb::transform(*n, c.type_info1().as_string());
      // A zero loses the digit before its point, so "0.00" becomes " .00". The replacement has the
      // same length, which keeps the other characters on their mask positions.
      if (n->as_double() == 0)
        if (const auto p = text.find("0."); p != std::string::npos) text.replace(p, 2, " .");
      write_own_text(h, text);
    }
    SendMessageA(h, EM_SETSEL, 0, -1);
    // Turns on masking in on_text_change and process_char_mask until the focus is lost.
    c.type_info3() = true;
  } else if (type == "CHARMASKTEXT") {
    const auto p = first_edit_position(c.type_info1().as_string());
    // The end value -1 selects to the end of the text, so the first key typed replaces the content
    // but leaves the mask's leading literals out of the selection.
    SendMessageA(h, EM_SETSEL, p == std::string_view::npos ? 0 : p, -1);
  }
  run_control_event(c.on_got_focus(), c, "");
}

// Reverses on_text_focus: the number is read from the edited text and shown in the display picture
// again, so "1234.50" under "9,999.99" returns to "1,234.50".
void on_text_lost_focus(Control c, HWND h) {
  const std::string_view type = c.type().as_string();
  if (type == "MASKEDTEXT") {
    // Cleared before the rewrite, so the display text is not held to the edit picture.
    c.type_info3() = false;
    if (const auto n = masked_number(c, h))
      write_own_text(h, xb::transform(*n, c.page_map().as_string()));
  } else if (type == "CHARMASKTEXT" && c.type_info2().as_bool()) {
    // type_info2 is true for a date box. Going through a date value and back shows the date as it
    // was understood, not the raw typing.
    write_own_text(h, xb::dtoc(xb::ctod(window_text(h))));
  }
  // While windows are being released the user's block is skipped, but the text above has still
  // been reformatted.
  if (!slot(Slot::window_releasing).as_bool()) run_control_event(c.on_lost_focus(), c, "");
}

// The high word of wparam is the notification code and lparam the box's window. Codes not listed
// are answered with 0 as well.
Answer text_command(Control c, WPARAM wparam, LPARAM lparam) {
  const auto h = reinterpret_cast<HWND>(lparam);
  switch (HIWORD(wparam)) {
    case EN_CHANGE: on_text_change(c); break;
    case EN_SETFOCUS: on_text_focus(c, h); break;
    case EN_KILLFOCUS: on_text_lost_focus(c, h); break;
    default: break;
  }
  return 0;
}

// Enter in a box runs its ON ENTER block; in an input window the focus then moves on.
Answer text_enter(Control c, WPARAM wparam, LPARAM) {
  // nullopt, unlike 0, leaves any other command unanswered.
  if (LOWORD(wparam) != IDOK) return std::nullopt;
  // ON ENTER has no field of its own: fill_common stores it in on_dbl_click.
  run_control_event(c.on_dbl_click(), c, "");
  apply_next_focus_rule();
  return 0;
}

const ControlKindRegistration text_kind{ControlKind{
    .types = {"TEXT", "NUMTEXT", "MASKEDTEXT", "CHARMASKTEXT"},
    .command = text_command,
    .enter = text_enter,
}};

// --- definition ----------------------------------------------------------------------------------

struct Common {
  // Apart from the numbers and flags, the members refer to the caller's options, so a Common must
  // not outlive the define call that builds it.
  std::string_view type;
  const std::string& name;
  const std::optional<std::string>& parent;
  // col stands before row here, while CommonRequest has row first. The definers fill this struct
  // by position, and two swapped ints would still compile.
  int col, row;
  const std::optional<std::string>& font_name;
  const std::optional<int>& font_size;
  bool bold, italic, underline, strike_out;
};

// Yields an empty optional when the definition cannot start; the definers then return before
// creating a window.
std::optional<ControlDefinition> begin_box(const Common& c) {
  return ControlDefinition::begin(CommonRequest{.type = c.type,
                                                .name = c.name,
                                                .parent = c.parent,
                                                .row = c.row,
                                                .col = c.col,
                                                .font_name = c.font_name,
                                                .font_size = c.font_size,
                                                .bold = c.bold,
                                                .italic = c.italic,
                                                .underline = c.underline,
                                                .strike_out = c.strike_out});
}

// Filled by position from the definers. The four actions share one type and so do the two colours,
// so a changed order would go unnoticed by the compiler.
struct Shared {
  const Action &on_lost_focus, &on_got_focus, &on_change, &on_enter;
  const xb::Value &back_color, &font_color;
  bool invisible, read_only;
  int help_id;
};

// Sets the fields that mean the same in all the box types. page_map, value, range_max and the
// type_info fields differ by type, so each definer sets them itself afterwards.
void fill_common(Control c, const Shared& s) {
  c.on_lost_focus() = s.on_lost_focus.or_empty_text();
  c.on_got_focus() = s.on_got_focus.or_empty_text();
  c.on_change() = s.on_change.or_empty_text();
  c.on_dbl_click() = s.on_enter.or_empty_text();
  c.back_color() = s.back_color;
  c.font_color() = s.font_color;
  c.on_click() = "";
  c.picture() = "";
  c.container_handle() = 0;
  c.range_min() = 0;
  c.caption() = "";
  c.visible() = !s.invisible;
  c.gdi_handle() = 0;
  c.enabled() = true;
  c.help_id() = s.help_id;
  c.cargo() = "";
  // The second element is the read-only flag, which init_dialog_text_box looks up by that
  // position.
  c.type_record() = xb::Value::array({0, s.read_only});
}

}  // namespace

void subclass_edit_window(HWND hwnd) { subclass_window(hwnd, edit_subclass); }

void write_own_text(HWND hwnd, const std::string& text) {
  // The flag covers this write only: a write that changes nothing leaves it clear for the next.
  slot(Slot::ignore_next_change) = true;
  // EN_CHANGE reaches on_text_change before this call returns; it finds the flag set, clears it
  // and does nothing else.
  SetWindowTextA(hwnd, text.c_str());
  slot(Slot::ignore_next_change) = false;
}

// Returns 0 to let the message go on to the window and 1 once a context menu has been shown. A
// window without an entry in use is left alone.
LRESULT edit_events(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const Control c = control_of_window(hwnd);
  if (!c.in_use()) return 0;
  // The low bit of the Insert key's state is its toggle. While it is off, typing overwrites;
  // pressing Insert once switches to inserting.
  if (message == WM_CHAR) {
    // Masked boxes overwrite by themselves: clearing first would lose a refused character's
    // neighbour.
    if ((GetKeyState(VK_INSERT) & 1) == 0 && !is_masked(c.type().as_string()))
      overwrite_next(hwnd, wparam);
    // Character 1 is Ctrl+A. overwrite_next has ignored it, as it is neither letter nor digit, so
    // the whole text can be selected.
    if (wparam == 1) SendMessageA(hwnd, EM_SETSEL, 0, -1);
    return 0;
  }
  if (message == WM_CONTEXTMENU) return show_control_context_menu(hwnd, lparam) ? 1 : 0;
  return 0;
}

// The order matters: checks come first, so a refused definition leaves no window behind; then the
// window, its entry and fields, its text, and at the end the data binding and the init block.
void define_text_box(const TextBoxOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINETEXTBOX", caller);
  const std::string form = defining_parent(o.parent);
  const auto bound = bind_field(o.field, o.name, form);
  // A field that was asked for but could not be bound ends the definition. Without a field the box
  // is simply unbound.
  if (o.field && !bound) return;
  if (refuse_duplicate(o.name, o.parent, " of ", " already defined.")) return;
  auto d = begin_box({o.numeric ? "NUMTEXT" : "TEXT", o.name, o.parent, o.col, o.row, o.font_name,
                      o.font_size, o.bold, o.italic, o.underline, o.strike_out});
  if (!d) return;
  // A missing value becomes empty text, but a value supplied by the bound field overrides the one
  // in the options.
  xb::Value value = o.value.is_nil() ? xb::Value("") : o.value;
  if (bound && bound->value) value = *bound->value;
  const int width = o.width.value_or(120), height = o.height.value_or(24);
  // Zero stands for "no id given" and takes a fresh one.
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const int limit = o.max_length.value_or(255);
  // numeric is not passed on: ES_NUMBER would refuse the sign and the decimal point, which
  // filter_number_text accepts. NUMTEXT boxes are therefore filtered after the change.
  const HWND h = create_edit(d->parent_window(), id, d->col(), d->row(), width, height,
                             EditStyle{.upper = o.upper_case,
                                       .lower = o.lower_case,
                                       .password = o.password,
                                       .right = o.right_align,
                                       .read_only = o.read_only,
                                       .invisible = o.invisible,
                                       .no_tab_stop = o.no_tab_stop,
                                       .no_border = o.no_border},
                             limit);
  const HFONT font = d->apply_font(h);
  // The entry has to be registered before it can be fetched and filled below.
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = id;
  fill_common(c, {o.on_lost_focus, o.on_got_focus, o.on_change, o.on_enter, o.back_color,
                  o.font_color, o.invisible, o.read_only, o.help_id});
  // Holds the field name or nil; the data functions recognise a bound box by finding a string
  // here.
  c.page_map() = bound ? xb::Value(bound->name) : xb::Value();
  c.value() = value;
  c.type_info1() = "";
  c.type_info2() = xb::Value::array();
  c.type_info3() = 0;
  // Remembered so that init_dialog_text_box can apply the same limit to a dialog's window.
  c.range_max() = limit;
  c.tool_tip() = o.tooltip;
  const std::string text = value.is_number() ? xb::number_to_string(value) : value_as_text(value);
  // An empty value writes nothing, which leaves room for the cue banner. Trailing blanks, as
  // fixed-width fields have them, are trimmed from non-numeric text.
  if (!xb::is_empty(value)) write_own_text(h, o.numeric ? text : std::string(xb::trim_right(text)));
  set_cue_banner(h, o.cue_banner);
  d->finish(h, o.tooltip);
  if (bound) join_data_controls(c);
  // Last of all, so the block finds the control complete, with its text in place.
  run_on_init(o.on_init, c);
}

// Keeps two pictures: one with separators and symbols for display and one with digits and a point
// for editing. The focus handlers switch between them.
void define_masked_text_box(const MaskedTextBoxOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEMASKEDTEXTBOX", caller);
  const std::string form = defining_parent(o.parent);
  const auto bound = bind_field(o.field, o.name, form);
  if (o.field && !bound) return;
  // Both pictures are checked by their characters alone, before any window exists.
  if (o.input_mask.find_first_not_of("9$*., ") != std::string::npos) {
    fatal_error("@...TEXTBOX: Wrong InputMask Definition.");
    return;
  }
  if (o.format.find_first_not_of("CX(E") != std::string::npos) {
    fatal_error("@...TEXTBOX: Wrong Format Definition.");
    return;
  }
  auto d = begin_box({"MASKEDTEXT", o.name, o.parent, o.col, o.row, o.font_name, o.font_size,
                      o.bold, o.italic, o.underline, o.strike_out});
  if (!d) return;
  // With format "E" and mask "9,999.99" the display picture is "@E 9,999.99" and the edit picture
  // "9999.99". Without a format the display picture just starts with a blank.
  const std::string format =
      o.format.empty() ? std::string() : "@" + std::string(xb::all_trim(o.format));
  const std::string display = format + " " + o.input_mask;
  const std::string edit = numeric_edit_picture(display);
  xb::Value value = o.value.is_nil() ? xb::Value("") : o.value;
  if (bound && bound->value) value = *bound->value;
  const std::string text = xb::transform(value, display);
  const int width = o.width.value_or(120), height = o.height.value_or(24);
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const HWND h = create_edit(d->parent_window(), id, d->col(), d->row(), width, height,
                             EditStyle{.right = true,
                                       .read_only = o.read_only,
                                       .invisible = o.invisible,
                                       .no_tab_stop = o.no_tab_stop,
                                       .no_border = o.no_border},
                             0);
  const HFONT font = d->apply_font(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = id;
  fill_common(c, {o.on_lost_focus, o.on_got_focus, o.on_change, o.on_enter, o.back_color,
                  o.font_color, o.invisible, o.read_only, o.help_id});
  // page_map is taken by the display picture in this type, so the field name goes to type_info2.
  // bound_field_of knows the difference.
  c.page_map() = display;
  // The stored value is the formatted text, not the number; init_dialog_masked_text_box writes it
  // out unchanged.
  c.value() = text;
  c.type_info1() = edit;
  c.type_info2() = bound ? xb::Value(bound->name) : xb::Value();
  // Has to be a logical, not 0: process_char_mask takes anything else as permission to mask.
  c.type_info3() = false;
  c.range_max() = 0;
  c.tool_tip() = o.tooltip;
  write_own_text(h, text);
  set_cue_banner(h, o.cue_banner);
  d->finish(h, o.tooltip);
  if (bound) join_data_controls(c);
  run_on_init(o.on_init, c);
}

// Masks text by position while it is typed, with or without the focus. A date box is the same
// control with a mask made from the date format and a flag in type_info2.
void define_char_mask_text_box(const CharMaskTextBoxOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINECHARMASKTEXTBOX", caller);
  const std::string form = defining_parent(o.parent);
  const auto bound = bind_field(o.field, o.name, form);
  if (o.field && !bound) return;
  auto d = begin_box({"CHARMASKTEXT", o.name, o.parent, o.col, o.row, o.font_name, o.font_size,
                      o.bold, o.italic, o.underline, o.strike_out});
  if (!d) return;
  xb::Value value = o.value;
  if (bound && bound->value) value = *bound->value;
  // Runs after the field's value is taken, so a nil from either source ends up as a blank date or
  // empty text.
  if (value.is_nil()) value = o.date ? xb::Value(xb::ctod("  /  /  ")) : xb::Value("");
  // A date format of "dd/mm/yyyy" gives the mask "99/99/9999". It is built once, here, so a later
  // change of format does not alter this box's mask.
  const std::string mask = o.date ? date_mask(xb::set_date_format()) : o.input_mask;
  const int width = o.width.value_or(120), height = o.height.value_or(24);
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const HWND h = create_edit(d->parent_window(), id, d->col(), d->row(), width, height,
                             EditStyle{.right = o.right_align,
                                       .read_only = o.read_only,
                                       .invisible = o.invisible,
                                       .no_tab_stop = o.no_tab_stop,
                                       .no_border = o.no_border},
                             0);
  const HFONT font = d->apply_font(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = id;
  fill_common(c, {o.on_lost_focus, o.on_got_focus, o.on_change, o.on_enter, o.back_color,
                  o.font_color, o.invisible, o.read_only, o.help_id});
  c.page_map() = bound ? xb::Value(bound->name) : xb::Value();
  c.value() = value;
  c.type_info1() = mask;
  c.type_info2() = o.date;
  c.type_info3() = 0;
  c.range_max() = 0;
  c.tool_tip() = o.tooltip;
  // Windows shows a cue banner only in an empty box, and the separators of a blank date would
  // already count as text. So a blank value is not written when a banner will be shown.
  const bool cue = !o.cue_banner.empty() && windows_vista_or_later();
  if (!(cue && xb::is_empty(value)))
    write_own_text(
        h, o.date ? xb::dtoc(value.as_date()) : std::string(xb::trim_right(value_as_text(value))));
  set_cue_banner(h, o.cue_banner);
  d->finish(h, o.tooltip);
  if (bound) join_data_controls(c);
  run_on_init(o.on_init, c);
}

namespace {

// --- native functions ------------------------------------------------------------------------

int arg_int(xb::Args a, std::size_t i) { return static_cast<int>(a[i].as_int()); }

// Arguments are positional: parent, id, x, y, width and height, then the limit at 8 and the style
// flags from 9 to 17. Positions 6 and 7 are not read.
xb::Value init_text_box(xb::Args a) {
  return handle_value(create_edit(to_handle<HWND>(a[0]), arg_int(a, 1), arg_int(a, 2),
                                  arg_int(a, 3), arg_int(a, 4), arg_int(a, 5),
                                  EditStyle{.upper = a[9].as_bool(),
                                            .lower = a[10].as_bool(),
                                            .numeric = a[11].as_bool(),
                                            .password = a[12].as_bool(),
                                            .right = a[13].as_bool(),
                                            .read_only = a[14].as_bool(),
                                            .invisible = a[15].as_bool(),
                                            .no_tab_stop = a[16].as_bool(),
                                            .no_border = a[17].as_bool()},
                                  arg_int(a, 8)));
}

// Its layout differs from INITTEXTBOX: the height is at 10, positions 5 to 7 are not read, and no
// limit is set. INITCHARMASKTEXTBOX is served by this function too.
xb::Value init_masked_text_box(xb::Args a) {
  return handle_value(create_edit(to_handle<HWND>(a[0]), arg_int(a, 1), arg_int(a, 2),
                                  arg_int(a, 3), arg_int(a, 4), arg_int(a, 10),
                                  EditStyle{.upper = a[8].as_bool(),
                                            .lower = a[9].as_bool(),
                                            .right = a[11].as_bool(),
                                            .read_only = a[12].as_bool(),
                                            .invisible = a[13].as_bool(),
                                            .no_tab_stop = a[14].as_bool(),
                                            .no_border = a[15].as_bool()},
                                  0));
}

// The index picks the control whose type_info1 supplies the number of decimals; the text comes
// from the caller, not from the window.
xb::Value number_from_text_of(std::string_view text, int index) {
  return number_from_text(text, Control(index).type_info1().as_string());
}
xb::Value european_number_from_text_of(std::string_view text, int index) {
  return number_from_european_text(text, Control(index).type_info1().as_string());
}

void process_char_mask_of(xb::Args a) {
  const Control c(static_cast<int>(a[0].as_int()));
  // The mere presence of a second argument selects numeric masking; its value is not looked at.
  if (c.in_use()) process_char_mask(c, a.count() > 1);
}

long long process_num_text_of(int index) {
  const Control c(index);
  return c.in_use() ? static_cast<long long>(process_num_text(c)) : 0;
}

// Goes through the program's "_SETVALUE" by name and does nothing when there is none.
// get_value_of, by contrast, falls back to the stored value.
void call_set_value(Control c, const xb::Value& value) {
  if (!xb::function_exists("_SETVALUE")) return;
  const Form f = form_of(c);
  xb::call("_SETVALUE", c.name(), f.name(), value);
}

xb::Value get_value_of(Control c) {
  if (!xb::function_exists("_GETVALUE")) return c.value();
  return xb::call("_GETVALUE", c.name(), form_of(c).name());
}

xb::Value bound_field_of(Control c) {
  return c.type().as_string() == "MASKEDTEXT" ? c.type_info2() : c.page_map();
}

// Copies the field into the box, strings without their trailing blanks. An unbound box, or a field
// that yields no value, is only repainted.
void data_text_box_refresh(int index) {
  const Control c(index);
  if (!c.in_use()) return;
  const xb::Value field = bound_field_of(c);
  if (field.is_string() && !field.as_string().empty()) {
    if (auto v = field_value(field.as_string())) {
      call_set_value(c, v->is_string() ? xb::Value(xb::trim_right(v->as_string())) : *v);
      return;
    }
  }
  RedrawWindow(to_handle<HWND>(c.handle()), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// The opposite direction of the refresh: the box's value goes to the field, and an unbound box is
// skipped.
void data_text_box_save(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  if (!c.in_use()) return;
  const xb::Value field = bound_field_of(c);
  if (field.is_string() && !field.as_string().empty())
    assign_field(field.as_string(), get_value_of(c));
}

// Fits an entry defined earlier to a window handed in by the caller. That window did not come from
// create_edit, so read-only state and limit are applied by message.
void init_dialog_text_box(std::string_view, HWND h, int index) {
  const Control c(index);
  if (!c.in_use()) return;
  // The record's shape is checked first, as the flag is used only if a second element exists and
  // is a logical.
  if (const xb::ArrayData* r = c.type_record().array_data();
      r && r->items.size() >= 2 && r->items[1].is_logical())
    SendMessageA(h, EM_SETREADONLY, r->items[1].as_bool(), 0);
  // A 0 is sent as well; the Edit control takes it as its largest possible limit.
  if (!c.range_max().is_nil())
    SendMessageA(h, EM_LIMITTEXT, static_cast<WPARAM>(c.range_max().as_int()), 0);
  const xb::Value& v = c.value();
  if (!xb::is_empty(v))
    write_own_text(h, v.is_number() ? xb::number_to_string(v) : value_as_text(v));
  if (bound_field_of(c).is_string()) join_data_controls(c);
  // Comes last because the lines above still read the entry.
  free_entry_for_template(c);
}

void init_dialog_masked_text_box(std::string_view, HWND h, int index) {
  const Control c(index);
  if (!c.in_use()) return;
  const xb::Value& v = c.value();
  // type_info2 is a true logical for date boxes only; in a MASKEDTEXT box it holds a field name or
  // nil, so its value is written as text.
  write_own_text(h, c.type_info2().is_logical() && c.type_info2().as_bool() && v.is_date()
                        ? xb::dtoc(v.as_date())
                        : value_as_text(v.is_nil() ? xb::Value("") : v));
  if (bound_field_of(c).is_string()) join_data_controls(c);
  free_entry_for_template(c);
}

long long edit_events_export(HWND h, long long message, long long wparam, long long lparam) {
  return static_cast<long long>(edit_events(
      h, static_cast<UINT>(message), static_cast<WPARAM>(wparam), static_cast<LPARAM>(lparam)));
}

std::string get_num_mask(std::string_view mask) { return numeric_edit_picture(mask); }
bool char_mask_text_ok(std::string_view text, std::string_view mask) {
  return text_fits_mask(text, mask);
}

}  // namespace

const xb::Exports text_box_exports{
    definer<define_text_box>("_DEFINETEXTBOX"),
    definer<define_masked_text_box>("_DEFINEMASKEDTEXTBOX"),
    definer<define_char_mask_text_box>("_DEFINECHARMASKTEXTBOX"),
    xb::raw("INITTEXTBOX", init_text_box),
    xb::raw("INITMASKEDTEXTBOX", init_masked_text_box),
    xb::raw("INITCHARMASKTEXTBOX", init_masked_text_box),
    xb::function<get_num_mask>("GETNUMMASK"),
    xb::function<number_from_text_of>("GETNUMFROMTEXT"),
    xb::function<european_number_from_text_of>("GETNUMFROMTEXTSP"),
    xb::raw("PROCESSCHARMASK",
            [](xb::Args a) {
              process_char_mask_of(a);
              return xb::Value();
            }),
    xb::function<char_mask_text_ok>("CHARMASKTEKSTOK"),
    xb::function<process_num_text_of>("PROCESSNUMTEXT"),
    xb::function<data_text_box_refresh>("_DATATEXTBOXREFRESH"),
    xb::function<data_text_box_save>("_DATATEXTBOXSAVE"),
    xb::function<edit_events_export>("OEDITEVENTS"),
    xb::function<init_dialog_text_box>("INITDIALOGTEXTBOX"),
    xb::function<init_dialog_masked_text_box>("INITDIALOGMASKEDTEXTBOX"),
};

}  // namespace velmora
