/*
 * Carries out the arithmetic, comparison and `$` operators on values of any kind. An operator
 * picks its work by the kinds of both operands; a pair it has no rule for raises an argument
 * error, and the value that comes back from the error takes the place of the result. Integer
 * arithmetic stays in integers until it overflows and then goes on in double. Comparisons meet in
 * ordered, which gives an order or nothing and raises no error itself, so that its callers can try
 * identity or raise the error under their own code. Strings there follow SET EXACT and the current
 * codepage.
 */
#include "xbase/operators.hpp"

#include <cmath>

#include "error_arguments.hpp"
#include "number_format.hpp"
#include "xbase/array.hpp"
#include "xbase/codepage.hpp"
#include "xbase/dates.hpp"
#include "xbase/error.hpp"
#include "xbase/hash.hpp"
#include "xbase/set.hpp"

namespace xb {
namespace {

constexpr std::uint8_t unset = NumberFormat::unset;

/// The decimals a number brings into arithmetic: none for an integer, unset when it leaves them
/// to SET DECIMALS.
int decimals_of(const Value& n) noexcept {
  if (n.is_integer()) return 0;
  const std::uint8_t d = n.format().decimals;
  // -1 stands for unset, and the functions below pass it on: one such operand leaves the result
  // without decimals of its own.
  return d == unset ? -1 : d;
}

/// A floating result carrying `decimals` (-1: as SET DECIMALS when shown).
Value floating(double d, int decimals) noexcept {
  if (decimals < 0) return Value(d);
  return Value::number(d, unset, std::min(decimals, detail::max_decimals));
}

/// + and -: the larger count of decimals; * adds them.
int sum_decimals(const Value& a, const Value& b) noexcept {
  const int x = decimals_of(a), y = decimals_of(b);
  // 1.5 * 2.25 carries 1 + 2 = 3 decimals and shows as 3.375. The sum may exceed max_decimals;
  // floating caps it.
  return x < 0 || y < 0 ? -1 : x + y;
}
int max_decimals_of(const Value& a, const Value& b) noexcept {
  const int x = decimals_of(a), y = decimals_of(b);
  // 1.5 + 2.25 carries max(1, 2) = 2 decimals.
  return x < 0 || y < 0 ? -1 : std::max(x, y);
}

Value mismatch(int sub_code, std::string_view op, const Value& a, const Value& b) {
  return argument_error(sub_code, op, Value::array({a, b}));
}

Value zero_divisor(int sub_code, std::string_view op, const Value& a, const Value& b) {
  ErrorInfo e;
  e.gen_code = EG_ZERODIV;
  e.sub_code = sub_code;
  e.operation = std::string(op);
  e.can_substitute = true;
  e.args = Value::array({a, b});
  const Recovery r = raise(e);
  // Any recovery other than a substitute makes the result 0.
  return r.action == Recovery::Substitute ? r.value : Value(0);
}

Value concatenate(std::string_view a, std::string_view b) {
  // Tested before the memory is asked for. string_of_size then hands out the buffer through `out`,
  // and the copies have to fill all of it.
  if (a.size() + b.size() > detail::max_string_length) return detail::string_overflow(1209, "+");
  char* out = nullptr;
  Value v = Value::string_of_size(a.size() + b.size(), out);
  // An empty view may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!a.empty()) std::memcpy(out, a.data(), a.size());
  if (!b.empty()) std::memcpy(out + a.size(), b.data(), b.size());
  return v;
}

/// "ab  " - "cd" is "abcd  ": the left string's trailing blanks move to the end.
Value concatenate_trimmed(std::string_view a, std::string_view b) {
  if (a.size() + b.size() > detail::max_string_length) return detail::string_overflow(1210, "-");
  // Counts the left string without its trailing blanks. For "ab  " it is 2, so "cd" lands at
  // offset 2 and the 4 - 2 blanks at offset 4; the total length stays 6.
  std::size_t kept = a.size();
  while (kept > 0 && a[kept - 1] == ' ') --kept;
  char* out = nullptr;
  Value v = Value::string_of_size(a.size() + b.size(), out);
  if (kept) std::memcpy(out, a.data(), kept);
  if (!b.empty()) std::memcpy(out + kept, b.data(), b.size());
  std::memset(out + kept + b.size(), ' ', a.size() - kept);
  return v;
}

Date shift_date(Date d, double days) noexcept {
  // The fraction of a day is dropped toward zero, so 1.9 adds 1 and -1.9 takes away 1. The sum is
  // made in double, where it cannot overflow.
  const double shifted = static_cast<double>(d.julian) + std::trunc(days);
  // Written as a negated range so that NaN, which fails both comparisons, is caught as well. The
  // date is then returned unchanged instead of being cast out of range.
  if (!(shifted > INT32_MIN && shifted < INT32_MAX)) return d;
  return Date{static_cast<std::int32_t>(shifted)};
}

bool dated(const Value& v) noexcept { return v.is_date() || v.is_timestamp(); }

}  // namespace

Value add(const Value& a, const Value& b) {
  // Two integers are tried before the kinds are looked at. On overflow nothing is returned here,
  // and the sum ends in the floating result further down, with 0 decimals.
  if (a.holds_integer() && b.holds_integer()) {
    long long r;
    if (!__builtin_add_overflow(a.integer_bits(), b.integer_bits(), &r)) return Value(r);
  }
  const Type ta = a.type(), tb = b.type();
  if (ta == Type::Number && tb == Type::Number) {
    if (a.is_integer() && b.is_integer()) {
      long long r;
      if (!__builtin_add_overflow(a.as_int(), b.as_int(), &r)) return Value(r);
    }
    return floating(a.as_double() + b.as_double(), max_decimals_of(a, b));
  }
  if (ta == Type::String && tb == Type::String) return concatenate(a.as_string(), b.as_string());
  // Days can be added from either side. A date moves by whole days, while a timestamp passes the
  // number on with its fraction.
  if (ta == Type::Date && tb == Type::Number) return Value(shift_date(a.as_date(), b.as_double()));
  if (ta == Type::Number && tb == Type::Date) return Value(shift_date(b.as_date(), a.as_double()));
  if (ta == Type::Timestamp && tb == Type::Number)
    return Value(add_days(a.as_timestamp(), b.as_double()));
  if (ta == Type::Number && tb == Type::Timestamp)
    return Value(add_days(b.as_timestamp(), a.as_double()));
  return mismatch(1081, "+", a, b);
}

Value subtract(const Value& a, const Value& b) {
  if (a.holds_integer() && b.holds_integer()) {
    long long r;
    if (!__builtin_sub_overflow(a.integer_bits(), b.integer_bits(), &r)) return Value(r);
  }
  const Type ta = a.type(), tb = b.type();
  if (ta == Type::Number && tb == Type::Number) {
    if (a.is_integer() && b.is_integer()) {
      long long r;
      if (!__builtin_sub_overflow(a.as_int(), b.as_int(), &r)) return Value(r);
    }
    return floating(a.as_double() - b.as_double(), max_decimals_of(a, b));
  }
  if (ta == Type::String && tb == Type::String)
    return concatenate_trimmed(a.as_string(), b.as_string());
  // Two dates give a whole number of days. This comes before the test with dated, which would also
  // match them. One side is widened first so that the difference cannot overflow 32 bits.
  if (ta == Type::Date && tb == Type::Date)
    return Value(static_cast<long long>(a.as_date().julian) - b.as_date().julian);
  // A number or a timestamp can be on the right of a date, but a number minus a date has no rule
  // and ends as a mismatch.
  if (ta == Type::Date && tb == Type::Number) return Value(shift_date(a.as_date(), -b.as_double()));
  if (ta == Type::Timestamp && tb == Type::Number)
    return Value(add_days(a.as_timestamp(), -b.as_double()));
  if (dated(a) && dated(b)) return Value(days_between(a.as_timestamp(), b.as_timestamp()));
  return mismatch(1082, "-", a, b);
}

Value multiply(const Value& a, const Value& b) {
  if (a.holds_integer() && b.holds_integer()) {
    long long r;
    if (!__builtin_mul_overflow(a.integer_bits(), b.integer_bits(), &r)) return Value(r);
  }
  if (!a.is_number() || !b.is_number()) return mismatch(1083, "*", a, b);
  if (a.is_integer() && b.is_integer()) {
    long long r;
    if (!__builtin_mul_overflow(a.as_int(), b.as_int(), &r)) return Value(r);
  }
  return floating(a.as_double() * b.as_double(), sum_decimals(a, b));
}

Value divide(const Value& a, const Value& b) {
  if (!a.is_number() || !b.is_number()) return mismatch(1084, "/", a, b);
  if (b.as_double() == 0) return zero_divisor(1340, "/", a, b);
  // The quotient is made in double even for two integers, and the operands' decimals are not
  // carried over.
  return Value(a.as_double() / b.as_double());
}

Value modulo(const Value& a, const Value& b) {
  if (!a.is_number() || !b.is_number()) return mismatch(1085, "%", a, b);
  if (b.as_double() == 0) return zero_divisor(1341, "%", a, b);
  if (a.is_integer() && b.is_integer()) {
    // The lowest integer modulo -1 would overflow; its remainder is 0 all the same.
    if (b.as_int() == -1) return Value(0);
    // The remainder takes the sign of the left operand, as with fmod below: -7 % 3 is -1.
    return Value(static_cast<long long>(a.as_int() % b.as_int()));
  }
  return Value(std::fmod(a.as_double(), b.as_double()));
}

Value power(const Value& a, const Value& b) {
  if (!a.is_number() || !b.is_number()) return mismatch(1088, "^", a, b);
  return Value(std::pow(a.as_double(), b.as_double()));
}

Value negate(const Value& a) {
  if (!a.is_number()) return argument_error(1080, "-", Value::array({a}));
  Value r;
  // The lowest integer has no positive counterpart in 64 bits, so it is negated as a double
  // instead.
  if (a.is_integer() && a.as_int() != INT64_MIN) {
    r = Value(static_cast<long long>(-a.as_int()));
  } else {
    r = Value(-a.as_double());
  }
  // Copied from the operand so that the negated number keeps its width and decimals.
  r.set_format(a.format());
  return r;
}

// --- comparison ----------------------------------------------------------------------------

namespace {

/// The order of two strings by the SET EXACT rule: off, the left one is cut to the right one's
/// length (so "" matches everything); on, trailing blanks do not count.
int compare_strings(std::string_view a, std::string_view b) noexcept {
  if (!set_exact()) {
    if (b.empty()) return 0;
    // Only the left string is cut, so the sides are not interchangeable: "abc" against "ab" gives
    // 0, but "ab" against "abc" does not match by this cut.
    if (a.size() > b.size()) a = a.substr(0, b.size());
  } else {
    while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
    while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  }
  return current_codepage().collate(a, b);
}

template <class T>
int three_way(T x, T y) noexcept {
  return x < y ? -1 : y < x ? 1 : 0;
}

int compare_numbers(const Value& a, const Value& b) noexcept {
  // Integers are not compared as doubles, because 9007199254740993 and 9007199254740992 would
  // become the same double.
  if (a.is_integer() && b.is_integer()) return three_way(a.as_int(), b.as_int());
  return three_way(a.as_double(), b.as_double());
}

int compare_times(const Value& a, const Value& b) noexcept {
  const Timestamp x = a.as_timestamp(), y = b.as_timestamp();
  // The day decides first and the milliseconds only within the same day. A plain date is read as a
  // timestamp too, so dates and timestamps can be mixed.
  return three_way(std::pair(x.julian, x.millis), std::pair(y.julian, y.millis));
}

/// Kinds compared by identity: the same array, hash, block, object, pointer or symbol.
bool by_identity(Type t) noexcept {
  return t == Type::Array || t == Type::Hash || t == Type::Block || t == Type::Object ||
         t == Type::Pointer || t == Type::Symbol;
}

/// The order of two values of comparable kinds, or nothing when the kinds do not compare.
std::optional<int> ordered(const Value& a, const Value& b) noexcept {
  const Type ta = a.type(), tb = b.type();
  if (ta == Type::String && tb == Type::String)
    return compare_strings(a.as_string(), b.as_string());
  if (ta == Type::Number && tb == Type::Number) return compare_numbers(a, b);
  if (dated(a) && dated(b)) return compare_times(a, b);
  if (ta == Type::Logical && tb == Type::Logical) return three_way(a.as_bool(), b.as_bool());
  return std::nullopt;
}

int operator_code(std::string_view op) noexcept {
  if (op == "==") return 1070;
  if (op == "=") return 1071;
  if (op == "!=" || op == "<>" || op == "#") return 1072;
  if (op == "<") return 1073;
  if (op == "<=") return 1074;
  if (op == ">") return 1075;
  if (op == ">=") return 1076;
  return 1073;
}

/// An order that makes `op` answer `truth`: how an error block's logical gets through compare.
int order_giving(std::string_view op, bool truth) noexcept {
  // The caller of compare tests the order against 0. If the error block answers true for `<`, -1
  // is returned and -1 < 0 holds; for false, 1 is returned and it does not.
  if (op == "<" || op == "<=") return truth ? -1 : 1;
  if (op == ">" || op == ">=") return truth ? 1 : -1;
  if (op == "!=" || op == "<>" || op == "#") return truth ? 1 : 0;
  return truth ? 0 : 1;
}

bool substitute_truth(int sub_code, std::string_view op, const Value& a, const Value& b) {
  return mismatch(sub_code, op, a, b).as_bool();
}

/// Equality of two values of one kind without any error: for `$` on arrays.
bool same_value(const Value& a, const Value& b) noexcept {
  const Type ta = a.type();
  // Values of different kinds match only when one is a date, the other a timestamp, and both name
  // the same moment.
  if (ta != b.type()) return dated(a) && dated(b) && compare_times(a, b) == 0;
  // Compared byte for byte, so neither SET EXACT nor the codepage affects a search in an array.
  if (ta == Type::String) return a.as_string() == b.as_string();
  if (ta == Type::Nil) return true;
  if (by_identity(ta)) return a.identical(b);
  const std::optional<int> o = ordered(a, b);
  return o && *o == 0;
}

}  // namespace

bool equal(const Value& a, const Value& b) {
  const Type ta = a.type(), tb = b.type();
  // Nil equals only nil, and comparing it with anything else is false rather than an error.
  if (ta == Type::Nil || tb == Type::Nil) return ta == tb;
  if (const std::optional<int> o = ordered(a, b)) return *o == 0;
  if (ta == tb && by_identity(ta)) return a.identical(b);
  return substitute_truth(1071, "=", a, b);
}

bool exactly_equal(const Value& a, const Value& b) {
  const Type ta = a.type(), tb = b.type();
  if (ta == Type::Nil || tb == Type::Nil) return ta == tb;
  // Has to come before ordered, which would apply SET EXACT and collation to strings.
  if (ta == Type::String && tb == Type::String) return a.as_string() == b.as_string();
  if (ta == tb && by_identity(ta)) return a.identical(b);
  if (const std::optional<int> o = ordered(a, b)) return *o == 0;
  return substitute_truth(1070, "==", a, b);
}

int compare(const Value& a, const Value& b, std::string_view op) {
  if (const std::optional<int> o = ordered(a, b)) return *o;
  // Nil and the kinds compared by identity have no order, but they can still be equal or not. 0
  // and 1 are enough to answer these operators.
  if (op == "=" || op == "==" || op == "!=" || op == "<>" || op == "#") {
    const bool same = op == "==" ? exactly_equal(a, b) : equal(a, b);
    return same ? 0 : 1;
  }
  return order_giving(op, substitute_truth(operator_code(op), op, a, b));
}

bool contains(const Value& a, const Value& b) {
  if (a.is_string() && b.is_string()) {
    const std::string_view needle = a.as_string();
    // The empty string is contained in no string, although find would report it at position 0.
    return !needle.empty() && b.as_string().find(needle) != std::string_view::npos;
  }
  // In a hash the left operand is looked up among the keys, while in an array it is matched
  // against the items.
  if (const HashData* h = b.hash_data()) return h->find(a) != HashData::npos;
  if (const auto arr = Array::of(b)) {
    for (const Value& item : *arr)
      if (same_value(a, item)) return true;
    return false;
  }
  return mismatch(1109, "$", a, b).as_bool();
}

}  // namespace xb
