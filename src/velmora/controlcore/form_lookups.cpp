// Lists of forms and of a form's controls, the tab page a control sits on, typed initial
// values, and the text of a value padded for a log.
#include <algorithm>
#include <set>
#include <string>

#include "controlcore/control_access.hpp"
#include "controlcore/object_layer.hpp"
#include "controlcore/typed_values.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/object_hooks.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// QVL_GETFORMS ([types], [objects]): names, handles (objects .F.) or window objects.
xb::Value get_forms(const xb::Value& types, const xb::Value& objects) {
  const std::string wanted = types.is_string() ? xb::upper(types.as_string()) : std::string();
  xb::Array forms;
  for (int i = 1; i <= Form::count(); ++i) {
    const Form f(i);
    if (!f.in_use()) continue;
    // The test looks for the form's type code inside the argument, so "AC" selects forms of type A
    // and of type C. Without a string argument no form is filtered out by type.
    if (types.is_string() && wanted.find(f.type().as_string()) == std::string::npos) continue;
    // A logical false selects handles. A logical true selects window objects only while the object
    // hooks are enabled; with the hooks off, or with no logical at all, the list holds names.
    if (objects.is_logical() && !objects.as_bool()) {
      forms.push_back(f.handle());
    } else if (objects.is_logical() && object_hooks_enabled()) {
      const xb::Value o = window_object(to_handle<HWND>(f.handle()));
      // A form without an object is left out, so this list can be shorter than the list of handles
      // for the same types.
      if (o.is_object()) forms.push_back(o);
    } else {
      forms.push_back(f.name());
    }
  }
  return forms;
}

// QVL_GETFORMCONTROLS (form, [type]): sorted names, each once.
xb::Value get_form_controls(std::string_view form, const xb::Value& type) {
  const Form f = form_named(form);
  const std::string wanted = type.is_string() ? xb::upper(type.as_string()) : std::string("ALL");
  // The set gives both the order and the removal of duplicates. It stays empty for a form not in
  // use, and the caller then gets an empty array.
  std::set<std::string> names;
  if (f.in_use())
    for (int i = 1; i <= Control::count(); ++i) {
      const Control c(i);
      if (!c.in_use() || c.parent_handle().as_int() != f.handle().as_int() ||
          c.name().as_string().empty())
        continue;
      // Unlike the type filter for forms, this one needs the whole type to be equal; "ALL" or a
      // non-string argument turns it off.
      if (wanted != "ALL" && user_control_type(c) != wanted) continue;
      names.insert(c.name().to_std_string());
    }
  xb::Array list;
  for (const std::string& n : names) list.push_back(n);
  return list;
}

// The page of the tab on which the control sits, 0 when none.
int control_tab_page(std::string_view control, std::string_view tab, std::string_view form) {
  const Control c = entry_of(control, form);
  const Control t = entry_of(tab, form);
  auto pages = xb::Array::of(t.page_map());
  if (!c.in_use() || !pages) return 0;
  const xb::Value& h = c.handle();
  // Handles are compared as integers, and a value that is not an array contains nothing.
  auto contains = [](const xb::Value& list, const xb::Value& handle) {
    auto a = xb::Array::of(list);
    return a && std::any_of(a->begin(), a->end(),
                            [&](const xb::Value& e) { return e.as_int() == handle.as_int(); });
  };
  for (std::size_t p = 1; p <= pages->size(); ++p)
    if (auto entries = xb::Array::of(pages->item(p)))
      for (const xb::Value& e : *entries) {
        // A page entry and a control's handle can each be one number or an array of numbers. With
        // pages {101, {102, 103}} and {104}, a control with handle 103 fails this test, matches
        // the nested array below and gives page 1.
        if (e.is_number() && !h.is_array() && e.as_int() == h.as_int()) return static_cast<int>(p);
        // One shared handle is enough when both sides are arrays: a control with {103, 110}
        // matches the entry {102, 103}.
        if (e.is_array() && h.is_array() &&
            std::any_of(xb::Array::of(h)->begin(), xb::Array::of(h)->end(),
                        [&](const xb::Value& one) { return contains(e, one); }))
          return static_cast<int>(p);
        if (e.is_array() && !h.is_array() && contains(e, h)) return static_cast<int>(p);
      }
  return 0;
}

bool is_control_split_boxed(std::string_view control, std::string_view form) {
  const Control c = entry_of(control, form);
  if (!c.in_use()) return false;
  // This slot is shared state and not a field of the control, so the answer for a control without
  // row and column depends on the band type stored there at the time of the call.
  const xb::Value& band = slot(Slot::last_band_type);
  if (band.is_string() && !band.as_string().empty() && c.row().is_nil() && c.col().is_nil())
    return true;
  // A grid also counts when its row and column are merely empty, such as 0, whatever the band
  // type.
  return type_has(c, "GRID") && xb::is_empty(c.row()) && xb::is_empty(c.col());
}

bool is_control_inside_split_box(std::string_view form, std::string_view control) {
  // The form comes first here but second in the function called, so the two names change places.
  if (is_control_split_boxed(control, form)) return true;
  fatal_error("Control Does Not Belong To Container.");
  return false;
}

bool is_control_in_tab_page(std::string_view form, std::string_view tab, int page,
                            std::string_view control) {
  if (control_tab_page(control, tab, form) == page) return true;
  fatal_error("Control Does Not Belong To Container.");
  return false;
}

// _SETTYPE (name): the initial value of a typed variable, by the name's first letter.
xb::Value set_type(std::string_view name) {
  // The cast keeps a character above 127 from reaching toupper as a negative number, which is
  // undefined. An empty name becomes a space and ends in the default, NIL.
  switch (name.empty() ? ' ' : std::toupper(static_cast<unsigned char>(name[0]))) {
    case 'S': return "";
    case 'N': return 0;
    case 'D': {
      std::string format = xb::upper(xb::set_date_format());
      // Only the separators of the current date format survive: "DD/MM/YYYY" becomes two spaces, a
      // slash, two spaces, a slash and four spaces, which converts to the empty date.
      for (char& ch : format)
        if (ch == 'Y' || ch == 'M' || ch == 'D') ch = ' ';
      return xb::ctod(format);
    }
    case 'B': return xb::Block([] { return xb::Value{}; });
    case 'A': return xb::Value::array();
    case 'L': return false;
    default: return {};
  }
}

// TR0 (x, [len], [fill]): the text, trimmed and padded on the left.
std::string tr0(const xb::Value& x, std::optional<int> length, std::optional<std::string> fill) {
  const std::string text(xb::all_trim(x.is_string() ? x.to_std_string() : display_text(x)));
  // A negative length counts as 0; cast directly to the unsigned type it would become a huge
  // width.
  const std::size_t width = length ? static_cast<std::size_t>(std::max(*length, 0)) : text.size();
  const char pad = fill && !fill->empty() ? (*fill)[0] : ' ';
  // Text longer than the width is returned whole, never cut. The return also keeps the subtraction
  // below from wrapping around: "42" with length 5 and fill "0" gets 5 - 2 = 3 zeros and becomes
  // "00042".
  if (text.size() >= width) return text;
  return std::string(width - text.size(), pad) + text;
}

}  // namespace

const xb::Exports form_lookup_exports{
    xb::function<get_forms>("QVL_GETFORMS"),
    xb::function<get_form_controls>("QVL_GETFORMCONTROLS"),
    xb::function<control_tab_page>("GETCONTROLTABPAGE"),
    xb::function<set_type>("_SETTYPE"),
    xb::function<is_control_split_boxed>("_ISCONTROLSPLITBOXED"),
    xb::function<is_control_inside_split_box>("ISCONTROLINSIDESPLITBOX"),
    xb::function<is_control_in_tab_page>("ISCONTROLINTABPAGE"),
    xb::function<tr0>("TR0"),
};

}  // namespace velmora
