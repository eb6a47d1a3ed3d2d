// The document and page commands of an application: the front end that fills the print state
// and follows the two document sequences, printing at once or recording pages for the preview.
#include <random>
#include <string>

#include <fmt/format.h>

#include "core/file_names.hpp"
#include "core/shell.hpp"
#include "core/win32.hpp"
#include "printing/page_order.hpp"
#include "printing/print_output.hpp"
#include "printing/print_state.hpp"
#include "printing/printers.hpp"
#include "velmora/printing.hpp"

namespace velmora {

// Takes a print job from the choice of printer to the release of its context, keeping settings,
// contexts and page count in the shared print state. select_printer fills that state and must come
// first; start_print_document, a start and an end for each page, end_print_document and
// release_printer follow. Printing at once, the steps work on the printer's context. With the
// preview on, each page start puts a metafile context in its place, the page end closes it, and
// the document end opens the preview.
void show_preview();

namespace {

std::string random_job_prefix() {
  std::random_device device;
  return fmt::format("{:08x}", device() ^ GetCurrentProcessId());
}

int setting(const std::optional<int>& v) { return v.value_or(PrinterSettings::keep); }

// Builds the same name as the base set in reset_preview_state and the pattern in clean_preview; if
// they differ, the preview cannot find or delete its pages.
std::string recorded_page_file(const PrintState& s, int page) {
  return file_path(temp_directory()) + "\\" + s.job_prefix() + "_qvl_print_preview_" +
         page_number_text(page) + ".Emf";
}

}  // namespace

bool select_printer(const PrintSetup& setup) {
  const std::string printer = setup.printer.empty() ? default_printer_name() : setup.printer;
  PrinterSettings settings{.orientation = setting(setup.orientation),
                           .paper_size = setting(setup.paper_size),
                           .paper_length = setting(setup.paper_length),
                           .paper_width = setting(setup.paper_width),
                           .default_source = setting(setup.default_source),
                           .quality = setting(setup.quality),
                           .color = setting(setup.color),
                           .duplex = setting(setup.duplex)};
  // Copies go to one place only: the device mode when printing at once, the preview's print
  // window otherwise; in both, n copies would come out n x n times.
  if (!setup.preview && setup.copies > 1) {
    settings.copies = setup.copies;
    settings.collate = setup.collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
  }
  const PrinterSelection selection = configure_printer(printer, settings);
  if (!selection.dc) return false;
  const PrintState s = PrintState::current();
  s.printer_name() = selection.name;
  s.printer_info() = selection.value();
  // For 3 copies, the preview stores 3 here; printing at once stores 1, as the device mode already
  // holds the 3.
  s.copies() = setup.preview ? setup.copies : 1;
  s.collate() = setup.collate ? 1 : 0;
  s.job_file_prefix() = setup.job_prefix.empty() ? random_job_prefix() : setup.job_prefix;
  s.dc() = handle_value(selection.dc);
  // Both fields start with the printer; in a preview dc() changes with each page while
  // printer_dc() stays.
  s.printer_dc() = handle_value(selection.dc);
  s.preview() = setup.preview;
  s.no_copies_a() = setup.no_copies;
  s.no_copies_b() = false;
  s.job_data_var() = setup.job_data_var;
  s.job_name() = setup.job_name.empty() ? std::string("QVLPrintSys") : setup.job_name;
  return true;
}

HDC current_print_dc() { return to_handle<HDC>(PrintState::current().dc()); }

void start_print_document() {
  const PrintState s = PrintState::current();
  if (!s.job_name().is_string()) s.job_name() = print_job_name({});
  if (s.job_file_prefix().is_nil()) s.job_file_prefix() = random_job_prefix();
  if (s.preview().as_bool()) {
    s.page_count() = 0;
    // Saved before a page start replaces dc(), since each recorded page needs the printer as its
    // reference.
    s.printer_dc() = s.dc();
    return;
  }
  const HDC dc = current_print_dc();
  s.job_id() = dc ? xb::Value(start_document(dc, s.job_name().as_string())) : xb::Value();
}

void start_print_page() {
  const PrintState s = PrintState::current();
  if (s.preview().as_bool()) {
    const int page = static_cast<int>(PrintState::number_or(s.page_count(), 0)) + 1;
    s.page_count() = page;
    const HDC printer = to_handle<HDC>(s.printer_dc());
    s.dc() =
        handle_value(printer ? start_preview_page(printer, recorded_page_file(s, page)) : nullptr);
    return;
  }
  if (const HDC dc = current_print_dc()) StartPage(dc);
}

void end_print_page() {
  const PrintState s = PrintState::current();
  const HDC dc = current_print_dc();
  if (!dc) return;
  if (s.preview().as_bool()) {
    end_preview_page(dc);
    // The closed metafile context is no longer usable; 0 makes a second page end return at its
    // null test.
    s.dc() = 0;
    return;
  }
  EndPage(dc);
}

void end_print_document() {
  const PrintState s = PrintState::current();
  if (s.preview().as_bool()) {
    show_preview();
    return;
  }
  if (const HDC dc = current_print_dc()) EndDoc(dc);
}

void release_printer() {
  const PrintState s = PrintState::current();
  // The printer's context goes first, since dc() may hold the same handle, and deleting both would
  // free it twice.
  if (const HDC dc = to_handle<HDC>(s.printer_dc()))
    DeleteDC(dc);
  else if (const HDC out = current_print_dc())
    DeleteDC(out);
  s.dc() = 0;
  s.printer_dc() = 0;
}

}  // namespace velmora
