// The parser: precedence climbing over the lexer's tokens, building the program's nodes.
//
// Levels, loosest first: .OR.; .AND.; .NOT.; comparisons (= == != <> # < <= > >= $); + -;
// * / %; ** ^; unary + - ++ -- @; postfix [ ] : ++ --. An assignment (:= += -= *= /= %= ^=)
// binds to the place just before it and takes a whole expression on its right. Operands of one
// level are kept in one node, so a long chain does not make a deep tree.
#include <algorithm>
#include <initializer_list>

#include "case_insensitive.hpp"
#include "expr_lexer.hpp"
#include "expr_nodes.hpp"
#include "stack_limit.hpp"

namespace xb::detail {
namespace {

/// How deep the parser may recurse and the tree may grow: far beyond real expressions, well
/// inside any thread's stack.
constexpr int max_nesting = 200;
// Bounds the tree separately from the recursion, because postfix() deepens it in a loop: each
// index of a[1][1][1] adds a level without adding to the nesting.
constexpr std::uint32_t max_depth = 400;

struct Failure {};

class Parser {
 public:
  // Reads the first token, so that tok_ is the current one from then on. Parsing methods start
  // with tok_ on their first unread token and leave it on the token after what they took.
  Parser(Program& program) : program_(program), lexer_(program.text) { advance(); }

  void parse_text() {
    Scope main{&program_.main, nullptr};
    scope_ = &main;
    program_.main.body = list_until(Tok::End);
    if (program_.main.body.empty()) throw Failure{};
    // last_was_block_ tells whether the last node built was a block literal, so {|| 1} alone
    // qualifies, while f({|| 1}) ends with the Call and does not.
    program_.is_block_literal = program_.main.body.size() == 1 && last_was_block_;
  }

 private:
  struct Scope {
    BlockCode* code;
    Scope* parent;
  };
  // index is a position in param_names for Local and in captures for Captured.
  struct Resolved {
    enum Kind { None, Local, Captured } kind = None;
    std::uint32_t index = 0;
  };
  // Counts the recursion for as long as the guard lives, giving the level back on return or when
  // an exception passes. negation() and unary() hold one of their own because they recurse without
  // going through expression().
  class Nesting {
   public:
    explicit Nesting(int& n) : n_(n) {
      if (++n_ > max_nesting || stack_exhausted()) throw Failure{};
    }
    ~Nesting() { --n_; }

   private:
    int& n_;
  };

  // --- tokens --------------------------------------------------------------------------------
  void advance() {
    if (peeked_) {
      tok_ = std::move(peek_);
      peeked_ = false;
    } else {
      tok_ = lexer_.next();
    }
    if (tok_.kind == Tok::Error) throw Failure{};
  }
  const Token& peek() {
    if (!peeked_) {
      peek_ = lexer_.next();
      peeked_ = true;
    }
    return peek_;
  }
  bool accept(Tok k) {
    if (tok_.kind != k) return false;
    advance();
    return true;
  }
  void expect(Tok k) {
    if (!accept(k)) throw Failure{};
  }

  // --- nodes ---------------------------------------------------------------------------------
  template <class T, class... A>
  const Node* make(std::initializer_list<const Node*> kids, A&&... a) {
    T* n = program_.make<T>(std::forward<A>(a)...);
    return deepen(n, kids.begin(), kids.end());
  }
  template <class T, class... A>
  const Node* make_over(const Nodes& kids, A&&... a) {
    // The node is built before the kids are read, so a list that is moved into the node cannot
    // also serve as kids; callers pass a copy.
    T* n = program_.make<T>(std::forward<A>(a)...);
    return deepen(n, kids.begin(), kids.end());
  }
  template <class It>
  const Node* deepen(Node* n, It first, It last) {
    // A leaf has depth 1 and a parent one more than its deepest child. Null children, such as the
    // dynamic part of a named alias, are skipped.
    std::uint32_t d = 0;
    for (; first != last; ++first)
      if (*first) d = std::max(d, (*first)->depth);
    n->depth = d + 1;
    if (n->depth > max_depth) throw Failure{};
    last_was_block_ = false;
    return n;
  }
  const Node* nil() { return make<Constant>({}, Value()); }

  // --- names ---------------------------------------------------------------------------------
  Resolved resolve(Scope* s, const std::string& name) {
    if (!s || !s->parent) return {};  // the text itself has no variables of its own
    const auto& names = s->code->param_names;
    if (auto it = std::find(names.begin(), names.end(), name); it != names.end())
      return {Resolved::Local, static_cast<std::uint32_t>(it - names.begin())};
    const Resolved outer = resolve(s->parent, name);
    // Nothing is recorded on the way when no enclosing block declares the name; variable() then
    // makes a NameVar.
    if (outer.kind == Resolved::None) return {};
    const BlockCode::Capture cap{outer.kind == Resolved::Local, outer.index};
    auto& caps = s->code->captures;
    // A variable used twice shares one capture slot.
    for (std::uint32_t i = 0; i < caps.size(); ++i)
      if (caps[i].from_local == cap.from_local && caps[i].index == cap.index)
        return {Resolved::Captured, i};
    caps.push_back(cap);
    return {Resolved::Captured, static_cast<std::uint32_t>(caps.size() - 1)};
  }

  const Node* variable(std::string_view text) {
    const std::string name = upper_ascii(text);
    const Resolved r = resolve(scope_, name);
    if (r.kind == Resolved::Local) return make<LocalVar>({}, r.index);
    if (r.kind == Resolved::Captured) return make<CapturedVar>({}, r.index);
    return make<NameVar>({}, memvar_name(name), true);
  }

  // --- lists ---------------------------------------------------------------------------------
  // Comma-separated expressions up to a closing token, which is consumed.
  Nodes list_until(Tok close) {
    Nodes items;
    // At least one expression is required: an empty list fails in primary() on the closing token.
    items.push_back(expression());
    while (accept(Tok::Comma)) items.push_back(expression());
    expect(close);
    return items;
  }
  // Arguments or elements: an omitted one (f(1,,3)) is NIL and counts.
  Nodes omissible_until(Tok close) {
    Nodes items;
    if (accept(close)) return items;
    for (;;) {
      // f() gives no items, but f(1,) gives two: after the comma the closing token is found at
      // once and stands for a NIL.
      items.push_back(tok_.kind == Tok::Comma || tok_.kind == close ? nil() : expression());
      if (accept(Tok::Comma)) continue;
      expect(close);
      return items;
    }
  }

  // --- precedence levels ---------------------------------------------------------------------
  const Node* expression() {
    Nesting guard(nesting_);
    return logical(true);
  }

  // One method serves two levels: with is_or it joins .AND. groups, without it negations. a .OR. b
  // .AND. c becomes an .OR. node over a and an .AND. node of b and c.
  const Node* logical(bool is_or) {
    const Tok op = is_or ? Tok::Or : Tok::And;
    Nodes operands{is_or ? logical(false) : negation()};
    while (accept(op)) operands.push_back(is_or ? logical(false) : negation());
    if (operands.size() == 1) return operands[0];
    return make_over<Logical>(operands, !is_or, operands);
  }

  const Node* negation() {
    if (!accept(Tok::Not)) return comparison();
    Nesting guard(nesting_);
    const Node* x = negation();
    return make<Not>({x}, x);
  }

  template <class Next>
  const Node* chain(Next next, std::initializer_list<std::pair<Tok, Op>> ops) {
    // Loops instead of recursing, so 1 + 2 - 3 becomes one Chain with operands 1, 2, 3 and ops
    // Add, Subtract: always one operand more than ops. A single operand is returned without a
    // Chain around it.
    Nodes operands{(this->*next)()};
    std::vector<Op> applied;
    for (;;) {
      auto it = std::find_if(ops.begin(), ops.end(), [&](auto& p) { return p.first == tok_.kind; });
      if (it == ops.end()) break;
      advance();
      applied.push_back(it->second);
      operands.push_back((this->*next)());
    }
    if (operands.size() == 1) return operands[0];
    return make_over<Chain>(operands, operands, std::move(applied));
  }

  const Node* comparison() {
    return chain(&Parser::additive, {{Tok::Equal, Op::Equal},
                                     {Tok::ExactEqual, Op::ExactEqual},
                                     {Tok::NotEqual, Op::NotEqual},
                                     {Tok::Less, Op::Less},
                                     {Tok::LessEqual, Op::LessEqual},
                                     {Tok::Greater, Op::Greater},
                                     {Tok::GreaterEqual, Op::GreaterEqual},
                                     {Tok::Dollar, Op::Contains}});
  }
  const Node* additive() {
    return chain(&Parser::multiplicative, {{Tok::Plus, Op::Add}, {Tok::Minus, Op::Subtract}});
  }
  const Node* multiplicative() {
    return chain(&Parser::exponent,
                 {{Tok::Star, Op::Multiply}, {Tok::Slash, Op::Divide}, {Tok::Percent, Op::Modulo}});
  }
  const Node* exponent() { return chain(&Parser::unary, {{Tok::Power, Op::Power}}); }

  const Node* unary() {
    switch (tok_.kind) {
      case Tok::Minus:
      case Tok::Plus:
      case Tok::Increment:
      case Tok::Decrement:
      case Tok::At: break;
      // The operator takes a whole comparison here as well: a == !b == c becomes a == !(b == c).
      case Tok::Not: return negation();  // a == !b
      default: return postfix(primary());
    }
    Nesting guard(nesting_);
    const Tok op = tok_.kind;
    advance();
    if (op == Tok::At) return by_reference();
    const Node* x = unary();
    if (op == Tok::Minus) return make<Negate>({x}, x);
    if (op == Tok::Plus) return x;
    if (!x->is_place()) throw Failure{};
    return make<Assignment>({x}, x, Update{op == Tok::Increment ? Update::PreInc : Update::PreDec});
  }

  // @name() is the function itself; @place passes the place.
  const Node* by_reference() {
    // The lookahead is needed because @name alone passes a variable, and only the parenthesis
    // tells the two apart.
    if (tok_.kind == Tok::Ident && peek().kind == Tok::LParen) {
      const Symbol& fn = intern(tok_.text);
      advance();
      advance();
      expect(Tok::RParen);
      return make<Constant>({}, Value::symbol(&fn));
    }
    const Node* place = postfix(primary());
    return make<ByReference>({place}, place);
  }

  const Node* postfix(const Node* x) {
    for (;;) {
      switch (tok_.kind) {
        case Tok::LBracket: {
          advance();
          // Each key indexes the result of the one before: a[1, 2] builds the same nodes as
          // a[1][2].
          for (const Node* key : list_until(Tok::RBracket)) x = make<Index>({x, key}, x, key);
          break;
        }
        case Tok::Colon: {
          advance();
          if (tok_.kind != Tok::Ident) throw Failure{};
          std::string message = upper_ascii(tok_.text);
          advance();
          const bool has_args = accept(Tok::LParen);
          Nodes args = has_args ? omissible_until(Tok::RParen) : Nodes{};
          Nodes kids = args;
          kids.push_back(x);
          // Without parentheses the message is data and may be assigned to; obj:x() with empty
          // ones is a call and is no place.
          x = make_over<Send>(kids, x, std::move(message), std::move(args), !has_args);
          break;
        }
        case Tok::Increment:
        case Tok::Decrement: {
          if (!x->is_place()) return x;
          const bool up = tok_.kind == Tok::Increment;
          advance();
          x = make<Assignment>({x}, x, Update{up ? Update::PostInc : Update::PostDec});
          break;
        }
        default: return assignment(x);
      }
    }
  }

  const Node* assignment(const Node* place) {
    static constexpr std::pair<Tok, Update::Kind> kinds[] = {
        {Tok::Assign, Update::Assign},        {Tok::PlusAssign, Update::Add},
        {Tok::MinusAssign, Update::Subtract}, {Tok::StarAssign, Update::Multiply},
        {Tok::SlashAssign, Update::Divide},   {Tok::PercentAssign, Update::Modulo},
        {Tok::PowerAssign, Update::Power},
    };
    for (const auto& [tok, kind] : kinds)
      if (tok_.kind == tok) {
        if (!place->is_place()) throw Failure{};
        advance();
        // A whole expression on the right makes a := b := 5 group as a := (b := 5), and in 1 + a
        // := 2 .OR. c everything after := goes to a.
        const Node* rhs = expression();
        Update u{kind, rhs};
        return make<Assignment>({place, rhs}, place, u);
      }
    return place;
  }

  // --- operands ------------------------------------------------------------------------------
  const Node* primary() {
    switch (tok_.kind) {
      case Tok::Literal: {
        Value v = tok_.value;
        advance();
        const Node* n = make<Constant>({}, std::move(v));
        return accept(Tok::Arrow) ? aliased(AliasSpec{{}, n}) : n;
      }
      case Tok::True: advance(); return make<Constant>({}, Value(true));
      case Tok::False: advance(); return make<Constant>({}, Value(false));
      case Tok::Nil: advance(); return nil();
      case Tok::Ident: return identifier();
      case Tok::Macro: return macro_name();
      case Tok::Amp: {
        advance();
        expect(Tok::LParen);
        const Node* text = expression();
        expect(Tok::RParen);
        return macro_rest(MacroText{text, {}});
      }
      case Tok::LParen: {
        advance();
        Nodes items = list_until(Tok::RParen);
        // A single expression comes back bare, without a List, so (x) is still a place and (x) :=
        // 5 is accepted.
        const Node* n = items.size() == 1 ? items[0] : make_over<List>(items, items);
        return accept(Tok::Arrow) ? aliased(AliasSpec{{}, n}) : n;
      }
      case Tok::LBrace: return braces();
      default: throw Failure{};
    }
  }

  const Node* identifier() {
    // The view stays good after advance(), as it points into the program's text and not into tok_.
    const std::string_view name = tok_.text;
    advance();
    if (tok_.kind == Tok::LParen) return call(name);
    if (accept(Tok::Arrow)) return aliased(AliasSpec{upper_ascii(name), nullptr});
    return variable(name);
  }

  const Node* call(std::string_view name) {
    advance();
    const std::string fn = upper_ascii(name);
    // Gets its own node instead of a Call, so it is not listed in program_.calls. Both commas are
    // required, though either branch may be empty: IIF(x,,) yields NIL both ways.
    if (fn == "IIF" || fn == "IF") {
      const Node* cond = expression();
      expect(Tok::Comma);
      const Node* yes = tok_.kind == Tok::Comma ? nil() : expression();
      expect(Tok::Comma);
      const Node* no = tok_.kind == Tok::RParen ? nil() : expression();
      expect(Tok::RParen);
      return make<IIf>({cond, yes, no}, cond, yes, no);
    }
    Nodes args = omissible_until(Tok::RParen);
    const bool in_block = scope_->parent != nullptr;
    if (in_block && fn == "PCOUNT" && args.empty()) return make<ArgCount>({});
    if (in_block && fn == "HB_PVALUE" && args.size() == 1)
      return make<ArgValue>({args[0]}, args[0]);
    const Symbol& symbol = intern(fn);
    // Calls inside blocks are left out. Arguments are parsed first, so f(g()) lists G before F,
    // and a repeated call is listed again.
    if (!in_block) program_.calls.push_back(&symbol);
    return make_over<Call>(args, symbol, args);
  }

  const Node* macro_name() {
    const std::string_view name = tok_.text;
    std::string suffix(tok_.suffix);
    advance();
    // The name resolves like other variables, so a macro inside a block can use a parameter or a
    // capture.
    return macro_rest(MacroText{variable(name), std::move(suffix)});
  }

  // What follows a macro: a call by its name, an alias, or the macro's own value.
  const Node* macro_rest(MacroText text) {
    const Node* source = text.source;
    if (accept(Tok::LParen)) {
      Nodes args = omissible_until(Tok::RParen);
      Nodes kids = args;
      kids.push_back(source);
      return make_over<MacroCall>(kids, std::move(text), std::move(args));
    }
    const Node* m = make<Macro>({source}, std::move(text));
    return accept(Tok::Arrow) ? aliased(AliasSpec{{}, m}) : m;
  }

  // After "alias->": a field, a memvar (M-> and MEMVAR->), or a list run in the alias's area.
  const Node* aliased(AliasSpec alias) {
    // Reserved names count only when written out: a computed alias leaves name empty and sets
    // dynamic, so its value is not compared here.
    const bool memvars = !alias.dynamic && (alias.name == "M" || alias.name == "MEMVAR");
    const bool fields = !alias.dynamic && (alias.name == "FIELD" || alias.name == "_FIELD");
    if (accept(Tok::LParen)) {
      if (memvars || fields) throw Failure{};
      Nodes items = list_until(Tok::RParen);
      Nodes kids = items;
      kids.push_back(alias.dynamic);
      return make_over<AliasList>(kids, std::move(alias), std::move(items));
    }
    if (tok_.kind != Tok::Ident) throw Failure{};
    std::string field = upper_ascii(tok_.text);
    advance();
    // Bypasses resolve(), so in {|a| M->a} the memvar is meant and not the parameter.
    if (memvars) return make<NameVar>({}, memvar_name(field), false);
    if (fields) alias.name.clear();
    const Node* dyn = alias.dynamic;
    return make<FieldVar>({dyn}, std::move(alias), std::move(field));
  }

  // { ... }: an array, a hash or a block.
  const Node* braces() {
    // Must be read before advance(), while tok_ is still the opening brace; block() needs the
    // offset to cut out its source.
    const std::size_t start = tok_.text.data() - program_.text.data();
    advance();
    if (tok_.kind == Tok::Pipe) return block(start);
    if (accept(Tok::HashArrow)) {
      expect(Tok::RBrace);
      return make<HashLiteral>({}, Nodes{}, Nodes{});
    }
    if (accept(Tok::RBrace)) return make<ArrayLiteral>({}, Nodes{});
    const Node* first = tok_.kind == Tok::Comma ? nil() : expression();
    // Only the token after the first expression tells a hash from an array.
    if (accept(Tok::HashArrow)) return hash(first);
    Nodes items{first};
    while (accept(Tok::Comma))
      items.push_back(tok_.kind == Tok::Comma || tok_.kind == Tok::RBrace ? nil() : expression());
    expect(Tok::RBrace);
    return make_over<ArrayLiteral>(items, items);
  }

  const Node* hash(const Node* first_key) {
    // Entered just past the first =>. Keys and values grow in step, so equal positions belong
    // together; a trailing comma is an error, unlike in an array.
    Nodes keys{first_key}, values{expression()};
    while (accept(Tok::Comma)) {
      keys.push_back(expression());
      expect(Tok::HashArrow);
      values.push_back(expression());
    }
    expect(Tok::RBrace);
    Nodes kids = keys;
    kids.insert(kids.end(), values.begin(), values.end());
    return make_over<HashLiteral>(kids, std::move(keys), std::move(values));
  }

  const Node* block(std::size_t start) {
    Nesting guard(nesting_);
    expect(Tok::Pipe);
    program_.blocks.push_back(std::make_unique<BlockCode>());
    // The BlockCode sits behind its own pointer, so this reference survives nested blocks adding
    // to program_.blocks.
    BlockCode& code = *program_.blocks.back();
    if (tok_.kind != Tok::Pipe) {
      do {
        if (tok_.kind != Tok::Ident) throw Failure{};
        code.param_names.push_back(upper_ascii(tok_.text));
        advance();
      } while (accept(Tok::Comma));
    }
    expect(Tok::Pipe);
    code.params = static_cast<std::uint32_t>(code.param_names.size());
    Scope inner{&code, scope_};
    // Opened only now, with the parameters complete, and closed again before inner goes out of
    // scope, since scope_ points at this stack frame.
    scope_ = &inner;
    if (tok_.kind != Tok::RBrace) {
      code.body.push_back(expression());
      while (accept(Tok::Comma)) code.body.push_back(expression());
    }
    scope_ = inner.parent;
    // Checked without consuming it, because the end offset is taken from this token. In {|a| a}
    // the closing brace is at offset 6, so end is 7 and source covers both braces.
    if (tok_.kind != Tok::RBrace) throw Failure{};
    const std::size_t end = tok_.text.data() + 1 - program_.text.data();
    code.source = std::string_view(program_.text).substr(start, end - start);
    advance();
    const Node* n = make_over<BlockLiteral>(code.body, program_, code);
    // Has to follow make_over(), which clears the flag by way of deepen().
    last_was_block_ = true;
    return n;
  }

  Program& program_;
  Lexer lexer_;
  Token tok_;
  Token peek_;
  bool peeked_ = false;
  Scope* scope_ = nullptr;
  int nesting_ = 0;
  bool last_was_block_ = false;
};

}  // namespace

Shared<Program> parse(std::string_view text) {
  auto program = Shared<Program>::adopt(new Program);
  // Must come before the Parser is made: its lexer, and later each block's source, are views of
  // this text.
  program->text = text;
  try {
    Parser parser(*program);
    parser.parse_text();
  } catch (const Failure&) {
    // A rejected text gives an empty result, with no reason or position. Exceptions other than
    // Failure, such as one for memory running out, pass through to the caller.
    return {};
  }
  return program;
}

}  // namespace xb::detail
