// The compiled form of an expression: a tree of nodes owned by its program, evaluated many times.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/block.hpp"
#include "xbase/symbols.hpp"

namespace xb::detail {

/// What a running block gives the nodes of its body: its variables and its arguments.
struct Ctx {
  // Parameters, then extra arguments. A variable that a block captured or `@` passed holds a
  // reference to the shared cell; every access goes through deref().
  Value* locals = nullptr;
  const Value* captured = nullptr;  // references to the enclosing blocks' variables
  std::size_t arg_count = 0;        // PCOUNT()
  std::size_t local_count = 0;
};

class Node;

/// An assignment or its kin, applied to a place.
struct Update {
  enum Kind : std::uint8_t {
    Assign,
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    Power,
    PreInc,
    PreDec,
    PostInc,
    PostDec,
  } kind = Assign;
  const Node* rhs = nullptr;     // the right side, evaluated in the place's context
  const Value* value = nullptr;  // or its value, computed beforehand (macro places)

  /// The place's new value from its old one; `result` gets what the expression answers.
  Value apply(Ctx& c, const Value& old, Value& result) const;
  /// Whether the old value is needed.
  bool reads() const noexcept { return kind != Assign; }
};

class Node {
 public:
  virtual ~Node() = default;
  virtual Value eval(Ctx& c) const = 0;
  /// Places (variables, fields, elements, data messages, macros) can be assigned.
  virtual bool is_place() const noexcept { return false; }
  virtual Value update(Ctx& c, const Update& u) const;
  /// `@x`: a reference to the place; anything else gives a reference to a copy of its value.
  virtual Value reference(Ctx& c) const;
  /// How deep the tree below is: evaluation recurses that far.
  std::uint32_t depth = 1;
};

/// Compiled block code: its parameters, what it captures, its body.
struct BlockCode {
  struct Capture {
    bool from_local;  // the enclosing block's variable, else one the enclosing block captured
    std::uint32_t index;
  };
  std::uint32_t params = 0;
  std::vector<std::string> param_names;  // upper case
  std::vector<Capture> captures;
  std::vector<const Node*> body;  // the list; the last value is the answer
  std::string_view source;        // "{|x| ...}" as written
};

/// One compiled text: it owns its nodes, flat, so that freeing them never recurses.
class Program final : public Heap {
 public:
  std::string text;
  BlockCode main;  // the text itself, as a block without parameters
  std::vector<std::unique_ptr<Node>> nodes;
  std::vector<std::unique_ptr<BlockCode>> blocks;
  /// Functions the text calls outside any block literal (TYPE asks about them).
  std::vector<const Symbol*> calls;
  /// The whole text is one block literal.
  bool is_block_literal = false;

  template <class T, class... A>
  T* make(A&&... a) {
    auto node = std::make_unique<T>(std::forward<A>(a)...);
    T* raw = node.get();
    nodes.push_back(std::move(node));
    return raw;
  }
};

/// A block made from compiled code: the code, the variables it captured, where it was made.
class Closure final : public BlockData {
 public:
  Closure(Shared<Program> program, const BlockCode& code, std::vector<Value> captured);
  Value eval(Args args) override;
  std::string text() const override { return std::string(code_->source); }
  /// Runs the code in the caller's frame (what the macro operator does).
  static Value run(const BlockCode& code, Ctx& c);

 private:
  Shared<Program> program_;
  const BlockCode* code_;
  std::vector<Value> captured_;
  std::string frame_name_;  // "(b)" + the frame it was made in
  std::string file_;
  int line_ = 0;
};

/// The context of the innermost running block, or null (PCOUNT and HB_PVALUE by name).
const Ctx* innermost_block() noexcept;

/// The compiled program of a text, from the cache; null when the text does not compile.
Shared<Program> compiled(std::string_view text);
/// Parses a text into a program; null when it does not compile.
Shared<Program> parse(std::string_view text);

/// Raises the syntax error of the macro operator for a text, and answers the substitute.
Value syntax_error(std::string_view text);
/// Raises a run-time error of subsystem BASE and answers the substitute (NIL by default).
Value base_error(int gen_code, int sub_code, std::string_view operation, Value args = {});

/// A value as it is stored: what a reference refers to, never the reference.
inline Value stored(const Value& v) { return v.deref(); }

}  // namespace xb::detail
