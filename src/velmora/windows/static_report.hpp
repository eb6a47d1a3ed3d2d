// The report of the program's static variables.
#pragma once

namespace velmora {

/// Writes "checkstatic.txt" beside the program (CHECKSTATIC).
void check_static();

}  // namespace velmora
