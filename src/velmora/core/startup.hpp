// The toolkit's start-up and end of the process.
#pragma once

#include <string>

namespace velmora {

/// Runs the program: the error system, the native start-up, the INIT procedures (the toolkit's
/// first), then `main`; returns the process exit code when no EXIT procedure ended it first.
int run_application(void (*main)());

/// The start-up without an application's main function, for a program (or a test) that drives
/// the toolkit itself: ERRORSYS, the native start-up, the INIT procedures.
void start_toolkit();

/// Whether another process already made the named mutex; the handle stays open (ISEXERUNNING).
bool is_exe_running(const std::string& name);

}  // namespace velmora
