/*
 * Builds classes at run time and answers messages sent to their objects. A ClassBuilder starts
 * from a copy of the parent's tables, adds or overrides members, and build() lays a hash index
 * over them and hands the class to a process-wide registry. An object keeps its data in one
 * vector, and accessors carry the slot number, which a descendant inherits unchanged. send() looks
 * the message up, checks protected members against running_class, then reads, writes or calls.
 */
#include "xbase/class.hpp"

#include <unordered_map>

#include "case_insensitive.hpp"
#include "xbase/array.hpp"
#include "xbase/error.hpp"

namespace xb {
namespace {

// `classes` owns the classes and by_name points into it. Building a second class under a known
// name redirects by_name, while the earlier class stays owned, so its objects keep working.
struct Registry {
  std::vector<std::unique_ptr<Class>> classes;
  std::unordered_map<std::string, const Class*, detail::CaseInsensitiveHash,
                     detail::CaseInsensitiveEqual>
      by_name;
};

Registry& registry() {
  // Classes are built on first use, possibly during static initialisation, and live as long as
  // the process: objects released by other static destructors at exit still find their class.
  static Registry& r = *new Registry;
  return r;
}

// The class whose method runs now: protected members answer inside its family only.
const Class* running_class = nullptr;

class RunningScope {
 public:
  // The previous class is kept here, so nested sends unwind in order, also when a method leaves by
  // an exception.
  explicit RunningScope(const Class* c) noexcept : previous_(running_class) { running_class = c; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;
  ~RunningScope() { running_class = previous_; }

 private:
  const Class* previous_;
};

// Arrays are copied element by element, nested arrays too; an array met again (a cycle, or the
// same array twice) becomes the same copy, so the copy has the shape of the original.
Value copy_arrays(const Value& v, std::unordered_map<const ArrayData*, Value>& copies) {
  const ArrayData* a = v.array_data();
  if (!a) return v.deref();
  if (auto it = copies.find(a); it != copies.end()) return it->second;
  Value copy = Value::array(a->items.size());
  // The copy is recorded before its elements are filled: an array that contains itself then finds
  // this copy in the map instead of recursing without end.
  copies.emplace(a, copy);
  std::vector<Value>& items = copy.array_data()->items;
  for (std::size_t i = 0; i < a->items.size(); ++i) items[i] = copy_arrays(a->items[i], copies);
  return copy;
}

Value copy_arrays(const Value& v) {
  if (!v.is_array()) return v.deref();
  std::unordered_map<const ArrayData*, Value> copies;
  return copy_arrays(v, copies);
}

// The smallest power of two, from 8 up, that holds twice the members: 5 members give 16. The power
// of two lets a mask replace the modulo, and the free half guarantees that probing in Class::find
// meets an empty place and stops.
std::size_t index_size(std::size_t members) {
  std::size_t n = 8;
  while (n < members * 2) n *= 2;
  return n;
}

Value scope_violation(const Value& self, const Class& cls, std::string_view message) {
  ErrorInfo e;
  e.gen_code = EG_NOMETHOD;
  e.sub_code = 41;
  e.description = "Scope violation (protected)";
  e.operation = cls.name() + ":" + detail::upper_ascii(message);
  e.args = Value::array({self});
  e.can_substitute = true;
  // What raise() hands back becomes the answer of the refused send().
  return raise(e).value;
}

}  // namespace

// --- Class ---------------------------------------------------------------------------------

const Class::Member* Class::find(std::string_view message) const noexcept {
  // The index is empty until build() runs. Without this test the mask would wrap to all ones and
  // the probe would read outside the index.
  if (index_.empty()) return nullptr;
  const std::size_t mask = index_.size() - 1;
  // Linear probing, wrapping at the end. It must use the same hash and step as build(), or members
  // would be missed.
  for (std::size_t i = detail::CaseInsensitiveHash{}(message)&mask;; i = (i + 1) & mask) {
    const std::size_t at = index_[i];
    if (at == npos) return nullptr;
    if (detail::CaseInsensitiveEqual{}(members_[at].first, message)) return &members_[at].second;
  }
}

std::size_t Class::slot(std::string_view data_name) const noexcept {
  const Member* m = find(data_name);
  // Methods and the "_NAME" write messages answer npos, as unknown names do.
  return m && m->kind == Member::Kind::Get ? m->slot : npos;
}

std::vector<std::string> Class::method_names() const {
  std::vector<std::string> names;
  for (const auto& [name, m] : members_)
    if (m.kind == Member::Kind::Call) names.push_back(name);
  return names;
}

bool Class::derived_from(const Class& other) const noexcept {
  // The walk starts at the class itself, so a class counts as derived from itself.
  for (const Class* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

bool Class::derived_from(std::string_view class_name) const noexcept {
  for (const Class* c = this; c; c = c->parent_)
    if (detail::CaseInsensitiveEqual{}(c->name_, class_name)) return true;
  return false;
}

Value Class::instantiate() const {
  auto* object = new ObjectData(*this);
  object->ivars.reserve(initial_.size());
  // Values are pushed in slot order, which the accessors rely on. A maker, where set, wins over
  // the initial value; initial arrays are copied so that instances don't share one.
  for (std::size_t i = 0; i < initial_.size(); ++i)
    object->ivars.push_back(makers_[i] ? makers_[i]() : copy_arrays(initial_[i]));
  return Value::adopt(Type::Object, object);
}

Value Class::send(const Value& self, std::string_view message, Args args) const {
  ObjectData* object = self.object_data();
  const Member* m = find(message);
  if (!m || !object) {
    if (object && on_unknown_) {
      // The hook runs as this class and so may use its protected members. It receives the message
      // in upper case.
      RunningScope running(this);
      return on_unknown_(self, detail::upper_ascii(message), args);
    }
    return unknown_message(self, message, args);
  }
  // Outside any method running_class is null, so protected members are refused there.
  if (m->scope == Scope::Protected && !(running_class && running_class->derived_from(*m->owner)))
    return scope_violation(self, *this, message);
  switch (m->kind) {
    case Member::Kind::Get:
      // The slot is checked because self may belong to another class with fewer variables; such a
      // send ends as an unknown message.
      if (m->slot < object->ivars.size()) return object->ivars[m->slot];
      break;
    case Member::Kind::Set:
      if (m->slot < object->ivars.size()) return object->ivars[m->slot] = args[0];
      break;
    case Member::Kind::Call: {
      // The scope is the member's owner, not this class: an inherited method runs with the rights
      // of the class that declared it.
      RunningScope running(m->owner);
      return m->method(self, args);
    }
  }
  // Self is no instance of this class (a parent call on a stranger).
  return unknown_message(self, message, args);
}

// --- ClassBuilder --------------------------------------------------------------------------

ClassBuilder::ClassBuilder(std::string_view name, const Class* parent) : class_(new Class) {
  Class& c = *class_;
  c.name_ = detail::upper_ascii(name);
  // The root must be recognised before object_class() is asked for a default parent, because
  // object_class() builds HBOBJECT through this constructor and would re-enter its own
  // initialisation.
  const bool root = c.name_ == "HBOBJECT" && !parent;
  c.parent_ = root ? nullptr : parent ? parent : &object_class();
  if (const Class* p = c.parent_) {
    c.data_names_ = p->data_names_;
    c.initial_ = p->initial_;
    c.makers_ = p->makers_;
    // Copied members keep their owner pointer, so inherited ones still name the ancestor that
    // declared them.
    c.members_ = p->members_;
    c.on_unknown_ = p->on_unknown_;
    c.destructor_ = p->destructor_;
  }
}

ClassBuilder::ClassBuilder(ClassBuilder&&) noexcept = default;
ClassBuilder::~ClassBuilder() = default;

namespace {
void put_member(std::vector<std::pair<std::string, Class::Member>>& members, std::string name,
                Class::Member m) {
  // Names are compared exactly, so callers pass them in upper case.
  for (auto& [n, existing] : members)
    if (n == name) {
      existing = std::move(m);  // an override keeps the inherited place
      return;
    }
  members.emplace_back(std::move(name), std::move(m));
}
}  // namespace

std::size_t ClassBuilder::add_data(std::string_view name, Scope scope) {
  Class& c = *class_;
  std::string upper = detail::upper_ascii(name);
  std::size_t slot = Class::npos;  // redeclared data keeps its inherited slot
  for (std::size_t i = 0; slot == Class::npos && i < c.data_names_.size(); ++i)
    if (c.data_names_[i] == upper) slot = i;
  // New data takes the next slot: after a parent with two variables, the first addition gets slot
  // 2.
  if (slot == Class::npos) {
    slot = c.data_names_.size();
    c.data_names_.push_back(upper);
    c.initial_.emplace_back();
    c.makers_.push_back(nullptr);
  }
  // One declaration makes two members over the same slot: NAME reads it and _NAME writes it.
  Class::Member get{.kind = Class::Member::Kind::Get, .scope = scope, .slot = slot, .owner = &c};
  Class::Member set = get;
  set.kind = Class::Member::Kind::Set;
  put_member(c.members_, "_" + upper, std::move(set));
  put_member(c.members_, std::move(upper), std::move(get));
  return slot;
}

ClassBuilder& ClassBuilder::data(std::string_view name, Value initial, Scope scope) {
  const std::size_t slot = add_data(name, scope);
  class_->initial_[slot] = std::move(initial);
  // Clears a maker inherited or set earlier, which instantiate() would otherwise prefer to the
  // value.
  class_->makers_[slot] = nullptr;
  return *this;
}

ClassBuilder& ClassBuilder::data(std::string_view name, Value (*make)(), Scope scope) {
  const std::size_t slot = add_data(name, scope);
  class_->initial_[slot] = Value();
  class_->makers_[slot] = make;
  return *this;
}

ClassBuilder& ClassBuilder::method(std::string_view name, Method m, MethodOptions options) {
  put_member(class_->members_, detail::upper_ascii(name),
             Class::Member{.kind = Class::Member::Kind::Call,
                           .scope = options.scope,
                           .synchronized = options.synchronized,
                           .method = std::move(m),
                           .owner = class_.get()});
  return *this;
}

ClassBuilder& ClassBuilder::on_unknown(UnknownMessage hook) {
  class_->on_unknown_ = std::move(hook);
  return *this;
}

ClassBuilder& ClassBuilder::destructor(std::string_view message) {
  class_->destructor_ = detail::upper_ascii(message);
  return *this;
}

// Call this last and once: the index stores positions in members_, and ownership moves to the
// registry, leaving the builder without a class. The reference stays valid because the class
// itself doesn't move.
const Class& ClassBuilder::build() {
  Class& c = *class_;
  c.index_.assign(index_size(c.members_.size()), Class::npos);
  const std::size_t mask = c.index_.size() - 1;
  for (std::size_t at = 0; at < c.members_.size(); ++at) {
    std::size_t i = detail::CaseInsensitiveHash{}(c.members_[at].first) & mask;
    while (c.index_[i] != Class::npos) i = (i + 1) & mask;
    c.index_[i] = at;
  }
  Registry& r = registry();
  // Handles count from 1 in build order.
  c.handle_ = static_cast<int>(r.classes.size()) + 1;
  r.by_name[c.name_] = &c;
  r.classes.push_back(std::move(class_));
  return c;
}

// --- lookups -------------------------------------------------------------------------------

const Class* find_class(std::string_view name) noexcept {
  auto& m = registry().by_name;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

bool is_derived_from(const Value& object, const Value& super) {
  const Class* mine = class_of(object);
  if (!mine) return false;
  // `super` may be an object, whose class is compared, or a string naming a class; other types
  // answer false.
  if (const Class* other = class_of(super)) return mine->derived_from(*other);
  return super.is_string() && mine->derived_from(super.as_string());
}

const Class& object_class() {
  // send() calls a method only with an object as self, so class_of(self) isn't null in CLASSH.
  static const Class& c =
      ClassBuilder("HBOBJECT")
          .method("CLASSNAME", [](const Value& self, Args) { return Value(class_name(self)); })
          .method("CLASSH", [](const Value& self, Args) { return Value(class_of(self)->handle()); })
          .method("ISDERIVEDFROM",
                  [](const Value& self, Args a) { return Value(is_derived_from(self, a[0])); })
          .method("ISKINDOF",
                  [](const Value& self, Args a) { return Value(is_derived_from(self, a[0])); })
          .build();
  return c;
}

const Class* class_of(const Value& v) noexcept {
  const ObjectData* o = v.object_data();
  return o ? &o->cls() : nullptr;
}

Value* instance_variable(const Value& object, std::string_view data_name) noexcept {
  ObjectData* o = object.object_data();
  if (!o) return nullptr;
  const std::size_t slot = o->cls().slot(data_name);
  // An unknown name gives npos, which fails this test too. The pointer leads into the object's own
  // vector and lasts no longer than that.
  return slot < o->ivars.size() ? &o->ivars[slot] : nullptr;
}

Value clone_object(const Value& object) {
  const ObjectData* o = object.object_data();
  if (!o) return object.deref();
  auto* copy = new ObjectData(o->cls());
  Value result = Value::adopt(Type::Object, copy);
  // One map serves all variables, so two that share an array still share one in the clone.
  // instantiate() instead copies each initial value separately.
  std::unordered_map<const ArrayData*, Value> copies;
  copy->ivars.reserve(o->ivars.size());
  for (const Value& v : o->ivars) copy->ivars.push_back(copy_arrays(v, copies));
  return result;
}

}  // namespace xb
