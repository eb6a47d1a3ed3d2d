// Menu items: appending plain or owner-drawn items, their records, pictures and fonts, and the
// measuring and painting of owner-drawn items in the menu colour scheme.
#include "bars/menu_items.hpp"

#include <algorithm>
#include <memory>

#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "graphics/pictures.hpp"
#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Longest caption, in bytes, that an owner-drawn item's record keeps. Plain items are not cut.
constexpr std::size_t max_caption = 256;
// The colour that stands for "no pixel here" in the pictures of owner-drawn items:
// set_menu_item_icon fills with it and draw_bitmap leaves it out.
constexpr COLORREF transparent_key = RGB(125, 125, 125);

// Decides at each call whether an item is appended plain or with a record. Items already in a menu
// do not change with it, which is why menu_item_record asks the item itself whether it is
// owner-drawn.
bool owner_drawn = false;

// Sizes in pixels and style choices shared by the measuring and the painting of all owner-drawn
// items. Both must use the same values, or the text no longer fits the measured width.
struct MenuLayout {
  int image = 16;       // S
  int column = 20;      // W
  int min_height = 20;  // H
  int gap_x = 4;        // GX
  int gap_y = 4;        // GY
  bool vertical_selection = true;
  int cursor_type = 0;     // 0 whole item, 1 right of the image column
  int separator_type = 1;  // 0 single, 1 double
  int separator_position = 0;
  bool selected_3d = true;
  // Where the image column's background ends: 20 + 4 / 2 = 22 with the defaults. The text begins a
  // little further right, at 20 + 4 + 2 = 26.
  int image_column() const { return column + gap_x / 2; }
  int text_left() const { return column + gap_x + 2; }
};
MenuLayout layout;

// The scheme in use, 28 colours, each a COLORREF with red in the lowest byte. Themes replace the
// first 24 and leave the last four, which draw_check_box uses.
MenuColors colors = {14215660, 14215660, 0,        0,        12632256, 16317695, 7636360,
                     0,        0,        12632256, 16777215, 16777215, 13811126, 13811126,
                     16777215, 16777215, 16053750, 13161167, 10725800, 16777215, 6956042,
                     6956042,  6956042,  6956042,  0,        14736600, 13136960, 8421504};

// Scheme colours are numbered from 1, so color(1) is colors[0]. A number outside the scheme throws
// from at().
COLORREF color(int number) { return colors.at(static_cast<std::size_t>(number - 1)); }

std::string cut_caption(std::string_view caption) {
  return std::string(caption.substr(0, std::min(caption.size(), max_caption)));
}

// Windows rejects the structure unless cbSize is set. The mask names the fields to read or write,
// and the rest stay zero, which free_menu_tree relies on to clear an item.
MENUITEMINFOA item_info(UINT mask) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

// Makes the record and hands its address to Windows as the item's data, where measuring, painting
// and menu_item_record find it again. If the append fails, the unique_ptr still owns the record
// and frees it.
bool append_owner_drawn(HMENU menu, UINT flags, UINT_PTR id, std::string_view caption, int kind,
                        HFONT font) {
  auto record = std::make_unique<MenuItemRecord>();
  record->id = record->id_copy = static_cast<int>(id);
  record->caption = cut_caption(caption);
  record->kind = kind;
  record->font = font;
  if (!AppendMenuA(menu, flags | MF_OWNERDRAW, id, reinterpret_cast<LPCSTR>(record.get())))
    return false;
  // The menu item holds it until free_menu_tree.
  [[maybe_unused]] MenuItemRecord* held = record.release();
  return true;
}

// Both kinds start a new column. MF_MENUBARBREAK also draws a dividing line in a drop-down menu.
UINT break_flags(int kind) {
  if (kind == kind_column_break) return MF_MENUBREAK;
  if (kind == kind_bar_break) return MF_MENUBARBREAK;
  return 0;
}

}  // namespace

bool owner_drawn_menus() noexcept { return owner_drawn; }
void set_owner_drawn_menus(bool on) noexcept { owner_drawn = on; }
const MenuColors& menu_colors() noexcept { return colors; }
void set_menu_colors(const MenuColors& c) noexcept { colors = c; }

// The caption is copied into a string first because a string_view need not end in a NUL, which
// AppendMenuA needs.
bool append_menu_string(HMENU menu, int id, std::string_view caption, int kind) {
  const auto item = static_cast<UINT_PTR>(id);
  if (owner_drawn) return append_owner_drawn(menu, break_flags(kind), item, caption, kind, nullptr);
  const std::string text(caption);
  return AppendMenuA(menu, MF_STRING | break_flags(kind), item, text.c_str()) != 0;
}

bool append_menu_popup(HMENU menu, HMENU popup, std::string_view caption, int kind, HFONT font) {
  // With MF_POPUP, Windows expects the submenu's handle where a command id would go. The record's
  // id is therefore made from the handle too.
  const auto item = reinterpret_cast<UINT_PTR>(popup);
  // The kind goes only into the record here and adds no break flag. A popup of kind_column_break
  // is measured and painted as an item of the menu bar.
  if (owner_drawn) return append_owner_drawn(menu, MF_POPUP, item, caption, kind, font);
  const std::string text(caption);
  return AppendMenuA(menu, MF_POPUP | MF_STRING, item, text.c_str()) != 0;
}

bool append_menu_separator(HMENU menu) {
  // The separator gets a record with id 0 as well, so that measure_menu_item and draw_menu_item
  // can recognise it by its kind.
  if (owner_drawn) return append_owner_drawn(menu, MF_SEPARATOR, 0, "", kind_separator, nullptr);
  return AppendMenuA(menu, MF_SEPARATOR, 0, nullptr) != 0;
}

// Finds the item by command id, not by position. Null means that there is no such item or that it
// is not owner-drawn; in the second case the item data is no record and must not be cast to one.
MenuItemRecord* menu_item_record(HMENU menu, UINT id) {
  MENUITEMINFOA info = item_info(MIIM_FTYPE | MIIM_DATA);
  if (!GetMenuItemInfoA(menu, id, FALSE, &info) || (info.fType & MFT_OWNERDRAW) == 0)
    return nullptr;
  return reinterpret_cast<MenuItemRecord*>(info.dwItemData);
}

HBITMAP load_picture_bitmap(std::string_view name, bool transparent) {
  if (name.empty()) return nullptr;
  return load_picture_scaled(name, -1, -1, nullptr, 1, transparent ? 1 : 0);
}

// Returns the picture's handle in both modes. With entry_owns the caller's entry must delete the
// bitmap. Otherwise the record does so, when the picture is replaced or when free_menu_tree runs.
HBITMAP set_menu_item_bitmaps(HMENU menu, UINT id, std::string_view picture,
                              std::string_view checked_picture, bool entry_owns) {
  // Owner-drawn items ask for no transparency while loading, because draw_bitmap leaves out the
  // key colour when it paints.
  const HBITMAP first = load_picture_bitmap(picture, !owner_drawn);
  if (owner_drawn) {
    if (MenuItemRecord* record = menu_item_record(menu, id)) {
      // The old bitmap is deleted only if the record owns it; one that belongs to an entry is
      // still referred to there.
      if (record->bitmap && record->owns_bitmap) DeleteObject(record->bitmap);
      record->bitmap = first;
      record->owns_bitmap = !entry_owns;
      // A null window makes Windows repaint all windows. Changing a record alone tells the system
      // nothing about the new picture.
      InvalidateRect(nullptr, nullptr, FALSE);
    }
    return first;
  }
  const HBITMAP second = load_picture_bitmap(checked_picture, true);
  // The first bitmap shows while the item is unchecked, the second while it is checked. Windows
  // does not delete either of them with the menu; free_menu_tree does.
  SetMenuItemBitmaps(menu, id, MF_BYCOMMAND, first, second);
  return first;
}

HBITMAP set_menu_item_icon(HMENU menu, UINT id, std::string_view icon, bool entry_owns) {
  const std::string name(icon);
  const int size = GetSystemMetrics(SM_CXSMICON);
  // The name is tried as an icon resource first and then as a file, so a resource hides a file of
  // the same name. If neither loads, the item keeps the picture it had.
  auto handle = static_cast<HICON>(
      LoadImageA(resource_module(), name.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
  if (!handle)
    handle = static_cast<HICON>(
        LoadImageA(nullptr, name.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
  if (!handle) return nullptr;
  // The icon is drawn over the transparent key, so that owner-drawn items leave it out too.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // The bitmap is made for the screen DC because a new memory DC holds a one-pixel monochrome
  // bitmap, and one compatible with that would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // A plain item gets the menu's background colour instead, since Windows draws its bitmap without
  // leaving out any colour.
  HBRUSH key = CreateSolidBrush(owner_drawn ? transparent_key : GetSysColor(COLOR_MENU));
  const RECT all{0, 0, size, size};
  FillRect(dc, &all, key);
  DeleteObject(key);
  DrawIconEx(dc, 0, 0, handle, size, size, 0, nullptr, DI_NORMAL);
  // The bitmap has to be out of the DC before it is handed on, because a bitmap can be selected
  // into only one DC at a time.
  SelectObject(dc, old);
  DeleteDC(dc);
  DestroyIcon(handle);
  if (owner_drawn) {
    if (MenuItemRecord* record = menu_item_record(menu, id)) {
      if (record->bitmap && record->owns_bitmap) DeleteObject(record->bitmap);
      record->bitmap = bitmap;
      record->owns_bitmap = !entry_owns;
    }
  } else {
    SetMenuItemBitmaps(menu, id, MF_BYCOMMAND, bitmap, bitmap);
  }
  return bitmap;
}

// Does nothing for plain menus. An empty name gives a null bitmap, and draw_item then falls back
// to the check box of draw_check_box.
void set_menu_item_check_marks(HMENU menu, UINT id, std::string_view checked,
                               std::string_view unchecked) {
  if (!owner_drawn) return;
  MENUITEMINFOA info = item_info(MIIM_CHECKMARKS);
  if (!GetMenuItemInfoA(menu, id, FALSE, &info)) return;
  // The item owns its check mark bitmaps, so the old pair goes before the new one is stored.
  // Handles read here must not be kept elsewhere.
  if (info.hbmpChecked) DeleteObject(info.hbmpChecked);
  if (info.hbmpUnchecked) DeleteObject(info.hbmpUnchecked);
  info.hbmpChecked = load_picture_bitmap(checked, false);
  info.hbmpUnchecked = load_picture_bitmap(unchecked, false);
  SetMenuItemInfoA(menu, id, FALSE, &info);
}

// The record only borrows the font: nothing here deletes it, and it has to outlive the item to be
// used. Once it is gone, GetObjectType no longer reports a font and the default GUI font takes its
// place.
void set_menu_item_font(HMENU menu, UINT id, HFONT font) {
  if (!owner_drawn || GetObjectType(font) != OBJ_FONT) return;
  if (MenuItemRecord* record = menu_item_record(menu, id)) record->font = font;
}

std::string menu_item_caption(HMENU menu, UINT id) {
  if (!owner_drawn) return {};
  const MenuItemRecord* record = menu_item_record(menu, id);
  return record ? record->caption : std::string();
}

// Returns the caption that was replaced. An empty result can also mean plain menus, an unknown id
// or a separator, none of which are changed.
std::string set_menu_item_caption(HMENU menu, UINT id, std::string_view caption) {
  if (!owner_drawn) return {};
  MenuItemRecord* record = menu_item_record(menu, id);
  if (!record || record->kind == kind_separator) return {};
  std::string old = std::exchange(record->caption, cut_caption(caption));
  return old;
}

// Frees the records and bitmaps of a menu and of all its submenus, but not the menus themselves.
// It goes on after a failed deletion and then returns false. An invalid menu has a count of -1, so
// the loop does not run.
bool free_menu_tree(HMENU menu) {
  bool all = true;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    // Items are read by position, because separators share id 0 and popups have no command id of
    // their own.
    MENUITEMINFOA info = item_info(MIIM_FTYPE | MIIM_DATA | MIIM_CHECKMARKS | MIIM_SUBMENU);
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) continue;
    // The non-short-circuit &= matters: the deletion on the right runs even when an earlier one
    // has already failed.
    if (info.hbmpChecked) all &= DeleteObject(info.hbmpChecked) != 0;
    if (info.hbmpUnchecked) all &= DeleteObject(info.hbmpUnchecked) != 0;
    if ((info.fType & MFT_OWNERDRAW) != 0 && info.dwItemData != 0) {
      // The unique_ptr takes back what append_owner_drawn released and deletes the record at the
      // end of this block.
      std::unique_ptr<MenuItemRecord> record(reinterpret_cast<MenuItemRecord*>(info.dwItemData));
      if (record->bitmap && record->owns_bitmap) all &= DeleteObject(record->bitmap) != 0;
      // Forget the record, so that a second pass over the tree finds nothing to free.
      MENUITEMINFOA cleared = item_info(MIIM_DATA | MIIM_CHECKMARKS);
      SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &cleared);
    } else if (info.hbmpChecked || info.hbmpUnchecked) {
      // A plain item has no record but can still hold deleted bitmap handles, so only its check
      // marks are reset and its item data is left alone.
      MENUITEMINFOA cleared = item_info(MIIM_CHECKMARKS);
      SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &cleared);
    }
    if (info.hSubMenu) all &= free_menu_tree(info.hSubMenu);
  }
  return all;
}

// --- measuring and painting ------------------------------------------------------------------

void measure_menu_item(HWND window, MEASUREITEMSTRUCT& item) {
  const auto* record = reinterpret_cast<const MenuItemRecord*>(item.itemData);
  if (!record) return;
  if (record->kind == kind_separator) {
    // With the default gap of 4 a separator is 8 pixels high. Its width of 0 leaves the menu's
    // width to the other items.
    item.itemHeight = static_cast<UINT>(2 * layout.gap_y);
    item.itemWidth = 0;
    return;
  }
  HDC dc = GetDC(window);
  // The same choice of font as in draw_item. If the two differed, the text would be measured in
  // one font and painted in another.
  const HFONT font = GetObjectType(record->font) == OBJ_FONT
                         ? record->font
                         : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, record->caption.c_str(), static_cast<int>(record->caption.size()),
                        &extent);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  // A bar item takes just the width of its text. Others add room for the image column: a text of
  // 50 pixels gives 20 + 4 + 50 + 8 = 82.
  if (record->kind == kind_column_break)
    item.itemWidth = static_cast<UINT>(extent.cx);
  else if (record->id != 0)
    item.itemWidth = static_cast<UINT>(layout.column + layout.gap_x + extent.cx + 8);
  // The text's height counts only when it exceeds the minimum: 13 pixels of text give 20 + 4 = 24,
  // and 30 pixels give 34.
  item.itemHeight = static_cast<UINT>(std::max<int>(extent.cy, layout.min_height) + layout.gap_y);
}

namespace {

// A gradient between two scheme colours, or a solid fill of the first when they are equal.
void fill_gradient(HDC dc, RECT r, COLORREF from, COLORREF to, bool vertical) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (from == to) {
    HBRUSH brush = CreateSolidBrush(from);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    return;
  }
  // TRIVERTEX channels have 16 bits, so each 8-bit channel moves to the high byte: 236 becomes
  // 60416. Without the shift the gradient would be almost black.
  auto vertex = [](LONG x, LONG y, COLORREF c) {
    return TRIVERTEX{x,
                     y,
                     static_cast<COLOR16>(GetRValue(c) << 8),
                     static_cast<COLOR16>(GetGValue(c) << 8),
                     static_cast<COLOR16>(GetBValue(c) << 8),
                     0};
  };
  TRIVERTEX v[2] = {vertex(r.left, r.top, from), vertex(r.right, r.bottom, to)};
  // The two indexes refer to the top left and bottom right vertices, which are enough to define
  // the rectangle.
  GRADIENT_RECT g{0, 1};
  GradientFill(dc, v, 2, &g, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

// LineTo leaves out the end point, so a line from x 0 to x 10 covers pixels 0 to 9. The callers'
// coordinates count on this.
void line(HDC dc, int x1, int y1, int x2, int y2, COLORREF c) {
  HPEN pen = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// In a 10 by 10 rectangle the top and left lines cover pixels 0 to 8, and the right and bottom
// lines cover 0 to 9. The top right and bottom left corners thus take the second colour, which
// gives the raised look when the two differ.
void frame(HDC dc, RECT r, COLORREF top_left, COLORREF bottom_right) {
  line(dc, r.left, r.top, r.right - 1, r.top, top_left);
  line(dc, r.left, r.top, r.left, r.bottom - 1, top_left);
  line(dc, r.right - 1, r.top, r.right - 1, r.bottom, bottom_right);
  line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, bottom_right);
}

void draw_separator(HDC dc, const RECT& r) {
  RECT column = r;
  column.right = r.left + layout.image_column();
  fill_gradient(dc, column, color(17), color(18), false);
  RECT rest = r;
  rest.left = column.right;
  fill_gradient(dc, rest, color(11), color(12), false);
  const int y = r.top + (r.bottom - r.top) / 2;
  int left = r.left;
  int right = r.right;
  // Position 1 shortens the line on both sides, by 20 - 4 = 16 pixels with the defaults. Position
  // 2 starts it where the texts start, and any other value draws it across the whole item.
  if (layout.separator_position == 1) {
    left += layout.column - layout.gap_x;
    right -= layout.column - layout.gap_x;
  } else if (layout.separator_position == 2) {
    left += layout.text_left();
  }
  line(dc, left, y, right, y, color(19));
  if (layout.separator_type == 1) line(dc, left, y + 1, right, y + 1, color(20));
}

void draw_bitmap(HDC dc, HBITMAP bitmap, int x, int y, bool greyed) {
  BITMAP info{};
  // Also stops here for a handle that is no longer a bitmap, before any DC is created.
  if (!GetObjectA(bitmap, sizeof info, &info)) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap);
  if (greyed) {
    // Greyed: the bitmap's shape in the disabled text colour.
    HDC mono = CreateCompatibleDC(dc);
    HBITMAP shape = CreateBitmap(layout.image, layout.image, 1, 1, nullptr);
    HGDIOBJ old_shape = SelectObject(mono, shape);
    SetStretchBltMode(mono, COLORONCOLOR);
    // When a colour bitmap is copied into a monochrome one, pixels of the source's background
    // colour turn white and all others black. Setting the key colour here is what makes the copy a
    // mask of the picture's shape.
    SetBkColor(source, transparent_key);
    StretchBlt(mono, 0, 0, layout.image, layout.image, source, 0, 0, info.bmWidth, info.bmHeight,
               SRCCOPY);
    HBRUSH grey = CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ old_brush = SelectObject(dc, grey);
    // A monochrome source is expanded with the target's text and background colours. They must be
    // pure black and white, because the raster operation below combines bits.
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
    // Where the mask is white the target stays as it is, and where it is black the brush is
    // painted. The picture thus appears as a grey silhouette on the item's background.
    BitBlt(dc, x, y, layout.image, layout.image, mono, 0, 0, 0x00B8074A);  // PSDPxax
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    SelectObject(dc, old_brush);
    DeleteObject(grey);
    SelectObject(mono, old_shape);
    DeleteObject(shape);
    DeleteDC(mono);
  } else {
    // Scales the whole picture to the layout's image size, whatever its own size is.
    TransparentBlt(dc, x, y, layout.image, layout.image, source, 0, 0, info.bmWidth, info.bmHeight,
                   transparent_key);
  }
  SelectObject(source, old);
  DeleteDC(source);
}

void draw_check_box(HDC dc, const RECT& r, bool selected, bool disabled) {
  // The box is never wider than the column. With the defaults it is 16 pixels, placed (20 - 16) /
  // 2 = 2 from the left and (20 + 4 - 16) / 2 = 4 from the top.
  const int a = std::min(layout.image, layout.column);
  const int x = r.left + (layout.column - a) / 2;
  const int y = r.top + (layout.min_height + layout.gap_y - a) / 2;
  const RECT box{x, y, x + a, y + a};
  // With cursor type 1 the selection does not reach the image column, so the box keeps its normal
  // fill there.
  HBRUSH fill = CreateSolidBrush(selected && layout.cursor_type != 1 ? color(13) : color(26));
  FillRect(dc, &box, fill);
  DeleteObject(fill);
  HBRUSH border = CreateSolidBrush(color(27));
  FrameRect(dc, &box, border);
  DeleteObject(border);
  const COLORREF tick = disabled ? color(28) : color(25);
  line(dc, x + 1, y + 5, x + 4, y + a - 2, tick);
  line(dc, x + 2, y + 5, x + 4, y + a - 3, tick);
  line(dc, x + 2, y + 4, x + 5, y + a - 3, tick);
  line(dc, x + 4, y + a - 3, x + a + 2, y - 1, tick);
  line(dc, x + 4, y + a - 2, x + a - 2, y + 3, tick);
}

// What draw_item works out once from the record and the Windows state flags, so that the drawing
// steps agree on it. A check mark counts as an image, and a disabled item is not marked as
// selected.
struct ItemState {
  bool bar = false;
  bool selected = false;
  bool disabled = false;
  bool checked = false;
  bool has_image = false;
};

void draw_background(HDC dc, const DRAWITEMSTRUCT& d, const ItemState& s) {
  RECT r = d.rcItem;
  // The fill begins to the right of the image column when the item is not selected, or when cursor
  // type 1 meets an item with an image. Otherwise the selection covers the column that draw_item
  // has already painted.
  const bool past_column = !s.bar && (!s.selected || (layout.cursor_type == 1 && s.has_image));
  if (past_column) r.left += layout.image_column();
  // Disabled comes first and applies to bar items as well, so a disabled item looks the same under
  // the cursor.
  if (s.disabled)
    fill_gradient(dc, r, color(15), color(16), false);
  else if (s.selected && s.bar)
    fill_gradient(dc, r, color(6), color(7), true);
  else if (s.selected)
    fill_gradient(dc, r, color(13), color(14), layout.vertical_selection);
  else if (s.bar)
    fill_gradient(dc, r, color(1), color(2), true);
  else
    fill_gradient(dc, r, color(11), color(12), false);
  if (!s.selected || s.disabled) return;
  // The frame lies one pixel inside the item and starts past the image column in the same case as
  // the fill does.
  RECT f = d.rcItem;
  InflateRect(&f, -1, -1);
  if (!s.bar && layout.cursor_type == 1 && s.has_image) f.left += layout.image_column();
  if (s.bar)
    frame(dc, f, color(22), layout.selected_3d ? color(24) : color(22));
  else
    frame(dc, f, color(21), color(21));
}

// Paints from back to front: image column, background, picture, text, check mark. Each step covers
// part of the one before, so the order matters.
void draw_item(const DRAWITEMSTRUCT& d, const MenuItemRecord& record) {
  HDC dc = d.hDC;
  ItemState s;
  s.bar = record.kind == kind_column_break;
  s.disabled = (d.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  // A call that reports only a change of focus does not count as a selection.
  s.selected = !s.disabled && (d.itemState & ODS_SELECTED) != 0 &&
               (d.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0;
  s.checked = (d.itemState & ODS_CHECKED) != 0;
  // A checked item without a bitmap counts too, since its mark takes up the image column.
  s.has_image = record.bitmap != nullptr || s.checked;
  const HFONT font = GetObjectType(record.font) == OBJ_FONT
                         ? record.font
                         : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ old_font = SelectObject(dc, font);
  COLORREF text = s.bar ? color(3) : color(8);
  if (s.disabled)
    text = s.bar ? color(5) : color(10);
  else if (s.selected)
    text = s.bar ? color(4) : color(9);
  const COLORREF old_text = SetTextColor(dc, text);
  const COLORREF old_back = SetBkColor(dc, color(11));
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  if (!s.bar) {
    RECT column = d.rcItem;
    column.right = column.left + layout.image_column();
    fill_gradient(dc, column, color(17), color(18), false);
  }
  draw_background(dc, d, s);
  const RECT& r = d.rcItem;
  // The check mark takes the picture's place, so a checked item does not show its own bitmap.
  if (record.bitmap && !s.checked) {
    draw_bitmap(dc, record.bitmap, r.left + layout.gap_x - 2, r.top + layout.gap_y, s.disabled);
    if (s.selected && !s.bar && layout.cursor_type == 1 && layout.selected_3d) {
      const int x = r.left + layout.gap_x / 2 - 2;
      const int y = r.top + layout.gap_y / 2;
      frame(dc, RECT{x, y, x + layout.image + layout.gap_x, y + layout.image + layout.gap_y},
            color(24), color(22));
    }
  }
  RECT text_rect = r;
  UINT format = DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_END_ELLIPSIS;
  if (s.bar)
    format |= DT_CENTER;
  else
    text_rect.left += layout.text_left();
  // The length is passed explicitly. The transparent background mode set above keeps the gradient
  // visible between the letters.
  DrawTextA(dc, record.caption.c_str(), static_cast<int>(record.caption.size()), &text_rect,
            format);
  if (s.checked) {
    MENUITEMINFOA info = item_info(MIIM_CHECKMARKS);
    // For menus Windows passes the menu's handle in hwndItem, not a window.
    const auto menu = reinterpret_cast<HMENU>(d.hwndItem);
    if (GetMenuItemInfoA(menu, d.itemID, FALSE, &info) && info.hbmpChecked)
      draw_bitmap(dc, info.hbmpChecked, r.left + layout.gap_x / 2, r.top + layout.gap_y / 2 + 2,
                  s.disabled);
    else
      draw_check_box(dc, r, s.selected, s.disabled);
  }
  // The DC belongs to Windows and is used again for other items, so everything selected or set
  // above is put back.
  SelectObject(dc, old_font);
  SetTextColor(dc, old_text);
  SetBkColor(dc, old_back);
  SetBkMode(dc, old_mode);
}

}  // namespace

void draw_menu_item(const DRAWITEMSTRUCT& d) {
  // Buttons, list boxes and other owner-drawn controls send the same structure, and their item
  // data is not a MenuItemRecord.
  if (d.CtlType != ODT_MENU) return;
  const auto* record = reinterpret_cast<const MenuItemRecord*>(d.itemData);
  if (!record) return;
  // A record with id 0 is painted as a separator whatever its kind, so an ordinary item needs an
  // id other than 0.
  if (record->kind == kind_separator || record->id == 0) {
    draw_separator(d.hDC, d.rcItem);
    return;
  }
  draw_item(d, *record);
}

// --- the exports -----------------------------------------------------------------------------

namespace {

// Returns the setting as it is after the call. Without an argument it only reads it.
bool new_menu_style(std::optional<bool> on) {
  if (on) owner_drawn = *on;
  return owner_drawn;
}

xb::Value get_menu_colors() {
  xb::Array list;
  for (const COLORREF c : colors) list.push_back(static_cast<long long>(c));
  return list;
}

void set_menu_colors_export(const xb::Value& list) {
  auto items = xb::Array::of(list);
  // All or nothing: a list shorter than the scheme's 28 colours changes none of them. Further
  // elements are ignored, and an element that is not a number becomes 0, which is black.
  if (!items || items->size() < colors.size()) return;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const xb::Value& v = (*items)[i];
    colors.at(i) = v.is_number() ? static_cast<COLORREF>(v.as_int()) : 0;
  }
}

void set_menu_cursor_type(int type) { layout.cursor_type = type; }
void set_menu_separator_type(int type, int position) {
  layout.separator_type = type;
  layout.separator_position = position;
}
void set_menu_selected_item_3d(bool on) { layout.selected_3d = on; }
int set_menu_image_size(int size) {
  layout.image = size;
  // The column and the minimum height follow the image: a size of 24 makes both 28. The gaps stay
  // as they are.
  layout.column = layout.min_height = size + 4;
  return size;
}
int get_menu_image_size() { return layout.image; }

void on_measure_menu_item(const xb::Value& window, const xb::Value&, const xb::Value&,
                          const xb::Value& lparam) {
  if (!IsWindow(to_handle<HWND>(window))) {
    native_argument_error(0, "_ONMEASUREMENUITEM", xb::Value::array({window}));
    return;
  }
  // The number is the address of the structure in the message's LPARAM. It is valid only while
  // that message is being handled.
  measure_menu_item(to_handle<HWND>(window),
                    *reinterpret_cast<MEASUREITEMSTRUCT*>(static_cast<INT_PTR>(lparam.as_int())));
}

void on_draw_menu_item(const xb::Value& lparam) {
  draw_menu_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(static_cast<INT_PTR>(lparam.as_int())));
}

xb::Value on_destroy_menu(const xb::Value& menu, std::optional<bool> destroy) {
  const auto handle = to_handle<HMENU>(menu);
  if (!IsMenu(handle)) return native_argument_error(0, "_ONDESTROYMENU", xb::Value::array({menu}));
  // The records go first, because the items that lead to them cannot be read once the menu is
  // destroyed. A menu that is kept has its records cleared, and its owner-drawn items are then not
  // painted.
  bool all = free_menu_tree(handle);
  if (destroy.value_or(false)) all &= DestroyMenu(handle) != 0;
  return all;
}

HBITMAP menu_item_set_bitmaps(HMENU menu, int id, std::string_view picture,
                              const std::optional<std::string>& checked) {
  // With false for entry_owns the record keeps the bitmap. The handle xBase gets is then only for
  // use and must not be deleted there.
  return set_menu_item_bitmaps(menu, static_cast<UINT>(id), picture, checked.value_or(""), false);
}
HBITMAP menu_item_set_icon(HMENU menu, int id, std::string_view icon) {
  return set_menu_item_icon(menu, static_cast<UINT>(id), icon, false);
}
void menu_item_set_check_marks(HMENU menu, int id, std::string_view checked,
                               const std::optional<std::string>& unchecked) {
  set_menu_item_check_marks(menu, static_cast<UINT>(id), checked, unchecked.value_or(""));
}
void menu_item_set_font(HMENU menu, int id, const xb::Value& font) {
  set_menu_item_font(menu, static_cast<UINT>(id), to_handle<HFONT>(font));
}
std::string get_menu_caption(HMENU menu, int id) {
  return menu_item_caption(menu, static_cast<UINT>(id));
}
std::string set_menu_caption(HMENU menu, int id, std::string_view caption) {
  return set_menu_item_caption(menu, static_cast<UINT>(id), caption);
}

bool append_string_export(HMENU menu, int id, std::string_view caption, int kind) {
  return append_menu_string(menu, id, caption, kind);
}
bool append_popup_export(HMENU menu, HMENU popup, std::string_view caption, int kind,
                         const xb::Value& font) {
  return append_menu_popup(menu, popup, caption, kind, to_handle<HFONT>(font));
}

// Red comes first, from the lowest byte: 14215660 gives {236, 233, 216}. For such values color_of
// turns the array back into the same number.
xb::Value rgb_of(COLORREF c) {
  return xb::Value::array({static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)),
                           static_cast<int>(GetBValue(c))});
}

std::optional<COLORREF> color_of(const xb::Value& v) {
  if (v.is_number()) return static_cast<COLORREF>(v.as_int());
  auto rgb = xb::Array::of(v);
  // A first element below zero, as in {-1, -1, -1}, means no colour, and color_menu then changes
  // nothing.
  if (!rgb || rgb->size() < 3 || !(*rgb)[0].is_number() || (*rgb)[0].as_int() < 0) return {};
  return RGB((*rgb)[0].as_int(), (*rgb)[1].as_int(), (*rgb)[2].as_int());
}

bool color_menu(HWND window, const xb::Value& color, std::optional<bool> submenus) {
  const std::optional<COLORREF> c = color_of(color);
  HMENU bar = GetMenu(window);
  if (!c || !bar) return false;
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND | (submenus.value_or(false) ? MIM_APPLYTOSUBMENUS : 0);
  // Reads the brush in use now, so that it can be deleted once the new one has replaced it.
  GetMenuInfo(bar, &info);
  HBRUSH old = info.hbrBack;
  // The menu uses this brush itself and not a copy, so it must stay alive after the call.
  info.hbrBack = CreateSolidBrush(*c);
  const bool done = SetMenuInfo(bar, &info) != 0;
  // The bar keeps one brush: the one it had goes.
  if (done && old) DeleteObject(old);
  // Windows does not repaint the bar by itself when its background changes.
  DrawMenuBar(window);
  return done;
}

// Has 24 colours against the scheme's 28, along with the layout choices that belong to the look.
struct Theme {
  std::array<COLORREF, 24> colors;
  int cursor_type, separator_type, separator_position;
  bool selected_3d;
};

// Themes 0 to 3 are built in and ignore the user's array; any other number takes its colours from
// it. System colours are read at the time of the call, so a later change to them shows only when
// the theme is set again.
Theme theme_colors(int theme, const xb::Value& user) {
  auto sys = [](int n) { return GetSysColor(n); };
  // The registry is asked first, so that the slot is read only when there is one. In all other
  // cases the menu background is white.
  const COLORREF mw =
      registry_installed() && slot(Slot::win_xp).as_bool() ? sys(COLOR_MENU) : 16777215;
  switch (theme) {
    case 0:
      return {{sys(15),  sys(15),  0,        0,        12632256, 16317695, 7636360,  0,
               0,        12632256, 16777215, 16777215, 13811126, 13811126, 16777215, 16777215,
               16053750, 13161167, 10725800, 16777215, 6956042,  6956042,  6956042,  6956042},
              0,
              0,
              2,
              true};
    case 1:
      return {{sys(15), sys(15), sys(7),  sys(14), sys(17), sys(13), sys(13), sys(7),
               sys(14), sys(17), mw,      mw,      sys(13), sys(13), mw,      mw,
               sys(15), sys(15), sys(17), sys(14), sys(13), sys(13), sys(17), sys(14)},
              0,
              1,
              2,
              false};
    case 2:
      return {{sys(15),  sys(15),  0,        0,        8421504, sys(15), sys(15),  0,
               16777215, 8421504,  13160660, 13160660, 6956042, 6956042, 13160660, 13160660,
               13160660, 13160660, 8421504,  16777215, 6956042, 8421504, 6956042,  16777215},
              1,
              1,
              0,
              true};
    case 3:
      return {{2829099,  2829099, 15592941, 16777215, 8421504, 4276545, 4276545, 15592941,
               16777215, 8421504, 2829099,  2829099,  4276545, 4276545, 2829099, 2829099,
               2829099,  2829099, 8421504,  8421504,  4934475, 8421504, 4934475, 15592941},
              0,
              0,
              0,
              false};
    default: break;
  }
  // Starts with all colours black, which is what the caller gets if the error raised below
  // returns.
  Theme t{{}, 0, 1, 2, false};
  auto list = xb::Array::of(user);
  if (!list) {
    // An unknown theme reads its colours from the array: none given is the array error.
    xb::raise(xb::ErrorInfo{.gen_code = xb::EG_BOUND,
                            .sub_code = 1132,
                            .operation = "array access",
                            .args = xb::Value::array({user, 1})});
    return t;
  }
  for (std::size_t i = 0; i < t.colors.size(); ++i) {
    // xBase arrays count from 1, the C++ array from 0. An element that is not a number becomes
    // black.
    const xb::Value& v = list->item(i + 1);
    t.colors.at(i) = v.is_number() ? static_cast<COLORREF>(v.as_int()) : 0;
  }
  return t;
}

// Takes the theme, the form and the user's colours. The scheme and layout are global and change
// for all owner-drawn menus; the form decides only whose background and menu bar are coloured.
int set_menu_theme(xb::Args a) {
  const int theme = a.has(0) ? static_cast<int>(a[0].as_int()) : 0;
  xb::Value form = a[1];
  // Only a missing form argument falls back to the current form. An explicit nil counts as given
  // and leaves all forms alone.
  if (a.count() < 2 && Form::count() > 0) form = slot(Slot::this_form_name);
  xb::Value user = a[2];
  // A third argument that is not an array is replaced by one, so that theme_colors does not raise
  // its array error. Leaving the argument out with an unknown theme does raise it.
  if (a.count() > 2 && !user.is_array()) user = xb::Value::array(24);
  const Theme t = theme_colors(theme, user);
  // Copies 24 colours over the first 24 of 28; numbers 25 to 28 keep their values.
  std::copy(t.colors.begin(), t.colors.end(), colors.begin());
  layout.cursor_type = t.cursor_type;
  layout.separator_type = t.separator_type;
  layout.separator_position = t.separator_position;
  layout.selected_3d = t.selected_3d;
  // A form that is not defined (yet) keeps its colours; the scheme applies all the same.
  if (form.is_string() && xb::call("_ISWINDOWDEFINED", form).as_bool()) {
    // SETPROPERTY is called by name only if the program has it; the menu bar is coloured either
    // way.
    if (xb::function_exists("SETPROPERTY"))
      xb::call("SETPROPERTY", form, "BACKCOLOR", rgb_of(colors[0]));
    color_menu(to_handle<HWND>(xb::call("GETFORMHANDLE", form)), rgb_of(colors[1]), false);
  }
  return theme;
}

}  // namespace

const xb::Exports menu_item_exports{
    xb::raw("QVL_SETMENUTHEME", [](xb::Args a) { return xb::Value(set_menu_theme(a)); }),
    xb::function<color_menu>("_COLORMENU"),
    xb::function<new_menu_style>("_NEWMENUSTYLE"),
    xb::function<get_menu_colors>("GETMENUCOLORS"),
    xb::function<set_menu_colors_export>("SETMENUCOLORS"),
    xb::function<set_menu_cursor_type>("SETMENUCURSORTYPE"),
    xb::function<set_menu_separator_type>("SETMENUSEPARATORTYPE"),
    xb::function<set_menu_selected_item_3d>("SETMENUSELECTEDITEM3D"),
    xb::function<set_menu_image_size>("SETMENUIMAGESIZE"),
    xb::function<get_menu_image_size>("GETMENUIMAGESIZE"),
    xb::function<on_measure_menu_item>("_ONMEASUREMENUITEM"),
    xb::function<on_draw_menu_item>("_ONDRAWMENUITEM"),
    xb::function<on_destroy_menu>("_ONDESTROYMENU"),
    xb::function<menu_item_set_bitmaps>("MENUITEM_SETBITMAPS"),
    xb::function<menu_item_set_icon>("MENUITEM_SETICON"),
    xb::function<menu_item_set_check_marks>("MENUITEM_SETCHECKMARKS"),
    xb::function<menu_item_set_font>("MENUITEM_SETFONT"),
    xb::function<get_menu_caption>("XGETMENUCAPTION"),
    xb::function<set_menu_caption>("XSETMENUCAPTION"),
    xb::function<append_string_export>("APPENDMENUSTRING"),
    xb::function<append_popup_export>("APPENDMENUPOPUP"),
    xb::function<append_menu_separator>("APPENDMENUSEPARATOR"),
};

}  // namespace velmora
