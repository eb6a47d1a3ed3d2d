/*
 * Installs a PostScript printer whose port is a file, and reads back what was printed to it.
 * install_test_printer writes the printer description, registers the driver with it and then adds
 * the printer; each step needs the one before. The readers wait until the file holds an end mark,
 * so they belong after the job has been ended. Failures to add the driver or the printer are
 * thrown with the system's error number.
 */
#include "test_printer.hpp"

#include <winspool.h>

#include <fstream>
#include <sstream>

#include "velmora/test/support.hpp"

namespace velmora::test {
namespace {

// Used both to register the driver and to name it for the printer. The two must be the same, or
// adding the printer fails.
constexpr const char* driver = "Velmora Test PostScript";

// Sizes are in points of 1/72 inch. A4 is 595 by 842 and its imageable area runs from 18 to 577
// and from 18 to 824, which leaves 18 points, or 18 / 72 * 25.4 = 6.35 mm, on every side.
constexpr const char* ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VELMORA.PPD"
*Manufacturer: "Velmora"
*Product: "(Velmora Test)"
*ModelName: "Velmora Test PostScript"
*ShortNickName: "Velmora Test PostScript"
*NickName: "Velmora Test PostScript"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*DefaultResolution: 600dpi
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
*DefaultFont: Helvetica
*Font Helvetica: Standard "(001.006S)" Standard ROM
*Font Courier: Standard "(002.004S)" Standard ROM
)ppd";

// Makes the path absolute and turns each slash into a backslash, the form in which the driver and
// the port are given their files.
std::string windows_path(const std::filesystem::path& p) {
  std::string s = std::filesystem::absolute(p).string();
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

void install_driver(const std::string& ppd_path) {
  char system_folder[MAX_PATH] = {};
  GetSystemDirectoryA(system_folder, MAX_PATH);
  const std::string wineps = std::string(system_folder) + "\\wineps.drv";
  DRIVER_INFO_3A info{};
  info.cVersion = 3;
  info.pName = const_cast<char*>(driver);
  info.pDriverPath = const_cast<char*>(wineps.c_str());
  info.pDataFile = const_cast<char*>(ppd_path.c_str());
  info.pConfigFile = const_cast<char*>(wineps.c_str());
  // With this flag the driver's files are taken from the full paths given above, not looked for in
  // the printer driver directory.
  if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&info), APD_COPY_FROM_DIRECTORY))
    throw std::runtime_error("AddPrinterDriverEx failed: " + std::to_string(GetLastError()));
}

void remove_printer(const std::string& name) {
  HANDLE h = nullptr;
  // Deleting a printer needs administrative access to it, which a handle opened with the defaults
  // may lack.
  PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  // A printer that does not exist cannot be opened. That is the normal case on a first run, not an
  // error.
  if (!OpenPrinterA(const_cast<char*>(name.c_str()), &h, &access)) return;
  DeletePrinter(h);
  ClosePrinter(h);
}

}  // namespace

TestPrinter install_test_printer(const std::string& name, bool make_default) {
  const std::filesystem::path ppd_file = std::filesystem::absolute("velmora-test.ppd");
  // The temporary stream closes at the end of this statement, so the description is complete on
  // disk before the driver is installed with it.
  std::ofstream(ppd_file, std::ios::binary) << ppd;
  install_driver(windows_path(ppd_file));
  TestPrinter p{name, std::filesystem::absolute(name + ".ps")};
  // An old file would still hold the "%%EOF" of an earlier job, and the wait in spooled would end
  // at once with the old pages.
  std::filesystem::remove(p.spool);
  // AddPrinter fails for a name already in use, so a printer left by an earlier test goes first.
  remove_printer(name);
  const std::string port = windows_path(p.spool);
  PRINTER_INFO_2A info{};
  info.pPrinterName = const_cast<char*>(name.c_str());
  // The path of the spool file serves as the port: this is what sends the jobs into the file.
  info.pPortName = const_cast<char*>(port.c_str());
  info.pDriverName = const_cast<char*>(driver);
  info.pPrintProcessor = const_cast<char*>("WinPrint");
  info.pDatatype = const_cast<char*>("RAW");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE h = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  if (!h) throw std::runtime_error("AddPrinter failed: " + std::to_string(GetLastError()));
  // Closes the handle only; the printer stays installed.
  ClosePrinter(h);
  if (make_default) SetDefaultPrinterA(name.c_str());
  return p;
}

namespace {
std::string spooled(const TestPrinter& printer) {
  std::string text;
  // The whole file is read anew on each try, since the job may still be arriving. The outcome of
  // the wait is not looked at: the text of the last read is returned.
  pump_until([&] {
    std::ifstream in(printer.spool, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return text.find("%%EOF") != std::string::npos;
  });
  return text;
}
}  // namespace

int spooled_pages(const TestPrinter& printer) {
  const std::string text = spooled(printer);
  int pages = 0;
  // The colon matters: it keeps the "%%Pages:" line of the document from being counted as a page.
  for (std::size_t at = text.find("%%Page:"); at != std::string::npos;
       at = text.find("%%Page:", at + 1))
    ++pages;
  return pages;
}

// Returns the whole PostScript text of the job, after the same wait as spooled_pages.
std::string spooled_text(const TestPrinter& printer) { return spooled(printer); }

}  // namespace velmora::test
