// The steps every control definer shares: parent and font from the open form definition, the
// offset of an open tab page, the checks, the names-list key and the entry, the font, the
// object-layer hook, the tab-page list and the tooltip. A family's definer does its own part
// between begin() and finish().
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/registry.hpp"
#include "graphics/fonts.hpp"

namespace velmora {

/// What a definer was given of the shared options.
struct CommonRequest {
  std::string_view type;  ///< the control type string ("BUTTON")
  std::string_view name;
  std::optional<std::string> parent;  ///< none: the form being defined
  int row = 0;
  int col = 0;
  std::optional<std::string> font_name;  ///< none: the form's default font
  std::optional<int> font_size;
  bool bold = false, italic = false, underline = false, strike_out = false;
};

class ControlDefinition {
 public:
  /// Steps 1 to 5: defaults, the parent form and tab offset, the checks (each a fatal error),
  /// the names-list key and a free entry. Nothing when a check failed.
  static std::optional<ControlDefinition> begin(const CommonRequest& request);

  Form form() const noexcept { return form_; }
  Control entry() const noexcept { return entry_; }
  HWND parent_window() const noexcept;
  /// The row and column within the form, tab offset included.
  int row() const noexcept { return row_; }
  int col() const noexcept { return col_; }
  const FontSpec& font() const noexcept { return font_; }
  const std::string& form_name() const noexcept { return form_name_; }

  /// Step 6: the named font's handle, or a new font of the control's own.
  HFONT apply_font(HWND window);
  /// Step 7: the key into the names list, and the common slots of the entry.
  void register_entry(const xb::Value& handle, int width, int height, HFONT font);
  /// Steps 8 and 9: the object-layer hook, the open tab page, the tooltip.
  void finish(HWND window, const std::string& tooltip);

 private:
  ControlDefinition() = default;
  std::string type_;
  std::string name_;
  std::string form_name_;
  Form form_{0};
  Control entry_{0};
  int row_ = 0, col_ = 0;
  int container_row_ = -1, container_col_ = -1;
  FontSpec font_;
  HFONT named_font_ = nullptr;
};

/// A random command identifier for a new control: never 1 or 2 (Enter and Escape) nor beyond
/// what WM_COMMAND carries.
int new_command_id();

}  // namespace velmora
