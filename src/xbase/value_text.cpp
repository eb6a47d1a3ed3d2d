// Values as text and their plain properties: HB_VALTOSTR, HB_VALTOEXP, VALTYPE, LEN, EMPTY.
#include <vector>

#include <fmt/format.h>

#include "error_arguments.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/hash.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

bool is_control(char c) noexcept {
  // Plain char may be signed, so byte 0xE9 would be negative, compare below 32 and pass for a
  // control character. As unsigned it is 233 and is kept as text.
  const auto b = static_cast<unsigned char>(c);
  return b < 32 || b == 127;
}

/// e"..." with C escapes, for strings holding control characters (or every kind of quote).
std::string escaped(std::string_view s) {
  std::string out = "e\"";
  for (char c : s) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        if (is_control(c)) {
          // Two hex digits, padded with a zero: byte 1 becomes \x01.
          fmt::format_to(std::back_inserter(out), "\\x{:02X}", static_cast<unsigned char>(c));
        } else {
          out += c;
        }
    }
  }
  return out += '"';
}

/// A string literal for s: "..." when it can, then '...', then [...], then e"...".
std::string quoted(std::string_view s) {
  if (std::any_of(s.begin(), s.end(), is_control)) return escaped(s);
  const auto lacks = [s](char c) { return s.find(c) == std::string_view::npos; };
  // Each form is taken only when its closing delimiter is absent from s. The text say "hi" fails
  // this test and comes out as 'say "hi"'; with an apostrophe in it as well, it goes into square
  // brackets.
  if (lacks('"')) return fmt::format("\"{}\"", s);
  if (lacks('\'')) return fmt::format("'{}'", s);
  // Only "]" would end this literal early, so a "[" inside s does no harm.
  if (lacks(']')) return fmt::format("[{}]", s);
  return escaped(s);
}

std::string symbol_text(const Value& v) {
  const Symbol* s = v.as_symbol();
  // A value without a symbol behind it still gives text, "@()".
  return s ? "@" + s->name + "()" : "@()";
}

/// HB_VALTOEXP with the containers being written, so that a cycle ends in "{...}".
class ExpressionWriter {
 public:
  // Appends the literal for v to out and calls itself through write_array and write_hash for
  // nested values. Nothing already in out is touched, so one string serves the whole tree.
  void write(const Value& v, std::string& out) {
    switch (v.type()) {
      case Type::Array: return write_array(v, out);
      case Type::Hash: return write_hash(v, out);
      case Type::Block: out += v.block_data()->text(); return;
      case Type::Object: out += fmt::format("<object {}>", class_name(v)); return;
      case Type::Pointer: out += fmt::format("<pointer {}>", v.as_pointer()); return;
      case Type::Symbol: out += symbol_text(v); return;
      case Type::String: out += quoted(v.as_string()); return;
      case Type::Date:
        // An empty date is spelled out as 0d00000000, which keeps the eight digits of the literal.
        out += "0d" + (v.as_date().empty() ? std::string(8, '0') : dtos(v.as_date()));
        return;
      case Type::Timestamp: out += "t\"" + tstostr(v.as_timestamp()) + '"'; return;
      case Type::Number: out += number_to_string(v); return;
      // NIL and logicals end here: their plain text, NIL or .T., is also their expression.
      default: out += value_to_string(v); return;
    }
  }

 private:
  // open_ is the path from the outermost container to the one being written, compared by address.
  // False means the container is already on that path; the caller then writes the marker and must
  // not pop, since nothing was pushed.
  bool entered(const void* container) {
    if (std::find(open_.begin(), open_.end(), container) != open_.end()) return false;
    open_.push_back(container);
    return true;
  }

  void write_array(const Value& v, std::string& out) {
    ArrayData* a = v.array_data();
    if (!entered(a)) {
      out += "{...}";
      return;
    }
    out += '{';
    for (std::size_t i = 0; i < a->items.size(); ++i) {
      if (i) out += ", ";
      write(a->items[i], out);
    }
    out += '}';
    // Leaving the path lets the same array be written again beside itself: with a = {1}, the array
    // {a, a} gives "{{1}, {1}}". Without the pop the second one would look like a cycle.
    open_.pop_back();
  }

  void write_hash(const Value& v, std::string& out) {
    HashData* h = v.hash_data();
    if (!entered(h)) {
      out += "{...}";
      return;
    }
    out += '{';
    // An empty hash becomes "{=>}", which tells it from the empty array "{}".
    if (h->size() == 0) out += "=>";
    for (std::size_t i = 0; i < h->size(); ++i) {
      if (i) out += ", ";
      write(h->entry(i).first, out);
      out += "=>";
      write(h->entry(i).second, out);
    }
    out += '}';
    open_.pop_back();
  }

  std::vector<const void*> open_;
};

}  // namespace

// Plain text without quotes or delimiters. Types with no case here, such as arrays, hashes, blocks
// and objects, give an empty string.
std::string value_to_string(const Value& v) {
  switch (v.type()) {
    case Type::Nil: return "NIL";
    case Type::Logical: return v.as_bool() ? ".T." : ".F.";
    case Type::Number: return str(v);
    case Type::String: return std::string(v.as_string());
    case Type::Date: return dtoc(v.as_date());
    case Type::Timestamp: return ttoc(v.as_timestamp());
    case Type::Pointer: return fmt::format("{}", v.as_pointer());
    case Type::Symbol: return symbol_text(v);
    default: return {};
  }
}

std::string value_to_expression(const Value& v) {
  std::string out;
  // A new writer for each call starts with an empty path, so no container of an earlier call is
  // taken for an open one.
  ExpressionWriter().write(v, out);
  return out;
}

// Emptiness depends on the type: zero, false, a null pointer or a container without elements.
// Blocks, objects and symbols fall to the default and are never empty.
bool is_empty(const Value& v) noexcept {
  switch (v.type()) {
    case Type::Nil: return true;
    case Type::Logical: return !v.as_bool();
    case Type::Number: return v.as_double() == 0;
    case Type::String: {
      const std::string_view s = v.as_string();
      // A string of nothing but spaces, tabs and line ends counts as empty, as does one of length
      // 0. Other characters, a zero byte included, make it non-empty.
      return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
    }
    case Type::Date: return v.as_date().empty();
    case Type::Timestamp: return v.as_timestamp().empty();
    case Type::Array: return v.array_data()->items.empty();
    case Type::Hash: return v.hash_data()->size() == 0;
    case Type::Pointer: return v.as_pointer() == nullptr;
    default: return false;
  }
}

namespace {

/// VALTYPE answers shared one-letter strings: asking for a type allocates nothing.
Value value_type(const Value& v) {
  // order and letters run in parallel and must change together: "N" is at index 2 in both. A
  // letter not found in order falls back to index 0, "U".
  static constexpr std::string_view order = "ULNCMDTAHBOPS";
  static const Value letters[] = {"U", "L", "N", "C", "M", "D", "T", "A", "H", "B", "O", "P", "S"};
  const std::size_t i = order.find(v.type_letter());
  return letters[i == std::string_view::npos ? 0 : i];
}

// Strings count bytes, arrays elements and hashes pairs. The data pointers double as type tests,
// so a value that is none of these reaches the argument error.
Value length(const Value& v) {
  if (v.is_string()) return Value(static_cast<long long>(v.as_string().size()));
  if (const ArrayData* a = v.array_data()) return Value(static_cast<long long>(a->items.size()));
  if (const HashData* h = v.hash_data()) return Value(static_cast<long long>(h->size()));
  return detail::refuse(1111, "LEN", {v});
}

bool empty_function(const Value& v) { return is_empty(v); }
std::string value_to_string_function(const Value& v) { return value_to_string(v); }
std::string value_to_expression_function(const Value& v) { return value_to_expression(v); }

}  // namespace

const Exports exports{
    function<value_type>("VALTYPE"),
    function<length>("LEN"),
    function<empty_function>("EMPTY"),
    function<value_to_string_function>("HB_VALTOSTR"),
    function<value_to_expression_function>("HB_VALTOEXP"),
};

}  // namespace xb
