// Image lists of the data views, built from picture names (resources or image files, through
// the picture loader), every picture at the size of the first. Transparent pictures take the
// colour of their top-left pixel as the mask.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "xbase/value.hpp"

namespace velmora {

/// The header's sort arrow, drawn on the button face colour (16 by 16); the caller owns it.
HBITMAP draw_sort_arrow(bool descending);
/// An image list sized by the first picture that loads, holding every picture that loads;
/// null when none does.
HIMAGELIST image_list_of_pictures(const xb::Value& names, bool no_transparent = false);
/// Adds a picture to an image list; whether it loaded.
bool add_picture_to_list(HIMAGELIST list, const std::string& name, bool no_transparent = false);

}  // namespace velmora
