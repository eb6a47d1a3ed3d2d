/*
 * Implements the dynamically typed value: a type tag beside a union that holds either a scalar or
 * a pointer to shared heap data. The as_ accessors look through references first and answer a
 * wrong type with a neutral result such as 0, an empty view or null, so callers need not test the
 * type beforehand. Strings live in StringData blocks taken from a pool, and the factories hand new
 * heap data to a value through adopt.
 */
#include "xbase/value.hpp"

#include <cmath>
#include <new>

#include "string_pool.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/hash.hpp"
#include "xbase/object.hpp"

namespace xb {

/// Immutable string bytes, allocated in one piece with their header.
class StringData final : public Heap {
 public:
  /// Room for n bytes and a terminating NUL; the bytes are the caller's to fill.
  static StringData* allocate(std::size_t n) {
    // One block holds header, text and NUL: five characters take the header plus 6 bytes.
    void* mem = detail::take_string_block(sizeof(StringData) + n + 1);
    auto* d = new (mem) StringData(n);
    d->bytes()[n] = '\0';
    return d;
  }
  static StringData* make(std::string_view s) {
    StringData* d = allocate(s.size());
    // An empty view may have a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!s.empty()) std::memcpy(d->bytes(), s.data(), s.size());
    return d;
  }
  std::string_view view() const noexcept { return {bytes(), size_}; }
  // The text begins directly behind the header.
  char* bytes() noexcept { return reinterpret_cast<char*>(this + 1); }
  const char* bytes() const noexcept { return reinterpret_cast<const char*>(this + 1); }
  /// Gives the whole block back, header and bytes: its size is known only before destruction.
  static void operator delete(StringData* d, std::destroying_delete_t) noexcept {
    // Must stay the same sum as in allocate, because the block is handed back by size.
    const std::size_t bytes = sizeof(StringData) + d->size_ + 1;
    d->~StringData();
    detail::give_string_block(d, bytes);
  }

 private:
  explicit StringData(std::size_t n) : size_(n) {}
  // Length without the closing NUL.
  std::size_t size_;
};

namespace detail {
// Array::item returns a reference to this for a missing element, so it has to outlive the call.
const Value nil_value;
}
using detail::nil_value;

// A null pointer becomes the empty string.
Value::Value(const char* s) : Value(std::string_view(s ? s : "")) {}

Value::Value(std::string_view s) : type_(Type::String) { u_.h = StringData::make(s); }

Value Value::integer(std::int64_t i, int width) noexcept {
  Value v(static_cast<long long>(i));
  // The width is stored in 8 bits, so it has to lie within 0 to 255.
  v.width_ = static_cast<std::uint8_t>(width);
  return v;
}

Value Value::number(double d, int width, int decimals) noexcept {
  Value v(d);
  v.width_ = static_cast<std::uint8_t>(width);
  v.decimals_ = static_cast<std::uint8_t>(decimals);
  return v;
}

// The caller must fill all n bytes through the returned pointer before the value is read; the NUL
// is already in place.
Value Value::string_of_size(std::size_t n, char*& bytes) {
  StringData* d = StringData::allocate(n);
  bytes = d->bytes();
  return adopt(Type::String, d);
}

Value Value::memo(std::string_view s) {
  Value v(s);
  // The type stays String; the flag shows in type_letter as M instead of C, and in is_memo.
  v.memo_ = true;
  return v;
}

Value Value::array(std::size_t n) { return adopt(Type::Array, new ArrayData(n)); }
Value Value::array(std::initializer_list<Value> items) {
  return adopt(Type::Array, new ArrayData(items));
}
Value Value::hash() { return adopt(Type::Hash, new HashData); }

const Value& Value::referred() const noexcept {
  const Value* v = this;
  while (v->type_ == Type::Reference) v = &v->as<RefCell>()->value;
  return *v;
}

char Value::type_letter() const noexcept {
  const Value& v = deref();
  switch (v.type_) {
    case Type::Nil: return 'U';
    case Type::Logical: return 'L';
    case Type::Number: return 'N';
    case Type::String: return v.memo_ ? 'M' : 'C';
    case Type::Date: return 'D';
    case Type::Timestamp: return 'T';
    case Type::Array: return 'A';
    case Type::Hash: return 'H';
    case Type::Block: return 'B';
    case Type::Object: return 'O';
    case Type::Pointer: return 'P';
    case Type::Symbol: return 'S';
    case Type::Reference: break;
  }
  return 'U';
}

bool Value::is_memo() const noexcept {
  const Value& v = deref();
  return v.type_ == Type::String && v.memo_;
}

bool Value::is_integer() const noexcept {
  const Value& v = deref();
  return v.type_ == Type::Number && v.integer_;
}

bool Value::as_bool() const noexcept {
  const Value& v = deref();
  // There is no truthiness: a nonzero number still gives false.
  return v.type_ == Type::Logical && v.u_.b;
}

std::int64_t Value::as_int() const noexcept {
  const Value& v = deref();
  if (v.type_ != Type::Number) return 0;
  if (v.integer_) return v.u_.i;
  const double d = v.u_.d;
  if (!(d == d)) return 0;  // NaN
  // The bound is 2^63. Casting a double outside the 64-bit range is undefined, so such values
  // saturate; the rest truncate toward zero, -2.9 to -2.
  if (d >= 9.2233720368547758e18) return INT64_MAX;
  if (d <= -9.2233720368547758e18) return INT64_MIN;
  return static_cast<std::int64_t>(d);
}

std::string_view Value::as_string() const noexcept {
  const Value& v = deref();
  // The view points into the string block and is valid only while that block lives.
  return v.type_ == Type::String ? v.as<StringData>()->view() : std::string_view();
}

Date Value::as_date() const noexcept {
  const Value& v = deref();
  if (v.type_ == Type::Date) return Date{static_cast<std::int32_t>(v.u_.i)};
  // A timestamp packs the day into the upper 32 bits and the milliseconds into the lower; the
  // signed shift keeps negative days.
  if (v.type_ == Type::Timestamp) return Date{static_cast<std::int32_t>(v.u_.i >> 32)};
  return Date{};
}

Timestamp Value::as_timestamp() const noexcept {
  const Value& v = deref();
  if (v.type_ == Type::Timestamp)
    return Timestamp{static_cast<std::int32_t>(v.u_.i >> 32),
                     static_cast<std::int32_t>(v.u_.i & 0xFFFFFFFF)};
  if (v.type_ == Type::Date) return Timestamp{static_cast<std::int32_t>(v.u_.i), 0};
  return Timestamp{};
}

void* Value::as_pointer() const noexcept {
  const Value& v = deref();
  return v.type_ == Type::Pointer ? v.u_.p : nullptr;
}

const Symbol* Value::as_symbol() const noexcept {
  const Value& v = deref();
  return v.type_ == Type::Symbol ? static_cast<const Symbol*>(v.u_.p) : nullptr;
}

NumberFormat Value::format() const noexcept {
  const Value& v = deref();
  return NumberFormat{v.width_, v.decimals_};
}

void Value::set_format(NumberFormat f) noexcept {
  // Changes the value behind a reference, not the reference.
  Value& v = deref();
  v.width_ = f.width;
  v.decimals_ = f.decimals;
}

ArrayData* Value::array_data() const noexcept {
  const Value& v = deref();
  // The pointer is borrowed; ownership stays with the value.
  return v.type_ == Type::Array ? v.as<ArrayData>() : nullptr;
}
HashData* Value::hash_data() const noexcept {
  const Value& v = deref();
  return v.type_ == Type::Hash ? v.as<HashData>() : nullptr;
}
BlockData* Value::block_data() const noexcept {
  const Value& v = deref();
  return v.type_ == Type::Block ? v.as<BlockData>() : nullptr;
}
ObjectData* Value::object_data() const noexcept {
  const Value& v = deref();
  return v.type_ == Type::Object ? v.as<ObjectData>() : nullptr;
}

RefCell* Value::ref_cell() const noexcept {
  // Does not dereference first, since that would lose the very cell asked for.
  return type_ == Type::Reference ? as<RefCell>() : nullptr;
}

bool Value::identical(const Value& o) const noexcept {
  const Value& a = deref();
  const Value& b = o.deref();
  if (a.type_ != b.type_) return false;
  switch (a.type_) {
    case Type::Nil: return true;
    case Type::Logical: return a.u_.b == b.u_.b;
    // Compared as doubles, so integer 1 equals 1.0 whatever their display formats, and NaN is not
    // identical even to itself.
    case Type::Number: return a.as_double() == b.as_double();
    case Type::String: return a.as_string() == b.as_string();
    // Compares the raw payload: dates by day, timestamps by day and time, heap types by address.
    // Two separate arrays with equal items are therefore not identical.
    default: return a.u_.i == b.u_.i;
  }
}

const Value& Array::item(std::size_t n) const noexcept {
  // Positions count from 1; 0 or one past the end gives nil.
  return n >= 1 && n <= data_->items.size() ? data_->items[n - 1] : nil_value;
}

Value make_reference(Value v) { return Value::adopt(Type::Reference, new RefCell(std::move(v))); }

void Args::assign(std::size_t i, Value v) const {
  // Writes through to the caller's variable only for an argument passed by reference; a by-value
  // or absent argument is silently ignored.
  if (i < count_ && data_[i].is_reference()) data_[i].deref() = std::move(v);
}

}  // namespace xb
