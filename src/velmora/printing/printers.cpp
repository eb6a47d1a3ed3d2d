#include "printing/printers.hpp"

#include <commdlg.h>
#include <winspool.h>

#include <array>
#include <memory>

#include <fmt/format.h>

#include "core/win32.hpp"
#include "printing/print_state.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

struct PrinterHandle {
  HANDLE h = nullptr;
  explicit PrinterHandle(const std::string& name) {
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &h, nullptr)) h = nullptr;
  }
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;
  ~PrinterHandle() {
    if (h) ClosePrinter(h);
  }
};

void configuration_failed(const std::string& text, const char* title = "Error!") {
  MessageBoxA(nullptr, text.c_str(), title, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

struct Setting {
  int PrinterSettings::*value;
  DWORD bit;
  const char* name;
};
constexpr std::array<Setting, 10> settings_table{{
    {&PrinterSettings::orientation, DM_ORIENTATION, "ORIENTATION"},
    {&PrinterSettings::paper_size, DM_PAPERSIZE, "PAPERSIZE"},
    {&PrinterSettings::paper_length, DM_PAPERLENGTH, "PAPERLENGTH"},
    {&PrinterSettings::paper_width, DM_PAPERWIDTH, "PAPERWIDTH"},
    {&PrinterSettings::copies, DM_COPIES, "COPIES"},
    {&PrinterSettings::default_source, DM_DEFAULTSOURCE, "DEFAULTSOURCE"},
    {&PrinterSettings::quality, DM_PRINTQUALITY, "QUALITY"},
    {&PrinterSettings::color, DM_COLOR, "COLOR"},
    {&PrinterSettings::duplex, DM_DUPLEX, "DUPLEX"},
    {&PrinterSettings::collate, DM_COLLATE, "COLLATE"},
}};

void store_setting(DEVMODEA& dm, DWORD bit, int value) {
  const auto v = static_cast<short>(value);
  switch (bit) {
    case DM_ORIENTATION: dm.dmOrientation = v; break;
    case DM_PAPERSIZE: dm.dmPaperSize = v; break;
    case DM_PAPERLENGTH: dm.dmPaperLength = static_cast<short>(value * 10); break;
    case DM_PAPERWIDTH: dm.dmPaperWidth = static_cast<short>(value * 10); break;
    case DM_COPIES: dm.dmCopies = v; break;
    case DM_DEFAULTSOURCE: dm.dmDefaultSource = v; break;
    case DM_PRINTQUALITY: dm.dmPrintQuality = v; break;
    case DM_COLOR: dm.dmColor = v; break;
    case DM_DUPLEX: dm.dmDuplex = v; break;
    case DM_COLLATE: dm.dmCollate = v; break;
    default: break;
  }
}

// The steps that need the open printer; the handle closes and the blocks are freed on return.
PrinterSelection configure_open(const std::string& printer, HANDLE h, const PrinterSettings& s) {
  DWORD needed = 0;
  if (!GetPrinterA(h, 2, nullptr, 0, &needed) &&
      (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed == 0)) {
    configuration_failed("Printer Configuration Failed! (002)");
    return {};
  }
  std::unique_ptr<BYTE[]> info(new (std::nothrow) BYTE[needed]);
  if (!info) {
    configuration_failed("Printer Configuration Failed! (003)");
    return {};
  }
  if (!GetPrinterA(h, 2, info.get(), needed, &needed)) {
    configuration_failed("Printer Configuration Failed! (004)");
    return {};
  }
  auto* level2 = reinterpret_cast<PRINTER_INFO_2A*>(info.get());
  std::unique_ptr<BYTE[]> own_mode;
  char* name = const_cast<char*>(printer.c_str());
  DEVMODEA* dm = level2->pDevMode;
  if (!dm) {
    const LONG size = DocumentPropertiesA(nullptr, h, name, nullptr, nullptr, 0);
    if (size <= 0) {
      configuration_failed("Printer Configuration Failed! (005)");
      return {};
    }
    own_mode.reset(new (std::nothrow) BYTE[static_cast<std::size_t>(size)]);
    if (!own_mode) {
      configuration_failed("Printer Configuration Failed! (006)", "Error! (006)");
      return {};
    }
    dm = reinterpret_cast<DEVMODEA*>(own_mode.get());
    if (DocumentPropertiesA(nullptr, h, name, dm, nullptr, DM_OUT_BUFFER) != IDOK) {
      configuration_failed("Printer Configuration Failed! (007)");
      return {};
    }
  }
  DWORD fields = 0;
  for (const Setting& setting : settings_table) {
    const int value = s.*setting.value;
    if (value == PrinterSettings::keep) continue;
    if ((dm->dmFields & setting.bit) == 0) {
      configuration_failed(
          fmt::format("Printer Configuration Failed: {} Property Not Supported By Selected Printer",
                      setting.name));
      return {};
    }
    store_setting(*dm, setting.bit, value);
    fields |= setting.bit;
  }
  dm->dmFields = fields;
  if (DocumentPropertiesA(nullptr, h, name, dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER) != IDOK) {
    configuration_failed("Printer Configuration Failed! (008)");
    return {};
  }
  const HDC dc = CreateDCA(nullptr, printer.c_str(), nullptr, dm);
  if (!dc) return {};
  return {dc, printer, dm->dmCopies, dm->dmCollate};
}

}  // namespace

xb::Value PrinterSelection::value() const {
  return xb::Value::array({handle_value(dc), xb::Value(name), copies, collate});
}

std::vector<std::string> printer_names() {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  EnumPrintersA(flags, nullptr, 4, nullptr, 0, &needed, &count);
  std::vector<std::string> names;
  if (needed == 0) return names;
  std::vector<BYTE> buffer(needed);
  if (!EnumPrintersA(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
  const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
  for (DWORD i = 0; i < count; ++i)
    if (info[i].pPrinterName) names.emplace_back(info[i].pPrinterName);
  return names;
}

std::string default_printer_name() {
  // The "device" entry of the profile's "windows" section, up to the first comma.
  std::string device(256, '\0');
  for (;;) {
    const DWORD n = GetProfileStringA("windows", "device", "", device.data(),
                                      static_cast<DWORD>(device.size()));
    if (n + 2 < device.size()) {
      device.resize(n);
      break;
    }
    device.resize(device.size() * 2);
  }
  return device.substr(0, device.find(','));
}

PrinterSelection configure_printer(const std::string& printer, const PrinterSettings& settings) {
  const PrinterHandle h(printer);
  if (!h.h) {
    configuration_failed("Printer Configuration Failed! (001)");
    return {};
  }
  return configure_open(printer, h.h, settings);
}

void print_page_file(HDC printer, const std::string& file) {
  if (!printer) return;
  const HENHMETAFILE emf = GetEnhMetaFileA(file.c_str());
  StartPage(printer);
  if (emf) {
    const RECT area{0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
    PlayEnhMetaFile(printer, emf, &area);
  }
  EndPage(printer);
  if (emf) DeleteEnhMetaFile(emf);
}

namespace {

xb::Value printers_export() {
  xb::Array list;
  for (const std::string& name : printer_names()) list.push_back(name);
  return list;
}

// The name comes from DEVNAMES, whole; the device mode's copy of it is cut at 31 characters.
xb::Value setup_dialog_export() {
  PRINTDLGA pd{};
  pd.lStructSize = sizeof pd;
  pd.Flags = PD_RETURNDC | PD_PRINTSETUP;
  pd.nFromPage = 1;
  pd.nToPage = 65535;
  pd.nMinPage = 1;
  pd.nMaxPage = 65535;
  pd.nCopies = 1;
  PrinterSelection s;
  if (PrintDlgA(&pd)) {
    s.dc = pd.hDC;
    s.copies = pd.nCopies;
    if (pd.hDevNames) {
      if (const auto* names = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames))) {
        s.name = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        GlobalUnlock(pd.hDevNames);
      }
    }
    if (pd.hDevMode) {
      if (const auto* dm = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode))) {
        if (dm->dmCopies >= 2) s.copies = dm->dmCopies;
        s.collate = dm->dmCollate;
        GlobalUnlock(pd.hDevMode);
      }
    }
  }
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  return s.value();
}

int setting_of(xb::Args a, std::size_t i) {
  return a[i].is_number() ? static_cast<int>(a[i].as_int()) : PrinterSettings::keep;
}

xb::Value configure_export(xb::Args a) {
  const PrinterSettings s{setting_of(a, 1), setting_of(a, 2), setting_of(a, 3), setting_of(a, 4),
                          setting_of(a, 5), setting_of(a, 6), setting_of(a, 7), setting_of(a, 8),
                          setting_of(a, 9), setting_of(a, 10)};
  return configure_printer(a[0].to_std_string(), s).value();
}

std::string spooler_date(const SYSTEMTIME& utc, bool date) {
  SYSTEMTIME local{};
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
  if (date) return fmt::format("{:02d}/{:02d}/{:02d}", local.wYear, local.wMonth, local.wDay);
  return fmt::format("{:02d}:{:02d}:{:02d}", local.wHour, local.wMinute, local.wSecond);
}

xb::Value text_or_empty(const char* s) { return xb::Value(s ? s : ""); }

xb::Value job_info(std::string_view printer, int job_id) {
  const PrinterHandle h{std::string(printer)};
  if (!h.h) return xb::Value::array();
  DWORD needed = 0;
  GetJobA(h.h, static_cast<DWORD>(job_id), 1, nullptr, 0, &needed);
  if (needed == 0) return xb::Value::array();
  std::vector<BYTE> buffer(needed);
  if (!GetJobA(h.h, static_cast<DWORD>(job_id), 1, buffer.data(), needed, &needed))
    return xb::Value::array();
  const auto* job = reinterpret_cast<const JOB_INFO_1A*>(buffer.data());
  return xb::Value::array(
      {static_cast<long long>(job->JobId), text_or_empty(job->pPrinterName),
       text_or_empty(job->pMachineName), text_or_empty(job->pUserName),
       text_or_empty(job->pDocument), text_or_empty(job->pDatatype), text_or_empty(job->pStatus),
       static_cast<long long>(job->Status), static_cast<long long>(job->Priority),
       static_cast<long long>(job->Position), static_cast<long long>(job->TotalPages),
       static_cast<long long>(job->PagesPrinted), spooler_date(job->Submitted, true),
       spooler_date(job->Submitted, false)});
}

xb::Value job_info_default(const xb::Value& job_data) {
  const PrintState state = PrintState::current();
  long long id = PrintState::number_or(state.job_id(), 0);
  std::string printer = state.printer_name().to_std_string();
  if (const auto a = xb::Array::of(job_data)) {
    id = a->item(1).as_int();
    printer = a->item(2).to_std_string();
  }
  return job_info(printer, static_cast<int>(id));
}

long long printer_status(std::string_view printer) {
  const PrinterHandle h{std::string(printer)};
  if (!h.h) return PRINTER_STATUS_NOT_AVAILABLE;
  PRINTER_INFO_6 info{};
  DWORD needed = 0;
  if (!GetPrinterA(h.h, 6, reinterpret_cast<BYTE*>(&info), sizeof info, &needed))
    return PRINTER_STATUS_NOT_AVAILABLE;
  return info.dwStatus;
}

long long printer_status_default(const xb::Value& printer) {
  if (printer.is_string()) return printer_status(printer.as_string());
  return printer_status(PrintState::current().printer_name().as_string());
}

void print_page_export(HDC printer, std::string_view file) {
  print_page_file(printer, std::string(file));
}

}  // namespace

const xb::Exports printer_exports{
    xb::function<printers_export>("APRINTERS"),
    xb::function<default_printer_name>("_QVL_PRINTER_DEFAULTNAME"),
    xb::function<setup_dialog_export>("_QVL_PRINTER_SETUPDIALOG"),
    xb::raw("_QVL_PRINTER_CONFIGURE", configure_export),
    xb::function<job_info>("_QVL_PRINTGETJOBINFO"),
    xb::function<job_info_default>("QVL_PRINTGETJOBINFO"),
    xb::function<printer_status>("_QVL_PRINTERGETSTATUS"),
    xb::function<printer_status_default>("QVL_PRINTERGETSTATUS"),
    xb::function<print_page_export>("_QVL_PRINTER_PRINTPAGE"),
};

}  // namespace velmora
