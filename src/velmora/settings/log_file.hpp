// The toolkit's simple log: lines of tab-separated values appended to a text file.
#pragma once

#include <string>

#include "xbase/args.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// _LOGFILE: appends the values, each as its text and a TAB, to the log file (the one set with
/// _SETGETLOGFILE, else "_MsgLog.txt" beside the program), after a line end unless the target
/// says not to. The target is a file name, {lCrLf, cFile} or {cFile, lCrLf}, or lCrLf. False
/// when logging is off or the file cannot be opened.
bool log_file(const xb::Value& target, xb::Args values);

/// The text a value is logged as (without the TAB).
std::string logged_text(const xb::Value& v);

/// _SETGETLOGFILE: the log file's name; a name given is set and returned.
xb::Value set_get_log_file(xb::Args args);

}  // namespace velmora
