/*
 * Creates GDI fonts and keeps the named ones as entries of type FONT in the control table.
 * define_font releases an earlier font of the same name, allocates an entry, records its index in
 * the names list, makes the font and fills the entry; erase_font_definition takes these steps
 * back. Other functions go from a name or a handle to the entry and read its attributes, or change
 * one attribute of a control by building a new font. The enumeration functions list the installed
 * fonts as rows, which define_font also uses to check a face.
 */
#include "graphics/fonts.hpp"

#include <algorithm>
#include <unordered_set>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/gdi.hpp"
#include "core/names_list.hpp"
#include "core/native_init.hpp"
#include "core/object_hooks.hpp"
#include "core/registry.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/operators.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

FontSpec default_spec() {
  return FontSpec{.face = slot(Slot::default_font_name).to_std_string(),
                  .size = static_cast<int>(slot(Slot::default_font_size).as_int())};
}

// The first entry whose name matches under the ordinary comparison (SET EXACT applies).
Control first_entry_named(std::string_view name) {
  const xb::Value wanted(name);
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    const xb::Value& n = c.name();
    if (n.is_string() && xb::equal(n, wanted)) return c;
  }
  // Index 0 stands for no entry; callers test for it with in_use() or index().
  return Control(0);
}

Control entry_with_handle(const xb::Value& handle) {
  // Entries whose handle is not a number, such as groups that hold an array of windows, cannot
  // match and are passed over in the loop as well.
  if (!handle.is_number()) return Control(0);
  for (int i = 1; i <= Control::count(); ++i)
    if (Control(i).handle().is_number() && Control(i).handle().as_int() == handle.as_int())
      return Control(i);
  return Control(0);
}

}  // namespace

HFONT create_scaled_font(const FontSpec& s) {
  HDC screen = GetDC(nullptr);
  // Points become pixels of the screen: 10 points at 96 dots per inch give 13. The minus sign asks
  // for that height of the characters themselves, without the internal leading of the cell.
  const int height = -MulDiv(s.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, s.escapement, 0, s.bold ? FW_BOLD : FW_NORMAL, s.italic,
                     s.underline, s.strike_out, static_cast<DWORD>(s.charset), OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, s.face.c_str());
}

// The window does not take ownership of the font: whoever receives the returned handle has to
// delete it. The font the window used before is not deleted here.
HFONT set_font(HWND hwnd, const FontSpec& spec) {
  if (!IsWindow(hwnd)) {
    native_argument_error(5001, "_SETFONT", xb::Value::array({handle_value(hwnd)}));
    return nullptr;
  }
  HFONT font = create_scaled_font(spec);
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return font;
}

// The window is checked before the font, so with two bad handles the error reported is the one for
// the window. Nothing is sent to the window in either case.
void set_font_handle(HWND hwnd, HFONT font) {
  if (!IsWindow(hwnd)) {
    native_argument_error(5001, "_SETFONTHANDLE",
                          xb::Value::array({handle_value(hwnd), handle_value(font)}));
    return;
  }
  if (GetObjectType(font) != OBJ_FONT) {
    native_argument_error(5056, "_SETFONTHANDLE",
                          xb::Value::array({handle_value(hwnd), handle_value(font)}));
    return;
  }
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

HFONT named_font_handle(std::string_view name) {
  const Control c = first_entry_named(name);
  if (!c.in_use()) return nullptr;
  FontSpec ignored;
  const auto font = to_handle<HFONT>(c.handle());
  // The parameters are not needed; the call serves as a test that the handle still denotes a live
  // font.
  if (font_params(font, ignored)) return font;
  // A FONT entry whose font no longer exists is erased on the way, through the shut-down function
  // of its kind, so that the next lookup does not find it again. Entries of other types are left
  // alone.
  if (c.type().as_string() == "FONT") {
    if (const ControlKind& kind = kind_of(c); kind.shut_down) kind.shut_down(c);  // erased
  }
  return nullptr;
}

bool font_params(HFONT font, FontSpec& spec) {
  // Filled before any check, so that even after a false result the caller has the default face and
  // size to work with.
  spec = default_spec();
  const Control c = entry_with_handle(handle_value(font));
  if (c.index() == 0 || GetObjectType(font) != OBJ_FONT) return false;
  spec.face = c.font_name().to_std_string();
  spec.size = static_cast<int>(c.font_size().as_int());
  if (auto attributes = xb::Array::of(c.font_attributes())) {
    spec.bold = attributes->item(1).as_bool();
    spec.italic = attributes->item(2).as_bool();
    spec.underline = attributes->item(3).as_bool();
    spec.strike_out = attributes->item(4).as_bool();
    // An attribute array of four items carries no angle; the initial value then stays.
    if (attributes->size() > 4) spec.escapement = static_cast<int>(attributes->item(5).as_int());
  }
  return true;
}

namespace {

// first is the position of the face among the arguments: 0 for INITFONT, and 1 for _SETFONT, where
// the window handle comes before it. Without a charset argument the initial charset of FontSpec
// stays.
FontSpec spec_from(xb::Args a, std::size_t first) {
  FontSpec s{.face = a[first].to_std_string(),
             .size = static_cast<int>(a[first + 1].as_int()),
             .bold = a[first + 2].as_bool(),
             .italic = a[first + 3].as_bool(),
             .underline = a[first + 4].as_bool(),
             .strike_out = a[first + 5].as_bool(),
             .escapement = static_cast<int>(a[first + 6].as_int())};
  if (a.has(first + 7)) s.charset = static_cast<int>(a[first + 7].as_int());
  return s;
}

HFONT init_font(xb::Args a) { return create_scaled_font(spec_from(a, 0)); }

// Puts the handle on the list of tracked resources, from which erase_font_definition removes it
// again. A null font is not tracked but is still returned as a value.
xb::Value tracked_font(HFONT font) {
  const xb::Value handle = handle_value(font);
  if (font) track_resource_add(handle.as_int(), "FONT");
  return handle;
}
HFONT set_font_export(xb::Args a) { return set_font(to_handle<HWND>(a[0]), spec_from(a, 1)); }
HFONT get_font_handle(std::string_view name) { return named_font_handle(name); }

bool font_params_by_ref(xb::Args a) {
  FontSpec s;
  // A handle that is not a number skips font_params, and the variables then receive the initial
  // values of FontSpec instead of the default font. They are assigned whether or not a font was
  // found.
  const bool found = a[0].is_number() && font_params(to_handle<HFONT>(a[0]), s);
  a.assign(1, s.face);
  a.assign(2, s.size);
  a.assign(3, s.bold);
  a.assign(4, s.italic);
  a.assign(5, s.underline);
  a.assign(6, s.strike_out);
  a.assign(7, s.escapement);
  return found;
}

xb::Value system_font() {
  const SystemFont font = system_message_font();
  return xb::Value::array({font.face, font.size});
}

}  // namespace

namespace {

// Works on a copy, with the upper-case rules of the Windows locale; the length does not change.
std::string upper(std::string_view text) {
  std::string u(text);
  CharUpperBuffA(u.data(), static_cast<DWORD>(u.size()));
  return u;
}

// The prefix keeps font names apart from other keys in the names list: "Body" is stored as
// "_Main_Body".
std::string font_key(std::string_view name) { return "_Main_" + std::string(name); }

// Windows calls this once per font, with the address of the vector in rows. It returns 1 for
// skipped fonts too, since 0 would end the enumeration. The last two fields of a row are 1 for
// fixed pitch and 4 for TrueType, otherwise 0.
int CALLBACK add_font_row(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM rows) {
  if (font->lfFaceName[0] == '@') return 1;  // vertical fonts
  reinterpret_cast<std::vector<FontRow>*>(rows)->push_back(
      {font->lfFaceName, font->lfCharSet, (font->lfPitchAndFamily & FIXED_PITCH) ? 1 : 0,
       (type & TRUETYPE_FONTTYPE) ? 4 : 0});
  return 1;
}

// The installed faces of the ANSI and symbol charsets, upper-cased; read once, as a
// definition asks for every font it makes.
const std::unordered_set<std::string>& installed_faces() {
  // Built on the first call and then kept, so a font installed while the program runs is not seen.
  // Faces that occur in both charsets fall together in the set.
  static const std::unordered_set<std::string> faces = [] {
    std::unordered_set<std::string> all;
    const WindowDc screen(nullptr);
    for (int charset : {ANSI_CHARSET, SYMBOL_CHARSET})
      for (const FontRow& row : enumerate_fonts(screen.get(), "", charset, 0))
        all.insert(upper(row.face));
    return all;
  }();
  return faces;
}

// Width and height of "B" in the font, on the active window's DC.
SIZE letter_size(HFONT font) {
  // Without an active window the handle is null, and the measurement uses the DC of the screen.
  const WindowDc dc(GetActiveWindow());
  const Selected in(dc.get(), font);
  SIZE s{};
  GetTextExtentPoint32A(dc.get(), "B", 1, &s);
  return s;
}

// The font is stored in two fields with different uses: lookups compare handle, while erasing
// deletes what font_handle holds. Width and height are those of one letter, as a font has no size
// of its own on a form.
void fill_font_entry(Control c, const FontDefinition& d, const std::string& face, int size,
                     HFONT font) {
  const SIZE letter = letter_size(font);
  const bool in_tab = slot(Slot::tab_level).as_int() > 0;
  c.deleted() = false;
  c.type() = "FONT";
  c.name() = d.name;
  c.handle() = handle_value(font);
  c.font_handle() = handle_value(font);
  c.parent_handle() = 0;
  c.id() = random_control_id();
  c.width() = static_cast<long long>(letter.cx);
  c.height() = static_cast<long long>(letter.cy);
  // The tab level counts from 1 and is used directly as the item number, so level 2 reads the
  // second row and column. Outside a tab both are -1.
  c.container_row() = in_tab ? xb::Array::of(slot(Slot::tab_level_rows))
                                   ->item(static_cast<std::size_t>(slot(Slot::tab_level).as_int()))
                             : xb::Value(-1);
  c.container_col() = in_tab ? xb::Array::of(slot(Slot::tab_level_cols))
                                   ->item(static_cast<std::size_t>(slot(Slot::tab_level).as_int()))
                             : xb::Value(-1);
  c.font_name() = face;
  c.font_size() = size;
  // The angle is kept here as given, in degrees; the factor 10 is applied when the font is
  // created. Charset 1 is the system's default charset.
  c.font_attributes() = xb::Value::array(
      {d.bold, d.italic, d.underline, d.strike_out, d.angle, d.charset.value_or(1)});
  c.visible() = true;
  c.enabled() = true;
  c.page_map() = xb::Value::array();
  c.type_info2() = xb::Value::array();
  c.back_color() = xb::Value();
  c.font_color() = xb::Value();
  for (xb::Value* text :
       {&c.on_click(), &c.type_info1(), &c.on_got_focus(), &c.on_lost_focus(), &c.on_change(),
        &c.on_dbl_click(), &c.picture(), &c.tool_tip(), &c.caption(), &c.cargo()})
    *text = "";
}

// Attribute n of a control (1-5 the attribute array, 6 size, 7 face); NIL outside 1-7.
xb::Value font_attribute(Control c, int n) {
  if (n == 7) return c.font_name();
  if (n == 6) return c.font_size();
  if (n < 1 || n > 5) return {};
  const auto attributes = xb::Array::of(c.font_attributes());
  // An array that is missing or too short reads as false for a style and as 0 for the angle, so a
  // control without attributes counts as plain text.
  if (!attributes || attributes->size() < static_cast<std::size_t>(n))
    return n == 5 ? xb::Value(0) : xb::Value(false);
  return attributes->item(static_cast<std::size_t>(n));
}

// Tells whether a handle belongs to a font definition. The first entry in use with this handle
// decides.
bool is_named_font(const xb::Value& handle) {
  for (int i = 1; i <= Control::count(); ++i)
    if (Control(i).in_use() && Control(i).handle().is_number() &&
        Control(i).handle().as_int() == handle.as_int())
      return Control(i).type().as_string() == "FONT";
  return false;
}

// A control made of several windows keeps them in an array, and the first one stands for the
// control.
HWND first_window_of(Control c) {
  if (auto windows = xb::Array::of(c.handle())) return to_handle<HWND>(windows->item(1));
  return to_handle<HWND>(c.handle());
}

xb::Value get_font_attribute(std::string_view control, std::string_view form, int n) {
  const Control c = control_named(control, form);
  if (!c.in_use()) return {};
  return font_attribute(c, n);
}

// A GDI font cannot be altered, so one changed attribute means a new font built from the
// attributes stored in the entry. A number outside 1 to 7 or an unknown control gives false and
// changes nothing.
bool set_font_attribute(std::string_view control, std::string_view form, const xb::Value& value,
                        int n) {
  const Control c = control_named(control, form);
  if (n < 1 || n > 7 || !c.in_use()) return false;
  // A font the control has for itself is deleted, or it would leak at each change. A font from a
  // definition stays, because other controls may be using it.
  if (!is_named_font(c.font_handle()) && c.font_handle().is_number() &&
      c.font_handle().as_int() != 0)
    DeleteObject(to_handle<HFONT>(c.font_handle()));
  if (n == 7) {
    c.font_name() = value;
  } else if (n == 6) {
    c.font_size() = value;
  } else {
    auto attributes = xb::Array::of(c.font_attributes());
    if (!attributes) {
      c.font_attributes() = xb::Value::array({false, false, false, false});
      // Fetched again, since the field now holds a new array.
      attributes = xb::Array::of(c.font_attributes());
    }
    // Setting the angle, number 5, on an array of four items makes it one longer; the flags
    // already there keep their values.
    if (attributes->size() < static_cast<std::size_t>(n))
      attributes->resize(static_cast<std::size_t>(n));
    (*attributes)[static_cast<std::size_t>(n - 1)] = value;
  }
  FontSpec spec{.face = c.font_name().to_std_string(),
                .size = static_cast<int>(c.font_size().as_int()),
                .bold = font_attribute(c, 1).as_bool(),
                .italic = font_attribute(c, 2).as_bool(),
                .underline = font_attribute(c, 3).as_bool(),
                .strike_out = font_attribute(c, 4).as_bool(),
                .escapement = static_cast<int>(font_attribute(c, 5).as_int()) * 10};
  const std::string_view type = c.type().as_string();
  HFONT font = nullptr;
  if (type == "RADIOGROUP") {
    const auto buttons = xb::Array::of(c.handle());
    // The group shares one font: set_font creates it on the first button and the loop sends the
    // same handle to the others. Items count from 1, hence the start at 2.
    font = set_font(first_window_of(c), spec);
    if (buttons)
      for (std::size_t i = 2; i <= buttons->size(); ++i)
        SendMessageA(to_handle<HWND>(buttons->item(i)), WM_SETFONT, reinterpret_cast<WPARAM>(font),
                     TRUE);
  } else if (IsWindow(first_window_of(c))) {
    font = set_font(first_window_of(c), spec);
    // The size of a month calendar depends on its font, so it is placed anew and its stored size
    // is read back from the window. The function is called by name and just when the program
    // contains it.
    if (type == "MONTHCAL" && xb::function_exists("SETPOSMONTHCAL")) {
      xb::call("SETPOSMONTHCAL", handle_value(first_window_of(c)), c.col(), c.row());
      RECT r{};
      GetWindowRect(first_window_of(c), &r);
      c.width() = static_cast<long long>(r.right - r.left);
      c.height() = static_cast<long long>(r.bottom - r.top);
    }
  }
  // The control owns this font and its erase deletes it, as with the font its definer made; a
  // window no longer there keeps no deleted handle.
  c.font_handle() = handle_value(font);
  if (type.find("LABEL") != std::string_view::npos &&
      (c.type_info1().as_bool() || c.type_info3().as_bool()) && xb::function_exists("_SETVALUE"))
    xb::call("_SETVALUE", control, form, c.value());
  return true;
}

// Unlike font_params, this accepts FONT entries alone. Both results have ten items in the same
// order, so a caller can index them without asking whether the font was found; the default answer
// has zero sizes and an empty name.
xb::Value font_param(HFONT font) {
  const xb::Value handle = handle_value(font);
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use() || c.type().as_string() != "FONT" || !c.handle().is_number() ||
        c.handle().as_int() != handle.as_int())
      continue;
    const auto a = xb::Array::of(c.font_attributes());
    const auto at = [&](std::size_t n) { return a ? a->item(n) : xb::Value(false); };
    return xb::Value::array({c.font_name(), c.font_size(), at(1), at(2), at(3), at(4),
                             a && a->size() > 4 ? a->item(5) : xb::Value(0), c.width(), c.height(),
                             c.name()});
  }
  return xb::Value::array({slot(Slot::default_font_name), slot(Slot::default_font_size), false,
                           false, false, false, 0, 0, 0, ""});
}

xb::Value rows_value(const std::vector<FontRow>& rows) {
  xb::Array a;
  for (const FontRow& r : rows)
    a.push_back(xb::Value::array({r.face, r.charset, r.fixed_pitch, r.true_type}));
  return a;
}

// Reads the first four arguments, which ENUMFONTSEX and GETFONTLIST have in common: DC, face,
// charset and pitch. If the first is not a display DC, the screen's is used; a memory DC has a
// type of its own and falls under this too.
std::vector<FontRow> fonts_of(xb::Args a) {
  HDC given = to_handle<HDC>(a[0]);
  const bool is_dc = a[0].is_number() && GetObjectType(given) == OBJ_DC;
  const WindowDc screen(nullptr);
  const std::string face = a[1].is_string() ? a[1].to_std_string() : std::string();
  return enumerate_fonts(is_dc ? given : screen.get(), face, static_cast<int>(a[2].as_int()),
                         a[3].is_number() ? static_cast<int>(a[3].as_int()) : 0);
}

// Fills the seventh argument with the bare face names, if it was passed by reference. The names
// follow the order of the rows, so the call has to come after sorting.
void give_faces(xb::Args a, const std::vector<FontRow>& rows) {
  if (!a.is_reference(6)) return;
  xb::Array faces;
  for (const FontRow& r : rows) faces.push_back(r.face);
  a.assign(6, faces.value());
}

xb::Value enum_fonts_ex(xb::Args a) {
  std::vector<FontRow> rows = fonts_of(a);
  if (auto sort = xb::Block::of(a[5])) {
    xb::Value values = rows_value(rows);
    auto list = xb::Array::of(values);
    // The block receives two rows as xBase arrays and answers whether the first belongs before the
    // second. It has to say false for equal rows, as std::stable_sort requires a strict order.
    std::stable_sort(list->begin(), list->end(), [&](const xb::Value& x, const xb::Value& y) {
      return (*sort)(x, y).as_bool();
    });
    rows.clear();
    // The sorted values become rows again, read by the positions that rows_value wrote, so the two
    // must change together.
    for (const xb::Value& r : *list) {
      const auto row = xb::Array::of(r);
      rows.push_back({row->item(1).to_std_string(), static_cast<int>(row->item(2).as_int()),
                      static_cast<int>(row->item(3).as_int()),
                      static_cast<int>(row->item(4).as_int())});
    }
  }
  give_faces(a, rows);
  return rows_value(rows);
}

xb::Value get_font_list(xb::Args a) {
  std::vector<FontRow> rows = fonts_of(a);
  const bool case_sensitive = a[5].as_bool();
  // Sorts by face alone. Rows with the same face keep the order in which Windows listed them.
  std::stable_sort(rows.begin(), rows.end(), [&](const FontRow& x, const FontRow& y) {
    return case_sensitive ? x.face < y.face : upper(x.face) < upper(y.face);
  });
  give_faces(a, rows);
  return rows_value(rows);
}

void define_font_export(xb::Args a) {
  FontDefinition d{.name = a[0].to_std_string(),
                   .bold = a[3].as_bool(),
                   .italic = a[4].as_bool(),
                   .underline = a[5].as_bool(),
                   .strike_out = a[6].as_bool(),
                   .angle = static_cast<int>(a[7].as_int()),
                   .make_default = a[8].as_bool()};
  // An empty face counts as not given. Face, size and charset stay unset when missing, which
  // leaves the choice of defaults to define_font.
  if (a[1].is_string() && !a[1].as_string().empty()) d.face = a[1].to_std_string();
  if (a[2].is_number()) d.size = static_cast<int>(a[2].as_int());
  if (a[9].is_number()) d.charset = static_cast<int>(a[9].as_int());
  define_font(d);
}

void shut_down_font(Control c) { erase_font_definition(c.index()); }

// Registers the kind, so that code which knows just the entry, such as named_font_handle, can
// erase a font through shut_down.
const ControlKindRegistration font_kind{ControlKind{
    .types = {"FONT"},
    .shut_down = shut_down_font,
}};

}  // namespace

std::vector<FontRow> enumerate_fonts(HDC dc, std::string_view face, int charset, int pitch) {
  std::vector<FontRow> rows;
  LOGFONTA search{};
  // A face name is cut to 31 characters; the structure starts out zeroed, which leaves the
  // terminating null in place.
  const std::size_t n = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.data(), n, search.lfFaceName);
  // Charset 1 does not search every charset here: it is replaced by the charset of the font
  // selected in the DC.
  search.lfCharSet = static_cast<BYTE>(charset == 1 ? GetTextCharset(dc) : charset);
  search.lfPitchAndFamily = static_cast<BYTE>(pitch);
  EnumFontFamiliesExA(dc, &search, add_font_row, reinterpret_cast<LPARAM>(&rows), 0);
  return rows;
}

void release_font(std::string_view name) {
  // The index from the names list is not enough by itself, so the entry must also be in use and of
  // type FONT before it is erased. An unknown name does nothing.
  const int index = names_list_get(font_key(name));
  if (index > 0 && index <= Control::count() && Control(index).in_use() &&
      Control(index).type().as_string() == "FONT")
    erase_font_definition(index);
}

void erase_font_definition(int index) {
  if (index <= 0 || index > Control::count()) return;
  const Control c(index);
  if (c.font_handle().is_number() && c.font_handle().as_int() != 0) {
    track_resource_delete(c.font_handle().as_int());
    DeleteObject(to_handle<HFONT>(c.font_handle()));
  }
  // The hook runs while the entry still has its name and other fields, though its font is already
  // deleted.
  run_object_hook(ObjectHook::ControlRelease, index);
  // Copied out first, because free() gives up the entry.
  const std::string name = c.name().to_std_string();
  // Only the key that points at this entry: a redefinition's key stays.
  if (names_list_get(font_key(name)) == index) names_list_delete(font_key(name));
  c.free();
}

void define_font(const FontDefinition& d) {
  // Comes before the allocation, so that redefining a name does not leave the former font and its
  // entry behind.
  release_font(d.name);
  std::string face = d.face.value_or(slot(Slot::default_font_name).to_std_string());
  const int size = d.size.value_or(static_cast<int>(slot(Slot::default_font_size).as_int()));
  // A face that is not installed becomes Arial, unless a charset was given. The list is in upper
  // case, so "calibri" is looked up as "CALIBRI".
  if (!d.charset && !installed_faces().contains(upper(face))) face = "Arial";
  // The new default is the face after this replacement, so later fonts without a face start from
  // one that was checked, if no charset was given.
  if (d.make_default) {
    slot(Slot::default_font_name) = face;
    slot(Slot::default_font_size) = size;
  }
  const Control c = Control::allocate();
  const std::string key = font_key(d.name);
  names_list_set(key, c.index());
  HFONT font = create_scaled_font(FontSpec{.face = face,
                                           .size = size,
                                           .bold = d.bold,
                                           .italic = d.italic,
                                           .underline = d.underline,
                                           .strike_out = d.strike_out,
                                           .escapement = d.angle * 10,
                                           .charset = d.charset.value_or(1)});
  tracked_font(font);
  fill_font_entry(c, d, face, size, font);
  // Runs last, so that the hook finds the entry complete.
  run_object_hook(ObjectHook::ControlInit, c.index(), key);
}

// INITFONT and _SETFONT pass their result through tracked_font, so fonts made for xBase code are
// tracked; C++ code that calls create_scaled_font or set_font directly gets an untracked handle.
const xb::Exports fonts_exports{
    xb::raw("INITFONT", [](xb::Args a) { return tracked_font(init_font(a)); }),
    xb::raw("_SETFONT", [](xb::Args a) { return tracked_font(set_font_export(a)); }),
    xb::function<set_font_handle>("_SETFONTHANDLE"),
    xb::function<get_font_handle>("GETFONTHANDLE"),
    xb::raw("GETFONTPARAMBYREF", [](xb::Args a) { return xb::Value(font_params_by_ref(a)); }),
    xb::function<system_font>("GETSYSTEMFONT"),
    xb::raw("_DEFINEFONT", [](xb::Args a) { return define_font_export(a), xb::Value(); }),
    xb::function<release_font>("_RELEASEFONT"),
    xb::function<erase_font_definition>("_ERASEFONTDEF"),
    xb::function<font_param>("GETFONTPARAM"),
    xb::function<get_font_attribute>("_GETFONTATTR"),
    xb::function<set_font_attribute>("_SETFONTATTR"),
    xb::raw("ENUMFONTSEX", enum_fonts_ex),
    xb::raw("GETFONTLIST", get_font_list),
};

}  // namespace velmora
