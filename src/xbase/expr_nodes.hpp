// The kinds of node the parser builds. Their evaluation is in expr_eval.cpp.
#pragma once

#include <string>
#include <vector>

#include "expr_tree.hpp"
#include "memvar_table.hpp"

namespace xb::detail {

using Nodes = std::vector<const Node*>;

/// The binary operators of arithmetic and comparison.
enum class Op : std::uint8_t {
  Add,
  Subtract,
  Multiply,
  Divide,
  Modulo,
  Power,
  Equal,
  ExactEqual,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  Contains,
};

class Constant final : public Node {
 public:
  explicit Constant(Value v) : value_(std::move(v)) {}
  Value eval(Ctx&) const override { return value_; }

 private:
  Value value_;
};

/// A parameter or extra argument of the running block.
class LocalVar final : public Node {
 public:
  explicit LocalVar(std::uint32_t index) : index_(index) {}
  Value eval(Ctx& c) const override;
  bool is_place() const noexcept override { return true; }
  Value update(Ctx& c, const Update& u) const override;
  Value reference(Ctx& c) const override;

 private:
  std::uint32_t index_;
};

/// A variable of an enclosing block, captured by reference.
class CapturedVar final : public Node {
 public:
  explicit CapturedVar(std::uint32_t index) : index_(index) {}
  Value eval(Ctx& c) const override;
  bool is_place() const noexcept override { return true; }
  Value update(Ctx& c, const Update& u) const override;
  Value reference(Ctx& c) const override;

 private:
  std::uint32_t index_;
};

/// A name: a field of the selected area first, then a memvar (M->name: the memvar only).
class NameVar final : public Node {
 public:
  NameVar(MemvarName& var, bool fields_first) : var_(&var), fields_first_(fields_first) {}
  Value eval(Ctx& c) const override;
  bool is_place() const noexcept override { return true; }
  Value update(Ctx& c, const Update& u) const override;
  Value reference(Ctx& c) const override;

 private:
  int field() const noexcept;
  MemvarName* var_;
  bool fields_first_;
};

/// Where an aliased expression runs: a named alias, or one computed (a number or a name).
struct AliasSpec {
  std::string name;  // upper case; empty: the selected area
  const Node* dynamic = nullptr;
};

/// alias->field, FIELD->field.
class FieldVar final : public Node {
 public:
  FieldVar(AliasSpec alias, std::string field)
      : alias_(std::move(alias)), field_(std::move(field)) {}
  Value eval(Ctx& c) const override;
  bool is_place() const noexcept override { return true; }
  Value update(Ctx& c, const Update& u) const override;

 private:
  AliasSpec alias_;
  std::string field_;
};

/// alias->(expr, ...): the list evaluated with the alias's area selected.
class AliasList final : public Node {
 public:
  AliasList(AliasSpec alias, Nodes items) : alias_(std::move(alias)), items_(std::move(items)) {}
  Value eval(Ctx& c) const override;

 private:
  AliasSpec alias_;
  Nodes items_;
};

class Negate final : public Node {
 public:
  explicit Negate(const Node* x) : x_(x) {}
  Value eval(Ctx& c) const override;

 private:
  const Node* x_;
};

class Not final : public Node {
 public:
  explicit Not(const Node* x) : x_(x) {}
  Value eval(Ctx& c) const override;

 private:
  const Node* x_;
};

/// Operands of one precedence level joined left to right: a + b - c.
class Chain final : public Node {
 public:
  Chain(Nodes operands, std::vector<Op> ops)
      : operands_(std::move(operands)), ops_(std::move(ops)) {}
  Value eval(Ctx& c) const override;

 private:
  Nodes operands_;
  std::vector<Op> ops_;
};

/// a .AND. b .AND. c, or .OR.: stops at the first operand that decides.
class Logical final : public Node {
 public:
  Logical(bool is_and, Nodes operands) : and_(is_and), operands_(std::move(operands)) {}
  Value eval(Ctx& c) const override;

 private:
  bool and_;
  Nodes operands_;
};

class IIf final : public Node {
 public:
  IIf(const Node* cond, const Node* yes, const Node* no) : cond_(cond), yes_(yes), no_(no) {}
  Value eval(Ctx& c) const override;

 private:
  const Node* cond_;
  const Node* yes_;
  const Node* no_;
};

/// (a, b, c): each in turn, the last one's value.
class List final : public Node {
 public:
  explicit List(Nodes items) : items_(std::move(items)) {}
  Value eval(Ctx& c) const override;

 private:
  Nodes items_;
};

class ArrayLiteral final : public Node {
 public:
  explicit ArrayLiteral(Nodes items) : items_(std::move(items)) {}
  Value eval(Ctx& c) const override;

 private:
  Nodes items_;
};

class HashLiteral final : public Node {
 public:
  HashLiteral(Nodes keys, Nodes values) : keys_(std::move(keys)), values_(std::move(values)) {}
  Value eval(Ctx& c) const override;

 private:
  Nodes keys_;
  Nodes values_;
};

/// {|a, b| ...}: makes a closure over the enclosing block's variables.
class BlockLiteral final : public Node {
 public:
  BlockLiteral(Program& program, const BlockCode& code) : program_(&program), code_(&code) {}
  Value eval(Ctx& c) const override;

 private:
  Program* program_;  // owns this node
  const BlockCode* code_;
};

/// name(args): a call through the symbol table.
class Call final : public Node {
 public:
  Call(const Symbol& symbol, Nodes args) : symbol_(&symbol), args_(std::move(args)) {}
  Value eval(Ctx& c) const override;

 private:
  const Symbol* symbol_;
  Nodes args_;
};

/// The text of a macro: a variable's value and a suffix, or an expression's value.
struct MacroText {
  const Node* source;
  std::string suffix;
  /// The text, or nothing after raising the macro operator's argument error.
  bool get(Ctx& c, std::string& text, Value& failure) const;
};

/// &name, &name.suffix, &(expr): compiles the text (cached) and evaluates it.
class Macro final : public Node {
 public:
  explicit Macro(MacroText text) : text_(std::move(text)) {}
  Value eval(Ctx& c) const override;
  bool is_place() const noexcept override { return true; }
  Value update(Ctx& c, const Update& u) const override;

 private:
  MacroText text_;
};

/// &name(args): a call by the name a macro gives.
class MacroCall final : public Node {
 public:
  MacroCall(MacroText text, Nodes args) : text_(std::move(text)), args_(std::move(args)) {}
  Value eval(Ctx& c) const override;

 private:
  MacroText text_;
  Nodes args_;
};

/// PCOUNT() inside a block.
class ArgCount final : public Node {
 public:
  Value eval(Ctx& c) const override { return Value(static_cast<long long>(c.arg_count)); }
};

/// HB_PVALUE(n) inside a block.
class ArgValue final : public Node {
 public:
  explicit ArgValue(const Node* n) : n_(n) {}
  Value eval(Ctx& c) const override;

 private:
  const Node* n_;
};

/// obj:message(args), and obj:data as a place (assigned by the message "_DATA").
class Send final : public Node {
 public:
  Send(const Node* receiver, std::string message, Nodes args, bool is_data)
      : receiver_(receiver),
        message_(std::move(message)),
        setter_("_" + message_),
        args_(std::move(args)),
        is_data_(is_data) {}
  Value eval(Ctx& c) const override;
  bool is_place() const noexcept override { return is_data_; }
  Value update(Ctx& c, const Update& u) const override;

 private:
  const Node* receiver_;
  std::string message_;
  std::string setter_;
  Nodes args_;
  bool is_data_;
};

/// container[key]: an array element (from 1) or a hash entry.
class Index final : public Node {
 public:
  Index(const Node* container, const Node* key) : container_(container), key_(key) {}
  Value eval(Ctx& c) const override;
  bool is_place() const noexcept override { return true; }
  Value update(Ctx& c, const Update& u) const override;

 private:
  const Node* container_;
  const Node* key_;
};

/// place := value and its kin, ++ and --.
class Assignment final : public Node {
 public:
  Assignment(const Node* place, Update u) : place_(place), update_(u) {}
  Value eval(Ctx& c) const override { return place_->update(c, update_); }

 private:
  const Node* place_;
  Update update_;
};

/// @place: passes the variable by reference.
class ByReference final : public Node {
 public:
  explicit ByReference(const Node* place) : place_(place) {}
  Value eval(Ctx& c) const override { return place_->reference(c); }

 private:
  const Node* place_;
};

}  // namespace xb::detail
