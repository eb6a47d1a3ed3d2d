#include <algorithm>
#include <cctype>
#include <memory>
#include <new>
#include <optional>

#include "case_insensitive.hpp"
#include "expr_nodes.hpp"
#include "stack_limit.hpp"
#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/hash.hpp"
#include "xbase/object.hpp"
#include "xbase/operators.hpp"
#include "xbase/stack.hpp"
#include "xbase/workarea.hpp"

namespace xb::detail {
namespace {

const Ctx* running_block = nullptr;

// Makes a variable's slot share its value through a cell, once: captures and `@` need that.
const Value& boxed(Value& slot) {
  if (!slot.is_reference()) slot = make_reference(std::move(slot));
  return slot;
}

// Applies an update to a plain variable slot (a local or a captured cell).
Value update_slot(Value& slot, Ctx& c, const Update& u) {
  Value result;
  Value fresh = u.apply(c, u.reads() ? slot.deref() : Value(), result);
  slot.deref() = std::move(fresh);
  return result;
}

Value binary(Op op, const Value& a, const Value& b) {
  switch (op) {
    case Op::Add: return add(a, b);
    case Op::Subtract: return subtract(a, b);
    case Op::Multiply: return multiply(a, b);
    case Op::Divide: return divide(a, b);
    case Op::Modulo: return modulo(a, b);
    case Op::Power: return power(a, b);
    case Op::Equal: return Value(equal(a, b));
    case Op::ExactEqual: return Value(exactly_equal(a, b));
    case Op::NotEqual: return Value(!equal(a, b));
    case Op::Less: return Value(compare(a, b, "<") < 0);
    case Op::LessEqual: return Value(compare(a, b, "<=") <= 0);
    case Op::Greater: return Value(compare(a, b, ">") > 0);
    case Op::GreaterEqual: return Value(compare(a, b, ">=") >= 0);
    case Op::Contains: return Value(contains(a, b));
  }
  return {};
}

Value step(const Value& old, bool up) {
  if (old.is_number() || old.is_date() || old.is_timestamp())
    return up ? add(old, Value(1)) : subtract(old, Value(1));
  return base_error(EG_ARG, up ? 1086 : 1087, up ? "++" : "--", Value::array({old}));
}

// Values built one by one in the caller's frame (on the heap beyond a few): the arguments of a
// call, the variables of a running block. Nothing is constructed that is not used.
class ValueBuffer {
 public:
  explicit ValueBuffer(std::size_t capacity)
      : data_(capacity <= inline_count
                  ? reinterpret_cast<Value*>(storage_)
                  : static_cast<Value*>(::operator new(capacity * sizeof(Value)))) {}
  ValueBuffer(const ValueBuffer&) = delete;
  ValueBuffer& operator=(const ValueBuffer&) = delete;
  ~ValueBuffer() {
    std::destroy_n(data_, size_);
    if (data_ != reinterpret_cast<Value*>(storage_)) ::operator delete(data_);
  }
  void push(const Value& v) noexcept { new (data_ + size_++) Value(v); }
  /// Constructs the next value from what `make` answers, without a move in between.
  template <class F>
  void emplace(F&& make) {
    new (data_ + size_) Value(make());
    ++size_;
  }
  Value* data() noexcept { return data_; }
  Args args() noexcept { return Args(data_, size_); }

 private:
  static constexpr std::size_t inline_count = 8;
  alignas(Value) unsigned char storage_[inline_count * sizeof(Value)];
  Value* data_;
  std::size_t size_ = 0;
};

// Evaluates the argument nodes of a call.
class ArgBuffer : public ValueBuffer {
 public:
  ArgBuffer(const Nodes& args, Ctx& c) : ValueBuffer(args.size()) {
    for (const Node* a : args) emplace([&] { return a->eval(c); });
  }
};

// The area an alias names; 0 after raising "Alias does not exist".
int area_of(const AliasSpec& alias, Ctx& c, Value& failure) {
  std::string name = alias.name;
  if (alias.dynamic) {
    const Value v = alias.dynamic->eval(c);
    if (v.is_number()) return static_cast<int>(v.as_int());
    name = v.as_string();
  }
  if (name.empty()) return current_area();
  if (const int area = area_of_alias(name)) return area;
  failure = base_error(EG_NOALIAS, 1002, upper_ascii(name));
  return 0;
}

Value element(const Value& container, const Value& key) {
  if (ArrayData* a = container.array_data()) {
    if (!key.is_number())
      return base_error(EG_ARG, 1068, "array access", Value::array({container, key}));
    const std::int64_t n = key.as_int();
    if (n >= 1 && static_cast<std::uint64_t>(n) <= a->items.size()) return a->items[n - 1];
    return base_error(EG_BOUND, 1132, "array access", Value::array({container, key}));
  }
  if (HashData* h = container.hash_data()) {
    if (Value* v = h->get(key)) return *v;
    if (!h->default_value.is_nil()) return h->default_value;
    return base_error(EG_BOUND, 1132, "array access", Value::array({container, key}));
  }
  return base_error(EG_ARG, 1068, "array access", Value::array({container, key}));
}

void set_element(const Value& container, const Value& key, Value v) {
  if (ArrayData* a = container.array_data()) {
    if (!key.is_number()) {
      base_error(EG_ARG, 1069, "array assign", Value::array({container, key}));
      return;
    }
    const std::int64_t n = key.as_int();
    if (n >= 1 && static_cast<std::uint64_t>(n) <= a->items.size())
      a->items[n - 1] = std::move(v);
    else
      base_error(EG_BOUND, 1133, "array assign", Value::array({container, key}));
    return;
  }
  if (HashData* h = container.hash_data()) {
    if (h->auto_add || h->get(key))
      h->set(key, std::move(v));
    else
      base_error(EG_BOUND, 1133, "array assign", Value::array({container, key}));
    return;
  }
  base_error(EG_ARG, 1069, "array assign", Value::array({container, key}));
}

// The program of a macro's text; null after raising the syntax error (`failure` has its answer).
Shared<Program> macro_program(const MacroText& text, Ctx& c, Value& failure) {
  std::string source;
  if (!text.get(c, source, failure)) return {};
  Shared<Program> p = compiled(source);
  if (!p) failure = syntax_error(source);
  return p;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool is_name(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  return std::all_of(s.begin(), s.end(), [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
  });
}

}  // namespace

const Ctx* innermost_block() noexcept { return running_block; }

Value base_error(int gen_code, int sub_code, std::string_view operation, Value args) {
  ErrorInfo e;
  e.gen_code = gen_code;
  e.sub_code = sub_code;
  e.operation = operation;
  e.args = std::move(args);
  e.can_substitute = true;
  const Recovery r = raise(e);
  return r.action == Recovery::Substitute ? r.value : Value();
}

Value syntax_error(std::string_view text) {
  return base_error(EG_SYNTAX, 1449, "&", Value::array({Value(text)}));
}

Value Update::apply(Ctx& c, const Value& old, Value& result) const {
  auto right = [&] { return value ? *value : stored(rhs->eval(c)); };
  Value fresh;
  switch (kind) {
    case Assign: fresh = right(); break;
    case Add: fresh = add(old, right()); break;
    case Subtract: fresh = subtract(old, right()); break;
    case Multiply: fresh = multiply(old, right()); break;
    case Divide: fresh = divide(old, right()); break;
    case Modulo: fresh = modulo(old, right()); break;
    case Power: fresh = power(old, right()); break;
    case PreInc:
    case PostInc: fresh = step(old, true); break;
    case PreDec:
    case PostDec: fresh = step(old, false); break;
  }
  result = kind == PostInc || kind == PostDec ? old : fresh;
  return fresh;
}

Value Node::update(Ctx& c, const Update&) const { return eval(c); }
Value Node::reference(Ctx& c) const { return make_reference(stored(eval(c))); }

// --- variables -------------------------------------------------------------------------------

Value LocalVar::eval(Ctx& c) const {
  const Value& v = c.locals[index_];
  return v.is_reference() ? v.deref() : v;
}
Value LocalVar::update(Ctx& c, const Update& u) const {
  return update_slot(c.locals[index_], c, u);
}
Value LocalVar::reference(Ctx& c) const { return boxed(c.locals[index_]); }

Value CapturedVar::eval(Ctx& c) const { return c.captured[index_].deref(); }
Value CapturedVar::update(Ctx& c, const Update& u) const {
  return update_slot(const_cast<Value&>(c.captured[index_]), c, u);
}
Value CapturedVar::reference(Ctx& c) const { return c.captured[index_]; }

int NameVar::field() const noexcept { return fields_first_ ? field_pos(var_->name) : 0; }

Value NameVar::eval(Ctx&) const {
  if (const int pos = field()) return field_get(pos);
  for (;;) {
    if (RefCell* cell = var_->visible()) return cell->value;
    Value substitute;
    if (!no_variable(var_->name, substitute)) return substitute;
  }
}

Value NameVar::update(Ctx& c, const Update& u) const {
  Value result;
  if (const int pos = field()) {
    field_put(pos, u.apply(c, u.reads() ? field_get(pos) : Value(), result));
    return result;
  }
  Value fresh = u.apply(c, u.reads() ? eval(c) : Value(), result);
  // The right side may have made the variable: look again.
  if (RefCell* cell = var_->visible())
    cell->value = std::move(fresh);
  else
    make_private(*var_, std::move(fresh));
  return result;
}

Value NameVar::reference(Ctx& c) const {
  if (!field())
    if (RefCell* cell = var_->visible()) {
      cell->retain();
      return Value::adopt(Type::Reference, cell);
    }
  return make_reference(eval(c));
}

Value FieldVar::eval(Ctx& c) const {
  if (!alias_.dynamic) return field_get(alias_.name, field_);
  Value failure;
  const int area = area_of(alias_, c, failure);
  if (!area) return failure;
  AreaScope scope(area);
  return field_get(std::string_view(), field_);
}

Value FieldVar::update(Ctx& c, const Update& u) const {
  Value failure;
  const int area = alias_.dynamic ? area_of(alias_, c, failure) : 0;
  if (alias_.dynamic && !area) return failure;
  const std::string_view alias = alias_.dynamic ? std::string_view() : alias_.name;
  std::optional<AreaScope> scope;
  if (area) scope.emplace(area);
  Value result;
  field_put(alias, field_, u.apply(c, u.reads() ? field_get(alias, field_) : Value(), result));
  return result;
}

Value AliasList::eval(Ctx& c) const {
  Value failure;
  const int area = area_of(alias_, c, failure);
  if (!area) return failure;
  AreaScope scope(area);
  Value last;
  for (const Node* item : items_) last = item->eval(c);
  return last;
}

// --- operators -------------------------------------------------------------------------------

Value Negate::eval(Ctx& c) const { return negate(x_->eval(c)); }

Value Not::eval(Ctx& c) const {
  const Value v = x_->eval(c);
  if (v.is_logical()) return Value(!v.as_bool());
  return base_error(EG_ARG, 1077, ".NOT.", Value::array({v}));
}

Value Chain::eval(Ctx& c) const {
  // Results are returned straight into the caller's slot: moving a value just written by the
  // operator costs a stalled load.
  if (ops_.size() == 1) {
    const Value a = operands_[0]->eval(c);
    return binary(ops_[0], a, operands_[1]->eval(c));
  }
  Value v = operands_[0]->eval(c);
  for (std::size_t i = 0; i < ops_.size(); ++i) v = binary(ops_[i], v, operands_[i + 1]->eval(c));
  return v;
}

Value Logical::eval(Ctx& c) const {
  Value v;
  for (const Node* operand : operands_) {
    v = operand->eval(c);
    if (!v.is_logical()) {
      v = base_error(EG_ARG, and_ ? 1078 : 1079, and_ ? ".AND." : ".OR.", Value::array({v}));
      if (!v.is_logical()) return v;
    }
    if (v.as_bool() != and_) return v;  // .F. decides an .AND., .T. an .OR.
  }
  return v;
}

Value IIf::eval(Ctx& c) const {
  Value cond = cond_->eval(c);
  if (!cond.is_logical()) {
    cond = base_error(EG_ARG, 1066, "conditional", Value::array({cond}));
    if (!cond.is_logical()) return cond;
  }
  return (cond.as_bool() ? yes_ : no_)->eval(c);
}

Value List::eval(Ctx& c) const {
  Value last;
  for (const Node* item : items_) last = item->eval(c);
  return last;
}

// --- literals --------------------------------------------------------------------------------

Value ArrayLiteral::eval(Ctx& c) const {
  Array a(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) a[i] = stored(items_[i]->eval(c));
  return a.value();
}

Value HashLiteral::eval(Ctx& c) const {
  Value h = Value::hash();
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    Value key = keys_[i]->eval(c);
    h.hash_data()->set(key, stored(values_[i]->eval(c)));
  }
  return h;
}

Value BlockLiteral::eval(Ctx& c) const {
  std::vector<Value> captured;
  captured.reserve(code_->captures.size());
  for (const BlockCode::Capture& cap : code_->captures)
    captured.push_back(cap.from_local ? boxed(c.locals[cap.index]) : c.captured[cap.index]);
  return Value::adopt(Type::Block,
                      new Closure(Shared<Program>::share(program_), *code_, std::move(captured)));
}

// --- calls and messages ----------------------------------------------------------------------

Value Call::eval(Ctx& c) const {
  ArgBuffer buffer(args_, c);
  return call(*symbol_, buffer.args());
}

bool MacroText::get(Ctx& c, std::string& text, Value& failure) const {
  const Value v = source->eval(c);
  if (!v.is_string()) {
    failure = base_error(EG_ARG, 1065, "&", Value::array({v}));
    return false;
  }
  text.assign(v.as_string());
  text += suffix;
  return true;
}

Value Macro::eval(Ctx& c) const {
  if (stack_exhausted()) return base_error(EG_LIMIT, 1300, "&");
  Value failure;
  Shared<Program> p = macro_program(text_, c, failure);
  if (!p) return failure;
  Ctx top;
  return Closure::run(p->main, top);
}

Value Macro::update(Ctx& c, const Update& u) const {
  // The right side belongs to this context, the place to the macro's own.
  Value fresh;
  if (u.rhs) fresh = stored(u.rhs->eval(c));
  Value failure;
  Shared<Program> p = macro_program(text_, c, failure);
  if (!p) return failure;
  if (p->main.body.size() != 1 || !p->main.body[0]->is_place()) return syntax_error(p->text);
  Update own = u;
  own.rhs = nullptr;
  own.value = u.rhs ? &fresh : u.value;
  Ctx top;
  return p->main.body[0]->update(top, own);
}

Value MacroCall::eval(Ctx& c) const {
  std::string text;
  Value failure;
  if (!text_.get(c, text, failure)) return failure;
  const std::string_view name = trimmed(text);
  if (!is_name(name)) return syntax_error(text);
  ArgBuffer buffer(args_, c);
  return call(name, buffer.args());
}

Value ArgValue::eval(Ctx& c) const {
  const std::int64_t n = n_->eval(c).as_int();
  if (n < 1 || static_cast<std::uint64_t>(n) > c.local_count) return {};
  return c.locals[n - 1].deref();
}

Value Send::eval(Ctx& c) const {
  const Value receiver = receiver_->eval(c);
  ArgBuffer buffer(args_, c);
  return send(receiver, message_, buffer.args());
}

Value Send::update(Ctx& c, const Update& u) const {
  const Value receiver = receiver_->eval(c);
  Value result;
  Value fresh = u.apply(c, u.reads() ? send(receiver, message_) : Value(), result);
  send(receiver, setter_, Args(&fresh, 1));
  return result;
}

Value Index::eval(Ctx& c) const {
  const Value container = container_->eval(c);
  return element(container, key_->eval(c));
}

Value Index::update(Ctx& c, const Update& u) const {
  const Value container = container_->eval(c);
  const Value key = key_->eval(c);
  Value result;
  Value fresh = u.apply(c, u.reads() ? element(container, key) : Value(), result);
  set_element(container, key, std::move(fresh));
  return result;
}

// --- blocks ----------------------------------------------------------------------------------

Closure::Closure(Shared<Program> program, const BlockCode& code, std::vector<Value> captured)
    : program_(std::move(program)), code_(&code), captured_(std::move(captured)) {
  const Frame* maker = top_frame();
  frame_name_ = "(b)";
  if (maker) {
    frame_name_ += maker->name;
    file_ = maker->file;
    line_ = maker->line;
  }
}

Value Closure::run(const BlockCode& code, Ctx& c) {
  const std::size_t n = code.body.size();
  for (std::size_t i = 0; i + 1 < n; ++i) code.body[i]->eval(c);
  if (n == 0) return {};
  Value last = code.body[n - 1]->eval(c);
  if (last.is_reference()) last = stored(last);
  return last;
}

Value Closure::eval(Args args) {
  if (stack_exhausted()) return base_error(EG_LIMIT, 1300, "EVAL");
  FrameScope frame(frame_name_, file_, line_);
  const std::size_t count = std::max<std::size_t>(code_->params, args.count());
  ValueBuffer locals(count);
  for (std::size_t i = 0; i < args.count(); ++i) locals.push(args.data()[i]);  // references stay
  for (std::size_t i = args.count(); i < count; ++i) locals.emplace([] { return Value(); });
  Ctx c{locals.data(), captured_.data(), args.count(), count};
  struct Running {
    const Ctx* outer;
    ~Running() { running_block = outer; }
  } running{std::exchange(running_block, &c)};
  return run(*code_, c);
}

}  // namespace xb::detail
