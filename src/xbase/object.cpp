/*
 * Delivers messages to values and ends the life of objects. A message sent to an object goes to
 * its class; other values answer a few built-in messages, and what they do not know becomes an
 * error through unknown_message, whose substitute value is then the result of the send. When the
 * last reference to an object goes, its destructor message is sent once before the memory is
 * freed. The functions at the end inspect, copy and fill objects by way of their class and these
 * same messages.
 */
#include "xbase/object.hpp"

#include "case_insensitive.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/class.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"

namespace xb {
namespace {

bool is(std::string_view message, std::string_view name) {
  return detail::CaseInsensitiveEqual{}(message, name);
}

// Messages that every value answers, object or not.
bool universal(const Value& receiver, std::string_view message) {
  // Has to list the same messages as send_to_value answers, or has_message and send would disagree
  // about values that are not objects.
  return is(message, "CLASSNAME") || is(message, "CLASSH") ||
         (receiver.is_block() && is(message, "EVAL"));
}

Value send_to_value(const Value& receiver, std::string_view message, Args args) {
  if (is(message, "CLASSNAME")) return Value(class_name(receiver));
  if (is(message, "CLASSH")) return 0;
  if (BlockData* b = receiver.block_data(); b && is(message, "EVAL"))
    return detail::eval_block(*b, args);
  return unknown_message(receiver, message, args);
}

}  // namespace

// Keeps only the address of the class, which therefore has to outlive the object.
ObjectData::ObjectData(const Class& cls) : class_(&cls) {}

void ObjectData::last_release() noexcept {
  const std::string& destructor = class_->destructor_message();
  // Reached a second time when the reference held during the destructor is dropped; destructed_
  // then leads straight to the delete. No member may be touched after it.
  if (destructed_ || destructor.empty()) {
    delete this;
    return;
  }
  // Set before the message is sent, so that the destructor runs at most once, even if it throws or
  // stores the object elsewhere and the last reference goes much later.
  destructed_ = true;
  // The count has run out, so a new reference is made for `self` to take over. It keeps the object
  // alive while the destructor works with it.
  retain();
  const Value self = Value::adopt(Type::Object, this);
  try {
    class_->send(self, destructor);
  } catch (...) {
    // A destructor runs wherever the last reference went, even during unwinding: what it
    // throws waits as the pending request.
    hold_request(std::current_exception());
  }
  // Dropping `self` frees the object, unless the destructor kept a reference to it.
}

Value unknown_message(const Value& receiver, std::string_view message, Args args) {
  // A leading underscore with exactly one argument marks an assignment: "_name" sent with 5 is
  // reported as NAME under 1005. With no argument or with two, the same message is reported as the
  // method _NAME under 1004.
  const bool assignment = !message.empty() && message[0] == '_' && args.count() == 1;
  ErrorInfo e;
  e.gen_code = assignment ? EG_NOVARMETHOD : EG_NOMETHOD;
  e.sub_code = assignment ? 1005 : 1004;
  e.operation = detail::upper_ascii(assignment ? message.substr(1) : message);
  // The error's arguments are the receiver followed by those of the message, all dereferenced.
  Array a;
  a.push_back(receiver.deref());
  for (const Value& v : args.span()) a.push_back(v.deref());
  e.args = a;
  e.can_substitute = true;
  return raise(e).value;
}

Value send(const Value& receiver, std::string_view message, Args args) {
  if (const ObjectData* o = receiver.object_data()) return o->cls().send(receiver, message, args);
  return send_to_value(receiver, message, args);
}

bool has_message(const Value& receiver, std::string_view message) {
  if (const ObjectData* o = receiver.object_data()) return o->cls().find(message) != nullptr;
  return universal(receiver, message);
}

std::string_view class_name(const Value& v) noexcept {
  switch (v.type()) {
    case Type::Nil: return "NIL";
    case Type::Logical: return "LOGICAL";
    case Type::Number: return "NUMERIC";
    case Type::String: return "CHARACTER";
    case Type::Date: return "DATE";
    case Type::Timestamp: return "TIMESTAMP";
    case Type::Array: return "ARRAY";
    case Type::Hash: return "HASH";
    case Type::Block: return "BLOCK";
    case Type::Object: return v.object_data()->cls().name();
    case Type::Pointer: return "POINTER";
    case Type::Symbol: return "SYMBOL";
    case Type::Reference: break;
  }
  return "NIL";
}

// Blocks are evaluated directly. Anything else is sent EVAL, so an object whose class answers that
// message can stand in for a block.
Value eval_value(const Value& v, Args args) {
  if (BlockData* b = v.block_data()) return detail::eval_block(*b, args);
  return send(v, "EVAL", args);
}

namespace {

// --- the object functions ------------------------------------------------------------------

bool obj_has_msg(const Value& object, std::string_view message) {
  return has_message(object, message);
}

bool obj_has_data(const Value& object, std::string_view name) {
  const Class* c = class_of(object);
  return c && c->slot(name) != Class::npos;
}

bool obj_has_method(const Value& object, std::string_view name) {
  const Class* c = class_of(object);
  const Class::Member* m = c ? c->find(name) : nullptr;
  // Only members of kind Call count, so the name of a data member answers false here even though
  // find knows it.
  return m && m->kind == Class::Member::Kind::Call;
}

// Exported data names (lData .T.) or method names, in declaration order.
Value obj_get_msg_list(const Value& object, bool data) {
  Array list;
  const Class* c = class_of(object);
  if (!c) return list;
  if (!data) {
    for (const std::string& name : c->method_names()) list.push_back(name);
    return list;
  }
  // Only data names are filtered by scope; the method names above are listed whatever theirs is.
  // The result of find is used untested, so the class has to find each of its own data names.
  for (const std::string& name : c->data_names())
    if (c->find(name)->scope == Scope::Exported) list.push_back(name);
  return list;
}

bool listed(const std::optional<Array>& names, std::string_view name) {
  if (!names) return false;
  for (const Value& v : *names)
    if (detail::CaseInsensitiveEqual{}(v.as_string(), name)) return true;
  return false;
}

// {{name, value}, ...} of the exported data, leaving out the names of aExcept.
Value obj_get_value_list(const Value& object, const std::optional<Array>& except) {
  Array list;
  const Class* c = class_of(object);
  if (!c) return list;
  // The position of a name in data_names is also the index of its value in ivars; the two orders
  // have to stay the same.
  for (std::size_t slot = 0; slot < c->data_names().size(); ++slot) {
    const std::string& name = c->data_names()[slot];
    if (c->find(name)->scope != Scope::Exported || listed(except, name)) continue;
    list.push_back(Value::array({name, object.object_data()->ivars[slot]}));
  }
  return list;
}

// Assigns each {name, value} pair of the list through the name's assignment message.
Value obj_set_value_list(const Value& object, std::optional<Array> pairs) {
  if (!pairs) return object;
  for (const Value& pair : *pairs) {
    const auto p = Array::of(pair);
    // Entries that are not arrays or have fewer than two items are skipped; the rest of the list
    // is still assigned.
    if (!p || p->size() < 2) continue;
    Value value[] = {p->item(2)};
    // The pair {"Age", 7} is sent as "_Age" with the argument 7, the form that unknown_message
    // also takes for an assignment.
    std::string message = "_";
    message += p->item(1).as_string();
    send(object, message, Args(value, 1));
  }
  return object;
}

// The first argument is the receiver and the second the message; those from index 2 on are passed
// along, however many there are, which is why this is exported raw.
Value obj_send_msg(Args args) { return send(args[0], args[1].as_string(), args.from(2)); }

Value obj_clone(const Value& object) { return clone_object(object); }

std::string obj_class_name(const Value& v) { return std::string(class_name(v)); }

}  // namespace

const Exports exports{
    function<obj_has_msg>("__OBJHASMSG"),
    function<obj_has_data>("__OBJHASDATA"),
    function<obj_has_method>("__OBJHASMETHOD"),
    function<obj_get_msg_list>("__OBJGETMSGLIST"),
    function<obj_get_value_list>("__OBJGETVALUELIST"),
    function<obj_set_value_list>("__OBJSETVALUELIST"),
    raw("__OBJSENDMSG", obj_send_msg),
    function<obj_clone>("__OBJCLONE"),
    function<is_derived_from>("__OBJDERIVEDFROM"),
    function<obj_class_name>("__OBJGETCLSNAME"),
    function<obj_class_name>("CLASSNAME"),
};

}  // namespace xb
