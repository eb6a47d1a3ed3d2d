// What the preview's parts share: the names of its forms, the calls through which its controls
// are driven, and the commands of the page view.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.hpp"

namespace velmora {

namespace preview_forms {
inline constexpr const char* wait = "_QVL_PRINTER_Wait";
inline constexpr const char* page = "_QVL_PRINTER_SHOWPREVIEW";
inline constexpr const char* print = "_QVL_PRINTER_PRINTPAGES";
inline constexpr const char* go_to = "_QVL_PRINTER_GO_TO_PAGE";
inline constexpr const char* thumbnails = "_QVL_PRINTER_SHOWTHUMBNAILS";
inline constexpr const char* navigation = "_QVL_PRINTER_PPNAV";
}  // namespace preview_forms

/// A form's window, or null when it is not defined.
HWND preview_window(std::string_view form);
/// A control's property, through the property dispatch.
xb::Value control_property(std::string_view form, std::string_view control, std::string_view name);
void set_control_property(std::string_view form, std::string_view control, std::string_view name,
                          const xb::Value& value);
void enable_control(std::string_view form, std::string_view control, bool enabled);
/// Enables or disables the page view, the thumbnail pane and the navigation bar.
void enable_preview_forms(bool enabled);
void focus_page_view();

/// _QVL_PRINTER_PREVIEWREFRESH: clamps the page, follows with the pane, paints, sets the title.
void preview_refresh();
/// The page view's page: the file of page `page`.
std::string preview_page_file(int page);
/// The page count of the job, 0 for none.
int preview_page_count();

/// Copies the job's pages to the chosen name + "_" + page number + ".emf" beside it; the pages
/// that could not be copied.
std::vector<int> save_preview_pages(const std::string& chosen);

/// The print window's definition and commands.
void define_print_window(int page_count);
void open_print_window();
void print_from_print_window();
/// Defines the preview's hot keys on a form.
void set_preview_keys(std::string_view form);

/// MESSAGEBEEP with the simple beep.
void simple_beep();

}  // namespace velmora
