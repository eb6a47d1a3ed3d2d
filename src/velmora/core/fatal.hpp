// Misuse of the toolkit (a form that is not defined, a name used twice, a property that does
// not exist) raises a run-time error that the error handler logs and shows; the program ends.
#pragma once

#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// MSGVELMORAERROR: raises the fatal definition error with the message (" Program
/// terminated." appended unless `add_text` is false). Under the toolkit's handler it does not
/// return; under an application's error block it returns that block's answer, so callers must
/// stay memory-safe after it.
xb::Value fatal_error(std::string_view message, bool add_text = true);

/// The error object of a fatal definition error (QVL_GENERROR).
xb::Value fatal_error_object(std::string_view message);

/// Raises the native argument error ("Velmora Err." with subcode 0, "Velmora Error" with 3012,
/// 5001 or 5056) for `operation`, with the offending arguments, and returns the error block's
/// substitute.
xb::Value native_argument_error(int sub_code, std::string_view operation, xb::Value arguments);

/// VELMORAVERSION(nPart): "Velmora 24.01 (64-bit) ANSI", "Velmora 24.01" or "Velmora".
std::string velmora_version(int part = 0);

}  // namespace velmora
