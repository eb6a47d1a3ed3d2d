// The arguments of a call: positional, counted (an explicit trailing NIL counts), possibly by
// reference.
#pragma once

#include <cstddef>
#include <span>

#include "xbase/value.hpp"

namespace xb {

/// A variable shared between its owner and whoever holds a reference to it.
class RefCell final : public Heap {
 public:
  RefCell() = default;
  explicit RefCell(Value v) : value(std::move(v)) {}
  Value value;
};

/// Makes a reference to a fresh cell holding v (what `@var` passes).
Value make_reference(Value v = {});

namespace detail {
extern const Value nil_value;
}

/// The positional arguments of a call. Reading an argument past the count gives NIL.
class Args {
 public:
  Args() = default;
  Args(Value* data, std::size_t count) noexcept : data_(data), count_(count) {}
  Args(std::span<Value> values) noexcept : data_(values.data()), count_(values.size()) {}

  /// How many arguments were passed, NILs included (PCOUNT).
  std::size_t count() const noexcept { return count_; }
  /// The value of argument i (0-based), through a reference; NIL past the end.
  const Value& operator[](std::size_t i) const noexcept {
    return i < count_ ? data_[i].deref() : detail::nil_value;
  }
  /// Whether argument i was passed and is not NIL.
  bool has(std::size_t i) const noexcept { return i < count_ && !(*this)[i].is_nil(); }
  /// Whether argument i was passed by reference.
  bool is_reference(std::size_t i) const noexcept { return i < count_ && data_[i].is_reference(); }
  /// Writes through a by-reference argument; does nothing otherwise.
  void assign(std::size_t i, Value v) const;
  /// The arguments from i on.
  Args from(std::size_t i) const noexcept {
    return i >= count_ ? Args{} : Args(data_ + i, count_ - i);
  }
  Value* data() const noexcept { return data_; }
  std::span<Value> span() const noexcept { return {data_, count_}; }

 private:
  Value* data_ = nullptr;
  std::size_t count_ = 0;
};

/// A by-reference parameter of a typed function: read it, write it back, ask whether the caller
/// passed a reference at all.
class Ref {
 public:
  Ref(Args args, std::size_t index) noexcept : args_(args), index_(index) {}
  const Value& get() const noexcept { return args_[index_]; }
  void set(Value v) const { args_.assign(index_, std::move(v)); }
  bool is_reference() const noexcept { return args_.is_reference(index_); }
  bool passed() const noexcept { return index_ < args_.count(); }

 private:
  Args args_;
  std::size_t index_;
};

}  // namespace xb
