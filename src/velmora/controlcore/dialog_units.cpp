// TDlu2Pix: dialog units as pixels for a font size, the size functions window objects lay
// themselves out with, and the application object whose message-only window delivers
// application-level object messages.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "controlcore/control_access.hpp"
#include "controlcore/keyed_store.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/win32.hpp"
#include "windows/message_loop.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/class.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

constexpr int application_message = WM_USER + 1046;

xb::Value& var(const xb::Value& self, std::string_view name) {
  return *xb::instance_variable(self, name);
}
double num(const xb::Value& self, std::string_view name) { return var(self, name).as_double(); }

int units_to_pixels_x(double units) {
  if (xb::function_exists("UNITSTOPIXELSX"))
    return static_cast<int>(xb::call("UNITSTOPIXELSX", units).as_int());
  return static_cast<int>(std::lround(units * LOWORD(GetDialogBaseUnits()) / 4.0));
}
int units_to_pixels_y(double units) {
  if (xb::function_exists("UNITSTOPIXELSY"))
    return static_cast<int>(xb::call("UNITSTOPIXELSY", units).as_int());
  return static_cast<int>(std::lround(units * HIWORD(GetDialogBaseUnits()) / 8.0));
}

long long dlu_w(double units, double scale) {
  return std::lround(units_to_pixels_x(units) * 13.0 * scale / 1500.0);
}
long long dlu_h(double units, double scale) {
  return std::lround(units_to_pixels_y(units) * 13.0 * scale / 1500.0);
}

void units_to_pixels(const xb::Value& self, xb::Args a) {
  if (a[0].is_number()) var(self, "NSCALEWIDTH") = a[0];
  if (a[1].is_number()) var(self, "NSCALEHEIGHT") = a[1];
  const double w = num(self, "NSCALEWIDTH"), h = num(self, "NSCALEHEIGHT");
  var(self, "NPIXWIDTH") = dlu_w(num(self, "NUNITWIDTH"), w);
  var(self, "NGAPSWIDTH") = dlu_w(num(self, "NUNITGAPSWIDTH"), w);
  var(self, "NMARGWIDTH") = dlu_w(num(self, "NUNITMARGWIDTH"), w);
  var(self, "NPIXWIDTHDT") = dlu_w(num(self, "NUNITWIDTHDT"), w);
  var(self, "NPIXHEIGHT") = dlu_h(num(self, "NUNITHEIGHT"), h);
  var(self, "NPIXHEIGHT2") = dlu_h(num(self, "NUNITHEIGHT2"), h);
  var(self, "NGAPSHEIGHT") = dlu_h(num(self, "NUNITGAPSHEIGHT"), h);
  var(self, "NMARGHEIGHT") = dlu_h(num(self, "NUNITMARGHEIGHT"), h);
  // The two wider date widths use the height scale, as they always have.
  var(self, "NPIXWIDTHDT1") = dlu_h(num(self, "NUNITWIDTHDT1"), h);
  var(self, "NPIXWIDTHDT2") = dlu_h(num(self, "NUNITWIDTHDT2"), h);
}

xb::Value to_val(const xb::Value& n, double base) {
  if (n.is_number() && n.as_double() > 0) return static_cast<long long>(n.as_double() * base);
  return static_cast<long long>(base);
}

template <const char* Field>
xb::Value sized(const xb::Value& self, xb::Args a) {
  return to_val(a[0], num(self, Field));
}

constexpr char pix_width[] = "NPIXWIDTH", pix_height[] = "NPIXHEIGHT",
               pix_height2[] = "NPIXHEIGHT2", gaps_width[] = "NGAPSWIDTH",
               gaps_height[] = "NGAPSHEIGHT", marg_width[] = "NMARGWIDTH",
               marg_height[] = "NMARGHEIGHT";

xb::Value date_width(const xb::Value& self, xb::Args a) {
  const xb::Value& n = a[0];
  if (n.is_number() && n.as_int() == 1) return var(self, "NPIXWIDTHDT");
  if (n.is_number() && n.as_int() == 2) return var(self, "NPIXWIDTHDT1");
  if (n.is_number() && n.as_int() == 3) return var(self, "NPIXWIDTHDT2");
  return to_val(n, num(self, "NPIXWIDTHDT"));
}

xb::Value text_width(const xb::Value& self, xb::Args a) {
  const std::string ch = a[4].is_string() ? a[4].to_std_string() : "A";
  std::string text = a[0].is_string() ? a[0].to_std_string() : ch + ch;
  if (a[0].is_number()) {
    text.clear();
    for (long long i = 0; i < a[0].as_int(); ++i) text += ch;
  }
  const int size = a[1].is_number() ? static_cast<int>(a[1].as_int())
                   : num(self, "NSIZE") > 0
                       ? static_cast<int>(num(self, "NSIZE"))
                       : static_cast<int>(slot(Slot::default_font_size).as_int());
  const std::string face =
      a[2].is_string() ? a[2].to_std_string() : slot(Slot::default_font_name).to_std_string();
  HDC dc = GetDC(nullptr);
  const int height = -MulDiv(size, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(nullptr, dc);
  const HFONT font = CreateFontA(height, 0, 0, 0, a[3].as_bool() ? FW_BOLD : FW_NORMAL, FALSE,
                                 FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
  const xb::Value width = xb::call("GETTEXTWIDTH", 0, text, handle_value(font));
  DeleteObject(font);
  return width;
}

// The first multiple of W (step) not below the text's width; a step never below 1 pixel.
xb::Value breadth(const xb::Value& self, xb::Args a) {
  const double step_arg = a[1].is_number() ? a[1].as_double() : 0.5;
  const long long step = std::max<long long>(1, to_val(step_arg, num(self, "NPIXWIDTH")).as_int());
  xb::Value args[] = {a[0]};
  const long long width = text_width(self, xb::Args(args, 1)).as_int();
  long long result = step;
  while (result < width) result += step;
  return result;
}

LRESULT CALLBACK application_window_proc(HWND h, UINT m, WPARAM w, LPARAM l);

xb::Value create_window(const xb::Value& self, xb::Args) {
  static const ATOM registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = application_window_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "_App_Dlu2Pix_App_";
    return RegisterClassA(&wc);
  }();
  (void)registered;
  const HWND h = CreateWindowExA(0, "_App_Dlu2Pix_App_", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  var(self, "HWND") = handle_value(h);
  if (!h) {
    var(self, "LERROR") = true;
    fatal_error(var(self, "CERROR").as_string());
  }
  return self;
}

// Event (key, block | x2, x3, x4): registers a block, or runs the one of a message.
xb::Value event(const xb::Value& self, xb::Args a) {
  if (var(self, "LERROR").as_bool()) return var(self, "CERROR");
  const xb::Value events = var(self, "OEVENTS");
  const xb::Value blocks = var(self, "OEVENT");
  if (a[1].is_block()) {
    xb::Value number = a[0];
    if (auto pair = xb::Array::of(a[0])) {
      number = pair->item(1);
      xb::send(events, "SET", pair->item(2), number);
      xb::send(events, "SET", number, pair->item(2));
    }
    xb::send(blocks, "SET", number, a[1]);
    return self;
  }
  xb::Value number = a[0].is_string() ? xb::send(events, "GET", a[0], a[0]) : a[0];
  const xb::Value param = a.count() >= 3 ? a[2] : xb::send(var(self, "OPARAM"), "GET", number);
  xb::send(blocks, "DO", number, a[1], param, a[3]);
  return "";
}

template <bool Post>
xb::Value post_message(const xb::Value& self, xb::Args a) {
  if (!var(self, "LACTION").as_bool() || var(self, "LERROR").as_bool()) return false;
  xb::send(var(self, "OPARAM"), "SET", a[0], a[2]);
  const HWND h = to_handle<HWND>(var(self, "HWND"));
  const WPARAM w = static_cast<WPARAM>(a[0].as_int());
  const LPARAM l = static_cast<LPARAM>(a[1].as_int());
  if (Post) return PostMessageA(h, application_message, w, l) != FALSE;
  return static_cast<long long>(SendMessageA(h, application_message, w, l));
}

xb::Value make_store() { return xb::call("TKEYDATA", xb::Args{}); }

const xb::Class& dlu_class() {
  static const xb::Class& c = []() -> const xb::Class& {
    xb::ClassBuilder b("TDLU2PIX");
    b.data("CARGO")
        .data("OCARGO", make_store)
        .data("OPROP", make_store)
        .data("OEVENT", make_store)
        .data("OPARAM", make_store)
        .data("OEVENTS", new_upper_store)
        .data("HWND", 0)
        .data("CERROR", "Application events are not created!")
        .data("LERROR", false)
        .data("LACTION", true);
    for (auto [name, v] : std::array<std::pair<const char*, int>, 13>{{{"NUNITWIDTH", 50},
                                                                       {"NUNITHEIGHT", 14},
                                                                       {"NUNITHEIGHT2", 24},
                                                                       {"NUNITGAPSWIDTH", 4},
                                                                       {"NUNITGAPSHEIGHT", 4},
                                                                       {"NUNITMARGWIDTH", 7},
                                                                       {"NUNITMARGHEIGHT", 7},
                                                                       {"NUNITWIDTHDT", 50},
                                                                       {"NUNITWIDTHDT1", 60},
                                                                       {"NUNITWIDTHDT2", 75},
                                                                       {"NSCALEWIDTH", 100},
                                                                       {"NSCALEHEIGHT", 100},
                                                                       {"NSIZE", 0}}})
      b.data(name, v);
    for (const char* name : {"NPIXWIDTH", "NPIXHEIGHT", "NPIXHEIGHT2", "NPIXWIDTHDT",
                             "NPIXWIDTHDT1", "NPIXWIDTHDT2", "NGAPSWIDTH", "NGAPSHEIGHT",
                             "NMARGWIDTH", "NMARGHEIGHT", "NY", "NX", "NL", "NT", "NR", "NB"})
      b.data(name, 0);
    b.method("NEW",
             [](const xb::Value& self, xb::Args a) {
               if (a[2].is_number()) var(self, "NSIZE") = a[2];
               units_to_pixels(self, a);  // New computes the pixel values
               return self;
             })
        .method("UNITSTOPIXELS",
                [](const xb::Value& self, xb::Args a) {
                  units_to_pixels(self, a);
                  return self;
                })
        .method("DLU2PIXW",
                [](const xb::Value&, xb::Args a) -> xb::Value {
                  return dlu_w(a[0].as_double(), a[1].as_double());
                })
        .method("DLU2PIXH",
                [](const xb::Value&, xb::Args a) -> xb::Value {
                  return dlu_h(a[0].as_double(), a[1].as_double());
                })
        .method(
            "KFC",
            [](const xb::Value& self, xb::Args a) {
              auto grow = [&](const char* field, const xb::Value& k) {
                var(self, field) = static_cast<long long>(
                    num(self, field) + std::trunc(num(self, field) * k.as_double()));
              };
              if (!xb::is_empty(a[0]))
                for (const char* f : {"NPIXWIDTH", "NPIXWIDTHDT", "NPIXWIDTHDT1", "NPIXWIDTHDT2",
                                      "NGAPSWIDTH", "NMARGWIDTH"})
                  grow(f, a[0]);
              if (!xb::is_empty(a[1]))
                for (const char* f : {"NPIXHEIGHT", "NPIXHEIGHT2", "NGAPSHEIGHT", "NMARGHEIGHT"})
                  grow(f, a[1]);
              return self;
            })
        .method("TOVAL",
                [](const xb::Value&, xb::Args a) { return to_val(a[0], a[1].as_double()); })
        .method("D", date_width)
        .method("W", sized<pix_width>)
        .method("H", sized<pix_height>)
        .method("H_", sized<pix_height2>)
        .method("GW", sized<gaps_width>)
        .method("GH", sized<gaps_height>)
        .method("MW", sized<marg_width>)
        .method("MH", sized<marg_height>)
        .method("G",
                [](const xb::Value& self, xb::Args a) {
                  return xb::is_empty(a[1]) ? sized<gaps_width>(self, a)
                                            : sized<gaps_height>(self, a);
                })
        .method("M",
                [](const xb::Value& self, xb::Args a) {
                  return xb::is_empty(a[1]) ? sized<marg_width>(self, a)
                                            : sized<marg_height>(self, a);
                })
        .method("TEXTWIDTH", text_width)
        .method("BREADTH", breadth)
        .method("EVENT", event)
        .method("_HANDLE",
                [](const xb::Value& self, xb::Args a) {
                  var(self, "HWND") = a[0];
                  return a[0];
                })
        .method("ISERROR", [](const xb::Value& self, xb::Args) { return var(self, "LERROR"); })
        .method("WM_NAPP",
                [](const xb::Value&, xb::Args) -> xb::Value { return application_message; })
        .method("ISMSG",
                [](const xb::Value& self, xb::Args) -> xb::Value {
                  return var(self, "LACTION").as_bool() && !var(self, "LERROR").as_bool();
                })
        .method("CREATE", create_window)
        .method("POST", post_message<true>)
        .method("POSTMSG", post_message<true>)
        .method("SEND", post_message<false>)
        .method("SENDMSG", post_message<false>)
        .method("O", [](const xb::Value& self, xb::Args) { return var(self, "OCARGO"); })
        .method("P", [](const xb::Value& self, xb::Args) { return var(self, "OPROP"); })
        .method("LTRB", [](const xb::Value& self, xb::Args) -> xb::Value {
          return xb::Array{var(self, "NL"), var(self, "NT"), var(self, "NR"), var(self, "NB")};
        });
    return b.build();
  }();
  return c;
}

// Font size to {width scale, height scale}.
constexpr std::array<std::array<int, 3>, 19> font_scales{{{8, 85, 75},
                                                          {9, 90, 85},
                                                          {10, 95, 85},
                                                          {11, 100, 90},
                                                          {12, 110, 95},
                                                          {13, 115, 100},
                                                          {14, 120, 110},
                                                          {15, 130, 110},
                                                          {16, 140, 120},
                                                          {17, 145, 120},
                                                          {18, 150, 130},
                                                          {19, 160, 130},
                                                          {20, 170, 145},
                                                          {21, 175, 145},
                                                          {22, 180, 150},
                                                          {23, 190, 155},
                                                          {24, 200, 160},
                                                          {25, 205, 170},
                                                          {26, 210, 180}}};

xb::Value dlu_for_font(std::optional<int> size, std::optional<bool> object) {
  const int s = std::clamp(size.value_or(11), 8, 26);
  const auto& row = font_scales[static_cast<std::size_t>(s - 8)];
  if (!object.value_or(true)) return xb::Array{row[1], row[2]};
  return xb::send(dlu_class().instantiate(), "NEW", row[1], row[2], s);
}

xb::Value& application() {
  static xb::Value app;
  return app;
}

xb::Value application_object_export(xb::Args a) {
  double width = -1, height = -1;
  if (a[2].is_number()) {
    auto scales = xb::Array::of(dlu_for_font(static_cast<int>(a[2].as_int()), false));
    width = scales->item(1).as_double();
    height = scales->item(2).as_double();
  } else if (auto pair = xb::Array::of(a[0])) {
    width = pair->item(1).is_number() ? pair->item(1).as_double() : -1;
    height = pair->item(2).is_number() ? pair->item(2).as_double() : -1;
  } else if (a[0].is_string()) {
    const std::string text(a[0].as_string());
    const auto comma = text.find(',');
    width = xb::val(text.substr(0, comma)).as_double();
    if (comma != std::string::npos) height = xb::val(text.substr(comma + 1)).as_double();
  } else if (a[0].is_number()) {
    width = a[0].as_double();
  }
  if (a[1].is_number()) height = a[1].as_double();
  xb::Value& app = application();
  if (!app.is_object()) {
    const int size = a[2].is_number() ? static_cast<int>(a[2].as_int())
                                      : static_cast<int>(slot(Slot::default_font_size).as_int());
    app = xb::send(dlu_class().instantiate(), "NEW", width < 0 ? 100 : width,
                   height < 0 ? 100 : height, size);
    xb::send(app, "CREATE");
  } else if (a.count() > 0) {
    xb::send(app, "UNITSTOPIXELS", width < 0 ? var(app, "NSCALEWIDTH") : xb::Value(width),
             height < 0 ? var(app, "NSCALEHEIGHT") : xb::Value(height));
  }
  return app;
}

LRESULT CALLBACK application_window_proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != static_cast<UINT>(application_message)) return DefWindowProcA(h, m, w, l);
  const xb::Value app = application();
  if (app.is_object()) {
    const xb::Value param = xb::send(var(app, "OPARAM"), "GET", static_cast<long long>(w));
    xb::send(app, "EVENT", static_cast<long long>(w), static_cast<long long>(l), param);
  }
  return 1;
}

xb::Value app_events(xb::Args a) {
  if (a[0].is_object()) return xb::send(a[0], "CREATE");
  if (a[1].as_int() == application_message) {
    const xb::Value app = application();
    if (app.is_object())
      xb::send(app, "EVENT", a[2], a[3], xb::send(var(app, "OPARAM"), "GET", a[2]));
    return 1;
  }
  return 0;
}

}  // namespace

const xb::Exports dialog_unit_exports{
    xb::class_function<dlu_class>("TDLU2PIX"),
    xb::function<dlu_for_font>("ODLU4FONT"),
    xb::raw("ODLU2PIXEL", application_object_export),
    xb::raw("_APP_DLU2PIX_EVENTS_", app_events),
};

}  // namespace velmora
