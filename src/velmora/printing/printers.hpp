// The printers of the system: their names, the default one, opening one with chosen settings,
// the print-setup dialog, and the status and job queries of the spooler.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "xbase/value.hpp"

namespace velmora {

/// The printer selection result {device context, printer name, copies, collate}.
struct PrinterSelection {
  HDC dc = nullptr;
  std::string name;
  int copies = 0;
  int collate = 0;
  xb::Value value() const;
};

/// Device-mode settings; `keep` leaves the printer's own setting.
struct PrinterSettings {
  static constexpr int keep = -999;
  int orientation = keep;  ///< DMORIENT_PORTRAIT 1, DMORIENT_LANDSCAPE 2
  int paper_size = keep;
  int paper_length = keep;  ///< millimetres
  int paper_width = keep;   ///< millimetres
  int copies = keep;
  int default_source = keep;
  int quality = keep;
  int color = keep;
  int duplex = keep;
  int collate = keep;
};

/// Local and connected printers, names whole.
std::vector<std::string> printer_names();
/// The default printer's name, or "".
std::string default_printer_name();
/// Opens the printer with the settings; a failure shows its warning and gives an empty result.
PrinterSelection configure_printer(const std::string& printer, const PrinterSettings& settings);
/// Plays one page file on the printer as one page; a file that cannot be read gives an empty page.
void print_page_file(HDC printer, const std::string& file);

}  // namespace velmora
