// The tokens of an expression. Literals arrive decoded: numbers with the decimals written,
// strings with their escapes resolved, dates and timestamps as values.
#pragma once

#include <cstdint>
#include <string_view>

#include "xbase/args.hpp"  // value.hpp needs RefCell complete

namespace xb::detail {

enum class Tok : std::uint8_t {
  End,
  Error,
  Ident,
  Literal,
  True,
  False,
  Nil,
  Macro,  // &name or &name.suffix: `text` is the name, `suffix` what follows the dot
  Amp,    // & before a parenthesis
  LParen,
  RParen,
  LBracket,
  RBracket,
  LBrace,
  RBrace,
  Comma,
  Pipe,
  Colon,
  Arrow,
  HashArrow,
  At,
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Power,
  Equal,
  ExactEqual,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  Dollar,
  And,
  Or,
  Not,
  Assign,
  PlusAssign,
  MinusAssign,
  StarAssign,
  SlashAssign,
  PercentAssign,
  PowerAssign,
  Increment,
  Decrement,
};

struct Token {
  Tok kind = Tok::End;
  std::string_view text;  // the source bytes of the token
  std::string_view suffix;
  Value value;  // the value of a literal
};

/// Cuts an expression into tokens, one at a time.
class Lexer {
 public:
  explicit Lexer(std::string_view source) noexcept : src_(source) {}
  Token next();
  /// Where the next token starts looking.
  std::size_t position() const noexcept { return pos_; }

 private:
  Token lex();
  Token number();
  Token quoted(char close, Tok kind = Tok::Literal);
  Token escaped();
  Token timestamp();
  Token dotted();
  Token macro();
  Token symbol();
  Token make(Tok kind, std::size_t start);
  Token error(std::size_t start);
  char at(std::size_t i) const noexcept { return i < src_.size() ? src_[i] : '\0'; }

  std::string_view src_;
  std::size_t pos_ = 0;
  bool after_operand_ = false;  // a '[' there opens an index, elsewhere a string
};

}  // namespace xb::detail
