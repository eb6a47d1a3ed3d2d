// Toolbars and their buttons, toolbars as bands of a split box, and the pager.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>

#include "velmora/action.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DEFINE TOOLBAR: the options of a toolbar, in the order of their positions.
struct ToolbarOptions {
  std::string name;
  std::optional<std::string> parent;  ///< none: the form being defined
  int row = 0;
  int col = 0;
  int button_width = 0;  ///< 0: the control sizes its buttons
  int button_height = 0;
  std::string caption;  ///< the band's text in a split box
  Action action;
  std::optional<std::string> font_name;
  std::optional<int> font_size;
  std::string tooltip;
  bool flat = false, bottom = false, right_text = false;
  std::optional<bool> line_break;  ///< none: a new row outside a split box only
  bool bold = false, italic = false, underline = false, strike_out = false, border = false;
  bool mixed_buttons = false;
  int rows = 1;
  int chevron_width = 0;  ///< a band narrower than this shows a chevron
  xb::Value image_list, hot_image_list;
  bool wrap = false, customize = false;
  bool extended = false;  ///< picture or image-list buttons with texts
};
void begin_toolbar(const ToolbarOptions& options, Caller caller = {});
HWND define_toolbar(const ToolbarOptions& options, Caller caller = {});
/// END TOOLBAR: sizes and places the toolbar.
void end_toolbar();

/// BUTTON of a toolbar: the options in the order of their positions.
struct ToolButtonOptions {
  std::string name;
  std::optional<std::string> toolbar;  ///< none: the toolbar being defined
  int row = 0;
  int col = 0;
  std::string caption;  ///< an "&" makes an Alt key for the button
  Action action;
  std::optional<int> width;
  std::optional<int> height;
  std::string picture;
  std::string tooltip;
  Action event1, event2;
  xb::Value unused;
  bool separator = false, auto_size = false, check = false, group = false, drop_down = false,
       whole_drop_down = false, adjust = false;
  std::optional<int> image_index;
  bool no_transparent = false;
};
void define_tool_button(const ToolButtonOptions& options, Caller caller = {});

struct ToolbarStyle {
  bool flat = false, bottom = false, right_text = false, in_split_box = false, border = false,
       wrap = false, customize = false, extended = false, mixed_buttons = false;
};
HWND init_toolbar(HWND parent, std::string_view caption, int id, int width, int height,
                  const ToolbarStyle& style);

struct ToolButtonSpec {
  std::string caption;
  int id = 0;
  int width = 0, height = 0;
  std::string picture;
  bool no_transparent = false, separator = false, auto_size = false, check = false, group = false,
       drop_down = false, whole_drop_down = false, adjust = false, extended = false;
  int image_index = -1;
  HIMAGELIST image_list = nullptr, hot_image_list = nullptr;
};
/// Appends a button (and a separator after it when asked); returns its bitmap.
HBITMAP init_tool_button(HWND toolbar, const ToolButtonSpec& button);
/// The size the toolbar needs: width in the high word, height in the low word.
long long get_size_toolbar(HWND toolbar);
void max_text_button_toolbar(HWND toolbar, int width, int height);
xb::Value set_rows_button(HWND toolbar, int rows, bool larger);
void add_toolbar_to_split_box(std::string_view name, bool line_break, std::string_view caption,
                              std::string_view form);
void resize_split_box_item(HWND rebar, int band, int min_width, int min_height, int ideal);
/// Opens a whole-drop-down button's menu under it (its Alt key).
void drop_down_shortcut(int id, HWND form, int toolbar_index, int position);
/// {chevron left, top, right, bottom, toolbar, buttons fully shown, buttons} of a band.
xb::Value create_popup_chevron(HWND rebar, LPARAM chevron);
/// The toolbar messages of the customisation dialog; true when handled.
bool toolbar_customize(HWND toolbar, NMHDR& header);

}  // namespace velmora
