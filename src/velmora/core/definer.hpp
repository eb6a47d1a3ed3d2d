// What the application-facing functions share: event blocks given as C++ callables, options
// structs filled from positional arguments, and the frames that let the error log name the
// application's function, file and line.
#pragma once

#include <concepts>
#include <optional>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/pfr.hpp>

#include "velmora/action.hpp"
#include "xbase/exports.hpp"

namespace velmora {

/// The frames of one application-facing call: the C++ caller's and the function's own.
class ApiFrame {
 public:
  ApiFrame(std::string_view name, const Caller& caller);
  ApiFrame(const ApiFrame&) = delete;
  ApiFrame& operator=(const ApiFrame&) = delete;

 private:
  std::optional<xb::CallSite> caller_;
  std::optional<xb::FrameScope> own_;
};

/// Fills an options struct from positional arguments, in the order its members stand.
template <class Options>
Options options_from(xb::Args args) {
  Options options{};
  std::size_t i = 0;
  boost::pfr::for_each_field(options, [&](auto& field) {
    field = xb::Param<std::remove_cvref_t<decltype(field)>>::get(args, i++);
  });
  return options;
}

namespace detail {
template <class F>
struct DefinerSignature;
template <class R, class O>
struct DefinerSignature<R (*)(const O&, Caller)> {
  using Return = R;
  using Options = O;
};
template <auto F>
xb::Value definer_thunk(xb::Args args) {
  using S = DefinerSignature<decltype(F)>;
  const auto options = options_from<typename S::Options>(args);
  if constexpr (std::is_void_v<typename S::Return>) {
    F(options, Caller{.from_xbase = true});
    return {};
  } else {
    return xb::Result<std::remove_cvref_t<typename S::Return>>::put(
        F(options, Caller{.from_xbase = true}));
  }
}
}  // namespace detail

/// Exports a definer `R f(const Options&, Caller)` that takes its options positionally.
template <auto F>
constexpr xb::Export definer(const char* name) {
  return xb::Export{name, &detail::definer_thunk<F>};
}

}  // namespace velmora

namespace xb {
/// A list parameter: each element of an array argument as T; anything else an empty list.
template <class T>
struct Param<std::vector<T>> {
  static std::vector<T> get(Args a, std::size_t i) {
    std::vector<T> items;
    if (const ArrayData* array = a[i].array_data()) {
      items.reserve(array->items.size());
      for (Value element : array->items) items.push_back(Param<T>::get(Args(&element, 1), 0));
    }
    return items;
  }
};
template <>
struct Param<velmora::Action> {
  static velmora::Action get(Args a, std::size_t i) { return velmora::Action(a[i]); }
};
}  // namespace xb
