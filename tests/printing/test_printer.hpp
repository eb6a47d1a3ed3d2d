// A real printer for the tests: a PostScript printer of the system's own driver whose jobs land
// in a file of the test's folder.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace velmora::test {

struct TestPrinter {
  std::string name;
  std::filesystem::path spool;  ///< where its jobs arrive, as PostScript
};

/// Installs (or installs again) a printer of A4 and Letter at 600 dpi with a 6.35 mm unprintable
/// margin, and makes it the default one when `make_default`.
TestPrinter install_test_printer(const std::string& name = "Velmora Test Printer",
                                 bool make_default = true);
/// The pages of the PostScript that has arrived so far ("%%Page:" lines); waits for a finished
/// job (its "%%EOF").
int spooled_pages(const TestPrinter& printer);
/// The page numbers printed, in order, from the marks "PAGE-n" that each test page carries.
std::string spooled_text(const TestPrinter& printer);

}  // namespace velmora::test
