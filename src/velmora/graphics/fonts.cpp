#include "graphics/fonts.hpp"

#include "core/control_kind.hpp"
#include "core/fatal.hpp"
#include "core/native_init.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/operators.hpp"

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
  return Control(0);
}

Control entry_with_handle(const xb::Value& handle) {
  if (!handle.is_number()) return Control(0);
  for (int i = 1; i <= Control::count(); ++i)
    if (Control(i).handle().is_number() && Control(i).handle().as_int() == handle.as_int())
      return Control(i);
  return Control(0);
}

}  // namespace

HFONT create_scaled_font(const FontSpec& s) {
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(s.size, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, s.escapement, 0, s.bold ? FW_BOLD : FW_NORMAL, s.italic,
                     s.underline, s.strike_out, static_cast<DWORD>(s.charset), OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, s.face.c_str());
}

HFONT set_font(HWND hwnd, const FontSpec& spec) {
  if (!IsWindow(hwnd)) {
    native_argument_error(5001, "_SETFONT", xb::Value::array({handle_value(hwnd)}));
    return nullptr;
  }
  HFONT font = create_scaled_font(spec);
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return font;
}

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
  if (font_params(font, ignored)) return font;
  if (c.type().as_string() == "FONT") {
    if (const ControlKind& kind = kind_of(c); kind.shut_down) kind.shut_down(c);  // erased
  }
  return nullptr;
}

bool font_params(HFONT font, FontSpec& spec) {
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
    if (attributes->size() > 4) spec.escapement = static_cast<int>(attributes->item(5).as_int());
  }
  return true;
}

namespace {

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
HFONT set_font_export(xb::Args a) { return set_font(to_handle<HWND>(a[0]), spec_from(a, 1)); }
HFONT get_font_handle(std::string_view name) { return named_font_handle(name); }

bool font_params_by_ref(xb::Args a) {
  FontSpec s;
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

const xb::Exports fonts_exports{
    xb::raw("INITFONT", [](xb::Args a) { return handle_value(init_font(a)); }),
    xb::raw("_SETFONT", [](xb::Args a) { return handle_value(set_font_export(a)); }),
    xb::function<set_font_handle>("_SETFONTHANDLE"),
    xb::function<get_font_handle>("GETFONTHANDLE"),
    xb::raw("GETFONTPARAMBYREF", [](xb::Args a) { return xb::Value(font_params_by_ref(a)); }),
    xb::function<system_font>("GETSYSTEMFONT"),
};

}  // namespace velmora
