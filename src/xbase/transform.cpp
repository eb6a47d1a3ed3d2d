// TRANSFORM: a value shown through a picture of "@" functions and a template. Pure text work:
// it reads SETs but calls nothing of the system, so that a fuzzer can drive it.
#include <algorithm>
#include <charconv>

#include "error_arguments.hpp"
#include "number_format.hpp"
#include "xbase/codepage.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/operators.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

struct Picture {
  std::string functions;   // upper-cased function letters, without "S" and its digits
  std::string_view mask;   // the template
  std::size_t scroll = 0;  // @S<n>: the width shown; 0 for all of it

  bool has(char f) const noexcept { return functions.find(f) != std::string::npos; }
};

/// "@" functions up to the first blank, then the template; without "@" it is all template.
Picture parse_picture(std::string_view picture) {
  Picture p;
  if (picture.empty() || picture.front() != '@') {
    p.mask = picture;
    return p;
  }
  const std::size_t blank = picture.find(' ');
  const std::string_view functions =
      picture.substr(1, blank == std::string_view::npos ? blank : blank - 1);
  if (blank != std::string_view::npos) p.mask = picture.substr(blank + 1);
  for (std::size_t i = 0; i < functions.size(); ++i) {
    const char f = static_cast<char>(std::toupper(static_cast<unsigned char>(functions[i])));
    if (f != 'S') {
      p.functions += f;
      continue;
    }
    std::size_t end = i + 1;
    while (end < functions.size() && functions[end] >= '0' && functions[end] <= '9') ++end;
    std::uint64_t n = 0;
    std::from_chars(functions.data() + i + 1, functions.data() + end, n);
    p.scroll = static_cast<std::size_t>(std::min<std::uint64_t>(n, detail::max_string_length));
    i = end - 1;
  }
  return p;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// --- characters, dates, timestamps -----------------------------------------------------------

bool character_slot(char t) noexcept {
  return t == '!' || t == 'A' || t == 'N' || t == 'X' || t == '9' || t == '#' || t == 'L' ||
         t == 'Y';
}

char upper_char(char c) noexcept {
  return static_cast<char>(current_codepage().upper(static_cast<unsigned char>(c)));
}

/// What a template position makes of a character: "!" upper-cases, "Y" gives Y or N.
char through_slot(char c, char t, bool upper) noexcept {
  if (t == 'Y') return upper_char(c) == 'Y' || upper_char(c) == 'T' ? 'Y' : 'N';
  return t == '!' || upper ? upper_char(c) : c;
}

/// A template over text. With "R" the literals are inserted between the characters and the
/// result is as long as the template; without it they stand in place of the characters, and
/// the result is no longer than either.
std::string apply_mask(std::string_view text, std::string_view mask, bool insert, bool upper) {
  std::string out;
  if (insert) {
    std::size_t k = 0;
    for (char t : mask) {
      if (!character_slot(t)) {
        out += t;
        continue;
      }
      out += through_slot(k < text.size() ? text[k] : ' ', t, upper);
      ++k;
    }
    return out;
  }
  const std::size_t n = std::min(text.size(), mask.size());
  for (std::size_t i = 0; i < n; ++i)
    out += character_slot(mask[i]) ? through_slot(text[i], mask[i], upper) : mask[i];
  return out;
}

/// The template of SET DATE FORMAT: each date letter becomes "9".
std::string date_mask(std::string_view format) {
  std::string mask(format);
  for (char& c : mask)
    if (std::string_view("dDmMyY").find(c) != std::string_view::npos) c = '9';
  return mask;
}

std::string_view british_format() noexcept { return set_century() ? "dd/mm/yyyy" : "dd/mm/yy"; }

std::string transform_characters(std::string_view s, const Picture& p) {
  const bool upper = p.has('!');
  std::string out;
  if (!p.mask.empty()) {
    out = apply_mask(s, p.mask, p.has('R'), upper);
  } else if (p.has('D') || p.has('E')) {
    out = apply_mask(s, date_mask(p.has('E') ? british_format() : set_date_format()), p.has('R'),
                     upper);
    // "E" reads the text as month first and shows the day first.
    if (p.has('E') && out.size() >= 5) {
      std::swap_ranges(out.begin(), out.begin() + 2, out.begin() + 3);
    }
  } else {
    out = upper ? xb::upper(s) : std::string(s);
  }
  if (p.has('Z')) out = blanks(out.size());
  return out;
}

std::string transform_text_of(std::string text, const Picture& p) {
  if (!p.mask.empty()) text = apply_mask(text, p.mask, p.has('R'), p.has('!'));
  if (p.has('Z')) text = blanks(text.size());
  return text;
}

std::string transform_date(Date d, const Picture& p) {
  return transform_text_of(p.has('E') ? date_to_text(d, british_format()) : dtoc(d), p);
}

std::string transform_timestamp(Timestamp t, const Picture& p) {
  return transform_text_of(p.has('E') ? ttoc(t, british_format()) : ttoc(t), p);
}

/// A logical fills the first "Y" (Y/N), "L" or "#" (T/F) of the template; with "R" every one
/// of them, and the literals around them stay.
std::string transform_logical(bool b, const Picture& p) {
  if (p.mask.empty()) return b ? "T" : "F";
  std::string out;
  for (char t : p.mask) {
    const bool slot = t == 'Y' || t == 'L' || t == '#';
    out += t == 'Y' ? (b ? 'Y' : 'N') : slot ? (b ? 'T' : 'F') : t;
    if (slot && !p.has('R')) break;
  }
  return out;
}

// --- numbers ---------------------------------------------------------------------------------

bool digit_slot(char t) noexcept { return t == '9' || t == '#' || t == '$' || t == '*'; }
bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

/// What a template comma shows after `out`: a comma behind a digit; behind the sign it takes
/// the sign's place and the sign moves right; behind a fill character that character.
void put_comma(std::string& out) {
  const char prev = out.empty() ? ' ' : out.back();
  if (is_digit(prev)) {
    out += ',';
  } else if (prev == '-') {
    out.back() = ' ';
    out += '-';
  } else {
    out += prev == '*' || prev == '$' ? prev : ' ';
  }
}

/// The number laid into the digit positions of a template. Integer digits go right-aligned
/// into the positions before the template's point, decimals into those after it; a number that
/// does not fit shows stars in every position.
std::string number_in_mask(detail::Decimal d, std::string_view mask, bool zero_fill) {
  const std::size_t point = mask.find('.');
  const std::size_t integer_end = point == std::string_view::npos ? mask.size() : point;
  const auto slots = [&](std::size_t from, std::size_t to) {
    return static_cast<std::size_t>(
        std::count_if(mask.begin() + from, mask.begin() + to, digit_slot));
  };
  const std::size_t integer_slots = slots(0, integer_end);
  const std::size_t decimals =
      point == std::string_view::npos
          ? 0
          : std::min<std::size_t>(slots(point + 1, mask.size()), detail::max_decimals);

  detail::round_decimal(d, static_cast<int>(decimals));
  std::string fixed;
  detail::append_fixed(fixed, d, static_cast<int>(decimals));
  const std::size_t dot = fixed.find('.');
  std::string integer = fixed.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : fixed.substr(dot + 1);
  // With no integer position the leading zero goes: 0.05 through ".99" is ".05".
  if (integer_slots == 0 && (integer == "0" || integer == "-0")) integer.pop_back();
  if (!d.finite || integer.size() > integer_slots) {
    integer.assign(integer_slots, '*');
    fraction.assign(decimals, '*');
  } else if (zero_fill) {
    integer = detail::zero_filled(blanks(integer_slots - integer.size()) + integer);
  } else {
    integer.insert(0, integer_slots - integer.size(), ' ');
  }

  std::string out;
  std::size_t ki = 0, kf = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char t = mask[i];
    if (i == point) {
      out += '.';
    } else if (i < integer_end && digit_slot(t)) {
      const char c = integer[ki++];
      out += c == ' ' && (t == '*' || t == '$') ? t : c;
    } else if (i < integer_end && t == ',') {
      put_comma(out);
    } else if (i > integer_end && digit_slot(t)) {
      out += kf < fraction.size() ? fraction[kf++] : '0';
    } else {
      out += t;
    }
  }
  return out;
}

void swap_separators(std::string& s) noexcept {
  for (char& c : s) c = c == '.' ? ',' : c == ',' ? '.' : c;
}

/// "(" puts the open parenthesis first; ")" just before the number.
void parenthesize(std::string& s, bool first) {
  std::replace(s.begin(), s.end(), '-', ' ');
  const std::size_t digits = s.find_first_not_of(' ');
  if (first && !s.empty()) {
    s[0] = '(';
  } else if (digits != std::string::npos && digits > 0) {
    s[digits - 1] = '(';
  } else {
    s.insert(0, 1, '(');
  }
  s += ')';
}

void left_justify(std::string& s) {
  const std::size_t lead = std::min(s.find_first_not_of(' '), s.size());
  s = s.substr(lead) + blanks(lead);
}

std::string transform_number(const Value& n, const Picture& p) {
  const double raw = n.as_double();
  const bool negative = raw < 0;
  const bool debit = p.has('X') && negative;
  const bool parens = negative && (p.has('(') || p.has(')'));
  const bool zero_fill = p.has('L') || p.has('0');
  detail::Decimal d = detail::decimal_of(n);
  if (debit) d.negative = false;

  std::string out;
  if (!p.mask.empty()) {
    out = number_in_mask(d, p.mask, zero_fill);
  } else {
    out = detail::number_text(debit ? negate(n) : n);
    if (zero_fill) out = detail::zero_filled(out);
  }
  if (parens) parenthesize(out, p.has('('));
  if (p.has('B')) left_justify(out);
  if (p.has('C') && raw > 0) out += " CR";
  if (debit) out += " DB";
  if (p.has('E')) swap_separators(out);
  if (p.has('Z') && raw == 0) out = blanks(out.size());
  return out;
}

std::string transform_with(const Value& v, const Picture& p) {
  switch (v.type()) {
    case Type::String: return transform_characters(v.as_string(), p);
    case Type::Number: return transform_number(v, p);
    case Type::Date: return transform_date(v.as_date(), p);
    case Type::Timestamp: return transform_timestamp(v.as_timestamp(), p);
    case Type::Logical: return transform_logical(v.as_bool(), p);
    default: return {};
  }
}

}  // namespace

std::string transform(const Value& value, std::string_view picture) {
  const Picture p = parse_picture(picture);
  std::string out = transform_with(value, p);
  if (p.scroll > 0 && out.size() > p.scroll) out.resize(p.scroll);
  return out;
}

std::string transform(const Value& value) { return transform(value, {}); }

void transform_fuzz_one(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t cut = std::min(rest.find('\0'), rest.size());
  const std::string_view text = rest.substr(0, cut);
  const std::string_view picture = cut < rest.size() ? rest.substr(cut + 1) : std::string_view();
  Value v;
  switch (data[0] % 6) {
    case 0: v = Value(text); break;
    case 1: v = val(text); break;
    case 2: v = Value(val(text).as_double() / 7); break;
    case 3: v = Value(ctod(text)); break;
    case 4: v = Value(!text.empty()); break;
    default: v = Value(parse_timestamp(text).value_or(Timestamp{})); break;
  }
  (void)transform(v, picture);
}

namespace {

Value transform_function(const Value& v, const Value& picture) {
  const Type t = v.type();
  const bool shown = t == Type::String || t == Type::Number || t == Type::Date ||
                     t == Type::Timestamp || t == Type::Logical;
  if (!shown || !(picture.is_string() || picture.is_nil()))
    return detail::refuse(1122, "TRANSFORM", {v, picture});
  return Value(transform(v, picture.as_string()));
}

}  // namespace

const Exports exports{
    function<transform_function>("TRANSFORM"),
};

}  // namespace xb
