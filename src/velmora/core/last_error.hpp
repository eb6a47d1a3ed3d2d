// Unrecoverable Win32 set-up failures: a box with the system's text for the last error, then the
// process ends with that error code.
#pragma once

namespace velmora {

/// Shows "'<what>' failed with error <code> : <system text>" titled "Velmora Error" and ends the
/// process with the last error code (1 when that is 0).
[[noreturn]] void show_last_error_box(const char* what);

}  // namespace velmora
