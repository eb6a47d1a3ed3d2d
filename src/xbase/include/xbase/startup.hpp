// The program's start and end. run_program runs, in this order: the ERRORSYS procedure (found
// by name), the native start-up steps, the INIT procedures (CLIPINIT first), then MAIN. Quitting
// runs the EXIT procedures where the quit is asked for (the first of them may end the process
// there), unwinds to run_program, and the shut-down steps close what registered for it.
#pragma once

#include <functional>

namespace xb {

/// Adds a native start-up step, run after ERRORSYS and before the INIT procedures, in the order
/// of the calls (the toolkit's native initialisation).
void add_native_init(std::function<void()> step);
/// Adds a shut-down step (closing the tables, flushing files), run when the program ends, after
/// the EXIT procedures; the last added runs first. A step that fails does not stop the others.
/// Like the start-up steps, shut-down steps are usually added during static initialisation.
void add_shutdown(std::function<void()> step);

/// Runs the program with `main` as MAIN and answers its exit code: ERRORLEVEL() as the program
/// left it, or the code it quit with. BREAK outside any sequence ends the program as quitting
/// does; any other exception is reported on stderr and ends it with code 1.
int run_program(const std::function<void()>& main);

}  // namespace xb
