// Arrays: shared by identity, indexed from 0 in C++ and from 1 in xBase.
#pragma once

#include <optional>
#include <vector>

#include "xbase/value.hpp"

namespace xb {

class ArrayData final : public Heap {
 public:
  ArrayData() = default;
  explicit ArrayData(std::size_t n) : items(n) {}
  ArrayData(std::initializer_list<Value> init) : items(init) {}
  std::vector<Value> items;
};

/// A handle on an array; copies share the array, as xBase assignments do.
class Array {
 public:
  Array() : data_(Shared<ArrayData>::adopt(new ArrayData)) {}
  explicit Array(std::size_t n) : data_(Shared<ArrayData>::adopt(new ArrayData(n))) {}
  Array(std::initializer_list<Value> items)
      : data_(Shared<ArrayData>::adopt(new ArrayData(items))) {}
  /// The array a value holds, or nothing.
  static std::optional<Array> of(const Value& v) {
    if (ArrayData* a = v.array_data()) return Array(Shared<ArrayData>::share(a));
    return std::nullopt;
  }

  std::size_t size() const noexcept { return data_->items.size(); }
  bool empty() const noexcept { return data_->items.empty(); }
  /// 0-based; unchecked.
  Value& operator[](std::size_t i) const noexcept { return data_->items[i]; }
  /// 1-based as in xBase; NIL outside the array.
  const Value& item(std::size_t n) const noexcept;
  void push_back(Value v) const { data_->items.push_back(std::move(v)); }
  void resize(std::size_t n) const { data_->items.resize(n); }
  std::vector<Value>& items() const noexcept { return data_->items; }
  auto begin() const noexcept { return data_->items.begin(); }
  auto end() const noexcept { return data_->items.end(); }

  ArrayData* data() const noexcept { return data_.get(); }
  /// The array as a value; it stays the same array.
  Value value() const { return Value::adopt(Type::Array, Shared<ArrayData>(data_).detach()); }
  operator Value() const { return value(); }
  bool same(const Array& o) const noexcept { return data_.get() == o.data_.get(); }

 private:
  explicit Array(Shared<ArrayData> d) : data_(std::move(d)) {}
  Shared<ArrayData> data_;
};

}  // namespace xb
