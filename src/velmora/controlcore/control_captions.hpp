// Captions, pictures, tooltips, colours and text style of controls.
#pragma once

#include <optional>
#include <string_view>

#include "core/registry.hpp"
#include "xbase/value.hpp"

namespace velmora {

void set_caption(Control c, const xb::Value& caption);
xb::Value get_caption(Control c);
/// Caption of column, option or page n.
void set_multi_caption(Control c, int n, const xb::Value& text);
xb::Value get_multi_caption(Control c, int n);
void set_picture(Control c, const xb::Value& picture);
xb::Value get_picture(Control c);
/// Header image of column n (on the right side when `right`), page image or tree item image.
void set_multi_image(Control c, int n, const xb::Value& image, bool right);
xb::Value get_multi_image(Control c, int n);
/// An IMAGE's bitmap handle: set (when `set`) and answered.
xb::Value image_hbitmap(Control c, const xb::Value& bitmap, bool set);
void set_tooltip(Control c, const xb::Value& tip, std::optional<int> page);
xb::Value get_multi_tooltip(Control c, int n);
void set_font_color(Control c, const xb::Value& color);
void set_back_color(Control c, const xb::Value& color);
xb::Value get_font_color(Control c);
xb::Value get_back_color(Control c);
void set_align(Control c, std::string_view align);
void set_case(Control c, std::string_view text_case);
void set_transparent(Control c, bool transparent);
/// An owner-drawn tab's hot-track colour (element 6) or inactive colour (7).
xb::Value tab_ht_colors(Control c, int element, const xb::Value& color, bool set);
/// Cue banner of text boxes, spinners and combo boxes.
void set_cue_banner(Control c, const xb::Value& text);
xb::Value cue_banner(Control c);

}  // namespace velmora
