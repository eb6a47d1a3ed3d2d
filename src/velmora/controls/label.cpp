// Labels ("LABEL") and hyperlinks ("HYPERLINK"): the definer, the native creator, hover and
// leave through the shared label subclass, blinking, AUTOSIZE, and the addresses a click opens.
#include <shellapi.h>

#include <filesystem>

#include "controlcore/control_definition.hpp"
#include "controls/family_steps.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "velmora/labels.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {

// Declared ahead because label_subclass calls it, while its body needs the helpers that follow.
LRESULT label_events(HWND hwnd, UINT message);

namespace {

struct LabelStyle {
  bool notify = false, mouse_events = false, border = false, client_edge = false, h_scroll = false,
       v_scroll = false, transparent = false, invisible = false, right = false, center = false,
       v_center = false, no_prefix = false;
};

// One flag for every hovered label and image: only one can hold the pointer.
bool leave_tracking = false;

// Turns mouse moves and leaves into control events; other messages pass through unchanged but
// clear the flag, so that the next move asks for leave tracking again.
LRESULT label_subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  if (message != WM_MOUSEMOVE && message != WM_MOUSELEAVE) {
    leave_tracking = false;
    return call_next_procedure(hwnd, message, wparam, lparam);
  }
  if (message == WM_MOUSEMOVE && !leave_tracking) {
    // Windows sends WM_MOUSELEAVE only on request, and one request yields one message. Without
    // this call the leave handler would never run.
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, HOVER_DEFAULT};
    leave_tracking = TrackMouseEvent(&track) != 0;
  }
  if (message == WM_MOUSELEAVE) leave_tracking = false;
  xb::ReentryGuard guard;
  const LRESULT r = guard.run([&] { return label_events(hwnd, message); }, LRESULT{0});
  // label_events returns 0 on every path, so the next procedure gets WM_NULL in place of the mouse
  // message.
  return r != 0 ? r : call_next_procedure(hwnd, WM_NULL, 0, 0);
}

// Used both by define_label and by the INITLABEL export; it makes the window alone and registers
// no control entry.
HWND create_label(HWND parent, const std::string& text, int id, int x, int y, int width, int height,
                  const LabelStyle& s) {
  DWORD style = WS_CHILD;
  // Hover needs SS_NOTIFY as well: without it a static control is transparent to the mouse and
  // sees no moves.
  if (s.notify || s.mouse_events) style |= SS_NOTIFY;
  if (s.border) style |= WS_BORDER;
  if (s.h_scroll) style |= WS_HSCROLL;
  if (s.v_scroll) style |= WS_VSCROLL;
  if (s.right) style |= SS_RIGHT;
  if (s.center) style |= SS_CENTER;
  if (s.v_center) style |= SS_CENTERIMAGE;
  // Keeps "&" as a plain character instead of an underline mark for the next one.
  if (s.no_prefix) style |= SS_NOPREFIX;
  if (!s.invisible) style |= WS_VISIBLE;
  DWORD ex = 0;
  if (s.client_edge) ex |= WS_EX_CLIENTEDGE;
  if (s.transparent) ex |= WS_EX_TRANSPARENT;
  const HWND h = CreateWindowExA(ex, "Static", text.c_str(), style, x, y, width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 program_instance(), nullptr);
  // Labels without hover or leave handlers are not subclassed; their clicks arrive through
  // label_command.
  if (h && s.mouse_events) subclass_window(h, label_subclass);
  return h;
}

// An array gives the texts of its items joined without a separator, so {"A", "B"} becomes "AB". A
// block is evaluated once, when the label is defined; its later results do not reach the caption.
std::string caption_of(const xb::Value& value) {
  if (const xb::ArrayData* a = value.array_data()) {
    std::string text;
    for (const xb::Value& v : a->items) text += value_as_text(v);
    return text;
  }
  if (value.is_block()) return value_as_text((*xb::Block::of(value))());
  return value_as_text(value);
}

// Reads font, caption and font size from the entry, so these must be set before the call. The
// height follows from the font size alone, not from the length of the text.
void apply_auto_size(Control c, HWND h) {
  const auto font = to_handle<HFONT>(c.font_handle());
  int width = text_width(font, c.caption().as_string());
  const xb::ArrayData* attributes = c.font_attributes().array_data();
  // With either of the first two font attributes set, the width gets one blank more.
  if (attributes && attributes->items.size() >= 2 &&
      (attributes->items[0].as_bool() || attributes->items[1].as_bool()))
    width += text_width(font, " ");
  const int height = autosize_height(static_cast<int>(c.font_size().as_int()));
  c.width() = width;
  c.height() = height;
  // SWP_NOMOVE keeps the position, so the two zeros are ignored.
  SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

// Each tick shows or hides the label, turn about.
void blink_tick(int index) {
  // The entry is looked up anew at each tick, because the label may be gone while its timer still
  // runs.
  const Control c(index);
  if (!c.in_use()) return;
  auto record = xb::Array::of(c.type_record());
  if (!record || record->size() < 3) return;
  // item() counts from 1 and the index below from 0: both mean the third element, the phase. It
  // starts true, so the first tick hides the label.
  const bool phase = !record->item(3).as_bool();
  (*record)[2] = phase;
  ShowWindow(to_handle<HWND>(c.handle()), phase ? SW_SHOW : SW_HIDE);
  c.visible() = phase;
}

// The index makes the timer name unique among the controls, "BlinkTimer12" for index 12, and the
// block captures it by value, so that nothing local is needed when the tick comes.
void start_blinking(Control c) {
  const int index = c.index();
  define_timer("BlinkTimer" + std::to_string(index), form_of(c).name(), 500,
               xb::Block([index] { blink_tick(index); }).value(), false);
}

Answer label_command(Control c, WPARAM wparam, LPARAM) {
  switch (HIWORD(wparam)) {
    case STN_CLICKED: run_control_event(c.on_click(), c, ""); break;
    case STN_DBLCLK:
      // Only a plain label runs a double-click handler; on a hyperlink the first press has already
      // run the click block.
      if (c.type().as_string() == "LABEL") run_control_event(c.type_info2(), c, "");
      break;
    default: break;
  }
  return 0;
}

// One handler serves both types, since set_address turns a label into a hyperlink by changing the
// type of the same entry.
const ControlKindRegistration label_kind{ControlKind{
    .types = {"LABEL", "HYPERLINK"},
    .command = label_command,
}};

// --- addresses ---------------------------------------------------------------------------------

bool starts_with_web_scheme(std::string_view address) {
  const std::string lower = xb::lower(xb::all_trim(address));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

// The mail part of a command line: blanks, quotes, percent signs and control characters are
// percent-encoded, so that they cannot add switches or arguments.
std::string mail_part(std::string_view address) {
  std::string out;
  // The unsigned form matters: where char is signed, bytes from 128 up would be negative and pass
  // the test for 32 or less. They are copied as they are.
  for (const char ch : address) {
    const auto u = static_cast<unsigned char>(ch);
    if (u <= 32 || ch == '"' || ch == '%' || u == 127) {
      static constexpr char digits[] = "0123456789ABCDEF";
      out += '%';
      // High half first, then low: a blank (0x20) becomes "%20", a quote "%22". The percent sign
      // becomes "%25", so that decoding gives the text back unchanged.
      out += digits[u >> 4];
      out += digits[u & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

void open_with(const std::string& file, const std::string& parameters) {
  ShellExecuteA(nullptr, "open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
                nullptr, SW_SHOWNORMAL);
}

// Makes the block a click runs. A given block is returned as it is; a text is tried as mail, then
// web address or existing file, then folder, then procedure, and the first match wins. Nil means a
// fatal error was raised and nothing is to be set.
xb::Value address_block(Control c, const xb::Value& address) {
  const std::string name = c.name().to_std_string();
  const std::string form = form_of(c).name().to_std_string();
  if (address.is_block()) return address;
  const std::string text = address.to_std_string();
  const std::string lower = xb::lower(text);
  const auto invalid = [&] {
    fatal_error("Control " + name + " Of " + form +
                " must have a valid email, url or file defined.");
    return xb::Value();
  };
  if (!address.is_string()) return invalid();
  // The scheme is tested first because a web address may hold "@" too and would otherwise open as
  // mail.
  if (!starts_with_web_scheme(text) && text.find('@') != std::string::npos)
    return xb::Block([text] {
             open_with("rundll32.exe", "url.dll,FileProtocolHandler mailto:" + mail_part(text));
           })
        .value();
  std::error_code error;
  // With the error code exists() returns false on a path it cannot examine instead of throwing. An
  // address with "http" in it is not looked up on disk at all.
  if (lower.find("http") != std::string::npos || std::filesystem::exists(text, error))
    return xb::Block([text] { open_with(text, ""); }).value();
  if (lower.find("file:\\\\") != std::string::npos) {
    // The text is put between quotes for Explorer, and a quote inside it would end the argument
    // early.
    if (text.find('"') != std::string::npos) return invalid();
    return xb::Block([text] { open_with("explorer.exe", "/e,\"" + text + "\""); }).value();
  }
  if (text.find("proc:\\\\") != std::string::npos) {
    // Position 8, counted from 1, skips the seven characters of the prefix: "proc:\\Show(1)"
    // leaves "Show(1)", and the function name is the part before the bracket, "Show".
    const std::string call(xb::substr(xb::all_trim(text), 8));
    const std::string function(xb::all_trim(call.substr(0, call.find('('))));
    // Checked now, so that a misspelt name is reported when the address is set and not at the
    // first click.
    if (function.empty() || !xb::function_exists(xb::upper(function))) {
      fatal_error("Control " + name + " Of " + form + " must have a valid procedure name defined.");
      return {};
    }
    // Compiled here, but the call and its arguments are evaluated when the block runs.
    return xb::eval("{||" + call + "}");
  }
  return invalid();
}

}  // namespace

// Serves images as well as labels: both keep the hover handler in on_got_focus and the leave
// handler in on_lost_focus. A window without an entry in use is ignored.
LRESULT label_events(HWND hwnd, UINT message) {
  const Control c = control_of_window(hwnd);
  if (!c.in_use()) return 0;
  if (message == WM_MOUSEMOVE) run_control_event(c.on_got_focus(), c, "");
  if (message == WM_MOUSELEAVE) run_control_event(c.on_lost_focus(), c, "");
  return 0;
}

// Gives windows made elsewhere, such as images, the same hover and leave handling; label_subclass
// itself is local to this file.
void subclass_hover_window(HWND hwnd) { subclass_window(hwnd, label_subclass); }

void define_label(const LabelOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINELABEL", caller);
  auto d = ControlDefinition::begin(CommonRequest{.type = "LABEL",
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
  const std::string caption = caption_of(o.value);
  const int width = o.width.value_or(120), height = o.height.value_or(24);
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  // A tooltip alone is reason enough for SS_NOTIFY, because the static control must see the mouse
  // for it to appear.
  const bool notify = o.on_click.value().is_block() || o.on_dbl_click.value().is_block() ||
                      o.on_context.value().is_block() || !o.tooltip.empty();
  const bool mouse = o.on_mouse_hover.value().is_block() || o.on_mouse_leave.value().is_block();
  const HWND h = create_label(d->parent_window(), caption, id, d->col(), d->row(), width, height,
                              LabelStyle{.notify = notify,
                                         .mouse_events = mouse,
                                         .border = o.border,
                                         .client_edge = o.client_edge,
                                         .h_scroll = o.h_scroll,
                                         .v_scroll = o.v_scroll,
                                         .transparent = o.transparent,
                                         .invisible = o.invisible,
                                         .right = o.right_align,
                                         .center = o.center_align,
                                         .v_center = o.v_center_align,
                                         .no_prefix = o.no_prefix});
  // Comes before the registration, which takes the font handle.
  const HFONT font = d->apply_font(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = id;
  c.on_click() = o.on_click.or_empty_text();
  c.page_map() = xb::Value::array();
  c.value() = xb::Value();
  c.type_info1() = o.transparent;
  c.on_lost_focus() = o.on_mouse_leave.or_empty_text();
  c.on_got_focus() = o.on_mouse_hover.or_empty_text();
  c.on_change() = o.on_context.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.on_dbl_click() = slot(Slot::tab_buttons);
  c.type_info2() = o.on_dbl_click.or_empty_text();
  // Kept as a number for init_dialog_label, which compares it with 1.
  c.type_info3() = o.auto_size ? 1 : 0;
  c.picture() = "";
  c.container_handle() = 0;
  const bool in_tab = slot(Slot::tab_defining).as_bool();
  // The tab names are taken from the slots only while a tab is being defined; otherwise they stay
  // empty.
  c.range_min() = in_tab ? slot(Slot::tab_name) : xb::Value("");
  c.range_max() = in_tab ? slot(Slot::tab_parent_form) : xb::Value("");
  c.tool_tip() = o.tooltip;
  c.caption() = caption;
  c.visible() = !o.invisible;
  c.gdi_handle() = 0;
  c.help_id() = o.help_id;
  c.cargo() = "";
  // Second element: whether the label blinks, read by init_dialog_label. Third: the current phase,
  // flipped by blink_tick, which does nothing with a record shorter than three.
  c.type_record() = xb::Value::array({0, o.blink, true});
  d->finish(h, o.tooltip);
  if (o.blink) start_blinking(c);
  // Replaces the width and height registered above, after the caption and font it measures are in
  // the entry.
  if (o.auto_size) apply_auto_size(c, h);
  run_on_init(o.on_init, c);
}

void set_address(std::string_view control, std::string_view form, const xb::Value& address) {
  const Control c = control_named(control, form);
  if (!c.in_use()) return;
  const xb::Value block = address_block(c, address);
  // An address that was refused leaves the old click block, value and type in place.
  if (block.is_nil()) return;
  c.on_click() = block;
  // value keeps the address as given, while on_click holds the block made from it.
  c.value() = address;
  if (c.type().as_string() == "LABEL") c.type() = "HYPERLINK";
  // A label made without click block or tooltip must now report its clicks.
  const HWND h = to_handle<HWND>(c.handle());
  SetWindowLongPtrA(h, GWL_STYLE, GetWindowLongPtrA(h, GWL_STYLE) | SS_NOTIFY);
}

namespace {

int arg_int(xb::Args a, std::size_t i) { return static_cast<int>(a[i].as_int()); }

// Positional form of create_label: parent, text, id, x, y, width, height, then from a[8] to a[19]
// the flags in the order of LabelStyle's fields. Returns the window handle.
xb::Value init_label(xb::Args a) {
  return handle_value(create_label(to_handle<HWND>(a[0]), a[1].to_std_string(), arg_int(a, 2),
                                   arg_int(a, 3), arg_int(a, 4), arg_int(a, 5), arg_int(a, 6),
                                   LabelStyle{.notify = a[8].as_bool(),
                                              .mouse_events = a[9].as_bool(),
                                              .border = a[10].as_bool(),
                                              .client_edge = a[11].as_bool(),
                                              .h_scroll = a[12].as_bool(),
                                              .v_scroll = a[13].as_bool(),
                                              .transparent = a[14].as_bool(),
                                              .invisible = a[15].as_bool(),
                                              .right = a[16].as_bool(),
                                              .center = a[17].as_bool(),
                                              .v_center = a[18].as_bool(),
                                              .no_prefix = a[19].as_bool()}));
}

// The last two parameters are there for the caller's four-argument form; the window and message
// alone decide what runs.
long long label_events_export(HWND h, long long message, long long, long long) {
  return static_cast<long long>(label_events(h, static_cast<UINT>(message)));
}

// Does for a label in a dialog what needs its real window: blinking, automatic size and a repaint.
// The entry is handed to free_entry_for_template last, since the steps before it read from it.
void init_dialog_label(std::string_view, HWND h, int index) {
  const Control c(index);
  if (!c.in_use()) return;
  if (const xb::ArrayData* r = c.type_record().array_data();
      r && r->items.size() >= 2 && r->items[1].as_bool())
    start_blinking(c);
  if (c.type_info3().as_int() == 1) apply_auto_size(c, h);
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  free_entry_for_template(c);
}

// Sets the click block by entry index and leaves value, type and window style as they are, unlike
// set_address. A refused address keeps the earlier block.
void set_address_control_procedure(std::string_view, const xb::Value& address, int index) {
  const Control c(index);
  if (!c.in_use()) return;
  const xb::Value block = address_block(c, address);
  if (!block.is_nil()) c.on_click() = block;
}

}  // namespace

const xb::Exports label_exports{
    definer<define_label>("_DEFINELABEL"),
    xb::raw("INITLABEL", init_label),
    xb::function<label_events_export>("OLABELEVENTS"),
    xb::function<init_dialog_label>("INITDIALOGLABEL"),
    xb::function<set_address>("_SETADDRESS"),
    xb::function<set_address_control_procedure>("_SETADDRESSCONTROLPROCEDURE"),
};

}  // namespace velmora
