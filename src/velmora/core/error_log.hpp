// The HTML error log: a page with a filter script, then one record per logged error. A new
// record is written over the closing tags that the previous one left at the end of the file.
#pragma once

#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// The page every new log starts with; its last 14 bytes are "</body></html>".
std::string_view error_log_template();
/// Escapes &, < and > so that a value shows as text in the page.
std::string html_escape(std::string_view text);

/// HTML_INI: creates (empties) the file and writes the template titled `title`; the handle, or
/// NIL when the file cannot be created (after a stop box). With logging off: -1, no file.
xb::Value html_ini(std::string_view file, std::string_view title);
/// HTML_ERRORLOG: the log of slot 1 opened for a new record: a new file gets the template and
/// "<HR>"; an existing one is positioned over its closing tags, or at its end when it does not
/// end in them. NIL with logging off or when the file cannot be opened.
xb::Value html_error_log();
/// HTML_RAWTEXT: the right-trimmed text and a line end.
void html_raw_text(const xb::Value& handle, std::string_view text);
/// HTML_LINETEXT: the right-trimmed text, "<BR>" and a line end.
void html_line_text(const xb::Value& handle, std::string_view text);
/// HTML_LINE: "<HR>" and a line end.
void html_line(const xb::Value& handle);
/// HTML_END: the closing tags; closes the file.
void html_end(const xb::Value& handle);

/// Whether a file ends in the closing tags, in either case.
bool ends_in_closing_tags(std::string_view tail) noexcept;

}  // namespace velmora
