// Check labels ("CHECKLABEL"): a static label with a check picture in its non-client area, at
// its left or right; a click toggles the check unless the application gives its own block.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "controlcore/control_definition.hpp"
#include "controls/check_label_pictures.hpp"
#include "controls/private_files.hpp"
#include "controls/rich_edit_library.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "velmora/check_labels.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// What a check label keeps of its own, one block a window.
struct CheckData {
  bool checked = false;
  // Thickness of the ordinary frame at each side, borders and scroll bars included, as measured in
  // WM_NCCALCSIZE before the check's strip is taken off.
  int left_delta = 0, right_delta = 0;
  // Width of the strip reserved for the check; gap is the space between that strip and the text.
  int check_width = 0;
  int gap = 0;
  bool left = false;
  // The block owns these four. Each mask is made by make_mask from the bitmap next to it, and the
  // two are only usable as a pair.
  HBITMAP checked_bitmap = nullptr, checked_mask = nullptr;
  HBITMAP unchecked_bitmap = nullptr, unchecked_mask = nullptr;

  // Each handle is set to null once deleted, so the block can be filled again by set_check_data,
  // and the destructor can run later without deleting anything twice.
  void free_bitmaps() {
    for (HBITMAP* b : {&checked_bitmap, &checked_mask, &unchecked_bitmap, &unchecked_mask}) {
      if (*b) DeleteObject(*b);
      *b = nullptr;
    }
  }
  ~CheckData() { free_bitmaps(); }
};

// Declared early because data_of finds the block by this procedure's address, while the procedure
// itself needs the painting functions that follow.
LRESULT check_label_procedure(HWND, UINT, WPARAM, LPARAM, std::uintptr_t);

// Null for a window that was never given check data; the callers test for that before they use the
// block.
CheckData* data_of(HWND hwnd) {
  return reinterpret_cast<CheckData*>(subclass_data(hwnd, check_label_procedure));
}

// A monochrome mask of the bitmap's white pixels; the bitmap's white turns black, so that the
// mask with SRCAND and then the bitmap with SRCPAINT draw it with white transparent.
HBITMAP make_mask(HBITMAP bitmap) {
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  // One bit a pixel: this is what makes the copy below a comparison of colours.
  const HBITMAP mask = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
  const HDC source = CreateCompatibleDC(nullptr);
  const HDC target = CreateCompatibleDC(nullptr);
  const HGDIOBJ old_source = SelectObject(source, bitmap);
  const HGDIOBJ old_target = SelectObject(target, mask);
  // When a colour bitmap is copied to a monochrome one, pixels equal to the source's background
  // colour become 1 and the rest 0. With white as background, the mask is 1 exactly where the
  // picture is white.
  SetBkColor(source, RGB(255, 255, 255));
  BitBlt(target, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
  // Going back, 1 expands to white and 0 to black. White XOR white gives black, and any other
  // pixel XOR black stays as it was, so only the white pixels change.
  BitBlt(source, 0, 0, info.bmWidth, info.bmHeight, target, 0, 0, SRCINVERT);
  // A bitmap can be selected into one DC at a time, so both are released here for paint_check to
  // select them later.
  SelectObject(source, old_source);
  SelectObject(target, old_target);
  DeleteDC(source);
  DeleteDC(target);
  return mask;
}

// The picture of a name: a bitmap resource of the program, else a BMP file, at its natural
// size; null when neither.
HBITMAP load_picture(const xb::Value& name) {
  // A nil or empty name is a normal case, meaning "no picture for this state".
  if (!name.is_string() || name.as_string().empty()) return nullptr;
  const std::string n = name.to_std_string();
  // Zero for both sizes, without LR_DEFAULTSIZE, loads the bitmap at its own size.
  if (const HANDLE h =
          LoadImageA(resource_module(), n.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
    return static_cast<HBITMAP>(h);
  return static_cast<HBITMAP>(
      LoadImageA(nullptr, n.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

// Sets the window's data anew (its old bitmaps go), and recalculates the frame.
bool set_check_data(HWND hwnd, HBITMAP checked, HBITMAP unchecked, int width, bool state,
                    bool left) {
  // The first call creates the block and subclasses the window; later ones refill the same block,
  // so a window has one of each. The two bitmaps passed in belong to the block from here on.
  CheckData* d = data_of(hwnd);
  if (d) {
    d->free_bitmaps();
  } else {
    d = new CheckData;
    subclass_window(hwnd, check_label_procedure, reinterpret_cast<std::uintptr_t>(d));
  }
  d->checked = state;
  // The strip is never narrower than a vertical scroll bar: where that is 17 pixels, a width of 10
  // becomes 17 and a width of 24 stays 24.
  d->check_width = std::max(width, GetSystemMetrics(SM_CXVSCROLL));
  // Integer division, so a frame thinner than 4 pixels leaves no gap.
  d->gap = GetSystemMetrics(SM_CXFRAME) / 4;
  d->left = left;
  d->checked_bitmap = checked;
  d->unchecked_bitmap = unchecked;
  // make_mask also blackens the white of the bitmap it is given, so it may run only once on each
  // bitmap: a second run would find no white left to mask.
  if (checked) d->checked_mask = make_mask(checked);
  if (unchecked) d->unchecked_mask = make_mask(unchecked);
  // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, where the strip is cut out of the client
  // area. It has to come after the fields above, which that message reads.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// The strip in window coordinates, with 0, 0 at the window's top left corner, which is what a DC
// from GetWindowDC expects. In a window 120 wide, a 24-pixel strip at the right starts out as 96
// to 120.
RECT check_rect(HWND hwnd, const CheckData& d) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  OffsetRect(&r, -r.left, -r.top);
  if (d.left)
    r.right = r.left + d.check_width;
  else
    r.left = r.right - d.check_width;
  if (d.left_delta < d.right_delta) OffsetRect(&r, d.right_delta - d.left_delta, 0);
  return r;
}

void paint_check(HWND hwnd, const CheckData& d) {
  // A window DC is needed, since the strip lies outside the client area that GetDC would give.
  const HDC dc = GetWindowDC(hwnd);
  const RECT r = check_rect(hwnd, d);
  if (d.checked_bitmap) {
    const HBITMAP bitmap = d.checked ? d.checked_bitmap : d.unchecked_bitmap;
    const HBITMAP mask = d.checked ? d.checked_mask : d.unchecked_mask;
    if (bitmap) {
      BITMAP info{};
      GetObject(bitmap, sizeof info, &info);
      const HDC memory = CreateCompatibleDC(dc);
      // The order matters: SRCAND with the mask first blackens the picture's shape and keeps the
      // background elsewhere, and SRCPAINT then adds the colours into the black.
      const HGDIOBJ old = SelectObject(memory, mask);
      BitBlt(dc, r.left, r.top, info.bmWidth, info.bmHeight, memory, 0, 0, SRCAND);
      SelectObject(memory, bitmap);
      BitBlt(dc, r.left, r.top, info.bmWidth, info.bmHeight, memory, 0, 0, SRCPAINT);
      // Puts the DC's first bitmap back, so that neither of the label's own is still selected when
      // the DC goes.
      SelectObject(memory, old);
      DeleteDC(memory);
    }
  } else {
    // Without a picture for the checked state, the strip becomes a box in the window colour, with
    // a centred letter V when the label is checked.
    RECT box = r;
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    if (d.checked) {
      SetBkMode(dc, TRANSPARENT);
      DrawTextA(dc, "V", 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  ReleaseDC(hwnd, dc);
}

// Off with no picture for it: the area takes the label's background, so the old mark goes.
void clear_check(HWND hwnd, const CheckData& d) {
  const HDC dc = GetWindowDC(hwnd);
  const RECT r = check_rect(hwnd, d);
  // The parent answers this message with the brush it uses for the label's background, so the
  // cleared strip matches the label. The brush stays the parent's and is not deleted here; the
  // button face colour stands in when there is none.
  auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(hwnd), WM_CTLCOLORSTATIC,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(hwnd)));
  FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  ReleaseDC(hwnd, dc);
}

LRESULT check_label_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                              std::uintptr_t data) {
  auto* d = reinterpret_cast<CheckData*>(data);
  switch (message) {
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      const RECT before = *r;
      // The next procedure goes first, so that borders and scroll bars are already off the
      // rectangle and the two deltas measure them alone. In a window 120 wide with a 1-pixel
      // border, the client area ends at 119; a 24-pixel strip and a 1-pixel gap at the right bring
      // it to 94.
      const LRESULT result = call_next_procedure(hwnd, message, wparam, lparam);
      d->left_delta = r->left - before.left;
      d->right_delta = before.right - r->right;
      if (d->left)
        r->left += d->check_width + d->gap;
      else
        r->right -= d->check_width + d->gap;
      return result;
    }
    case WM_NCPAINT: {
      // The normal frame is drawn first and the check goes on top of it.
      const LRESULT result = call_next_procedure(hwnd, message, wparam, lparam);
      // An unchecked label that has no picture for that state is cleared rather than painted.
      if (d->checked || d->unchecked_bitmap)
        paint_check(hwnd, *d);
      else
        clear_check(hwnd, *d);
      return result;
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE: {
      if (message == WM_MOUSEMOVE) {
        // Windows sends WM_MOUSELEAVE only on request, and a request is used up once the message
        // arrives, so it is renewed on each move.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, HOVER_DEFAULT};
        TrackMouseEvent(&track);
      }
      // Looked up once, at the first mouse message of any check label, and the result is kept for
      // them all, even when nothing was found.
      static const xb::Symbol* events = xb::find_symbol("OLABELEVENTS");
      if (events) {
        xb::Value args[4] = {handle_value(hwnd), static_cast<long long>(message),
                             static_cast<long long>(wparam), static_cast<long long>(lparam)};
        const xb::Value answer = xb::call(*events, xb::Args(args, 4));
        // A number other than 0 is the final answer to the message; any other result falls
        // through.
        if (answer.is_number() && answer.as_int() != 0) return answer.as_int();
      }
      // The next procedure gets WM_NULL in place of the mouse message, so it does not act on the
      // move or the leave.
      return call_next_procedure(hwnd, WM_NULL, 0, 0);
    }
    case WM_NCDESTROY: {
      // Passed on while the subclass and its data are still in place. After that the procedure is
      // detached and the block deleted, which frees the four bitmaps; nothing may use d from then
      // on.
      const LRESULT result = call_next_procedure(hwnd, message, wparam, lparam);
      remove_subclass(hwnd, check_label_procedure);
      delete d;
      return result;
    }
    default: return call_next_procedure(hwnd, message, wparam, lparam);
  }
}

// Both callers fill this by position, so the order of the members is part of the contract: one
// added or moved here must be added or moved in define_check_label and init_check_label too.
struct LabelWindow {
  HWND parent;
  std::string caption;
  int id, x, y, width, height;
  bool border, client_edge, h_scroll, v_scroll, transparent, invisible, right, center;
  xb::Value checked_picture, unchecked_picture;
  bool left, checked, v_center;
};

HWND create_check_label(const LabelWindow& w) {
  // Without SS_NOTIFY a static control sends no click notifications, and check_label_command would
  // never see a click.
  DWORD style = WS_CHILD | SS_NOTIFY;
  if (w.border) style |= WS_BORDER;
  if (w.h_scroll) style |= WS_HSCROLL;
  if (w.v_scroll) style |= WS_VSCROLL;
  if (!w.invisible) style |= WS_VISIBLE;
  if (w.right) style |= SS_RIGHT;
  if (w.center) style |= SS_CENTER;
  // For a text label this style centres a single line vertically.
  if (w.v_center) style |= SS_CENTERIMAGE;
  DWORD ex_style = 0;
  if (w.client_edge) ex_style |= WS_EX_CLIENTEDGE;
  if (w.transparent) ex_style |= WS_EX_TRANSPARENT;
  const HWND h = CreateWindowExA(
      ex_style, "Static", w.caption.c_str(), style, w.x, w.y, w.width, w.height, w.parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(w.id)), GetModuleHandleA(nullptr), nullptr);
  if (!h) return nullptr;
  // The height is passed as the width of the check, so the strip is as wide as the label is high:
  // a label 24 high gets 24 pixels, unless a scroll bar is wider.
  set_check_data(h, load_picture(w.checked_picture), load_picture(w.unchecked_picture), w.height,
                 w.checked, w.left);
  return h;
}

// Keeps the window's visibility: an invisible label, or one on a hidden page, stays hidden;
// the old mark is cleared by repainting the frame.
void set_check_label(HWND hwnd, bool checked) {
  CheckData* d = data_of(hwnd);
  if (!d) return;
  d->checked = checked;
  // RDW_FRAME with RDW_INVALIDATE brings on WM_NCPAINT, where the check is drawn, and
  // RDW_UPDATENOW has it done before this call returns.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// A window without check data counts as unchecked.
bool get_check_label(HWND hwnd) {
  const CheckData* d = data_of(hwnd);
  return d && d->checked;
}

// Nothing is carried over from before: the width, the state and the side are replaced along with
// the pictures, so a caller that wants to keep them has to pass them again.
bool replace_check_image(HWND hwnd, const xb::Value& checked, const xb::Value& unchecked, int width,
                         bool state, bool left) {
  return set_check_data(hwnd, load_picture(checked), load_picture(unchecked), width, state, left);
}

// The files GETCHECKBMP made: only these are deleted when their label goes.
std::set<std::string>& made_check_files() {
  static std::set<std::string> files;
  return files;
}

// An empty path is returned as it is and not remembered; load_picture turns it into no picture,
// and the label then shows the letter V.
std::string get_check_bitmap() {
  const std::string path = new_private_file("check", "BMP", built_in_check_bitmap());
  if (!path.empty()) made_check_files().insert(path);
  return path;
}

void erase_check_label(Control c) {
  // The pictures are kept as an array, the checked one first; with anything else there is no file
  // to look for.
  const auto pictures = xb::Array::of(c.picture());
  if (!pictures) return;
  const std::string first = pictures->item(1).to_std_string();
  // The erase returns 1 only for a path that get_check_bitmap recorded, so a BMP named by the
  // application stays on disk.
  if (made_check_files().erase(first) != 0) DeleteFileA(first.c_str());
}

void set_checked(Control c, const xb::Value& v) {
  const HWND h = to_handle<HWND>(c.handle());
  // Nil toggles the check and any other value sets it. The default click block of
  // define_check_label relies on this.
  set_check_label(h, v.is_nil() ? !get_check_label(h) : v.as_bool());
}
xb::Value get_checked(Control c) { return get_check_label(to_handle<HWND>(c.handle())); }

Answer check_label_command(Control c, WPARAM wparam, LPARAM) {
  // In a quick pair of clicks the second arrives as STN_DBLCLK, so both codes are accepted and
  // each click toggles.
  if (HIWORD(wparam) == STN_CLICKED || HIWORD(wparam) == STN_DBLCLK)
    run_control_event(c.on_click(), c, "");
  return 0;
}

// The CHECKED property registered here is the one the default click block looks up through
// kind_property.
const ControlKindRegistration check_label_kind{ControlKind{
    .types = {"CHECKLABEL"},
    .erase = erase_check_label,
    .command = check_label_command,
    .properties = {{"CHECKED", Property{set_checked, get_checked}}},
}};

// Nil gives an empty caption, and values that are neither nil nor text are converted by
// CVALTOCHAR.
std::string caption_text(const xb::Value& caption) {
  if (caption.is_string()) return caption.to_std_string();
  if (caption.is_nil()) return "";
  return xb::call("CVALTOCHAR", caption).to_std_string();
}

int text_width(HWND h, const std::string& text) {
  const HDC dc = GetDC(h);
  // A DC from GetDC starts with the system font, so the label's own font must be selected or the
  // width would be that of other letters.
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(h, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return size.cx;
}

}  // namespace

void define_check_label(const CheckLabelOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINECHKLABEL", caller);
  bool checked = o.checked;
  if (o.field) {
    // The name must contain ">", as in ALIAS->NAME; this is tested before the control is begun, so
    // no window exists yet when it fails.
    if (o.field->find('>') == std::string::npos) {
      fatal_error("Control: " + o.name + " Of " +
                  o.parent.value_or(slot(Slot::define_form_name).to_std_string()) +
                  " : You must specify a fully qualified field name.");
      return;
    }
    // The field's value takes the place of the checked option, which stays in force when no value
    // comes back.
    if (auto v = bound_field_value(*o.field)) checked = v->as_bool();
  }
  auto d = ControlDefinition::begin(CommonRequest{.type = "CHECKLABEL",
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
  const std::string caption = caption_text(o.caption);
  xb::Value pictures = o.pictures;
  // Brings every form of the option to a pair of checked and unchecked. A single name becomes
  // {name, nil}, and no name gives {path of the built-in bitmap, nil}; with nil as second picture,
  // unchecking clears the strip.
  if (!pictures.is_array()) {
    const std::string name = pictures.is_string() ? pictures.to_std_string() : "";
    pictures = xb::Value::array(
        {name.empty() ? xb::Value(get_check_bitmap()) : xb::Value(name), xb::Value()});
  }
  const auto list = *xb::Array::of(pictures);
  int width = o.width.value_or(120);
  int height = o.height.value_or(24);
  const HWND h =
      create_check_label({d->parent_window(), caption,       o.dialog_id,    d->col(),
                          d->row(),           width,         height,         o.border,
                          o.client_edge,      o.h_scroll,    o.v_scroll,     o.transparent,
                          o.invisible,        o.right_align, o.center_align, list.item(1),
                          list.item(2),       o.left_check,  checked,        o.v_center_align});
  // Must come before the measuring below, because text_width asks the window for its font.
  const HFONT font = d->apply_font(h);
  if (o.auto_size) {
    const bool slanted = o.bold || o.italic;
    // Adds the height as room for the check, so the old height has to be used before it is
    // replaced below. A plain caption of 60 pixels and a height of 24 give 84, to which the frame
    // allowance is added.
    width = text_width(h, caption) + (slanted ? text_width(h, " ") : 0) + height;
    if (!caption.empty())
      width += o.left_check ? GetSystemMetrics(SM_CXFRAME) / 2 : GetSystemMetrics(SM_CXFRAME);
    // A font of size 12 gives a height of 22, and one of size 13 gives 13 + 16 = 29.
    height = d->font().size < 13 ? 22 : d->font().size + 16;
    SetWindowPos(h, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(h, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
  }
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  const std::string form_name = d->form_name();
  const std::string name = o.name;
  // The default block captures the two names by value, as it runs long after this function has
  // returned, and finds the control again at each click. Passing nil to the CHECKED property
  // toggles the mark.
  c.on_click() = o.on_click.given()
                     ? o.on_click.value()
                     : xb::Block([form_name, name] {
                         const Control self = control_named(name, form_name);
                         if (const Property* p = kind_property(kind_of(self), "CHECKED"))
                           p->set(self, xb::Value());
                       }).value();
  c.page_map() = o.field ? xb::Value(*o.field) : xb::Value();
  c.value() = checked;
  c.type_info1() = o.transparent;
  // Labels take no focus here, so the two focus slots hold the mouse blocks: leaving is stored as
  // lost focus and hovering as got focus.
  c.on_lost_focus() = o.on_mouse_leave.or_empty_text();
  c.on_got_focus() = o.on_mouse_hover.or_empty_text();
  c.on_change() = "";
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.type_info3() = o.auto_size ? 1 : 0;
  // The completed pair is stored, not the option as given, because erase_check_label reads the
  // path of a generated file from its first item.
  c.picture() = pictures;
  // The range slots hold the final height and the side of the check.
  c.range_min() = height;
  c.range_max() = o.left_check;
  c.caption() = caption;
  c.type_record() = xb::Value::array({0, o.blink, true});
  c.tool_tip() = o.tooltip;
  c.visible() = !o.invisible;
  c.help_id() = o.help_id;
  c.cargo() = "";
  d->finish(h, o.tooltip);
  if (o.field) join_data_controls(d->form(), c);
  // Runs last, so the block finds the entry filled and the window finished.
  run_control_event(o.on_init.value(), c, "");
}

namespace {

// Creates the window alone, with no registry entry. Arguments 7 to 9 are not read, so the flags
// start at 10, and 18 and 19 stay unconverted because load_picture accepts values that are not
// text.
HWND init_check_label(xb::Args a) {
  auto flag = [&](std::size_t i) { return a[i].as_bool(); };
  auto n = [&](std::size_t i) { return static_cast<int>(a[i].as_int()); };
  return create_check_label({to_handle<HWND>(a[0]),
                             a[1].to_std_string(),
                             n(2),
                             n(3),
                             n(4),
                             n(5),
                             n(6),
                             flag(10),
                             flag(11),
                             flag(12),
                             flag(13),
                             flag(14),
                             flag(15),
                             flag(16),
                             flag(17),
                             a[18],
                             a[19],
                             flag(20),
                             flag(21),
                             flag(22)});
}

std::string cansi_to_bmp(std::string_view hex) { return hex_text_to_bytes(hex); }
std::string cansi_to_hex(std::string_view hex) { return reverse_hex_pairs(hex); }
std::string chex_to_bin(std::string_view hex) { return hex_value_to_binary(hex); }

}  // namespace

// SETCHKLABEL and GETCHKLABEL take the window handle and work straight on its data, while the
// CHECKED property reaches the same two functions through a control.
const xb::Exports check_label_exports{
    definer<define_check_label>("_DEFINECHKLABEL"),
    xb::raw("INITCHKLABEL", [](xb::Args a) { return handle_value(init_check_label(a)); }),
    xb::function<set_check_label>("SETCHKLABEL"),
    xb::function<get_check_label>("GETCHKLABEL"),
    xb::function<replace_check_image>("REPLACECHECKIMAGE"),
    xb::function<get_check_bitmap>("GETCHECKBMP"),
    xb::function<cansi_to_bmp>("CANSI2BMP"),
    xb::function<cansi_to_hex>("CANSI2HEX"),
    xb::function<chex_to_bin>("CHEX2BIN"),
};

}  // namespace velmora
