// Menus: a form's menu bar, context and tray menus, a tool button's drop-down menu and the
// context menus of controls, each declared as a block of popups and items.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE MAIN MENU: starts the menu bar of a form (none: the form being defined).
void define_main_menu(const std::optional<std::string>& form = std::nullopt);
/// DEFINE CONTEXT MENU, DEFINE NOTIFY MENU: start a form's context or tray menu.
void define_context_menu(const std::optional<std::string>& form = std::nullopt);
void define_notify_menu(const std::optional<std::string>& form = std::nullopt);
/// DEFINE DROPDOWN MENU: starts the drop-down menu of a tool button.
void define_dropdown_menu(std::string_view button,
                          const std::optional<std::string>& form = std::nullopt);
/// DEFINE CONTEXT MENU CONTROL: starts the context menu of a control, or of an array of them.
void define_control_context_menu(const xb::Value& controls,
                                 const std::optional<std::string>& form = std::nullopt);

/// POPUP: opens a submenu.
struct MenuPopupOptions {
  std::string caption;
  std::string name;
  std::string picture;
  xb::Value font;  ///< a font name or handle
};
void define_menu_popup(const MenuPopupOptions& options);
/// END POPUP.
void end_menu_popup();

/// MENUITEM: the options of an item, in the order of their positions.
struct MenuItemOptions {
  std::string caption;
  Action action;
  std::string name;
  std::string picture;
  bool checked = false;
  bool disabled = false;
  xb::Value message;  ///< shown in the status bar while the item is highlighted
  xb::Value font;     ///< a font name or handle
  std::string check_picture;
  bool line_break = false;
  bool bar_break = false;
  std::string icon;
  bool default_item = false;
};
void define_menu_item(const MenuItemOptions& options, Caller caller = {});
/// SEPARATOR.
void define_separator();
/// END MENU: attaches the finished menu to its owner.
void end_menu();

/// {menu, command identifier} of a named item (the identifier of a popup is its handle).
xb::Value get_menu_ids(std::string_view item, std::string_view form);
void check_menu_item(std::string_view item, std::string_view form, bool checked = true);
void enable_menu_item(std::string_view item, std::string_view form, bool enabled = true);
bool is_menu_item_checked(std::string_view item, std::string_view form);
bool is_menu_item_enabled(std::string_view item, std::string_view form);
/// The CAPTION property of an item: the entry and the item that shows it.
void set_menu_item_caption_by_name(std::string_view item, std::string_view form,
                                   std::string_view caption);

/// A command identifier for a menu item or tool button: 3 to 65535, not taken.
int new_menu_id();

}  // namespace velmora
