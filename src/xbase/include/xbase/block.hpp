// Codeblocks: compiled expression text or any C++ callable, shared by identity.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "xbase/args.hpp"

namespace xb {

class BlockData : public Heap {
 public:
  /// Runs the block with its parameters; pushes the block's frame on the shadow stack.
  virtual Value eval(Args args) = 0;
  /// The source text, as HB_VALTOEXP shows it ("{||...}" when there is none).
  virtual std::string text() const { return "{||...}"; }
};

namespace detail {
Value eval_block(BlockData& b, Args args);

template <class R>
Value to_value(R&& r) {
  return Value(std::forward<R>(r));
}

template <class F>
class CallableBlock final : public BlockData {
 public:
  explicit CallableBlock(F f) : f_(std::move(f)) {}
  Value eval(Args args) override {
    if constexpr (std::is_invocable_v<F&, Args>) {
      if constexpr (std::is_void_v<std::invoke_result_t<F&, Args>>) {
        f_(args);
        return {};
      } else {
        return Value(f_(args));
      }
    } else {
      static_assert(std::is_invocable_v<F&>, "a block takes no parameters or xb::Args");
      if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
        f_();
        return {};
      } else {
        return Value(f_());
      }
    }
  }

 private:
  F f_;
};
}  // namespace detail

/// A handle on a codeblock. Made from a C++ callable taking nothing or xb::Args.
class Block {
 public:
  template <class F>
  requires(!std::same_as<std::decay_t<F>, Block> &&
           (std::is_invocable_v<std::decay_t<F>&> || std::is_invocable_v<std::decay_t<F>&, Args>))
      Block(F&& f)  // NOLINT(bugprone-forwarding-reference-overload): never a Block, see above
      : data_(Shared<BlockData>::adopt(
            new detail::CallableBlock<std::decay_t<F>>(std::forward<F>(f)))) {}

  static std::optional<Block> of(const Value& v) {
    if (BlockData* b = v.block_data()) return Block(Shared<BlockData>::share(b));
    return std::nullopt;
  }
  static Block adopt(BlockData* b) { return Block(Shared<BlockData>::adopt(b)); }

  /// EVAL(block, args...)
  template <class... A>
  Value operator()(A&&... a) const {
    Value values[sizeof...(A) + 1] = {Value(std::forward<A>(a))...};
    return detail::eval_block(*data_, Args(values, sizeof...(A)));
  }
  Value eval(Args args) const { return detail::eval_block(*data_, args); }

  BlockData* data() const noexcept { return data_.get(); }
  Value value() const { return Value::adopt(Type::Block, Shared<BlockData>(data_).detach()); }
  operator Value() const { return value(); }

 private:
  explicit Block(Shared<BlockData> d) : data_(std::move(d)) {}
  Shared<BlockData> data_;
};

/// EVAL(v, args...): a block is run; anything else raises the run-time error EVAL raises.
Value eval_value(const Value& v, Args args = {});

}  // namespace xb
