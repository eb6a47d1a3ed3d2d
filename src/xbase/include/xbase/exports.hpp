// Typed C++ functions exported under their xBase names. One template converts the positional
// arguments to the function's parameter types, and its result back to a value:
//
//   const xb::Exports exports{
//       xb::function<define_button>("_DEFINEBUTTON"),
//   };
//
// A parameter type T is read through Param<T>; specialise it for a type of your own.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"

namespace xb {

/// How argument i becomes a parameter of type T. `get` never fails: a wrong kind gives the
/// neutral value, as natives of the run time do; functions that must refuse bad arguments take
/// xb::Value or xb::Args and check.
template <class T, class = void>
struct Param;

template <>
struct Param<Value> {
  static Value get(Args a, std::size_t i) { return a[i]; }
};
template <>
struct Param<const Value&> : Param<Value> {};
template <>
struct Param<Args> {
  /// Args takes all the arguments from its position on.
  static Args get(Args a, std::size_t i) { return a.from(i); }
};
template <>
struct Param<Ref> {
  static Ref get(Args a, std::size_t i) { return Ref(a, i); }
};
template <>
struct Param<bool> {
  static bool get(Args a, std::size_t i) { return a[i].as_bool(); }
};
template <class T>
struct Param<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static T get(Args a, std::size_t i) { return static_cast<T>(a[i].as_int()); }
};
template <class T>
struct Param<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static T get(Args a, std::size_t i) { return static_cast<T>(a[i].as_double()); }
};
template <>
struct Param<std::string_view> {
  static std::string_view get(Args a, std::size_t i) { return a[i].as_string(); }
};
template <>
struct Param<std::string> {
  static std::string get(Args a, std::size_t i) { return std::string(a[i].as_string()); }
};
template <>
struct Param<Date> {
  static Date get(Args a, std::size_t i) { return a[i].as_date(); }
};
template <>
struct Param<Timestamp> {
  static Timestamp get(Args a, std::size_t i) { return a[i].as_timestamp(); }
};
template <>
struct Param<std::optional<Array>> {
  static std::optional<Array> get(Args a, std::size_t i) { return Array::of(a[i]); }
};
template <>
struct Param<std::optional<Block>> {
  static std::optional<Block> get(Args a, std::size_t i) { return Block::of(a[i]); }
};
/// std::optional<T>: empty when the argument is NIL or missing.
template <class T>
struct Param<std::optional<T>,
             std::enable_if_t<!std::is_same_v<T, Array> && !std::is_same_v<T, Block>>> {
  static std::optional<T> get(Args a, std::size_t i) {
    if (a[i].is_nil()) return std::nullopt;
    return Param<T>::get(a, i);
  }
};

/// How a result becomes a value; specialise Result<T> for a type of your own.
template <class T, class = void>
struct Result {
  static Value put(T&& r) { return Value(std::forward<T>(r)); }
};
template <class T>
struct Result<std::optional<T>> {
  static Value put(std::optional<T>&& r) { return r ? Result<T>::put(std::move(*r)) : Value(); }
};

namespace detail {
template <class F>
struct Signature;
template <class R, class... P>
struct Signature<R (*)(P...)> {
  using Return = R;
  using Params = std::tuple<P...>;
};
template <class R, class... P>
struct Signature<R (*)(P...) noexcept> : Signature<R (*)(P...)> {};

/// Argument i as parameter type P. A `const Value&` parameter sees the caller's argument
/// itself: no copy, no reference count touched.
template <class P>
decltype(auto) argument(Args a, std::size_t i) {
  if constexpr (std::is_same_v<P, const Value&>) {
    return a[i];
  } else {
    return Param<std::remove_cvref_t<P>>::get(a, i);
  }
}

template <auto F, std::size_t... I>
Value invoke(Args a, std::index_sequence<I...>) {
  using S = Signature<decltype(F)>;
  using R = typename S::Return;
  if constexpr (std::is_void_v<R>) {
    F(argument<std::tuple_element_t<I, typename S::Params>>(a, I)...);
    return {};
  } else {
    return Result<std::remove_cvref_t<R>>::put(
        F(argument<std::tuple_element_t<I, typename S::Params>>(a, I)...));
  }
}

template <auto F>
Value thunk(Args a) {
  using S = Signature<decltype(F)>;
  return invoke<F>(a, std::make_index_sequence<std::tuple_size_v<typename S::Params>>{});
}
}  // namespace detail

/// Exports a typed function. Its frame is pushed by the call machinery, not here.
template <auto F>
constexpr Export function(const char* name) {
  return Export{name, &detail::thunk<F>};
}
/// Exports a function written on Args directly.
constexpr Export raw(const char* name, Native fn) { return Export{name, fn}; }
/// Exports an INIT or EXIT procedure.
template <auto F>
constexpr Export init_procedure(const char* name) {
  return Export{name, &detail::thunk<F>, Symbol::Kind::Init};
}
template <auto F>
constexpr Export exit_procedure(const char* name) {
  return Export{name, &detail::thunk<F>, Symbol::Kind::Exit};
}

}  // namespace xb
