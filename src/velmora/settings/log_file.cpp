#include "settings/log_file.hpp"

#include <string>

#include "core/names_list.hpp"
#include "core/platform.hpp"
#include "core/registry.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/files.hpp"
#include "xbase/hash.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

constexpr const char* log_file_global = "_QVL_LOGFILE";

std::string default_log_file() {
  const xb::Value set = global_get(log_file_global);
  return set.is_string() ? set.to_std_string() : beside_program("_MsgLog.txt");
}

// Where a line goes and whether it starts with a line end.
struct LogTarget {
  std::string file;
  bool line_end = true;
};

std::string in_program_folder(std::string file) {
  if (!file.empty() && file.find_first_of("\\/:") == std::string::npos) return beside_program(file);
  return file;
}

LogTarget target_of(const xb::Value& target) {
  LogTarget t{.file = default_log_file()};
  if (target.is_string()) {
    t.file = target.to_std_string();
  } else if (target.is_logical()) {
    t.line_end = target.as_bool();
  } else if (const auto a = xb::Array::of(target); a && !a->empty()) {
    const xb::Value first = a->item(1);
    const xb::Value second = a->item(2);
    if (first.is_logical()) {
      t.line_end = first.as_bool();
      if (second.is_string()) t.file = second.to_std_string();
    } else if (second.is_logical()) {
      t.line_end = second.as_bool();
      if (first.is_string()) t.file = first.to_std_string();
    }
  }
  t.file = in_program_folder(t.file);
  return t;
}

std::string date_text(xb::Date d) {
  if (d.empty()) return "  .  .    ";
  return xb::date_to_text(d, "DD.MM.YYYY");
}

std::size_t length_of(const xb::Value& v) {
  if (const auto a = xb::Array::of(v)) return a->size();
  if (const auto h = xb::Hash::of(v)) return h->size();
  return 0;
}

}  // namespace

std::string logged_text(const xb::Value& v) {
  if (v.is_string()) {
    const std::string_view s = xb::all_trim(v.as_string());
    return s.empty() ? "''" : std::string(s);
  }
  if (v.is_number()) return xb::number_to_string(v);
  if (v.is_logical()) return v.as_bool() ? ".T." : ".F.";
  if (v.is_date()) return date_text(v.as_date());
  if (v.is_array()) return "ARRAY[" + std::to_string(length_of(v)) + "]";
  if (v.is_hash()) return "HASH[" + std::to_string(length_of(v)) + "]";
  if (v.is_timestamp()) return xb::tstostr(v.as_timestamp());
  if (v.is_nil()) return "NIL";
  return std::string("'") + v.type_letter() + "'";
}

bool log_file(const xb::Value& target, xb::Args values) {
  if (!slot(Slot::error_log_active).as_bool()) return false;
  const LogTarget t = target_of(target);
  if (t.file.empty()) return true;
  std::string line;
  if (values.count() == 0) {
    line = "\r\n";
  } else {
    if (t.line_end) line = "\r\n";
    if (!(values.count() == 1 && values[0].is_nil() && t.line_end))
      for (std::size_t i = 0; i < values.count(); ++i) line += logged_text(values[i]) + "\t";
  }
  const xb::FileHandle h = xb::file_open(
      t.file, xb::file_mode::read_write | xb::file_mode::shared | xb::file_mode::create_keep);
  if (h < 0) return false;
  xb::file_seek(h, 0, 2);
  const bool written = xb::file_write(h, line) == line.size();
  return xb::file_close(h) && written;
}

xb::Value set_get_log_file(xb::Args args) {
  if (args.count() > 0) {
    global_set(log_file_global, args[0]);
    return args[0];
  }
  return global_get(log_file_global);
}

const xb::Exports log_file_exports{
    xb::raw("_LOGFILE", [](xb::Args a) { return xb::Value(log_file(a[0], a.from(1))); }),
    xb::function<set_get_log_file>("_SETGETLOGFILE"),
};

}  // namespace velmora
