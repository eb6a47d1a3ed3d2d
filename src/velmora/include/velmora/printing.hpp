// Printing: choosing a printer, documents of pages, and the preview.
//
//   if (select_printer({.printer = get_printer(), .orientation = 2, .preview = true})) {
//     start_print_document();
//     start_print_page();
//     xb::call("_QVL_PRINTER_H_PRINT", current_print_dc(), 20, 20, ...);
//     end_print_page();
//     end_print_document();  // with preview: shows it, and returns when it is closed
//   }
//
// The preview's forms are child forms: an activated main form must exist.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace velmora {

/// How the next documents are printed.
struct PrintSetup {
  std::string printer;              ///< "" for the default printer
  std::optional<int> orientation;   ///< 1 portrait, 2 landscape; none: the printer's
  std::optional<int> paper_size;    ///< a DMPAPER_ number
  std::optional<int> paper_length;  ///< millimetres
  std::optional<int> paper_width;   ///< millimetres
  std::optional<int> quality;
  std::optional<int> color;
  std::optional<int> duplex;
  std::optional<int> default_source;
  int copies = 1;
  bool collate = false;
  bool preview = false;      ///< pages are recorded and shown before anything is printed
  bool no_copies = false;    ///< the preview's print window offers no Copies field
  std::string job_name;      ///< "" for "QVLPrintSys"
  std::string job_data_var;  ///< a PUBLIC or PRIVATE that receives {job id, printer name}
  std::string job_prefix;    ///< "" for a random one: the page files of two jobs never meet
};

/// GETPRINTER: the printer chooser; the chosen name, or "".
std::string get_printer();
/// Opens the printer with the settings and makes it the printer of the next documents; .F. when
/// it could not be opened (the reason was shown).
bool select_printer(const PrintSetup& setup);
/// The context that output goes to now: the printer's, or the page file being recorded.
HDC current_print_dc();
void start_print_document();
void start_print_page();
void end_print_page();
/// Ends the document; with preview, shows it and returns when it is closed.
void end_print_document();
/// Deletes the printer's context; the next document needs select_printer() again.
void release_printer();

}  // namespace velmora
