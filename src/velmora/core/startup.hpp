// The toolkit's start-up and end of the process.
#pragma once

#include <string>

namespace velmora {

/// ISEXERUNNING: creates the named mutex (kept open for the life of the process, so that later
/// copies see it); whether another process had created it already.
bool is_exe_running(const std::string& name);

/// Runs the program: the error system, the native start-up, the INIT procedures (the toolkit's
/// first), then `main`; returns the process exit code when no EXIT procedure ended it first.
int run_application(void (*main)());

/// The start-up without an application's main function, for a program (or a test) that drives
/// the toolkit itself: ERRORSYS, the native start-up, the INIT procedures.
void start_toolkit();

}  // namespace velmora
