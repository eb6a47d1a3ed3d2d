// Moving, sizing, showing, hiding, enabling and focusing controls: controls of several windows,
// controls on tab pages, controls scrolled with their form. Types that differ have rows of the
// control layer's accessors; the rest move, show and enable their one window.
#include "controlcore/control_geometry.hpp"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "controlcore/control_access.hpp"
#include "controlcore/control_values.hpp"
#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// Stored positions are unscrolled form coordinates. The scroll offset is applied when a window is
// placed, so the entry stays valid however far the form is scrolled.
POINT scroll_of(Control c) {
  const HWND form = to_handle<HWND>(c.parent_handle());
  return POINT{GetScrollPos(form, SB_HORZ), GetScrollPos(form, SB_VERT)};
}

// With the form scrolled down by 30, a control stored at row 100 is placed at y = 70.
void place(Control c, HWND h, int row, int col, int width, int height) {
  const POINT s = scroll_of(c);
  MoveWindow(h, col - s.x, row - s.y, width, height, TRUE);
}

void store(Control c, int row, int col, int width, int height) {
  c.row() = row;
  c.col() = col;
  c.width() = width;
  c.height() = height;
}

// A container row of -1, or one that is not a number, means the control is not on a tab. Row 0
// counts as being on one.
bool on_tab(Control c) { return c.container_row().as_int() != -1 && c.container_row().is_number(); }

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
void each_window(Control c, void (*f)(HWND)) {
  if (auto windows = xb::Array::of(c.handle())) {
    for (const xb::Value& h : *windows) f(to_handle<HWND>(h));
  } else {
    f(to_handle<HWND>(c.handle()));
  }
}

// --- a tab's pages ------------------------------------------------------------------------

// The entry a page element stands for: a window handle, or the handle array of a control of
// several windows (whose entry's handle array starts with the same handle).
Control entry_of_page_element(const xb::Value& element) {
  // Matching on the first handle covers both shapes of element. Without a match the result is
  // entry 0, so callers test in_use() before touching it.
  const xb::Value first = element.is_array() ? xb::Array::of(element)->item(1) : element;
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use()) continue;
    const xb::Value& h = c.handle();
    const xb::Value own = h.is_array() ? xb::Array::of(h)->item(1) : h;
    if (own.is_number() && own.as_int() == first.as_int()) return c;
  }
  return Control(0);
}

// Whether a page element is the control.
bool page_element_is(const xb::Value& element, Control c) {
  // Compares first handles as well, but the shapes may differ: a control with a single handle also
  // matches an array element that starts with that handle.
  const xb::Value& h = c.handle();
  if (h.is_array()) {
    auto e = xb::Array::of(element);
    return e && e->item(1).as_int() == xb::Array::of(h)->item(1).as_int();
  }
  if (auto e = xb::Array::of(element)) return e->item(1).as_int() == h.as_int();
  return element.is_number() && element.as_int() == h.as_int();
}

// Pages are counted from 1, which leaves 0 free for this meaning. selected_page() also answers 0
// when no page is selected, so callers must tell the two cases apart where it matters.
constexpr std::size_t all_pages = 0;

// Calls f for the entries of one page, or of every page with all_pages. A page number past the
// end, or a page that holds no array, simply yields no calls.
template <class F>
void each_page_entry(Control tab, std::size_t only_page, F f) {
  auto pages = xb::Array::of(tab.page_map());
  if (!pages) return;
  for (std::size_t p = 1; p <= pages->size(); ++p) {
    if (only_page != all_pages && only_page != p) continue;
    if (auto entries = xb::Array::of(pages->item(p)))
      for (const xb::Value& e : *entries) f(e);
  }
}

// TCM_GETCURSEL counts from 0 and answers -1 for no selection. Adding 1 gives the page number used
// here, with 0 for none.
std::size_t selected_page(Control tab) {
  return static_cast<std::size_t>(SendMessageA(first_window(tab), TCM_GETCURSEL, 0, 0) + 1);
}

// The tab and page a control sits on, when it sits on a page that is not selected.
bool on_hidden_page(Control c) {
  // Searches the page lists of all tabs in use, and the first page that lists the control decides.
  // A control found on no page counts as not hidden.
  for (int i = 1; i <= Control::count(); ++i) {
    const Control tab(i);
    if (!tab.in_use() || type_of(tab) != "TAB") continue;
    auto pages = xb::Array::of(tab.page_map());
    if (!pages) continue;
    for (std::size_t p = 1; p <= pages->size(); ++p)
      if (auto entries = xb::Array::of(pages->item(p)))
        for (const xb::Value& e : *entries)
          if (page_element_is(e, c)) return p != selected_page(tab);
  }
  return false;
}

void show_windows(Control c, bool visible) {
  // The unary plus turns both lambdas into function pointers; without it the two branches of the
  // conditional would have different types.
  each_window(
      c,
      visible ? +[](HWND h) { ShowWindow(h, SW_SHOW); } : +[](HWND h) { ShowWindow(h, SW_HIDE); });
}

void set_windows_enabled(Control c, bool enabled) {
  each_window(
      c,
      enabled ? +[](HWND h) { EnableWindow(h, TRUE); } : +[](HWND h) { EnableWindow(h, FALSE); });
}

// --- rows of types that are not one window ------------------------------------------------

void move_spinner(Control c, int row, int col, int width, int height) {
  // The given width covers the edit box and the up-down buttons together. The buttons keep their
  // present width, read from the live window, and the edit box gets the rest plus one edge so that
  // the two overlap. With width 100, buttons 17 and an edge of 2, the edit box is 85 wide and the
  // buttons start 83 to the right of col.
  store(c, row, col, width, height);
  RECT r{};
  GetWindowRect(window_at(c, 2), &r);
  const int u = r.right - r.left;
  place(c, window_at(c, 1), row, col, width - u + GetSystemMetrics(SM_CXEDGE), height);
  place(c, window_at(c, 2), row, col + width - u, u, height);
}

// Measures with the window's own font, because a fresh device context starts with the system font.
// The previous font is selected back before the context is released.
int text_height(HWND h, std::string_view text, int* width) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(h, WM_GETFONT, 0, 0)));
  SIZE s{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &s);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  if (width) *width = s.cx;
  return s.cy;
}

// Lays the options out one by one. type_info2 turns on sizing by text, type_record chooses
// horizontal layout and type_info3 is the spacing, so all three must be up to date before this
// runs.
void move_radio_group(Control c, int row, int col, int width, int height) {
  c.row() = row;
  c.col() = col;
  c.width() = width;
  const bool auto_size = c.type_info2().as_bool();
  const bool horizontal = c.type_record().as_bool();
  const int spacing = static_cast<int>(c.type_info3().as_int());
  int next_col = col;
  for (std::size_t i = 1; i <= xb::Array::of(c.handle())->size(); ++i) {
    const HWND h = window_at(c, i);
    int text_width = 0;
    const int text_h = text_height(h, window_text(h), &text_width);
    // Sized by its text, an option measuring 50 becomes 71 wide; otherwise it takes the width of
    // the group.
    const int w = auto_size ? text_width + 21 : width;
    const int option = static_cast<int>(i) - 1;
    if (horizontal) {
      // Options sized by text differ in width, so the next one starts where the last ended plus
      // the spacing. Fixed ones can be computed directly: with col 5, width 80 and spacing 10 they
      // start at 5, 95 and 185.
      const int x = auto_size && i > 1 ? next_col : col + option * (width + spacing);
      place(c, h, row, x, w, auto_size ? text_h + 8 : height);
      next_col = x + w + spacing;
    } else {
      // Vertically the spacing is the distance from one option's top to the next, not the gap
      // between them: from row 10 with spacing 25 the options sit at 10, 35 and 60.
      place(c, h, row + option * spacing, col, w, auto_size ? text_h + 8 : 28);
    }
  }
  // The parent is repainted with its children, since the options have vacated parts of its
  // surface.
  RedrawWindow(to_handle<HWND>(c.parent_handle()), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Places the box itself, then has MOVEBTNTEXTBOX arrange the windows that belong to it. Their
// handles are in type_info3 when that is an array, otherwise in range_min. When that list or the
// record is absent, placing the box is all that happens.
void move_with_buttons(Control c, int row, int col, int width, int height) {
  store(c, row, col, width, height);
  place(c, window_at(c, 1), row, col, width, height);
  auto windows = xb::Array::of(c.type_info3().is_array() ? c.type_info3() : c.range_min());
  auto record = xb::Array::of(c.type_record());
  if (!windows || !record) return;
  const int button_width = static_cast<int>(record->item(6).as_int());
  // The fourth argument tells the routine whether the third window exists, judged by its handle
  // being nonzero.
  xb::call("MOVEBTNTEXTBOX", windows->item(1), windows->item(2), windows->item(3),
           windows->item(3).as_int() != 0, button_width, width, height);
}

// Declared ahead because the calls are mutually recursive: move_tab() moves its controls through
// move_one(), which comes back to move_tab() when a page holds another tab.
void move_one(Control c, int row, int col, int width, int height);

// Every control on every page of a tab follows the tab.
void move_tab(Control tab, int row, int col, int width, int height) {
  // The shift must be taken before store() overwrites the old position. A tab going from row 10 to
  // row 40 gives 30, so a control on it at row 60 moves to row 90.
  const int d_row = row - static_cast<int>(tab.row().as_int());
  const int d_col = col - static_cast<int>(tab.col().as_int());
  store(tab, row, col, width, height);
  place(tab, first_window(tab), row, col, width, height);
  each_page_entry(tab, all_pages, [&](const xb::Value& e) {
    const Control c = entry_of_page_element(e);
    if (!c.in_use()) return;
    const int r = static_cast<int>(c.row().as_int()) + d_row;
    const int k = static_cast<int>(c.col().as_int()) + d_col;
    // Updating the container offset keeps the control's position within the tab unchanged: 60 - 10
    // before and 90 - 40 after are both 50.
    c.container_row() = row;
    c.container_col() = col;
    // Goes straight to move_one(), because r and k already include the tab's position.
    // set_control_size_pos() would add the container offset a second time.
    move_one(c, r, k, static_cast<int>(c.width().as_int()), static_cast<int>(c.height().as_int()));
  });
}

// A browse may have a separate vertical scroll bar, whose handle is in id, and a small corner
// window in record element 1. Without the bar the grid takes the full width.
void move_browse(Control c, int row, int col, int width, int height) {
  store(c, row, col, width, height);
  const HWND bar = to_handle<HWND>(c.id());
  if (!bar) {
    place(c, first_window(c), row, col, width, height);
    return;
  }
  const int vs = GetSystemMetrics(SM_CXVSCROLL), hs = GetSystemMetrics(SM_CYHSCROLL);
  place(c, first_window(c), row, col, width - vs, height);
  // The column widths are read from the array in on_click; their sum decides between the two
  // layouts below.
  int columns = 0;
  if (auto widths = xb::Array::of(c.on_click()))
    for (const xb::Value& w : *widths) columns += static_cast<int>(w.as_int());
  auto record = xb::Array::of(c.type_record());
  const HWND corner = record ? to_handle<HWND>(record->item(1)) : nullptr;
  // When the columns are wider than the visible area, the bar stops above the horizontal scroll
  // bar's strip and the corner window fills the square left over. With width 300 and a 17 wide bar
  // the limit is 279, so columns totalling 280 take this branch.
  if (columns > width - vs - 4) {
    place(c, bar, row, col + width - vs, vs, height - hs);
    if (corner) place(c, corner, row + height - hs, col + width - vs, vs, hs);
  } else {
    place(c, bar, row, col + width - vs, vs, height);
    // The corner is shrunk to nothing rather than hidden, because show_browse() shows it without
    // checking which layout applies.
    if (corner) place(c, corner, row, col, 0, 0);
  }
  call_family("_BROWSEREFRESH", c.name(), form_of(c).name());
  RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE);
}

// A type's own mover replaces everything below, including store(), so such a mover has to record
// the new position itself.
void move_one(Control c, int row, int col, int width, int height) {
  const ControlKind& kind = kind_of(c);
  if (kind.move) {
    kind.move(c, row, col, width, height);
    return;
  }
  store(c, row, col, width, height);
  place(c, first_window(c), row, col, width, height);
  // Here id holds a browse object with a top and left of its own, which must follow the window. On
  // a tab page the object is left alone.
  if (type_of(c) == "TBROWSE" && c.id().is_object() && !on_tab(c)) {
    xb::send(c.id(), "_NTOP", row);
    xb::send(c.id(), "_NLEFT", col);
  }
  if (type_of(c) == "COMBO")
    if (auto record = xb::Array::of(c.type_record())) {
      // The record keeps the item height in element 3 when element 1 is 1, and in element 11
      // otherwise. A height of 0 or less leaves the list as it is.
      const xb::Value item_height = record->item(record->item(1).as_int() == 1 ? 3 : 11);
      if (item_height.as_int() > 0)
        send_to(c, CB_SETITEMHEIGHT, 0, static_cast<LPARAM>(item_height.as_int()));
    }
  if (type_of(c) == "LABEL" || type_of(c) == "BUTTON") redraw_in_parent(c);
}

// Show and hide of several windows.
void show_spinner(Control c, bool visible) { show_windows(c, visible); }

// The scroll bar and the corner are windows of their own, so hiding the grid would leave them on
// the form.
void show_browse(Control c, bool visible) {
  const int cmd = visible ? SW_SHOW : SW_HIDE;
  ShowWindow(first_window(c), cmd);
  if (HWND bar = to_handle<HWND>(c.id())) ShowWindow(bar, cmd);
  if (auto record = xb::Array::of(c.type_record()))
    if (HWND corner = to_handle<HWND>(record->item(1))) ShowWindow(corner, cmd);
}

// Finds the windows as move_with_buttons() does and falls back to the entry's own handles when
// there is no list. At most the first three are handled, and null handles are skipped.
void show_with_buttons(Control c, bool visible) {
  auto windows = xb::Array::of(c.type_info3().is_array() ? c.type_info3() : c.range_min());
  if (!windows) {
    show_windows(c, visible);
    return;
  }
  for (std::size_t i = 1; i <= std::min<std::size_t>(3, windows->size()); ++i)
    if (HWND h = to_handle<HWND>(windows->item(i))) ShowWindow(h, visible ? SW_SHOW : SW_HIDE);
}

// A tab shows the controls of its selected page that are meant to be visible; hiding it hides
// every page.
void show_tab(Control tab, bool visible) {
  ShowWindow(first_window(tab), visible ? SW_SHOW : SW_HIDE);
  // Hiding walks every page, so that no control stays behind on the form whichever page was
  // selected.
  const std::size_t page = visible ? selected_page(tab) : all_pages;
  // Page 0 would be taken as all_pages, and the controls of all pages would appear on top of each
  // other.
  if (visible && page == 0) return;  // no page selected
  each_page_entry(tab, page, [&](const xb::Value& e) {
    const Control c = entry_of_page_element(e);
    // A control hidden on its own stays hidden when its tab appears. The visible slots are not
    // changed here, so hiding and showing the tab brings back the same set of controls.
    if (visible && c.in_use() && !c.visible().as_bool()) return;
    if (c.in_use()) {
      // Elements with an entry go through its handles; those without one are shown or hidden by
      // the raw handles in the page list.
      show_windows(c, visible);
    } else if (auto list = xb::Array::of(e)) {
      for (const xb::Value& h : *list) ShowWindow(to_handle<HWND>(h), visible ? SW_SHOW : SW_HIDE);
    } else {
      ShowWindow(to_handle<HWND>(e), visible ? SW_SHOW : SW_HIDE);
    }
  });
}

void show_combo(Control c, bool visible) {
  // The drop-down list is a window of its own, so it is closed before the combo box disappears.
  if (!visible) send_to(c, CB_SHOWDROPDOWN, FALSE);
  ShowWindow(first_window(c), visible ? SW_SHOW : SW_HIDE);
}

// Enable and disable.
void enable_timer(Control c, bool enabled) {
  const HWND form = to_handle<HWND>(c.parent_handle());
  const auto id = static_cast<UINT_PTR>(c.id().as_int());
  if (!enabled) {
    if (c.enabled().as_bool()) KillTimer(form, id);
  } else {
    // SetTimer with an identifier already in use replaces that timer, so enabling a running timer
    // restarts its interval. With no callback given, the ticks reach the form as WM_TIMER.
    SetTimer(form, id, static_cast<UINT>(c.value().as_int()), nullptr);
  }
}

// A disabled button gives up its hot key, and takes it back when enabled again.
void enable_button(Control c, bool enabled) {
  const HWND h = first_window(c);
  const bool has_hot_key = c.type_info1().is_string() && !c.type_info1().as_string().empty();
  // The hot key is touched only on a real change of state, so enabling a button twice does not
  // define its key twice.
  if (has_hot_key && enabled != c.enabled().as_bool()) {
    const xb::Value key = xb::call("_DETERMINEKEY", c.type_info1());
    auto parts = xb::Array::of(key);
    const xb::Value form = form_of(c).name();
    // A first element of 0 means there is no key to define or release.
    if (parts && parts->item(1).as_int() != 0) {
      if (enabled)
        xb::call("_DEFINEHOTKEY", form, parts->item(2), parts->item(1), c.on_click());
      else
        xb::call("_RELEASEHOTKEY", form, parts->item(2), parts->item(1));
    }
  }
  // Takes the default-button look away from a button that is being disabled.
  if (!enabled && c.enabled().as_bool()) SendMessageA(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EnableWindow(h, enabled ? TRUE : FALSE);
}

void enable_check_label(Control c, bool enabled) {
  EnableWindow(first_window(c), enabled ? TRUE : FALSE);
  auto images = xb::Array::of(c.picture());
  // The rfind call at position 0 is a prefix test. It accepts both "VELMORA_SWITCH_ON" and
  // "VELMORA_SWITCH_ON_GRAY", so the swap works in either direction, while labels with other
  // pictures keep them.
  if (!images || images->size() < 2 ||
      images->item(1).as_string().rfind("VELMORA_SWITCH_ON", 0) != 0)
    return;
  (*images)[0] = enabled ? "VELMORA_SWITCH_ON" : "VELMORA_SWITCH_ON_GRAY";
  (*images)[1] = enabled ? "VELMORA_SWITCH_OFF" : "VELMORA_SWITCH_GRAY";
  redraw_in_parent(c);
}

void enable_list_view(Control c, bool enabled) {
  EnableWindow(first_window(c), enabled ? TRUE : FALSE);
  EnableScrollBar(first_window(c), SB_BOTH, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void enable_browse(Control c, bool enabled) {
  enable_list_view(c, enabled);
  if (HWND bar = to_handle<HWND>(c.id())) EnableWindow(bar, enabled ? TRUE : FALSE);
}

void enable_tool_button(Control c, bool enabled) {
  // A tool button is not a window, so the message goes to its toolbar with the button's command
  // identifier. The low word of the last argument carries the state.
  SendMessageA(to_handle<HWND>(c.container_handle()), TB_ENABLEBUTTON,
               static_cast<WPARAM>(c.id().as_int()), MAKELONG(enabled ? 1 : 0, 0));
}

void enable_menu_item(Control c, bool enabled) {
  call_family(enabled ? "_ENABLEMENUITEM" : "_DISABLEMENUITEM", c.name(), form_of(c).name());
}

void focus_text(Control c) {
  SetFocus(first_window(c));
  // Start 0 and end -1 select the whole text.
  send_to(c, EM_SETSEL, 0, -1);
}

void focus_grid(Control c) {
  SetFocus(first_window(c));
  call_family("_UPDATEGRIDCOLORS", c.index());
}

void focus_char_mask(Control c) {
  SetFocus(first_window(c));
  // Starts the selection at the first mask position that is a letter, a digit or '!', passing over
  // leading punctuation. For the mask "(999) 999" that is position 1. A mask without such a
  // character gives its length.
  const std::string mask(c.type_info1().as_string());
  const auto at = std::find_if(mask.begin(), mask.end(), [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '!';
  });
  send_to(c, EM_SETSEL, static_cast<WPARAM>(at - mask.begin()), -1);
}

void focus_button(Control c) {
  // This test comes first so that a disabled button does not strip the default look from the other
  // buttons and then fail to take the focus.
  if (!IsWindowEnabled(first_window(c))) return;
  const xb::Value parent = c.parent_handle();
  // One button per parent should look like the default, so all buttons with the same parent are
  // reset before this one is marked. The loop resets this button too, which is why its style is
  // set last.
  for (int i = 1; i <= Control::count(); ++i) {
    const Control other(i);
    if (other.in_use() && type_of(other) == "BUTTON" &&
        other.parent_handle().as_int() == parent.as_int())
      SendMessageA(first_window(other), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
  SetFocus(first_window(c));
  send_to(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void focus_spinner(Control c) {
  SetFocus(window_at(c, 1));
  SendMessageA(window_at(c, 1), EM_SETSEL, 0, -1);
}

// Refreshes the stored value from get_value() first. A value of 0 is raised to 1, so a group with
// nothing selected puts the focus on its first option.
void focus_radio(Control c) {
  const xb::Value v = get_value(c);
  c.value() = v;
  const auto n = static_cast<std::size_t>(std::max<long long>(v.as_int(), 1));
  SetFocus(window_at(c, n));
}

// In these rows a function that is left out stays null, and the callers then treat the control as
// a single window. The row for spinners fills in all four because a spinner's handle is an array.
const ControlKindAccessors spinner_geometry{ControlKind{.types = {"SPINNER"},
                                                        .show = show_spinner,
                                                        .enable = set_windows_enabled,
                                                        .move = move_spinner,
                                                        .focus = focus_spinner}};
const ControlKindAccessors radio_geometry{ControlKind{
    .types = {"RADIOGROUP"}, .show = show_windows, .move = move_radio_group, .focus = focus_radio}};
const ControlKindAccessors property_grid_geometry{
    ControlKind{.types = {"PROPGRID"}, .show = show_windows}};
const ControlKindAccessors buttons_box_geometry{ControlKind{.types = {"BTNTEXT", "BTNNUMTEXT"},
                                                            .show = show_with_buttons,
                                                            .enable = set_windows_enabled,
                                                            .move = move_with_buttons,
                                                            .focus = focus_text}};
const ControlKindAccessors get_box_geometry{
    ControlKind{.types = {"GETBOX"},
                .show = show_with_buttons,
                .enable = set_windows_enabled,
                .move = [](Control c, int row, int col, int width, int height) {
                  // Record element 4 being nil marks a box without buttons, which moves as a
                  // single window.
                  auto record = xb::Array::of(c.type_record());
                  if (record && !record->item(4).is_nil()) {
                    move_with_buttons(c, row, col, width, height);
                  } else {
                    store(c, row, col, width, height);
                    place(c, first_window(c), row, col, width, height);
                  }
                }}};
const ControlKindAccessors browse_geometry{ControlKind{
    .types = {"BROWSE"}, .show = show_browse, .enable = enable_browse, .move = move_browse}};
const ControlKindAccessors grid_geometry{
    ControlKind{.types = {"GRID", "MULTIGRID"}, .enable = enable_list_view, .focus = focus_grid}};
const ControlKindAccessors tab_geometry{
    ControlKind{.types = {"TAB"}, .show = show_tab, .move = move_tab}};
const ControlKindAccessors combo_geometry{ControlKind{.types = {"COMBO"}, .show = show_combo}};
// The empty show function is deliberate in effect: a null one would make show_control() and
// hide_control() call ShowWindow for a timer, which is not a window.
const ControlKindAccessors timer_geometry{
    ControlKind{.types = {"TIMER"}, .show = [](Control, bool) {}, .enable = enable_timer}};
const ControlKindAccessors button_geometry{
    ControlKind{.types = {"BUTTON"}, .enable = enable_button, .focus = focus_button}};
const ControlKindAccessors check_label_geometry{
    ControlKind{.types = {"CHECKLABEL"}, .enable = enable_check_label}};
const ControlKindAccessors tool_button_geometry{
    ControlKind{.types = {"TOOLBUTTON"}, .enable = enable_tool_button}};
const ControlKindAccessors menu_geometry{
    ControlKind{.types = {"MENU", "POPUP"}, .enable = enable_menu_item}};
const ControlKindAccessors text_focus{
    ControlKind{.types = {"TEXT", "NUMTEXT", "MASKEDTEXT"}, .focus = focus_text}};
const ControlKindAccessors char_mask_focus{
    ControlKind{.types = {"CHARMASKTEXT"}, .focus = focus_char_mask}};

}  // namespace

// Row and column are relative to the tab for a control on a tab page, and are stored relative to
// the form. With the tab at row 40, a request for row 50 is stored as 90.
void set_control_size_pos(Control c, int row, int col, int width, int height) {
  if (!c.in_use()) return;
  if (on_tab(c)) {
    row += static_cast<int>(c.container_row().as_int());
    col += static_cast<int>(c.container_col().as_int());
  }
  move_one(c, row, col, width, height);
}

void show_control(Control c) {
  if (!c.in_use() || c.visible().as_bool()) return;
  // Set before the page test, because show_tab() reads this slot to decide what to show when the
  // page's turn comes.
  c.visible() = true;
  // On a page that is not selected it only becomes visible with its page.
  if (on_hidden_page(c)) return;
  const ControlKind& kind = kind_of(c);
  if (kind.show)
    kind.show(c, true);
  else
    ShowWindow(first_window(c), SW_SHOW);
}

void hide_control(Control c) {
  // Unlike show_control(), this does not stop when the slot already says hidden; the windows are
  // hidden again.
  if (!c.in_use()) return;
  const ControlKind& kind = kind_of(c);
  if (kind.show)
    kind.show(c, false);
  else
    ShowWindow(first_window(c), SW_HIDE);
  c.visible() = false;
}

// The optional item counts from 1 and picks one option of a radio group or one page of a tab.
// Other types ignore it.
void enable_control(Control c, bool enabled, std::optional<int> item) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  if (type == "RADIOGROUP") {
    if (item) {
      EnableWindow(window_at(c, static_cast<std::size_t>(*item)), enabled ? TRUE : FALSE);
      // For a radio group page_map holds read-only flags, one per option, so the value written is
      // the opposite of enabled. An item past the end of the list changes no flag.
      if (auto flags = xb::Array::of(c.page_map());
          flags && static_cast<std::size_t>(*item) <= flags->size())
        (*flags)[static_cast<std::size_t>(*item) - 1] = !enabled;
    } else {
      set_windows_enabled(c, enabled);
    }
  } else if (type == "TAB") {
    auto pages = xb::Array::of(c.page_map());
    // Without an item the tab window and the controls of the selected page are switched; with no
    // page selected the value 0 reaches the controls of all pages. With an item the tab window
    // itself is left alone, and a number past the last page falls back to page 1, as 5 does on a
    // tab of three pages.
    std::size_t page = selected_page(c);
    if (item)
      page = pages && static_cast<std::size_t>(*item) > pages->size()
                 ? 1
                 : static_cast<std::size_t>(*item);
    else
      EnableWindow(first_window(c), enabled ? TRUE : FALSE);
    each_page_entry(c, page, [&](const xb::Value& e) {
      if (auto list = xb::Array::of(e))
        for (const xb::Value& h : *list) EnableWindow(to_handle<HWND>(h), enabled ? TRUE : FALSE);
      else
        EnableWindow(to_handle<HWND>(e), enabled ? TRUE : FALSE);
    });
  } else if (const ControlKind& kind = kind_of(c); kind.enable) {
    kind.enable(c, enabled);
  } else {
    EnableWindow(first_window(c), enabled ? TRUE : FALSE);
  }
  // Written last because the timer and button functions compare the new state with the old one in
  // this slot.
  c.enabled() = enabled;
}

bool is_control_enabled(Control c, std::optional<int> item) {
  if (!c.in_use()) return false;
  const std::string_view type = type_of(c);
  if (type == "MENU")
    return call_family("_ISMENUITEMENABLED", c.name(), form_of(c).name()).as_bool();
  // Asks the window rather than the slot, since options can be switched one at a time. Without an
  // item the first option answers for the group.
  if (type == "RADIOGROUP")
    return IsWindowEnabled(window_at(c, static_cast<std::size_t>(item.value_or(1)))) != FALSE;
  if (type == "TAB" && item) {
    bool enabled = false;
    bool found = false;
    // A page counts as enabled as soon as one of its controls is, and the remaining entries are
    // then skipped. An empty page answers false. For a control of several windows its first window
    // is tested.
    each_page_entry(c, static_cast<std::size_t>(*item), [&](const xb::Value& e) {
      if (found) return;
      const HWND h = to_handle<HWND>(e.is_array() ? xb::Array::of(e)->item(1) : e);
      enabled = IsWindowEnabled(h) != FALSE;
      found = enabled;
    });
    return enabled;
  }
  return c.enabled().as_bool();
}

void set_control_focus(Control c) {
  if (!c.in_use()) return;
  focus_control(c);
  // Set after the focus call, so handlers that run while the focus is changing still see the
  // previous value.
  slot(Slot::focus_set_by_code) = true;
}

// Finds the control by window handle among those whose parent is this form. The focus may be in a
// helper window rather than the main one, so the handles in range_min, range_max and type_info3
// are compared as well. The answer is empty when nothing matches.
std::string focused_control_name(Form f) {
  const HWND focus = GetFocus();
  if (!focus || !f.in_use()) return "";
  const std::int64_t h = handle_value(focus).as_int();
  // Answers false for a value that is not an array, so slots used for other purposes by other
  // types can be passed in.
  auto holds = [h](const xb::Value& v) {
    if (auto list = xb::Array::of(v))
      return std::any_of(list->begin(), list->end(),
                         [h](const xb::Value& e) { return e.as_int() == h; });
    return false;
  };
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use() || c.parent_handle().as_int() != f.handle().as_int()) continue;
    const xb::Value& handle = c.handle();
    const bool match =
        handle.is_array()
            ? holds(handle)
            : (handle.as_int() == h || (c.range_min().is_number() && c.range_min().as_int() == h) ||
               (c.range_max().is_number() && c.range_max().as_int() == h) ||
               holds(c.type_info3()) || holds(c.range_min()));
    if (match) return c.name().to_std_string();
  }
  return "";
}

namespace {

Control named(std::string_view control, std::string_view form) { return entry_of(control, form); }

void set_size_pos_export(std::string_view control, std::string_view form, int row, int col,
                         int width, int height) {
  set_control_size_pos(named(control, form), row, col, width, height);
}

// The reverse of set_control_size_pos(): the container offset is taken off again, so a stored row
// of 90 on a tab at row 40 is reported as 50. An unknown control, or one with no position at all,
// gives 0.
template <bool Row>
int get_position(std::string_view control, std::string_view form) {
  const Control c = named(control, form);
  if (!c.in_use() || (c.row().is_nil() && c.col().is_nil())) return 0;
  const xb::Value& at = Row ? c.row() : c.col();
  const xb::Value& offset = Row ? c.container_row() : c.container_col();
  return static_cast<int>(at.as_int() - (on_tab(c) ? offset.as_int() : 0));
}

template <bool Width>
int get_size(std::string_view control, std::string_view form) {
  const Control c = named(control, form);
  if (!c.in_use()) return 0;
  return static_cast<int>((Width ? c.width() : c.height()).as_int());
}

void show_export(std::string_view control, std::string_view form) {
  show_control(named(control, form));
}
void hide_export(std::string_view control, std::string_view form) {
  hide_control(named(control, form));
}
bool is_visible_export(std::string_view control, std::string_view form) {
  const Control c = named(control, form);
  return c.in_use() && c.visible().as_bool();
}

template <bool Enabled>
void enable_export(std::string_view control, std::string_view form, std::optional<int> item) {
  enable_control(named(control, form), Enabled, item);
}

bool is_enabled_export(std::string_view control, std::string_view form, std::optional<int> item) {
  return is_control_enabled(named(control, form), item);
}

// Edit-like controls that take no input but keep their normal look.
template <bool Enabled>
void ext_enable(std::string_view control, std::string_view form) {
  const Control c = named(control, form);
  const HWND h = first_window(c);
  // The style bit is changed directly instead of through EnableWindow, so the control receives no
  // WM_ENABLE and does not repaint itself greyed.
  const LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
  const bool disabled = (style & WS_DISABLED) != 0;
  // Leaving early when the state already matches also keeps the caret calls paired: HideCaret is
  // cumulative, and each hide needs its own ShowCaret.
  if (Enabled == !disabled) return;
  SetWindowLongPtrA(h, GWL_STYLE, Enabled ? style & ~WS_DISABLED : style | WS_DISABLED);
  if (!Enabled) {
    DWORD start = 0, end = 0;
    SendMessageA(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Collapses a selection to its start, so that no highlighted text remains in a control that
    // takes no input.
    if (start != end) SendMessageA(h, EM_SETSEL, start, start);
    HideCaret(h);
  } else {
    ShowCaret(h);
  }
  if (type_of(c) == "BROWSE")
    if (HWND bar = to_handle<HWND>(c.id())) {
      const LONG_PTR s = GetWindowLongPtrA(bar, GWL_STYLE);
      SetWindowLongPtrA(bar, GWL_STYLE, Enabled ? s & ~WS_DISABLED : s | WS_DISABLED);
    }
}

void enable_list_view_update(std::string_view control, std::string_view form, bool enable) {
  const Control c = named(control, form);
  const std::string_view type = type_of(c);
  if (!type_has(c, "GRID") && !type_has(c, "BROWSE") && type != "COMBO" && type != "TREE") {
    fatal_error(std::string("Method ") + (enable ? "En" : "Dis") +
                "ableUpdate is not available for control " + std::string(control));
    return;
  }
  // WM_SETREDRAW with 0 stops the control from painting its changes until it is sent again with 1.
  send_to(c, WM_SETREDRAW, enable ? 1 : 0);
  c.enabled() = enable;
}

// Takes an entry index, not a name. An index of 0 or less, or an entry not in use, is ignored.
void redraw_control(int control) {
  const Control c(control);
  if (control <= 0 || !c.in_use()) return;
  if (c.handle().is_array()) {
    each_window(c, [](HWND h) {
      RedrawWindow(h, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    });
  } else if (type_of(c) == "OBUTTON") {
    // An OBUTTON is just marked for painting at the next WM_PAINT, whereas the other types are
    // repainted before the call returns.
    InvalidateRect(first_window(c), nullptr, TRUE);
  } else {
    RedrawWindow(first_window(c), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
  }
}

void set_focus_export(xb::Args a) {
  // A number as third argument is taken as the entry index and wins over the two names.
  const Control c = a.count() >= 3 && a[2].is_number() ? Control(static_cast<int>(a[2].as_int()))
                                                       : named(a[0].as_string(), a[1].as_string());
  set_control_focus(c);
}

std::string focused_control_export(std::string_view form) {
  return focused_control_name(form_named(form));
}

template <bool Enabled>
void tool_button_export(std::string_view button, std::string_view form) {
  const Control c = named(button, form);
  if (!c.in_use()) return;
  enable_tool_button(c, Enabled);
  const std::string caption(c.caption().as_string());
  // The hot key is the character after the first '&'. In "E&xit" the '&' is at index 1 and the key
  // is 'X', code 88. Without an '&', or with one at the very end, there is no key to handle.
  const auto amp = caption.find('&');
  if (amp == std::string::npos || amp + 1 >= caption.size()) return;
  const int code = std::toupper(static_cast<unsigned char>(caption[amp + 1]));
  // The index plus 1 is the position of the '&' counted from 1. A release happens just for codes
  // 48 to 90, the span from '0' to 'Z'.
  if (Enabled)
    xb::call("_DEFINELETTERORDIGITHOTKEY", xb::upper(caption), static_cast<int>(amp + 1),
             std::string(form), c.on_click());
  else if (code >= 48 && code <= 90)
    xb::call("_RELEASEHOTKEY", std::string(form), MOD_ALT, code);
}

void set_caret_pos(std::string_view control, std::string_view form, const xb::Value& pos) {
  if (!pos.is_number()) {
    typed_mismatch();
    return;
  }
  const Control c = named(control, form);
  // Equal start and end place the caret without selecting anything; the next message scrolls it
  // into view.
  send_to(c, EM_SETSEL, static_cast<WPARAM>(pos.as_int()), static_cast<LPARAM>(pos.as_int()));
  send_to(c, EM_SCROLLCARET);
}

// The caret's position through the pointer form: the high word stops at 65535.
long long get_caret_pos(std::string_view control, std::string_view form) {
  const Control c = named(control, form);
  if (!c.in_use()) return 0;
  DWORD start = 0, end = 0;
  send_to(c, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // With text selected this is the end of the selection: characters 3 to 7 give 7.
  return static_cast<long long>(end);
}

void set_radio_options(std::string_view control, std::string_view form, const xb::Value& captions) {
  const Control c = named(control, form);
  auto list = xb::Array::of(captions);
  // A list shorter than the number of options is refused whole; surplus captions are ignored.
  if (!list || list->size() < option_count_of(c)) return;
  for (std::size_t i = 1; i <= option_count_of(c); ++i)
    xb::call("SETPROPERTY", std::string(form), std::string(control), "CAPTION",
             static_cast<long long>(i), list->item(i));
}

void set_radio_spacing(std::string_view control, std::string_view form, int spacing) {
  const Control c = named(control, form);
  // Must be stored before the layout call, because move_radio_group() reads the spacing from this
  // slot.
  c.type_info3() = spacing;
  // get_position() gives the position within the tab, which is what set_control_size_pos()
  // expects. Passing the stored row would add the tab's offset twice.
  set_control_size_pos(c, get_position<true>(control, form), get_position<false>(control, form),
                       static_cast<int>(c.width().as_int()), static_cast<int>(c.height().as_int()));
}

void set_radio_read_only(std::string_view control, std::string_view form, const xb::Value& flags) {
  const Control c = named(control, form);
  auto list = xb::Array::of(flags);
  const std::size_t n = option_count_of(c);
  // There has to be exactly one flag per option; otherwise nothing is changed.
  if (!list || list->size() != n) return;
  for (std::size_t i = 1; i <= n; ++i) {
    if (!list->item(i).is_logical()) return;
    EnableWindow(window_at(c, i), list->item(i).as_bool() ? FALSE : TRUE);
  }
  // A new array is stored because enable_control() later writes into it, and those writes must not
  // reach the caller's list.
  xb::Array kept;
  for (const xb::Value& f : *list) kept.push_back(f);
  c.page_map() = kept;
  const auto value = static_cast<std::size_t>(get_value(c).as_int());
  // When the selected option has just become read-only, the selection moves to the first one that
  // is not: with flags true, true, false and value 1 it moves to 3. If all are read-only, or
  // nothing is selected, it stays.
  if (value >= 1 && list->item(value).as_bool())
    for (std::size_t i = 1; i <= n; ++i)
      if (!list->item(i).as_bool()) {
        set_value(c, static_cast<long long>(i));
        break;
      }
}

void set_text_edit_read_only(std::string_view control, std::string_view form,
                             const xb::Value& flag) {
  if (!flag.is_logical()) {
    typed_mismatch();
    return;
  }
  const Control c = named(control, form);
  const std::string_view type = type_of(c);
  const bool read_only = flag.as_bool();
  auto record = xb::Array::of(c.type_record());
  // The position of the read-only flag in the record depends on the type: element 3 for these
  // three, element 2 for the rest. A shorter record is lengthened first.
  const std::size_t element = type == "EDIT" || type == "BTNTEXT" || type == "BTNNUMTEXT" ? 3 : 2;
  if (record) {
    if (record->size() < element) record->resize(element);
    (*record)[element - 1] = read_only;
  }
  // Record elements 4 and 5 keep the two click actions, so the click slots can be emptied while
  // the box is read-only and refilled afterwards.
  if (type == "GETBOX" && record) {
    if (record->size() < 5) record->resize(5);
    c.on_click() = read_only ? xb::Value{} : record->item(4);
    c.on_dbl_click() = read_only ? xb::Value{} : record->item(5);
  }
  // For a disabled control the record has been updated but its window is not told.
  if (!IsWindowEnabled(first_window(c))) return;
  HWND target = first_window(c);
  if (type == "SPINNER") target = window_at(c, 1);
  // A combo box keeps its edit window's handle in range_min; when there is none, no message is
  // sent.
  if (type == "COMBO") target = to_handle<HWND>(c.range_min());
  if (target) SendMessageA(target, EM_SETREADONLY, read_only ? TRUE : FALSE, 0);
}

}  // namespace

// Each option is a window, so the handle array gives the count. A control with a single handle
// answers 0.
std::size_t option_count_of(Control c) {
  auto windows = xb::Array::of(c.handle());
  return windows ? windows->size() : 0;
}

// Binds the functions above to the names xBase code calls. The paired template arguments choose
// row or column, width or height, and enable or disable. _SETFOCUS is bound raw because it
// inspects how many arguments it was given.
const xb::Exports control_geometry_exports{
    xb::function<set_size_pos_export>("_SETCONTROLSIZEPOS"),
    xb::function<get_position<true>>("_GETCONTROLROW"),
    xb::function<get_position<false>>("_GETCONTROLCOL"),
    xb::function<get_size<true>>("_GETCONTROLWIDTH"),
    xb::function<get_size<false>>("_GETCONTROLHEIGHT"),
    xb::function<show_export>("_SHOWCONTROL"),
    xb::function<hide_export>("_HIDECONTROL"),
    xb::function<is_visible_export>("_ISCONTROLVISIBLE"),
    xb::function<enable_export<true>>("_ENABLECONTROL"),
    xb::function<enable_export<false>>("_DISABLECONTROL"),
    xb::function<is_enabled_export>("_ISCONTROLENABLED"),
    xb::function<ext_enable<true>>("_EXTENABLECONTROL"),
    xb::function<ext_enable<false>>("_EXTDISABLECONTROL"),
    xb::function<enable_list_view_update>("_ENABLELISTVIEWUPDATE"),
    xb::function<redraw_control>("_REDRAWCONTROL"),
    xb::raw("_SETFOCUS",
            [](xb::Args a) {
              set_focus_export(a);
              return xb::Value{};
            }),
    xb::function<focused_control_export>("_GETFOCUSEDCONTROL"),
    xb::function<tool_button_export<true>>("_ENABLETOOLBARBUTTON"),
    xb::function<tool_button_export<false>>("_DISABLETOOLBARBUTTON"),
    xb::function<set_caret_pos>("_SETCARETPOS"),
    xb::function<get_caret_pos>("_GETCARETPOS"),
    xb::function<set_radio_options>("_SETRADIOGROUPOPTIONS"),
    xb::function<set_radio_spacing>("_SETRADIOGROUPSPACING"),
    xb::function<set_radio_read_only>("_SETRADIOGROUPREADONLY"),
    xb::function<set_text_edit_read_only>("_SETTEXTEDITREADONLY"),
};

}  // namespace velmora
