// Named fonts: defined once, shared by every control that names its font by that name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

/// DEFINE FONT: the options in the order of their positions.
struct FontDefinition {
  std::string name;
  std::optional<std::string> face;  ///< none: the default face
  std::optional<int> size;          ///< none: the default size
  bool bold = false, italic = false, underline = false, strike_out = false;
  int angle = 0;               ///< degrees
  bool make_default = false;   ///< the face and size become the defaults
  std::optional<int> charset;  ///< none: an uninstalled face becomes "Arial"
};

/// Defines, or redefines, a named font shared by every control that names it (_DEFINEFONT).
void define_font(const FontDefinition& definition);
/// Erases the named font of that name, found by its names-list key (_RELEASEFONT).
void release_font(std::string_view name);

}  // namespace velmora
