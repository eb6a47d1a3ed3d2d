#include "windows/static_scan.hpp"

#include "xbase/array.hpp"
#include "xbase/object.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

constexpr std::string_view line_break = "\r\n";

void scan(std::string& out, const xb::Value& value, std::string_view prefix, int depth,
          const std::function<void()>& between) {
  if (between) between();
  const std::string indent(static_cast<std::size_t>(depth), ' ');
  if (depth > 50) {
    out += std::string(line_break) + indent + "Break on 50 nested loops" + std::string(line_break);
    return;
  }
  const char letter = value.type_letter();
  out += std::string(line_break) + indent + letter + " " + std::string(prefix);
  if (letter == 'A' || letter == 'O') {
    const std::size_t length =
        value.is_array() ? xb::Array::of(value)->size() : value.object_data()->ivars.size();
    out += " (Len = " + std::to_string(length) + ")";
  } else if (letter != 'U') {
    out += " " + xb::value_to_string(value);
  }
  auto items = xb::Array::of(value);
  if (!items) return;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const xb::Value& element = (*items)[i];
    if (element.identical(value)) {
      if (between) between();
      out += std::string(line_break) + " Direct reference to its container";
      continue;
    }
    scan(out, element, "[" + std::to_string(i + 1) + "]", depth + 1, between);
  }
}

}  // namespace

std::string scan_value(const xb::Value& value, std::string_view prefix,
                       const std::function<void()>& between) {
  std::string out;
  scan(out, value, prefix, 0, between);
  return out;
}

std::string static_report(std::size_t count, const std::function<xb::Value(std::size_t)>& value_of,
                          std::string_view program, const std::function<void()>& between) {
  std::string out = std::string(line_break) + "Statics variables:" + std::string(line_break) +
                    std::string(18, '=');
  std::size_t listed = 0;
  for (std::size_t k = 1; k <= count; ++k) {
    const xb::Value value = value_of(k);
    if (xb::is_empty(value)) continue;
    out += std::string(line_break) + std::to_string(k) + std::string(55, '-') + "> ";
    out += scan_value(value, "", between);
    ++listed;
  }
  out += std::string(line_break) + std::string(59, '-') + "> ";
  out += std::string(line_break) + "Amount = " + std::to_string(listed);
  out += std::string(line_break) + std::string(60, '=');
  out += std::string(line_break) + std::string(program);
  return out;
}

}  // namespace velmora
