// The xBase operators on values, with the run time's rules for result widths and decimals and
// its errors (an argument error substitutes; a zero divisor substitutes 0 by default).
#pragma once

#include "xbase/value.hpp"

namespace xb {

// Arithmetic: numbers; + and - also on strings (concatenation; '-' moves trailing blanks to
// the end), dates and timestamps with numbers, and date minus date.
Value add(const Value& a, const Value& b);
Value subtract(const Value& a, const Value& b);
Value multiply(const Value& a, const Value& b);
Value divide(const Value& a, const Value& b);
Value modulo(const Value& a, const Value& b);
Value power(const Value& a, const Value& b);
Value negate(const Value& a);

/// `a = b`: strings compare by the SET EXACT rule (off: b is a prefix of a, "" matches all),
/// other kinds by value. Mixed kinds raise the argument error of "=".
bool equal(const Value& a, const Value& b);
/// `a == b`: exact; mixed kinds are unequal for arrays/objects identity, else the error of "==".
bool exactly_equal(const Value& a, const Value& b);
/// `a != b` is !equal(a, b).
/// Ordering for `<`, `<=`, `>`, `>=`: strings by the code page's collation (and SET EXACT for
/// trailing parts), numbers, dates, timestamps, logicals (.F. < .T.). Answers <0, 0, >0.
/// Mixed kinds raise the argument error of the operator named.
int compare(const Value& a, const Value& b, std::string_view op = "<");
/// `a $ b`: a occurs in b (strings), or a is a key of hash b, or an element of array b.
bool contains(const Value& a, const Value& b);

}  // namespace xb
