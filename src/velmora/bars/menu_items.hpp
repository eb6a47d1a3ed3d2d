// Menu items as Windows holds them: plain string items, or owner-drawn ones that carry an item
// record and are measured and painted here in the colours of the menu scheme.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

/// What an owner-drawn item carries as its item data.
struct MenuItemRecord {
  int id = 0;           ///< command identifier; a popup item's menu handle
  int id_copy = 0;      ///< the same value again
  std::string caption;  ///< at most 256 characters; empty for separators
  HBITMAP bitmap = nullptr;
  HFONT font = nullptr;     ///< shared (a named font): never deleted here
  int kind = 0;             ///< 1 bar or column-break item, 1000 separator, others ordinary
  bool owns_bitmap = true;  ///< false once a registry entry holds the bitmap
};

/// Item kinds, as the definition functions append them.
enum MenuItemKind : int {
  kind_column_break = 1,
  kind_bar_break = 2,
  kind_context_popup = 3,
  kind_notify_popup = 4,
  kind_own_popup = 5,
  kind_main_item = 6,
  kind_popup_item = 7,
  kind_root_item = 8,
  kind_separator = 1000,
};

/// The owner-drawn switch (_NEWMENUSTYLE): read whenever an item is appended.
bool owner_drawn_menus() noexcept;
void set_owner_drawn_menus(bool on) noexcept;

bool append_menu_string(HMENU menu, int id, std::string_view caption, int kind);
bool append_menu_popup(HMENU menu, HMENU popup, std::string_view caption, int kind, HFONT font);
bool append_menu_separator(HMENU menu);

/// The record of an item found by command in the menu or its submenus; null when it has none.
MenuItemRecord* menu_item_record(HMENU menu, UINT id);

/// Gives the item a picture (and, for plain items, a checked one); returns the bitmap. With
/// `entry_owns` the caller keeps the bitmap in a registry entry, which deletes it.
HBITMAP set_menu_item_bitmaps(HMENU menu, UINT id, std::string_view picture,
                              std::string_view checked_picture, bool entry_owns);
HBITMAP set_menu_item_icon(HMENU menu, UINT id, std::string_view icon, bool entry_owns);
void set_menu_item_check_marks(HMENU menu, UINT id, std::string_view checked,
                               std::string_view unchecked);
void set_menu_item_font(HMENU menu, UINT id, HFONT font);
std::string menu_item_caption(HMENU menu, UINT id);
/// Replaces an owner-drawn item's caption and returns the old one.
std::string set_menu_item_caption(HMENU menu, UINT id, std::string_view caption);

/// Frees the item records and check-mark bitmaps of a menu tree; true when all went.
bool free_menu_tree(HMENU menu);

void measure_menu_item(HWND window, MEASUREITEMSTRUCT& item);
void draw_menu_item(const DRAWITEMSTRUCT& item);

/// Loads a picture by name as a bitmap at its own size (resource, file, address).
HBITMAP load_picture_bitmap(std::string_view name, bool transparent);

using MenuColors = std::array<COLORREF, 28>;
const MenuColors& menu_colors() noexcept;
void set_menu_colors(const MenuColors& colors) noexcept;

}  // namespace velmora
