// The tab control: a tab strip whose pages hold ordinary controls of its form.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

class Control;

/// DEFINE TAB: the options of the block, in the order of their positions.
struct TabOptions {
  std::string name;
  std::optional<std::string> parent;  ///< none: the form being defined
  int row = 0;
  int col = 0;
  int width = 0;
  int height = 0;
  std::optional<int> value;  ///< the page shown first; 1 when none or below 1
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  xb::Value tooltip;  ///< one tip, or the pages' own
  Action on_change;
  bool buttons = false, flat = false, hot_track = false, vertical = false, bottom = false,
       no_tab_stop = false, bold = false, italic = false, underline = false, strike_out = false,
       multiline = false;
  xb::Value colors;  ///< {back colour, selected text, other text}: owner-drawn tabs
  int dialog_id = 0;
  Action on_init;
  bool no_transparent = false;  ///< page images drawn as they are
};
void begin_tab(const TabOptions& options, Caller caller = {});
/// PAGE: opens a page; controls defined until END PAGE are on it.
void begin_tab_page(std::string_view caption, std::string_view image = "",
                    const xb::Value& tooltip = {});
void end_tab_page();
/// END TAB: creates the tab.
void end_tab();

/// What END TAB hands to the tab's creation.
struct DefineTabOptions {
  std::string name;
  std::string parent;
  int col = 0, row = 0, width = 0, height = 0;
  xb::Value captions, page_map;
  int value = 1;
  xb::Value font_name, font_size, tooltips, on_change;
  bool buttons = false, flat = false, hot_track = false, vertical = false, bottom = false,
       no_tab_stop = false;
  xb::Value hot_key_blocks;
  bool bold = false, italic = false, underline = false, strike_out = false;
  xb::Value images;
  bool multiline = false;
  xb::Value colors;
  int dialog_id = 0;
  xb::Value on_init;
  bool no_transparent = false;
};
void define_tab(const DefineTabOptions& options, Caller caller = {});

struct TabStyle {
  bool buttons = false, flat = false, hot_track = false, vertical = false, bottom = false,
       multiline = false, owner_draw = false, no_tab_stop = false;
};
HWND init_tab_control(HWND parent, int id, int col, int row, int width, int height,
                      const std::vector<std::string>& captions, int value, const TabStyle& style);
/// The selected page, 1-based (0: none).
int tab_current_page(HWND tab);

/// Shows the selected page's windows (those marked visible) and hides the others.
void update_tab(Control tab);
/// Selects a page as the VALUE property does, with ON CHANGE.
void select_tab_page(Control tab, int page);
void init_dialog_tab(std::string_view form, HWND tab, int index);
void add_tab_page(std::string_view tab, std::string_view form, int pos, std::string_view caption,
                  std::string_view image = "", std::string_view tooltip = "");
void delete_tab_page(std::string_view tab, std::string_view form, int pos);
void add_tab_control(std::string_view tab, std::string_view control, std::string_view form,
                     int page, int row, int col);
/// Paints one owner-drawn tab; 1 when the item is no known tab.
int own_tab_paint(const DRAWITEMSTRUCT& item);

}  // namespace velmora
