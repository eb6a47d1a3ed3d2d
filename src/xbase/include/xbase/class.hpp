// Classes written in C++ and used by message. A class is declared once with a ClassBuilder and
// registered by name with its class function:
//
//   const xb::Class& reg_class() {
//     static const xb::Class& c = xb::ClassBuilder("TREG32")
//                                     .data("CREGKEY", "")
//                                     .data("NHANDLE", 0, xb::Scope::Protected)
//                                     .method<reg_new>("NEW")
//                                     .method<reg_get>("GET")
//                                     .build();
//     return c;
//   }
//   const xb::Exports exports{xb::class_function<reg_class>("TREG32")};
//
// TREG32() then answers a new object with its initial values; TREG32():New(...) whatever NEW
// answers (the object itself, by custom). Every class descends from HBOBJECT, which answers
// CLASSNAME, CLASSH, ISDERIVEDFROM and ISKINDOF.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "xbase/exports.hpp"
#include "xbase/object.hpp"

namespace xb {

/// Who may send a message: anybody, or only methods of the declaring class and its subclasses.
enum class Scope : std::uint8_t { Exported, Protected };

/// A method: gets Self and the message's arguments.
using Method = std::function<Value(const Value& self, Args args)>;
/// The unknown-message hook: gets Self, the message as sent (upper case, "_NAME" for an
/// assignment) and its arguments.
using UnknownMessage = std::function<Value(const Value& self, std::string_view message, Args args)>;

struct MethodOptions {
  Scope scope = Scope::Exported;
  /// Declared synchronised: one thread at a time. The program runs one thread, so it changes
  /// nothing but is kept for what the class says of itself.
  bool synchronized = false;
};

class Class {
 public:
  struct Member {
    enum class Kind : std::uint8_t { Get, Set, Call } kind = Kind::Call;
    Scope scope = Scope::Exported;
    bool synchronized = false;
    std::size_t slot = 0;          // Get and Set: the instance variable
    Method method;                 // Call
    const Class* owner = nullptr;  // the class that declared it
  };

  Class(const Class&) = delete;
  Class& operator=(const Class&) = delete;

  /// The name, upper case.
  const std::string& name() const noexcept { return name_; }
  const Class* parent() const noexcept { return parent_; }
  /// A small number unique to the class (CLASSH).
  int handle() const noexcept { return handle_; }

  /// The member a message reaches, own or inherited; null when none.
  const Member* find(std::string_view message) const noexcept;
  /// The instance-variable slot of a data name, or npos.
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::size_t slot(std::string_view data_name) const noexcept;
  /// The data names in slot order, inherited first.
  const std::vector<std::string>& data_names() const noexcept { return data_names_; }
  /// The method names (no data), own and inherited, in declaration order.
  std::vector<std::string> method_names() const;

  /// Whether this class is `other` or descends from it.
  bool derived_from(const Class& other) const noexcept;
  bool derived_from(std::string_view class_name) const noexcept;

  /// A new instance with the initial values (arrays copied for each instance).
  Value instantiate() const;
  /// Sends a message resolved from this class: a parent call when this is Self's parent class.
  Value send(const Value& self, std::string_view message, Args args = {}) const;

  template <class... A>
  Value send(const Value& self, std::string_view message, A&&... a) const {
    Value values[sizeof...(A) + 1] = {Value(std::forward<A>(a))...};
    return send(self, message, Args(values, sizeof...(A)));
  }

  /// The unknown-message hook, own or inherited; empty when none.
  const UnknownMessage& unknown_hook() const noexcept { return on_unknown_; }
  /// The destructor message, own or inherited; empty when none.
  const std::string& destructor_message() const noexcept { return destructor_; }

 private:
  friend class ClassBuilder;
  Class() = default;

  std::string name_;
  const Class* parent_ = nullptr;
  int handle_ = 0;
  std::vector<std::string> data_names_;
  std::vector<Value> initial_;
  std::vector<Value (*)()> makers_;  // per slot: what makes the initial value, or null
  std::vector<std::pair<std::string, Member>> members_;  // flattened, in declaration order
  std::vector<std::size_t> index_;                       // open-addressed positions into members_
  UnknownMessage on_unknown_;                            // own or inherited
  std::string destructor_;                               // message run at the last release
};

/// Declares a class; see the top of this file.
class ClassBuilder {
 public:
  /// A class under `name`, descending from `parent` (HBOBJECT when null).
  explicit ClassBuilder(std::string_view name, const Class* parent = nullptr);
  ClassBuilder(std::string_view name, const Class& parent) : ClassBuilder(name, &parent) {}
  ClassBuilder(ClassBuilder&&) noexcept;
  ~ClassBuilder();

  /// An instance variable with its initial value, answering NAME and _NAME.
  ClassBuilder& data(std::string_view name, Value initial = {}, Scope scope = Scope::Exported);
  /// An instance variable whose initial value is made for each instance (`Value::hash` gives
  /// every instance a hash of its own).
  ClassBuilder& data(std::string_view name, Value (*make)(), Scope scope = Scope::Exported);
  /// A number literal: without this, `data("N", 0)` would take 0 as a null maker.
  ClassBuilder& data(std::string_view name, int initial, Scope scope = Scope::Exported) {
    return data(name, Value(initial), scope);
  }
  /// A method written on Self and Args.
  ClassBuilder& method(std::string_view name, Method m, MethodOptions options = {});
  /// A method written as a typed function whose first parameter is Self (`const Value&`); the
  /// other parameters are read as exported functions read theirs.
  template <auto F>
  ClassBuilder& method(std::string_view name, MethodOptions options = {});
  /// What answers messages the class does not know; without one they raise EG_NOMETHOD.
  ClassBuilder& on_unknown(UnknownMessage hook);
  /// The message sent to an object when its last reference goes (its destructor), e.g.
  /// "DESTROY". Sent once; the method must also bear an explicit call made before.
  ClassBuilder& destructor(std::string_view message);

  /// Makes the class. It lives as long as the program.
  const Class& build();

 private:
  std::size_t add_data(std::string_view name, Scope scope);
  std::unique_ptr<Class> class_;
};

/// The class registered under a name (upper or lower case), or null.
const Class* find_class(std::string_view name) noexcept;
/// HBOBJECT, the root of every class.
const Class& object_class();

/// Whether an object's class is `super` (a class name, or an object of that class) or descends
/// from it (__OBJDERIVEDFROM, ISDERIVEDFROM); false for any other value.
bool is_derived_from(const Value& object, const Value& super);
/// The class of an object value, or null for any other value.
const Class* class_of(const Value& v) noexcept;
/// The instance variable of an object by data name; null when the value is no object or its
/// class has no such data.
Value* instance_variable(const Value& object, std::string_view data_name) noexcept;
/// A copy of an object: instance variables copied, arrays in them copied deeply, everything
/// else (hashes, objects, blocks) shared (__OBJCLONE).
Value clone_object(const Value& object);

namespace detail {
template <class F>
struct MethodSignature;
template <class R, class S, class... P>
struct MethodSignature<R (*)(S, P...)> {
  using Return = R;
  using Params = std::tuple<P...>;
};
template <class R, class S, class... P>
struct MethodSignature<R (*)(S, P...) noexcept> : MethodSignature<R (*)(S, P...)> {};

template <auto F, std::size_t... I>
Value invoke_method(const Value& self, Args a, std::index_sequence<I...>) {
  using S = MethodSignature<decltype(F)>;
  using R = typename S::Return;
  if constexpr (std::is_void_v<R>) {
    F(self, Param<std::remove_cvref_t<std::tuple_element_t<I, typename S::Params>>>::get(a, I)...);
    return {};
  } else {
    return Result<std::remove_cvref_t<R>>::put(
        F(self,
          Param<std::remove_cvref_t<std::tuple_element_t<I, typename S::Params>>>::get(a, I)...));
  }
}

template <const Class& (*C)()>
Value class_function_thunk(Args) {
  return C().instantiate();
}
}  // namespace detail

template <auto F>
ClassBuilder& ClassBuilder::method(std::string_view name, MethodOptions options) {
  using S = detail::MethodSignature<decltype(F)>;
  return method(
      name,
      [](const Value& self, Args a) {
        return detail::invoke_method<F>(
            self, a, std::make_index_sequence<std::tuple_size_v<typename S::Params>>{});
      },
      options);
}

/// Exports a class function: NAME() answers a new instance of the class `C()` returns.
template <const Class& (*C)()>
constexpr Export class_function(const char* name) {
  return Export{name, &detail::class_function_thunk<C>};
}

}  // namespace xb
