#include "settings/ini_values.hpp"

#include <cmath>
#include <string>

#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

bool is_error_object(const xb::Value& v) {
  return v.is_object() && xb::ascii_upper(xb::class_name(v)) == "ERROR";
}

std::string number_text(const xb::Value& n) {
  const double d = n.as_double();
  const bool whole = std::isfinite(d) && d == std::trunc(d);
  return std::string(xb::trim_left(xb::str(n, 20, whole ? 0 : xb::set_decimals())));
}

std::string length_field(std::size_t n) { return xb::str(xb::Value(static_cast<long long>(n)), 4); }

// The encoding, and whether every length fitted its field.
struct Encoded {
  std::string text;
  bool fits = true;
};

// Deeper than this, an array holds itself: it cannot be stored.
constexpr int deepest_nesting = 64;

Encoded encode(const xb::Array& a, int depth = 0);

Encoded element_text(const xb::Value& v, int depth) {
  if (const auto nested = xb::Array::of(v)) {
    if (depth >= deepest_nesting) return Encoded{.text = "A   0", .fits = false};
    return encode(*nested, depth + 1);
  }
  Encoded e;
  const std::string text = ini_text(v);
  e.fits = text.size() <= encoded_length_limit;
  e.text = std::string(1, v.type_letter()) + length_field(text.size()) + text;
  return e;
}

Encoded encode(const xb::Array& a, int depth) {
  Encoded content;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Encoded e = element_text(a[i], depth);
    content.fits = content.fits && e.fits;
    content.text += e.text;
  }
  content.fits = content.fits && content.text.size() <= encoded_length_limit;
  content.text = "A" + length_field(content.text.size()) + content.text;
  return content;
}

// A four-place length field at `at`, when it is one and what it counts lies within the text.
std::optional<std::size_t> read_length(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  const std::string_view field = xb::all_trim(text.substr(at, 4));
  if (field.empty()) return std::nullopt;
  std::size_t n = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  if (at + 4 + n > text.size()) return std::nullopt;
  return n;
}

// The elements of a content, appended to `out`; stops at damage.
void decode_content(std::string_view content, const xb::Array& out, int depth) {
  std::size_t at = 0;
  while (at < content.size()) {
    const char letter = content[at];
    const auto length = read_length(content, at + 1);
    if (!length) return;
    const std::string_view text = content.substr(at + 5, *length);
    if (letter == 'A') {
      if (depth > deepest_nesting) return;  // nesting that deep is damage, not data
      xb::Array nested;
      decode_content(text, nested, depth + 1);
      out.push_back(nested);
    } else {
      out.push_back(ini_value(text, std::string_view(&letter, 1)));
    }
    at += 5 + *length;
  }
}

}  // namespace

std::string ini_text(const xb::Value& v) {
  if (v.is_nil() || is_error_object(v)) return "NIL";
  if (v.is_string()) return v.to_std_string();
  if (v.is_number()) return number_text(v);
  if (v.is_date()) return xb::dtos(v.as_date());
  if (v.is_logical()) return v.as_bool() ? "T" : "F";
  if (const auto a = xb::Array::of(v)) return encode(*a).text;
  if (v.is_block()) return "{|| ... }";
  if (v.is_object()) return "{" + std::string(xb::class_name(v)) + "}";
  return "";
}

std::optional<std::string> storable_ini_text(const xb::Value& v) {
  if (const auto a = xb::Array::of(v)) {
    Encoded e = encode(*a);
    if (!e.fits) return std::nullopt;
    return std::move(e.text);
  }
  return ini_text(v);
}

xb::Value ini_value(std::string_view text, std::string_view type) {
  const std::string t = xb::ascii_upper(xb::all_trim(type));
  if (t == "C" || t == "M") return xb::Value(text);
  if (t == "N") return xb::val(text);
  if (t == "D") return xb::Value(xb::stod(text));
  if (t == "L") return xb::Value(text == "T");
  if (t == "A") return text_to_array(text);
  return {};
}

std::string array_to_text(const xb::Array& a) { return encode(a).text; }

xb::Array text_to_array(std::string_view text) {
  xb::Array out;
  if (text.empty() || text[0] != 'A') return out;
  const auto length = read_length(text, 1);
  if (!length) return out;
  decode_content(text.substr(5, *length), out, 0);
  return out;
}

}  // namespace velmora

namespace velmora {
namespace {

std::string atoc_export(const xb::Value& a) {
  const auto array = xb::Array::of(a);
  return array ? array_to_text(*array) : std::string();
}

}  // namespace

const xb::Exports ini_value_exports{
    xb::function<ini_text>("XCHAR"),
    xb::raw("XVALUE", [](xb::Args a) { return ini_value(a[0].as_string(), a[1].as_string()); }),
    xb::function<atoc_export>("ATOC"),
    xb::raw("CTOA", [](xb::Args a) { return xb::Value(text_to_array(a[0].as_string())); }),
};

}  // namespace velmora
