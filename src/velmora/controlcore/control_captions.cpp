// CAPTION, PICTURE, IMAGE, TOOLTIP, FONTCOLOR, BACKCOLOR, ALIGNMENT, CASECONVERT and
// TRANSPARENT, with their indexed forms: each type either sends its control a message, calls
// its family's native function, or keeps the value for its own drawing code.
#include "controlcore/control_captions.hpp"

#include <commctrl.h>
#include <richedit.h>

#include <string>

#include "controlcore/control_access.hpp"
#include "core/control_registry.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

xb::Value form_name_of(Control c) { return form_of(c).name(); }

// An array of three or more items is read as red, green, blue; anything else as a ready COLORREF.
// {255, 128, 0} gives 255 + 128 * 256 = 33023. Here item() counts from 1, while operator[] on the
// same arrays counts from 0.
COLORREF colorref_of(const xb::Value& v) {
  if (auto rgb = xb::Array::of(v); rgb && rgb->size() >= 3)
    return RGB(rgb->item(1).as_int(), rgb->item(2).as_int(), rgb->item(3).as_int());
  return static_cast<COLORREF>(v.as_int());
}

// The inverse of colorref_of: 33023 becomes {255, 128, 0}.
xb::Value rgb_of(COLORREF c) {
  return xb::Array{static_cast<long long>(GetRValue(c)), static_cast<long long>(GetGValue(c)),
                   static_cast<long long>(GetBValue(c))};
}

bool is_rgb(const xb::Value& v) {
  auto a = xb::Array::of(v);
  // Stricter than colorref_of: exactly three items, none of them NIL. A number is therefore not an
  // RGB array, and the callers that test this leave the theme on for it.
  return a && a->size() == 3 && !a->item(1).is_nil() && !a->item(2).is_nil() &&
         !a->item(3).is_nil();
}

void redraw(Control c) { xb::call("_REDRAWCONTROL", c.index()); }

// "&" + a letter or digit of a caption: its Alt hot key (codes 48 to 90).
int hot_key_code(std::string_view caption) {
  const auto amp = caption.find('&');
  // An ampersand that ends the caption has no character after it and gives 0, meaning no hot key.
  if (amp == std::string_view::npos || amp + 1 >= caption.size()) return 0;
  // Only the first ampersand counts. "&Save" gives 83 for S, "Page &1" gives 49, and "&&" gives 0
  // because the second ampersand is code 38.
  const int code = std::toupper(static_cast<unsigned char>(caption[amp + 1]));
  return code >= 48 && code <= 90 ? code : 0;
}

void theme_off_and_reposition(Control c) {
  theme_off(first_window(c));
  // The size is read back from the window once the theme is off, so that the width and height in
  // the entry agree with what is on screen.
  RECT r{};
  GetWindowRect(first_window(c), &r);
  c.width() = r.right - r.left;
  c.height() = r.bottom - r.top;
}

}  // namespace

// Toolbar buttons and toolbars have no window text of their own to set, so their captions go to
// the button or the rebar band and are kept in the entry. Other types get both the stored caption
// and the window text.
void set_caption(Control c, const xb::Value& caption) {
  if (!c.in_use()) return;
  if (!caption.is_string()) {
    typed_mismatch();
    return;
  }
  const std::string_view type = type_of(c);
  const xb::Value form = form_name_of(c);
  if (type == "TOOLBUTTON") {
    // The old hot key is worked out from the caption still stored, so it must be released before
    // c.caption() is overwritten. Otherwise the old letter would keep firing.
    if (const int old = hot_key_code(c.caption().as_string()))
      xb::call("_RELEASEHOTKEY", form, MOD_ALT, old);
    call_family("SETTOOLBUTTONCAPTION", c.container_handle(), c.id(), caption);
    // The new key runs the button's click action. Changing "&Open" to "&Print" releases Alt+O (79)
    // and defines Alt+P (80).
    if (const int now = hot_key_code(caption.as_string()))
      xb::call("_DEFINEHOTKEY", form, MOD_ALT, now, c.on_click());
    c.caption() = caption;
    return;
  }
  if (type == "TOOLBAR") {
    const HWND box = to_handle<HWND>(c.container_handle());
    // Without a rebar around the toolbar there is no band to carry the text, and the stored
    // caption stays unchanged as well.
    if (!box) return;
    REBARBANDINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_TEXT;
    // lpText wants writable text, so the caption is copied into a local that lives through the
    // message.
    std::string text(caption.as_string());
    info.lpText = text.data();
    // type_record holds the band number counted from 1, while the rebar counts from 0: band 1 is
    // index 0.
    SendMessageA(box, RB_SETBANDINFOA, static_cast<WPARAM>(c.type_record().as_int() - 1),
                 reinterpret_cast<LPARAM>(&info));
    c.caption() = caption;
    return;
  }
  c.caption() = caption;
  SetWindowTextA(first_window(c), caption.to_std_string().c_str());
}

xb::Value get_caption(Control c) {
  if (!c.in_use()) return "";
  const std::string_view type = type_of(c);
  // These four types answer the stored caption. All others are asked through their window, so the
  // answer follows text changed outside set_caption.
  if (type == "TOOLBAR" || type == "TOOLBUTTON" || type == "MENU" || type == "RADIOGROUP")
    return c.caption();
  return window_text(first_window(c));
}

// Sets the n-th caption, counted from 1, of a grid column, radio button or tab page. The window is
// updated first and the stored array afterwards.
void set_multi_caption(Control c, int n, const xb::Value& text) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  const xb::Value form = form_name_of(c);
  if (type.find("GRID") != std::string_view::npos || type == "BROWSE") {
    auto record = xb::Array::of(c.type_record());
    // The array of column alignments sits at a different place in the type record of a BROWSE (16)
    // than in that of the grids (3). It is passed along so that the header keeps its column's
    // alignment; without one, 0 is used.
    const xb::Value justify = record ? record->item(type == "BROWSE" ? 16 : 3) : xb::Value{};
    auto j = xb::Array::of(justify);
    xb::call("SETGRIDCOLUMNHEADER", handle_value(first_window(c)), n, text,
             j ? j->item(static_cast<std::size_t>(n)) : xb::Value(0));
  } else if (type == "RADIOGROUP") {
    SetWindowTextA(window_at(c, static_cast<std::size_t>(n)), text.to_std_string().c_str());
    // The group is laid out again with its own present row, column and size after a button's text
    // has changed.
    xb::call("_SETCONTROLSIZEPOS", c.name(), form, xb::call("_GETCONTROLROW", c.name(), form),
             xb::call("_GETCONTROLCOL", c.name(), form), c.width(), c.height());
  } else if (type == "TAB") {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    std::string t(text.as_string());
    item.pszText = t.data();
    // Tab pages are counted from 0 by the control, so page 1 is item 0.
    send_to(c, TCM_SETITEMA, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(&item));
    call_family("UPDATETAB", c.name(), form);
  }
  // The write goes through the array into the stored caption, where get_multi_caption reads it. A
  // number outside 1 to the array's size stores nothing.
  if (auto captions = xb::Array::of(c.caption());
      captions && n >= 1 && static_cast<std::size_t>(n) <= captions->size())
    (*captions)[static_cast<std::size_t>(n) - 1] = text;
}

xb::Value get_multi_caption(Control c, int n) {
  if (!c.in_use()) return "";
  // Only the stored array is consulted. A caption that is not an array answers an empty string.
  auto captions = xb::Array::of(c.caption());
  return captions ? captions->item(static_cast<std::size_t>(n)) : xb::Value("");
}

namespace {

// Frees a button's present picture the way it was made.
void free_button_picture(Control c) {
  const xb::Value& h = c.gdi_handle();
  // A value that is not a number, or 0, means there is nothing to free.
  if (!h.is_number() || h.as_int() == 0) return;
  // The kind of handle follows from visual styles, the OBUTTON type and type_record, the same
  // facts set_button_picture uses to choose its loader. Each kind needs its own destroying call,
  // so a change to one function must be matched in the other.
  if (visual_styles_active() && type_of(c) != "OBUTTON") {
    ImageList_Destroy(to_handle<HIMAGELIST>(h));
  } else if (c.type_record().as_int() != 0) {
    DestroyIcon(to_handle<HICON>(h));
  } else {
    DeleteObject(to_handle<HGDIOBJ>(h));
  }
  // Cleared at once, so that a second call cannot free the same handle again.
  c.gdi_handle() = 0;
}

void set_button_picture(Control c, const xb::Value& picture) {
  // A disabled button is left entirely alone: it keeps its old picture, and the new one is not
  // stored either.
  if (!IsWindowEnabled(first_window(c))) return;
  free_button_picture(c);
  const bool obutton = type_of(c) == "OBUTTON";
  const xb::Value hwnd = handle_value(first_window(c));
  xb::Value name = picture;
  // Names are remembered for get_picture, but a number is a handle and is not. Of an array the
  // whole is stored and the first item is shown.
  if (picture.is_string() || picture.is_array()) {
    c.picture() = picture;
    if (auto list = xb::Array::of(picture)) name = list->item(1);
  }
  // Only an OBUTTON passes a picture size, taken from type_info2; the others pass -1 for both
  // sides.
  auto size = xb::Array::of(c.type_info2());
  const xb::Value w = obutton && size ? size->item(1) : xb::Value(-1);
  const xb::Value h = obutton && size ? size->item(2) : xb::Value(-1);
  // type_record decides between the two kinds of picture: 0 loads a bitmap, anything else an icon.
  // Within each, themed buttons other than OBUTTON go through the mixed loaders and are then
  // redrawn.
  if (c.type_record().as_int() == 0) {
    if (visual_styles_active() && !obutton) {
      c.gdi_handle() = call_family("_SETMIXEDBTNPICTURE", hwnd, name);
      redraw(c);
    } else {
      c.gdi_handle() = call_family("_SETBTNPICTURE", hwnd, name, w, h);
    }
  } else if (name.is_number()) {
    // A number is an icon handle that already exists, so it is given to the button directly and
    // nothing is loaded.
    c.gdi_handle() = name;
    SendMessageA(first_window(c), BM_SETIMAGE, IMAGE_ICON, static_cast<LPARAM>(name.as_int()));
    redraw(c);
  } else if (visual_styles_active() && !obutton) {
    c.gdi_handle() = call_family("_SETMIXEDBTNICON", hwnd, name);
    redraw(c);
  } else {
    c.gdi_handle() = call_family("_SETBTNICON", hwnd, name, w, h);
  }
}

}  // namespace

// Branches on the type, because the picture field means different things: an image name for most,
// an input template for GETBOX, a step for SPINNER. Types not named here are treated as buttons.
void set_picture(Control c, const xb::Value& picture) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  const xb::Value form = form_name_of(c);
  const xb::Value hwnd = handle_value(first_window(c));
  if (type == "IMAGE") {
    // The previous bitmap is released before its handle is overwritten below, since nothing else
    // in the entry remembers it.
    if (c.gdi_handle().as_int() != 0) DeleteObject(to_handle<HGDIOBJ>(c.gdi_handle()));
    c.picture() = picture;
    // For an image, value says whether to stretch. Stretched pictures use the control's current
    // size; the others use the size kept in range_min and range_max.
    const bool stretch = c.value().as_bool();
    const xb::Value width = stretch ? c.width() : c.range_min();
    const xb::Value height = stretch ? c.height() : c.range_max();
    // Both conditions are needed, and the flag comes first so that the picture is examined for
    // transparency only when alpha is wanted.
    const bool alpha = c.on_dbl_click().as_bool() && call_family("HASALPHA", picture).as_bool();
    c.gdi_handle() =
        call_family("C_SETPICTURE", hwnd, picture, width, height, stretch, c.type_info1(),
                    c.type_info3(), xb::Value{}, alpha, c.type_record());
    // An unstretched image takes its size from the picture, so the entry is brought in line with
    // the window. A stretched one already has the size it was given.
    if (!stretch) {
      RECT r{};
      GetWindowRect(first_window(c), &r);
      c.width() = r.right - r.left;
      c.height() = r.bottom - r.top;
    }
  } else if (type == "GETBOX") {
    SetFocus(first_window(c));
    c.picture() = picture;
    c.type_info1() = call_family("_GETPICTUREDATA", picture);
    // When the box has a GET object, the object receives the new picture too. Its own value is
    // then set again, so that the text goes through the usual value path under the new template.
    if (c.type_info2().is_object()) {
      xb::send(c.type_info2(), "_PICTURE", picture);
      xb::call("_SETVALUE", c.name(), form, xb::send(c.type_info2(), "VARGET"));
    }
  } else if (type == "ANIGIF") {
    c.picture() = picture;
    call_family("_ANIGIFSETPICTURE", c.index(), picture);
  } else if (type == "BTNTEXT" || type == "BTNNUMTEXT") {
    auto parts = xb::Array::of(c.type_info3());
    auto names = xb::Array::of(picture);
    const xb::Value first = names ? names->item(1) : picture;
    // Counting from 0, places 1 and 2 of the record hold the two button windows, and 3 and 4 their
    // bitmaps. A shorter record has no buttons to change, and only the name is stored.
    if (parts && parts->size() >= 5) {
      DeleteObject(to_handle<HGDIOBJ>((*parts)[3]));
      (*parts)[3] = call_family("_SETBTNPICTURE", (*parts)[1], first);
      // The second button changes only when a second name is given. A plain string, or an array of
      // one, leaves its picture alone.
      if (names && names->size() >= 2) {
        DeleteObject(to_handle<HGDIOBJ>((*parts)[4]));
        (*parts)[4] = call_family("_SETBTNPICTURE", (*parts)[2], names->item(2));
      }
    }
    c.picture() = picture;
  } else if (type == "TOOLBUTTON") {
    const HWND bar = to_handle<HWND>(c.container_handle());
    // Here the number is an index into the toolbar's image list, so only the button's image index
    // changes and no bitmap is made or freed.
    if (c.type_record().as_int() == 1 && picture.is_number()) {
      TBBUTTONINFOA info{};
      info.cbSize = sizeof info;
      info.dwMask = TBIF_IMAGE;
      info.iImage = static_cast<int>(picture.as_int());
      SendMessageA(bar, TB_SETBUTTONINFOA, static_cast<WPARAM>(c.id().as_int()),
                   reinterpret_cast<LPARAM>(&info));
    } else {
      const xb::Value old = c.handle();
      const xb::Value made =
          call_family("REPLACETOOLBUTTONIMAGE", c.container_handle(), old, picture, c.id());
      RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE);
      c.picture() = picture;
      // The old bitmap is deleted only when a different new one was really made. If loading gives
      // 0, the button keeps its old handle.
      if (made.as_int() != 0 && made.as_int() != old.as_int()) {
        DeleteObject(to_handle<HGDIOBJ>(old));
        c.handle() = made;
      }
    }
  } else if (type == "TIMER" || type == "COMBO") {
    c.picture() = picture;
  } else if (type == "SPINNER") {
    // The picture of a spinner is its step. The acceleration table has one row that applies from
    // second 0, so with 5 each click moves the value by 5 however long the arrow is held.
    UDACCEL accel{0, static_cast<UINT>(picture.as_int())};
    // The up-down part is the spinner's second window; the first is its edit field.
    SendMessageA(window_at(c, 2), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    c.picture() = picture;
  } else {
    set_button_picture(c, picture);
  }
}

xb::Value get_picture(Control c) {
  if (!c.in_use()) return "";
  // The counterpart of the array form in set_button_picture: of several names the first is
  // answered.
  if (auto list = xb::Array::of(c.picture())) return list->item(1);
  return c.picture();
}

void set_multi_image(Control c, int n, const xb::Value& image, bool right) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  if (type == "GRID" || type == "MULTIGRID" || type == "BROWSE") {
    xb::call("SETGRIDCOLUMNHEADERIMAGE", handle_value(first_window(c)), n, image, right);
  } else if (type == "TAB") {
    auto pictures = xb::Array::of(c.picture());
    // Page numbers outside the stored pictures change nothing, so the array never grows here.
    if (!pictures || n < 1 || static_cast<std::size_t>(n) > pictures->size()) return;
    (*pictures)[static_cast<std::size_t>(n) - 1] = image;
    // The image list is rebuilt as a whole from all page names, so the old list is destroyed
    // before its handle is replaced.
    if (c.type_info1().as_int() != 0) ImageList_Destroy(to_handle<HIMAGELIST>(c.type_info1()));
    auto record = xb::Array::of(c.type_record());
    c.type_info1() = call_family("ADDTABBITMAP", handle_value(first_window(c)), c.picture(),
                                 record ? record->item(8) : xb::Value{});
    call_family("UPDATETAB", c.name(), form_name_of(c));
  } else if (type == "TREE") {
    // For a tree, n is handed on as the item to change, and no picture is stored in the entry.
    xb::call("TREEITEMCHANGEIMAGE", c.name(), form_name_of(c), n, image);
  }
}

xb::Value get_multi_image(Control c, int n) {
  if (!c.in_use()) return "";
  auto pictures = xb::Array::of(c.picture());
  return pictures ? pictures->item(static_cast<std::size_t>(n)) : xb::Value("");
}

xb::Value image_hbitmap(Control c, const xb::Value& bitmap, bool set) {
  if (type_of(c) != "IMAGE") return {};
  if (!set) return c.gdi_handle();
  const xb::Value old = c.gdi_handle();
  // The control's own bitmap given again stays: deleting it would show a dead handle.
  if (old.as_int() != bitmap.as_int() && old.as_int() != 0 &&
      GetObjectType(to_handle<HGDIOBJ>(old)) == OBJ_BITMAP)
    DeleteObject(to_handle<HGDIOBJ>(old));
  c.gdi_handle() = bitmap;
  send_to(c, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(bitmap.as_int()));
  // As in set_picture, an image that is not stretched follows the size of its bitmap, so the
  // stored size is read back.
  if (!c.value().as_bool()) {
    RECT r{};
    GetWindowRect(first_window(c), &r);
    c.width() = r.right - r.left;
    c.height() = r.bottom - r.top;
  }
  return c.gdi_handle();
}

namespace {

void tip_to(Control c, HWND window, const xb::Value& tip) {
  if (!window) return;
  // All controls of a form share the form's one tooltip window, found through the control's
  // parent. SETTOOLTIP is called by name, and when the tooltip family is not linked in the call
  // does nothing.
  const HWND tooltip = to_handle<HWND>(form_of(c).tool_tip_handle());
  call_family("SETTOOLTIP", handle_value(window), tip, handle_value(tooltip));
}

}  // namespace

// Stores the tip and passes it to each window the control consists of, since a tooltip only reacts
// to the window under the mouse.
void set_tooltip(Control c, const xb::Value& tip, std::optional<int> page) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  if (type == "TAB") {
    auto tips = xb::Array::of(c.tool_tip());
    // For a tab the tips are only kept per page in the stored array; no tool is added here.
    // Without a valid page number the call changes nothing.
    if (page && tips && *page >= 1 && static_cast<std::size_t>(*page) <= tips->size()) {
      if (!tip.is_string()) {
        typed_mismatch();
        return;
      }
      (*tips)[static_cast<std::size_t>(*page) - 1] = tip;
    }
    return;
  }
  if (!tip.is_array()) {
    c.tool_tip() = tip;
    if (type == "IMAGE" || type == "LABEL") {
      const HWND h = first_window(c);
      // A static control without SS_NOTIFY lets mouse messages fall through to its parent, so the
      // tooltip would never notice the mouse over it.
      SetWindowLongPtrA(h, GWL_STYLE, GetWindowLongPtrA(h, GWL_STYLE) | SS_NOTIFY);
    }
  }
  if (type == "RADIOGROUP" || type == "SPINNER") {
    // The loop ends at the first number for which window_at gives null. A radio group of three
    // buttons gets the same tip three times.
    for (std::size_t i = 1; window_at(c, i); ++i) tip_to(c, window_at(c, i), tip);
  } else if (auto tips = xb::Array::of(tip)) {
    // An array of tips is matched with the list of part windows, from type_info3 or else
    // range_min, up to the shorter of the two. A NIL tip skips its window and leaves the tip there
    // as it was.
    auto windows = xb::Array::of(c.type_info3().is_array() ? c.type_info3() : c.range_min());
    if (windows)
      for (std::size_t i = 1; i <= std::min(windows->size(), tips->size()); ++i)
        if (!tips->item(i).is_nil()) tip_to(c, to_handle<HWND>(windows->item(i)), tips->item(i));
  } else if (type != "TOOLBUTTON") {
    tip_to(c, first_window(c), tip);
  }
  // The edit and list parts of an extended combo lie over the outer window and need the tip too.
  // For a plain combo these handles are empty and tip_to skips them.
  if (type == "COMBO") {
    tip_to(c, to_handle<HWND>(c.range_min()), tip);
    tip_to(c, to_handle<HWND>(c.range_max()), tip);
  }
}

xb::Value get_multi_tooltip(Control c, int n) {
  if (!c.in_use()) return "";
  auto tips = xb::Array::of(c.tool_tip());
  // Page numbers outside the array answer an empty string instead of reaching item().
  if (!tips || n < 1 || static_cast<std::size_t>(n) > tips->size()) return "";
  return tips->item(static_cast<std::size_t>(n));
}

void set_font_color(Control c, const xb::Value& color) {
  // NIL means no colour was given and leaves the present one alone.
  if (!c.in_use() || color.is_nil()) return;
  const std::string_view type = type_of(c);
  const HWND h = first_window(c);
  // Grids are sent the colour without storing it, because get_font_color asks the control itself.
  if (type.find("GRID") != std::string_view::npos || type == "BROWSE") {
    SendMessageA(h, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(colorref_of(color)));
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE);
    return;
  }
  if (type == "RICHEDIT") {
    c.font_color() = color;
    call_family("SETFONTRTF", handle_value(h), -1, c.font_name(), c.font_size(),
                c.font_attributes(), color);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE);
    return;
  }
  c.font_color() = color;
  if (type == "DATEPICK") {
    SendMessageA(h, DTM_SETMCCOLOR, MCSC_TEXT, static_cast<LPARAM>(colorref_of(color)));
  } else if (type == "MONTHCAL") {
    // Themed calendars ignore these colours, so an RGB colour first switches the theme off. The
    // progress bar below needs the same step.
    if (visual_styles_active() && is_rgb(color)) theme_off_and_reposition(c);
    SendMessageA(h, MCM_SETCOLOR, MCSC_TEXT, static_cast<LPARAM>(colorref_of(color)));
  } else if (type == "PROGRESSBAR") {
    if (visual_styles_active() && is_rgb(color)) theme_off(h);
    SendMessageA(h, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(colorref_of(color)));
  } else if (type == "TREE") {
    SendMessageA(h, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(colorref_of(color)));
  } else if (type.find("TEXT") != std::string_view::npos || type == "EDIT") {
    // Anything but an array restores the system's text colour. The colour is only stored;
    // invalidating the window makes the next paint use it.
    if (!color.is_array()) c.font_color() = rgb_of(GetSysColor(COLOR_WINDOWTEXT));
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE);
  } else if (type == "CHECKLABEL") {
    redraw_in_parent(c);
  } else if (type.find("CHKLIST") != std::string_view::npos) {
    call_family("CHKLIST_SETCOLOR", handle_value(h), c.font_color(), c.back_color());
  } else {
    redraw(c);
  }
}

void set_back_color(Control c, const xb::Value& color) {
  if (!c.in_use() || color.is_nil()) return;
  const std::string_view type = type_of(c);
  const HWND h = first_window(c);
  if (type == "GRID" || type == "MULTIGRID" || type == "BROWSE") {
    SendMessageA(h, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(colorref_of(color)));
    // A list view keeps the colour behind item text apart from that of the empty area, so both
    // must be set to avoid stripes behind the text.
    SendMessageA(h, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(colorref_of(color)));
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE);
    return;
  }
  if (type == "RICHEDIT") {
    SendMessageA(h, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(colorref_of(color)));
    c.back_color() = color;  // kept, so that BACKCOLOR answers what was set
    return;
  }
  if (type == "TAB") {
    auto rgb = xb::Array::of(color);
    // A first component of -1 means no colour, and then neither the style nor the brush is
    // touched.
    if (!rgb || rgb->size() < 3 || rgb->item(1).as_int() == -1) return;
    const LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE);
    // A tab has no message for its background, so it is switched to owner drawing once; the bit is
    // set only if missing.
    if (!(style & TCS_OWNERDRAWFIXED)) SetWindowLongPtrA(h, GWL_STYLE, style | TCS_OWNERDRAWFIXED);
    c.back_color() = color;
    if (c.gdi_handle().as_int() != 0) DeleteObject(to_handle<HGDIOBJ>(c.gdi_handle()));
    const HBRUSH brush = CreateSolidBrush(colorref_of(color));
    // The brush is kept in gdi_handle so that the next colour change can delete it.
    c.gdi_handle() = handle_value(brush);
    SetClassLongPtrA(h, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    return;
  }
  if (type == "IMAGE") {
    // An image keeps its background as a single number in type_info3. Setting the present picture
    // again rebuilds the bitmap on that colour, since set_picture passes the field to the loader.
    c.type_info3() =
        color.is_array() ? xb::Value(static_cast<long long>(colorref_of(color))) : color;
    set_picture(c, c.picture());
    return;
  }
  c.back_color() = color;
  if (type == "SLIDER") {
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE);
    // The window that had the focus is remembered and gets it back, so the user's place is kept
    // while the slider reacts to the change of focus.
    const HWND focus = GetFocus();
    SetFocus(h);
    SetFocus(focus);
  } else if (type == "DATEPICK") {
    SendMessageA(h, DTM_SETMCCOLOR, MCSC_MONTHBK, static_cast<LPARAM>(colorref_of(color)));
  } else if (type == "MONTHCAL") {
    if (visual_styles_active() && is_rgb(color)) theme_off_and_reposition(c);
    SendMessageA(h, MCM_SETCOLOR, MCSC_MONTHBK, static_cast<LPARAM>(colorref_of(color)));
  } else if (type == "PROGRESSBAR") {
    if (visual_styles_active() && is_rgb(color)) theme_off(h);
    SendMessageA(h, PBM_SETBKCOLOR, 0, static_cast<LPARAM>(colorref_of(color)));
  } else if (type == "TREE") {
    SendMessageA(h, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(colorref_of(color)));
  } else if (type.find("TEXT") != std::string_view::npos || type == "EDIT" || type == "GETBOX") {
    // Any value but an array restores the system colours. The default is an array of three
    // colours, not one, so readers of back_color must cope with both forms.
    if (!color.is_array())
      c.back_color() =
          xb::Array{rgb_of(GetSysColor(COLOR_WINDOW)), rgb_of(GetSysColor(COLOR_BTNFACE)),
                    rgb_of(GetSysColor(COLOR_WINDOW))};
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  } else if (type.find("CHKLIST") != std::string_view::npos) {
    call_family("CHKLIST_SETCOLOR", handle_value(h), c.font_color(), c.back_color());
  } else {
    redraw(c);
  }
}

xb::Value get_font_color(Control c) {
  if (!c.in_use()) return {};
  const std::string_view type = type_of(c);
  if (type.find("GRID") != std::string_view::npos || type == "BROWSE")
    return rgb_of(static_cast<COLORREF>(send_to(c, LVM_GETTEXTCOLOR)));
  return c.font_color();
}

xb::Value get_back_color(Control c) {
  if (!c.in_use()) return {};
  const std::string_view type = type_of(c);
  if (type == "GRID" || type == "MULTIGRID" || type == "BROWSE")
    return rgb_of(static_cast<COLORREF>(send_to(c, LVM_GETBKCOLOR)));
  return c.back_color();
}

namespace {

// Adds and removes style bits in one call, so that no state with both the old and the new bits is
// ever set.
void change(Control c, LONG_PTR add, LONG_PTR remove) {
  xb::call("CHANGESTYLE", handle_value(first_window(c)), static_cast<long long>(add),
           static_cast<long long>(remove), false);
}

}  // namespace

void set_align(Control c, std::string_view align) {
  if (!c.in_use()) return;
  if (align == "LEFT")
    change(c, 0, SS_CENTER | SS_RIGHT);
  else if (align == "RIGHT")
    change(c, SS_RIGHT, SS_CENTER);
  // SS_RIGHT with SS_CENTER would be SS_ICON, which shows no text.
  else if (align == "CENTER")
    change(c, SS_CENTER, SS_RIGHT);
  else if (align == "VCENTER")
    change(c, SS_CENTERIMAGE, 0);
  else if (align == "NOVCENTER")
    change(c, 0, SS_CENTERIMAGE);
  // An unknown word changes no style but still redraws. The words must be in upper case, which the
  // export takes care of.
  redraw_in_parent(c);
}

void set_case(Control c, std::string_view text_case) {
  if (!c.in_use()) return;
  if (text_case == "NONE")
    change(c, 0, ES_UPPERCASE | ES_LOWERCASE);
  else if (text_case == "UPPER")
    change(c, ES_UPPERCASE, ES_LOWERCASE);
  else if (text_case == "LOWER")
    change(c, ES_LOWERCASE, ES_UPPERCASE);
  redraw_in_parent(c);
}

void set_transparent(Control c, bool transparent) {
  if (!c.in_use()) return;
  const Form f = form_of(c);
  auto back = xb::Array::of(f.back_color());
  // Transparency is shown by way of the form's own colour, so a form without one, marked by -1,
  // leaves the control unchanged.
  if (!back || back->item(1).as_int() == -1) return;
  const std::string_view type = type_of(c);
  const HWND h = first_window(c);
  const LONG_PTR ex = GetWindowLongPtrA(h, GWL_EXSTYLE);
  auto transparent_style = [&](bool on) {
    // Starts from the style read once above and changes one bit, so the window's other extended
    // styles survive.
    SetWindowLongPtrA(h, GWL_EXSTYLE, on ? ex | WS_EX_TRANSPARENT : ex & ~WS_EX_TRANSPARENT);
  };
  if (type == "LABEL" || type == "HYPERLINK") {
    transparent_style(transparent);
    c.type_info1() = transparent;
  } else if (type == "CHECKBOX") {
    transparent_style(transparent);
    // A checkbox imitates transparency by taking the form's colour as its own; turning it off
    // restores the system's button colour.
    c.back_color() = transparent ? f.back_color() : rgb_of(GetSysColor(COLOR_BTNFACE));
    c.type_info1() = false;
  } else if (type == "RADIOGROUP") {
    // A radio group instead clears its colour when transparent, and type_info1 carries the flag.
    c.back_color() = transparent ? xb::Value{} : rgb_of(GetSysColor(COLOR_BTNFACE));
    c.type_info1() = transparent;
  } else {
    c.type_info1() = transparent;
  }
  redraw(c);
}

xb::Value tab_ht_colors(Control c, int element, const xb::Value& color, bool set) {
  auto record = xb::Array::of(c.type_record());
  // Item 5 of the record must be on for a tab to have these colours. Otherwise the answer is true,
  // and nothing is stored.
  if (type_of(c) != "TAB" || !record || !record->item(5).as_bool()) return true;
  if (set) {
    // The record is lengthened on demand: setting element 12 in a record of 10 items makes it 12
    // long, then writes place 11 counted from 0.
    if (record->size() < static_cast<std::size_t>(element))
      record->resize(static_cast<std::size_t>(element));
    (*record)[static_cast<std::size_t>(element) - 1] = color;
  }
  // Read after any write, so a setting call answers the new colour.
  return record->item(static_cast<std::size_t>(element));
}

namespace {

HWND cue_window(Control c) {
  const std::string_view type = type_of(c);
  // Cue text belongs to an edit field: a spinner's first window, or the edit part of an extended
  // combo. A plain combo has none and gives null here.
  if (type == "SPINNER") return window_at(c, 1);
  if (type == "COMBO") return to_handle<HWND>(c.range_min());
  return first_window(c);
}

}  // namespace

void set_cue_banner(Control c, const xb::Value& text) {
  if (!c.in_use()) return;
  const std::string_view type = type_of(c);
  const HWND target = cue_window(c);
  UINT message = EM_SETCUEBANNER;
  // Without a separate edit part the combo box is addressed itself, which needs its own message in
  // place of the one for edits.
  if (type == "COMBO" && !target) message = CB_SETCUEBANNER;
  if (type.find("TEXT") == std::string_view::npos && type != "SPINNER" && type != "COMBO") return;
  // The null target of a plain combo falls back to its first window, matching the message chosen
  // above.
  xb::call("SENDMESSAGESTRINGW", handle_value(target ? target : first_window(c)),
           static_cast<long long>(message), true, text);
}

xb::Value cue_banner(Control c) {
  if (!c.in_use()) return "";
  const HWND target = cue_window(c);
  // The same choice of window as in set_cue_banner, so the text is read from where it was set.
  return xb::call("GETCUEBANNERTEXT", handle_value(target ? target : first_window(c)));
}

namespace {

Control named(std::string_view control, std::string_view form) { return entry_of(control, form); }

void set_caption_export(std::string_view control, std::string_view form, const xb::Value& caption) {
  set_caption(named(control, form), caption);
}
xb::Value get_caption_export(std::string_view control, std::string_view form) {
  return get_caption(named(control, form));
}
void set_multi_caption_export(std::string_view control, std::string_view form, const xb::Value& n,
                              const xb::Value& text) {
  // The number is checked before the control is looked up, so a wrong type is reported even when
  // the control does not exist.
  if (!n.is_number()) {
    typed_mismatch();
    return;
  }
  set_multi_caption(named(control, form), static_cast<int>(n.as_int()), text);
}
xb::Value get_multi_caption_export(std::string_view control, std::string_view form,
                                   const xb::Value& n) {
  if (!n.is_number()) return typed_mismatch();
  return get_multi_caption(named(control, form), static_cast<int>(n.as_int()));
}
void set_picture_export(std::string_view control, std::string_view form, const xb::Value& picture) {
  set_picture(named(control, form), picture);
}
xb::Value get_picture_export(std::string_view control, std::string_view form) {
  return get_picture(named(control, form));
}
void set_multi_image_export(std::string_view control, std::string_view form, const xb::Value& n,
                            const xb::Value& image, std::optional<bool> right) {
  if (!n.is_number()) {
    typed_mismatch();
    return;
  }
  // Without the last argument the header image is not placed on the right.
  set_multi_image(named(control, form), static_cast<int>(n.as_int()), image, right.value_or(false));
}
xb::Value get_multi_image_export(std::string_view control, std::string_view form,
                                 const xb::Value& n) {
  if (!n.is_number()) return typed_mismatch();
  return get_multi_image(named(control, form), static_cast<int>(n.as_int()));
}
xb::Value image_hbitmap_export(xb::Args a) {
  // Passing a third argument at all means set, even when it is NIL; with two the present handle is
  // answered.
  return image_hbitmap(named(a[0].as_string(), a[1].as_string()), a[2], a.count() >= 3);
}
void set_tooltip_export(std::string_view control, std::string_view form, const xb::Value& tip,
                        std::optional<int> page) {
  set_tooltip(named(control, form), tip, page);
}
xb::Value get_tooltip_export(std::string_view control, std::string_view form) {
  const Control c = named(control, form);
  return c.in_use() ? c.tool_tip() : xb::Value("");
}
xb::Value get_multi_tooltip_export(std::string_view control, std::string_view form, int n) {
  return get_multi_tooltip(named(control, form), n);
}
void set_font_color_export(std::string_view control, std::string_view form,
                           const xb::Value& color) {
  set_font_color(named(control, form), color);
}
void set_back_color_export(std::string_view control, std::string_view form,
                           const xb::Value& color) {
  set_back_color(named(control, form), color);
}
xb::Value get_font_color_export(std::string_view control, std::string_view form) {
  return get_font_color(named(control, form));
}
xb::Value get_back_color_export(std::string_view control, std::string_view form) {
  return get_back_color(named(control, form));
}
bool is_array_rgb(const xb::Value& v) { return is_rgb(v); }
void set_align_export(std::string_view control, std::string_view form, std::string_view align) {
  // Upper-casing here lets "center" match the exact comparisons in set_align.
  set_align(named(control, form), xb::upper(align));
}
void set_case_export(std::string_view control, std::string_view form, std::string_view text_case) {
  set_case(named(control, form), xb::upper(text_case));
}
void set_transparent_export(std::string_view control, std::string_view form, bool transparent) {
  set_transparent(named(control, form), transparent);
}
xb::Value tab_ht_colors_export(xb::Args a) {
  // As with the image handle, the argument count separates setting from reading, so a fourth
  // argument of NIL is stored as the colour.
  return tab_ht_colors(named(a[0].as_string(), a[1].as_string()), static_cast<int>(a[2].as_int()),
                       a[3], a.count() >= 4);
}
xb::Value spacing_property(xb::Args a) {
  const Control c = named(a[0].as_string(), a[1].as_string());
  // Only GETBOX and the grid types keep a spacing in type_info3. Other types use that field for
  // other things, so they must not be written here.
  if (type_of(c) != "GETBOX" && !type_has(c, "GRID")) return {};
  if (a.count() >= 3) c.type_info3() = a[2];
  return c.type_info3();
}
xb::Value drop_down_width(xb::Args a) {
  const Control c = named(a[0].as_string(), a[1].as_string());
  if (!c.in_use()) return {};
  auto record = xb::Array::of(c.type_record());
  // A 1 in the first item of the record marks an extended combo, whose real combo box is the
  // window in range_max; the drop-down messages must go there.
  const bool extended = record && record->item(1).as_int() == 1;
  const HWND h = extended ? to_handle<HWND>(c.range_max()) : first_window(c);
  if (a[2].is_number()) {
    long long width = a[2].as_int();
    // Zero asks for the control's own width: a window from x = 100 to x = 250 gives a list 150
    // wide.
    if (width == 0) {
      RECT r{};
      GetWindowRect(h, &r);
      width = r.right - r.left;
    }
    SendMessageA(h, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(width), 0);
  }
  // Asked after any change, so the answer is the width the control settled on, which may differ
  // from the one requested.
  return static_cast<long long>(SendMessageA(h, CB_GETDROPPEDWIDTH, 0, 0));
}
void set_status_icon(std::string_view bar, std::string_view form, const xb::Value& part,
                     const xb::Value& icon) {
  if (!part.is_number()) {
    typed_mismatch();
    return;
  }
  call_family("SETSTATUSITEMICON", handle_value(first_window(named(bar, form))), part, icon);
}
void set_status_width(std::string_view form, const xb::Value& part, const xb::Value& width) {
  if (!part.is_number() || !width.is_number()) {
    typed_mismatch();
    return;
  }
  const Control bar = named("StatusBar", form);
  // Nothing is done for a form without a status bar. Otherwise the width is recorded first, then
  // given to the bar, and the bar refreshed last.
  if (!bar.in_use()) return;
  call_family("_SETSTATUSITEMPROPERTY", part, width, std::string(form), 2);
  call_family("SETSTATUSITEMWIDTH", handle_value(first_window(bar)), part, width);
  call_family("REFRESHITEMBAR", handle_value(first_window(bar)));
}
void define_letter_or_digit_hot_key(std::string_view caption_upper, int amp_position,
                                    std::string_view form, const xb::Value& action) {
  // The position counts from 1, so used as an index from 0 it already points at the character
  // after the ampersand. In "&SAVE" the position is 1 and index 1 is S, code 83.
  const auto at = static_cast<std::size_t>(amp_position);
  if (at >= caption_upper.size()) return;
  const int code = static_cast<unsigned char>(caption_upper[at]);
  // Lower-case letters start at 97 and fall outside the range, which is why the caption must come
  // in upper case.
  if (code >= 48 && code <= 90) xb::call("_DEFINEHOTKEY", std::string(form), MOD_ALT, code, action);
}

}  // namespace

// The raw entries are those whose code looks at the argument count or at optional arguments
// itself.
const xb::Exports control_caption_exports{
    xb::function<set_caption_export>("_SETCONTROLCAPTION"),
    xb::function<get_caption_export>("_GETCAPTION"),
    xb::function<set_multi_caption_export>("_SETMULTICAPTION"),
    xb::function<get_multi_caption_export>("_GETMULTICAPTION"),
    xb::function<set_picture_export>("_SETPICTURE"),
    xb::function<get_picture_export>("_GETPICTURE"),
    xb::function<set_multi_image_export>("_SETMULTIIMAGE"),
    xb::function<get_multi_image_export>("_GETMULTIIMAGE"),
    xb::raw("_SETGETIMAGEHBITMAP", image_hbitmap_export),
    xb::function<set_tooltip_export>("_SETTOOLTIP"),
    xb::function<get_tooltip_export>("_GETTOOLTIP"),
    xb::function<get_multi_tooltip_export>("_GETMULTITOOLTIP"),
    xb::function<set_font_color_export>("_SETFONTCOLOR"),
    xb::function<set_back_color_export>("_SETBACKCOLOR"),
    xb::function<get_font_color_export>("_GETFONTCOLOR"),
    xb::function<get_back_color_export>("_GETBACKCOLOR"),
    xb::function<is_array_rgb>("ISARRAYRGB"),
    xb::function<set_align_export>("_SETALIGN"),
    xb::function<set_case_export>("_SETCASE"),
    xb::function<set_transparent_export>("_SETTRANSPARENT"),
    xb::raw("_SETGETTABHTCOLORS", tab_ht_colors_export),
    xb::raw("_SETGETSPACINGPROPERTY", spacing_property),
    xb::raw("_SETGETDROPDOWNWIDTH", drop_down_width),
    xb::function<set_status_icon>("_SETSTATUSICON"),
    xb::function<set_status_width>("_SETSTATUSWIDTH"),
    xb::function<define_letter_or_digit_hot_key>("_DEFINELETTERORDIGITHOTKEY"),
};

}  // namespace velmora
