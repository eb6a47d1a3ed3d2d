// Get boxes ("GETBOX"): the definer, the native window with its action buttons, and the
// subclass that hands every key, clipboard and focus message to the Get engine, which edits
// the buffer and writes it back into the window.
#include <unordered_map>

#include "controlcore/control_definition.hpp"
#include "controls/edit_events.hpp"
#include "controls/family_steps.hpp"
#include "controls/get_engine.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "velmora/get_boxes.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

constexpr UINT validation_request = 1074;
// Posted by the box to itself on gaining the focus, and answered in get_events by set_caret. The
// validation request has no case there, so it goes on to the next procedure.
constexpr UINT caret_request = 1075;

// Elements of the type record.
enum Record : std::size_t {
  // Set to 1 when the box gains the focus and passed to type_character with a typed character;
  // on_char stores back whatever the engine leaves in it.
  first_key = 0,
  read_only = 1,
  // The latest key or character code; on_char puts it back to 0 once a printable character
  // arrives.
  last_key = 2,
  editable = 8,
};

// The Get of each get box, by control entry.
std::unordered_map<int, GetEngine>& engines() {
  // Adding a box does not move the other entries of an unordered_map, so a GetEngine pointer stays
  // good when an ON CHANGE block defines another box meanwhile.
  static std::unordered_map<int, GetEngine> table;
  return table;
}

GetEngine* engine_of(Control c) {
  const auto it = engines().find(c.index());
  return it == engines().end() ? nullptr : &it->second;
}

// Returns a reference into the stored array, so an assignment through it changes the control's own
// record. A missing or short record yields a shared stand-by value instead.
xb::Value& record(Control c, Record r) {
  static xb::Value none;
  const xb::ArrayData* a = c.type_record().array_data();
  return a && r < a->items.size() ? const_cast<xb::Value&>(a->items[r]) : none;
}

bool is_editable(Control c) {
  return !record(c, read_only).as_bool() && record(c, editable).as_bool();
}
bool is_editable_now(Control c) { return is_editable(c); }

// The focus colours all get boxes share, and the colours they replace in the box that has the
// focus.
struct FocusColours {
  bool on = false;
  xb::Value back = xb::Value::array({235, 235, 145});
  // NIL keeps the text colour of the box as it is.
  xb::Value fore;
  xb::Value saved_back, saved_fore;
  bool saved = false;  // the colours of the box that has the focus colours now (NIL ones too)
};

FocusColours& focus_colours() {
  static FocusColours colours;
  return colours;
}

// A colour given as a block is evaluated anew each time a box gains the focus, so it can depend on
// the state of the moment.
xb::Value colour_now(const xb::Value& colour) {
  if (auto block = xb::Block::of(colour)) return (*block)();
  return colour;
}

// A colour of the control replaced by the focus colour: a three-colour array gets only its third
// element replaced.
xb::Value replaced(const xb::Value& current, const xb::Value& focus) {
  const xb::ArrayData* a = current.array_data();
  // The first element tells the two forms apart: in {r, g, b} it is a number and the whole colour
  // is replaced, in an array of three colours it is itself an array.
  if (a && a->items.size() == 3 && a->items[0].is_array()) {
    xb::Value copy = xb::Value::array({a->items[0], a->items[1], focus});
    return copy;
  }
  return focus;
}

void apply_focus_colours(Control c, HWND h) {
  FocusColours& f = focus_colours();
  if (!f.on || !is_editable_now(c)) return;
  // The old colours must be saved before the assignments below, since replaced() builds on them
  // and restore_colours has no other source for them.
  f.saved_back = c.back_color();
  f.saved_fore = c.font_color();
  f.saved = true;
  c.back_color() = replaced(c.back_color(), colour_now(f.back));
  if (!f.fore.is_nil()) c.font_color() = replaced(c.font_color(), colour_now(f.fore));
  InvalidateRect(h, nullptr, TRUE);
}

void restore_colours(Control c, HWND h) {
  FocusColours& f = focus_colours();
  // Without a saved pair, as after a read-only box had the focus, there is nothing to put back,
  // and the colours stay untouched.
  if (!f.on || !f.saved) return;
  c.back_color() = f.saved_back;
  c.font_color() = f.saved_fore;
  f.saved_back = xb::Value();
  f.saved_fore = xb::Value();
  f.saved = false;
  InvalidateRect(h, nullptr, TRUE);
}

// The low bit of a key state is its toggle, the high bit tells whether the key is held down.
bool insert_on() { return (GetKeyState(VK_INSERT) & 1) != 0; }
bool key_down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Positions are 0-based and the end lies after the last selected character, while the engine
// counts from 1. With the caret before the third character both are 2, and callers pass end + 1 =
// 3 to the engine.
void selection(HWND h, int& start, int& end) {
  DWORD s = 0, e = 0;
  SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

// The buffer in the window: one "*" per character of the trimmed text in a password box.
void show_text(HWND h, const std::string& text) {
  if ((GetWindowLongA(h, GWL_STYLE) & ES_PASSWORD) != 0)
    write_own_text(h, std::string(xb::trim_right(text).size(), '*'));
  else
    write_own_text(h, text);
}

void show(HWND h, const GetEngine& g) {
  show_text(h, g.buffer());
  // Rewriting the text loses the caret, so it is set again from the engine: position 3 becomes
  // offset 2, and anything below 1 becomes 0.
  const int caret = std::max(0, g.pos() - 1);
  SendMessageA(h, EM_SETSEL, static_cast<WPARAM>(caret), caret);
}

void set_caret(HWND h) {
  DestroyCaret();
  // The old caret is already gone here, so a read-only box is left without one.
  if ((GetWindowLongA(h, GWL_STYLE) & ES_READONLY) != 0) return;
  RECT r{};
  GetClientRect(h, &r);
  const HDC dc = GetDC(h);
  const auto old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  // The taller of the font and 85 percent of the client height: a client area 30 high with a 16
  // pixel font gives 25.
  const int height = std::max(static_cast<int>(tm.tmHeight),
                              static_cast<int>(0.85 * static_cast<double>(r.bottom - r.top)));
  // A thin line while Insert is on, a block one average character wide in overwrite mode.
  const int width =
      insert_on() ? GetSystemMetrics(SM_CXBORDER) : std::max(1, int(tm.tmAveCharWidth));
  CreateCaret(h, nullptr, width, height);
  ShowCaret(h);
}

void next_focus(bool previous) {
  const HWND form = GetActiveWindow();
  const HWND next = GetNextDlgTabItem(form, GetFocus(), previous ? TRUE : FALSE);
  // SetFocus sends the focus messages before it returns, so the leaving box has already run
  // on_kill_focus when this call ends.
  if (next) SetFocus(next);
}

void put_on_clipboard(HWND h, const std::string& text) {
  if (!OpenClipboard(h)) return;
  EmptyClipboard();
  // The clipboard takes only moveable memory for text, and the extra byte holds the terminator.
  if (const HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (auto* p = static_cast<char*>(GlobalLock(mem))) {
      std::copy(text.begin(), text.end(), p);
      p[text.size()] = '\0';
      GlobalUnlock(mem);
      // After a successful call the system owns the memory; it is freed here only when the
      // clipboard refused it.
      if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
    } else {
      GlobalFree(mem);
    }
  }
  CloseClipboard();
}

std::string clipboard_text(HWND h) {
  std::string text;
  if (!OpenClipboard(h)) return text;
  // The handle stays the clipboard's property: the text is copied and the memory unlocked, not
  // freed. No text, or a clipboard that cannot be opened, gives "".
  if (const HANDLE mem = GetClipboardData(CF_TEXT)) {
    if (const auto* p = static_cast<const char*>(GlobalLock(mem))) {
      text = p;
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  return text;
}

bool is_password(HWND h) { return (GetWindowLongA(h, GWL_STYLE) & ES_PASSWORD) != 0; }

void copy_selection(HWND h, const GetEngine& g) {
  int s = 0, e = 0;
  selection(h, s, e);
  // The engine is told about a password box and may return nothing; the clipboard then keeps its
  // content.
  if (const auto text = g.copy_text(s, e, is_password(h))) put_on_clipboard(h, *text);
}

// Deletes the selection, or with none the character at the cursor.
void delete_selection(HWND h, GetEngine& g, bool at_cursor_only_when_editable) {
  int s = 0, e = 0;
  selection(h, s, e);
  if (s != e) {
    // The engine removes the selection backwards from its end. For start 1 and end 3 it begins at
    // position 4 and backspaces until it stands at 2.
    g.set_pos(e + 1);
    if (e >= static_cast<int>(g.buffer().size())) g.delete_char();
    while (g.pos() > s + 1) {
      const int before = g.pos();
      g.back_space();
      // Ends the loop when a backspace no longer moves the position; without this it would never
      // finish.
      if (g.pos() == before) break;
    }
  } else if (!at_cursor_only_when_editable || g.is_editable(g.pos())) {
    g.delete_char();
  }
}

// Slot 142 follows every accepted edit; a change the user made runs ON CHANGE, and a field-bound
// box that saves on change then writes its field (not a bad date; with an ON CHANGE block only
// when it answered .T.).
void mirror(Control c, const GetEngine& g) {
  c.value() = g.value();
  // A value set by the program while the focus is elsewhere is copied but neither runs ON CHANGE
  // nor writes the field.
  if (!g.changed() || GetFocus() != to_handle<HWND>(c.handle())) return;
  const bool has_block = c.on_change().is_block();
  const bool answer = run_control_event(c.on_change(), c, "CONTROL_ONCHANGE");
  const xb::ArrayData* r = c.type_record().array_data();
  // The tenth element is the save-on-change flag that define_get_box puts last; a shorter record
  // counts as off.
  const bool save = r && r->items.size() >= 10 && r->items[9].as_bool();
  if (save && c.page_map().is_string() && !g.bad_date() && (!has_block || answer))
    assign_field(c.page_map().as_string(), g.value());
}

LRESULT on_char(Control c, HWND h, GetEngine& g, WPARAM ch, LPARAM lparam) {
  int s = 0, e = 0;
  selection(h, s, e);
  // Typing starts at the end of the selection, whatever position the engine held; arrows and mouse
  // move the caret in the window without telling the engine.
  g.set_pos(e + 1);
  record(c, last_key) = static_cast<long long>(ch);
  const bool can_edit = is_editable(c);
  // WM_CHAR delivers Ctrl with a letter as the letter's place in the alphabet: Ctrl+A is 1, Ctrl+C
  // 3, Ctrl+V 22, Ctrl+X 24, Ctrl+Y 25 and Ctrl+Z 26. Backspace is 8, Tab 9, Enter 13.
  switch (ch) {
    case 1: SendMessageA(h, EM_SETSEL, 0, -1); return 0;
    case 22: SendMessageA(h, WM_PASTE, 0, 0); return 0;
    case 3: copy_selection(h, g); return 0;
    case 24:
      if (can_edit && g.type() != 'L') {
        // The copy comes first, because it needs the selected characters still in the engine's
        // buffer.
        copy_selection(h, g);
        delete_selection(h, g, false);
        g.assign();
        mirror(c, g);
        show(h, g);
      }
      return 0;
    case 25:
      if (can_edit && g.type() != 'L') {
        g.del_end();
        g.assign();
        mirror(c, g);
        show(h, g);
      }
      return 0;
    case 26:
      if (can_edit) {
        g.undo();
        mirror(c, g);
        show(h, g);
      }
      return 0;
    case 13:
    case 9:
      // A bad date holds the focus in the box, with the caret at the start; otherwise Enter and
      // Tab both move on, and Shift reverses the direction.
      if (can_edit && g.bad_date()) {
        g.set_pos(1);
        show(h, g);
      } else {
        next_focus(key_down(VK_SHIFT));
      }
      return 0;
    case 8:
      // A real keystroke carries at least a repeat count in lparam, so a backspace sent with 0
      // there is ignored.
      if (lparam != 0 && can_edit && g.type() != 'L') {
        if (s != e)
          delete_selection(h, g, false);
        else if (g.pos() > static_cast<int>(g.buffer().size()))
          g.delete_char();
        else
          g.back_space();
        g.assign();
        mirror(c, g);
        show(h, g);
      }
      return 0;
    default: break;
  }
  if (ch < 32 || ch > 255) return 0;
  record(c, last_key) = 0;
  if (!can_edit) return 0;
  // A typed character replaces the selection, so the selection goes first and the engine is then
  // at its start.
  if (s != e) delete_selection(h, g, false);
  int flag = static_cast<int>(record(c, first_key).as_int());
  g.type_character(static_cast<char>(ch), insert_on(), flag);
  record(c, first_key) = flag;
  mirror(c, g);
  show(h, g);
  return 0;
}

LRESULT on_key_down(Control c, HWND h, GetEngine& g, WPARAM key) {
  // The decimal keys leave here before the position or last key is touched; their character is
  // dealt with in on_char.
  if (key == VK_DECIMAL || key == VK_OEM_PERIOD) return 0;
  int s = 0, e = 0;
  selection(h, s, e);
  g.set_pos(e + 1);
  record(c, last_key) = static_cast<long long>(key);
  const bool ctrl = key_down(VK_CONTROL), shift = key_down(VK_SHIFT);
  switch (key) {
    case VK_ESCAPE:
      if (record(c, read_only).as_bool()) return 0;
      // When escape() returns true the box is redrawn with the caret at the start; otherwise
      // Escape leaves the box like Tab does.
      if (g.escape()) {
        mirror(c, g);
        show(h, g);
        SendMessageA(h, EM_SETSEL, 0, 0);
      } else {
        next_focus(false);
      }
      return 1;
    case VK_INSERT:
      if (ctrl) {
        copy_selection(h, g);
      } else if (shift) {
        SendMessageA(h, WM_PASTE, 0, 0);
      } else {
        // Plain Insert has just switched the typing mode, and the caret's shape has to follow it.
        set_caret(h);
      }
      return 0;
    case VK_UP:
    case VK_DOWN:
      // With Ctrl the arrows step the value by one, Up adding and Down subtracting. Plain arrows
      // change the focus, unless the date is bad.
      if (ctrl) {
        if (is_editable(c)) {
          g.step(key == VK_UP ? +1 : -1);
          mirror(c, g);
          show(h, g);
        }
      } else if (!shift && !g.bad_date()) {
        next_focus(key == VK_UP);
      }
      return 1;
    case VK_DELETE:
      if (is_editable(c) && g.type() != 'L') {
        delete_selection(h, g, true);
        g.assign();
        mirror(c, g);
        show(h, g);
      }
      return 1;
    default: return 0;  // arrows, Home and End: the edit's own procedure moves the caret
  }
}

LRESULT on_paste(Control c, HWND h, GetEngine& g) {
  if (!is_editable(c)) return 1;
  int s = 0, e = 0;
  selection(h, s, e);
  if (s != e) delete_selection(h, g, false);
  // Deleting the selection leaves its start where it was, so pasting begins at start + 1 in the
  // engine's count.
  g.set_pos(s + 1);
  // A flag of its own, so pasting neither reads nor changes the first-key state kept for typing.
  int flag = 1;
  for (const char ch : clipboard_text(h)) {
    // Text longer than the buffer is cut off: the loop stops once the position passes the end or
    // the engine reports the box typed out.
    if (g.pos() > static_cast<int>(g.buffer().size()) || g.type_out()) break;
    g.type_character(ch, insert_on(), flag);
  }
  g.assign();
  mirror(c, g);
  show(h, g);
  return 1;
}

void on_set_focus(Control c, HWND h, GetEngine& g) {
  g.set_focus();
  record(c, first_key) = 1;
  apply_focus_colours(c, h);
  show(h, g);
  // Posted, not called: the edit's own procedure handles WM_SETFOCUS after this and creates its
  // caret, which the later request then replaces.
  PostMessageA(h, caret_request, 0, 0);
}

void on_kill_focus(Control c, HWND h, GetEngine& g) {
  // Pending typing must reach the value before the date check and before the buffer is rebuilt
  // from that value.
  if (g.edited()) g.assign();
  if (g.type() == 'D' && g.bad_date()) {
    g.set_value(xb::Value(xb::Date{}));
  } else {
    // Setting the value to itself makes the engine rebuild its buffer, so the box shows the value
    // and not the raw typing.
    g.set_value(g.value());
  }
  mirror(c, g);
  restore_colours(c, h);
  // Only the text is written; a box without the focus needs no caret position.
  show_text(h, g.buffer());
}

LRESULT get_events(HWND h, UINT message, WPARAM wparam, LPARAM lparam) {
  // Windows that are no control in use, or have no engine, get 0, which the subclass takes as not
  // handled.
  const Control c = control_of_window(h);
  if (!c.in_use()) return 0;
  GetEngine* g = engine_of(c);
  if (!g) return 0;
  switch (message) {
    case WM_SETFOCUS: on_set_focus(c, h, *g); return 0;
    case WM_KILLFOCUS: on_kill_focus(c, h, *g); return 0;
    case WM_CHAR: return on_char(c, h, *g, wparam, lparam);
    case WM_KEYDOWN: return on_key_down(c, h, *g, wparam);
    case WM_PASTE: return on_paste(c, h, *g);
    case WM_CUT:
      if (IsWindowEnabled(h) && is_editable(c)) {
        delete_selection(h, *g, false);
        g->assign();
        mirror(c, *g);
        show(h, *g);
      }
      return 1;
    case WM_LBUTTONDBLCLK: SendMessageA(h, EM_SETSEL, 0, -1); return 1;
    case caret_request: set_caret(h); return 1;
    case WM_CONTEXTMENU: return show_control_context_menu(h, lparam) ? 1 : 0;
    case WM_COMMAND: {
      const auto button = reinterpret_cast<HWND>(lparam);
      const int id = GetDlgCtrlID(button);
      // The buttons carry the ids given in create_get_box: 2 runs the first action from on_click,
      // the other one the second action from on_dbl_click.
      run_control_event(id == 2 ? c.on_click() : c.on_dbl_click(), c, "");
      // The clicked button goes back to the plain push-button look, and the focus returns to the
      // edit so that typing can continue.
      SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      SetFocus(h);
      return 1;
    }
    default: return 0;
  }
}

LRESULT get_box_subclass(HWND h, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  // A fixed answer given without asking get_events. Tab and Enter reach on_char only when the
  // dialog code keeps the dialog manager from using them.
  if (message == WM_GETDLGCODE) return 141;
  const auto run = [&] {
    xb::ReentryGuard guard;
    // The fallback 0 means not handled, so the message then takes the same route as one that
    // get_events declined.
    return guard.run([&] { return get_events(h, message, wparam, lparam); }, LRESULT{0});
  };
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CONTEXTMENU:
    case validation_request:
      // Focus and context-menu messages still go to the edit's own procedure when the handler
      // returns 0, which both focus handlers rely on.
      if (const LRESULT r = run(); r != 0) return r;
      break;
    case WM_KEYDOWN:
      // Moves of the caret stay the edit's own.
      if (const LRESULT r = run(); r != 0) return r;
      // Only these four keys reach the edit itself. Letting others through, Delete for one, would
      // change the window's text behind the engine's back.
      if (wparam == VK_LEFT || wparam == VK_RIGHT || wparam == VK_HOME || wparam == VK_END) break;
      return 0;
    case WM_KEYUP:
    case WM_LBUTTONDBLCLK:
    case WM_CHAR:
    case WM_CUT:
    case WM_PASTE:
    case caret_request:
      if (const LRESULT r = run(); r != 0) return r;
      // These messages bypass the edit's own procedure even when unhandled, so the engine's buffer
      // remains the source of the text in the window.
      return DefWindowProcA(h, message, wparam, lparam);
    case WM_COMMAND:
      // A non-zero lparam is the window of a child control and a high word of 0 a click; the
      // buttons' other notifications pass on.
      if (lparam != 0 && HIWORD(wparam) == 0) {
        if (run() != 0) return 1;
      }
      break;
    default: break;
  }
  return call_next_procedure(h, message, wparam, lparam);
}

struct Created {
  HWND edit = nullptr, button1 = nullptr, button2 = nullptr;
};

Created create_get_box(HWND parent, int x, int y, int width, int height, int limit, bool password,
                       bool right, bool read_only, bool invisible, bool no_tab_stop,
                       int button_width, bool button1, bool button2, bool no_border) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
  if (password) style |= ES_PASSWORD;
  if (right) style |= ES_RIGHT;
  if (read_only) style |= ES_READONLY;
  if (!invisible) style |= WS_VISIBLE;
  if (!no_tab_stop) style |= WS_TABSTOP;
  Created out;
  out.edit = CreateWindowExA(no_border ? 0 : WS_EX_CLIENTEDGE, "Edit", "", style, x, y, width,
                             height, parent, nullptr, program_instance(), nullptr);
  if (!out.edit) return out;
  subclass_window(out.edit, get_box_subclass);
  // A limit of 0 leaves the edit's default in force; text_limit gives none for numbers.
  if (limit > 0) SendMessageA(out.edit, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  // A button is never narrower than the system's caption button height: a requested 0 with a
  // height of 22 gives 22.
  const int w = button1 ? std::max(button_width, GetSystemMetrics(SM_CYSIZE)) : 0;
  const int w2 = button2 ? w : 0;
  const auto make = [&](int id, int bx) {
    // The edit is the buttons' parent, so their WM_COMMAND arrives in get_box_subclass and not at
    // the form.
    return CreateWindowExA(0, "Button", "...", WS_CHILD | WS_VISIBLE | BS_NOTIFY, bx, -1, w,
                           height - 2, out.edit, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           program_instance(), nullptr);
  };
  // With a box 120 wide and buttons of 20, the first stands at 97 and the second at 77, and the
  // right margin below becomes 42.
  if (button1) out.button1 = make(2, width - w - 3);
  if (button2) out.button2 = make(3, width - w - w2 - 3);
  SendMessageA(out.edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, w + w2 + 2));
  return out;
}

xb::Value text_limit(const xb::Value& v) {
  // A date is as long as the current date format prints it and a logical takes one character; a
  // string's first value fixes the length for good.
  if (v.is_date()) return static_cast<long long>(xb::dtoc(xb::Date{1}).size());
  if (v.is_logical()) return 1;
  if (v.is_string()) return static_cast<long long>(v.as_string().size());
  return {};
}

}  // namespace

void define_get_box(const GetBoxOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEGETBOX", caller);
  const std::string form = defining_parent(o.parent);
  const auto bound = bind_field(o.field, o.name, form);
  // A FIELD clause that gave no binding ends the definition; a refused name was already reported
  // by bind_field.
  if (o.field && !bound) return;
  xb::Value value = o.value;
  // The field's current value takes precedence over the VALUE clause, which serves only while the
  // work area is closed.
  if (bound && bound->value) value = *bound->value;
  if (value.is_nil() && !bound) {
    fatal_error("GETBOX: Initial Value or Field must be specified.");
    return;
  }
  if (refuse_duplicate(o.name, o.parent, " of ", " already defined.")) return;
  auto d = ControlDefinition::begin(CommonRequest{.type = "GETBOX",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .row = o.row,
                                                  .col = o.col,
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  const std::string picture = xb::ascii_upper(o.picture);
  const int width = o.width.value_or(120), height = o.height.value_or(24);
  // Numbers are aligned right unless the picture contains a B; the picture was put in upper case
  // above, so a small b counts too.
  const bool right = o.right_align || (value.is_number() && picture.find('B') == std::string::npos);
  const xb::Value limit = text_limit(value);
  const bool b1 = !o.action.value().is_nil(), b2 = !o.action2.value().is_nil();
  // The column is the x and the row the y coordinate, so they are passed in that order.
  const Created w = create_get_box(d->parent_window(), d->col(), d->row(), width, height,
                                   limit.is_nil() ? 0 : static_cast<int>(limit.as_int()),
                                   o.password, right, o.read_only, o.invisible, o.no_tab_stop,
                                   o.button_width, b1, b1 && b2, o.no_border);
  const HFONT font = d->apply_font(w.edit);
  d->register_entry(handle_value(w.edit), width, height, font);
  const Control c = d->entry();
  // An index used before still has its old engine in the table; insert_or_assign replaces it,
  // where a plain insert would keep the old value and picture.
  GetEngine& g =
      engines().insert_or_assign(c.index(), GetEngine(value, picture, o.no_minus)).first->second;
  // A read-only box still shows its buttons, but their blocks are dropped, so a click runs
  // nothing.
  c.on_click() = o.read_only ? xb::Value() : o.action.value();
  c.on_dbl_click() = o.read_only ? xb::Value() : o.action2.value();
  c.page_map() = bound ? xb::Value(bound->name) : xb::Value();
  c.value() = g.value();
  c.type_info1() = xb::Value::array(
      {xb::Value(g.picture().functions), xb::Value(g.picture().mask), g.picture().zero_blank});
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.value();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.type_info3() = xb::Value(o.valid_message);
  c.picture() = xb::Value(picture);
  c.tool_tip() = o.tooltip;
  c.range_min() = xb::Value::array(
      {handle_value(w.edit), handle_value(w.button1), handle_value(w.button2), 0, 0});
  c.range_max() = limit;
  c.caption() = "";
  c.visible() = !o.invisible;
  c.help_id() = o.help_id;
  // The order must match Record, and mirror reads the last element by its number. The ninth
  // element makes the box editable from the start.
  c.type_record() = xb::Value::array({1, o.read_only, 0, o.action.value(), o.action2.value(),
                                      o.button_width, b2, o.no_minus, true, o.save_on_change});
  // An empty value leaves the window blank instead of showing the engine's empty mask.
  if (!xb::is_empty(value)) show_text(w.edit, g.buffer());
  d->finish(w.edit, o.tooltip.is_string() ? o.tooltip.to_std_string() : std::string());
  if (bound) join_data_controls(c);
  // Last, so that the ON INIT block finds the control registered, filled and listed with the form.
  run_on_init(o.on_init, c);
  return;
}

namespace {

Control get_box(int index) {
  const Control c(index);
  // An index of another control type, or of an entry not in use, gives index -1, which the callers
  // below test before looking for an engine.
  return c.in_use() && c.type().as_string() == "GETBOX" ? c : Control(-1);
}

void set_get_box_value(int index, HWND h, const xb::Value& value) {
  const Control c = get_box(index);
  GetEngine* g = c.index() >= 0 ? engine_of(c) : nullptr;
  if (!g) return;
  // The engine keeps the type it was created with, so a character value for a numeric box is
  // refused before anything changes.
  if (value.type() != g->value().type()) {
    fatal_error("GETBOX: Value Type Mismatch.");
    return;
  }
  g->set_value(value);
  // If the box has the focus and the value changed, this runs ON CHANGE just as typing does.
  mirror(c, *g);
  // A null window stands for the control's own.
  show_text(h ? h : to_handle<HWND>(c.handle()), g->buffer());
}

void data_get_box_refresh(int index) {
  const Control c = get_box(index);
  if (c.index() < 0) return;
  const xb::Value field = c.page_map();
  xb::Value v = c.value();
  if (field.is_string()) {
    // When the work area is closed the control's present value is set again, so a refresh then
    // only redraws it.
    if (auto fv = field_value(field.as_string())) v = *fv;
  }
  set_get_box_value(index, to_handle<HWND>(c.handle()), v);
}

void data_get_box_save(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  GetEngine* g = c.in_use() ? engine_of(c) : nullptr;
  if (!g || !c.page_map().is_string()) return;
  assign_field(c.page_map().as_string(), g->value());
  // The field is read back after the write, so the engine and the control hold what the field
  // actually stored.
  if (auto fv = field_value(c.page_map().as_string())) {
    g->set_value(*fv);
    mirror(c, *g);
  }
}

long long get_events_export(HWND h, long long message, long long wparam, long long lparam) {
  // Goes straight to the handler, past the subclass's guard and its routing of unhandled messages.
  return get_events(h, static_cast<UINT>(message), static_cast<WPARAM>(wparam),
                    static_cast<LPARAM>(lparam));
}

void disp_get_box_text(HWND h, std::string_view text) { show_text(h, std::string(text)); }
void set_get_box_caret(HWND h) { set_caret(h); }
void get_box_set_next_focus(bool previous) { next_focus(previous); }

long long first_editable_of(int index) {
  const Control c = get_box(index);
  const GetEngine* g = c.index() >= 0 ? engine_of(c) : nullptr;
  return g ? g->first_editable() : 0;
}

bool is_editable_of(int pos, int index) {
  const Control c = get_box(index);
  const GetEngine* g = c.index() >= 0 ? engine_of(c) : nullptr;
  return g && g->is_editable(pos);
}

std::string input_of(std::string_view ch, int index) {
  const Control c = get_box(index);
  GetEngine* g = c.index() >= 0 ? engine_of(c) : nullptr;
  if (!g || ch.empty()) return "";
  // Only the first character is tried; "" stands for a refused character as well as for an index
  // that is no get box.
  const auto accepted = g->input(ch.front());
  return accepted ? std::string(1, *accepted) : std::string();
}

xb::Value init_get_box(xb::Args a) {
  const auto num = [&](std::size_t i) { return static_cast<int>(a[i].as_int()); };
  const auto flag = [&](std::size_t i) { return a[i].as_bool(); };
  // Arguments are taken by position, and positions not listed here are not read. The result has
  // the same layout as the array define_get_box stores in range_min.
  const Created w =
      create_get_box(to_handle<HWND>(a[0]), num(2), num(3), num(4), num(5), num(8), flag(12),
                     flag(13), flag(14), flag(15), flag(16), num(18), flag(19), flag(21), flag(22));
  return xb::Value::array(
      {handle_value(w.edit), handle_value(w.button1), handle_value(w.button2), 0, 0});
}

xb::Value set_get_box_color_focus(const xb::Value& back, const xb::Value& fore) {
  FocusColours& f = focus_colours();
  // Taken before the new colours are stored, so the caller can hand them back later. A NIL
  // argument keeps the present colour, but the call switches the focus colours on in any case.
  xb::Value previous = xb::Value::array({f.back, f.fore});
  f.on = true;
  if (!back.is_nil()) f.back = back;
  if (!fore.is_nil()) f.fore = fore;
  return previous;
}

// The text of a status-bar item of a form, NIL when the form has no status bar.
xb::Value status_bar_item(HWND form, std::optional<int> item) {
  const Form f = form_of_window(form);
  if (!f.in_use()) return {};
  const Control bar = control_named("StatusBar", f.name().as_string());
  if (!bar.in_use()) return {};
  const auto h = to_handle<HWND>(bar.handle());
  // Items count from 1 for the caller and from 0 in the status bar; without a number the first
  // item is read.
  const WPARAM n = static_cast<WPARAM>(item.value_or(1) - 1);
  const auto length = LOWORD(SendMessageA(h, SB_GETTEXTLENGTHA, n, 0));
  // One character more than the text, because the message also writes a terminator, which the
  // resize below cuts off again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(h, SB_GETTEXTA, n, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return xb::Value(text);
}

}  // namespace

const xb::Exports get_box_exports{
    xb::function<init_get_box>("INITGETBOX"),
    xb::function<set_get_box_color_focus>("_SETGETBOXCOLORFOCUS"),
    xb::function<status_bar_item>("_GETDEFINEDSTATUSBARITEMVALUE"),
    definer<define_get_box>("_DEFINEGETBOX"),
    xb::function<set_get_box_value>("_SETGETBOXVALUE"),
    xb::function<data_get_box_refresh>("_DATAGETBOXREFRESH"),
    xb::function<data_get_box_save>("_DATAGETBOXSAVE"),
    xb::function<get_events_export>("OGETEVENTS"),
    xb::function<disp_get_box_text>("_DISPGETBOXTEXT"),
    xb::function<set_get_box_caret>("_SETGETBOXCARET"),
    xb::function<get_box_set_next_focus>("_GETBOXSETNEXTFOCUS"),
    xb::function<first_editable_of>("_FIRSTEDITABLE"),
    xb::function<is_editable_of>("_ISEDITABLE"),
    xb::function<input_of>("_INPUT"),
};

}  // namespace velmora
