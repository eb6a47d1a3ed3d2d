// What the forms and EVENTS need from folders below this one (tooltips, the split box, the
// status bar, message boxes, the find dialog, drag lists, menus, the libraries released at the
// end): those folders fill these hooks when they are linked in.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/control_kind.hpp"

namespace velmora {

struct FormHooks {
  /// Creates a form's tooltip window (with the balloon switch) and applies the maximum width.
  HWND (*create_form_tooltip)(HWND form, bool owned) = nullptr;
  /// Adds a split child as a band of the form's split box; answers the band count after it.
  int (*add_split_child_band)(HWND child, HWND split_box, int width, bool new_row,
                              const std::string& caption, bool vertical) = nullptr;
  /// Whether tooltips are balloons (SETTOOLTIPBALLOON()).
  bool (*balloon_tooltips)() = nullptr;
  /// Shows a text in item 1 of the form's status bar (a highlighted menu item's message).
  void (*set_status_text)(Form form, const std::string& text) = nullptr;
  /// The registered find/replace message of the find dialog (its action runs).
  Answer (*find_replace_message)(HWND form, LPARAM lparam) = nullptr;
  /// The registered drag-list message of drag lists.
  Answer (*drag_list_message)(HWND form, WPARAM wparam, LPARAM lparam) = nullptr;
  /// Whether tooltips are shown (SETTOOLTIPACTIVATE()).
  bool (*tooltips_active)() = nullptr;
  /// The split box's chevron was pushed: its menu of hidden buttons.
  Answer (*chevron_pushed)(HWND form, WPARAM wparam, LPARAM lparam) = nullptr;
  /// The message boxes of the message-box family (windows/message_boxes.hpp has plain ones).
  void (*message_stop)(const std::string& text) = nullptr;
  bool (*message_yes_no)(const std::string& text, const std::string& title) = nullptr;
  void (*message_info)(const std::string& text, const std::string& title) = nullptr;
  /// Owner-drawn menu items (popups included, which have no command identifier).
  void (*measure_menu_item)(HWND form, MEASUREITEMSTRUCT& item) = nullptr;
  void (*draw_menu_item)(const DRAWITEMSTRUCT& item) = nullptr;
  /// RELEASEALLWINDOWS: owner-drawn menu data, before the controls go.
  void (*before_controls_released)() = nullptr;
  /// RELEASEALLWINDOWS: COM, the rich-edit libraries and GDI+.
  void (*release_libraries)() = nullptr;
};

FormHooks& form_hooks() noexcept;

}  // namespace velmora
