// The extended rich-edit box and the progress wheel answer their own property and method
// names before GETPROPERTY, SETPROPERTY and DOMETHOD look in the generic tables. Both act only
// on their own type, named by form, control and property strings.
#include "controlcore/pre_dispatchers.hpp"

#include <array>
#include <string>
#include <unordered_map>

#include "controlcore/control_access.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// The control named by the first three arguments when it is of the type.
Control target(xb::Args a, std::string_view type) {
  // A short call or a non-string form, control or name gives Control(0) before as_string touches
  // an argument. Its index of 0 is what the callers read as "not mine".
  if (a.count() < 3 || !a[0].is_string() || !a[1].is_string() || !a[2].is_string())
    return Control(0);
  // entry_of is reached only for a pair the registry knows, so an undefined control also ends as
  // Control(0) and is left to the generic dispatch, which does its own error reporting.
  if (!is_control_defined(a[1].as_string(), a[0].as_string())) return Control(0);
  const Control c = entry_of(a[1].as_string(), a[0].as_string());
  return type_of(c) == type ? c : Control(0);
}

// A type record of 1 marks the extended variant. Any other RICHEDIT entry gives Control(0), so the
// pre-dispatchers decline it and its properties come from the generic tables.
Control extended_rich_edit(xb::Args a) {
  const Control c = target(a, "RICHEDIT");
  return c.index() > 0 && c.type_record().as_int() == 1 ? c : Control(0);
}

// Spaces are trimmed as well as case folded, so " Zoom " finds "ZOOM". It reads the third argument
// as a string, which target has already checked for every caller.
std::string name_of(xb::Args a) { return xb::upper(xb::all_trim(a[2].as_string())); }

// The font and paragraph values, in the order RICHEDITBOX_GETFONT and RICHEDITBOX_GETPARAFORMAT
// give them.
constexpr std::array<std::string_view, 10> font_names{
    "FONTNAME",      "FONTSIZE",  "FONTBOLD",      "FONTITALIC", "FONTUNDERLINE",
    "FONTSTRIKEOUT", "FONTCOLOR", "FONTBACKCOLOR", "FONTSCRIPT", "LINK"};
// The order is a contract: PARAOFFSET is fifth here, so it is read as item 5 of the paragraph
// array and written as argument 5 after the window. Inserting a name in the middle would shift all
// those after it.
constexpr std::array<std::string_view, 7> para_names{
    "PARAALIGNMENT", "PARANUMBERING",   "PARANUMBERINGSTYLE", "PARANUMBERINGSTART",
    "PARAOFFSET",    "PARALINESPACING", "PARAINDENT"};

// The position is 1-based so that 0 can mean "not found" in an if condition. The same number
// serves as the item of an xBase array and as the argument slot behind the window handle: FONTBOLD
// gives 3 in both uses.
template <std::size_t N>
int position_in(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i + 1);
  return 0;
}

// Names that map straight to one function, called with the window and any extra arguments. Keys
// and values are views, so entries must be string literals or other text that lives as long as the
// program.
const std::unordered_map<std::string_view, std::string_view>& rich_getters() {
  static const std::unordered_map<std::string_view, std::string_view> getters{
      {"RTFTEXTMODE", "RICHEDITBOX_ISRTFTEXTMODE"},
      {"AUTOURLDETECT", "RICHEDITBOX_GETAUTOURLDETECT"},
      {"SELECTRANGE", "RICHEDITBOX_GETSELRANGE"},
      {"CARETPOS", "RICHEDITBOX_GETCARETPOS"},
      {"CANPASTE", "RICHEDITBOX_CANPASTE"},
      {"CANUNDO", "RICHEDITBOX_CANUNDO"},
      {"CANREDO", "RICHEDITBOX_CANREDO"},
      {"VIEWRECT", "RICHEDITBOX_GETRECT"},
      {"GETTEXTLENGTH", "RICHEDITBOX_GETTEXTLENGTH"},
  };
  return getters;
}

// BACKGROUNDCOLOR appears here and not among the getters, so reading it is declined by the
// pre-dispatcher and passes to the generic lookup.
const std::unordered_map<std::string_view, std::string_view>& rich_setters() {
  static const std::unordered_map<std::string_view, std::string_view> setters{
      {"RTFTEXTMODE", "RICHEDITBOX_SETRTFTEXTMODE"},
      {"AUTOURLDETECT", "RICHEDITBOX_SETAUTOURLDETECT"},
      {"BACKGROUNDCOLOR", "RICHEDITBOX_SETBKGNDCOLOR"},
      {"SELECTRANGE", "RICHEDITBOX_SETSELRANGE"},
      {"CARETPOS", "RICHEDITBOX_SETCARETPOS"},
      {"VIEWRECT", "RICHEDITBOX_SETRECT"},
  };
  return setters;
}

// Several names can share a function: LOADFILE and RTFLOADFILE both run RICHEDITBOX_LOADFILE, so
// any difference between the two has to come from the arguments.
const std::unordered_map<std::string_view, std::string_view>& rich_methods() {
  static const std::unordered_map<std::string_view, std::string_view> methods{
      {"SELECTALL", "RICHEDITBOX_SELECTALL"},
      {"UNSELECTALL", "RICHEDITBOX_UNSELECTALL"},
      {"RTFLOADFILE", "RICHEDITBOX_LOADFILE"},
      {"LOADFILE", "RICHEDITBOX_LOADFILE"},
      {"RTFSAVEFILE", "RICHEDITBOX_SAVEFILE"},
      {"SAVEFILE", "RICHEDITBOX_SAVEFILE"},
      {"SELPASTESPECIAL", "RICHEDITBOX_PASTESPECIAL"},
      {"SELCOPY", "RICHEDITBOX_SELCOPY"},
      {"SELPASTE", "RICHEDITBOX_SELPASTE"},
      {"SELCUT", "RICHEDITBOX_SELCUT"},
      {"SELCLEAR", "RICHEDITBOX_SELCLEAR"},
      {"UNDO", "RICHEDITBOX_CHANGEUNDO"},
      {"REDO", "RICHEDITBOX_CHANGEREDO"},
      {"CLEARUNDOBUFFER", "RICHEDITBOX_CLEARUNDOBUFFER"},
      {"RTFPRINT", "RICHEDITBOX_RTFPRINT"},
  };
  return methods;
}

// A call of a rich-edit function with the window and the arguments after the property name.
xb::Value rich_call(std::string_view function, HWND h, xb::Args rest) {
  // The window handle goes first and the caller's arguments follow in their order. The vector owns
  // the copies and must outlive the call, because Args only points into it.
  std::vector<xb::Value> values{handle_value(h)};
  values.insert(values.end(), rest.span().begin(), rest.span().end());
  return call_family(function, xb::Args(values.data(), values.size()));
}

}  // namespace

// Returning false means the name was not answered and the caller should go on to the generic
// lookup; true means result counts, even when it is NIL because no font or paragraph array came
// back.
bool get_property_rich_edit(xb::Args a, xb::Value& result) {
  const Control c = extended_rich_edit(a);
  if (c.index() == 0) return false;
  const HWND h = first_window(c);
  const std::string name = name_of(a);
  const xb::Args rest = a.from(3);
  // The whole font array is fetched for one value. FONTSIZE has position 2, so item 2 of the array
  // is the answer.
  if (const int i = position_in(font_names, name)) {
    auto font = xb::Array::of(call_family("RICHEDITBOX_GETFONT", handle_value(h)));
    result = font ? font->item(static_cast<std::size_t>(i)) : xb::Value{};
    return true;
  }
  if (const int i = position_in(para_names, name)) {
    auto para = xb::Array::of(call_family("RICHEDITBOX_GETPARAFORMAT", handle_value(h)));
    result = para ? para->item(static_cast<std::size_t>(i)) : xb::Value{};
    return true;
  }
  if (auto it = rich_getters().find(name); it != rich_getters().end()) {
    result = rich_call(it->second, h, rest);
    return true;
  }
  // The zoom comes back as a ratio and is given as a percentage: 3 and 2 give 3 / 2 * 100 = 150.
  // With no array or a denominator of 0 the answer is 100, which also avoids the division.
  if (name == "ZOOM") {
    auto ratio = xb::Array::of(call_family("RICHEDITBOX_GETZOOM", handle_value(h)));
    const double denominator = ratio ? ratio->item(2).as_double() : 0;
    result = denominator != 0 ? ratio->item(1).as_double() / denominator * 100 : 100.0;
    return true;
  }
  // These need a fixed flag, a stored range or a function that returns something. FINDTEXT and the
  // REPLACE names sit with the getters because a setter call would lose their result.
  if (name == "VALUE")
    result = call_family("RICHEDITBOX_GETTEXT", handle_value(h), false);
  else if (name == "GETSELECTTEXT")
    result = call_family("RICHEDITBOX_GETTEXT", handle_value(h), true);
  else if (name == "GETTEXTRANGE")
    result = rich_call("RICHEDITBOX_GETTEXTRANGE", h, rest);
  else if (name == "GETPOSCHAR")
    result = rich_call("RICHEDITBOX_POSFROMCHAR", h, rest);
  else if (name == "FINDTEXT")
    result = rich_call("RICHEDITBOX_FINDTEXT", h, rest);
  else if (name == "REPLACETEXT")
    result = rich_call("RICHEDITBOX_REPLACETEXT", h, rest);
  else if (name == "REPLACEALLTEXT")
    result = rich_call("RICHEDITBOX_REPLACEALLTEXT", h, rest);
  else if (name == "GETCLICKLINKRANGE")
    result = xb::Array{slot(Slot::link_cp_min), slot(Slot::link_cp_max)};
  else if (name == "GETCLICKLINKTEXT")
    result = call_family("RICHEDITBOX_GETTEXTRANGE", handle_value(h),
                         xb::Array{slot(Slot::link_cp_min), slot(Slot::link_cp_max)});
  else
    return false;
  return true;
}

// The value is the fourth argument, so a call with fewer is declined before any window is touched.
bool set_property_rich_edit(xb::Args a) {
  const Control c = extended_rich_edit(a);
  if (c.index() == 0 || a.count() < 4) return false;
  const HWND h = first_window(c);
  const std::string name = name_of(a);
  const xb::Value& value = a[3];
  // Slot 0 holds the window and the others start as NIL, giving 11 font and 8 paragraph arguments.
  // A matching name fills exactly one slot, so the shared calls at the end change just that value.
  std::vector<xb::Value> font(font_names.size() + 1), para(para_names.size() + 1);
  font[0] = para[0] = handle_value(h);
  bool handled = true;
  if (const int i = position_in(font_names, name)) {
    font[static_cast<std::size_t>(i)] = value;
  } else if (const int j = position_in(para_names, name)) {
    para[static_cast<std::size_t>(j)] = value;
  } else if (auto it = rich_setters().find(name); it != rich_setters().end()) {
    rich_call(it->second, h, a.from(3));
  } else if (name == "ZOOM") {
    // The percentage is sent as a numerator over 100, so 150 becomes 150/100, and the getter turns
    // that back into 150.
    call_family("RICHEDITBOX_SETZOOM", handle_value(h), value, 100);
  } else if (name == "VALUE") {
    call_family("RICHEDITBOX_SETTEXT", handle_value(h), false, value);
  } else if (name == "ADDTEXT" || name == "ADDTEXTANDSELECT") {
    // For the two ADDTEXT names the fourth argument is the position and the fifth the text. A
    // position that is not a number becomes -1.
    const xb::Value position = value.is_number() ? value : xb::Value(-1);
    if (name == "ADDTEXT") {
      call_family("RICHEDITBOX_SETCARETPOS", handle_value(h), position);
      call_family("RICHEDITBOX_SETTEXT", handle_value(h), true, a[4]);
    } else {
      call_family("RICHEDITBOX_ADDTEXTANDSELECT", handle_value(h), position, a[4]);
    }
  } else {
    handled = false;
  }
  // Unchanged values are NIL: the font and paragraph are set whatever the name was.
  call_family("RICHEDITBOX_SETFONT", xb::Args(font.data(), font.size()));
  call_family("RICHEDITBOX_SETPARAFORMAT", xb::Args(para.data(), para.size()));
  return handled;
}

// The function's own result is dropped; the return value only says whether the name was a
// rich-edit method. On false DOMETHOD goes on with its general lookup.
bool do_method_rich_edit(xb::Args a) {
  const Control c = extended_rich_edit(a);
  if (c.index() == 0) return false;
  auto it = rich_methods().find(name_of(a));
  if (it == rich_methods().end()) return false;
  rich_call(it->second, first_window(c), a.from(3));
  return true;
}

namespace {

// The functions here are called with control, form and value, in that order, which is the reverse
// of the form-first order of SETPROPERTY.
const std::unordered_map<std::string_view, std::string_view>& wheel_setters() {
  static const std::unordered_map<std::string_view, std::string_view> setters{
      {"COLORDONEMIN", "PW_SETCOLORDONEMIN"},
      {"COLORDONEMAX", "PW_SETCOLORDONEMAX"},
      {"COLORREMAIN", "PW_SETCOLORREMAIN"},
      {"COLORINNER", "PW_SETCOLORINNER"},
      {"INNERSIZE", "PW_SETINNERSIZE"},
      {"STARTANGLE", "PW_SETSTARTANGLE"},
      {"MIN", "PW_SETMIN"},
      {"MAX", "PW_SETMAX"},
      {"POSITION", "PW_SETPOSITION"},
      {"GRADIENTMODE", "PW_SETGRADIENTMODE"},
  };
  return setters;
}

}  // namespace

bool set_property_progress_wheel(xb::Args a) {
  const Control c = target(a, "PROGRESSWHEEL");
  if (c.index() == 0 || a.count() < 4) return false;
  const std::string name = name_of(a);
  // SHOWTEXT has no function of its own here: the value is kept in the entry's double-click field,
  // and the getter below reads the same field. Both must change together.
  if (name == "SHOWTEXT") {
    c.on_dbl_click() = a[3];
    return true;
  }
  auto it = wheel_setters().find(name);
  if (it == wheel_setters().end()) return false;
  call_family(it->second, a[1], a[0], a[3]);
  return true;
}

// The four colors are asked for through functions, while the other values are read straight from
// the fields of the control entry. An unknown name leaves result untouched and returns false.
bool get_property_progress_wheel(xb::Args a, xb::Value& result) {
  const Control c = target(a, "PROGRESSWHEEL");
  if (c.index() == 0) return false;
  const std::string name = name_of(a);
  if (name == "COLORDONEMIN")
    result = call_family("PW_GETCOLORDONEMIN", a[1], a[0]);
  else if (name == "COLORDONEMAX")
    result = call_family("PW_GETCOLORDONEMAX", a[1], a[0]);
  else if (name == "COLORREMAIN")
    result = call_family("PW_GETCOLORREMAIN", a[1], a[0]);
  else if (name == "COLORINNER")
    result = call_family("PW_GETCOLORINNER", a[1], a[0]);
  else if (name == "INNERSIZE")
    result = c.type_info3();
  else if (name == "STARTANGLE")
    result = c.type_info1();
  else if (name == "MIN")
    result = c.range_min();
  else if (name == "MAX")
    result = c.range_max();
  else if (name == "POSITION")
    result = c.value();
  else if (name == "SHOWTEXT")
    result = c.on_dbl_click();
  else if (name == "GRADIENTMODE")
    result = c.picture();
  else
    return false;
  return true;
}

namespace {

// The exported forms: the getters take the result by reference first.
bool get_rich_export(xb::Args a) {
  xb::Value result;
  const bool done = get_property_rich_edit(a.from(1), result);
  if (done) a.assign(0, result);
  return done;
}
bool get_wheel_export(xb::Args a) {
  xb::Value result;
  const bool done = get_property_progress_wheel(a.from(1), result);
  if (done) a.assign(0, result);
  return done;
}

}  // namespace

// Each export returns a logical that says whether the call was handled, so xBase code can try
// these first and fall back on false.
const xb::Exports pre_dispatcher_exports{
    xb::raw("_RICHEDITBOX_SETPROPERTY",
            [](xb::Args a) { return xb::Value(set_property_rich_edit(a)); }),
    xb::raw("_RICHEDITBOX_GETPROPERTY", [](xb::Args a) { return xb::Value(get_rich_export(a)); }),
    xb::raw("_RICHEDITBOX_DOMETHOD", [](xb::Args a) { return xb::Value(do_method_rich_edit(a)); }),
    xb::raw("_PROGRESSWHEEL_SETPROPERTY",
            [](xb::Args a) { return xb::Value(set_property_progress_wheel(a)); }),
    xb::raw("_PROGRESSWHEEL_GETPROPERTY",
            [](xb::Args a) { return xb::Value(get_wheel_export(a)); }),
};

}  // namespace velmora
