// GETPROPERTY, SETPROPERTY and DOMETHOD: the number of arguments says whether a form, a
// control, an indexed part, a grid cell or a control in a container is meant; installed
// handlers and the two pre-dispatchers are offered the call first; then the upper-case name is
// looked up in a hash table of rows (the family's own properties and methods first).
#include "controlcore/property_dispatch.hpp"

#include <commctrl.h>

#include <string>
#include <unordered_map>

#include "controlcore/control_access.hpp"
#include "controlcore/control_captions.hpp"
#include "controlcore/control_geometry.hpp"
#include "controlcore/control_items.hpp"
#include "controlcore/control_values.hpp"
#include "controlcore/event_blocks.hpp"
#include "controlcore/grid_groups.hpp"
#include "controlcore/object_layer.hpp"
#include "controlcore/pre_dispatchers.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// --- names ---------------------------------------------------------------------------------

// Upper case in place: the names are short, so this does not allocate.
std::string upper_name(const xb::Value& v) {
  // A copy is changed, so the caller's argument keeps its spelling. The cast to unsigned char is
  // needed because toupper is undefined for negative values, which accented letters can have where
  // char is signed.
  std::string s(v.as_string());
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// This is a substring test, not a match of whole entries: "DBLCLICK" passes because it is part of
// "ONDBLCLICK". The empty name is ruled out first, since find would report it at position 0.
bool contained_in(std::string_view name, std::string_view list) {
  return !name.empty() && list.find(name) != std::string_view::npos;
}

// The same sixteen names get rows of their own in form_rows, so a full event name is found there
// first and this list decides for the names that have no row.
constexpr std::string_view form_event_list =
    "ONINIT,ONRELEASE,ONINTERACTIVECLOSE,ONGOTFOCUS,ONLOSTFOCUS,ONNOTIFYCLICK,ONMOUSECLICK,"
    "ONMOUSEDRAG,ONMOUSEMOVE,ONMOVE,ONSIZE,ONMAXIMIZE,ONMINIMIZE,ONPAINT,ONRESTORE,ONDROPFILES";
// These are the eight names of control_action_names, which fills the property and method tables.
// The two lists have to be kept in step.
constexpr std::string_view control_action_list =
    "ACTION,ONCLICK,ONGOTFOCUS,ONLOSTFOCUS,ONCHANGE,ONDBLCLICK,ONDISPLAYCHANGE,ONENTER";

// A fixed-size text usable as a template argument: rows that only call an xBase function name
// it this way.
template <std::size_t N>
struct Name {
  // N counts the terminating zero of the literal, so text is a complete C string and can be handed
  // to xb::call as it is.
  constexpr Name(const char (&s)[N]) { std::copy_n(s, N, text); }  // NOLINT: implicit on purpose
  char text[N];
};

// --- installed handlers --------------------------------------------------------------------

// Handlers get the name upper-cased in its place.
struct UpperArgs {
  // All the arguments are copied and only the one at index `at` is replaced: 1 for a form's
  // property, 2 for a control's. The caller's own arguments stay as written for the lookups that
  // follow.
  UpperArgs(xb::Args a, std::size_t at, const std::string& upper) {
    values.assign(a.span().begin(), a.span().end());
    values[at] = upper;
  }
  // The result points into values, so it may be used only while this object lives and values is
  // not resized.
  xb::Args args() { return xb::Args(values.data(), values.size()); }
  std::vector<xb::Value> values;
};

// Each installed handler of the name is called; true as soon as one says it handled the call.
bool offer_to_property_handlers(std::string_view name, bool setter, xb::Args original,
                                std::size_t at) {
  // Without installed handlers the function leaves here, before the arguments are copied. That
  // keeps the usual case cheap, as this runs on each property write that reaches the general
  // lookup.
  auto handlers = xb::Array::of(slot(Slot::property_handlers));
  if (!handlers || handlers->empty()) return false;
  UpperArgs upper(original, at, std::string(name));
  const xb::Args args = upper.args();
  for (const xb::Value& h : *handlers) {
    auto row = xb::Array::of(h);
    // A handler row holds the name, the setter function and the getter function as items 1, 2 and
    // 3. The comparison is exact, so a row must carry its name in upper case to be found.
    if (!row || row->item(1).as_string() != name) continue;
    const xb::Value& function = row->item(setter ? 2 : 3);
    // A handler may serve one direction only: an empty or non-string function name passes over the
    // row without ending the search.
    if (!function.is_string() || function.as_string().empty()) continue;
    xb::call(function.as_string(), args);
    // The handler answers through the shared handler_processed slot, not through its return value.
    // If two handlers have the same name, the second is called only when the first leaves that
    // slot false.
    if (slot(Slot::handler_processed).as_bool()) return true;
  }
  return false;
}

// As for writing, but the handler's return value becomes the property's value. When this returns
// false, result may still hold what a declining handler returned, so callers may use it only on
// true.
bool offer_to_getter_handlers(std::string_view name, xb::Args original, std::size_t at,
                              xb::Value& result) {
  auto handlers = xb::Array::of(slot(Slot::property_handlers));
  if (!handlers || handlers->empty()) return false;
  UpperArgs upper(original, at, std::string(name));
  const xb::Args args = upper.args();
  for (const xb::Value& h : *handlers) {
    auto row = xb::Array::of(h);
    if (!row || row->item(1).as_string() != name) continue;
    const xb::Value& function = row->item(3);
    if (!function.is_string() || function.as_string().empty()) continue;
    result = xb::call(function.as_string(), args);
    if (slot(Slot::handler_processed).as_bool()) return true;
  }
  return false;
}

// Method handlers live in a slot of their own, and their rows have just the name and one function.
// What the function returns is dropped; only the processed flag counts.
bool offer_to_method_handlers(std::string_view name, xb::Args original, std::size_t at) {
  auto handlers = xb::Array::of(slot(Slot::method_handlers));
  if (!handlers || handlers->empty()) return false;
  UpperArgs upper(original, at, std::string(name));
  const xb::Args args = upper.args();
  for (const xb::Value& h : *handlers) {
    auto row = xb::Array::of(h);
    if (!row || row->item(1).as_string() != name) continue;
    xb::call(row->item(2).as_string(), args);
    if (slot(Slot::handler_processed).as_bool()) return true;
  }
  return false;
}

// --- forms ----------------------------------------------------------------------------------

struct FormCall {
  // The name and property are references to the arguments and to a local string of the dispatcher.
  // A FormCall is therefore good only for the duration of one call and must not be captured in a
  // block or stored.
  Form form;
  const xb::Value& name;  // as the caller wrote it
  const std::string& property;
};

using FormSetter = void (*)(const FormCall&, const xb::Value&);
using FormGetter = xb::Value (*)(const FormCall&);
// A null setter makes a property read-only and a null getter makes it write-only. The dispatcher
// still treats such a name as known: the write is ignored, the read gives NIL, and no error is
// raised.
struct FormRow {
  FormSetter set = nullptr;
  FormGetter get = nullptr;
};

// The handle is converted again on each use, so a row always works on what the form's entry holds
// at that moment.
HWND form_window(const FormCall& c) { return to_handle<HWND>(c.form.handle()); }

// Any common bit is enough for true. `ex` selects the extended style word, which has its own set
// of bits, so a WS_EX constant needs it set to true.
bool has_style(HWND h, LONG_PTR bit, bool ex = false) {
  return (GetWindowLongPtrA(h, ex ? GWL_EXSTYLE : GWL_STYLE) & bit) != 0;
}

// The style bit is a template argument because the rows hold plain function pointers, and a lambda
// with captures would not convert to one. The same technique serves the other row templates below.
template <long long Bit>
FormRow style_row() {
  return {[](const FormCall& c, const xb::Value& v) {
            change_window_style(c.name.as_string(), Bit, v.as_bool());
          },
          [](const FormCall& c) -> xb::Value {
            return has_style(form_window(c), static_cast<LONG_PTR>(Bit));
          }};
}

// Elements 1 to 4 are row, column, width and height, in the order both window functions use. One
// value is set and the other three are passed as NIL.
template <int Element>
FormRow size_pos_row() {
  return {[](const FormCall& c, const xb::Value& v) {
            xb::Value values[4];
            // For a panel the offset is added before the call. With a caption of 23 and a frame of
            // 4 pixels, row 10 is passed on as 10 + 23 + 4 = 37; a column gets the frame width
            // only, and width and height are unchanged.
            int n = static_cast<int>(v.as_int());
            // A panel's position is that of its client area within the parent.
            if (c.form.type().as_string() == "P") {
              if (Element == 2) n += GetSystemMetrics(SM_CXFRAME);
              if (Element == 1) n += GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
            }
            values[Element - 1] = n;
            xb::call("_SETWINDOWSIZEPOS", c.name, values[0], values[1], values[2], values[3]);
          },
          [](const FormCall& c) -> xb::Value {
            auto a = xb::Array::of(xb::call("_GETWINDOWSIZEPOS", c.name));
            return a ? a->item(Element) : xb::Value{};
          }};
}

// One function reads and writes, and the number of arguments decides which: three set the element,
// two return it. Passing a NIL value in the getter would turn the read into a three-argument call.
template <int Element>
FormRow min_max_row() {
  return {[](const FormCall& c, const xb::Value& v) {
            xb::Value args[] = {c.name, Element, v};
            set_get_min_max_info(xb::Args(args, 3));
          },
          [](const FormCall& c) {
            xb::Value args[] = {c.name, Element};
            return set_get_min_max_info(xb::Args(args, 2));
          }};
}

// Elements count from 1. A form whose extra field is not an array gives NIL.
xb::Value form_extra(const FormCall& c, std::size_t element) {
  auto extra = xb::Array::of(c.form.extra());
  return extra ? extra->item(element) : xb::Value{};
}

// The array is grown when needed, so setting element 2 of a one-item array first resizes it to 2.
// Without an array the value is dropped; none is created here.
void set_form_extra(const FormCall& c, std::size_t element, const xb::Value& v) {
  auto extra = xb::Array::of(c.form.extra());
  if (!extra) return;
  if (extra->size() < element) extra->resize(element);
  (*extra)[element - 1] = v;
}

bool close_enabled(HWND h) {
  // GetMenuState returns all bits set when the menu has no such item. That has to be tested first,
  // because otherwise a window without a Close item would be judged by meaningless bits.
  const UINT state = GetMenuState(GetSystemMenu(h, FALSE), SC_CLOSE, MF_BYCOMMAND);
  return state != 0xFFFFFFFF && !(state & (MF_GRAYED | MF_DISABLED));
}

// One pair of functions serves all the events, since the event is taken from c.property when the
// row runs and not when the table is built.
FormRow form_event_row() {
  return {[](const FormCall& c, const xb::Value& v) {
            set_form_action(c.name.as_string(), v, c.property);
          },
          [](const FormCall& c) { return get_form_action(c.name.as_string(), c.property); }};
}

// The table is built once, on the first call, and is not changed afterwards. The keys are views of
// literals, so a lookup with the dispatcher's upper-case string needs no new key string.
const std::unordered_map<std::string_view, FormRow>& form_rows() {
  static const std::unordered_map<std::string_view, FormRow> rows = [] {
    std::unordered_map<std::string_view, FormRow> r{
        {"TITLE",
         {[](const FormCall& c, const xb::Value& v) {
            SetWindowTextA(form_window(c), v.to_std_string().c_str());
          },
          [](const FormCall& c) -> xb::Value { return window_text(form_window(c)); }}},
        {"PARENT",
         {nullptr,
          [](const FormCall& c) -> xb::Value {
            // The parent window is matched against the known forms. A result of 0 means that it
            // belongs to none, as for a top-level window, and gives NIL.
            const int n = form_index_of_handle(handle_value(GetParent(form_window(c))));
            return n > 0 ? Form(n).name() : xb::Value{};
          }}},
        {"GRIPPERTEXT",
         {[](const FormCall& c, const xb::Value& v) {
            // The gripper text exists for one form type. For others the write is ignored and the
            // read gives NIL, without an error.
            if (c.form.type().as_string() == "X")
              set_window_gripper_text(c.form.index(), v.as_string());
          },
          [](const FormCall& c) -> xb::Value {
            return c.form.type().as_string() == "X" ? form_extra(c, 5) : xb::Value{};
          }}},
        {"FOCUSEDCONTROL",
         {nullptr, [](const FormCall& c) -> xb::Value { return focused_control_name(c.form); }}},
        {"NAME", {nullptr, [](const FormCall& c) { return c.form.name(); }}},
        {"HANDLE", {nullptr, [](const FormCall& c) { return c.form.handle(); }}},
        {"INDEX", {nullptr, [](const FormCall& c) -> xb::Value { return c.form.index(); }}},
        {"TYPE", {nullptr, [](const FormCall& c) { return c.form.type(); }}},
        {"ROW", size_pos_row<1>()},
        {"COL", size_pos_row<2>()},
        {"WIDTH", size_pos_row<3>()},
        {"HEIGHT", size_pos_row<4>()},
        {"TITLEBAR", style_row<WS_CAPTION>()},
        {"SYSMENU", style_row<WS_SYSMENU>()},
        {"SIZABLE", style_row<WS_THICKFRAME>()},
        {"MAXBUTTON", style_row<WS_MAXIMIZEBOX>()},
        {"MINBUTTON", style_row<WS_MINIMIZEBOX>()},
        {"CLOSABLE",
         {[](const FormCall& c, const xb::Value& v) {
            const HWND h = form_window(c);
            // The Close item is changed only when the window has both a caption and a system menu;
            // otherwise the write has no effect. MF_BYCOMMAND makes SC_CLOSE an identifier and not
            // a position.
            if (has_style(h, WS_CAPTION) && has_style(h, WS_SYSMENU))
              EnableMenuItem(GetSystemMenu(h, FALSE), SC_CLOSE,
                             MF_BYCOMMAND | (v.as_bool() ? MF_ENABLED : MF_GRAYED));
          },
          [](const FormCall& c) -> xb::Value { return close_enabled(form_window(c)); }}},
        {"VISIBLE",
         {[](const FormCall& c, const xb::Value& v) {
            // Showing and hiding go through the xBase functions and not straight to ShowWindow, so
            // whatever else they do is kept. The SHOW and HIDE methods take the same way.
            xb::call(v.as_bool() ? "_SHOWWINDOW" : "_HIDEWINDOW", c.name);
          },
          [](const FormCall& c) -> xb::Value { return IsWindowVisible(form_window(c)) != FALSE; }}},
        {"ENABLED",
         {[](const FormCall& c, const xb::Value& v) {
            EnableWindow(form_window(c), v.as_bool() ? TRUE : FALSE);
          },
          [](const FormCall& c) -> xb::Value { return IsWindowEnabled(form_window(c)) != FALSE; }}},
        {"TOPMOST",
         {[](const FormCall& c, const xb::Value& v) {
            change_window_topmost_style(form_window(c), v.as_bool());
          },
          [](const FormCall& c) -> xb::Value {
            return has_style(form_window(c), WS_EX_TOPMOST, true);
          }}},
        {"HELPBUTTON",
         {[](const FormCall& c, const xb::Value& v) {
            change_window_help_button_style(c.name.as_string(), v.as_bool());
          },
          [](const FormCall& c) -> xb::Value {
            return has_style(form_window(c), WS_EX_CONTEXTHELP, true);
          }}},
        {"NOTIFYICON",
         {[](const FormCall& c, const xb::Value& v) { xb::call("_SETNOTIFYICONNAME", c.name, v); },
          [](const FormCall& c) { return c.form.notify_icon(); }}},
        {"NOTIFYTOOLTIP",
         {[](const FormCall& c, const xb::Value& v) {
            xb::call("_SETNOTIFYICONTOOLTIP", c.name, v);
          },
          [](const FormCall& c) { return c.form.notify_tool_tip(); }}},
        {"BACKCOLOR",
         {[](const FormCall& c, const xb::Value& v) { set_window_back_color(form_window(c), v); },
          [](const FormCall& c) { return c.form.back_color(); }}},
        {"CARGO",
         {[](const FormCall& c, const xb::Value& v) { c.form.cargo() = v; },
          [](const FormCall& c) { return c.form.cargo(); }}},
        {"CURSOR",
         {[](const FormCall& c, const xb::Value& v) {
            // The cursor is applied to the window and also noted as extra element 2, because the
            // getter answers from that note and does not ask the window.
            xb::call("SETWINDOWCURSOR", handle_value(form_window(c)), v);
            set_form_extra(c, 2, v);
          },
          [](const FormCall& c) { return form_extra(c, 2); }}},
        {"OBJECT", {nullptr, [](const FormCall& c) { return window_object(form_window(c)); }}},
        {"MINWIDTH", min_max_row<5>()},
        {"MINHEIGHT", min_max_row<6>()},
        {"MAXWIDTH", min_max_row<7>()},
        {"MAXHEIGHT", min_max_row<8>()},
        {"ALPHABLENDTRANSPARENT",
         {[](const FormCall& c, const xb::Value& v) {
            // Accepted values run from 0, invisible, to 255, opaque; others are ignored, which
            // also keeps the cast to BYTE from wrapping 256 round to 0.
            if (!v.is_number() || v.as_int() < 0 || v.as_int() > 255) return;
            const HWND h = form_window(c);
            // WS_EX_LAYERED has to be set before the attributes, since SetLayeredWindowAttributes
            // fails on a window without that style. The existing bits are read and kept.
            SetWindowLongPtrA(h, GWL_EXSTYLE, GetWindowLongPtrA(h, GWL_EXSTYLE) | WS_EX_LAYERED);
            SetLayeredWindowAttributes(h, 0, static_cast<BYTE>(v.as_int()), LWA_ALPHA);
          },
          nullptr}},
        {"BACKCOLORTRANSPARENT",
         {[](const FormCall& c, const xb::Value& v) {
            auto rgb = xb::Array::of(v);
            // The value must be an array of at least red, green and blue, and visual styles must
            // be active. In all other cases the window is left as it is.
            if (!visual_styles_active() || !rgb || rgb->size() < 3) return;
            const HWND h = form_window(c);
            SetWindowLongPtrA(h, GWL_EXSTYLE, GetWindowLongPtrA(h, GWL_EXSTYLE) | WS_EX_LAYERED);
            // LWA_COLORKEY makes the pixels of exactly this color transparent, so the alpha
            // argument of 0 is not used. The alpha row above does the reverse and passes an unused
            // color.
            SetLayeredWindowAttributes(
                h, RGB(rgb->item(1).as_int(), rgb->item(2).as_int(), rgb->item(3).as_int()), 0,
                LWA_COLORKEY);
          },
          nullptr}},
    };
    // Sixteen event rows are added after the literal part. emplace does not replace an existing
    // key, so a name already in the table above would keep its first row.
    for (std::string_view event :
         {"ONINIT", "ONRELEASE", "ONINTERACTIVECLOSE", "ONGOTFOCUS", "ONLOSTFOCUS", "ONNOTIFYCLICK",
          "ONMOUSECLICK", "ONMOUSEDRAG", "ONMOUSEMOVE", "ONMOVE", "ONSIZE", "ONMAXIMIZE",
          "ONMINIMIZE", "ONPAINT", "ONRESTORE", "ONDROPFILES"})
      r.emplace(event, form_event_row());
    return r;
  }();
  return rows;
}

using FormMethod = void (*)(const FormCall&);

// Form methods take no arguments: the dispatcher reaches this table only from a call with just the
// form and the method name.
const std::unordered_map<std::string_view, FormMethod>& form_methods() {
  static const std::unordered_map<std::string_view, FormMethod> methods{
      {"CENTER", [](const FormCall& c) { xb::call("_CENTERWINDOW", c.name); }},
      {"REDRAW",
       [](const FormCall& c) {
         // Invalidating with RDW_UPDATENOW and RDW_ALLCHILDREN paints the form and its controls
         // before the call returns, instead of when the message queue next gets to it.
         RedrawWindow(form_window(c), nullptr, nullptr,
                      RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
       }},
      {"RELEASE", [](const FormCall& c) { xb::call("_RELEASEWINDOW", c.name); }},
      {"MAXIMIZE", [](const FormCall& c) { ShowWindow(form_window(c), SW_MAXIMIZE); }},
      {"MINIMIZE", [](const FormCall& c) { ShowWindow(form_window(c), SW_MINIMIZE); }},
      {"RESTORE", [](const FormCall& c) { ShowWindow(form_window(c), SW_RESTORE); }},
      {"SHOW", [](const FormCall& c) { xb::call("_SHOWWINDOW", c.name); }},
      {"HIDE", [](const FormCall& c) { xb::call("_HIDEWINDOW", c.name); }},
      {"SETFOCUS",
       [](const FormCall& c) {
         // A form that is not active is passed over in silence, so focus is not sent to a window
         // that has yet to be activated.
         if (c.form.in_use() && c.form.active().as_bool()) SetFocus(form_window(c));
       }},
      {"ENABLEUPDATE",
       [](const FormCall& c) {
         // The lock is released before redrawing, because nothing could be drawn while it is held.
         // The full redraw then shows what changed in the meantime.
         LockWindowUpdate(nullptr);
         RedrawWindow(form_window(c), nullptr, nullptr,
                      RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
       }},
      {"DISABLEUPDATE", [](const FormCall& c) { LockWindowUpdate(form_window(c)); }},
  };
  return methods;
}

// --- controls -------------------------------------------------------------------------------

struct CtlCall {
  // As with FormCall, the members are references into the running call. Code that runs later, such
  // as a timer block, must copy what it needs; blink captures the entry's index for this reason.
  const xb::Value& form;
  const xb::Value& control;
  const std::string& property;
  Control entry;
  std::string_view type() const { return type_of(entry); }
};

using CtlSetter = void (*)(const CtlCall&, const xb::Value&);
using CtlGetter = xb::Value (*)(const CtlCall&);
// The same convention as for forms: a null setter or getter leaves the name known but makes that
// direction do nothing.
struct CtlRow {
  CtlSetter set = nullptr;
  CtlGetter get = nullptr;
};

HWND window(const CtlCall& c) { return first_window(c.entry); }

// A row whose set and get are xBase functions taking (control, form [, value]).
template <Name Setter, Name Getter>
CtlRow by_name() {
  // Setter and getter receive the control before the form, while the property functions take the
  // form first. A new row must name functions that follow this order.
  return {[](const CtlCall& c, const xb::Value& v) { xb::call(Setter.text, c.control, c.form, v); },
          [](const CtlCall& c) { return xb::call(Getter.text, c.control, c.form); }};
}
// For functions that do both jobs: a third argument means write and its absence means read, so the
// two lambdas differ only in whether they pass the value.
template <Name Both>
CtlRow set_get_by_name() {
  return {[](const CtlCall& c, const xb::Value& v) { xb::call(Both.text, c.control, c.form, v); },
          [](const CtlCall& c) { return xb::call(Both.text, c.control, c.form); }};
}

// The row carries no event name. It uses c.property, which lets the same row stand for all the
// action names and also for the fallback on control_action_list.
CtlRow action_row() {
  return {[](const CtlCall& c, const xb::Value& v) {
            set_control_action(c.control.as_string(), c.form.as_string(), v, c.property);
          },
          [](const CtlCall& c) {
            return get_control_action(c.control.as_string(), c.form.as_string(), c.property);
          }};
}

// The writer takes the attribute number last, behind the value, and the reader takes it third. The
// number must match in both, which is why it is given once as the template argument.
template <int Attribute>
CtlRow font_row() {
  return {[](const CtlCall& c, const xb::Value& v) {
            xb::call("_SETFONTATTR", c.control, c.form, v, Attribute);
          },
          [](const CtlCall& c) { return xb::call("_GETFONTATTR", c.control, c.form, Attribute); }};
}

template <int Element>
CtlRow browse_row() {
  return {[](const CtlCall& c, const xb::Value& v) {
            xb::call("_SETGETBROWSEPROPERTY", c.control, c.form, Element, v);
          },
          [](const CtlCall& c) {
            return xb::call("_SETGETBROWSEPROPERTY", c.control, c.form, Element);
          }};
}

// Sends one numbered command to the player's window. Commands without an operand leave v out and
// pass NIL in its place.
template <int Command>
void player(const CtlCall& c, const xb::Value& v = {}) {
  call_family("MCIFUNC", handle_value(window(c)), Command, v);
}

template <DWORD Style>
CtlRow list_view_style_row() {
  return {[](const CtlCall& c, const xb::Value& v) {
            // The style is passed as the mask too, so the message changes this bit alone. With a
            // mask of 0 the list view would take the second value as its complete set of extended
            // styles and lose the others.
            SendMessageA(window(c), LVM_SETEXTENDEDLISTVIEWSTYLE, Style, v.as_bool() ? Style : 0);
          },
          [](const CtlCall& c) -> xb::Value {
            return (SendMessageA(window(c), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & Style) != 0;
          }};
}

// Read-only view of one element of the grid's record. COLUMNWIDTHLIMITS borrows its getter and
// pairs it with a setter that goes through a function.
template <int Element>
CtlRow grid_record_row() {
  return {nullptr, [](const CtlCall& c) -> xb::Value {
            auto record = xb::Array::of(c.entry.type_record());
            return record ? record->item(Element) : xb::Value{};
          }};
}

// The meaning of an element depends on the control type: element 1 is the extended flag of a combo
// but the focused row of a grid. Without an array the result is NIL.
xb::Value record_item(Control c, std::size_t n) {
  auto record = xb::Array::of(c.type_record());
  return record ? record->item(n) : xb::Value{};
}

// Elements count from 1, and a short array is grown to reach the one that is written. If the
// record is not an array the value is not stored.
void set_record_item(Control c, std::size_t n, const xb::Value& v) {
  auto record = xb::Array::of(c.type_record());
  if (!record) return;
  if (record->size() < n) record->resize(n);
  (*record)[n - 1] = v;
}

// The text a data combo, get box or ordinary combo shows.
xb::Value display_value(const CtlCall& c) {
  const Control e = c.entry;
  const std::string_view type = c.type();
  if (type == "GETBOX") return window_text(window(c));
  if (type != "COMBO") return {};
  // Record element 1 tells an extended combo from an ordinary one, and range_min holds the handle
  // of the edit window when there is one.
  const bool extended = record_item(e, 1).as_int() == 1;
  const HWND edit = to_handle<HWND>(e.range_min());
  if (extended) {
    // An extended combo without an edit window has no text of its own to read, so the text is
    // looked up from the item that is its current value.
    if (!edit) return combo_item_value(e, get_value(e));
    return window_text(edit);
  }
  // CB_GETCURSEL counts from 0 and combo_item_value from 1, hence the + 1: the third entry is
  // returned as 2 and asked for as 3. With no selection, CB_ERR (-1) becomes 0.
  if (edit && e.caption().as_string().empty() && get_value(e).as_int() > 0)
    return combo_item_value(
        e, static_cast<long long>(SendMessageA(window(c), CB_GETCURSEL, 0, 0) + 1));
  // What remains is read from the edit window if there is one and otherwise from the combo itself,
  // so text typed by the user is returned as it stands.
  return window_text(edit ? edit : window(c));
}

// Declared ahead because the table needs its address, while the body uses functions and comes
// after the table.
void blink(const CtlCall& c, const xb::Value& on);

// Used for a control named without an index. The properties of the control's own family are tried
// before this table, so a row here applies only where the family gives no function for that
// direction.
const std::unordered_map<std::string_view, CtlRow>& control_rows() {
  static const std::unordered_map<std::string_view, CtlRow> rows = [] {
    std::unordered_map<std::string_view, CtlRow> r{
        {"CUEBANNER",
         {[](const CtlCall& c, const xb::Value& v) { set_cue_banner(c.entry, v); },
          [](const CtlCall& c) { return cue_banner(c.entry); }}},
        {"ALIGNMENT",
         {[](const CtlCall& c, const xb::Value& v) {
            set_align(c.entry, xb::upper(v.as_string()));
          },
          [](const CtlCall& c) -> xb::Value {
            const auto style = GetWindowLongPtrA(window(c), GWL_STYLE);
            // The bits are tested in this order and the first hit decides: a label that is both
            // centered and vertically centered reads as CENTER. LEFT is the answer when none is
            // set.
            if (style & SS_CENTER) return "CENTER";
            if (style & SS_RIGHT) return "RIGHT";
            if (style & SS_CENTERIMAGE) return "VCENTER";
            return "LEFT";
          }}},
        {"CASECONVERT",
         {[](const CtlCall& c, const xb::Value& v) { set_case(c.entry, xb::upper(v.as_string())); },
          [](const CtlCall& c) -> xb::Value {
            const auto style = GetWindowLongPtrA(window(c), GWL_STYLE);
            // Upper case is tested first, so it would win if both bits were set; NONE means that
            // neither is.
            if (style & ES_UPPERCASE) return "UPPER";
            if (style & ES_LOWERCASE) return "LOWER";
            return "NONE";
          }}},
        {"TRANSPARENT",
         {[](const CtlCall& c, const xb::Value& v) { set_transparent(c.entry, v.as_bool()); },
          [](const CtlCall& c) -> xb::Value {
            // A control made of several windows has an array as its handle, and no single window
            // style could answer for it. The flag kept in the entry is used instead.
            if (c.entry.handle().is_array()) return c.entry.type_info1();
            return (GetWindowLongPtrA(window(c), GWL_EXSTYLE) & WS_EX_TRANSPARENT) != 0;
          }}},
        {"FORMATSTRING", set_get_by_name<"_SETGETDATEPICKERDATEFORMAT">()},
        {"CARGO",
         {[](const CtlCall& c, const xb::Value& v) { c.entry.cargo() = v; },
          [](const CtlCall& c) { return c.entry.cargo(); }}},
        {"OBJECT", {nullptr, [](const CtlCall& c) { return control_object_property(c.entry); }}},
        {"XOBJECT",
         {nullptr,
          [](const CtlCall& c) { return call_family("GETACTIVEXOBJECT", c.control, c.form); }}},
        {"NAME", {nullptr, [](const CtlCall& c) { return c.entry.name(); }}},
        {"HANDLE", {nullptr, [](const CtlCall& c) { return c.entry.handle(); }}},
        {"INDEX", {nullptr, [](const CtlCall& c) -> xb::Value { return c.entry.index(); }}},
        {"TYPE",
         {nullptr, [](const CtlCall& c) -> xb::Value { return user_control_type(c.entry); }}},
        {"ALLOWEDIT", browse_row<6>()},
        {"ALLOWAPPEND", browse_row<2>()},
        {"ALLOWDELETE", browse_row<12>()},
        {"INPUTITEMS", browse_row<13>()},
        {"DISPLAYITEMS", browse_row<14>()},
        {"HBITMAP",
         {[](const CtlCall& c, const xb::Value& v) { image_hbitmap(c.entry, v, true); },
          [](const CtlCall& c) { return image_hbitmap(c.entry, {}, false); }}},
        {"TOOLTIP",
         {[](const CtlCall& c, const xb::Value& v) { set_tooltip(c.entry, v, std::nullopt); },
          [](const CtlCall& c) { return c.entry.tool_tip(); }}},
        {"FONTNAME", font_row<7>()},
        {"FONTSIZE", font_row<6>()},
        {"FONTBOLD", font_row<1>()},
        {"FONTITALIC", font_row<2>()},
        {"FONTUNDERLINE", font_row<3>()},
        {"FONTSTRIKEOUT", font_row<4>()},
        {"CAPTION",
         {[](const CtlCall& c, const xb::Value& v) { set_caption(c.entry, v); },
          [](const CtlCall& c) { return get_caption(c.entry); }}},
        {"OPTIONS",
         {[](const CtlCall& c, const xb::Value& v) {
            // Options can be written for a radio group only, and other types ignore the write.
            // Reading returns the control's caption, whatever the type.
            if (c.type() == "RADIOGROUP") xb::call("_SETRADIOGROUPOPTIONS", c.control, c.form, v);
          },
          [](const CtlCall& c) { return get_caption(c.entry); }}},
        {"ONLISTDISPLAY",
         {[](const CtlCall& c, const xb::Value& v) {
            if (c.type() == "COMBO") c.entry.type_info1() = v;
          },
          [](const CtlCall& c) {
            return c.type() == "COMBO" ? c.entry.type_info1() : xb::Value{};
          }}},
        {"DISPLAYVALUE",
         {[](const CtlCall& c, const xb::Value& v) {
            // The value is reset to 0 before the text is written. In the other order, anything
            // set_value does to the shown text would come last and could replace the new one.
            set_value(c.entry, 0);
            SetWindowTextA(window(c), v.to_std_string().c_str());
          },
          display_value}},
        {"ROW",
         {[](const CtlCall& c, const xb::Value& v) {
            // set_control_size_pos takes all four measures, so the three that do not change are
            // read back and passed again. COL, WIDTH and HEIGHT work alike, each with its own
            // value in its own place.
            set_control_size_pos(
                c.entry, static_cast<int>(v.as_int()),
                static_cast<int>(xb::call("_GETCONTROLCOL", c.control, c.form).as_int()),
                static_cast<int>(c.entry.width().as_int()),
                static_cast<int>(c.entry.height().as_int()));
          },
          [](const CtlCall& c) { return xb::call("_GETCONTROLROW", c.control, c.form); }}},
        {"COL",
         {[](const CtlCall& c, const xb::Value& v) {
            set_control_size_pos(
                c.entry, static_cast<int>(xb::call("_GETCONTROLROW", c.control, c.form).as_int()),
                static_cast<int>(v.as_int()), static_cast<int>(c.entry.width().as_int()),
                static_cast<int>(c.entry.height().as_int()));
          },
          [](const CtlCall& c) { return xb::call("_GETCONTROLCOL", c.control, c.form); }}},
        {"WIDTH",
         {[](const CtlCall& c, const xb::Value& v) {
            set_control_size_pos(
                c.entry, static_cast<int>(xb::call("_GETCONTROLROW", c.control, c.form).as_int()),
                static_cast<int>(xb::call("_GETCONTROLCOL", c.control, c.form).as_int()),
                static_cast<int>(v.as_int()), static_cast<int>(c.entry.height().as_int()));
          },
          [](const CtlCall& c) { return c.entry.width(); }}},
        {"HEIGHT",
         {[](const CtlCall& c, const xb::Value& v) {
            set_control_size_pos(
                c.entry, static_cast<int>(xb::call("_GETCONTROLROW", c.control, c.form).as_int()),
                static_cast<int>(xb::call("_GETCONTROLCOL", c.control, c.form).as_int()),
                static_cast<int>(c.entry.width().as_int()), static_cast<int>(v.as_int()));
          },
          [](const CtlCall& c) { return c.entry.height(); }}},
        {"LISTWIDTH", set_get_by_name<"_SETGETDROPDOWNWIDTH">()},
        {"VISIBLE",
         {[](const CtlCall& c, const xb::Value& v) {
            if (v.as_bool())
              show_control(c.entry);
            else
              hide_control(c.entry);
          },
          [](const CtlCall& c) -> xb::Value { return c.entry.visible().as_bool(); }}},
        {"ENABLED",
         {[](const CtlCall& c, const xb::Value& v) { enable_control(c.entry, v.as_bool()); },
          [](const CtlCall& c) -> xb::Value { return is_control_enabled(c.entry); }}},
        {"CHECKED",
         {[](const CtlCall& c, const xb::Value& v) {
            // A check label has its own state functions. For writing, any other type is taken to
            // be a menu item, and the value chooses between the check and uncheck functions.
            if (c.type() == "CHECKLABEL") {
              call_family("SETCHECKLABELSTATE", c.control, c.form, v);
            } else {
              xb::call(v.as_bool() ? "_CHECKMENUITEM" : "_UNCHECKMENUITEM", c.control, c.form);
            }
          },
          [](const CtlCall& c) -> xb::Value {
            if (c.type() == "CHECKLABEL")
              return call_family("GETCHECKLABELSTATE", c.control, c.form);
            if (c.type() == "DATEPICK") {
              // A date picker has no check state to ask for, but it answers GDT_VALID only when a
              // date is set, that is, when its box is ticked. The date itself is not used.
              SYSTEMTIME t{};
              return SendMessageA(window(c), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) ==
                     GDT_VALID;
            }
            return xb::call("_ISMENUITEMCHECKED", c.control, c.form);
          }}},
        {"BLINK", {blink, nullptr}},
        {"RANGEMIN", by_name<"_SETRANGEMIN", "_GETRANGEMIN">()},
        {"RANGEMAX", by_name<"_SETRANGEMAX", "_GETRANGEMAX">()},
        {"REPEAT",
         {[](const CtlCall& c, const xb::Value& v) { player<13>(c, v.as_bool()); }, nullptr}},
        {"SPEED", {[](const CtlCall& c, const xb::Value& v) { player<14>(c, v); }, nullptr}},
        {"VOLUME",
         {[](const CtlCall& c, const xb::Value& v) { player<15>(c, v); },
          [](const CtlCall& c) { return call_family("MCIFUNC", handle_value(window(c)), 19); }}},
        {"ZOOM", {[](const CtlCall& c, const xb::Value& v) { player<16>(c, v); }, nullptr}},
        {"POSITION",
         {[](const CtlCall& c, const xb::Value& v) {
            // 0 and 1 each send a command of their own, and other values do nothing. Reading is a
            // different question altogether, sent as command 18.
            if (v.as_int() == 0)
              player<8>(c);
            else if (v.as_int() == 1)
              player<7>(c);
          },
          [](const CtlCall& c) { return call_family("MCIFUNC", handle_value(window(c)), 18); }}},
        {"LENGTH",
         {nullptr,
          [](const CtlCall& c) { return call_family("MCIFUNC", handle_value(window(c)), 17); }}},
        {"CARETPOS", by_name<"_SETCARETPOS", "_GETCARETPOS">()},
        {"BACKCOLOR",
         {[](const CtlCall& c, const xb::Value& v) { set_back_color(c.entry, v); },
          [](const CtlCall& c) { return get_back_color(c.entry); }}},
        {"FONTCOLOR",
         {[](const CtlCall& c, const xb::Value& v) { set_font_color(c.entry, v); },
          [](const CtlCall& c) { return get_font_color(c.entry); }}},
        {"CELLNAVIGATION",
         {[](const CtlCall& c, const xb::Value& v) {
            if (c.type() != "GRID") return;
            // The grid keeps the flag in its font_color field, so for this type the field must not
            // be read as a color. Storing it as a logical also makes the getter's answer uniform.
            c.entry.font_color() = v.as_bool();
            const auto focused =
                SendMessageA(window(c), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
            // The message returns a 0-based row, or -1 when no row has the focus. Adding 1 gives
            // the 1-based row, with 0 for none: focused row 4 on screen is returned as 3 and
            // stored as 4.
            set_record_item(c.entry, 1, static_cast<long long>(focused + 1));
            RedrawWindow(window(c), nullptr, nullptr, RDW_INVALIDATE);
          },
          [](const CtlCall& c) -> xb::Value {
            return c.type() == "GRID" ? xb::Value(c.entry.font_color().as_bool()) : xb::Value{};
          }}},
        {"HTFORECOLOR",
         {[](const CtlCall& c, const xb::Value& v) { tab_ht_colors(c.entry, 6, v, true); },
          [](const CtlCall& c) { return tab_ht_colors(c.entry, 6, {}, false); }}},
        {"HTINACTIVECOLOR",
         {[](const CtlCall& c, const xb::Value& v) { tab_ht_colors(c.entry, 7, v, true); },
          [](const CtlCall& c) { return tab_ht_colors(c.entry, 7, {}, false); }}},
        {"ADDRESS",
         {[](const CtlCall& c, const xb::Value& v) {
            call_family("_SETADDRESS", c.control, c.form, v);
          },
          [](const CtlCall& c) { return get_value(c.entry); }}},
        {"TABSTOP",
         {[](const CtlCall& c, const xb::Value& v) {
            const HWND h = window(c);
            const LONG_PTR s = GetWindowLongPtrA(h, GWL_STYLE);
            // Only WS_TABSTOP is set or cleared, and the other style bits are written back as they
            // were read. The getter looks at the same bit and not at a stored copy.
            SetWindowLongPtrA(h, GWL_STYLE, v.as_bool() ? s | WS_TABSTOP : s & ~WS_TABSTOP);
          },
          [](const CtlCall& c) -> xb::Value {
            return (GetWindowLongPtrA(window(c), GWL_STYLE) & WS_TABSTOP) != 0;
          }}},
        {"CHECKBOXENABLED",
         {[](const CtlCall& c, const xb::Value& v) {
            SendMessageA(window(c), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES,
                         v.as_bool() ? LVS_EX_CHECKBOXES : 0);
            // The record is updated along with the window, so element 18 agrees with the style.
            // The getter asks the window itself.
            set_record_item(c.entry, 18, v.as_bool());
          },
          [](const CtlCall& c) -> xb::Value {
            return (SendMessageA(window(c), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) &
                    LVS_EX_CHECKBOXES) != 0;
          }}},
        {"HEADERDRAGDROP", list_view_style_row<LVS_EX_HEADERDRAGDROP>()},
        {"INFOTIP", list_view_style_row<LVS_EX_INFOTIP>()},
        {"COLUMNCOUNT",
         {nullptr,
          [](const CtlCall& c) -> xb::Value {
            // A list view has no message for its number of columns, so its header control is
            // fetched and asked for its items.
            const HWND header =
                reinterpret_cast<HWND>(SendMessageA(window(c), LVM_GETHEADER, 0, 0));
            return static_cast<long long>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
          }}},
        {"ROWSPERPAGE",
         {nullptr,
          [](const CtlCall& c) -> xb::Value {
            return static_cast<long long>(SendMessageA(window(c), LVM_GETCOUNTPERPAGE, 0, 0));
          }}},
        {"READONLY",
         {[](const CtlCall& c, const xb::Value& v) {
            xb::call(c.type() == "RADIOGROUP" ? "_SETRADIOGROUPREADONLY" : "_SETTEXTEDITREADONLY",
                     c.control, c.form, v);
          },
          [](const CtlCall& c) -> xb::Value {
            // For a radio group the flag is read from page_map; for other types ES_READONLY in the
            // window style is the answer.
            if (c.type() == "RADIOGROUP") return c.entry.page_map();
            return (GetWindowLongPtrA(window(c), GWL_STYLE) & ES_READONLY) != 0;
          }}},
        {"SPACING",
         {[](const CtlCall& c, const xb::Value& v) {
            if (c.type() == "RADIOGROUP") xb::call("_SETRADIOGROUPSPACING", c.control, c.form, v);
          },
          [](const CtlCall& c) { return c.entry.type_info3(); }}},
        {"WORKAREA", {nullptr, [](const CtlCall& c) { return c.entry.type_info3(); }}},
        {"HORIZONTAL",
         {nullptr,
          [](const CtlCall& c) -> xb::Value {
            if (c.type() == "RADIOGROUP") return c.entry.type_record();
            // A spinner consists of more than one window, and the UDS bits belong to its up-down
            // part, so window 2 is asked and not the first one.
            if (c.type() == "SPINNER")
              return (GetWindowLongPtrA(window_at(c.entry, 2), GWL_STYLE) & UDS_HORZ) != 0;
            return {};
          }}},
        {"WRAP",
         {nullptr,
          [](const CtlCall& c) -> xb::Value {
            if (c.type() == "SPINNER")
              return (GetWindowLongPtrA(window_at(c.entry, 2), GWL_STYLE) & UDS_WRAP) != 0;
            return {};
          }}},
        {"ITEMCOUNT",
         {[](const CtlCall& c, const xb::Value& v) {
            // The count is given to the list view and kept as record element 6 as well. Reading
            // goes through item_count, which serves the other control types too.
            SendMessageA(window(c), LVM_SETITEMCOUNT, static_cast<WPARAM>(v.as_int()), 0);
            set_record_item(c.entry, 6, v);
          },
          [](const CtlCall& c) -> xb::Value { return item_count(c.entry); }}},
        {"COLUMNWIDTHLIMITS",
         {[](const CtlCall& c, const xb::Value& v) {
            xb::call("_SETGRIDCOLUMNWIDTHLIMITS", c.control, c.form, v);
          },
          grid_record_row<25>().get}},
        {"INDENT",
         {[](const CtlCall& c, const xb::Value& v) {
            SendMessageA(window(c), TVM_SETINDENT, static_cast<WPARAM>(v.as_int()), 0);
          },
          [](const CtlCall& c) -> xb::Value {
            return static_cast<long long>(SendMessageA(window(c), TVM_GETINDENT, 0, 0));
          }}},
        {"LINECOLOR",
         {[](const CtlCall& c, const xb::Value& v) {
            auto rgb = xb::Array::of(v);
            // A color needs three components; a NIL value or a shorter array is ignored and the
            // tree keeps its line color.
            if (rgb && rgb->size() >= 3)
              SendMessageA(
                  window(c), TVM_SETLINECOLOR, 0,
                  RGB(rgb->item(1).as_int(), rgb->item(2).as_int(), rgb->item(3).as_int()));
          },
          [](const CtlCall& c) -> xb::Value {
            const auto color =
                static_cast<COLORREF>(SendMessageA(window(c), TVM_GETLINECOLOR, 0, 0));
            return xb::Array{static_cast<long long>(GetRValue(color)),
                             static_cast<long long>(GetGValue(color)),
                             static_cast<long long>(GetBValue(color))};
          }}},
        {"ITEMHEIGHT",
         {[](const CtlCall& c, const xb::Value& v) {
            if (c.type() == "COMBO") {
              call_family("COMBOSETITEMHEIGHT", handle_value(window(c)), v);
              // The height is also noted in the combo's record, at element 3 for an extended combo
              // and at element 11 for an ordinary one, because the two records are laid out
              // differently.
              set_record_item(c.entry, record_item(c.entry, 1).as_int() == 1 ? 3 : 11, v);
            } else {
              SendMessageA(window(c), TVM_SETITEMHEIGHT, static_cast<WPARAM>(v.as_int()), 0);
            }
          },
          [](const CtlCall& c) -> xb::Value {
            if (c.type() == "COMBO") {
              RECT box{};
              GetWindowRect(window(c), &box);
              // A combo's item height is derived from the window and not from the record: a box 27
              // pixels high gives 27 - 6 = 21.
              return static_cast<long long>(box.bottom - box.top - 6);
            }
            return static_cast<long long>(SendMessageA(window(c), TVM_GETITEMHEIGHT, 0, 0));
          }}},
        {"VALIDMESSAGE", set_get_by_name<"_SETGETSPACINGPROPERTY">()},
        {"EDITABLE", set_get_by_name<"_SETGETSPACINGPROPERTY">()},
        {"RICHVALUE", set_get_by_name<"_SETGETRICHVALUE">()},
        {"AUTOFONT", set_get_by_name<"_SETGETAUTOFONT">()},
        {"FIRSTDAYOFWEEK",
         {[](const CtlCall& c, const xb::Value& v) {
            if (c.type() == "MONTHCAL") xb::call("SETFIRSTDAYOFWEEK", c.control, c.form, v);
          },
          [](const CtlCall& c) -> xb::Value {
            return c.type() == "MONTHCAL" ? xb::call("GETFIRSTDAYOFWEEK", c.control, c.form)
                                          : xb::Value{};
          }}},
    };
    const CtlRow value{[](const CtlCall& c, const xb::Value& v) { set_value(c.entry, v); },
                       [](const CtlCall& c) { return get_value(c.entry); }};
    // Three names share one row. set_value and get_value receive the entry but not the property
    // name, so they cannot tell which of the three was used.
    for (std::string_view n : {"VALUE", "GRADIENTFILL", "INTERVAL"}) r.emplace(n, value);
    const CtlRow picture{[](const CtlCall& c, const xb::Value& v) { set_picture(c.entry, v); },
                         [](const CtlCall& c) { return get_picture(c.entry); }};
    // The same sharing for names whose value is kept where other controls keep their picture. An
    // event block such as ONLISTCLOSE is thus stored through set_picture.
    for (std::string_view n : {"PICTURE", "ICON", "ONCE", "ONLISTCLOSE", "ONCLOSEUP", "INCREMENT"})
      r.emplace(n, picture);
    r.emplace("PICTUREINDEX", CtlRow{picture.set, nullptr});
    for (std::string_view n : control_action_names()) r.emplace(n, action_row());
    // Aliases are copied from finished rows, so they must come after the rows they copy; at()
    // throws if the source is missing. A later change to a source row in the literal is carried
    // over to its alias.
    r.emplace("ONDROPDOWN", r.at("ONLISTDISPLAY"));
    r.emplace("GRADIENTOVER", r.at("BACKCOLOR"));
    // BACKGROUNDCOLOR takes over the setter only. Reading it here gives NIL, although the
    // rich-edit pre-dispatcher handles writing it first for its own type.
    r.emplace("BACKGROUNDCOLOR", CtlRow{r.at("BACKCOLOR").set, nullptr});
    r.emplace("FORECOLOR", r.at("FONTCOLOR"));
    r.emplace("DISABLEEDIT", r.at("READONLY"));
    return r;
  }();
  return rows;
}

// BLINK: a label's timer flips its phase every 500 ms.
void blink(const CtlCall& c, const xb::Value& on) {
  // Any type with LABEL in its name may blink, CHECKLABEL included, and so may an entry with an
  // empty type. Others ignore the property.
  if (!c.type().empty() && c.type().find("LABEL") == std::string_view::npos) return;
  const Control e = c.entry;
  const std::string timer = "BlinkTimer" + std::to_string(e.index());
  // Record element 2 says that the timer exists. From then on BLINK only enables or disables that
  // timer and does not define a second one under the same name.
  if (record_item(e, 2).as_bool()) {
    xb::call(on.as_bool() ? "_ENABLECONTROL" : "_DISABLECONTROL", timer, c.form);
    // The last tick may have left the label hidden. It is shown again, unless the control itself
    // was hidden on purpose, which its visible flag tells.
    if (!IsWindowVisible(window(c)) && e.visible().as_bool()) ShowWindow(window(c), SW_SHOW);
    return;
  }
  // No timer is made to switch off something that never blinked, nor for a label that is not
  // visible at this moment.
  if (!on.as_bool() || !IsWindowVisible(window(c))) return;
  set_record_item(e, 2, true);
  // Element 3 is the phase. It starts as true because the label is showing, so the first tick at
  // 500 ms hides it and the second at 1000 ms shows it again.
  set_record_item(e, 3, true);
  const int index = e.index();
  // The block outlives this call, so it captures the index by value. The references in the CtlCall
  // would be gone by the first tick.
  const xb::Value action = xb::Block([index] {
    const Control label(index);
    // A tick can come after the label was released; the entry is then no longer in use and nothing
    // is done.
    if (!label.in_use()) return;
    const bool shown = !record_item(label, 3).as_bool();
    set_record_item(label, 3, shown);
    ShowWindow(first_window(label), shown ? SW_SHOW : SW_HIDE);
  });
  xb::call("_DEFINETIMER", timer, c.form, 500, action);
}

// --- indexed properties ---------------------------------------------------------------------

using IndexSetter = void (*)(const CtlCall&, const xb::Value& index, const xb::Value& value);
using IndexGetter = xb::Value (*)(const CtlCall&, const xb::Value& index);
struct IndexRow {
  IndexSetter set = nullptr;
  IndexGetter get = nullptr;
};

// The function takes the element number before the index, and the value comes last. Without a
// value it returns the present setting.
template <int Element>
IndexRow grid_property_row() {
  return {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            xb::call("_SETGETGRIDPROPERTY", c.control, c.form, Element, i, v);
          },
          [](const CtlCall& c, const xb::Value& i) {
            return xb::call("_SETGETGRIDPROPERTY", c.control, c.form, Element, i);
          }};
}

// Used when an index follows the property name. Some names, such as TOOLTIP and WIDTH, exist in
// both tables with different meanings, and the number of arguments chooses between them.
const std::unordered_map<std::string_view, IndexRow>& index_rows() {
  static const std::unordered_map<std::string_view, IndexRow> rows = [] {
    std::unordered_map<std::string_view, IndexRow> r{
        {"IMAGE",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            // The last argument is fixed to false on this path. SETPROPERTY with six arguments and
            // HEADERIMAGE is the form that lets the caller choose it.
            set_multi_image(c.entry, static_cast<int>(i.as_int()), v, false);
          },
          [](const CtlCall& c, const xb::Value& i) {
            return get_multi_image(c.entry, static_cast<int>(i.as_int()));
          }}},
        {"TOOLTIP",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            set_tooltip(c.entry, v, static_cast<int>(i.as_int()));
          },
          [](const CtlCall& c, const xb::Value& i) {
            return get_multi_tooltip(c.entry, static_cast<int>(i.as_int()));
          }}},
        {"ITEM",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            set_item(c.entry, static_cast<int>(i.as_int()), v);
          },
          [](const CtlCall& c, const xb::Value& i) {
            return get_item(c.entry, static_cast<int>(i.as_int()));
          }}},
        {"ICON",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            xb::call("_SETSTATUSICON", c.control, c.form, i, v);
          },
          nullptr}},
        {"WIDTH",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            // The setter names the form and the part but not the control, whereas the getter asks
            // the control's window.
            xb::call("_SETSTATUSWIDTH", c.form, i, v);
          },
          [](const CtlCall& c, const xb::Value& i) {
            return call_family("_GETSTATUSITEMWIDTH", handle_value(window(c)), i);
          }}},
        {"COLUMNWIDTH",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            call_family("_SETCOLUMNWIDTH", c.control, c.form, i, v);
          },
          [](const CtlCall& c, const xb::Value& i) -> xb::Value {
            // Reading checks the index here and stops with a message that names control and form:
            // a NIL, a text or 0 is refused, and 1 is the first column accepted. Writing passes
            // its index on unchecked.
            if (!i.is_number() || i.as_int() < 1)
              return fatal_error("Control: " + c.control.to_std_string() + " Of " +
                                 c.form.to_std_string() + ". Wrong or empty index param.");
            return call_family("_GETCOLUMNWIDTH", c.control, c.form, i);
          }}},
        {"COLUMNONHEADCLICK",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            xb::call("_SETGETCOLUMNHEADCLICK", c.control, c.form, i, v);
          },
          [](const CtlCall& c, const xb::Value& i) {
            return xb::call("_SETGETCOLUMNHEADCLICK", c.control, c.form, i);
          }}},
        {"COLUMNDISPLAYPOSITION",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            xb::call("_SETCOLUMNDISPLAYPOSITION", c.control, c.form, i, v);
          },
          [](const CtlCall& c, const xb::Value& i) {
            return xb::call("_GETCOLUMNDISPLAYPOSITION", c.control, c.form, i);
          }}},
        {"COLUMNCONTROL", grid_property_row<13>()},
        {"COLUMNDYNAMICFORECOLOR", grid_property_row<11>()},
        {"COLUMNDYNAMICBACKCOLOR", grid_property_row<12>()},
        {"HEADERDYNAMICFORECOLOR", grid_property_row<32>()},
        {"HEADERDYNAMICBACKCOLOR", grid_property_row<31>()},
        {"HEADERDYNAMICFONT", grid_property_row<33>()},
        {"COLUMNJUSTIFY", grid_property_row<3>()},
        {"COLUMNVALID", grid_property_row<14>()},
        {"COLUMNWHEN", grid_property_row<15>()},
        {"COLUMNVALIDMESSAGE", grid_property_row<16>()},
        {"ENABLED",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            enable_control(c.entry, v.as_bool(), static_cast<int>(i.as_int()));
          },
          [](const CtlCall& c, const xb::Value& i) -> xb::Value {
            return is_control_enabled(c.entry, static_cast<int>(i.as_int()));
          }}},
        {"RICHVALUE",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            // This function takes the value before the index, the reverse of the other rows. The
            // getter therefore has to put a NIL in the value's place to reach the index argument.
            xb::call("_SETGETRICHVALUE", c.control, c.form, v, i);
          },
          [](const CtlCall& c, const xb::Value& i) {
            return xb::call("_SETGETRICHVALUE", c.control, c.form, xb::Value{}, i);
          }}},
        {"CHECKBOXITEM",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            xb::call(
                type_has(c.entry, "GRID") ? "_SETGETCHECKBOXITEMSTATE" : "_SETGETCHKLISTITEMSTATE",
                c.control, c.form, i, v);
          },
          [](const CtlCall& c, const xb::Value& i) {
            return xb::call(
                type_has(c.entry, "GRID") ? "_SETGETCHECKBOXITEMSTATE" : "_SETGETCHKLISTITEMSTATE",
                c.control, c.form, i);
          }}},
        {"CARGO",
         {[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
            // Only tree nodes have a cargo of their own. For other types the write is ignored and
            // the read gives NIL.
            if (c.type() == "TREE") call_family("TREENODEITEMCARGO", c.control, c.form, i, v);
          },
          [](const CtlCall& c, const xb::Value& i) -> xb::Value {
            return c.type() == "TREE" ? call_family("TREENODEITEMCARGO", c.control, c.form, i)
                                      : xb::Value{};
          }}},
    };
    const IndexRow caption{[](const CtlCall& c, const xb::Value& i, const xb::Value& v) {
                             set_multi_caption(c.entry, static_cast<int>(i.as_int()), v);
                           },
                           [](const CtlCall& c, const xb::Value& i) {
                             return get_multi_caption(c.entry, static_cast<int>(i.as_int()));
                           }};
    // Three spellings for the text of one part. The row passes only the index on, so they behave
    // alike for a given control.
    for (std::string_view n : {"CAPTION", "HEADER", "COLUMNHEADER"}) r.emplace(n, caption);
    // HEADERIMAGE with one index is the same as IMAGE; the row is copied once IMAGE is in the
    // table.
    r.emplace("HEADERIMAGE", r.at("IMAGE"));
    return r;
  }();
  return rows;
}

// --- control methods ------------------------------------------------------------------------

// A method with the arguments after its name; `counts` has bit n set when it takes n of them.
struct MethodRow {
  // rest holds what follows the method name. The number of arguments is checked against counts
  // before run is called, so a row may read as many of them as its mask promises.
  xb::Value (*run)(const CtlCall&, xb::Args rest) = nullptr;
  unsigned counts = 0;
};

template <Name Function>
xb::Value by_control(const CtlCall& c, xb::Args) {
  return xb::call(Function.text, c.control, c.form);
}
template <Name Function>
xb::Value by_control_and_args(const CtlCall& c, xb::Args rest) {
  // Control and form come first and the caller's arguments follow unchanged. The vector keeps the
  // copies alive until the call returns.
  std::vector<xb::Value> values{c.control, c.form};
  values.insert(values.end(), rest.span().begin(), rest.span().end());
  return xb::call(Function.text, xb::Args(values.data(), values.size()));
}
template <int Command>
xb::Value player_command(const CtlCall& c, xb::Args rest) {
  return call_family("MCIFUNC", handle_value(window(c)), Command, rest[0]);
}
template <Name Animate, int Command>
xb::Value animate_or_player(const CtlCall& c, xb::Args rest) {
  // An animation box and a media player share method names such as PLAY. The type decides at run
  // time whether the named function or the numbered player command is used.
  if (c.type() == "ANIMATEBOX") return call_family(Animate.text, handle_value(window(c)), rest[0]);
  return player_command<Command>(c, rest);
}

// The masks can be combined: args1 | args2 is binary 110, which accepts one or two arguments and
// refuses none or three.
constexpr unsigned args0 = 1U << 0, args1 = 1U << 1, args2 = 1U << 2, args3 = 1U << 3,
                   args4 = 1U << 4;

// Consulted after the family's own methods. A name with the wrong number of arguments counts as
// not found and goes on to the later steps of control_method.
const std::unordered_map<std::string_view, MethodRow>& method_rows() {
  static const std::unordered_map<std::string_view, MethodRow> rows = [] {
    std::unordered_map<std::string_view, MethodRow> r{
        {"COLUMNSAUTOFIT", {by_control<"_SETCOLUMNSWIDTHAUTO">, args0}},
        {"COLUMNSAUTOFITH", {by_control<"_SETCOLUMNSWIDTHAUTOH">, args0}},
        {"ENABLEUPDATE",
         {[](const CtlCall& c, xb::Args) {
            // The two update methods differ only in the last argument: true lets the list view
            // draw again and false stops it.
            return xb::call("_ENABLELISTVIEWUPDATE", c.control, c.form, true);
          },
          args0}},
        {"DISABLEUPDATE",
         {[](const CtlCall& c, xb::Args) {
            return xb::call("_ENABLELISTVIEWUPDATE", c.control, c.form, false);
          },
          args0}},
        {"REFRESH",
         {[](const CtlCall& c, xb::Args) {
            refresh_control(c.entry);
            return xb::Value{};
          },
          args0}},
        {"REDRAW",
         {[](const CtlCall& c, xb::Args) { return xb::call("_REDRAWCONTROL", c.entry.index()); },
          args0}},
        {"SAVE",
         {[](const CtlCall& c, xb::Args) {
            save_control(c.entry);
            return xb::Value{};
          },
          args0}},
        {"SETFOCUS",
         {[](const CtlCall& c, xb::Args) {
            set_control_focus(c.entry);
            return xb::Value{};
          },
          args0}},
        {"DELETEALLITEMS",
         {[](const CtlCall& c, xb::Args) {
            delete_all_items(c.entry);
            return xb::Value{};
          },
          args0}},
        {"RELEASE",
         {[](const CtlCall& c, xb::Args) {
            release_control(c.entry);
            return xb::Value{};
          },
          args0}},
        {"SHOW",
         {[](const CtlCall& c, xb::Args) {
            show_control(c.entry);
            return xb::Value{};
          },
          args0}},
        {"HIDE",
         {[](const CtlCall& c, xb::Args) {
            hide_control(c.entry);
            return xb::Value{};
          },
          args0}},
        {"PLAY", {animate_or_player<"PLAYANIMATE", 1>, args0}},
        {"STOP", {animate_or_player<"STOPANIMATE", 2>, args0}},
        {"CLOSE", {animate_or_player<"CLOSEANIMATE", 4>, args0}},
        {"PLAYREVERSE", {player_command<11>, args0}},
        {"PAUSE", {player_command<3>, args0}},
        {"EJECT", {player_command<6>, args0}},
        {"OPENDIALOG", {player_command<10>, args0}},
        {"RESUME", {player_command<12>, args0}},
        {"GETARRAY", {[](const CtlCall& c, xb::Args) { return control_array(c.entry); }, args0}},
        {"COLUMNAUTOFIT", {by_control_and_args<"_SETCOLUMNWIDTHAUTO">, args1}},
        {"COLUMNAUTOFITH", {by_control_and_args<"_SETCOLUMNWIDTHAUTOH">, args1}},
        {"DELETEITEM",
         {[](const CtlCall& c, xb::Args rest) {
            delete_item(c.entry, static_cast<int>(rest[0].as_int()));
            return xb::Value{};
          },
          args1}},
        {"DELETEPAGE", {by_control_and_args<"_DELETETABPAGE">, args1}},
        {"OPEN", {animate_or_player<"OPENANIMATE", 9>, args1}},
        {"SEEK",
         {[](const CtlCall& c, xb::Args rest) {
            // SEEK has no split by type, unlike PLAY, STOP, CLOSE and OPEN: it is sent to the
            // animation function whatever the control is.
            return call_family("SEEKANIMATE", handle_value(window(c)), rest[0]);
          },
          args1}},
        {"ADDITEM",
         {[](const CtlCall& c, xb::Args rest) {
            // The arguments go to add_item as a group, because their number, one to four, is for
            // the control's family to interpret.
            add_item(c.entry, rest);
            return xb::Value{};
          },
          args1 | args2 | args3 | args4}},
        {"EXPAND", {by_control_and_args<"_EXPAND">, args1 | args2}},
        {"COLLAPSE", {by_control_and_args<"_COLLAPSE">, args1 | args2}},
        {"DELETECOLUMN", {by_control_and_args<"_DELETEGRIDCOLUMN">, args1}},
        {"DELETEIMAGE",
         {[](const CtlCall& c, xb::Args rest) -> xb::Value {
            // Image positions count from 1 for the caller and from 0 in the image list, so 1
            // removes image 0. The entry's handle is the image list itself here and not a window.
            return ImageList_Remove(to_handle<HIMAGELIST>(c.entry.handle()),
                                    static_cast<int>(rest[0].as_int() - 1)) != FALSE;
          },
          args1}},
        {"SETARRAY",
         {[](const CtlCall& c, xb::Args rest) {
            set_array(c.entry, rest[0]);
            return xb::Value{};
          },
          args1}},
        {"SETSHOWTEXT",
         {[](const CtlCall& c, xb::Args rest) -> xb::Value {
            // A control that is not a progress wheel answers NIL. The pre-dispatcher has no
            // methods for the wheel, so this row is where the call arrives.
            if (c.type() != "PROGRESSWHEEL") return {};
            return call_family("PW_SETSHOWTEXT", handle_value(window(c)), rest[0]);
          },
          args1}},
        {"ADDPAGE", {by_control_and_args<"_ADDTABPAGE">, args2 | args3 | args4}},
        {"ADDIMAGE", {by_control_and_args<"_ADDIMAGETOIMAGELIST">, args2}},
        {"ADDIMAGEMASK", {by_control_and_args<"_ADDIMAGEMASKEDTOIMAGELIST">, args2}},
        {"ADDCONTROL",
         {[](const CtlCall& c, xb::Args rest) {
            // The tab function wants the added control's name between the tab and the form, so the
            // arguments have to be rearranged and the general row template cannot be used.
            return xb::call("_ADDTABCONTROL", c.control, rest[0], c.form, rest[1], rest[2],
                            rest[3]);
          },
          args4}},
        {"ADDCOLUMN", {by_control_and_args<"_ADDGRIDCOLUMN">, args4}},
    };
    // Calling an event name as a method runs the block installed for it. All eight rows use the
    // same function, which finds the block by c.property; if nothing is installed the result is
    // NIL.
    for (std::string_view n : control_action_names())
      r.emplace(n, MethodRow{[](const CtlCall& c, xb::Args) -> xb::Value {
                               const xb::Value block = get_control_action(
                                   c.control.as_string(), c.form.as_string(), c.property);
                               return block.is_block() ? xb::eval_value(block) : xb::Value{};
                             },
                             args0});
    return r;
  }();
  return rows;
}

// --- the argument forms ---------------------------------------------------------------------

Control verified(const xb::Value& form, const xb::Value& control) {
  // verify_control_defined does the reporting and the entry is returned in any case, so callers
  // must test in_use before they go on.
  const Control c = entry_of(control.as_string(), form.as_string());
  if (!c.in_use()) verify_control_defined(form.as_string(), control.as_string());
  return c;
}

// Only an extended rich-edit box and a progress wheel have pre-dispatchers: other controls
// skip them without a second lookup.
bool may_pre_dispatch(xb::Args a) {
  if (a.count() < 3 || !a[0].is_string() || !a[1].is_string()) return false;
  const std::string_view type = type_of(entry_of(a[1].as_string(), a[0].as_string()));
  return type == "RICHEDIT" || type == "PROGRESSWHEEL";
}

// The control argument may be a page or index number, so its type is tested before it is used as a
// name.
bool is_toolbar(const xb::Value& form, const xb::Value& control) {
  return control.is_string() &&
         type_of(entry_of(control.as_string(), form.as_string())) == "TOOLBAR";
}

// SPLITBOX is a reserved word in the control's place, accepted in any case, and not the name of a
// registered control.
bool is_split_box(const xb::Value& v) { return v.is_string() && upper_name(v) == "SPLITBOX"; }

// A toolbar button addressed through its toolbar must belong to it.
bool check_toolbar_button(const xb::Value& form, const xb::Value& toolbar,
                          const xb::Value& button) {
  const Control bar = entry_of(toolbar.as_string(), form.as_string());
  const Control b = entry_of(button.as_string(), form.as_string());
  // A button records its container's handle, and that has to equal the toolbar's. Reporting alone
  // is not enough: the false result is what keeps the callers from forwarding the request.
  if (b.container_handle().as_int() != bar.handle().as_int()) {
    fatal_error("Control Does Not Belong To Container.");
    return false;
  }
  return true;
}

// True when the name contains GROUP and the control is a grid. Reading and methods use it; writing
// tests the name alone and leaves the control to set_group_property.
bool group_condition(const xb::Value& form, const xb::Value& control, const xb::Value& name) {
  return form.is_string() && control.is_string() && name.is_string() &&
         type_has(entry_of(control.as_string(), form.as_string()), "GRID") &&
         upper_name(name).find("GROUP") != std::string::npos;
}

// The row of a control property: the family's own first, then the control layer's table.
bool set_control_property(const CtlCall& call, const xb::Value& value) {
  // An own property without a setter does not end the search, so the common table still gets its
  // chance.
  if (const Property* own = kind_property(kind_of(call.entry), call.property); own && own->set) {
    own->set(call.entry, value);
    return true;
  }
  const auto& rows = control_rows();
  if (auto it = rows.find(call.property); it != rows.end()) {
    // A read-only row counts as handled. The write is dropped and no error follows, unlike for a
    // name that is in no table.
    if (it->second.set) it->second.set(call, value);
    return true;
  }
  if (contained_in(call.property, control_action_list)) {
    action_row().set(call, value);
    return true;
  }
  return false;
}

// `known` tells a property whose value is NIL from a name that nobody knows, which the returned
// value alone cannot do. The caller uses it to decide whether to try the grid groups.
xb::Value get_control_property(const CtlCall& call, bool* known = nullptr) {
  if (const Property* own = kind_property(kind_of(call.entry), call.property); own && own->get) {
    if (known) *known = true;
    return own->get(call.entry);
  }
  const auto& rows = control_rows();
  if (auto it = rows.find(call.property); it != rows.end()) {
    if (known) *known = true;
    return it->second.get ? it->second.get(call) : xb::Value{};
  }
  // Matches any name that contains DOUBLEBUFFER. It leaves `known` as the caller set it, which
  // does no harm because such a name does not go to the groups unless it also contains GROUP.
  if (call.property.find("DOUBLEBUFFER") != std::string::npos)
    return list_view_style_row<LVS_EX_DOUBLEBUFFER>().get(call);
  if (contained_in(call.property, control_action_list)) return action_row().get(call);
  if (known) *known = false;
  return {};
}

xb::Value set_form_property(xb::Args a) {
  // The form is checked before the handlers are offered the call, so a handler for writing can
  // rely on the form being defined.
  const Form f = form_named(a[0].as_string());
  if (!f.in_use()) return fatal_error("Window: " + a[0].to_std_string() + " is not defined.");
  const std::string name = upper_name(a[1]);
  if (offer_to_property_handlers(name, true, a, 1)) return {};
  const FormCall call{f, a[0], name};
  const auto& rows = form_rows();
  if (auto it = rows.find(name); it != rows.end()) {
    // A read-only property such as NAME or HANDLE ends here without an error.
    if (it->second.set) it->second.set(call, a[2]);
    return {};
  }
  if (contained_in(name, form_event_list)) {
    set_form_action(a[0].as_string(), a[2], name);
    return {};
  }
  // Writing an unknown property is an error, whereas get_form_property answers NIL for the same
  // name.
  return fatal_error("Window: unrecognized property '" + name + "'.");
}

xb::Value get_form_property(xb::Args a) {
  const std::string name = upper_name(a[1]);
  xb::Value result;
  // Here the handlers come before the form check, the other way round from writing. A handler can
  // thus answer for a form that does not exist; without one the result is NIL and not an error.
  if (offer_to_getter_handlers(name, a, 1, result)) return result;
  const Form f = form_named(a[0].as_string());
  if (!f.in_use()) return {};
  const FormCall call{f, a[0], name};
  const auto& rows = form_rows();
  if (auto it = rows.find(name); it != rows.end())
    return it->second.get ? it->second.get(call) : xb::Value{};
  if (contained_in(name, form_event_list)) return get_form_action(a[0].as_string(), name);
  return {};
}

}  // namespace

// The number of arguments decides what is addressed. Calls through a container are shortened by
// removing the container and sent to SETPROPERTY again, so they pass through the pre-dispatchers,
// handlers and tables for the inner control.
xb::Value set_property(xb::Args a) {
  if (may_pre_dispatch(a)) {
    if (set_property_rich_edit(a)) return {};
    // The wheel is given at most four arguments. With three both setters decline, as they need a
    // value in fourth place, so a form property still reaches its case below.
    if (set_property_progress_wheel(a.count() >= 4 ? xb::Args(a.data(), 4) : a)) return {};
  }
  const std::size_t n = a.count();
  switch (n) {
    case 3: return set_form_property(a);
    case 4: {
      const std::string name = upper_name(a[2]);
      // Handlers come before the check of the control, and the index 2 is where the property name
      // stands in a control call.
      if (offer_to_property_handlers(name, true, a, 2)) return {};
      const Control c = verified(a[0], a[1]);
      if (!c.in_use()) return {};
      const CtlCall call{a[0], a[1], name, c};
      if (set_control_property(call, a[3])) return {};
      // Tried last, so that an ordinary property with GROUP in its name would be found in the
      // tables first.
      if (name.find("GROUP") != std::string::npos) return set_group_property(a);
      return fatal_error("Control: unrecognized property '" + name + "'.");
    }
    case 5: {
      // Toolbars and split boxes are left out because the third argument then names the contained
      // control, and the checks for them follow below.
      if (!is_split_box(a[1]) && !is_toolbar(a[0], a[1]))
        verify_control_defined(a[0].as_string(), a[1].as_string());
      const std::string name = upper_name(a[2]);
      if (offer_to_property_handlers(name, true, a, 2)) return {};
      if (is_split_box(a[1])) {
        xb::call("ISCONTROLINSIDESPLITBOX", a[0], a[2]);
        // (form, SPLITBOX, control, property, value) becomes the four-argument (form, control,
        // property, value).
        return xb::call("SETPROPERTY", a[0], a[2], a[3], a[4]);
      }
      if (is_toolbar(a[0], a[1])) {
        // A button that belongs to another container has already been reported, and the call ends
        // without changing it.
        if (check_toolbar_button(a[0], a[1], a[2])) xb::call("SETPROPERTY", a[0], a[2], a[3], a[4]);
        return {};
      }
      const Control c = entry_of(a[1].as_string(), a[0].as_string());
      const CtlCall call{a[0], a[1], name, c};
      const auto& rows = index_rows();
      if (auto it = rows.find(name); it != rows.end()) {
        // The index is the fourth argument and the value the fifth. A row without a setter ignores
        // the write.
        if (it->second.set) it->second.set(call, a[3], a[4]);
        return {};
      }
      if (name.find("GROUP") != std::string::npos) return set_group_property(a);
      return fatal_error("Control: unrecognized property '" + name + "'.");
    }
    case 6: {
      if (is_split_box(a[1])) {
        // With six arguments the name after SPLITBOX is first taken as a control directly in the
        // box, with an indexed property. If it is not, the next argument must name a defined
        // control, as for a button of a boxed toolbar. The forwarded arguments are the same; only
        // the check differs.
        if (xb::call("_ISCONTROLSPLITBOXED", a[2], a[0]).as_bool())
          return xb::call("SETPROPERTY", a[0], a[2], a[3], a[4], a[5]);
        if (a[3].is_string() && is_control_defined(a[3].as_string(), a[0].as_string())) {
          xb::call("ISCONTROLINSIDESPLITBOX", a[0], a[3]);
          return xb::call("SETPROPERTY", a[0], a[2], a[3], a[4], a[5]);
        }
        return fatal_error("Control Does Not Belong To Container.");
      }
      // A string in third place is a property with two more arguments before the value. Anything
      // else is a tab page number. String names other than CELL and HEADERIMAGE give NIL without
      // an error.
      if (a[2].is_string()) {
        const std::string name = upper_name(a[2]);
        if (name == "CELL") return set_cell(a[0], a[1], a[3], a[4], a[5]);
        if (name == "HEADERIMAGE")
          set_multi_image(entry_of(a[1].as_string(), a[0].as_string()),
                          static_cast<int>(a[3].as_int()), a[4], a[5].as_bool());
        return {};
      }
      xb::call("ISCONTROLINTABPAGE", a[0], a[1], a[2], a[3]);
      std::vector<xb::Value> again{a[0]};
      // The tab and the page are dropped: (form, tab, page, control, property, value) becomes
      // (form, control, property, value), four arguments instead of six.
      again.insert(again.end(), a.span().begin() + 3, a.span().end());
      return xb::call("SETPROPERTY", xb::Args(again.data(), again.size()));
    }
    default: {
      if (n < 3) return {};
      if (is_split_box(a[1])) {
        std::vector<xb::Value> again{a[0]};
        // Seven or more arguments, for nested containers. Only SPLITBOX is removed, so seven
        // become six and the next round deals with the inner container.
        again.insert(again.end(), a.span().begin() + 2, a.span().end());
        return xb::call("SETPROPERTY", xb::Args(again.data(), again.size()));
      }
      xb::call("ISCONTROLINTABPAGE", a[0], a[1], a[2], a[3]);
      std::vector<xb::Value> again{a[0]};
      // Two arguments fall away for a tab, so seven become five: a control on a page with an
      // indexed property, or a container with the control inside it.
      again.insert(again.end(), a.span().begin() + 3, a.span().end());
      return xb::call("SETPROPERTY", xb::Args(again.data(), again.size()));
    }
  }
}

namespace {

// GETPROPERTY (form, control, name): the hot path of loops over controls, so the control is
// looked up once and serves the pre-dispatch test, the check and the row.
xb::Value get_control_property_by_name(xb::Args a) {
  const std::string name = upper_name(a[2]);
  // Names that are not strings give Control(0) instead of a lookup, so the later steps see a
  // control that is not in use.
  const Control c = a[0].is_string() && a[1].is_string()
                        ? entry_of(a[1].as_string(), a[0].as_string())
                        : Control(0);
  xb::Value result;
  if (c.in_use()) {
    const std::string_view type = type_of(c);
    // A pre-dispatcher that declines leaves the search going. Its answer comes before any
    // installed handler's, in the same order as in get_property and set_property.
    if ((type == "RICHEDIT" && get_property_rich_edit(a, result)) ||
        (type == "PROGRESSWHEEL" && get_property_progress_wheel(a, result)))
      return result;
  } else if (a[1].is_string()) {
    const std::string control = upper_name(a[1]);
    // The scroll bars of a form are addressed like controls but have no entry. They are looked for
    // only when no control of that name exists; VALUE is read and other names give NIL.
    if (control == "VSCROLLBAR" || control == "HSCROLLBAR") {
      if (!form_named(a[0].as_string()).in_use())
        return fatal_error("Window: " + a[0].to_std_string() + " is not defined.");
      return name == "VALUE" ? xb::call("_GETVALUE", a[1], a[0]) : xb::Value{};
    }
  }
  if (offer_to_getter_handlers(name, a, 2, result)) return result;
  // The check comes after the handlers, so a handler may answer for a control that was never
  // defined. Only then is the missing control reported.
  if (!c.in_use()) {
    verify_control_defined(a[0].as_string(), a[1].as_string());
    return {};
  }
  const CtlCall call{a[0], a[1], name, c};
  bool known = false;
  result = get_control_property(call, &known);
  // Groups are tried when no table knew the name. A known property whose value is NIL is returned
  // as NIL.
  if (!known && group_condition(a[0], a[1], a[2])) return get_group_property(a);
  return result;
}

}  // namespace

xb::Value get_property(xb::Args a) {
  const std::size_t n = a.count();
  // Three arguments take the short path at once. It makes the pre-dispatch test itself, so that
  // work is not done twice.
  if (n == 3) return get_control_property_by_name(a);
  xb::Value result;
  if (may_pre_dispatch(a)) {
    // Names with extra arguments, such as GETTEXTRANGE with a range, are answered here before the
    // count is taken to mean an index or a container.
    if (get_property_rich_edit(a, result)) return result;
    if (get_property_progress_wheel(a, result)) return result;
  }
  switch (n) {
    case 2: return get_form_property(a);
    case 4: {
      // The same exceptions as for writing: in a toolbar or a split box, the control to check is
      // the third argument.
      if (!is_toolbar(a[0], a[1]) && !is_split_box(a[1]))
        verify_control_defined(a[0].as_string(), a[1].as_string());
      if (is_split_box(a[1])) {
        xb::call("ISCONTROLINSIDESPLITBOX", a[0], a[2]);
        return xb::call("GETPROPERTY", a[0], a[2], a[3]);
      }
      if (is_toolbar(a[0], a[1])) {
        // A button of another container is reported by the check and gives NIL.
        if (check_toolbar_button(a[0], a[1], a[2]))
          return xb::call("GETPROPERTY", a[0], a[2], a[3]);
        return {};
      }
      // From here on it is an indexed property. Installed handlers are not asked on this path,
      // unlike for writing with an index.
      const std::string name = upper_name(a[2]);
      const Control c = entry_of(a[1].as_string(), a[0].as_string());
      const CtlCall call{a[0], a[1], name, c};
      const auto& rows = index_rows();
      if (auto it = rows.find(name); it != rows.end())
        return it->second.get ? it->second.get(call, a[3]) : xb::Value{};
      if (group_condition(a[0], a[1], a[2])) return get_group_property(a);
      return {};
    }
    case 5: {
      if (is_split_box(a[1])) {
        // The same two attempts as for writing: first a control directly in the box, then a button
        // one level further in.
        if (xb::call("_ISCONTROLSPLITBOXED", a[2], a[0]).as_bool())
          return xb::call("GETPROPERTY", a[0], a[2], a[3], a[4]);
        if (a[3].is_string() && is_control_defined(a[3].as_string(), a[0].as_string())) {
          xb::call("ISCONTROLINSIDESPLITBOX", a[0], a[3]);
          return xb::call("GETPROPERTY", a[0], a[2], a[3], a[4]);
        }
        return fatal_error("Control Does Not Belong To Container.");
      }
      // With a string in third place only CELL has a meaning, followed by its two coordinates. A
      // number there is a tab page.
      if (a[2].is_string()) {
        if (upper_name(a[2]) == "CELL") return get_cell(a[0], a[1], a[3], a[4]);
        return {};
      }
      xb::call("ISCONTROLINTABPAGE", a[0], a[1], a[2], a[3]);
      // (form, tab, page, control, property) becomes (form, control, property), which takes the
      // short path at the top of get_property.
      std::vector<xb::Value> again{a[0]};
      again.insert(again.end(), a.span().begin() + 3, a.span().end());
      return xb::call("GETPROPERTY", xb::Args(again.data(), again.size()));
    }
    default: {
      // Six or more arguments arrive here, and also 0 or 1, which give NIL before a[0] is used. A
      // split box costs one argument and a tab page two; the rest goes through GETPROPERTY again.
      if (n < 2) return {};
      std::vector<xb::Value> again{a[0]};
      if (is_split_box(a[1])) {
        again.insert(again.end(), a.span().begin() + 2, a.span().end());
      } else {
        xb::call("ISCONTROLINTABPAGE", a[0], a[1], a[2], a[3]);
        again.insert(again.end(), a.span().begin() + 3, a.span().end());
      }
      return xb::call("GETPROPERTY", xb::Args(again.data(), again.size()));
    }
  }
}

namespace {

xb::Value form_method(xb::Args a) {
  // Several forms at once can only be activated. Any other method on an array is ignored and gives
  // NIL.
  if (a[0].is_array()) {
    if (upper_name(a[1]) == "ACTIVATE") return xb::call("_ACTIVATEWINDOW", a[0]);
    return {};
  }
  // The form must exist before a handler or a method is tried, so an undefined name is reported
  // even for ACTIVATE.
  if (a[0].is_string() && !form_named(a[0].as_string()).in_use())
    return fatal_error("Window: " + a[0].to_std_string() + " is not defined.");
  const std::string name = upper_name(a[1]);
  if (offer_to_method_handlers(name, a, 1)) return {};
  // A single form is wrapped in an array, so _ACTIVATEWINDOW receives the same kind of argument in
  // both cases.
  if (name == "ACTIVATE") return xb::call("_ACTIVATEWINDOW", xb::Array{a[0]});
  const Form f = form_named(a[0].as_string());
  const auto& methods = form_methods();
  if (auto it = methods.find(name); it != methods.end()) {
    // The FormCall is a temporary that refers to the local name. That suffices because the method
    // runs to its end before the statement does.
    it->second(FormCall{f, a[0], name});
    return {};
  }
  return fatal_error("Window: unrecognized method '" + name + "'.");
}

// Frm, Ctl, Meth [, a1 ... a4].
xb::Value control_method(xb::Args a, bool unknown_is_error) {
  const std::string name = upper_name(a[2]);
  if (offer_to_method_handlers(name, a, 2)) return {};
  // Only SPLITBOX is removed: (form, SPLITBOX, control, method) becomes (form, control, method).
  // This stands before the check of the control because SPLITBOX is not a defined one.
  if (a.count() >= 4 && is_split_box(a[1])) {
    std::vector<xb::Value> again{a[0]};
    again.insert(again.end(), a.span().begin() + 2, a.span().end());
    return xb::call("DOMETHOD", xb::Args(again.data(), again.size()));
  }
  const Control c = verified(a[0], a[1]);
  if (!c.in_use()) return {};
  const CtlCall call{a[0], a[1], name, c};
  const xb::Args rest = a.from(3);
  // The family's method comes first and receives whatever arguments there are. Their number is not
  // checked here, unlike for the rows of the common table.
  if (const Method* own = kind_method(kind_of(c), name)) return (*own)(c, rest);
  const auto& rows = method_rows();
  // DELETEITEM with one argument tests bit 1 of its mask and runs. With two it tests bit 2, which
  // is not set, and the search goes on as if the name were unknown.
  if (auto it = rows.find(name); it != rows.end() && (it->second.counts & (1U << rest.count())))
    return it->second.run(call, rest);
  // The row of ACTION can stand for any name in the list, because its function reads call.property
  // and not a fixed event.
  if (rest.count() == 0 && contained_in(name, control_action_list))
    return method_rows().at("ACTION").run(call, rest);
  if (group_condition(a[0], a[1], a[2])) return group_method(a);
  if (unknown_is_error) return fatal_error("Control: unrecognized method '" + name + "'.");
  return {};
}

}  // namespace

xb::Value do_method(xb::Args a) {
  // The rich-edit methods come before all else, whatever the number of arguments. The progress
  // wheel has no method dispatcher, so its calls continue below.
  if (may_pre_dispatch(a) && do_method_rich_edit(a)) return {};
  const std::size_t n = a.count();
  if (n < 2) return {};
  if (n == 2) return form_method(a);
  // With three arguments an unknown method gives NIL and no error.
  if (n == 3) return control_method(a, false);
  // A number in third place is a tab page. At least five arguments are needed for form, tab, page,
  // control and method, and those five become the three-argument (form, control, method).
  if (n >= 5 && a[2].is_number()) {
    xb::call("ISCONTROLINTABPAGE", a[0], a[1], a[2], a[3]);
    std::vector<xb::Value> again{a[0]};
    again.insert(again.end(), a.span().begin() + 3, a.span().end());
    return xb::call("DOMETHOD", xb::Args(again.data(), again.size()));
  }
  // From eight arguments on, the split box is removed before any handler is asked. With fewer,
  // control_method does the same step, but only after offering the call to the handlers.
  if (n >= 8 && is_split_box(a[1])) {
    std::vector<xb::Value> again{a[0]};
    again.insert(again.end(), a.span().begin() + 2, a.span().end());
    return xb::call("DOMETHOD", xb::Args(again.data(), again.size()));
  }
  // An unknown method is an error here for all counts except six, where the result is NIL.
  return control_method(a, n != 6);
}

// Shared by the property rows, the method rows and other callers through the header. It is a
// function-local static, so it is ready even when it is first used while other static objects are
// being set up.
const std::vector<std::string_view>& control_action_names() {
  static const std::vector<std::string_view> names{"ACTION",          "ONCLICK",  "ONGOTFOCUS",
                                                   "ONLOSTFOCUS",     "ONCHANGE", "ONDBLCLICK",
                                                   "ONDISPLAYCHANGE", "ONENTER"};
  return names;
}

// The forwarded container calls above come back through these names, so the names must stay as
// they are in the strings passed to xb::call.
const xb::Exports property_dispatch_exports{
    xb::raw("GETPROPERTY", get_property),
    xb::raw("SETPROPERTY", set_property),
    xb::raw("DOMETHOD", do_method),
};

}  // namespace velmora
