// MDI: the frame and child classes with their window procedures, the client window, the
// children's definer and procedure, and the functions that arrange, activate and close them.
#include "windows/mdi.hpp"

#include <algorithm>
#include <string>

#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "velmora/forms.hpp"
#include "windows/activation.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/events_command.hpp"
#include "windows/external_browse.hpp"
#include "windows/form_definition.hpp"
#include "windows/form_hooks.hpp"
#include "windows/form_lookup.hpp"
#include "windows/form_release.hpp"
#include "windows/hot_keys.hpp"
#include "windows/window_properties.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// The name is fixed, so one child class serves the frames of the whole process;
// register_mdi_window registers it and create_mdi_child asks the client for windows of it.
constexpr const char* child_class = "MdiChildWndClass";

// The handle is read from the slot on every call and is not cached, so code here always works with
// the client that the slot holds at that moment.
HWND client_window() { return to_handle<HWND>(slot(Slot::mdi_client)); }

// Both procedures reach their xBase function by name: the application may put its own in the
// way. The symbols are found once.
LRESULT call_by_symbol(const xb::Symbol& symbol, HWND hwnd, UINT message, WPARAM wparam,
                       LPARAM lparam) {
  // The order handle, message, wParam, lParam is the contract of EVENTS and MDIEVENTS. wParam
  // travels as unsigned and lParam as signed, which matches their Win32 types.
  xb::Value args[] = {handle_value(hwnd), static_cast<long long>(message),
                      static_cast<unsigned long long>(wparam), static_cast<long long>(lparam)};
  return static_cast<LRESULT>(xb::call(symbol, xb::Args(args, 4)).as_int());
}

// Gives each message of the frame to EVENTS first. A nonzero answer is final, while 0 means not
// handled and lets DefFrameProcA do its part, which an MDI frame needs for its menu, focus and
// sizing messages.
LRESULT CALLBACK mdi_frame_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  static const xb::Symbol& events_symbol = xb::intern("EVENTS");
  xb::ReentryGuard guard;
  const LRESULT r = guard.run(
      [&] { return call_by_symbol(events_symbol, hwnd, message, wparam, lparam); }, LRESULT{0});
  if (r != 0) return r;
  return DefFrameProcA(hwnd, client_window(), message, wparam, lparam);
}

// Works like the frame's procedure, but asks MDIEVENTS and falls back to DefMDIChildProcA. A
// handler that returns 0 therefore lets the default action happen: 0 for WM_CLOSE closes the child
// and 1 keeps it open.
LRESULT CALLBACK mdi_child_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  static const xb::Symbol& mdi_events_symbol = xb::intern("MDIEVENTS");
  xb::ReentryGuard guard;
  const LRESULT r = guard.run(
      [&] { return call_by_symbol(mdi_events_symbol, hwnd, message, wparam, lparam); }, LRESULT{0});
  // This comes after the xBase call, so that the call can still read the window's properties
  // during its last message, and before the test of the answer, so that a nonzero answer cannot
  // skip the release.
  if (message == WM_NCDESTROY) free_window_properties(hwnd);
  if (r != 0) return r;
  return DefMDIChildProcA(hwnd, message, wparam, lparam);
}

// A named icon of the resource module, else an icon file of that name; numbers are no names.
HICON mdi_icon(const xb::Value& icon) {
  // The resource is tried before the file, so a resource wins when both have the name. An empty
  // name, a value that is not text and a name found in neither place all end at the standard
  // application icon.
  if (icon.is_string() && !icon.as_string().empty()) {
    const std::string name = icon.to_std_string();
    if (HICON h = LoadIconA(resource_module(), name.c_str())) return h;
    if (auto h = static_cast<HICON>(
            LoadImageA(nullptr, name.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_LOADFROMFILE)))
      return h;
  }
  return LoadIconA(nullptr, IDI_APPLICATION);
}

// Makes a new brush on every call and returns null when the value is no colour, which callers take
// as the sign to use the system window colour.
HBRUSH mdi_background(const xb::Value& color) {
  if (auto c = array_to_color(color)) return CreateSolidBrush(colorref(*c));
  return nullptr;
}

[[noreturn]] void registration_failed(const char* text) {
  MessageBoxA(nullptr, text, "Error!", MB_ICONEXCLAMATION | MB_OK | MB_SYSTEMMODAL);
  // A run that cannot make its windows has failed: it does not end with code 0.
  ExitProcess(1);
}

}  // namespace

// Registers both classes with the same icon and cursor. The child class name does not vary, so a
// call while that class is still registered fails at the second RegisterClassA and ends the
// process.
HBRUSH register_mdi_window(const xb::Value& icon, const std::string& frame_class,
                           const xb::Value& color) {
  const HICON h_icon = mdi_icon(icon);
  const HBRUSH brush = mdi_background(color);
  // A class background may be a system colour index plus one in place of a real brush. Such a
  // value is no GDI object, so it is never returned or tracked as a brush.
  const auto system_window = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  WNDCLASSA frame{};
  frame.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  frame.lpfnWndProc = mdi_frame_proc;
  frame.hInstance = program_instance();
  frame.hIcon = h_icon;
  frame.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  frame.hbrBackground = brush ? brush : system_window;
  frame.lpszClassName = frame_class.c_str();
  if (!RegisterClassA(&frame)) registration_failed("Window MDI Registration Failed!");
  // Only the frame's brush is tracked and returned; it is null when the system colour is used.
  track_class_brush(brush);
  // The child class has a brush of its own: each class deletes its brush when unregistered.
  WNDCLASSA child{};
  child.cbWndExtra = 20;
  child.lpfnWndProc = mdi_child_proc;
  child.hInstance = program_instance();
  child.hIcon = h_icon;
  child.hCursor = frame.hCursor;
  const HBRUSH child_brush = mdi_background(color);
  child.hbrBackground = child_brush ? child_brush : system_window;
  child.lpszClassName = child_class;
  if (!RegisterClassA(&child)) registration_failed("Window MdiChild Registration Failed!");
  return brush;
}

// Builds the style bits from the form's options and creates the frame without WS_VISIBLE, so
// showing it is a separate step. On failure it reports and returns null, so the caller has to
// check the handle.
HWND create_mdi_frame(const std::string& title, int x, int y, int width, int height,
                      const FormWindowStyle& s, const std::string& class_name, HWND parent) {
  DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;
  DWORD ex_style = 0;
  // NOSIZE and NOSYSMENU take effect on a frame as on any form.
  if (!s.no_size) style |= WS_THICKFRAME;
  if (!s.no_sys_menu) style |= WS_SYSMENU;
  // Windows does not show the caption's help button together with a minimize or maximize box, so
  // asking for help leaves both boxes out whatever no_minimize and no_maximize say.
  if (!s.help_button) {
    if (!s.no_minimize) style |= WS_MINIMIZEBOX;
    if (!s.no_maximize) style |= WS_MAXIMIZEBOX;
  } else {
    ex_style |= WS_EX_CONTEXTHELP;
  }
  if (!s.no_caption) style |= WS_CAPTION;
  if (s.topmost) ex_style |= WS_EX_TOPMOST;
  if (s.vertical_scroll) style |= WS_VSCROLL;
  if (s.horizontal_scroll) style |= WS_HSCROLL;
  HWND hwnd = CreateWindowExA(ex_style, class_name.c_str(), title.c_str(), style, x, y, width,
                              height, parent, nullptr, program_instance(), nullptr);
  if (!hwnd)
    MessageBoxA(nullptr, "MDI Window Creation Failed!", "Error!",
                MB_ICONEXCLAMATION | MB_OK | MB_SYSTEMMODAL);
  return hwnd;
}

// Creates the client with zero size; size_mdi_client has to give it its area afterwards.
HWND create_mdi_client(HWND frame) {
  CLIENTCREATESTRUCT ccs{};
  // The window menu is the frame menu's second-last submenu (none while the frame is created).
  if (HMENU menu = GetMenu(frame)) {
    const int count = GetMenuItemCount(menu);
    // Submenu positions count from 0: in a menu bar of four items, count - 2 is 2, the third item.
    // With fewer than two items the handle stays null and no list of children is added to a menu.
    if (count >= 2) ccs.hWindowMenu = GetSubMenu(menu, count - 2);
  }
  ccs.idFirstChild = 0;
  HWND client = CreateWindowExA(
      0, "mdiclient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0,
      0, 0, 0, frame, reinterpret_cast<HMENU>(3244), program_instance(), &ccs);
  ShowWindow(client, SW_SHOW);
  return client;
}

// Gives the client the full width of the frame and the height from top down to the status bar, or
// to the frame's bottom edge without one. With a client area of 800 by 600, top 30 and a bar
// starting at 578, it is placed at 0,30 with size 800 by 548; without the bar the height is 570.
void size_mdi_client(HWND frame, HWND status_bar, HWND client, int top) {
  RECT r{};
  GetClientRect(frame, &r);
  if (status_bar && IsWindow(status_bar)) {
    RECT bar{};
    GetWindowRect(status_bar, &bar);
    // GetWindowRect answers in screen coordinates, while MoveWindow on a child needs those of its
    // parent, so the bar's top edge is converted first.
    POINT p{bar.left, bar.top};
    ScreenToClient(frame, &p);
    r.bottom = p.y;
  }
  MoveWindow(client, r.left, top, r.right - r.left, r.bottom - top, TRUE);
}

// --- children -------------------------------------------------------------------------------

namespace {

// Grows only when a child with a caption has no title, so the numbers run on through the whole
// process and are not reused after a child closes.
int untitled_number = 0;

// Asks the client to make the child, then adjusts its style and shows it. Returns null when the
// client refuses. The child procedure already receives messages inside the WM_MDICREATE call,
// before the caller has the handle.
HWND create_mdi_child(HWND client, const std::string& title, int x, int y, int width, int height,
                      bool no_minimize, bool no_maximize, bool no_caption, bool vertical_scroll,
                      bool horizontal_scroll) {
  std::string text;
  // A child without a caption gets an empty title and uses up no number. Given titles are cut to
  // 149 characters.
  if (!no_caption)
    text = title.empty() ? "Untitled" + std::to_string(++untitled_number) : title.substr(0, 149);
  MDICREATESTRUCTA mcs{};
  mcs.szClass = child_class;
  mcs.szTitle = text.c_str();
  mcs.hOwner = program_instance();
  mcs.x = x;
  mcs.y = y;
  mcs.cx = width;
  mcs.cy = height;
  mcs.style = (vertical_scroll ? WS_VSCROLL : 0) | (horizontal_scroll ? WS_HSCROLL : 0);
  auto child =
      reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  if (!child) return nullptr;
  // The client adds the caption, the sizing border and both boxes to an ordinary MDI child by
  // itself, so unwanted parts can only be taken away once the window exists.
  LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
  if (no_minimize) style &= ~WS_MINIMIZEBOX;
  if (no_maximize) style &= ~WS_MAXIMIZEBOX;
  if (no_caption) style &= ~WS_CAPTION;
  SetWindowLongPtrA(child, GWL_STYLE, style);
  ShowWindow(child, SW_SHOW);
  return child;
}

// The name of the child just defined, for END WINDOW.
std::string defined_child;

// A name that starts like a live form's name (xBase's non-exact comparison) takes a number.
bool name_taken(const std::string& name) {
  // Form indexes start at 1. The test is whether a live name begins with the new one: with "Doc_1"
  // alive, "Doc" is taken, but with only "Doc" alive, "Doc_1" is free. An empty name is taken as
  // soon as any form is alive.
  for (int i = 1; i <= Form::count(); ++i) {
    const Form f(i);
    if (f.in_use() && f.name().as_string().starts_with(name)) return true;
  }
  return false;
}

}  // namespace

// Opens the definition of a child: picks a name, checks the surroundings, creates the window and
// stores its form entry. end_mdi_child_window must follow, because the slots set here stay set
// until then. A refused definition returns null before any slot has changed.
HWND define_mdi_child_window(const MdiChildWindowOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINECHILDMDIWINDOW", caller);
  // 1. The name.
  const int n = static_cast<int>(slot(Slot::mdi_child_count).as_int()) + 1;
  std::string name = trimmed(o.name.value_or(slot(Slot::default_window_name).to_std_string()));
  // With two children counted so far, "Doc" becomes "Doc_3". Strict mode adds the number even when
  // the name is free.
  if (slot(Slot::strict_mode).as_bool() || name_taken(name)) name += "_" + std::to_string(n);
  // 2. The checks.
  if (!form_of_type_exists("A")) return refuse("Main Window Is Not Defined."), nullptr;
  // The numbered name is checked as well, since a form may already bear exactly that name.
  if (form_named(name).in_use()) return refuse("Window: " + name + " already defined."), nullptr;
  if (!slot(Slot::mdi_frame_defined).as_bool())
    return refuse("MdiChild Windows can be defined only inside MDI Window."), nullptr;
  // 3. The child becomes the form being defined.
  slot(Slot::define_font_name) =
      o.font_name ? xb::Value(*o.font_name) : slot(Slot::default_font_name);
  slot(Slot::define_font_size) =
      o.font_size ? xb::Value(*o.font_size) : slot(Slot::default_font_size);
  push_outer_definition(OuterDefinition::MdiChild);
  // Must be set before the window is created: creation sends move, size and activation messages,
  // and mdi_events runs no event blocks for them while this is true.
  slot(Slot::mdi_child_defining) = true;
  slot(Slot::define_form_name) = name;
  slot(Slot::define_window_open) = true;
  defined_child = name;
  // 4. The window, inside the client of a known frame.
  const Form frame_form = form_named(slot(Slot::mdi_frame_name).as_string());
  HWND hwnd = nullptr;
  xb::Value back_color = xb::Value::array({-1, -1, -1});
  // Without a live frame no window is made, yet the definition goes on and the entry is stored
  // with a null handle and the placeholder colour.
  if (frame_form.in_use()) {
    hwnd = create_mdi_child(client_window(), o.title, o.col.value_or(CW_USEDEFAULT),
                            o.row.value_or(CW_USEDEFAULT), o.width.value_or(CW_USEDEFAULT),
                            o.height.value_or(CW_USEDEFAULT), o.no_minimize, o.no_maximize,
                            o.no_caption, o.vertical_scroll, o.horizontal_scroll);
    set_window_property(hwnd, "PROP_CFILE", o.title.empty() ? "No Title" : o.title);
    set_window_property(hwnd, "PROP_FORMNAME", name);
    set_window_property(hwnd, "PROP_MODIFIED", false);
    back_color = frame_form.back_color();
    set_window_cursor(hwnd, o.cursor);
  }
  // 5. Its tooltip window. (The child class already paints the frame's colour.)
  const HWND tooltip = hwnd && form_hooks().create_form_tooltip
                           ? form_hooks().create_form_tooltip(hwnd, true)
                           : nullptr;
  // 6. The entry.
  slot(Slot::mdi_child_count) = n;
  // The ON ACTIVATE block is kept in the on_mouse_click field, which is where mdi_events looks for
  // it on WM_MDIACTIVATE. Type "Y" marks a child, as "A" marks the main window.
  const Form f = allocate_form_entry(FormEntryValues{
      .name = name,
      .hwnd = hwnd,
      .type = "Y",
      .parent = to_handle<HWND>(frame_form.handle()),
      .on_release = block_or_empty(o.on_release),
      .on_init = block_or_empty(o.on_init),
      .tooltip = tooltip,
      .on_size = block_or_empty(o.on_size),
      .on_mouse_click = block_or_empty(o.on_activate),
      .on_mouse_move = block_or_empty(o.on_mouse_move),
      .back_color = back_color,
      .on_got_focus = block_or_empty(o.on_got_focus),
      .on_lost_focus = block_or_empty(o.on_lost_focus),
      .focused_or_flash_exit = o.flag,
      .on_maximize = block_or_empty(o.on_maximize),
      .on_minimize = block_or_empty(o.on_minimize),
      .on_restore = "",
      .on_interactive_close = block_or_empty(o.on_interactive_close),
      .min_max_info = xb::Value::array(),
      .extra = xb::Value::array(),
  });
  // The entry must exist before these two calls, since both refer to it by its index.
  set_this_form_info(f.index());
  run_object_hook(ObjectHook::FormInit, f.index(), form_key(name));
  return hwnd;
}

namespace {

// The MDI children of the client, in window order.
std::vector<HWND> mdi_children() {
  std::vector<HWND> children;
  const HWND client = client_window();
  if (!client) return children;
  // Windows that have an owner are skipped: the client also holds the icon titles of minimized
  // children, and these are no children themselves.
  for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (GetWindow(h, GW_OWNER) == nullptr) children.push_back(h);
  return children;
}

// Shows a defined child, marks it active, runs its init procedure, refreshes its data controls and
// then sets the focus. An unknown name, a child already active or an open modal window is a fatal
// error, checked before anything changes.
void activate_mdi_window(std::string_view name) {
  const std::string text(name);
  const Form f = form_named(name);
  if (!f.in_use()) return (void)fatal_error("Window " + text + " is not defined.");
  if (f.active().as_bool()) return (void)fatal_error("Window " + text + " already active.");
  if (slot(Slot::modal_active).as_bool())
    return (void)fatal_error(text +
                             ": Non Modal Windows can't be activated when a modal window is "
                             "active.");
  const HWND h = to_handle<HWND>(f.handle());
  if (!f.hidden().as_bool()) {
    ShowWindow(h, SW_SHOW);
    if (slot(Slot::strict_mode).as_bool()) {
      // In strict mode the focus goes to the client first and then to the child, so the child
      // receives it as a fresh change of focus.
      SetFocus(client_window());
      SetFocus(h);
    }
  }
  set_activation_flag(f);
  process_init_procedure(f);
  refresh_data_controls(f);
  // The general focus rule applies only when no split child has taken the focus.
  if (!set_focused_split_child(f)) set_activation_focus(f);
  // Tab and Shift+Tab move between the child's controls.
  define_hot_key(xb::Value(text), 0, VK_TAB, xb::Block([] { set_next_focus(false); }));
  define_hot_key(xb::Value(text), MOD_SHIFT, VK_TAB, xb::Block([] { set_next_focus(true); }));
}

}  // namespace

void end_mdi_child_window() {
  // A copy is used so that the name stays the same even if code run by the activation defines
  // another child and overwrites defined_child.
  const std::string name = defined_child;
  activate_mdi_window(name);
  pop_outer_definition();
  // Cleared last, so the moves, sizes and activations caused by showing the child still run no
  // event blocks. From here on they do.
  slot(Slot::mdi_child_defining) = false;
}

namespace {

// The close decision of a child: 1 keeps it, 0 lets it close.
int mdi_child_close(HWND hwnd) {
  const Form f = form_of_window(hwnd);
  if (!f.in_use()) return 0;
  const xb::Value allowed =
      run_window_event(f.on_interactive_close(), f, "WINDOW_ONINTERACTIVECLOSE");
  // Only a logical false from a real block keeps the child. A block that returns nothing or
  // another type does not stop the close.
  if (allowed.is_logical() && !allowed.as_bool() && f.on_interactive_close().is_block()) return 1;
  if (!interactive_close_confirmed(f.type().as_string() == "A")) return 1;
  // Reached only after both checks have agreed, so the release block does not run for a child that
  // stays. The flag remains set until destroy_mdi_child clears it.
  if (f.on_release().is_block()) {
    slot(Slot::window_releasing) = true;
    run_window_event(f.on_release(), f, "WINDOW_RELEASE");
  }
  return 0;
}

void destroy_active_mdi(HWND child) {
  SendMessageA(client_window(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
}

// Takes the decision directly without sending WM_CLOSE, so the Escape key test in mdi_events does
// not apply here.
void close_active_mdi() {
  if (HWND child = active_mdi_child(); child && mdi_child_close(child) == 0)
    destroy_active_mdi(child);
}

void mdi_child_close_all() {
  // The children are collected before the loop because destroying one changes the window chain. A
  // child that refuses stays open and the loop goes on with the next.
  for (HWND child : mdi_children())
    if (mdi_child_close(child) == 0) destroy_active_mdi(child);
}

void mdi_child_restore_all() {
  for (HWND child : mdi_children())
    SendMessageA(client_window(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
}

// The name must match exactly, including case; when no child has it, nothing happens.
void activate_mdi_child_window(std::string_view name) {
  for (HWND child : mdi_children())
    if (mdi_child_form_name(child) == name)
      SendMessageA(client_window(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
}

HWND get_active_mdi_handle() { return active_mdi_child(); }

void mdi_windows_tile(bool vertical) {
  SendMessageA(client_window(), WM_MDITILE, vertical ? MDITILE_VERTICAL : MDITILE_HORIZONTAL, 0);
}
void mdi_windows_cascade() { SendMessageA(client_window(), WM_MDICASCADE, 0, 0); }
void mdi_windows_icons() { SendMessageA(client_window(), WM_MDIICONARRANGE, 0, 0); }
void mdi_windows_restore(HWND child) {
  SendMessageA(client_window(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
}
void mdi_windows_activate(HWND child) {
  if (client_window())
    SendMessageA(client_window(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
}

// WM_DESTROY of a child: no brush and no activation of its own, so no loop ends.
void destroy_mdi_child(HWND hwnd) {
  const Form f = form_of_window(hwnd);
  remove_qvl_properties(hwnd);
  for (const char* name : {"PROP_CFILE", "PROP_FORMNAME", "PROP_MODIFIED"})
    remove_window_property(hwnd, name);
  if (!f.in_use()) return;
  erase_form_controls(f);
  close_form_tooltip(f);
  // The name is read from the entry, so this has to come before f.free().
  names_list_delete(form_key(f.name().as_string()));
  f.free();
  slot(Slot::window_releasing) = false;
}

bool child_defining() { return slot(Slot::mdi_child_defining).as_bool(); }

// The MDIEVENTS function that mdi_child_proc calls. Its 0 passes the message on to
// DefMDIChildProcA, and any other value becomes the final answer.
xb::Value mdi_events(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const Form f = form_of_window(hwnd);
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP: external_browse_event(hwnd, message, wparam, lparam); return 0;
    case WM_MOUSEWHEEL:
      return static_cast<long long>(
          external_browse_event(hwnd, message, wparam, lparam).value_or(0));
    case WM_MDIACTIVATE:
      // Both the child losing activation and the one gaining it get this message. lParam holds the
      // one gaining it, so the block runs once for each switch.
      if (!child_defining() && reinterpret_cast<HWND>(lparam) == hwnd)
        run_window_event(f.on_mouse_click(), f, "");
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    // These skip EVENTS but still reach the default procedure, which derives WM_SIZE and WM_MOVE
    // from WM_WINDOWPOSCHANGED.
    case WM_CREATE: return 0;
    case WM_MOVE:
      if (!child_defining()) run_window_event(f.on_move(), f, "");
      return 0;
    case WM_SIZE:
      if (!child_defining()) {
        const bool sizable = (GetWindowLongA(hwnd, GWL_STYLE) & WS_THICKFRAME) != 0;
        if (wparam == SIZE_MAXIMIZED) {
          run_window_event(f.on_maximize(), f, "");
        } else if (wparam == SIZE_MINIMIZED) {
          // Restoring runs on_restore only for a child without a sizing border. A child with
          // WS_THICKFRAME gets on_size instead, the same as for dragging its edge.
          run_window_event(f.on_minimize(), f, "");
        } else if (wparam == SIZE_RESTORED && !sizable) {
          run_window_event(f.on_restore(), f, "");
        } else {
          run_window_event(f.on_size(), f, "");
        }
      }
      return 0;
    // Escape held down answers 1, so the key cannot close a child, and the close blocks are not
    // run.
    case WM_CLOSE: return GetKeyState(VK_ESCAPE) < 0 ? 1 : mdi_child_close(hwnd);
    case WM_DESTROY: destroy_mdi_child(hwnd); return 0;
    default:
      // EVENTS' answer is not used: DefMDIChildProc always runs for the rest.
      events(hwnd, message, wparam, lparam);
      return 0;
  }
}

void size_client_window(HWND frame, HWND status_bar, HWND client, int top) {
  size_mdi_client(frame, status_bar, client, top);
}

HBRUSH register_mdi_window_export(const xb::Value& icon, std::string_view frame_class,
                                  const xb::Value& color) {
  return register_mdi_window(icon, std::string(frame_class), color);
}

// Maps positional xBase arguments, counted from 0, to the style. The class name and parent at 11
// and 12 sit between the flags, so the numbering of the flags jumps from 10 to 13.
HWND init_mdi_window(xb::Args a) {
  const FormWindowStyle style{
      .no_minimize = a[5].as_bool(),
      .no_maximize = a[6].as_bool(),
      .no_size = a[7].as_bool(),
      .no_sys_menu = a[8].as_bool(),
      .no_caption = a[9].as_bool(),
      .topmost = a[10].as_bool(),
      .vertical_scroll = a[13].as_bool(),
      .horizontal_scroll = a[14].as_bool(),
      .help_button = a[15].as_bool(),
  };
  return create_mdi_frame(a[0].to_std_string(), static_cast<int>(a[1].as_int()),
                          static_cast<int>(a[2].as_int()), static_cast<int>(a[3].as_int()),
                          static_cast<int>(a[4].as_int()), style, a[11].to_std_string(),
                          to_handle<HWND>(a[12]));
}

HWND init_mdi_child_window(xb::Args a) {
  return create_mdi_child(to_handle<HWND>(a[0]), a[1].to_std_string(),
                          static_cast<int>(a[2].as_int()), static_cast<int>(a[3].as_int()),
                          static_cast<int>(a[4].as_int()), static_cast<int>(a[5].as_int()),
                          a[6].as_bool(), a[7].as_bool(), a[8].as_bool(), a[9].as_bool(),
                          a[10].as_bool());
}

void end_mdi_child_export() { end_mdi_child_window(); }

}  // namespace

// The names are the interface to xBase code. MDIEVENTS must also match the symbol that
// mdi_child_proc interns, or the children's messages no longer arrive here.
const xb::Exports mdi_exports{
    xb::function<register_mdi_window_export>("REGISTERMDIWINDOW"),
    xb::raw("INITMDIWINDOW", [](xb::Args a) { return handle_value(init_mdi_window(a)); }),
    xb::function<create_mdi_client>("INITMDICLIENTWINDOW"),
    xb::raw("INITMDICHILDWINDOW",
            [](xb::Args a) { return handle_value(init_mdi_child_window(a)); }),
    xb::function<size_client_window>("SIZECLIENTWINDOW"),
    xb::function<mdi_events>("MDIEVENTS"),
    definer<define_mdi_child_window>("_DEFINECHILDMDIWINDOW"),
    xb::function<end_mdi_child_export>("_ENDMDICHILDWINDOW"),
    xb::function<activate_mdi_window>("_ACTIVATEMDIWINDOW"),
    xb::function<mdi_child_close>("_MDICHILDCLOSE"),
    xb::function<close_active_mdi>("_CLOSEACTIVEMDI"),
    xb::function<mdi_child_close_all>("_MDICHILDCLOSEALL"),
    xb::function<mdi_child_restore_all>("_MDICHILDRESTOREALL"),
    xb::function<activate_mdi_child_window>("ACTIVATEMDICHILDWINDOW"),
    xb::function<get_active_mdi_handle>("GETACTIVEMDIHANDLE"),
    xb::function<destroy_active_mdi>("DESTROYACTIVEMDI"),
    xb::function<mdi_windows_tile>("_MDIWINDOWSTILE"),
    xb::function<mdi_windows_cascade>("_MDIWINDOWSCASCADE"),
    xb::function<mdi_windows_icons>("_MDIWINDOWSICONS"),
    xb::function<mdi_windows_restore>("_MDIWINDOWSRESTORE"),
    xb::function<mdi_windows_activate>("_MDIWINDOWSACTIVATE"),
};

}  // namespace velmora
