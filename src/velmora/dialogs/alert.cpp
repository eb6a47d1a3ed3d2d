// The alert: a modal form of labels (or a scrolling box), an icon and one button per option,
// sized from its text; the convenience alerts; the error handler's alert; argument type checks.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/core_hooks.hpp"
#include "core/error_handler.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "core/shell.hpp"
#include "core/win32.hpp"
#include "dialogs/alert_layout.hpp"
#include "dialogs/family_calls.hpp"
#include "graphics/fonts.hpp"
#include "velmora/alerts.hpp"
#include "velmora/buttons.hpp"
#include "velmora/forms.hpp"
#include "windows/event_info.hpp"
#include "windows/hot_keys.hpp"
#include "windows/window_functions.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"
#include "xbase/system.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// --- What lasts for the program --------------------------------------------------------------

struct AlertLook {
  xb::Value back_color;  // {r, g, b}
  xb::Value text_color;
  int wrap_width = 79;
};

AlertLook& look() {
  static AlertLook l;
  return l;
}

xb::Value system_color(int index) { return color_to_array(Color{GetSysColor(index)}); }

void default_colors() {
  if (!look().back_color.is_array()) look().back_color = system_color(COLOR_BTNFACE);
  if (!look().text_color.is_array()) look().text_color = system_color(COLOR_BTNTEXT);
}

constexpr const char* max_lines_global = "_QVL_ALERT_MAXLINES";
constexpr const char* row_start_global = "_QVL_ALERT_ROWSTART";
constexpr const char* pressed_global = "_QVL_PressButton";

int max_lines() {
  const xb::Value v = global_get(max_lines_global);
  return v.is_number() && v.as_int() > 0 ? static_cast<int>(v.as_int()) : 20;
}

int row_start() {
  const xb::Value v = global_get(row_start_global);
  return v.is_number() ? static_cast<int>(v.as_int()) : 0;
}

bool is_win10() {
  xb::Value known = global_get("_QVL_IsWin10");
  if (!known.is_logical()) {
    const auto version = xb::Array::of(xb::call("WINVERSION"));
    const bool eleven = version && version->item(1).as_string().find("11") != std::string::npos;
    known = xb::os_is_win10() || eleven;
    global_set("_QVL_IsWin10", known);
  }
  return known.as_bool();
}

RECT work_area() {
  RECT r{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

int desktop_real_width() { return work_area().right - work_area().left; }
int desktop_real_height() { return work_area().bottom - work_area().top; }

// --- One alert -------------------------------------------------------------------------------

// The state of one alert while it is shown: nested alerts each have their own.
struct AlertState {
  std::string form;
  int answer = 0;
  bool pressed = false;  // a button, Esc or the timer ended it
  bool closable = false;
  int default_button = 1;  // focused once the alert is shown
};

std::string free_dialog_name() {
  if (!form_named("oDlg").in_use()) return "oDlg";
  for (int n = 1;; ++n)
    if (!form_named("oDlg" + std::to_string(n)).in_use()) return "oDlg" + std::to_string(n);
}

// Ends the alert with its answer. The form closes once the block that ends it has returned: a
// button's action or a hot key's block must not release the entry it runs from.
void end_alert(const std::shared_ptr<AlertState>& s, int answer) {
  s->answer = answer;
  s->pressed = true;
  slot(Slot::alert_button) = answer;
  global_set(pressed_global, true);
  const Form f = form_named(s->form);
  if (f.in_use()) PostMessageA(to_handle<HWND>(f.handle()), WM_CLOSE, 0, 0);
}

// The message as text, with the delimiter as a line break when SET DELIMITERS is on.
std::string message_of(const xb::Value& message) {
  std::string text = message.is_string() ? message.to_std_string() : value_text(message);
  if (xb::set_value(xb::SetId::Delimiters).as_bool()) {
    const std::string language(xb::set_value(xb::SetId::Language).as_string());
    const char delimiter = xb::ascii_upper(language).find("EL") != std::string::npos ? '|' : ';';
    text = xb::str_tran(text, std::string(1, delimiter), "\r\n");
  }
  return xb::str_tran(text, "\t", "   ");
}

std::size_t longest_line(std::string_view text) {
  std::size_t longest = 0;
  while (true) {
    const std::size_t end = text.find("\r\n");
    longest = std::max(longest, xb::all_trim(text.substr(0, end)).size());
    if (end == std::string_view::npos) return longest;
    text.remove_prefix(end + 2);
  }
}

std::vector<std::string> option_texts(const xb::Value& options) {
  std::vector<std::string> texts;
  if (const auto a = xb::Array::of(options))
    for (std::size_t i = 0; i < a->size(); ++i) texts.push_back(value_text((*a)[i]));
  if (texts.empty()) texts.emplace_back("&OK");
  return texts;
}

// Text sizes in the dialog's font.
class Measure {
 public:
  explicit Measure(HFONT font) : dc_(GetDC(nullptr)), old_(SelectObject(dc_, font)) {}
  Measure(const Measure&) = delete;
  Measure& operator=(const Measure&) = delete;
  ~Measure() {
    SelectObject(dc_, old_);
    ReleaseDC(nullptr, dc_);
  }
  SIZE of(std::string_view text) const {
    SIZE s{};
    GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &s);
    return s;
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

struct Content {
  std::string text;
  int lines = 1;
  std::size_t longest = 0;
  std::vector<std::string> options;
  xb::Value icon;
  int icon_size = 32;
  xb::Value button_colors;
  xb::Value on_init;
  std::string font_name;
  int seconds = 0;  // a time-out instead of options
};

// One colour a button gives owner-drawn buttons, where that family is linked in.
bool coloured(const Content& c) {
  const auto colors = xb::Array::of(c.button_colors);
  return colors && colors->size() == c.options.size() && xb::function_exists("_DEFINEOWNERBUTTON");
}

AlertMeasures measures(const Content& c, HFONT font) {
  const Measure m(font);
  AlertMeasures a;
  a.padding = coloured(c) ? 12 : 4;
  a.line_height = m.of(c.options.front()).cy + a.padding / 2;
  // Ten spaces and ten B differ in width in a proportional font.
  const bool proportional = m.of("          ").cx != m.of("BBBBBBBBBB").cx;
  const double estimate =
      m.of("B").cx * static_cast<double>(c.longest) * (proportional ? 0.7 : 1.0);
  int widest = 0;
  for (int i = 1; i <= c.lines; ++i)
    widest = std::max<int>(
        widest,
        m.of(xb::all_trim(xb::memo_line(c.text, look().wrap_width, static_cast<std::size_t>(i))))
            .cx);
  a.text_width = std::max(widest, static_cast<int>(estimate));
  for (const std::string& o : c.options) a.option_width = std::max<int>(a.option_width, m.of(o).cx);
  a.buttons = static_cast<int>(c.options.size());
  a.coloured_buttons = coloured(c);
  a.lines = c.lines;
  a.max_lines = max_lines();
  a.icon_size = c.icon_size;
  a.win10 = is_win10();
  a.frame_fix = slot(Slot::frame_size_fix).as_bool() && slot(Slot::themed).as_bool();
  a.frame_width = GetSystemMetrics(SM_CXSIZEFRAME);
  a.frame_height = GetSystemMetrics(SM_CYSIZEFRAME);
  a.caption_height = GetSystemMetrics(SM_CYCAPTION);
  a.work_width = desktop_real_width();
  a.work_height = desktop_real_height();
  a.row_start = row_start();
  return a;
}

int whole(double v) { return static_cast<int>(v); }  // fractions are cut at the native call

void define_message(const Content& c, const AlertLayout& l, const std::string& form) {
  const xb::Value back = look().back_color;
  const xb::Value fore = look().text_color;
  if (l.edit_box) {
    const AlertRect& r = l.message.front();
    call_with_positions("_DEFINEEDITBOX", 31,
                        {{1, "Say_01"},
                         {2, form},
                         {3, whole(r.col)},
                         {4, whole(r.row)},
                         {5, whole(r.width)},
                         {6, whole(r.height)},
                         {7, std::string(xb::all_trim(c.text))},
                         {8, c.font_name},
                         {15, true},
                         {25, back},
                         {26, fore},
                         {28, true}});
    return;
  }
  for (std::size_t i = 0; i < l.message.size(); ++i) {
    const AlertRect& r = l.message[i];
    const std::string line =
        l.message.size() == 1
            ? std::string(xb::all_trim(c.text))
            : std::string(xb::all_trim(xb::memo_line(c.text, look().wrap_width, i + 1)));
    char name[16];
    std::snprintf(name, sizeof name, "Say_%02zu", i + 1);
    // No prefix: an "&" of the message is shown, not taken as a mnemonic.
    call_with_positions("_DEFINELABEL", 36,
                        {{1, name},
                         {2, form},
                         {3, whole(r.col)},
                         {4, whole(r.row)},
                         {5, line},
                         {6, whole(r.width)},
                         {7, whole(r.height)},
                         {8, c.font_name},
                         {16, back},
                         {17, fore},
                         {31, true},
                         {32, true}});
  }
}

// The stock icon a system icon number stands for, where the system's icon library lacks it.
LPCSTR stock_icon(int number) {
  switch (number) {
    case 94: return IDI_QUESTION;
    case 76: return IDI_INFORMATION;
    case 93: return IDI_ERROR;
    default: return IDI_WARNING;
  }
}

std::string icon_library() { return system_directory() + "\\imageres.dll"; }

bool library_has_icon(int number) {
  HICON large = nullptr;
  const UINT got = ExtractIconExA(icon_library().c_str(), number, &large, nullptr, 1);
  if (large) DestroyIcon(large);
  return got > 0 && large;
}

bool is_icon_handle(const xb::Value& v) {
  ICONINFO info{};
  if (!GetIconInfo(to_handle<HICON>(v), &info)) return false;
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

void define_icon(const Content& c, const AlertLayout& l, const std::string& form) {
  if (c.icon_size <= 0) return;
  const int row = whole(l.icon.row);
  const int size = c.icon_size;
  if (c.icon.is_number() && !is_icon_handle(c.icon)) {
    const int number = static_cast<int>(c.icon.as_int());
    if (library_has_icon(number)) {
      xb::call("QVL_DRAWSYSICON", form, icon_library(), number, row, 22, size, size, xb::Value(),
               true);
    } else {
      xb::call("QVL_DRAWICON", form, handle_value(LoadIconA(nullptr, stock_icon(number))), row, 22,
               size, size, xb::Value(), true);
    }
    return;
  }
  xb::call("QVL_DRAWICON", form, c.icon, row, whole(l.icon.col), size, size, xb::Value(), true);
}

void define_buttons(const Content& c, const AlertLayout& l, const std::shared_ptr<AlertState>& s) {
  const auto colors = xb::Array::of(c.button_colors);
  for (std::size_t i = 0; i < c.options.size(); ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Btn_%02zu", i + 1);
    const AlertRect& r = l.button[i];
    const int number = static_cast<int>(i + 1);
    const xb::Block action([s, number] { end_alert(s, number); });
    if (coloured(c)) {
      call_with_positions("_DEFINEOWNERBUTTON", 40,
                          {{1, name},
                           {2, s->form},
                           {3, whole(r.col)},
                           {4, whole(r.row)},
                           {5, c.options[i]},
                           {6, action.value()},
                           {7, whole(r.width)},
                           {8, whole(r.height)},
                           {20, c.font_name},
                           {29, (*colors)[i]},
                           {30, look().text_color},
                           {32, true},
                           {18, number == s->default_button},
                           {34, true}});
    } else {
      define_button(ButtonOptions{.name = name,
                                  .parent = s->form,
                                  .col = whole(r.col),
                                  .row = whole(r.row),
                                  .caption = c.options[i],
                                  .action = action,
                                  .width = whole(r.width),
                                  .height = whole(r.height),
                                  .font_name = c.font_name,
                                  .default_button = number == s->default_button},
                    Caller{.from_xbase = true});
    }
  }
}

void set_closable(HWND form, bool closable) {
  EnableMenuItem(GetSystemMenu(form, FALSE), SC_CLOSE,
                 MF_BYCOMMAND | (closable ? MF_ENABLED : MF_GRAYED));
}

void fill_dialog(const Content& c, const std::shared_ptr<AlertState>& s) {
  if (c.seconds > 0)
    define_timer("oTimer", xb::Value(s->form), c.seconds * 1000,
                 xb::Block([s] { end_alert(s, 0); }), false);
  const HFONT font = named_font_handle(c.font_name);
  const AlertLayout l =
      alert_layout(measures(c, font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
  const HWND dialog = to_handle<HWND>(form_named(s->form).handle());
  SetWindowPos(dialog, nullptr, 0, 0, l.window_width, l.window_height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  define_message(c, l, s->form);
  define_icon(c, l, s->form);
  s->default_button = std::clamp(static_cast<int>(slot(Slot::alert_button).as_int()), 1,
                                 static_cast<int>(c.options.size()));
  define_buttons(c, l, s);
  set_closable(dialog, s->closable);
  center_window(dialog, false);
  if (s->closable)
    define_hot_key(xb::Value(s->form), 0, VK_ESCAPE, xb::Block([s] { end_alert(s, 0); }));
  if (c.on_init.is_block()) run_window_event(c.on_init, form_named(s->form), "WINDOW_INIT");
}

}  // namespace

int alert(const xb::Value& message, const AlertOptions& o) {
  // The alert's own frame: an alert may be activated where other forms may not (ON RELEASE).
  std::optional<xb::FrameScope> frame;
  if (xb::proc_name(0) != "QVL_ALERT") frame.emplace("QVL_ALERT");
  default_colors();
  const xb::Value saved_pressed = global_get(pressed_global);
  global_set(pressed_global, false);
  auto s = std::make_shared<AlertState>();
  s->form = free_dialog_name();

  Content c;
  const bool with_options = xb::Array::of(o.options) && !xb::Array::of(o.options)->empty();
  c.options = option_texts(o.options);
  c.seconds = o.options.is_number() ? static_cast<int>(o.options.as_int()) : 0;
  const xb::Value title =
      o.title.is_nil() ? xb::Array::of(slot(Slot::msg_basic))->item(10) : o.title;
  int type = o.type.is_number() ? static_cast<int>(o.type.as_int())
                                : (with_options && c.options.size() > 1 ? 2 : 1);
  s->closable = o.closable.as_bool();
  c.font_name = o.font_name.is_string() ? o.font_name.to_std_string() : "DlgFont";
  // Type checks of the arguments that have a declared type.
  xb::call("QVL_CHECKTYPE", false,
           xb::Value::array({"CHARACTER", std::string(1, title.type_letter()), "cTitle"}),
           xb::Value::array({"NUMERIC", "N", "nType"}),
           xb::Value::array({"LOGICAL",
                             o.closable.is_nil() ? "L" : std::string(1, o.closable.type_letter()),
                             "lClosable"}),
           xb::Value::array({"CHARACTER", "C", "cFontName"}));
  if (type < 1 || type > 4) type = 1;
  static constexpr int type_icons[] = {79, 94, 76, 93};
  c.icon = o.icon.is_nil() ? xb::Value(type_icons[type - 1]) : o.icon;
  c.icon_size = o.icon_size.is_number() ? static_cast<int>(o.icon_size.as_int()) : 32;
  c.button_colors = o.button_colors;
  c.on_init = o.on_init;
  // A font defined here for the alert goes with it.
  bool own_font = false;
  if (!named_font_handle(c.font_name)) {
    const auto system = xb::Array::of(xb::call("GETSYSTEMFONT"));
    const int size = static_cast<int>(system ? system->item(2).as_int() : 9) - (is_win10() ? 1 : 0);
    xb::call("_DEFINEFONT", c.font_name, system ? system->item(1) : xb::Value("Tahoma"), size);
    own_font = true;
  }
  c.text = message_of(message);
  c.lines = static_cast<int>(xb::memo_line_count(c.text, look().wrap_width));
  c.longest = longest_line(c.text);
  if (!with_options) {
    s->closable = true;
    slot(Slot::alert_button) = 0;
  } else if (!slot(Slot::alert_button).is_number()) {
    slot(Slot::alert_button) = 0;
  }

  // The alert may show while the main form is still being defined: the rule that the main form
  // comes first is not for it, and an open definition is left as it was.
  const xb::Value main_required = slot(Slot::main_required);
  const xb::Value main_activated = slot(Slot::main_activated);
  const xb::Value defining_name = slot(Slot::define_form_name);
  const xb::Value definition_open = slot(Slot::define_window_open);
  const xb::Value split_child = slot(Slot::split_child_defining);
  const xb::Value nested_panel = slot(Slot::nested_panel);
  const xb::Value mdi_child = slot(Slot::mdi_child_defining);
  slot(Slot::main_required) = false;
  slot(Slot::split_child_defining) = false;
  slot(Slot::nested_panel) = false;
  slot(Slot::mdi_child_defining) = false;

  define_modal_window(
      ModalWindowOptions{
          .name = s->form,
          .title = title.to_std_string(),
          .width = 0,
          .height = 0,
          .no_size = true,
          // Shown, the alert comes to the front; its default button then takes the focus.
          .on_init = xb::Block([s] {
            if (const Form f = form_named(s->form); f.in_use()) {
              const HWND h = to_handle<HWND>(f.handle());
              SetForegroundWindow(h);
              SetActiveWindow(h);
            }
          }),
          .on_release = xb::Block([s] {
            if (!s->pressed && s->closable) s->answer = 0;
          }),
          .back_color = look().back_color,
          .on_interactive_close = xb::Block([s] { return s->pressed || s->closable; }),
      },
      Caller{.from_xbase = true});
  fill_dialog(c, s);
  end_window(Caller{.from_xbase = true});
  activate_window({s->form});

  slot(Slot::main_required) = main_required;
  slot(Slot::main_activated) = main_activated;
  slot(Slot::define_form_name) = defining_name;
  slot(Slot::define_window_open) = definition_open;
  slot(Slot::split_child_defining) = split_child;
  slot(Slot::nested_panel) = nested_panel;
  slot(Slot::mdi_child_defining) = mdi_child;
  if (own_font) xb::call("_RELEASEFONT", c.font_name);
  global_set(pressed_global, saved_pressed);
  slot(Slot::alert_button) = s->answer;
  return s->answer;
}

namespace {

// --- The xBase forms --------------------------------------------------------------------------

int alert_export(const xb::Value& message, const xb::Value& options, const xb::Value& title,
                 const xb::Value& type, const xb::Value& icon, const xb::Value& icon_size,
                 const xb::Value& button_colors, const xb::Value& on_init,
                 const xb::Value& closable, const xb::Value& font_name) {
  return alert(message, AlertOptions{.options = options,
                                     .title = title,
                                     .type = type,
                                     .icon = icon,
                                     .icon_size = icon_size,
                                     .button_colors = button_colors,
                                     .on_init = on_init,
                                     .closable = closable,
                                     .font_name = font_name});
}

bool main_form_exists() {
  for (int i = 1; i <= Form::count(); ++i)
    if (Form(i).in_use() && Form(i).type().as_string() == "A") return true;
  return false;
}

// _ALERT: the default button, a top-most dialog unless an init block is given.
int prepared_alert(const xb::Value& message, const xb::Value& options, const xb::Value& title,
                   const xb::Value& type, const xb::Value& default_button, const xb::Value& icon,
                   const xb::Value& icon_size, const xb::Value& button_colors,
                   const xb::Value& top_most, const xb::Value& on_init, const xb::Value& closable) {
  if (default_button.is_number() && default_button.as_int() != 0)
    slot(Slot::alert_button) = default_button;
  xb::Value init = on_init;
  if (!(top_most.is_logical() && !top_most.as_bool()) && init.is_nil())
    init = xb::Block(
        [] { SetWindowPos(GetActiveWindow(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); });
  if (!main_form_exists()) slot(Slot::main_required) = false;
  return alert(message.is_nil() ? xb::Value("") : message,
               AlertOptions{.options = options,
                            .title = title,
                            .type = type,
                            .icon = icon,
                            .icon_size = icon_size,
                            .button_colors = button_colors,
                            .on_init = init,
                            .closable = closable});
}

int underscore_alert_export(xb::Args a) {
  return prepared_alert(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10]);
}

xb::Value text_item(Slot s, std::size_t n, bool with_mnemonic) {
  const auto texts = xb::Array::of(slot(s));
  const std::string text(texts ? texts->item(n).as_string() : "");
  return with_mnemonic ? "&" + text : text;
}

xb::Value yes_no_options() {
  return xb::Value::array(
      {text_item(Slot::msg_edit_labels, 20, true), text_item(Slot::msg_edit_labels, 21, true)});
}

// The question alerts: (cMsg, cTitle, nDefault, xIcon, nIconSize, aBtnColors, lTopMost, bInit).
int question(xb::Args a, const xb::Value& options, const xb::Value& default_button) {
  return prepared_alert(a[0], options, a[1], 2, default_button, a[3], a[4], a[5], a[6], a[7], true);
}

}  // namespace

bool alert_yes_no(const xb::Value& message, const xb::Value& title, bool second_default) {
  return prepared_alert(message, yes_no_options(), title, 2, second_default ? 2 : 1, {}, {}, {}, {},
                        {}, {}) == 1;
}

int alert_yes_no_cancel(const xb::Value& message, const xb::Value& title, int default_button) {
  xb::Value options = yes_no_options();
  xb::Array::of(options)->push_back(text_item(Slot::msg_edit_buttons, 13, true));
  switch (prepared_alert(message, options, title, 2, default_button, {}, {}, {}, {}, {}, true)) {
    case 1: return 1;
    case 2: return 0;
    default: return -1;
  }
}

namespace {

bool alert_yes_no_export(xb::Args a) {
  const bool second = a[2].as_bool();
  return prepared_alert(a[0], yes_no_options(), a[1], 2, second ? 2 : 1, a[3], a[4], a[5], a[6],
                        a[7], {}) == 1;
}

int alert_yes_no_cancel_export(xb::Args a) {
  xb::Value options = yes_no_options();
  xb::Array::of(options)->push_back(text_item(Slot::msg_edit_buttons, 13, true));
  switch (question(a, options, a[2].is_nil() ? xb::Value(1) : a[2])) {
    case 1: return 1;
    case 2: return 0;
    default: return -1;
  }
}

bool alert_retry_cancel_export(xb::Args a) {
  const xb::Value options = xb::Value::array({text_item(Slot::msg_edit_ex_buttons, 13, false),
                                              text_item(Slot::msg_edit_ex_buttons, 7, false)});
  return question(a, options, a[2].is_nil() ? xb::Value(1) : a[2]) == 1;
}

bool alert_ok_cancel_export(xb::Args a) {
  const xb::Value options = xb::Value::array({text_item(Slot::msg_browse_buttons, 4, false),
                                              text_item(Slot::msg_browse_buttons, 3, false)});
  return question(a, options, a[2].is_nil() ? xb::Value(1) : a[2]) == 1;
}

// ALERTEXCLAMATION, ALERTINFO, ALERTSTOP: (cMsg, xTitleOrSeconds, xIcon, nIconSize, aBtnColors,
// lTopMost, bInit, lSilent).
template <int Type, std::size_t TitleItem, UINT Beep>
int notice_export(xb::Args a) {
  const xb::Value& second = a[1];
  const xb::Value options = second.is_number() ? second : xb::Value();
  const xb::Value title =
      second.is_string() ? second : xb::Array::of(slot(Slot::msg_basic))->item(TitleItem);
  if (xb::is_empty(a[7])) MessageBeep(Beep);
  return prepared_alert(a[0], options, title, Type, {}, a[2], a[3], a[4], a[5], a[6], {});
}

int max_lines_export(const xb::Value& lines, const xb::Value& wrap) {
  const int previous = max_lines();
  if (lines.is_number() && lines.as_int() > 0) global_set(max_lines_global, lines);
  if (wrap.is_number() && wrap.as_int() > 0 && wrap.as_int() < 255)
    look().wrap_width = static_cast<int>(wrap.as_int());
  return previous;
}

int row_start_export(const xb::Value& row) {
  const int previous = row_start();
  if (row.is_number() && row.as_int() >= 0) global_set(row_start_global, row);
  return previous;
}

xb::Value alert_colors_export(const xb::Value& back, const xb::Value& text) {
  default_colors();
  const xb::Value previous = xb::Value::array({look().back_color, look().text_color});
  if (!back.is_nil()) look().back_color = back;
  if (!text.is_nil()) look().text_color = text;
  return previous;
}

// The type names and their letters; USUAL, with no letter, takes any type.
constexpr std::pair<std::string_view, std::string_view> type_names[] = {
    {"ARRAY", "A"},   {"BLOCK", "B"},     {"CHARACTER", "C"}, {"DATE", "D"}, {"HASH", "H"},
    {"LOGICAL", "L"}, {"NIL", "U"},       {"NUMERIC", "N"},   {"MEMO", "M"}, {"POINTER", "P"},
    {"SYMBOL", "S"},  {"TIMESTAMP", "T"}, {"OBJECT", "O"}};

std::string_view type_name(std::string_view letter) {
  for (const auto& [name, l] : type_names)
    if (l == letter) return name;
  return "";
}

std::string_view letter_of(std::string_view declared) {
  for (const auto& [name, l] : type_names)
    if (name == declared) return l;
  return "";
}

void check_type(xb::Args a) {
  const bool soft = a[0].as_bool();
  for (std::size_t i = 1; i < a.count(); ++i) {
    const auto spec = xb::Array::of(a[i]);
    if (!spec) continue;
    const std::string declared = xb::ascii_upper(spec->item(1).as_string());
    const std::string actual(spec->item(2).as_string());
    if (declared == "USUAL" || (soft && actual == "U")) continue;
    const std::string_view letter = letter_of(declared);
    if (!letter.empty() && letter == actual) continue;
    fatal_error("CHECK TYPE ( Param # " + std::to_string(i) +
                " ) : " + std::string(spec->item(3).as_string()) + " is declared as " + declared +
                " but it have type " + std::string(type_name(actual)) + ".");
    return;
  }
}

// FILLDLG: the contents of an alert built into the form being defined; its buttons answer in
// the alert's registry slot.
void fill_dialog_export(xb::Args a) {
  auto s = std::make_shared<AlertState>();
  s->form = slot(Slot::define_form_name).to_std_string();
  if (!form_named(s->form).in_use()) return;
  Content c;
  c.text = a[0].to_std_string();
  c.options = option_texts(a[1]);
  c.seconds = a[1].is_number() ? static_cast<int>(a[1].as_int()) : 0;
  c.lines = a[2].is_number() ? static_cast<int>(a[2].as_int())
                             : static_cast<int>(xb::memo_line_count(c.text, look().wrap_width));
  c.icon = a[3];
  c.icon_size = a[4].is_number() ? static_cast<int>(a[4].as_int()) : 32;
  c.button_colors = a[5];
  c.on_init = a[6];
  s->closable = a[7].as_bool();
  c.font_name = a[8].is_string() ? a[8].to_std_string() : "DlgFont";
  c.longest = a[9].is_number() ? static_cast<std::size_t>(a[9].as_int()) : longest_line(c.text);
  default_colors();
  fill_dialog(c, s);
}

// --- The error handler's alert -----------------------------------------------------------------

// The alert is made of labels, buttons and a named font; a program built without those
// families shows the plain stop box instead.
bool alert_parts_linked() {
  for (const char* part :
       {"_DEFINELABEL", "_DEFINEEDITBOX", "_DEFINEFONT", "GETSYSTEMFONT", "QVL_DRAWICON"})
    if (!xb::function_exists(part)) return false;
  return true;
}

void error_alert(const std::string& text, bool detailed) {
  if (!alert_parts_linked()) {
    show_stop(xb::str_tran(text, ";", "\r\n"), "Program Error");
    return;
  }
  alert_colors_export(xb::Value::array({128, 0, 0}), xb::Value::array({255, 255, 255}));
  if (!named_font_handle("DlgFont")) xb::call("_DEFINEFONT", "DlgFont", "Verdana", 14);
  if (detailed) max_lines_export(35, {});
  const xb::Block init([] {
    const Control first = control_named("Say_01", "oDlg");
    if (first.in_use() && first.type().as_string() == "EDIT") return;
    for (const char* label : {"Say_01", "Say_02"}) {
      if (!control_named(label, "oDlg").in_use() || !xb::function_exists("SETPROPERTY")) continue;
      xb::call("SETPROPERTY", "oDlg", label, "FontColor", xb::Value::array({255, 255, 0}));
      xb::call("SETPROPERTY", "oDlg", label, "Alignment", "CENTER");
    }
  });
  xb::Value args[] = {text,
                      "Program Error",
                      "ZZZ_B_STOP64",
                      64,
                      xb::Value::array({xb::Value::array({217, 67, 67})}),
                      true,
                      init.value(),
                      xb::Value()};
  notice_export<4, 12, MB_ICONHAND>(xb::Args(args, 8));
}

const bool hook_filled = (core_hooks().alert_stop = error_alert, true);

}  // namespace

const xb::Exports alert_exports{
    xb::function<alert_export>("QVL_ALERT"),
    xb::raw("_ALERT", [](xb::Args a) { return xb::Value(underscore_alert_export(a)); }),
    xb::raw("ALERTYESNO", [](xb::Args a) { return xb::Value(alert_yes_no_export(a)); }),
    xb::raw("ALERTYESNOCANCEL",
            [](xb::Args a) { return xb::Value(alert_yes_no_cancel_export(a)); }),
    xb::raw("ALERTRETRYCANCEL", [](xb::Args a) { return xb::Value(alert_retry_cancel_export(a)); }),
    xb::raw("ALERTOKCANCEL", [](xb::Args a) { return xb::Value(alert_ok_cancel_export(a)); }),
    xb::raw("ALERTEXCLAMATION",
            [](xb::Args a) { return xb::Value(notice_export<1, 10, MB_ICONEXCLAMATION>(a)); }),
    xb::raw("ALERTINFO",
            [](xb::Args a) { return xb::Value(notice_export<3, 11, MB_ICONASTERISK>(a)); }),
    xb::raw("ALERTSTOP",
            [](xb::Args a) { return xb::Value(notice_export<4, 12, MB_ICONHAND>(a)); }),
    xb::function<max_lines_export>("QVL_ALERT_MAXLINES"),
    xb::function<row_start_export>("QVL_ALERT_ROWSTART"),
    xb::function<alert_colors_export>("_SETMSGALERTCOLORS"),
    xb::raw("QVL_CHECKTYPE",
            [](xb::Args a) {
              check_type(a);
              return xb::Value();
            }),
    xb::function<desktop_real_width>("GETDESKTOPREALWIDTH"),
    xb::function<desktop_real_height>("GETDESKTOPREALHEIGHT"),
    xb::raw("FILLDLG",
            [](xb::Args a) {
              fill_dialog_export(a);
              return xb::Value();
            }),
};

}  // namespace velmora
