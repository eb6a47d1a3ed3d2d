#include "core/error_handler.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "core/core_hooks.hpp"
#include "core/error_log.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/platform.hpp"
#include "core/registry.hpp"
#include "core/start_time.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/memvar.hpp"
#include "xbase/object.hpp"
#include "xbase/set.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"

namespace velmora {

CoreHooks& core_hooks() noexcept {
  static CoreHooks hooks;
  return hooks;
}

void show_stop(const std::string& text, const std::string& title) {
  if (core_hooks().message_stop)
    core_hooks().message_stop(text, title);
  else if (platform().plain_message_box)
    platform().plain_message_box(text, title);
}

namespace {

// The detail sections go with the first logged error of a run only.
bool details_pending = true;
// Set while a record is being written: an error inside the handler itself must not recurse.
bool writing_record = false;

std::string number_text(const xb::Value& v) {
  if (v.is_integer()) return std::to_string(v.as_int());
  const xb::NumberFormat f = v.format();
  const int decimals = f.decimals == xb::NumberFormat::unset ? xb::set_decimals() : f.decimals;
  return fmt::format("{:.{}f}", v.as_double(), decimals);
}

// A field of an error object, NIL when the object does not answer it.
xb::Value field(const xb::Value& error, std::string_view name) {
  return xb::has_message(error, name) ? xb::send(error, name) : xb::Value();
}

xb::Value call_if(std::string_view function, std::initializer_list<xb::Value> args = {}) {
  if (!xb::function_exists(function)) return {};
  std::vector<xb::Value> values(args);
  return xb::call(function, xb::Args(values.data(), values.size()));
}

std::string centred(std::string_view title, std::size_t width = 79) {
  if (title.size() >= width) return std::string(title);
  const std::size_t left = (width - title.size()) / 2;
  return std::string(left, '-') + std::string(title) +
         std::string(width - title.size() - left, '-');
}

// The recoverable cases: the run time's answer, or nothing when the error is not one of them.
std::optional<xb::Value> recovered(const xb::Value& error) {
  const auto gen_code = field(error, "GENCODE").as_int();
  const bool can_substitute = field(error, "CANSUBSTITUTE").as_bool();
  const bool can_retry = field(error, "CANRETRY").as_bool();
  const bool can_default = field(error, "CANDEFAULT").as_bool();
  if (gen_code == xb::EG_ZERODIV && can_substitute) return xb::Value(0);
  if (gen_code == xb::EG_LOCK && can_retry) return xb::Value(true);
  const bool shared_open = gen_code == xb::EG_OPEN && field(error, "OSCODE").as_int() == 32;
  if ((shared_open || gen_code == xb::EG_APPENDLOCK) && can_default) {
    call_if("NETERR", {true});
    return xb::Value(false);
  }
  return std::nullopt;
}

// Writes values into the page as text.
class Record {
 public:
  explicit Record(xb::Value handle) : h_(std::move(handle)) {}
  void raw(std::string_view markup) const { html_raw_text(h_, markup); }
  void line(std::string_view markup) const { html_line_text(h_, markup); }
  void text_line(std::string_view text) const { line(html_escape(text)); }
  void section(std::string_view title, const std::function<void()>& lines) const {
    raw("<details><summary>");
    raw(centred(title));
    raw("<br/></summary>");
    // A function that fails while the section is written ends the section, not the run.
    xb::catch_errors(lines);
    raw("</details>");
  }
  const xb::Value& handle() const { return h_; }

 private:
  xb::Value h_;
};

// The record of one error; answers the text to show (the message and the calls).
std::string write_record(const Record& r, const xb::Value& error) {
  std::string text = error_message_text(error);
  r.raw("<div class=\"record\">");
  r.raw("<p class=\"updated\">");
  r.line("Date: <span class=\"date\">" + html_escape(xb::dtoc(xb::today())) + "</span> " +
         "Time: <span class=\"time\">" + html_escape(xb::time_text()) + "</span>");
  r.text_line("Application: " + program_path());
  const PlatformHooks& p = platform();
  r.text_line("User: " + (p.machine_name ? p.machine_name() : std::string()) + " / " +
              (p.user_name ? p.user_name() : std::string()));
  r.text_line("Time from start: " + time_from_start());
  r.raw("<span class=\"error\">" + html_escape(text) + "</span>");
  r.raw("</p>");
  text += "\r\n\r\n";
  r.raw("<details><summary>");
  r.raw(centred(" Stack Trace "));
  r.raw("<br/></summary><span class=\"stacktrace\">");
  for (int level = 2; !xb::proc_name(level).empty(); ++level) {
    const int line = xb::proc_line(level);
    std::string call = fmt::format("Called from {}({})", xb::proc_name(level), line);
    if (line > 0) call += fmt::format(" in module: {}", xb::proc_file(level));
    call += "\r\n";
    text += call;
    r.line(html_escape(call));
  }
  r.raw("</span></details>");
  return text;
}

[[noreturn]] void end_after_error() {
  if (xb::error_level() == 0) xb::set_error_level(1);
  end_process(xb::error_level());
}

// Before the registry exists there is no HTML log and no window to release.
[[noreturn]] void early_error(const xb::Value& error) {
  log_internal_error(error_message_text(error));
  if (platform().plain_message_box)
    platform().plain_message_box(error_message_text(error), "Program Error");
  end_after_error();
}

}  // namespace

std::string os_error_description(std::int64_t code) {
  static constexpr std::pair<int, std::string_view> texts[] = {
      {1, "Invalid function number"},
      {2, "File not found"},
      {3, "Path not found"},
      {4, "Too many open files (no handles left)"},
      {5, "Access denied"},
      {6, "Invalid handle"},
      {7, "Memory control blocks destroyed"},
      {8, "Insufficient memory"},
      {9, "Invalid memory block address"},
      {10, "Invalid environment"},
      {11, "Invalid format"},
      {12, "Invalid access code"},
      {13, "Invalid data"},
      {15, "Invalid drive was specified"},
      {16, "Attempt to remove the current directory"},
      {17, "Not same device"},
      {18, "No more files"},
      {19, "Attempt to write to write-protected media"},
      {20, "Unknown unit"},
      {21, "Drive not ready"},
      {22, "Unknown command"},
      {23, "Data CRC error"},
      {24, "Bad request structure length"},
      {25, "Seek error"},
      {26, "Unknown media type"},
      {27, "Sector not found"},
      {28, "Printer out of paper"},
      {29, "Write fault"},
      {30, "Read fault"},
      {31, "General failure"},
      {32, "Sharing violation"},
      {33, "Lock violation"},
      {34, "Invalid disk change"},
      {35, "FCB unavailable"},
      {36, "Sharing buffer overflow"},
      {38, "Unable to complete the operation"},
      {50, "Network request not supported"},
      {51, "Remote computer not listening"},
      {52, "Duplicate name on network"},
      {53, "Network path not found"},
      {54, "Network busy"},
      {55, "Network device no longer exists"},
      {56, "NETBIOS command limit exceeded"},
      {57, "System error, NETBIOS error"},
      {58, "Incorrect response from network"},
      {59, "Unexpected network error"},
      {60, "Incompatible remote adapter"},
      {61, "Print queue full"},
      {62, "Not enough space for print file"},
      {63, "Print file was cancelled"},
      {64, "Network name was denied"},
      {65, "Access denied"},
      {66, "Network device type incorrect"},
      {67, "Network name not found"},
      {68, "Network name limit exceeded"},
      {69, "NETBIOS session limit exceeded"},
      {70, "Sharing temporarily paused"},
      {71, "Network request not accepted"},
      {72, "Print or disk redirection is paused"},
      {80, "File exists"},
      {82, "Cannot make directory entry"},
      {83, "Fail on INT 24"},
      {84, "Too many redirections"},
      {85, "Duplicate redirection"},
      {86, "Invalid password"},
      {87, "Invalid parameter"},
      {88, "Network data fault"},
      {89, "Function not supported by network"},
      {90, "Required system component not installed"},
  };
  static_assert(std::size(texts) == 69);
  for (const auto& [number, text] : texts)
    if (number == code) return fmt::format("{}={}", code, text);
  return fmt::format("{}=Unknown error", code);
}

std::string value_text(const xb::Value& v) {
  switch (v.type()) {
    case xb::Type::String: return v.to_std_string();
    case xb::Type::Number: return number_text(v);
    case xb::Type::Date: return xb::dtoc(v.as_date());
    case xb::Type::Timestamp: return xb::ttoc(v.as_timestamp());
    case xb::Type::Logical: return v.as_bool() ? "T" : "F";
    case xb::Type::Block: return "{|| ... }";
    case xb::Type::Array: return "{ ... }";
    case xb::Type::Hash: return "{=>}";
    case xb::Type::Object: return std::string(xb::class_name(v));
    case xb::Type::Pointer:
      return fmt::format("0x{:X}", reinterpret_cast<std::uintptr_t>(v.as_pointer()));
    case xb::Type::Symbol: return "@" + std::string(v.as_symbol() ? v.as_symbol()->name : "");
    default: return "NIL";
  }
}

std::string str_value(const xb::Value& v, bool on_off) {
  switch (v.type()) {
    case xb::Type::String: return v.to_std_string();
    case xb::Type::Number: return number_text(v);
    case xb::Type::Date: return xb::dtoc(v.as_date());
    case xb::Type::Logical:
      if (on_off) return v.as_bool() ? "ON" : "OFF";
      return v.as_bool() ? ".T." : ".F.";
    default: return "";
  }
}

std::string error_message_text(const xb::Value& error) {
  std::string text = field(error, "SEVERITY").as_int() > xb::ES_WARNING ? "Error " : "Warning ";
  const xb::Value subsystem = field(error, "SUBSYSTEM");
  text += subsystem.is_string() ? subsystem.to_std_string() : "???";
  const xb::Value sub_code = field(error, "SUBCODE");
  text += sub_code.is_number() ? "/" + number_text(sub_code) : "/???";
  if (const xb::Value d = field(error, "DESCRIPTION"); d.is_string())
    text += " " + d.to_std_string();
  const xb::Value file = field(error, "FILENAME");
  const xb::Value operation = field(error, "OPERATION");
  if (file.is_string() && !file.as_string().empty())
    text += ": " + file.to_std_string();
  else if (operation.is_string() && !operation.as_string().empty())
    text += ": " + operation.to_std_string();
  if (const xb::Value os = field(error, "OSCODE"); os.is_number() && os.as_int() != 0)
    text += "\r\nOS Error: " + os_error_description(os.as_int());
  if (const auto args = xb::Array::of(field(error, "ARGS"))) {
    text += "\r\n   Args:\r\n";
    for (std::size_t i = 0; i < args->size(); ++i) {
      const xb::Value& a = (*args)[i];
      text += fmt::format("     [{}] = {}   {}", i + 1, a.type_letter(), value_text(a));
      if (const auto inner = xb::Array::of(a)) text += fmt::format(" length: {}", inner->size());
      if (i + 1 < args->size()) text += "\r\n";
    }
  }
  return text;
}

void log_internal_error(std::string_view text) { xb::log_internal_error(text, program_path()); }

bool show_detail_error() {
  const xb::Value v = global_get("_QVL_LSHOWDETAILERROR");
  if (v.is_logical()) return v.as_bool();
  global_set("_QVL_LSHOWDETAILERROR", true);
  return true;
}

bool set_show_detail_error(const xb::Value& on) {
  const bool was = show_detail_error();
  if (on.is_logical()) global_set("_QVL_LSHOWDETAILERROR", on);
  return was;
}

void set_error_log_file(std::string_view file) {
  slot(Slot::error_log_file) = file.empty() ? beside_program("ErrorLog.htm") : std::string(file);
}

namespace {

void system_section(const Record& r) {
  const PlatformHooks& p = platform();
  const SystemFacts f = p.system_facts ? p.system_facts() : SystemFacts{};
  r.text_line("Workstation name...: " + (p.machine_name ? p.machine_name() : std::string()));
  r.text_line("Active user name...: " + (p.user_name ? p.user_name() : std::string()));
  // Missing processor values read as "" and 0.
  r.text_line(fmt::format("CPU type...........: {} [~{} MHz]", f.cpu_name.value_or(""),
                          f.cpu_mhz.value_or(0)));
  r.text_line(fmt::format("Hardware memory....: {} MB", f.memory_total_mb));
  r.text_line(fmt::format("Available memory...: {} MB", f.memory_available_mb));
  r.text_line("Current disk.......: " + f.current_drive);
  r.text_line("Current directory..: " + f.current_directory);
  r.text_line(fmt::format("Free disk space....: {} MB", std::llround(f.free_disk_mb)));
  r.line("");
  r.text_line("Operating system...: " + str_value(call_if("OS")));
  r.text_line("Velmora version....: " + velmora_version(0));
  r.text_line("Harbour version....: " + str_value(call_if("VERSION")));
  r.text_line("Harbour built on...: " + str_value(call_if("HB_BUILDDATE")));
  r.text_line("C/C++ compiler.....: " + str_value(call_if("HB_COMPILER")));
  r.text_line(std::string("Multi Threading....: ") + (call_if("HB_MTVM").as_bool() ? "YES" : "NO"));
  r.text_line(std::string("VM Optimization....: ") +
              (call_if("HB_VMMODE").as_int() == 1 ? "YES" : "NO"));
  if (xb::function_exists("SELECT")) {
    r.line("");
    r.text_line("Current Work Area..: " + str_value(xb::call("SELECT")));
  }
}

void environment_section(const Record& r) {
  using xb::SetId;
  struct Line {
    std::string_view label;
    SetId set;
    bool on_off;
  };
  static constexpr Line before_century[] = {
      {"SET ALTERNATE......: ", SetId::Alternate, true},
      {"SET ALTFILE........: ", SetId::AltFile, false},
      {"SET AUTOPEN........: ", SetId::AutOpen, true},
      {"SET AUTORDER.......: ", SetId::AutOrder, false},
      {"SET AUTOSHARE......: ", SetId::AutoShare, false},
  };
  static constexpr Line after_century[] = {
      {"SET COUNT..........: ", SetId::AutoShare, false},
      {"SET DATE FORMAT....: ", SetId::DateFormat, false},
      {"SET DBFLOCKSCHEME..: ", SetId::DbFlockScheme, false},
      {"SET DEBUG..........: ", SetId::Debug, true},
      {"SET DECIMALS.......: ", SetId::Decimals, false},
      {"SET DEFAULT........: ", SetId::Default, false},
      {"SET DEFEXTENSIONS..: ", SetId::DefExtensions, true},
      {"SET DELETED........: ", SetId::Deleted, true},
      {"SET DELIMCHARS.....: ", SetId::DelimChars, false},
      {"SET DELIMETERS.....: ", SetId::Delimiters, true},
      {"SET DIRCASE........: ", SetId::DirCase, false},
      {"SET DIRSEPARATOR...: ", SetId::DirSeparator, false},
  };
  static constexpr Line after_eol[] = {
      {"SET EPOCH..........: ", SetId::Epoch, false},
  };
  static constexpr Line after_error_log[] = {
      {"SET EXACT..........: ", SetId::Exact, true},
      {"SET EXCLUSIVE......: ", SetId::Exclusive, true},
      {"SET EXTRA..........: ", SetId::Extra, true},
      {"SET EXTRAFILE......: ", SetId::ExtraFile, false},
      {"SET FILECASE.......: ", SetId::FileCase, false},
      {"SET FIXED..........: ", SetId::Fixed, true},
      {"SET FORCEOPT.......: ", SetId::ForceOpt, true},
      {"SET HARDCOMMIT.....: ", SetId::Hardcommit, true},
      {"SET IDLEREPEAT.....: ", SetId::IdleRepeat, true},
      {"SET LANGUAGE.......: ", SetId::Language, false},
      {"SET MARGIN.........: ", SetId::Margin, false},
      {"SET MBLOCKSIZE.....: ", SetId::MBlockSize, false},
      {"SET MFILEEXT.......: ", SetId::MFileExt, false},
      {"SET OPTIMIZE.......: ", SetId::Optimize, true},
      {"SET PATH...........: ", SetId::Path, false},
      {"SET PRINTER........: ", SetId::Printer, true},
      {"SET PRINTFILE......: ", SetId::PrintFile, false},
      {"SET SOFTSEEK.......: ", SetId::SoftSeek, true},
      {"SET TRIMFILENAME...: ", SetId::TrimFileName, false},
      {"SET UNIQUE.........: ", SetId::Unique, true},
  };
  auto write = [&](std::span<const Line> lines) {
    for (const Line& l : lines)
      r.text_line(std::string(l.label) + str_value(xb::set_value(l.set), l.on_off));
  };
  write(before_century);
  r.text_line(std::string("SET CENTURY........: ") + (xb::set_century() ? "ON" : "OFF"));
  write(after_century);
  const std::string_view eol = xb::set_eol();
  r.text_line(fmt::format("SET EOL............: {}",
                          eol.empty() ? 0 : static_cast<unsigned char>(eol.front())));
  write(after_eol);
  r.text_line("SET ERRORLOG.......: " + str_value(slot(Slot::error_log_file)));
  write(after_error_log);
}

void work_area_section(const Record& r) {
  if (!xb::function_exists("ALIAS")) return;
  const xb::Value selected = call_if("SELECT");
  for (int area = 1; area <= 255; ++area) {
    const std::string alias = xb::call("ALIAS", area).to_std_string();
    if (alias.empty()) continue;
    call_if("DBSELECTAREA", {area});
    r.text_line(fmt::format("Work Area No ......: {}", area));
    r.text_line("Alias .............: " + alias);
    auto line_of = [&](std::string_view label, std::string_view function,
                       std::initializer_list<xb::Value> args = {}) {
      if (xb::function_exists(function))
        r.text_line(std::string(label) + str_value(call_if(function, args)));
    };
    line_of("Current Recno .....: ", "RECNO");
    line_of("Current Filter ....: ", "DBFILTER");
    line_of("Relation Exp. .....: ", "DBRELATION");
    line_of("Index Order .......: ", "INDEXORD");
    line_of("Active Key ........: ", "INDEXKEY", {0});
    r.line("");
  }
  if (!selected.is_nil()) call_if("DBSELECTAREA", {selected});
}

void internal_section(const Record& r, const xb::Value& error) {
  r.text_line("Subsystem Call ....: " + str_value(field(error, "SUBSYSTEM")));
  r.text_line("System Code .......: " + str_value(field(error, "SUBCODE")));
  r.text_line("Default Status ....: " + str_value(xb::Value(field(error, "CANDEFAULT").as_bool())));
  r.text_line("Description .......: " + str_value(field(error, "DESCRIPTION")));
  if (const std::string file = str_value(field(error, "FILENAME")); !file.empty())
    r.text_line("Involved File .....: " + file);
  if (const std::string operation = str_value(field(error, "OPERATION")); !operation.empty())
    r.text_line("Operation .........: " + operation);
  if (const auto os = field(error, "OSCODE").as_int(); os != 0)
    r.text_line("OS Error Code .....: " + os_error_description(os));
}

void memvar_section(const Record& r) {
  auto write = [&](const std::vector<xb::MemvarEntry>& vars) {
    for (const xb::MemvarEntry& m : vars) {
      if (m.name.starts_with("_")) continue;  // the toolkit's own, and the application's opt-out
      const char letter = m.value.type_letter();
      if (std::string_view("CMNDTL").find(letter) == std::string_view::npos) continue;
      r.text_line(fmt::format("     {} TYPE {} [{}]", m.name, letter, value_text(m.value)));
    }
  };
  write(xb::public_memvars());
  const std::vector<xb::MemvarEntry> privates = xb::private_memvars();
  write(privates);
  if (!privates.empty()) r.line("");
}

}  // namespace

void write_error_details(const xb::Value& handle, const xb::Value& error) {
  if (!details_pending) return;
  details_pending = false;
  const Record r(handle);
  r.section(" System Information ", [&] { system_section(r); });
  r.section(" Environmental Information ", [&] { environment_section(r); });
  r.section(" Detailed Work Area Items ", [&] { work_area_section(r); });
  r.section(" Internal Error Handling Information ", [&] { internal_section(r, error); });
  r.section(" Available Memory Variables ", [&] { memvar_section(r); });
}

namespace {

bool main_form_exists() {
  for (int i = 1; i <= Form::count(); ++i)
    if (Form(i).in_use() && Form(i).type().as_string() == "A") return true;
  return false;
}

// An alert cannot be activated from a form's focus events; the stop box can.
bool alert_allowed() {
  const std::string_view event = slot(Slot::this_event_type).as_string();
  return event != "WINDOW_GOTFOCUS" && event != "WINDOW_LOSTFOCUS" && core_hooks().alert_stop;
}

std::string with_line_breaks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ';')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

}  // namespace

void show_error(const std::string& text, const xb::Value& error) {
  if (global_get("_QVL_ShowError").is_nil()) global_set("_QVL_ShowError", true);
  if (!global_get("_QVL_ShowError").as_bool()) return;
  global_set("_QVL_ShowError", false);
  // The window list of an external browse class: the release must not route to it.
  if (xb::memvar_exists("_ZLT_aControlhWnd")) xb::memvar_set("_ZLT_aControlhWnd", xb::Array());
  const auto display = xb::Array::of(slot(Slot::error_display));
  const xb::Value prefix = display ? display->item(1) : xb::Value();
  const xb::Value after = display ? display->item(2) : xb::Value();
  const xb::Value style = display ? display->item(3) : xb::Value(false);
  std::string shown;
  if (prefix.is_block()) {
    xb::Value empty("");
    shown = xb::eval_value(prefix, xb::Args(&empty, 1)).to_std_string();
  }
  const bool detailed = show_detail_error();
  shown += detailed ? text : error_message_text(error);
  if ((style.is_logical() && !style.as_bool()) || !alert_allowed()) {
    show_stop(with_line_breaks(shown), "Program Error");
  } else {
    if (!main_form_exists()) slot(Slot::main_required) = false;
    core_hooks().alert_stop(shown, detailed);
  }
  xb::set_error_level(1);
  if (after.is_block()) xb::eval_value(after);
  if (core_hooks().release_all_windows) core_hooks().release_all_windows();
  end_after_error();
}

xb::Value default_error(const xb::Value& error) {
  if (auto answer = recovered(error)) return *answer;
  if (!registry_installed() || writing_record) early_error(error);
  writing_record = true;
  const bool century = xb::dtoc(xb::today()).size() == 10;
  if (!century) xb::set_century(true);
  const Record r(html_error_log());
  std::string text;
  const xb::Outcome written = xb::catch_errors([&] { text = write_record(r, error); });
  if (written.broke && text.empty()) text = error_message_text(error);
  if (!century) xb::set_century(false);
  if (show_detail_error()) write_error_details(r.handle(), error);
  html_line(r.handle());
  r.raw("</div>");
  html_end(r.handle());
  writing_record = false;
  show_error(text, error);
  end_after_error();
}

namespace {

xb::Value cpu_info() {
  const SystemFacts f = platform().system_facts ? platform().system_facts() : SystemFacts{};
  return xb::Value::array({f.cpu_name ? xb::Value(*f.cpu_name) : xb::Value(),
                           f.cpu_mhz ? xb::Value(*f.cpu_mhz) : xb::Value()});
}
xb::Value default_error_export(const xb::Value& error) { return default_error(error); }
std::string error_message_export(const xb::Value& error) { return error_message_text(error); }
void show_error_export(std::string_view text, const xb::Value& error) {
  show_error(std::string(text), error);
}
bool show_detail_export(const xb::Value& on) { return set_show_detail_error(on); }
std::string str_value_export(const xb::Value& v, bool on_off) { return str_value(v, on_off); }

}  // namespace

const xb::Exports error_handler_exports{
    xb::function<default_error_export>("DEFERROR"),
    xb::function<error_message_export>("ERRORMESSAGE"),
    xb::function<show_error_export>("SHOWERROR"),
    xb::function<write_error_details>("ERRORLOG"),
    xb::function<show_detail_export>("_LSHOWDETAILERROR"),
    xb::function<set_error_log_file>("_SETERRORLOGFILE"),
    xb::function<os_error_description>("GETOSERRORDESCRIPTION"),
    xb::function<cpu_info>("GETCPUINFO"),
    xb::function<str_value_export>("STRVALUE"),
};

}  // namespace velmora
