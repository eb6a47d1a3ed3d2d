// Toolbars ("TOOLBAR") and their buttons ("TOOLBUTTON"): plain and extended toolbars, check,
// group and drop-down buttons, toolbars as bands of a split box with a chevron for the hidden
// buttons, and the pager that scrolls a toolbar.
#include "velmora/toolbars.hpp"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bars/menu_items.hpp"
#include "bars/split_box.hpp"
#include "controlcore/control_hooks.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "graphics/fonts.hpp"
#include "velmora/menus.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/form_hooks.hpp"
#include "windows/hot_keys.hpp"
#include "windows/popup_menu.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// The count includes separators, because the control holds each one as a button of its own.
// Positions worked out from this count therefore count them too.
int button_count(HWND toolbar) {
  return static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
}

// Measures the text in the font Windows uses for icon titles, which is not necessarily the
// toolbar's own font. It creates that font and a screen DC on each call and releases both before
// returning.
SIZE text_size(std::string_view text) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTA icon_font{};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof icon_font, &icon_font, 0);
  HFONT font = CreateFontIndirectA(&icon_font);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  // The font has to leave the DC before it is deleted, since GDI does not allow deleting an object
  // that is still selected.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return size;
}

// Works in two steps because the control finds text by command id, not by position: the button at
// the index gives the id, and the id gives the text. A button without text makes the length query
// return -1, which comes back as an empty string.
std::string button_text(HWND toolbar, int index) {
  TBBUTTON b{};
  SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b));
  const auto length = SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(b.idCommand), 0);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  // The length leaves out the terminator, which the control also writes. It lands on the string's
  // own closing null, so the buffer needs no extra character.
  SendMessageA(toolbar, TB_GETBUTTONTEXTA, static_cast<WPARAM>(b.idCommand),
               reinterpret_cast<LPARAM>(text.data()));
  return text;
}

bool is_list_style(HWND toolbar) {
  return (GetWindowLongA(toolbar, GWL_STYLE) & TBSTYLE_LIST) != 0;
}

}  // namespace

// --- native toolbar functions ----------------------------------------------------------------

HWND init_toolbar(HWND parent, std::string_view caption, int id, int width, int height,
                  const ToolbarStyle& s) {
  // The toolbar window class has to be registered before CreateWindowExA can find it by name.
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TBSTYLE_TOOLTIPS;
  if (s.flat) style |= TBSTYLE_FLAT;
  if (s.bottom) style |= CCS_BOTTOM;
  if (s.right_text) style |= TBSTYLE_LIST;
  // Inside a split box the rebar places and sizes its children. These styles stop the toolbar from
  // aligning itself to the parent, resizing itself and drawing its own top line.
  if (s.in_split_box) style |= CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
  if (s.wrap) style |= TBSTYLE_WRAPABLE;
  if (s.customize) style |= CCS_ADJUSTABLE;
  const std::string text(caption);
  HWND toolbar = CreateWindowExA(
      s.border ? WS_EX_CLIENTEDGE : 0, TOOLBARCLASSNAMEA, text.c_str(), style, 0, 0, 0, 0, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), program_instance(), nullptr);
  // The control must know the size of TBBUTTON before the first button is added, because it tells
  // from this which version of the structure the program uses.
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // With this style a BTNS_DROPDOWN button gets a separate arrow section, so its face can still
  // send a command while the arrow sends TBN_DROPDOWN.
  DWORD ex = TBSTYLE_EX_DRAWDDARROWS;
  if (s.extended) {
    // With mixed buttons, a list-style toolbar shows text only on buttons marked BTNS_SHOWTEXT.
    // init_tool_button sets that mark on extended buttons that have a caption.
    if (s.mixed_buttons) ex |= TBSTYLE_EX_MIXEDBUTTONS;
    if (!s.border) ex |= TBSTYLE_EX_HIDECLIPPEDBUTTONS;
  }
  // A size applies only when both numbers are given; if either is zero the control keeps its
  // default sizes.
  if (width != 0 && height != 0) {
    SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
    if (s.extended) {
      // An extended toolbar treats the given size as the whole button, so the image gets what the
      // padding leaves. A 32 by 32 button with a padding of 7 by 6 holds a 25 by 26 image. The
      // lower bound of 1 covers buttons smaller than the padding.
      const auto padding = static_cast<DWORD>(SendMessageA(toolbar, TB_GETPADDING, 0, 0));
      SendMessageA(
          toolbar, TB_SETBITMAPSIZE, 0,
          MAKELPARAM(std::max(1, width - LOWORD(padding)), std::max(1, height - HIWORD(padding))));
      SendMessageA(toolbar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(width, width));
    } else {
      SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
    }
  }
  SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, ex);
  ShowWindow(toolbar, SW_SHOW);
  return toolbar;
}

// Adds one button, and a separator after it if asked, to an existing toolbar. The result is the
// bitmap loaded from the picture, or null when there is no picture. It is handed back and not
// deleted here; define_tool_button keeps it in the button's entry.
HBITMAP init_tool_button(HWND toolbar, const ToolButtonSpec& b) {
  HBITMAP bitmap = b.picture.empty() ? nullptr : load_picture_bitmap(b.picture, !b.no_transparent);
  BYTE style = BTNS_BUTTON;
  if (b.auto_size) style |= BTNS_AUTOSIZE;
  if (b.check) style |= BTNS_CHECK;
  if (b.group) style |= BTNS_GROUP;
  if (b.drop_down) style |= BTNS_DROPDOWN;
  if (b.whole_drop_down) style |= BTNS_WHOLEDROPDOWN;
  if (b.extended && !b.caption.empty()) style |= BTNS_SHOWTEXT;
  int image = I_IMAGENONE;
  // An image index takes precedence over a picture; the picture is added to the toolbar only when
  // the index is negative.
  if (b.image_index >= 0) {
    // Image lists belong to the whole toolbar, so only the first button installs them. Lists
    // passed with later buttons have no effect, and their indexes refer to the lists already set.
    if (button_count(toolbar) == 0 && b.image_list) {
      SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(b.image_list));
      if (b.hot_image_list)
        SendMessageA(toolbar, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(b.hot_image_list));
    }
    image = b.image_index;
  } else if (bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    // The image size must be set before any bitmap is added, so the first button's picture fixes
    // the size for the whole toolbar.
    if (button_count(toolbar) == 0)
      SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(info.bmWidth, info.bmHeight));
    // A null instance tells the control that the second field is a bitmap handle and not a
    // resource id. The reply is the index of the new image.
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
    image =
        static_cast<int>(SendMessageA(toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add)));
  }
  // An index of -1 means the button has no text; otherwise TB_ADDSTRINGA returns the index of the
  // caption in the toolbar's own string list.
  INT_PTR text = -1;
  if (!b.caption.empty()) {
    std::string strings = b.caption;
    strings.push_back('\0');  // the list of strings ends with an empty one
    text = SendMessageA(toolbar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(strings.c_str()));
  }
  TBBUTTON button{};
  button.iBitmap = image;
  button.idCommand = b.id;
  button.fsState = TBSTATE_ENABLED;
  button.fsStyle = style;
  button.iString = text;
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
  SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
  // The separator becomes an entry of its own after the button. This is why define_tool_button
  // takes one off the button count when it works out the position.
  if (b.separator) {
    TBBUTTON separator{};
    separator.fsStyle = BTNS_SEP;
    SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&separator));
  }
  return bitmap;
}

// Packs the width into the high word and the height into the low word, the reverse of the usual
// order, so callers must unpack it that way. Each drop-down button adds 16 pixels to the width the
// control reports: a bar of 200 by 30 with two of them gives 232 and 30. Each half has 16 bits.
long long get_size_toolbar(HWND toolbar) {
  SIZE size{};
  SendMessageA(toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
  const int count = button_count(toolbar);
  for (int i = 0; i < count; ++i) {
    TBBUTTON b{};
    SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
    if ((b.fsStyle & BTNS_DROPDOWN) != 0) size.cx += 16;
  }
  return MAKELONG(size.cy, size.cx);
}

// Fits the buttons and images of a toolbar to a wanted button size, leaving room for captions if
// at least one button has one. end_toolbar calls it for a bar that stands alone, and
// add_toolbar_to_split_box for a plain bar that has no band yet.
void max_text_button_toolbar(HWND toolbar, int width, int height) {
  int widest = 0;
  int text_height = 0;
  const int count = button_count(toolbar);
  for (int i = 0; i < count; ++i) {
    const std::string text = button_text(toolbar, i);
    if (text.empty()) continue;
    const SIZE s = text_size(text);
    widest = std::max(widest, static_cast<int>(s.cx));
    text_height = std::max(text_height, static_cast<int>(s.cy));
  }
  // With no size given the control sizes its buttons itself.
  if (width <= 0 || height <= 0) {
    SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
    return;
  }
  if (text_height > 0) {
    // In list style the text stands beside the image, so the image can use the full height as a
    // square.
    if (is_list_style(toolbar)) {
      SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height + 2));
      SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(height, height));
    } else {
      // Here the text stands under the image and takes its height from it. With a height of 40 and
      // text 13 pixels high, the image is 27 by 27 and the requested button height is 29. The
      // image never goes below 1 pixel.
      const int image = std::max(1, height - text_height);
      SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, image + 2));
      SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(image, image));
    }
    SendMessageA(toolbar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(width, width + 2));
  } else {
    SendMessageA(toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
    SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
  }
  SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
}

// Asks the control to arrange its buttons in the given number of rows and returns the resulting
// width and height, in that order. When the rows can't be matched exactly, the larger flag lets
// the control use more rows instead of fewer.
xb::Value set_rows_button(HWND toolbar, int rows, bool larger) {
  RECT r{};
  SendMessageA(toolbar, TB_SETROWS, MAKEWPARAM(rows, larger), reinterpret_cast<LPARAM>(&r));
  return xb::Value::array({static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top)});
}

namespace {

// --- the registry entries --------------------------------------------------------------------

std::string toolbar_form() {
  return slot(Slot::define_window_open).as_bool() ? slot(Slot::define_form_name).to_std_string()
                                                  : slot(Slot::tool_bar_parent).to_std_string();
}

// Looks up the entry by command id and accepts it only if it is a toolbar button. Anything else
// gives entry 0, so callers check in_use() before they read it.
Control button_of_id(int id) {
  const Control c = control_of_id(id);
  return c.in_use() && c.type().as_string() == "TOOLBUTTON" ? c : Control(0);
}

}  // namespace

// Opens a toolbar definition: fills in missing options, stores the toolbar's name, form and kind
// in shared slots, and creates the control. The define_tool_button calls that follow read those
// slots, and end_toolbar sizes or places the finished bar and then clears them, so the three must
// run in that order.
void begin_toolbar(const ToolbarOptions& o, Caller caller) {
  const ApiFrame frame(o.extended ? "_BEGINTOOLBAREX" : "_BEGINTOOLBAR", caller);
  if (slot(Slot::split_child_defining).as_bool()) {
    fatal_error("ToolBars Can't Be Defined Inside SplitChild Windows.");
    return;
  }
  slot(Slot::tool_bar_defining) = true;
  slot(Slot::tool_bar_extended) = o.extended;
  ToolbarOptions d = o;
  // Inside an open window definition the toolbar belongs to that window, even if another parent
  // was given. Its font name and size are only defaults for options left out.
  if (slot(Slot::define_window_open).as_bool()) {
    d.parent = slot(Slot::define_form_name).to_std_string();
    if (!d.font_name) d.font_name = slot(Slot::define_font_name).to_std_string();
    if (!d.font_size) d.font_size = static_cast<int>(slot(Slot::define_font_size).as_int());
  }
  const std::string form = d.parent.value_or(slot(Slot::define_form_name).to_std_string());
  slot(Slot::tool_bar_parent) = form;
  d.parent = form;
  // Without an explicit choice, a toolbar in a split box continues the current row, and one
  // elsewhere counts as starting a new line.
  if (!o.line_break) d.line_break = !slot(Slot::split_box_defining).as_bool();
  slot(Slot::tool_bar_name) = o.name;
  // An image list may be given as the name of a control on this form. It is replaced by that
  // control's handle here, because the later steps treat both values as handles.
  for (xb::Value* list : {&d.image_list, &d.hot_image_list})
    if (list->is_string()) *list = control_named(list->as_string(), form).handle();
  define_toolbar(d);
}

// Creates the toolbar window, sets its font and tooltip, and records it as a registry entry. The
// form must exist and the name must be new on it; otherwise it reports a fatal error and returns
// null before a window is created.
HWND define_toolbar(const ToolbarOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINETOOLBAR", caller);
  const std::string form = o.parent.value_or(slot(Slot::define_form_name).to_std_string());
  const Form f = form_named(form);
  if (!f.in_use()) {
    fatal_error("Window: " + form + " is not defined.");
    return nullptr;
  }
  if (control_named(o.name, form).in_use()) {
    fatal_error("Control: " + o.name + " Of " + form + " Already defined.");
    return nullptr;
  }
  // Kept for end_toolbar, which adds the band only after the buttons exist and needs to know then
  // whether it starts a new row.
  slot(Slot::tool_bar_break) = o.line_break.value_or(true);
  // While a pager is active it becomes the toolbar's parent, since the pager is the window that
  // scrolls it.
  const HWND parent = slot(Slot::pager_active).as_bool() ? to_handle<HWND>(slot(Slot::pager))
                                                         : to_handle<HWND>(f.handle());
  const int id = new_menu_id();
  if (slot(Slot::split_box_defining).as_bool()) slot(Slot::last_band_type) = "TOOLBAR";
  slot(Slot::tool_bar_caption) = o.caption;
  const HWND toolbar = init_toolbar(parent, o.caption, id, o.button_width, o.button_height,
                                    {.flat = o.flat,
                                     .bottom = o.bottom,
                                     .right_text = o.right_text,
                                     .in_split_box = slot(Slot::split_box_defining).as_bool(),
                                     .border = o.border,
                                     .wrap = o.wrap,
                                     .customize = o.customize,
                                     .extended = o.extended,
                                     .mixed_buttons = o.mixed_buttons});
  // The font name is first looked up as a defined font. If one is found its handle is used as it
  // is, and the size and the bold, italic, underline and strike-out options don't apply. Otherwise
  // a font is made from them, with the program defaults for a missing face or size.
  HFONT font = o.font_name ? named_font_handle(*o.font_name) : nullptr;
  FontSpec spec{
      .face = o.font_name.value_or(slot(Slot::default_font_name).to_std_string()),
      .size = o.font_size.value_or(static_cast<int>(slot(Slot::default_font_size).as_int())),
      .bold = o.bold,
      .italic = o.italic,
      .underline = o.underline,
      .strike_out = o.strike_out};
  if (font)
    set_font_handle(toolbar, font);
  else
    font = set_font(toolbar, spec);
  if (!o.tooltip.empty() && control_hooks().set_tooltip)
    control_hooks().set_tooltip(toolbar, o.tooltip, to_handle<HWND>(f.tool_tip_handle()));
  const Control c = Control::allocate();
  names_list_set(control_key(form, o.name), c.index());
  c.deleted() = false;
  c.type() = "TOOLBAR";
  c.name() = o.name;
  c.handle() = handle_value(toolbar);
  c.parent_handle() = handle_value(parent);
  c.id() = id;
  c.on_click() = o.action.or_empty_text();
  // Both image lists travel in the value slot, normal first and hot second. define_tool_button
  // takes them from there as items 1 and 2.
  c.value() = xb::Value::array({o.image_list, o.hot_image_list});
  c.row() = o.row;
  c.col() = o.col;
  c.width() = o.button_width;
  c.height() = o.button_height;
  // At least one row is stored. end_toolbar arranges the buttons in rows only when this is above 1
  // and the bar sits in a split box.
  c.type_info3() = std::max(1, o.rows);
  c.tool_tip() = o.tooltip;
  // These two range slots hold toolbar settings: the minimum is the chevron width, with 0 for no
  // chevron, and the maximum is 1 for a wrapping bar. add_toolbar_to_split_box reads both.
  c.range_min() = o.chevron_width;
  c.range_max() = o.wrap ? 1 : 0;
  c.caption() = o.caption;
  c.font_handle() = handle_value(font);
  c.visible() = true;
  c.enabled() = true;
  // Zero means the bar has no split box band yet. end_toolbar puts the band's number here, counted
  // from 1.
  c.type_record() = 0;
  c.gdi_handle() = 0;
  // The hook runs last so that it finds a completely filled entry.
  run_object_hook(ObjectHook::ControlInit, c.index());
  return toolbar;
}

// Adds a button to the toolbar being defined, or to a named one, and records it as an entry of its
// own. A caption with an ampersand also gets an Alt hot key. The toolbar must already be in the
// registry.
void define_tool_button(const ToolButtonOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINETOOLBUTTON", caller);
  // A drop-down button has a face and an arrow, and the face needs something to run. A whole
  // drop-down button only opens its menu, so the next check refuses an action for it.
  if (o.drop_down && !o.action.given()) {
    fatal_error(
        "ToolBar DropDown buttons must have an associated action (Use WholeDropDown style for no "
        "action).");
    return;
  }
  if (o.action.given() && o.whole_drop_down) {
    fatal_error("ToolBar Action and WholeDropDown clauses can't be used simultaneously.");
    return;
  }
  const std::string form = toolbar_form();
  const std::string bar_name = o.toolbar.value_or(slot(Slot::tool_bar_name).to_std_string());
  const Control bar = control_named(bar_name, form);
  if (!bar.in_use()) {
    fatal_error("Control: " + bar_name + " Of " + form + " Not defined.");
    return;
  }
  const HWND toolbar = to_handle<HWND>(bar.handle());
  const int id = new_menu_id();
  const int width = o.width.value_or(static_cast<int>(bar.width().as_int()));
  const int height = o.height.value_or(static_cast<int>(bar.height().as_int()));
  const bool extended = slot(Slot::tool_bar_extended).as_bool();
  // The toolbar's entry keeps its image lists as an array; item() counts from 1, so 1 is the
  // normal list and 2 the hot one.
  auto lists = xb::Array::of(bar.value());
  const HBITMAP bitmap = init_tool_button(
      toolbar, {.caption = o.caption,
                .id = id,
                .width = width,
                .height = height,
                .picture = o.picture,
                .no_transparent = o.no_transparent,
                .separator = o.separator,
                .auto_size = o.auto_size,
                .check = o.check,
                .group = o.group,
                .drop_down = o.drop_down,
                .whole_drop_down = o.whole_drop_down,
                .adjust = o.adjust,
                .extended = extended,
                .image_index = o.image_index.value_or(-1),
                .image_list = lists ? to_handle<HIMAGELIST>(lists->item(1)) : nullptr,
                .hot_image_list = lists ? to_handle<HIMAGELIST>(lists->item(2)) : nullptr});
  // The position counts from 1 and includes earlier separators. If the toolbar had two entries and
  // this button brings a separator, the count is now 4 and the position 3, which is index 2 in the
  // control. drop_down_shortcut subtracts the one again.
  const int position = button_count(toolbar) - (o.separator ? 1 : 0);
  const Control c = Control::allocate();
  names_list_set(control_key(form, o.name), c.index());
  c.deleted() = false;
  c.type() = "TOOLBUTTON";
  c.name() = o.name;
  // A button is not a window, so its handle slot holds the bitmap, or null without a picture. The
  // toolbar window is in the container slot.
  c.handle() = handle_value(bitmap);
  c.parent_handle() = form_named(form).handle();
  c.id() = id;
  c.on_click() = o.action.or_empty_text();
  c.value() = position;
  // For a button these two slots carry the option values event1 and event2, whatever the slot
  // names suggest.
  c.on_change() = o.event1.value();
  c.back_color() = o.event2.value();
  c.row() = o.row;
  c.col() = o.col;
  c.width() = width;
  c.height() = height;
  c.picture() = o.picture;
  c.container_handle() = handle_value(toolbar);
  c.tool_tip() = o.tooltip;
  // This slot is read as the handle of the button's drop-down menu. Zero means there is no menu,
  // and drop_down then opens nothing.
  c.range_max() = 0;
  c.caption() = o.caption;
  c.visible() = true;
  c.enabled() = true;
  c.type_record() = extended ? 1 : 0;
  run_object_hook(ObjectHook::ControlInit, c.index());
  // The character after the first ampersand becomes the key: "&Save" gives Alt+S. A caption that
  // ends with the ampersand defines no key.
  if (const auto amp = o.caption.find('&');
      amp != std::string::npos && amp + 1 < o.caption.size()) {
    // The cast matters because toupper has undefined behaviour for negative values, which a plain
    // char can hold for letters beyond ASCII.
    const int key = std::toupper(static_cast<unsigned char>(o.caption[amp + 1]));
    xb::Value action = o.action.value();
    // A whole drop-down button has no action to run, so its hot key opens the menu instead. The
    // block runs long after this function has returned and therefore captures ids and indexes by
    // value, not references to locals.
    if (o.whole_drop_down) {
      const xb::Value form_window = form_named(form).handle();
      const int bar_index = bar.index();
      action = xb::Block([id, form_window, bar_index, position] {
                 drop_down_shortcut(id, to_handle<HWND>(form_window), bar_index, position);
               }).value();
    }
    define_hot_key(xb::Value(form), MOD_ALT, key, action);
  }
}

// Finishes the toolbar opened by begin_toolbar, now that its buttons exist and can be measured. It
// goes into the active pager, into the split box being defined, or stays directly on the form. The
// form name is read first because the slots it comes from are cleared at the end.
void end_toolbar() {
  const std::string form = toolbar_form();
  const Control bar = control_named(slot(Slot::tool_bar_name).as_string(), form);
  if (bar.in_use()) {
    const HWND toolbar = to_handle<HWND>(bar.handle());
    if (slot(Slot::pager_active).as_bool()) {
      SendMessageA(to_handle<HWND>(slot(Slot::pager)), PGM_SETCHILD, 0,
                   reinterpret_cast<LPARAM>(toolbar));
      // The pager learns the size of its child only by asking again, so the recalculation has to
      // follow the assignment.
      SendMessageA(to_handle<HWND>(slot(Slot::pager)), PGM_RECALCSIZE, 0, 0);
    } else if (slot(Slot::split_box_defining).as_bool()) {
      add_toolbar_to_split_box(bar.name().as_string(), slot(Slot::tool_bar_break).as_bool(),
                               slot(Slot::tool_bar_caption).as_string(), form);
      const HWND rebar = to_handle<HWND>(form_named(form).split_box());
      // The count is taken after the band was added, so it is the new band's number counted from
      // 1. The rebar counts from 0, hence band - 1 below: with three bands the new one is index 2.
      const auto band = static_cast<int>(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0));
      bar.type_record() = band;
      // Several rows change the size of the bar, so the band just made is resized to the
      // measurements returned by the control. The ideal width equals the new width.
      if (bar.type_info3().as_int() > 1) {
        auto size = xb::Array::of(
            set_rows_button(toolbar, static_cast<int>(bar.type_info3().as_int()), true));
        const int w = static_cast<int>((*size)[0].as_int());
        const int h = static_cast<int>((*size)[1].as_int());
        resize_split_box_item(rebar, band - 1, w, h, w);
      }
    } else {
      max_text_button_toolbar(toolbar, static_cast<int>(bar.width().as_int()),
                              static_cast<int>(bar.height().as_int()));
    }
  }
  // Reset even when the toolbar was not found, so that later definitions don't pick up this one's
  // state. It must come after the split box step, which still reads the extended flag.
  slot(Slot::tool_bar_break) = false;
  slot(Slot::tool_bar_extended) = false;
  slot(Slot::tool_bar_defining) = false;
  slot(Slot::tool_bar_name) = "";
  slot(Slot::tool_bar_parent) = "";
}

// Adds a finished toolbar to the form's split box as a band, with its minimum size taken from the
// buttons. It does nothing if the toolbar is not registered.
void add_toolbar_to_split_box(std::string_view name, bool line_break, std::string_view caption,
                              std::string_view form) {
  const Control bar = control_named(name, form);
  if (!bar.in_use()) return;
  const HWND toolbar = to_handle<HWND>(bar.handle());
  // Only a plain bar without a band is fitted here; an extended one got its button and image sizes
  // in init_toolbar. This has to happen before measuring, because it changes the size.
  if (bar.type_record().as_int() == 0 && !slot(Slot::tool_bar_extended).as_bool())
    max_text_button_toolbar(toolbar, static_cast<int>(bar.width().as_int()),
                            static_cast<int>(bar.height().as_int()));
  const auto size = get_size_toolbar(toolbar);
  // get_size_toolbar puts the width in the high word and the height in the low word.
  int min_width = HIWORD(size);
  int min_height = LOWORD(size);
  const bool vertical = slot(Slot::split_box_vertical).as_bool();
  // A wrapping bar in a vertical split box can shrink to a single column, so one button's width is
  // enough as the minimum and no height is demanded.
  if (bar.range_max().as_int() == 1 && vertical) {
    min_width = static_cast<int>(bar.width().as_int());
    min_height = 0;
  }
  const HWND rebar = to_handle<HWND>(form_named(form).split_box());
  const int chevron = static_cast<int>(bar.range_min().as_int());
  RECT r{};
  GetWindowRect(toolbar, &r);
  if (chevron > 0) {
    // The chevron shows once the band is narrower than the buttons.
    add_split_box_band(toolbar, rebar, min_width, line_break, std::string(caption), min_width,
                       min_height, vertical, chevron);
  } else {
    // Without a chevron the band takes the toolbar window's present width, and the button
    // measurements serve only as its minimum.
    add_split_box_band(toolbar, rebar, r.right - r.left, line_break, std::string(caption),
                       min_width, min_height, vertical, 0);
  }
}

// Changes the minimum and ideal size of a band, counted from 0, and turns on its chevron. The
// rebar shows the chevron once the band is narrower than the ideal width.
void resize_split_box_item(HWND rebar, int band, int min_width, int min_height, int ideal) {
  REBARBANDINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_STYLE | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE;
  // The band is read before it is written so that its other style bits and the child size fields
  // not changed here keep their values.
  SendMessageA(rebar, RB_GETBANDINFOA, static_cast<WPARAM>(band), reinterpret_cast<LPARAM>(&info));
  info.cxMinChild = static_cast<UINT>(min_width);
  info.cyMinChild = static_cast<UINT>(min_height);
  info.cxIdeal = static_cast<UINT>(ideal);
  info.fStyle |= RBBS_USECHEVRON;
  SendMessageA(rebar, RB_SETBANDINFOA, static_cast<WPARAM>(band), reinterpret_cast<LPARAM>(&info));
}

// --- drop-down menus and the chevron ---------------------------------------------------------

void drop_down_shortcut(int id, HWND form, int toolbar_index, int position) {
  const Control button = button_of_id(id);
  if (!button.in_use()) return;
  const HWND toolbar = to_handle<HWND>(Control(toolbar_index).handle());
  // Highlights the button as the mouse would while its menu is open; the -1 at the end takes the
  // highlight away.
  SendMessageA(toolbar, TB_SETHOTITEM, static_cast<WPARAM>(position - 1), 0);
  RECT b{}, bar{};
  SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(position - 1),
               reinterpret_cast<LPARAM>(&b));
  GetWindowRect(toolbar, &bar);
  // Moves the menu down by half the space under the button. With a bar 40 pixels high and the
  // button's bottom at 30, that is 5, so the menu opens 35 below the top of the bar. A vertical
  // split box adds nothing.
  const int below =
      slot(Slot::split_box_vertical).as_bool() ? 0 : ((bar.bottom - bar.top) - b.bottom) / 2;
  track_popup_menu(to_handle<HMENU>(button.range_max()), bar.left + b.left,
                   bar.top + b.bottom + below, form, false);
  SendMessageA(toolbar, TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
}

namespace {

// The drop-down arrow: the menu under the button, or beside it in a vertical split box.
Answer drop_down(Control bar, const NMTOOLBARA& n) {
  const Control button = button_of_id(n.iItem);
  if (!button.in_use() || button.range_max().as_int() == 0) return TBDDRET_DEFAULT;
  const HWND toolbar = to_handle<HWND>(bar.handle());
  RECT r{};
  // TB_GETRECT takes the command id, which is what the notification carries, unlike
  // TB_GETITEMRECT, which takes an index.
  SendMessageA(toolbar, TB_GETRECT, static_cast<WPARAM>(n.iItem), reinterpret_cast<LPARAM>(&r));
  // The rectangle is relative to the toolbar, but a popup menu needs screen coordinates. The 2
  // converts both corners.
  MapWindowPoints(toolbar, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  const bool beside = slot(Slot::split_box_vertical).as_bool() &&
                      to_handle<HWND>(form_of_window(GetParent(toolbar)).split_box()) != nullptr;
  const int x = beside ? r.right : r.left;
  const int y = beside ? r.top : r.bottom;
  track_popup_menu(to_handle<HMENU>(button.range_max()), x, y,
                   to_handle<HWND>(button.parent_handle()), false);
  return TBDDRET_DEFAULT;
}

// The buffer of the buttons saved while the customisation dialog is open.
std::vector<TBBUTTON>& saved_buttons() {
  static std::vector<TBBUTTON> saved;
  return saved;
}

}  // namespace

// Answers the customisation dialog from one buffer shared by all toolbars. The begin notification
// fills it, the reset and button queries read it, and the end notification empties it, so a query
// outside that span finds no buttons. True tells the control the request was handled.
bool toolbar_customize(HWND toolbar, NMHDR& header) {
  auto& saved = saved_buttons();
  switch (header.code) {
    case TBN_BEGINADJUST: {
      saved.assign(static_cast<std::size_t>(button_count(toolbar)), TBBUTTON{});
      for (std::size_t i = 0; i < saved.size(); ++i)
        SendMessageA(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&saved[i]));
      return true;
    }
    case TBN_ENDADJUST: saved.clear(); return true;
    case TBN_RESET:
      // Deleting from the last button to the first keeps the remaining indexes valid. The saved
      // copies then restore the order the bar had when the dialog opened.
      for (int i = button_count(toolbar) - 1; i >= 0; --i)
        SendMessageA(toolbar, TB_DELETEBUTTON, static_cast<WPARAM>(i), 0);
      if (!saved.empty())
        SendMessageA(toolbar, TB_ADDBUTTONSA, saved.size(), reinterpret_cast<LPARAM>(saved.data()));
      return true;
    case TBN_GETBUTTONINFOA: {
      auto& info = reinterpret_cast<NMTOOLBARA&>(header);
      // The dialog asks for index 0, 1, 2 and so on until it gets false, so this refusal past the
      // end is what finishes its list of available buttons.
      if (info.iItem < 0 || static_cast<std::size_t>(info.iItem) >= saved.size()) return false;
      info.tbButton = saved[static_cast<std::size_t>(info.iItem)];
      return true;
    }
    default: return false;
  }
}

namespace {

Answer toolbar_notify(Control bar, NMHDR& header) {
  switch (header.code) {
    case TBN_DROPDOWN: return drop_down(bar, reinterpret_cast<NMTOOLBARA&>(header));
    // A nonzero answer lets the user insert and delete buttons. For TBN_INITCUSTOMIZE the 1 hides
    // the dialog's Help button.
    case TBN_QUERYINSERT:
    case TBN_QUERYDELETE:
    case TBN_DELETINGBUTTON:
    case TBN_INITCUSTOMIZE: return 1;
    default:
      // Notification codes are negative numbers held as unsigned, so the first of the range is the
      // largest value. TBN_FIRST is -700, and -703 is therefore below it but still above TBN_LAST.
      // Codes outside the range get no answer.
      if (header.code <= TBN_FIRST && header.code >= TBN_LAST)
        return toolbar_customize(header.hwndFrom, header) ? 1 : 0;
      return std::nullopt;
  }
}

// A button's command runs its action.
Answer button_command(Control button, WPARAM wparam, LPARAM) {
  // The high word is 0 for a click or menu choice and 1 for an accelerator. Larger values are
  // other control notifications and are not a button press.
  if (HIWORD(wparam) > 1) return std::nullopt;
  run_control_event(button.on_click(), button, "");
  return 0;
}

// A toolbar does not follow its parent's size by itself; it realigns when it gets TB_AUTOSIZE, so
// this has to be sent each time the form changes size.
void toolbar_form_sized(Control bar) {
  SendMessageA(to_handle<HWND>(bar.handle()), TB_AUTOSIZE, 0, 0);
}

const ControlKindRegistration toolbar_kind{ControlKind{
    .types = {"TOOLBAR"},
    .notify = toolbar_notify,
    .form_sized = toolbar_form_sized,
}};

const ControlKindRegistration tool_button_kind{ControlKind{
    .types = {"TOOLBUTTON"},
    .command_by_id = button_command,
}};

// A bitmap of one image of an image list, the caller's to delete.
HBITMAP image_of_list(HIMAGELIST list, int image) {
  // Without a list, or when its image size can't be read, the result is null and nothing has been
  // allocated.
  int w = 0, h = 0;
  if (!list || !ImageList_GetIconSize(list, &w, &h)) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made to match the screen, not the memory DC: a new memory DC holds a monochrome
  // bitmap, and one made to match it would lose the colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, w, h};
  // The transparent draw leaves the image's background untouched, so the menu colour is painted
  // first. Otherwise those pixels would be undefined.
  FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
  ImageList_Draw(list, image, dc, 0, 0, ILD_TRANSPARENT);
  // The bitmap must be out of the DC before the caller can use it in a menu or delete it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

}  // namespace

// Finds out which buttons of a band are cut off. The result holds the chevron's left, top, right
// and bottom in rebar coordinates, then the toolbar, the number of fully visible buttons and the
// total count. The hidden buttons are those from the visible number up to the count.
xb::Value create_popup_chevron(HWND rebar, LPARAM lparam) {
  const auto& chevron = *reinterpret_cast<const NMREBARCHEVRON*>(lparam);
  REBARBANDINFOA band{};
  band.cbSize = sizeof band;
  band.fMask = RBBIM_CHILD;
  SendMessageA(rebar, RB_GETBANDINFOA, chevron.uBand, reinterpret_cast<LPARAM>(&band));
  RECT area{};
  SendMessageA(rebar, RB_GETRECT, chevron.uBand, reinterpret_cast<LPARAM>(&area));
  // The chevron covers the right end of the band, so its width is not available to buttons.
  area.right -= chevron.rc.right - chevron.rc.left;
  const HWND toolbar = band.hwndChild;
  RECT bar{};
  GetWindowRect(toolbar, &bar);
  // Toolbar and band must be compared in the same coordinates, so the toolbar's screen rectangle
  // is converted to the rebar's.
  MapWindowPoints(HWND_DESKTOP, rebar, reinterpret_cast<POINT*>(&bar), 2);
  const int count = button_count(toolbar);
  int visible = 0;
  for (int i = 0; i < count; ++i) {
    RECT b{};
    SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
    // The first button that sticks out ends the count. With the toolbar at 10 and the area ending
    // at 200, a button whose right edge is 180 reaches 190 and fits, while one at 205 reaches 215
    // and stops the loop.
    if (bar.left + b.right > area.right) break;
    ++visible;
  }
  return xb::Value::array({static_cast<int>(chevron.rc.left), static_cast<int>(chevron.rc.top),
                           static_cast<int>(chevron.rc.right), static_cast<int>(chevron.rc.bottom),
                           handle_value(toolbar), visible, count});
}

namespace {

// Shows the hidden buttons of a band as a popup menu under its chevron. create_popup_chevron tells
// where they begin, and the menu and its bitmaps live only for this call. A form without a split
// box is left alone.
Answer chevron_pushed(HWND form, WPARAM, LPARAM lparam) {
  const Form f = form_of_window(form);
  const HWND rebar = to_handle<HWND>(f.split_box());
  if (!rebar) return std::nullopt;
  auto info = xb::Array::of(create_popup_chevron(rebar, lparam));
  const HWND toolbar = to_handle<HWND>((*info)[4]);
  const int visible = static_cast<int>((*info)[5].as_int());
  const int count = static_cast<int>((*info)[6].as_int());
  HMENU menu = CreatePopupMenu();
  std::vector<HBITMAP> images;
  const auto list = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
  for (int i = visible; i < count; ++i) {
    TBBUTTON b{};
    SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
    if ((b.fsStyle & BTNS_SEP) != 0) continue;
    const Control button = button_of_id(b.idCommand);
    // The tooltip serves as the menu text, then the caption. If both are empty the index in the
    // toolbar is used, so the button at index 5 appears as "Button 5".
    std::string text = button.in_use() ? button.tool_tip().to_std_string() : std::string();
    if (text.empty() && button.in_use()) text = button.caption().to_std_string();
    if (text.empty()) text = "Button " + std::to_string(i);
    UINT flags = MF_STRING;
    if ((b.fsState & TBSTATE_ENABLED) == 0) flags |= MF_GRAYED;
    // The menu item carries the button's own command id, so choosing it sends the form the same
    // command as a click and reaches button_command.
    AppendMenuA(menu, flags, static_cast<UINT_PTR>(b.idCommand), text.c_str());
    // The menu does not take ownership of item bitmaps, so each one is collected for deletion
    // after the menu has been shown. A button without a usable image list gets a text item only.
    if (HBITMAP image = image_of_list(list, b.iBitmap)) {
      SetMenuItemBitmaps(menu, static_cast<UINT>(b.idCommand), MF_BYCOMMAND, image, image);
      images.push_back(image);
    }
  }
  const auto& chevron = *reinterpret_cast<const NMREBARCHEVRON*>(lparam);
  RECT r{};
  GetWindowRect(rebar, &r);
  // The chevron's rectangle is relative to the rebar, so the rebar's screen corner is added. The
  // menu opens 3 pixels below the chevron.
  track_popup_menu(menu, r.left + chevron.rc.left, r.top + chevron.rc.bottom + 3, form, false);
  for (HBITMAP image : images) DeleteObject(image);
  DestroyMenu(menu);
  return std::nullopt;
}

// Connects the chevron handler to the forms while the program starts. The constant itself carries
// no information; its initialiser exists to run the assignment.
const bool hooked = [] {
  form_hooks().chevron_pushed = chevron_pushed;
  return true;
}();

// --- the exports -----------------------------------------------------------------------------

ToolbarStyle style_from(xb::Args a, bool extended) {
  return {.flat = a[9].as_bool(),
          .bottom = a[10].as_bool(),
          .right_text = a[11].as_bool(),
          .in_split_box = a[12].as_bool(),
          .border = a[13].as_bool(),
          .wrap = a[extended ? 15 : 14].as_bool(),
          .customize = a[extended ? 16 : 15].as_bool(),
          .extended = extended,
          .mixed_buttons = extended && a[14].as_bool()};
}

xb::Value init_toolbar_export(xb::Args a, bool extended) {
  return handle_value(init_toolbar(to_handle<HWND>(a[0]), a[1].to_std_string(),
                                   static_cast<int>(a[2].as_int()), static_cast<int>(a[5].as_int()),
                                   static_cast<int>(a[6].as_int()), style_from(a, extended)));
}

// Both button exports share the arguments up to index 15. The extended one adds an image index and
// two image lists. Index 0 is a valid image, so a missing argument is turned into -1, which lets
// the picture be used instead.
xb::Value init_tool_button_export(xb::Args a, bool extended) {
  return handle_value(init_tool_button(
      to_handle<HWND>(a[0]),
      {.caption = a[1].to_std_string(),
       .id = static_cast<int>(a[2].as_int()),
       .width = static_cast<int>(a[5].as_int()),
       .height = static_cast<int>(a[6].as_int()),
       .picture = a[7].to_std_string(),
       .no_transparent = a[8].as_bool(),
       .separator = a[9].as_bool(),
       .auto_size = a[10].as_bool(),
       .check = a[11].as_bool(),
       .group = a[12].as_bool(),
       .drop_down = a[13].as_bool(),
       .whole_drop_down = a[14].as_bool(),
       .adjust = a[15].as_bool(),
       .extended = extended,
       .image_index = extended && a.has(16) ? static_cast<int>(a[16].as_int()) : -1,
       .image_list = extended ? to_handle<HIMAGELIST>(a[17]) : nullptr,
       .hot_image_list = extended ? to_handle<HIMAGELIST>(a[18]) : nullptr}));
}

// Reads a button by its position, counted from 0. The structure starts as zeros, so if the control
// doesn't fill it, the checks below answer false.
TBBUTTON button_at(HWND toolbar, int pos) {
  TBBUTTON b{};
  SendMessageA(toolbar, TB_GETBUTTON, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(&b));
  return b;
}

bool is_button_bar_checked(HWND toolbar, int pos) {
  return (button_at(toolbar, pos).fsState & TBSTATE_CHECKED) != 0;
}
bool is_button_enabled(HWND toolbar, int pos) {
  return (button_at(toolbar, pos).fsState & TBSTATE_ENABLED) != 0;
}
// TB_CHECKBUTTON wants a command id, so the position is translated through the button first.
void check_button_bar(HWND toolbar, int pos, bool check) {
  SendMessageA(toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(button_at(toolbar, pos).idCommand),
               check);
}
// Packs the left edge into the low word and the bottom edge into the high word, both relative to
// the toolbar. That is the corner where something shown under the button would start.
long long get_button_bar_rect(HWND toolbar, int pos) {
  RECT r{};
  SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(&r));
  return MAKELONG(r.left, r.bottom);
}
xb::Value get_button_bar(HWND toolbar, int pos) {
  const TBBUTTON b = button_at(toolbar, pos);
  return xb::Value::array(
      {b.iBitmap, b.idCommand, (b.fsStyle & BTNS_SEP) != 0, (b.fsState & TBSTATE_ENABLED) != 0});
}
// The number is the address of the notification's structure, which is valid only while that
// notification is being handled. Despite the name, the result is the button's command id, not its
// position.
int get_button_pos(const xb::Value& lparam) {
  return reinterpret_cast<const NMTOOLBARA*>(static_cast<INT_PTR>(lparam.as_int()))->iItem;
}

// The text stays where the tooltip reads it: a copy that lives until the next request.
void set_button_tip(const xb::Value& lparam, std::string_view text) {
  static std::string tip;
  tip = std::string(text);
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(static_cast<INT_PTR>(lparam.as_int()));
  info->lpszText = tip.data();
  info->hinst = program_instance();
}

void set_tool_button_caption(HWND toolbar, int id, std::string_view caption) {
  // The structure wants a writable, null-terminated string, which a string view does not
  // guarantee. The control copies the text during the call, so a local is enough.
  std::string text(caption);
  TBBUTTONINFOA info{};
  info.cbSize = sizeof info;
  info.dwMask = TBIF_TEXT;
  info.pszText = text.data();
  SendMessageA(toolbar, TB_SETBUTTONINFOA, static_cast<WPARAM>(id),
               reinterpret_cast<LPARAM>(&info));
}
void set_tool_button_image(HWND toolbar, int id, int image) {
  SendMessageA(toolbar, TB_CHANGEBITMAP, static_cast<WPARAM>(id), image);
}

// Gives a button a new picture and returns the new bitmap, or null if none was loaded. With an old
// bitmap and a new one, the image is swapped inside the toolbar and keeps its index. Otherwise a
// loaded bitmap is added as a new image and the button is pointed at it.
xb::Value replace_tool_button_image(HWND toolbar, const xb::Value& old_bitmap,
                                    std::string_view picture, bool no_image, int id) {
  const HBITMAP bitmap = load_picture_bitmap(picture, true);
  if (old_bitmap.as_int() != 0 && bitmap) {
    // The null instances mark both fields as bitmap handles, and the 1 says that each holds a
    // single image.
    TBREPLACEBITMAP r{nullptr, static_cast<UINT_PTR>(old_bitmap.as_int()), nullptr,
                      reinterpret_cast<UINT_PTR>(bitmap), 1};
    SendMessageA(toolbar, TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&r));
  } else {
    int image = no_image ? -1 : -2;
    if (bitmap) {
      TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
      image =
          static_cast<int>(SendMessageA(toolbar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add)));
    }
    SendMessageA(toolbar, TB_CHANGEBITMAP, static_cast<WPARAM>(id), image);
  }
  if (bitmap) track_resource_add(handle_value(bitmap).as_int(), "BMP");
  return handle_value(bitmap);
}

// A bitmap of the one image, the caller's (the chevron menu deletes it after use).
xb::Value get_image_list(HWND toolbar, int image) {
  const auto list = reinterpret_cast<HIMAGELIST>(SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
  const HBITMAP bitmap = image_of_list(list, image);
  // The bitmap goes out to xBase code, so it is entered in the resource tracker, unlike those
  // chevron_pushed creates and deletes itself.
  if (bitmap) track_resource_add(handle_value(bitmap).as_int(), "BMP");
  return handle_value(bitmap);
}

void set_chevron_image(HMENU menu, int id, HBITMAP bitmap) {
  SetMenuItemBitmaps(menu, static_cast<UINT>(id), MF_BYCOMMAND, bitmap, bitmap);
}

// Passes the customisation notifications of a window procedure on to toolbar_customize. Messages
// other than WM_NOTIFY return false before lparam is read, because only there is it the address of
// a notification header.
xb::Value toolbar_ex_cust_func(HWND, int message, const xb::Value&, const xb::Value& lparam) {
  if (message != WM_NOTIFY) return false;
  auto& header = *reinterpret_cast<NMHDR*>(static_cast<INT_PTR>(lparam.as_int()));
  return toolbar_customize(header.hwndFrom, header);
}

xb::Value create_popup_chevron_export(HWND rebar, const xb::Value& lparam) {
  return create_popup_chevron(rebar, static_cast<LPARAM>(lparam.as_int()));
}
void create_popup_chevron_form(HWND form, const xb::Value& wparam, const xb::Value& lparam) {
  chevron_pushed(form, static_cast<WPARAM>(wparam.as_int()), static_cast<LPARAM>(lparam.as_int()));
}

void set_caption_split_box_item(HWND rebar, int band, std::string_view caption) {
  std::string text(caption);
  REBARBANDINFOA info{};
  info.cbSize = sizeof info;
  // Only the text is in the mask, so the band's size, style and child stay as they are.
  info.fMask = RBBIM_TEXT;
  info.lpText = text.data();
  SendMessageA(rebar, RB_SETBANDINFOA, static_cast<WPARAM>(band), reinterpret_cast<LPARAM>(&info));
}

void set_split_box_item_ideal(HWND rebar, int band, int width) {
  REBARBANDINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = RBBIM_STYLE | RBBIM_IDEALSIZE;
  SendMessageA(rebar, RB_GETBANDINFOA, static_cast<WPARAM>(band), reinterpret_cast<LPARAM>(&info));
  // The ideal width is 50 pixels more than the one given: 200 becomes 250, and the chevron appears
  // once the band is narrower than that. The style is read first so that its other bits survive.
  info.cxIdeal = static_cast<UINT>(width + 50);
  info.fStyle |= RBBS_USECHEVRON;
  SendMessageA(rebar, RB_SETBANDINFOA, static_cast<WPARAM>(band), reinterpret_cast<LPARAM>(&info));
}

// Places a floating window 50 pixels right of and below the reference window's client corner,
// sized for the toolbar in a single row. MoveWindow takes outer sizes, so the frame on both sides
// and the caption are added to the toolbar's width and one button's height.
void float_toolbar_window(HWND reference, HWND floating, HWND toolbar) {
  POINT p{50, 50};
  ClientToScreen(reference, &p);
  SIZE size{};
  SendMessageA(toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
  const auto button = static_cast<DWORD>(SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0));
  const int frame_x = GetSystemMetrics(SM_CXDLGFRAME);
  const int frame_y = GetSystemMetrics(SM_CYDLGFRAME);
  MoveWindow(floating, p.x, p.y, size.cx + 2 * frame_x,
             GetSystemMetrics(SM_CYCAPTION) + HIWORD(button) + 2 * frame_y, TRUE);
}

// Fits a floating window around its toolbar after a change of width, by working out the number of
// rows and then sizing the window to them. It returns false for a nested call. SetWindowPos below
// sends size messages to the window, and a handler that calls back here would otherwise recurse.
bool resize_float_toolbar(HWND toolbar, int width) {
  static bool running = false;
  if (running) return false;
  running = true;
  const auto button = static_cast<DWORD>(SendMessageA(toolbar, TB_GETBUTTONSIZE, 0, 0));
  // At a width of 100 with buttons of 23, four fit in a row, and 10 buttons need (10 + 4 - 1) / 4
  // = 3 rows. The lower bounds prevent a division by zero and keep at least one button per row.
  const int per_row = std::max(1, width / std::max<int>(1, LOWORD(button)));
  const int rows = (button_count(toolbar) + per_row - 1) / per_row;
  RECT r{};
  SendMessageA(toolbar, TB_SETROWS, MAKEWPARAM(std::max(1, rows), TRUE),
               reinterpret_cast<LPARAM>(&r));
  RECT frame{0, 0, r.right - r.left, r.bottom - r.top};
  const HWND parent = GetParent(toolbar);
  // The rectangle so far is the client area the buttons need. This grows it to the outer size for
  // the window's styles, and FALSE says that there is no menu bar.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(parent, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(parent, GWL_EXSTYLE)));
  SetWindowPos(parent, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
  running = false;
  return true;
}

// --- the pager -------------------------------------------------------------------------------

HWND init_pager(HWND rebar, int width, int height, bool vertical, bool auto_scroll,
                std::string_view caption) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PAGESCROLLER_CLASS};
  InitCommonControlsEx(&controls);
  DWORD style = WS_CHILD | WS_VISIBLE | (vertical ? PGS_VERT : PGS_HORZ);
  if (auto_scroll) style |= PGS_AUTOSCROLL;
  HWND pager = CreateWindowExA(0, WC_PAGESCROLLERA, nullptr, style, 0, 0, 0, 0, rebar, nullptr,
                               program_instance(), nullptr);
  // pager_get_rebar reads the rebar back from here, so the pager's user data must not be used for
  // anything else.
  SetWindowLongPtrA(pager, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(rebar));
  std::string text(caption);
  REBARBANDINFOA band{};
  band.cbSize = sizeof band;
  band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_TEXT;
  band.fStyle = RBBS_CHILDEDGE;
  band.hwndChild = pager;
  band.lpText = text.data();
  // The side across the scrolling direction is fixed, and the other may shrink to nothing because
  // the pager scrolls it. A vertical pager of 60 by 300 gets a minimum width of 60, no minimum
  // height and a band length of 300; a horizontal one swaps the roles.
  band.cxMinChild = static_cast<UINT>(vertical ? width : 0);
  band.cyMinChild = static_cast<UINT>(vertical ? 0 : height);
  band.cx = static_cast<UINT>(vertical ? height : width);
  SendMessageA(rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
  return pager;
}

void add_to_pager(HWND pager, HWND child) {
  SendMessageA(pager, PGM_SETCHILD, 0, reinterpret_cast<LPARAM>(child));
  SendMessageA(pager, PGM_RECALCSIZE, 0, 0);
}
// Each request asks for either the width or the height, and only that field is written. The
// structure behind lparam belongs to the notification, so this must be called while it is being
// handled.
void pager_calc_size(const xb::Value& lparam, int size) {
  auto* calc = reinterpret_cast<NMPGCALCSIZE*>(static_cast<INT_PTR>(lparam.as_int()));
  if (calc->dwFlag == PGF_CALCWIDTH) calc->iWidth = size;
  if (calc->dwFlag == PGF_CALCHEIGHT) calc->iHeight = size;
}
void pager_scroll(const xb::Value& lparam, int amount) {
  reinterpret_cast<NMPGSCROLL*>(static_cast<INT_PTR>(lparam.as_int()))->iScroll = amount;
}
HWND pager_get_rebar(HWND pager) {
  return reinterpret_cast<HWND>(GetWindowLongPtrA(pager, GWLP_USERDATA));
}
void pager_set_bk_color(HWND pager, int r, int g, int b) {
  SendMessageA(pager, PGM_SETBKCOLOR, 0, RGB(r, g, b));
}
void pager_forward_mouse(HWND pager, bool on) { SendMessageA(pager, PGM_FORWARDMOUSE, on, 0); }
int pager_get_button_size(HWND pager) {
  return static_cast<int>(SendMessageA(pager, PGM_GETBUTTONSIZE, 0, 0));
}
int pager_set_button_size(HWND pager, int size) {
  return static_cast<int>(SendMessageA(pager, PGM_SETBUTTONSIZE, 0, size));
}
int pager_get_border(HWND pager) {
  return static_cast<int>(SendMessageA(pager, PGM_GETBORDER, 0, 0));
}
int pager_set_border(HWND pager, int border) {
  return static_cast<int>(SendMessageA(pager, PGM_SETBORDER, 0, border));
}
int pager_get_pos(HWND pager) { return static_cast<int>(SendMessageA(pager, PGM_GETPOS, 0, 0)); }
int pager_set_pos(HWND pager, int pos) {
  return static_cast<int>(SendMessageA(pager, PGM_SETPOS, 0, pos));
}

// A pager entry's size and scroll requests, answered from its slots.
Answer pager_notify(Control pager, NMHDR& header) {
  if (header.code == static_cast<UINT>(PGN_CALCSIZE)) {
    auto& calc = reinterpret_cast<NMPGCALCSIZE&>(header);
    // A set type record selects the entry's height, an unset one its width. The same number
    // answers whichever dimension the pager asks about.
    const int size =
        static_cast<int>((pager.type_record().as_bool() ? pager.height() : pager.width()).as_int());
    if (calc.dwFlag == PGF_CALCWIDTH) calc.iWidth = size;
    if (calc.dwFlag == PGF_CALCHEIGHT) calc.iHeight = size;
    return 0;
  }
  if (header.code == static_cast<UINT>(PGN_SCROLL)) {
    reinterpret_cast<NMPGSCROLL&>(header).iScroll = static_cast<int>(pager.type_info3().as_int());
    return 0;
  }
  return std::nullopt;
}

const ControlKindRegistration pager_kind{ControlKind{
    .types = {"PAGER"},
    .notify = pager_notify,
}};

// _BEGINTOOLBAR ends with lWrap and lCustomize after lBorder.
xb::Value begin_toolbar_export(xb::Args a) {
  // The general reading of the options covers the arguments this form shares with the extended
  // one. The fields it doesn't have are then put back to neutral values, and wrap and customize
  // are read from their own places.
  ToolbarOptions o = options_from<ToolbarOptions>(a);
  o.mixed_buttons = false;
  o.rows = 1;
  o.chevron_width = 0;
  o.image_list = o.hot_image_list = {};
  o.wrap = a[20].as_bool();
  o.customize = a[21].as_bool();
  begin_toolbar(o, Caller{.from_xbase = true});
  return {};
}

// _DEFINETOOLBAR: column and row, then caption and action before the button size.
xb::Value define_toolbar_export(xb::Args a) {
  // The general reading comes first and the fields whose places differ here are then overwritten,
  // so the order matters. Whether the bar is extended is not an argument; it comes from the slot
  // set by begin_toolbar.
  ToolbarOptions o = options_from<ToolbarOptions>(a);
  o.col = static_cast<int>(a[2].as_int());
  o.row = static_cast<int>(a[3].as_int());
  o.caption = a[4].to_std_string();
  o.action = a[5];
  o.button_width = static_cast<int>(a[6].as_int());
  o.button_height = static_cast<int>(a[7].as_int());
  o.extended = slot(Slot::tool_bar_extended).as_bool();
  return handle_value(define_toolbar(o, Caller{.from_xbase = true}));
}

void begin_toolbar_ex(const ToolbarOptions& o, Caller caller) {
  ToolbarOptions extended = o;
  extended.extended = true;
  begin_toolbar(extended, caller);
}

}  // namespace

// These names are what xBase programs call, so changing one breaks its callers. The raw entries
// pick their arguments by index, so their argument order is fixed by the functions above, not by a
// C++ signature.
const xb::Exports toolbar_exports{
    xb::raw("_BEGINTOOLBAR", begin_toolbar_export),
    definer<begin_toolbar_ex>("_BEGINTOOLBAREX"),
    xb::raw("_DEFINETOOLBAR", define_toolbar_export),
    definer<define_tool_button>("_DEFINETOOLBUTTON"),
    xb::function<end_toolbar>("_ENDTOOLBAR"),
    xb::function<add_toolbar_to_split_box>("_ADDTOOLBARTOSPLITBOX"),
    xb::function<create_popup_chevron_form>("_CREATEPOPUPCHEVRON"),
    xb::function<drop_down_shortcut>("_DROPDOWNSHORTCUT"),
    xb::raw("INITTOOLBAR", [](xb::Args a) { return init_toolbar_export(a, false); }),
    xb::raw("INITTOOLBAREX", [](xb::Args a) { return init_toolbar_export(a, true); }),
    xb::raw("INITTOOLBUTTON", [](xb::Args a) { return init_tool_button_export(a, false); }),
    xb::raw("INITTOOLBUTTONEX", [](xb::Args a) { return init_tool_button_export(a, true); }),
    xb::function<get_size_toolbar>("GETSIZETOOLBAR"),
    xb::function<max_text_button_toolbar>("MAXTEXTBTNTOOLBAR"),
    xb::function<is_button_bar_checked>("ISBUTTONBARCHECKED"),
    xb::function<is_button_enabled>("ISBUTTONENABLED"),
    xb::function<check_button_bar>("CHECKBUTTONBAR"),
    xb::function<get_button_bar_rect>("GETBUTTONBARRECT"),
    xb::function<get_button_bar>("GETBUTTONBAR"),
    xb::function<get_button_pos>("GETBUTTONPOS"),
    xb::function<set_button_tip>("SETBUTTONTIP"),
    xb::function<set_tool_button_caption>("SETTOOLBUTTONCAPTION"),
    xb::function<set_tool_button_image>("SETTOOLBUTTONIMAGE"),
    xb::function<replace_tool_button_image>("REPLACETOOLBUTTONIMAGE"),
    xb::function<set_rows_button>("SETROWSBUTTON"),
    xb::function<get_image_list>("GETIMAGELIST"),
    xb::function<set_chevron_image>("SETCHEVRONIMAGE"),
    xb::function<toolbar_ex_cust_func>("TOOLBAREXCUSTFUNC"),
    xb::function<create_popup_chevron_export>("CREATEPOPUPCHEVRON"),
    xb::function<resize_split_box_item>("RESIZESPLITBOXITEM"),
    xb::function<set_caption_split_box_item>("SETCAPTIONSPLITBOXITEM"),
    xb::function<set_split_box_item_ideal>("SETSPLITBOXITEMIDEAL"),
    xb::function<float_toolbar_window>("FLOATTOOLBARWINDOW"),
    xb::function<resize_float_toolbar>("RESIZEFLOATTOOLBAR"),
    xb::function<init_pager>("INITPAGER"),
    xb::function<add_to_pager>("ADDTOPAGER"),
    xb::function<pager_calc_size>("PAGERCALCSIZE"),
    xb::function<pager_scroll>("PAGERSCROLL"),
    xb::function<pager_get_rebar>("PAGERGETREBAR"),
    xb::function<pager_set_bk_color>("PAGERSETBKCOLOR"),
    xb::function<pager_forward_mouse>("PAGERFORWARDMOUSE"),
    xb::function<pager_get_button_size>("PAGERGETBUTTONSIZE"),
    xb::function<pager_set_button_size>("PAGERSETBUTTONSIZE"),
    xb::function<pager_get_border>("PAGERGETBORDER"),
    xb::function<pager_set_border>("PAGERSETBORDER"),
    xb::function<pager_get_pos>("PAGERGETPOS"),
    xb::function<pager_set_pos>("PAGERSETPOS"),
};

}  // namespace velmora
