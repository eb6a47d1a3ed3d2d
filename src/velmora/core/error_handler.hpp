// The run-time error handler: four database and arithmetic errors recover silently; every other
// error is logged to the HTML error log, shown once, and ends the program after all windows
// are released.
#pragma once

#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// DEFERROR: 0 (substitute), .T. (retry) or .F. (default) for the recoverable cases; any other
/// error does not return.
xb::Value default_error(const xb::Value& error);
/// ERRORMESSAGE: "Error BASE/1003 ...", the OS error and the arguments, one per line.
std::string error_message_text(const xb::Value& error);
/// SHOWERROR: the display, once per run, then the release of all windows.
void show_error(const std::string& text, const xb::Value& error);
/// ERRORLOG: the five detail sections, written for the first logged error of a run only.
void write_error_details(const xb::Value& handle, const xb::Value& error);

/// Appends an error that no HTML log can take (one raised before the registry exists) to the
/// run time's internal-error log: the file of SET 112, with the information line of SET 113.
void log_internal_error(std::string_view text);

/// _SETERRORLOGFILE: slot 1 := file, or the "ErrorLog.htm" beside the program when empty.
void set_error_log_file(std::string_view file);
/// The detail switch (named global "_QVL_LSHOWDETAILERROR", .T. until set).
bool show_detail_error();
/// _LSHOWDETAILERROR: the switch as it was; a logical sets it.
bool set_show_detail_error(const xb::Value& on);

/// STRVALUE: the text of a value for the log.
std::string str_value(const xb::Value& v, bool on_off = false);
/// The text of any value as the argument lines show it: numbers unpadded, logicals T or F,
/// blocks "{|| ... }", arrays "{ ... }", objects their class name.
std::string value_text(const xb::Value& v);
/// GETOSERRORDESCRIPTION: "2=File not found", "14=Unknown error".
std::string os_error_description(std::int64_t code);

}  // namespace velmora
