/*
 * Turns values into JSON text and JSON text back into values. The encoder appends to one string
 * while it recurses through arrays and hashes, and its stack of open containers serves three ends:
 * spotting cycles, limiting depth and working out the indentation. The decoder moves a single
 * position over the text; the first character of a value picks the routine that reads it,
 * containers call back for their items one level deeper, and an empty optional carries a failure
 * up to the top. The exported functions at the end add argument handling, including whether text
 * left after the value is accepted.
 */
#include "xbase/json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "plain_text.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/hash.hpp"

namespace xb {
namespace {

// --- encoding ---------------------------------------------------------------------------------

class Encoder {
 public:
  // A negative indent counts as 0, which writes everything on one line.
  explicit Encoder(int indent) : indent_(std::max(indent, 0)) {}

  void value(const Value& v) {
    switch (v.type()) {
      case Type::Logical: out += v.as_bool() ? "true" : "false"; break;
      case Type::Number: {
        const std::string n = detail::plain_number(v);
        // A number for which plain_number gives no text is written as null, so the output stays
        // valid JSON.
        out += n.empty() ? "null" : n;
        break;
      }
      case Type::String: string(v.as_string()); break;
      case Type::Date:
      // JSON has no date type, so these are written as strings and decode as strings.
      case Type::Timestamp: string(*detail::plain_scalar(v)); break;
      case Type::Array: array(*v.array_data()); break;
      case Type::Hash: hash(*v.hash_data()); break;
      // NIL and the types not listed above become null.
      default: out += "null"; break;
    }
  }

  std::string out;

 private:
  // An array or hash already being written (it contains itself), or one nested too deep.
  bool refused(const Heap* h) const {
    // The stack holds just the containers still being written. An array that occurs twice side by
    // side is therefore written twice in full; one found inside itself becomes null.
    return open_.size() >= static_cast<std::size_t>(max_json_depth) ||
           std::find(open_.begin(), open_.end(), h) != open_.end();
  }

  void array(const ArrayData& a) {
    if (refused(&a)) {
      out += "null";
      return;
    }
    // Pushed before the items, because line_break() takes the nesting depth from the stack's size.
    open_.push_back(&a);
    out += '[';
    for (std::size_t i = 0; i < a.items.size(); ++i) {
      if (i) out += ',';
      line_break();
      value(a.items[i]);
    }
    close(']', a.items.empty());
  }

  void hash(const HashData& h) {
    if (refused(&h)) {
      out += "null";
      return;
    }
    open_.push_back(&h);
    out += '{';
    bool first = true;
    for (std::size_t i = 0; i < h.size(); ++i) {
      const auto& [key, item] = h.entry(i);
      // JSON names must be strings, so logical keys are spelled as the words true and false.
      const std::optional<std::string> name = key.is_logical()
                                                  ? std::string(key.as_bool() ? "true" : "false")
                                                  : detail::plain_scalar(key);
      // An entry whose key has no text is left out before its comma is written. That is why
      // `first` tracks what was written and not the index: if entry 0 is skipped, entry 1 must not
      // start with a comma.
      if (!name) continue;
      if (!first) out += ',';
      first = false;
      line_break();
      string(*name);
      out += indent_ ? ": " : ":";
      value(item);
    }
    close('}', first);
  }

  // Pops before breaking the line, so the bracket lines up with the line that opened it: with an
  // indent of 2, the items of the outermost array stand at 2 blanks and its bracket at 0. An empty
  // container stays "[]" or "{}".
  void close(char bracket, bool empty) {
    open_.pop_back();
    if (!empty) line_break();
    out += bracket;
  }

  void line_break() {
    if (!indent_) return;
    out += '\n';
    out.append(open_.size() * static_cast<std::size_t>(indent_), ' ');
  }

  void string(std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
      // Where char is signed, bytes from 0x80 up would be negative and would pass the test for
      // control characters below.
      const auto c = static_cast<unsigned char>(ch);
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
          } else {
            out += ch;
          }
      }
    }
    out += '"';
  }

  // The containers being written, outermost first.
  std::vector<const Heap*> open_;
  int indent_;
};

// --- decoding ---------------------------------------------------------------------------------

// A recursive-descent reader. Each nesting level costs one C++ frame, so the depth is bounded
// by max_json_depth; any failure makes the whole decode fail.
class Decoder {
 public:
  explicit Decoder(std::string_view text) : s_(text) {}

  // Reads one value and the blanks around it. Text after that is no failure here: for "1 x" used()
  // is 2 of 3, and the caller decides.
  std::optional<Value> document() {
    blanks();
    std::optional<Value> v = value(0);
    if (v) blanks();
    return v;
  }
  std::size_t used() const noexcept { return p_; }

 private:
  bool at_end() const noexcept { return p_ >= s_.size(); }
  // Answers NUL at the end, which no rule of the grammar accepts, so callers can test a character
  // without checking the end first.
  char peek() const noexcept { return at_end() ? '\0' : s_[p_]; }
  void blanks() {
    while (!at_end() && (s_[p_] == ' ' || s_[p_] == '\t' || s_[p_] == '\n' || s_[p_] == '\r')) ++p_;
  }
  // Matches a prefix and moves past it only on success. "truex" matches "true" and leaves the "x"
  // to whatever reads next.
  bool word(std::string_view w) {
    if (s_.substr(p_, w.size()) != w) return false;
    p_ += w.size();
    return true;
  }

  std::optional<Value> value(int depth) {
    // The outermost value has depth 0, and scalars are counted like containers.
    if (depth >= max_json_depth) return std::nullopt;
    switch (peek()) {
      case '{': return object(depth);
      case '[': return array(depth);
      case '"': {
        std::optional<std::string> s = string();
        if (!s) return std::nullopt;
        return Value(*s);
      }
      case 't': return word("true") ? std::optional<Value>(true) : std::nullopt;
      case 'f': return word("false") ? std::optional<Value>(false) : std::nullopt;
      case 'n': return word("null") ? std::optional<Value>(Value()) : std::nullopt;
      // Any other character, and the end of the text, fails in number() for want of a digit.
      default: return number();
    }
  }

  // Items separated by commas up to the closing bracket; `item` reads one and answers
  // whether it could.
  template <class Item>
  bool items(char close, Item&& item) {
    ++p_;  // the opening bracket
    blanks();
    if (peek() == close) {
      ++p_;
      return true;
    }
    // After a comma another item must follow, so "[1,]" fails when the item reader meets the
    // bracket.
    for (;;) {
      blanks();
      if (!item()) return false;
      blanks();
      if (peek() == close) {
        ++p_;
        return true;
      }
      if (peek() != ',') return false;
      ++p_;
    }
  }

  std::optional<Value> array(int depth) {
    Array a;
    // A failed item gives up the whole array, including what was already collected.
    const bool ok = items(']', [&] {
      std::optional<Value> item = value(depth + 1);
      if (item) a.push_back(std::move(*item));
      return item.has_value();
    });
    return ok ? std::optional<Value>(a.value()) : std::nullopt;
  }

  std::optional<Value> object(int depth) {
    Hash h;
    const bool ok = items('}', [&] {
      // Names must be quoted, and this check also makes sure string() starts on a quote, which it
      // skips unseen.
      if (peek() != '"') return false;
      std::optional<std::string> key = string();
      if (!key) return false;
      blanks();
      if (peek() != ':') return false;
      ++p_;
      blanks();
      std::optional<Value> item = value(depth + 1);
      if (item) h.set(Value(*key), std::move(*item));
      return item.has_value();
    });
    return ok ? std::optional<Value>(h.value()) : std::nullopt;
  }

  std::optional<unsigned> hex4() {
    if (s_.size() - p_ < 4) return std::nullopt;
    unsigned u = 0;
    const auto [end, ec] = std::from_chars(s_.data() + p_, s_.data() + p_ + 4, u, 16);
    // from_chars stops at the first character that is not a hex digit, so "12G4" converts without
    // an error; comparing the end pointer is what refuses it.
    if (ec != std::errc() || end != s_.data() + p_ + 4) return std::nullopt;
    p_ += 4;
    return u;
  }

  // \uXXXX, with a surrogate pair joined; a lone surrogate is malformed.
  std::optional<unsigned> code_point() {
    std::optional<unsigned> u = hex4();
    if (!u || (*u >= 0xDC00 && *u <= 0xDFFF)) return std::nullopt;
    if (*u < 0xD800 || *u > 0xDBFF) return u;
    if (!word("\\u")) return std::nullopt;
    std::optional<unsigned> low = hex4();
    if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
    return 0x10000 + ((*u - 0xD800) << 10) + (*low - 0xDC00);
  }

  // Writes a code point in one to four bytes, with six bits in each byte after the first: 0x20AC
  // becomes E2 82 AC. Surrogates were refused or joined by code_point() before this.
  static void put_utf8(std::string& out, unsigned u) {
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | u >> 6);
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      out += static_cast<char>(0xE0 | u >> 12);
      out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | u >> 18);
      out += static_cast<char>(0x80 | (u >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }

  // Expects the position on the opening quote and leaves it after the closing one. Bytes outside
  // escapes are copied without a UTF-8 check.
  std::optional<std::string> string() {
    ++p_;  // "
    std::string out;
    while (!at_end()) {
      const char c = s_[p_++];
      if (c == '"') return out;
      // Raw control characters, line ends included, must be escaped in JSON. The cast keeps bytes
      // from 0x80 up from being taken for them.
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash as the last character has nothing to escape, and reading on would pass the
      // end.
      if (at_end()) return std::nullopt;
      switch (s_[p_++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          const std::optional<unsigned> u = code_point();
          if (!u) return std::nullopt;
          put_utf8(out, *u);
          break;
        }
        default: return std::nullopt;
      }
    }
    // The text ran out before the closing quote.
    return std::nullopt;
  }

  // Answers how many digits were passed, so that number() can refuse "1." and "1e" on a count of
  // 0.
  std::size_t digits() {
    const std::size_t from = p_;
    while (!at_end() && s_[p_] >= '0' && s_[p_] <= '9') ++p_;
    return p_ - from;
  }

  std::optional<Value> number() {
    const std::size_t from = p_;
    if (peek() == '-') ++p_;
    const std::size_t whole = p_;
    const std::size_t whole_digits = digits();
    // A leading zero must stand alone: "0" and "0.5" are fine, "01" and "-" are refused.
    if (whole_digits == 0 || (whole_digits > 1 && s_[whole] == '0')) return std::nullopt;
    std::size_t decimals = 0;
    if (peek() == '.') {
      ++p_;
      decimals = digits();
      if (decimals == 0) return std::nullopt;
    }
    bool exponent = false;
    if (peek() == 'e' || peek() == 'E') {
      exponent = true;
      ++p_;
      if (peek() == '+' || peek() == '-') ++p_;
      if (digits() == 0) return std::nullopt;
    }
    const char* first = s_.data() + from;
    const char* last = s_.data() + p_;
    // Whole numbers take the integer path, which keeps values such as 9007199254740993 exact where
    // a double could not. One too large for 64 bits falls through to the double below.
    if (!decimals && !exponent) {
      std::int64_t i = 0;
      const auto [end, ec] = std::from_chars(first, last, i);
      if (ec == std::errc() && end == last) return Value(static_cast<long long>(i));
    }
    double d = 0;
    const auto [end, ec] = std::from_chars(first, last, d);
    // Out of range (1e400, 1e-400) is refused rather than rounded to a number it is not.
    if (end != last || ec != std::errc() || !std::isfinite(d)) return std::nullopt;
    // The decimals written in the text go with the number, at most 20 of them: "1.50" carries 2.
    // With an exponent the count says nothing about the value, so it stays unset.
    return Value::number(
        d, NumberFormat::unset,
        exponent ? NumberFormat::unset : static_cast<int>(std::min<std::size_t>(decimals, 20)));
  }

  std::string_view s_;
  // Moves forward only, and stays at or below the text's size; the subtraction in hex4() depends
  // on that.
  std::size_t p_ = 0;
};

}  // namespace

std::string json_encode(const Value& v, int indent) {
  Encoder e(indent);
  e.value(v);
  return std::move(e.out);
}

std::optional<JsonDecoded> json_decode(std::string_view text) {
  Decoder d(text);
  std::optional<Value> v = d.document();
  if (!v) return std::nullopt;
  // used() counts the blanks after the value too, so a caller can compare it with the text's size.
  return JsonDecoded{std::move(*v), d.used()};
}

namespace {

// HB_JSONENCODE(x, [lHuman | nIndent]): .T. indents by two blanks.
std::string encode_function(const Value& v, const Value& human) {
  // Clamped to 0..16 before narrowing, so a huge number cannot wrap around in the cast to int.
  const int indent = human.is_number()
                         ? static_cast<int>(std::clamp<std::int64_t>(human.as_int(), 0, 16))
                         : (human.as_bool() ? 2 : 0);
  return json_encode(v, indent);
}

// HB_JSONDECODE(cText): the value, or NIL. HB_JSONDECODE(cText, @xValue): the value goes into
// xValue and the answer is the number of bytes used, 0 when the text is malformed.
Value decode_function(std::string_view text, Ref result) {
  std::optional<JsonDecoded> d = json_decode(text);
  // With a reference, text after the value is accepted and the count tells where it starts, so
  // values placed one after another can be read in turn. A malformed text sets NIL and answers 0.
  if (result.is_reference()) {
    result.set(d ? d->value : Value());
    return static_cast<std::int64_t>(d ? d->used : 0);
  }
  // Without a reference the value must fill the whole text. A valid "null" also answers NIL here;
  // the reference form tells the two apart by its count.
  if (!d || d->used != text.size()) return {};
  return d->value;
}

}  // namespace

const Exports exports{
    function<encode_function>("HB_JSONENCODE"),
    function<decode_function>("HB_JSONDECODE"),
};

}  // namespace xb
