// The report of the program's static variables, "checkstatic.txt" beside the program, written
// at the end of a run with SET DEBUG on.
#include <string>

#include "windows/message_loop.hpp"
#include "windows/static_scan.hpp"
#include "xbase/exports.hpp"
#include "xbase/files.hpp"
#include "xbase/statics.hpp"
#include "xbase/system.hpp"

namespace velmora {
namespace {

// Where SCAN writes: the report's file once the report has begun, else "checkstatic.txt".
std::string& report_file() {
  static std::string file;
  if (file.empty()) file = xb::split_file_name(xb::program_name()).folder + "checkstatic.txt";
  return file;
}

void append(const std::string& text) {
  const std::string before = xb::read_file(report_file()).value_or("");
  xb::write_file(report_file(), before + text);
}

}  // namespace

void check_static() {
  xb::file_erase(report_file());
  const std::string report = static_report(
      xb::static_count(), [](std::size_t n) { return xb::static_value(n); },
      xb::split_file_name(xb::program_name()).name +
          xb::split_file_name(xb::program_name()).extension,
      do_events);
  xb::write_file(report_file(), report);
}

namespace {

void scan_export(const xb::Value& value, std::string_view prefix) {
  append(scan_value(value, prefix, do_events));
}

long long statics_count() { return static_cast<long long>(xb::static_count()); }
xb::Value static_at(int n) {
  return n > 0 ? xb::static_value(static_cast<std::size_t>(n)) : xb::Value();
}

}  // namespace

const xb::Exports static_report_exports{
    xb::function<check_static>("CHECKSTATIC"),
    xb::function<scan_export>("SCAN"),
    xb::function<statics_count>("NSTATICS"),
    xb::function<static_at>("STATIC"),
};

}  // namespace velmora
