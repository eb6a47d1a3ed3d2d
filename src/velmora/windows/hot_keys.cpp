// ON KEY and DEFINE TIMER: system hot keys and window timers of a form, kept as "HOTKEY" and
// "TIMER" entries of the control registry and found by identifier when WM_HOTKEY or WM_TIMER
// reaches EVENTS.
#include "windows/hot_keys.hpp"

#include <array>
#include <string>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/win32.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// The names of the virtual-key codes 1 to 165; codes without a name read "." + the code.
const std::array<std::string, 165>& key_names() {
  static const std::array<std::string, 165> names = [] {
    std::array<std::string, 165> n;
    for (int code = 1; code <= 165; ++code) n[code - 1] = "." + std::to_string(code);
    const std::pair<int, const char*> named[] = {
        {1, "LBUTTON"},    {2, "RBUTTON"},     {3, "CANCEL"},      {4, "MBUTTON"},
        {5, "XBUTTON1"},   {6, "XBUTTON2"},    {8, "BACK"},        {9, "TAB"},
        {12, "CLEAR"},     {13, "RETURN"},     {16, "SHIFT"},      {17, "CONTROL"},
        {18, "MENU"},      {19, "PAUSE"},      {20, "CAPITAL"},    {21, "KANA"},
        {23, "JUNJA"},     {24, "FINAL"},      {25, "HANJA"},      {27, "ESCAPE"},
        {28, "CONVERT"},   {29, "NONCONVERT"}, {30, "ACCEPT"},     {31, "MODECHANGE"},
        {32, "SPACE"},     {33, "PRIOR"},      {34, "NEXT"},       {35, "END"},
        {36, "HOME"},      {37, "LEFT"},       {38, "UP"},         {39, "RIGHT"},
        {40, "DOWN"},      {41, "SELECT"},     {42, "PRINT"},      {43, "EXECUTE"},
        {44, "SNAPSHOT"},  {45, "INSERT"},     {46, "DELETE"},     {47, "HELP"},
        {91, "LWIN"},      {92, "RWIN"},       {93, "APPS"},       {95, "SLEEP"},
        {106, "MULTIPLY"}, {107, "ADD"},       {108, "SEPARATOR"}, {109, "SUBTRACT"},
        {110, "DECIMAL"},  {111, "DIVIDE"},    {144, "NUMLOCK"},   {145, "SCROLL"},
        {160, "LSHIFT"},   {161, "RSHIFT"},    {162, "LCONTROL"},  {163, "RCONTROL"},
        {164, "LMENU"},    {165, "RMENU"},
    };
    for (const auto& [code, name] : named) n[code - 1] = name;
    for (int d = 0; d <= 9; ++d) n[48 + d - 1] = std::string(1, static_cast<char>('0' + d));
    for (int l = 0; l < 26; ++l) n[65 + l - 1] = std::string(1, static_cast<char>('A' + l));
    for (int d = 0; d <= 9; ++d) n[96 + d - 1] = "NUMPAD" + std::to_string(d);
    for (int f = 1; f <= 24; ++f) n[112 + f - 2] = "F" + std::to_string(f);
    return n;
  }();
  return names;
}

std::string trimmed_upper(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::string out(s.substr(first, s.find_last_not_of(' ') - first + 1));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

bool is_hot_key(Control c) { return c.in_use() && c.type().as_string() == "HOTKEY"; }

Control hot_key_of(HWND window, int modifiers, int key) {
  const std::int64_t h = handle_value(window).as_int();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (is_hot_key(c) && c.parent_handle().as_int() == h && c.page_map().as_int() == modifiers &&
        c.value().as_int() == key)
      return c;
  }
  return Control(0);
}

// The form a hot key belongs to: the active MDI child's, the form being defined, or the named.
std::string hot_key_form(const xb::Value& requested) {
  if (slot(Slot::mdi_client).as_int() != 0 && !slot(Slot::define_window_open).as_bool()) {
    const HWND client = to_handle<HWND>(slot(Slot::mdi_client));
    const auto child = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
    if (child) return static_cast<const char*>(GetPropA(child, "PROP_FORMNAME"));
    return slot(Slot::mdi_frame_name).to_std_string();
  }
  if (slot(Slot::define_window_open).as_bool()) return slot(Slot::define_form_name).to_std_string();
  return requested.is_string() ? requested.to_std_string() : std::string();
}

void fill_plain_entry(Control c) {
  c.deleted() = false;
  c.name() = "";
  c.handle() = 0;
  c.visible() = true;
  c.enabled() = true;
  c.events_stopped() = false;
}

}  // namespace

KeyCombination determine_key(std::string_view name) {
  // The table is also the named global "_QVL_aKeyTables", made at the first translation.
  if (global_get("_QVL_aKeyTables").is_nil()) {
    xb::Array table;
    for (const std::string& n : key_names()) table.push_back(n);
    global_set("_QVL_aKeyTables", table);
  }
  std::string s = trimmed_upper(name);
  int modifiers = 0;
  while (!s.empty()) {
    const auto plus = s.find('+');
    if (plus == std::string::npos) {
      const std::string key = trimmed_upper(s);
      const auto& names = key_names();
      for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == key) return {static_cast<int>(i + 1), modifiers};
      return {0, 0};
    }
    const std::string word = trimmed_upper(s.substr(0, plus));
    s = s.substr(plus + 1);
    if (word == "ALT")
      modifiers |= MOD_ALT;
    else if (word == "CTRL" || word == "CONTROL")
      modifiers |= MOD_CONTROL;
    else if (word == "SHIFT" || word == "SHFT")
      modifiers |= MOD_SHIFT;
    else if (word == "WIN")
      modifiers |= MOD_WIN;
    else
      return {0, 0};
  }
  return {0, 0};
}

bool define_hot_key(const xb::Value& form_name, int modifiers, int key, const xb::Value& action) {
  const std::string name = hot_key_form(form_name);
  if (name.empty() && !form_name.is_string()) {
    fatal_error("ON KEY: Parent Window is Not specified.");
    return false;
  }
  const Form f = form_named(name);
  if (!f.in_use()) {
    fatal_error("Window " + name + " is not defined.");
    return false;
  }
  HWND window = to_handle<HWND>(f.handle());
  if (slot(Slot::mdi_client).as_int() != 0 && !slot(Slot::define_window_open).as_bool()) {
    const HWND client = to_handle<HWND>(slot(Slot::mdi_client));
    if (auto child = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)))
      window = child;
  }
  if (const Control old = hot_key_of(window, modifiers, key); old.in_use()) erase_control(old, f);
  const int id = random_control_id(49151);
  const bool registered =
      RegisterHotKey(window, id, static_cast<UINT>(modifiers), static_cast<UINT>(key)) != FALSE;
  const Control c = Control::allocate();
  fill_plain_entry(c);
  c.type() = "HOTKEY";
  c.parent_handle() = handle_value(window);
  c.id() = id;
  c.on_click() = action;
  c.page_map() = modifiers;
  c.value() = key;
  return registered;
}

bool set_hot_key_by_name(const xb::Value& form_name, const xb::Value& key_name,
                         const xb::Value& action) {
  std::string form = form_name.is_string() ? form_name.to_std_string() : std::string();
  if (slot(Slot::define_window_open).as_bool()) form = slot(Slot::define_form_name).to_std_string();
  if (!key_name.is_string() || key_name.as_string().empty()) return false;
  if (form.empty()) {
    fatal_error("ON KEY: Parent Window is Not specified.");
    return false;
  }
  const std::string key_text = key_name.to_std_string();
  const KeyCombination k = determine_key(key_text);
  if (k.key == 0) {
    fatal_error("Hotkey " + key_text + " is not valid.");
    return false;
  }
  const Form f = form_named(form);
  if (hot_key_of(to_handle<HWND>(f.handle()), k.modifiers, k.key).in_use()) {
    fatal_error("Hotkey " + key_text + " Already defined.");
    return false;
  }
  return define_hot_key(xb::Value(form), k.modifiers, k.key, action);
}

void unregister_all_hot_keys(bool keep_mdi_frame) {
  const std::int64_t frame = form_named(slot(Slot::mdi_frame_name).as_string()).handle().as_int();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!is_hot_key(c) || (keep_mdi_frame && c.parent_handle().as_int() == frame)) continue;
    UnregisterHotKey(to_handle<HWND>(c.parent_handle()), static_cast<int>(c.id().as_int()));
  }
}

void register_hot_keys_of(HWND window) {
  const std::int64_t h = handle_value(window).as_int();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!is_hot_key(c) || c.parent_handle().as_int() != h) continue;
    RegisterHotKey(window, static_cast<int>(c.id().as_int()),
                   static_cast<UINT>(c.page_map().as_int()), static_cast<UINT>(c.value().as_int()));
  }
}

bool define_timer(std::string_view name, const xb::Value& form_name, int interval,
                  const xb::Value& action, bool once) {
  std::string form = form_name.is_string() ? form_name.to_std_string() : std::string();
  if (slot(Slot::define_window_open).as_bool()) form = slot(Slot::define_form_name).to_std_string();
  const Form f = form_named(form);
  if (!f.in_use()) {
    fatal_error("Window: " + (form_name.is_nil() ? std::string("Parent") : form) +
                " is not defined.");
    return false;
  }
  if (is_control_defined(name, form)) {
    fatal_error("Control: " + std::string(name) + " Of " + form + " Already defined.");
    return false;
  }
  if (slot(Slot::strict_mode).as_bool() && interval < 10) interval = 10;
  const std::string key = control_key(form, name);
  const int id = random_control_id(65536);
  const bool set = SetTimer(to_handle<HWND>(f.handle()), static_cast<UINT_PTR>(id),
                            static_cast<UINT>(interval), nullptr) != 0;
  const Control c = Control::allocate();
  names_list_set(key, c.index());
  fill_plain_entry(c);
  c.type() = "TIMER";
  c.name() = std::string(name);
  c.parent_handle() = f.handle();
  c.id() = id;
  c.on_click() = action;
  c.page_map() = xb::Value::array();
  c.value() = interval;
  const bool in_tab = slot(Slot::tab_level).as_int() > 0;
  const auto level = slot(Slot::tab_level).as_int();
  c.container_row() = in_tab ? xb::Array::of(slot(Slot::tab_level_rows))->item(level) : -1;
  c.container_col() = in_tab ? xb::Array::of(slot(Slot::tab_level_cols))->item(level) : -1;
  c.picture() = once;
  run_object_hook(ObjectHook::ControlInit, c.index(), key);
  return set;
}

namespace {

Answer on_hot_key(const Message& m) {
  const Control c = control_of_id(static_cast<int>(m.wparam));
  if (!is_hot_key(c)) return 0;
  if (c.value().as_int() == VK_ESCAPE && popup_menu_open()) {
    EndMenu();
    return 0;
  }
  const HWND window = to_handle<HWND>(c.parent_handle());
  const bool global = slot(Slot::global_hot_keys).as_bool();
  bool runs;
  if (slot(Slot::mdi_client).as_int() != 0) {
    const HWND client = to_handle<HWND>(slot(Slot::mdi_client));
    const auto child = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
    runs = window == child || slot(Slot::active_before_modal).as_int() != 0 ||
           window == GetActiveWindow() || global;
  } else {
    runs = window == GetForegroundWindow() || global;
  }
  if (runs) run_control_event(c.on_click(), c, "");
  return 0;
}

Answer on_timer(const Message& m) {
  const Control c = control_of_id(static_cast<int>(m.wparam));
  if (!c.in_use() || c.type().as_string() != "TIMER") return 0;
  if (c.picture().as_bool()) {
    KillTimer(to_handle<HWND>(c.parent_handle()), static_cast<UINT_PTR>(c.id().as_int()));
    c.enabled() = false;
  }
  if (c.visible().as_bool()) {
    run_control_event(c.on_click(), c, "");
  } else if (auto block = xb::Block::of(c.on_click());
             block &&
             !(slot(Slot::define_window_open).as_bool() && slot(Slot::mdi_client).as_int() == 0)) {
    block->eval({});
  }
  return 0;
}

const EventBranch hot_key_branch{WM_HOTKEY, on_hot_key};
const EventBranch timer_branch{WM_TIMER, on_timer};

// A timer stops when it is disabled and starts again when it is enabled.
void enable_timer(Control c, bool enabled) {
  const HWND window = to_handle<HWND>(c.parent_handle());
  const auto id = static_cast<UINT_PTR>(c.id().as_int());
  if (enabled) {
    SetTimer(window, id, static_cast<UINT>(c.value().as_int()), nullptr);
  } else {
    KillTimer(window, id);
  }
  c.enabled() = enabled;
}

// A timer's VALUE is its interval; setting it restarts the timer.
void set_timer_interval(Control c, const xb::Value& interval) {
  c.value() = interval;
  if (c.enabled().as_bool()) enable_timer(c, true);
}

const ControlKindRegistration timer_kind{ControlKind{
    .types = {"TIMER"},
    .get_value = [](Control c) { return c.value(); },
    .set_value = set_timer_interval,
    .enable = enable_timer,
}};

xb::Value determine_key_export(std::string_view name) {
  const KeyCombination k = determine_key(name);
  return xb::Value::array({k.key, k.modifiers});
}

void release_hot_key(std::string_view form, int modifiers, int key) {
  const Form f = form_named(form);
  const Control c = hot_key_of(to_handle<HWND>(f.handle()), modifiers, key);
  if (c.in_use()) erase_control(c, f);
}

xb::Value hot_key_block(std::string_view form, int modifiers, int key) {
  const Control c = hot_key_of(to_handle<HWND>(form_named(form).handle()), modifiers, key);
  return c.in_use() ? c.on_click() : xb::Value();
}

void push_key(int key) {
  keybd_event(static_cast<BYTE>(key), 0, 0, 0);
  keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
}

xb::Value press_keys(xb::Args args) {
  xb::Array pressed;
  for (std::size_t i = 0; i < args.count(); ++i)
    if (args[i].is_number()) {
      keybd_event(static_cast<BYTE>(args[i].as_int()), 0, 0, 0);
      pressed.push_back(args[i]);
    }
  for (std::size_t i = pressed.size(); i-- > 0;)
    keybd_event(static_cast<BYTE>(pressed[i].as_int()), 0, KEYEVENTF_KEYUP, 0);
  return pressed;
}

bool init_hot_key(HWND hwnd, int modifiers, int key, int id) {
  return RegisterHotKey(hwnd, id, static_cast<UINT>(modifiers), static_cast<UINT>(key)) != FALSE;
}
bool release_hot_key_native(HWND hwnd, int id) { return UnregisterHotKey(hwnd, id) != FALSE; }
bool init_timer(HWND hwnd, int id, int interval) {
  return SetTimer(hwnd, static_cast<UINT_PTR>(id), static_cast<UINT>(interval), nullptr) != 0;
}
bool kill_timer(HWND hwnd, int id) { return KillTimer(hwnd, static_cast<UINT_PTR>(id)) != FALSE; }

bool define_timer_export(std::string_view name, const xb::Value& form, std::optional<int> interval,
                         const xb::Value& action, bool once) {
  return define_timer(name, form, interval.value_or(1000), action, once);
}

void set_hot_key_value(HWND control, int value) {
  if ((value & 0xFFFF) != 0) SendMessageA(control, HKM_SETHOTKEY, value & 0xFFFF, 0);
  SendMessageA(control, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_ALT, 0));
}

int get_hot_key(HWND control) {
  return static_cast<int>(SendMessageA(control, HKM_GETHOTKEY, 0, 0) & 0xFFFF);
}

}  // namespace

const xb::Exports hot_keys_exports{
    xb::function<define_hot_key>("_DEFINEHOTKEY"),
    xb::function<set_hot_key_by_name>("_SETHOTKEYBYNAME"),
    xb::function<release_hot_key>("_RELEASEHOTKEY"),
    xb::function<hot_key_block>("_GETHOTKEYBLOCK"),
    xb::function<determine_key_export>("_DETERMINEKEY"),
    xb::function<push_key>("_PUSHKEY"),
    xb::raw("QVL_PRESSKEY", press_keys),
    xb::function<init_hot_key>("INITHOTKEY"),
    xb::function<release_hot_key_native>("RELEASEHOTKEY"),
    xb::function<define_timer_export>("_DEFINETIMER"),
    xb::function<init_timer>("INITTIMER"),
    xb::function<kill_timer>("KILLTIMER"),
    xb::function<set_hot_key_value>("SETHOTKEYVALUE"),
    xb::function<get_hot_key>("C_GETHOTKEY"),
};

}  // namespace velmora
