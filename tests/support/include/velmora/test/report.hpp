// How the Windows test programs report: GoogleTest's own printer, but nothing for a debugger.
#pragma once

namespace velmora::test {

/// Replaces GoogleTest's default printer by one that prints the same lines to the standard
/// output only. Call it after testing::InitGoogleTest.
///
/// GoogleTest also hands every failure and skip to OutputDebugString, which raises a Windows
/// exception; a 32-bit program under emulation goes down when it raises one while a second
/// thread exists, and GoogleTest starts one to watch the main thread.
void report_to_standard_output_only();

}  // namespace velmora::test
