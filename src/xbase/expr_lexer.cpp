/*
 * Cuts the text of an expression into tokens, one for each call of next(). After skipping blanks,
 * lex() picks a scanner by the first one or two characters; the scanner moves pos_ past what it
 * took, and make() cuts the token's text from the start it noted up to pos_. The kind of the last
 * token stays behind in after_operand_, which tells the following call how to read a '['.
 * Malformed input gives Tok::Error and sends pos_ to the end of the source, so nothing is scanned
 * after it.
 */
#include "expr_lexer.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "xbase/dates.hpp"

namespace xb::detail {
namespace {

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }
bool is_ident_start(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool is_ident(char c) noexcept { return is_ident_start(c) || is_digit(c); }
// -1 also answers the '\0' that at() gives past the end, so digit loops stop there without a
// bounds check.
int hex_value(char c) noexcept {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Ignores case by clearing bit 0x20, which makes 'n' (0x6E) and 'N' (0x4E) equal. The fold is
// meant for words of letters, such as the callers compare.
bool same_word(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] & ~0x20) != (b[i] & ~0x20)) return false;
  return true;
}

// Tokens after which an expression has its operand: a '[' there indexes.
bool ends_operand(Tok k) noexcept {
  switch (k) {
    case Tok::Ident:
    case Tok::Literal:
    case Tok::True:
    case Tok::False:
    case Tok::Nil:
    case Tok::Macro:
    case Tok::RParen:
    case Tok::RBracket:
    case Tok::RBrace:
    case Tok::Increment:
    case Tok::Decrement: return true;
    default: return false;
  }
}

// Where an escape sequence of e"..." ends, appending its byte.
std::size_t unescape(std::string_view s, std::size_t i, std::string& out) {
  const char c = s[i++];
  switch (c) {
    case 'n': out += '\n'; return i;
    case 'r': out += '\r'; return i;
    case 't': out += '\t'; return i;
    case 'v': out += '\v'; return i;
    case 'f': out += '\f'; return i;
    case 'b': out += '\b'; return i;
    case 'a': out += '\a'; return i;
    case 'x': {
      int v = 0, n = 0;
      while (n < 2 && i < s.size() && hex_value(s[i]) >= 0) v = v * 16 + hex_value(s[i++]), ++n;
      // \x41 gives 4 * 16 + 1 = 65, 'A'; a third hex digit stays in the string as text. With no
      // digit at all the x stands for itself.
      out += n ? char(v) : 'x';
      return i;
    }
    default:
      if (c >= '0' && c <= '7') {
        int v = c - '0', n = 1;
        while (n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') v = v * 8 + (s[i++] - '0'), ++n;
        out += char(v);
        return i;
      }
      out += c;  // \\ \" \' and any other character stand for themselves
      return i;
  }
}

}  // namespace

Token Lexer::next() {
  Token t = lex();
  // Set only after lex() has run, because lex() must see the state the previous token left: in
  // x[1] the Ident makes '[' an index, while in x + [1] the Plus makes it a string.
  after_operand_ = ends_operand(t.kind);
  return t;
}

// Reads pos_ as the end of the token, so a scanner has to move pos_ before calling it.
Token Lexer::make(Tok kind, std::size_t start) {
  Token t;
  t.kind = kind;
  t.text = src_.substr(start, pos_ - start);
  return t;
}

Token Lexer::error(std::size_t start) {
  pos_ = src_.size();
  Token t;
  t.kind = Tok::Error;
  t.text = src_.substr(std::min(start, src_.size()));
  return t;
}

Token Lexer::lex() {
  while (pos_ < src_.size() &&
         (src_[pos_] == ' ' || src_[pos_] == '\t' || src_[pos_] == '\r' || src_[pos_] == '\n'))
    ++pos_;
  if (pos_ >= src_.size()) return make(Tok::End, pos_);
  const char c = src_[pos_];
  const char c1 = at(pos_ + 1);
  // The order of these tests matters: .5 must be tried as a number before dotted() sees the dot,
  // and e" or t" as a literal prefix before the letter starts an identifier.
  if (is_digit(c) || (c == '.' && is_digit(c1))) return number();
  if ((c == 'e' || c == 'E') && c1 == '"') return escaped();
  if ((c == 't' || c == 'T') && c1 == '"') return timestamp();
  if (is_ident_start(c)) {
    const std::size_t start = pos_;
    while (pos_ < src_.size() && is_ident(src_[pos_])) ++pos_;
    Token t = make(Tok::Ident, start);
    if (same_word(t.text, "NIL")) t.kind = Tok::Nil;
    return t;
  }
  if (c == '"' || c == '\'') return quoted(c);
  if (c == '[' && !after_operand_) return quoted(']');
  if (c == '.') return dotted();
  if (c == '&') return macro();
  return symbol();
}

Token Lexer::number() {
  const std::size_t start = pos_;
  if (src_[pos_] == '0' && (at(pos_ + 1) == 'x' || at(pos_ + 1) == 'X')) {
    pos_ += 2;
    std::uint64_t v = 0;
    std::size_t n = 0;
    for (; hex_value(at(pos_)) >= 0; ++pos_, ++n) v = v * 16 + hex_value(src_[pos_]);
    // Leading zeros count toward the 16 digits that fill 64 bits. With all of them in use the cast
    // can turn negative: 0xFFFFFFFFFFFFFFFF is -1.
    if (n == 0 || n > 16 || is_ident(at(pos_))) return error(start);
    Token t = make(Tok::Literal, start);
    t.value = Value(static_cast<long long>(v));
    return t;
  }
  if (src_[pos_] == '0' && (at(pos_ + 1) == 'd' || at(pos_ + 1) == 'D')) {
    std::size_t i = pos_ + 2;
    int ymd = 0;
    for (; i < pos_ + 10 && is_digit(at(i)); ++i) ymd = ymd * 10 + (src_[i] - '0');
    // Exactly eight digits are required; a ninth digit or a letter fails. 0d20240131 splits into
    // 20240131 / 10000 = 2024, / 100 % 100 = 1 and % 100 = 31, and eight zeros give the empty
    // date.
    if (i != pos_ + 10 || is_ident(at(i))) return error(start);
    pos_ = i;
    Token t = make(Tok::Literal, start);
    const Date d = ymd == 0 ? Date{} : make_date(ymd / 10000, ymd / 100 % 100, ymd % 100);
    if (ymd != 0 && d.empty()) return error(start);
    t.value = Value(d);
    return t;
  }
  while (is_digit(at(pos_))) ++pos_;
  std::size_t decimals = 0;
  bool floating = false;
  // A dot belongs to the number unless it opens an operator or logical literal (1.AND.x).
  if (at(pos_) == '.' && !(is_ident_start(at(pos_ + 1)))) {
    floating = true;
    ++pos_;
    while (is_digit(at(pos_))) ++pos_, ++decimals;
  }
  // There is no exponent form: 1e5 stops at the e and is an error, as is 12abc.
  if (is_ident_start(at(pos_))) return error(start);
  Token t = make(Tok::Literal, start);
  if (!floating) {
    long long i = 0;
    // An integer too large for long long is not an error; it falls through and is read as a
    // double.
    auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), i);
    if (ec == std::errc() && end == t.text.data() + t.text.size()) {
      t.value = Value(i);
      return t;
    }
  }
  double d = 0;
  auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), d);
  if (ec == std::errc::result_out_of_range) {
    // Too small to tell from zero is zero; too large is no number.
    const std::string_view whole = t.text.substr(0, t.text.find('.'));
    // The text has no exponent, so a nonzero digit before the dot means the value overflowed; only
    // zeros, or nothing, there mean it underflowed.
    if (whole.find_first_not_of('0') != std::string_view::npos) return error(start);
    d = 0;
  } else if (ec != std::errc()) {
    return error(start);
  }
  t.value =
      Value::number(d, NumberFormat::unset, static_cast<int>(std::min<std::size_t>(decimals, 254)));
  return t;
}

Token Lexer::quoted(char close, Tok kind) {
  const std::size_t start = pos_;
  // No escapes here: the first closing character ends the string, and the text keeps the
  // delimiters while the value leaves them out.
  const std::size_t end = src_.find(close, pos_ + 1);
  if (end == std::string_view::npos) return error(start);
  pos_ = end + 1;
  Token t = make(kind, start);
  t.value = Value(src_.substr(start + 1, end - start - 1));
  return t;
}

Token Lexer::escaped() {
  const std::size_t start = pos_;
  std::string bytes;
  std::size_t i = pos_ + 2;
  while (i < src_.size() && src_[i] != '"') {
    // Taking the backslash together with the character after it keeps \" from ending the string.
    if (src_[i] == '\\' && i + 1 < src_.size())
      i = unescape(src_, i + 1, bytes);
    else
      bytes += src_[i++];
  }
  if (i >= src_.size()) return error(start);
  pos_ = i + 1;
  Token t = make(Tok::Literal, start);
  t.value = Value(bytes);
  return t;
}

Token Lexer::timestamp() {
  const std::size_t start = pos_;
  ++pos_;
  Token t = quoted('"');
  if (t.kind == Tok::Error) return t;
  t.text = src_.substr(start, pos_ - start);
  // Drops the t, the opening quote and the closing one, three characters in all; t"" leaves an
  // empty body, which gives a default Timestamp without parsing.
  const std::string_view body = t.text.substr(2, t.text.size() - 3);
  if (body.empty()) {
    t.value = Value(Timestamp{});
    return t;
  }
  const std::optional<Timestamp> ts = parse_timestamp(body);
  if (!ts) return error(start);
  t.value = Value(*ts);
  return t;
}

Token Lexer::dotted() {
  // .T. .F. .Y. .N. .AND. .OR. .NOT.
  const std::size_t start = pos_;
  std::size_t i = pos_ + 1;
  while (is_ident_start(at(i))) ++i;
  if (at(i) != '.') return error(start);
  const std::string_view word = src_.substr(start + 1, i - start - 1);
  pos_ = i + 1;
  if (same_word(word, "T") || same_word(word, "Y")) return make(Tok::True, start);
  if (same_word(word, "F") || same_word(word, "N")) return make(Tok::False, start);
  if (same_word(word, "AND")) return make(Tok::And, start);
  if (same_word(word, "OR")) return make(Tok::Or, start);
  if (same_word(word, "NOT")) return make(Tok::Not, start);
  return error(start);
}

Token Lexer::macro() {
  // &name, &name.suffix (the dot ends the name), or & before a parenthesis.
  const std::size_t start = pos_++;
  if (at(pos_) == '(') return make(Tok::Amp, start);
  if (!is_ident_start(at(pos_))) return error(start);
  const std::size_t name_start = pos_;
  while (is_ident(at(pos_))) ++pos_;
  const std::string_view name = src_.substr(name_start, pos_ - name_start);
  std::string_view suffix;
  // The first dot is consumed even with no suffix after it: in &a..OR.b it ends the name, and .OR.
  // is left for dotted().
  if (at(pos_) == '.') {
    const std::size_t suffix_start = ++pos_;
    while (is_ident(at(pos_))) ++pos_;
    suffix = src_.substr(suffix_start, pos_ - suffix_start);
  }
  Token t = make(Tok::Macro, start);
  t.text = name;
  t.suffix = suffix;
  return t;
}

Token Lexer::symbol() {
  struct Spelling {
    std::string_view text;
    Tok kind;
  };
  // Longest first, so that "==" wins over "=".
  static constexpr Spelling spellings[] = {
      {"**=", Tok::PowerAssign},  {":=", Tok::Assign},
      {"+=", Tok::PlusAssign},    {"-=", Tok::MinusAssign},
      {"*=", Tok::StarAssign},    {"/=", Tok::SlashAssign},
      {"%=", Tok::PercentAssign}, {"^=", Tok::PowerAssign},
      {"++", Tok::Increment},     {"--", Tok::Decrement},
      {"->", Tok::Arrow},         {"=>", Tok::HashArrow},
      {"==", Tok::ExactEqual},    {"!=", Tok::NotEqual},
      {"<>", Tok::NotEqual},      {"<=", Tok::LessEqual},
      {">=", Tok::GreaterEqual},  {"**", Tok::Power},
      {"(", Tok::LParen},         {")", Tok::RParen},
      {"[", Tok::LBracket},       {"]", Tok::RBracket},
      {"{", Tok::LBrace},         {"}", Tok::RBrace},
      {",", Tok::Comma},          {"|", Tok::Pipe},
      {":", Tok::Colon},          {"@", Tok::At},
      {"+", Tok::Plus},           {"-", Tok::Minus},
      {"*", Tok::Star},           {"/", Tok::Slash},
      {"%", Tok::Percent},        {"^", Tok::Power},
      {"=", Tok::Equal},          {"#", Tok::NotEqual},
      {"<", Tok::Less},           {">", Tok::Greater},
      {"$", Tok::Dollar},         {"!", Tok::Not},
  };
  const std::size_t start = pos_;
  const std::string_view rest = src_.substr(pos_);
  // The first match wins, so a spelling must stand before its own prefixes: **= before ** and *.
  // There is no "||", so {|| gives two Pipe tokens, as the parser's block() expects.
  for (const Spelling& s : spellings)
    if (rest.starts_with(s.text)) {
      pos_ += s.text.size();
      return make(s.kind, start);
    }
  return error(start);
}

}  // namespace xb::detail
