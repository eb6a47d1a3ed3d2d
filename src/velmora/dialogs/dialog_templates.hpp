// Dialog templates built in memory from the arrays that describe a dialog and its items.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "xbase/array.hpp"

namespace velmora {

/// The extended dialog template of a description array (3 modal, 4 style, 5 extended style,
/// 6-9 column, row, width, height in pixels, 10 caption, 11-14 font name, size, bold, italic)
/// and its item arrays (1 identifier, 3 class, 4 style, 5 extended style, 6-9 position and
/// size in pixels, 10 caption, 11 help identifier). Pixels become dialog units by the system's
/// dialog base units; texts are read in the ANSI code page. The bytes are DWORD-aligned.
std::vector<std::uint32_t> dialog_template(const xb::Array& dialog, const xb::Array& items);

}  // namespace velmora
