/*
 * Validates a control's parent, name and bound field, reads and writes that field, measures text
 * and hands a finished control to its ON INIT block. A field travels as one "alias->field" string
 * that is split again on each read or write, so no work area stays selected between calls. The
 * open form or tab, the dialog parameters and the attached context menus come from registry slots,
 * not from state kept here. A definer asks for the parent and rules out a duplicate before it
 * creates a window; data-control listing and ON INIT need a registered entry.
 */
#include "controls/family_steps.hpp"

#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/object_hooks.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

struct FieldName {
  std::string alias, field;
};

// Splits at the first "->" and trims both sides: "CUST -> NAME" gives "CUST" and "NAME". Without
// an arrow there is no result, and field_value and assign_field then report failure.
std::optional<FieldName> split_field(std::string_view qualified) {
  const auto arrow = qualified.find("->");
  if (arrow == std::string_view::npos) return std::nullopt;
  return FieldName{std::string(xb::all_trim(qualified.substr(0, arrow))),
                   std::string(xb::all_trim(qualified.substr(arrow + 2)))};
}

}  // namespace

std::optional<BoundField> bind_field(const std::optional<std::string>& field, std::string_view name,
                                     std::string_view form, std::string_view clause) {
  // An absent field, an empty one and a refused one all give nothing. A caller that must tell them
  // apart looks at the clause itself, as define_get_box does.
  if (!field || field->empty()) return std::nullopt;
  if (field->find('>') == std::string::npos) {
    fatal_error("Control: " + std::string(name) + " Of " + std::string(form) + std::string(clause) +
                " : You must specify a fully qualified field name.");
    return std::nullopt;
  }
  BoundField b;
  b.name = *field;
  const auto arrow = field->find("->");
  b.alias = std::string(
      xb::all_trim(std::string_view(*field).substr(0, arrow == std::string::npos ? 0 : arrow)));
  b.field = std::string(xb::all_trim(std::string_view(*field).substr(field->find('>') + 1)));
  // Stays empty when the work area is not open; the binding is still returned, so a control can be
  // defined before its table is opened.
  b.value = field_value(*field);
  return b;
}

std::optional<xb::Value> field_value(std::string_view qualified) {
  const auto f = split_field(qualified);
  if (!f || xb::area_of_alias(f->alias) == 0) return std::nullopt;
  return xb::field_get(f->alias, f->field);
}

bool assign_field(std::string_view qualified, const xb::Value& value) {
  const auto f = split_field(qualified);
  if (!f) return false;
  const int area = xb::area_of_alias(f->alias);
  if (area == 0) return false;
  // The field position is looked up in the selected area, so the area is switched for that one
  // question and switched back on both outcomes. The write itself goes by alias.
  const int previous = xb::current_area();
  xb::select_area(area);
  const bool exists = xb::field_pos(f->field) != 0;
  xb::select_area(previous);
  if (exists) xb::field_put(f->alias, f->field, value);
  return exists;
}

void join_data_controls(Control control) {
  auto list = xb::Array::of(form_of(control).data_controls());
  if (!list) return;
  // A control index already listed ends the call, so a repeated call adds no second entry.
  for (const xb::Value& v : *list)
    if (v.is_number() && v.as_int() == control.index()) return;
  list->push_back(control.index());
}

void run_on_init(const Action& on_init, Control control) {
  if (!on_init.value().is_block()) return;
  xb::Value window_object;
  // Both functions are looked up by name at run time. When neither branch applies, the block gets
  // NIL as its first argument.
  if (object_hooks_enabled() && xb::function_exists("_WINDOWOBJ"))
    window_object = xb::call("_WINDOWOBJ", form_of(control).name());
  else if (xb::function_exists("ODLU2PIXEL"))
    window_object = xb::call("ODLU2PIXEL", xb::Args());
  run_control_event(on_init.value(), control, "", window_object, xb::Value());
}

void switch_theme_off(HWND hwnd) {
  if (xb::function_exists("SETWINDOWTHEME")) xb::call("SETWINDOWTHEME", handle_value(hwnd), "", "");
}

bool is_rgb(const xb::Value& colour) {
  const xb::ArrayData* a = colour.array_data();
  // Only the first element's type and sign are checked: {255, 0, 0} passes, {-1, 0, 0} does not,
  // and an array of three colours fails because its first element is no number.
  return a && a->items.size() == 3 && a->items[0].is_number() && a->items[0].as_int() >= 0;
}

int text_width(HFONT font, std::string_view text) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  // The previous font goes back before the DC is released, so the caller's font is not left
  // selected in it.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

int text_height(HFONT font) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

// The step lies between 13 and 14: 13 gives 25, 14 gives 30.
int autosize_height(int font_size) { return font_size < 14 ? font_size + 12 : font_size + 16; }

bool building_dialog_template() {
  const xb::ArrayData* params = slot(Slot::dialog_params).array_data();
  return params && !params->items.empty();
}

void free_entry_for_template(Control control) {
  const xb::ArrayData* params = slot(Slot::dialog_params).array_data();
  // The third dialog parameter decides; a shorter array leaves the entry in use.
  if (params && params->items.size() >= 3 && params->items[2].as_bool()) control.deleted() = true;
}

std::string value_as_text(const xb::Value& v) {
  if (v.is_string() || v.is_memo()) return v.to_std_string();
  if (v.is_number()) return xb::number_to_string(v);
  if (v.is_date()) return xb::dtoc(v.as_date());
  if (v.is_logical()) return v.as_bool() ? ".T." : ".F.";
  if (v.is_nil()) return "NIL";
  if (v.is_block()) return "{||...}";
  return xb::value_to_string(v);
}

}  // namespace velmora

namespace velmora {

bool show_control_context_menu(HWND hwnd, LPARAM position) {
  auto list = xb::Array::of(slot(Slot::control_context_menus));
  if (!list) return false;
  for (const xb::Value& e : *list) {
    auto entry = xb::Array::of(e);
    if (!entry || entry->size() < 4 || to_handle<HWND>(entry->item(1)) != hwnd) continue;
    // The first entry for the window decides: when it is disabled, later entries are not looked
    // at.
    if (!entry->item(4).as_bool()) return false;
    SetFocus(hwnd);
    // Set before the menu opens, because TrackPopupMenu returns only after the menu has closed.
    slot(Slot::context_menu_control) = entry->item(3);
    // The casts to short keep the sign of coordinates left of or above the primary screen: a low
    // word of 65526 becomes -10.
    POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    // A position of -1 means the menu was asked for from the keyboard, so it opens at the window's
    // top left corner.
    if (position == -1) {
      RECT r{};
      GetWindowRect(hwnd, &r);
      at = {r.left, r.top};
    }
    TrackPopupMenu(to_handle<HMENU>(entry->item(2)), TPM_LEFTALIGN, at.x, at.y, 0, GetParent(hwnd),
                   nullptr);
    return true;
  }
  return false;
}

}  // namespace velmora

namespace velmora {

// A parent that was given wins even when it is empty. An open tab whose parents are no array falls
// through to the open form.
std::string defining_parent(const std::optional<std::string>& parent) {
  if (parent) return *parent;
  if (slot(Slot::tab_defining).as_bool()) {
    const auto level = slot(Slot::tab_level).as_int();
    if (auto parents = xb::Array::of(slot(Slot::tab_level_parents)))
      return parents->item(level).to_std_string();
  }
  return slot(Slot::define_window_open).as_bool() ? slot(Slot::define_form_name).to_std_string()
                                                  : std::string();
}

bool refuse_duplicate(std::string_view name, const std::optional<std::string>& parent,
                      std::string_view middle, std::string_view tail) {
  const std::string form = defining_parent(parent);
  // An unknown form is no duplicate; the definition goes on and its own steps deal with the
  // parent.
  if (!form_named(form).in_use() || !is_control_defined(name, form)) return false;
  fatal_error("Control: " + std::string(name) + std::string(middle) + form + std::string(tail));
  return true;
}

}  // namespace velmora

namespace velmora {

bool windows_vista_or_later() noexcept {
  // NOLINTNEXTLINE(bugprone-narrowing-conversions): the major version is the low byte
  return LOBYTE(LOWORD(GetVersion())) >= 6;
}

bool set_cue_banner(HWND hwnd, const std::string& text, bool combo) {
  if (text.empty() || !windows_vista_or_later()) return false;
  // The length -1 makes the count include the terminator, so "Name" needs 5 wide characters; the
  // second call then fills exactly that many.
  const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), n);
  SendMessageW(hwnd, combo ? CB_SETCUEBANNER : EM_SETCUEBANNER, TRUE,
               reinterpret_cast<LPARAM>(wide.c_str()));
  return true;
}

}  // namespace velmora
