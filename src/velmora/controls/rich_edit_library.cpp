#include "controls/rich_edit_library.hpp"

#include <richedit.h>

#include <cctype>
#include <string>

#include "bars/split_box.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

HMODULE plain_library = nullptr;
const char* plain_class = nullptr;
HMODULE extended_library = nullptr;

bool at_least_service_pack_1(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper >= "SERVICE PACK 1";
}

struct FieldName {
  std::string alias, field;
};
std::optional<FieldName> split_field(std::string_view text) {
  const std::size_t arrow = text.find("->");
  if (arrow == std::string_view::npos) return std::nullopt;
  return FieldName{std::string(text.substr(0, arrow)), std::string(text.substr(arrow + 2))};
}

}  // namespace

bool prefers_newer_rich_edit(unsigned major, unsigned minor, std::string_view service_pack) {
  if (major > 5) return true;
  if (major == 5 && minor == 1) return at_least_service_pack_1(service_pack);
  return major == 5 && minor == 2;
}

const char* plain_rich_edit_class() {
  if (plain_library) return plain_class;
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  GetVersionExA(&v);
  const bool newer = prefers_newer_rich_edit(v.dwMajorVersion, v.dwMinorVersion, v.szCSDVersion);
  plain_library = LoadLibraryA(newer ? "Msftedit.dll" : "RichEd20.dll");
  if (!plain_library) return nullptr;
  plain_class = newer ? "RICHEDIT50W" : "RichEdit20A";
  return plain_class;
}

void unload_plain_rich_edit_library() {
  if (plain_library) FreeLibrary(plain_library);
  plain_library = nullptr;
  plain_class = nullptr;
}

bool load_extended_rich_edit_library() {
  if (!extended_library) extended_library = LoadLibraryA("RichEd20.dll");
  return extended_library != nullptr;
}

void unload_extended_rich_edit_library() {
  if (extended_library) FreeLibrary(extended_library);
  extended_library = nullptr;
}

DWORD rich_box_style(const BoxWindow& w) {
  DWORD style = WS_CHILD | ES_MULTILINE | ES_WANTRETURN | ES_NOHIDESEL;
  if (w.read_only) style |= ES_READONLY;
  if (!w.invisible) style |= WS_VISIBLE;
  if (!w.no_tab_stop) style |= WS_TABSTOP;
  if (!w.no_h_scroll) style |= WS_HSCROLL;
  style |= w.no_v_scroll ? ES_AUTOVSCROLL : WS_VSCROLL;
  return style;
}

HWND place_rich_box(ControlDefinition& d, bool band, bool break_band, BoxWindow w,
                    HWND (*create)(const BoxWindow&)) {
  if (!band) {
    w.parent = d.parent_window();
    return create(w);
  }
  const HWND split_box = to_handle<HWND>(d.form().split_box());
  const bool new_row = break_band || slot(Slot::last_band_type).as_string() == "TOOLBAR";
  slot(Slot::last_band_type) = "RICHEDIT";
  w.parent = split_box;
  w.col = w.row = 0;
  const HWND h = create(w);
  if (h)
    add_split_box_band(h, split_box, w.width, new_row, "", 0, 0,
                       slot(Slot::split_box_vertical).as_bool());
  return h;
}

std::optional<xb::Value> bound_field_value(std::string_view field) {
  const auto name = split_field(field);
  if (!name || xb::area_of_alias(name->alias) == 0) return std::nullopt;
  return xb::field_get(name->alias, name->field);
}

void join_data_controls(Form form, Control control) {
  if (const auto list = xb::Array::of(form.data_controls()))
    list->push_back(control.index());
  else
    form.data_controls() = xb::Value::array({xb::Value(control.index())});
}

bool assign_bound_field(std::string_view field, const xb::Value& value) {
  const auto name = split_field(field);
  if (!name || xb::area_of_alias(name->alias) == 0) return false;
  xb::field_put(name->alias, name->field, value);
  return true;
}

}  // namespace velmora
