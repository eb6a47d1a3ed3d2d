// Objects and classes written in C++, used by message: obj:msg(args), obj:data := v.
#pragma once

#include <string_view>
#include <vector>

#include "xbase/args.hpp"

namespace xb {

class Class;

/// An instance: its class and its instance variables.
class ObjectData : public Heap {
 public:
  explicit ObjectData(const Class& cls);
  const Class& cls() const noexcept { return *class_; }
  std::vector<Value> ivars;

 protected:
  /// Sends the class's destructor message once, then frees the object unless the destructor
  /// kept a reference to it.
  void last_release() noexcept override;

 private:
  const Class* class_;
  bool destructed_ = false;
};

/// Sends a message to any value: obj:name(args...). An assignment message is "_NAME" with the
/// new value as its one argument. An unknown message raises "No exported method" (EG_NOMETHOD).
Value send(const Value& receiver, std::string_view message, Args args = {});

template <class... A>
Value send(const Value& receiver, std::string_view message, A&&... a) {
  Value values[sizeof...(A) + 1] = {Value(std::forward<A>(a))...};
  return send(receiver, message, Args(values, sizeof...(A)));
}

/// Raises the error of a message that nothing answers ("No exported method", or "No exported
/// variable" for an assignment) and returns the error block's substitute. An unknown-message
/// hook calls it for the messages it does not take.
Value unknown_message(const Value& receiver, std::string_view message, Args args);

/// Whether the receiver answers the message (__OBJHASMSG).
bool has_message(const Value& receiver, std::string_view message);
/// CLASSNAME of any value ("ARRAY", "CHARACTER", ... for non-objects).
std::string_view class_name(const Value& v) noexcept;

}  // namespace xb
