// xb::Value: any xBase value, in 16 bytes.
//
// Scalars (NIL, logical, number, date, timestamp, pointer, symbol) live inline. Strings, arrays,
// hashes, codeblocks, objects and references live on the heap behind a reference count; arrays,
// hashes, blocks and objects are shared by identity, strings are immutable and shared freely.
// Everything runs on one thread, so the counts are plain integers. Whoever builds a cycle of
// arrays or objects breaks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace xb {

/// The kinds of value, in the order of their VALTYPE letters below.
enum class Type : std::uint8_t {
  Nil,        // U
  Logical,    // L
  Number,     // N
  String,     // C, or M with the memo flag
  Date,       // D
  Timestamp,  // T
  Array,      // A
  Hash,       // H
  Block,      // B
  Object,     // O
  Pointer,    // P
  Symbol,     // S
  Reference,  // what it refers to; never seen by VALTYPE
};

class Value;
class ArrayData;
class HashData;
class BlockData;
class ObjectData;
class StringData;
class RefCell;
struct Symbol;

/// The base of every heap-held payload: a plain, single-threaded reference count.
class Heap {
 public:
  Heap() = default;
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  virtual ~Heap() = default;

  void retain() noexcept { ++refs_; }
  void release() noexcept {
    if (--refs_ == 0) last_release();
  }
  std::uint32_t refs() const noexcept { return refs_; }

 protected:
  /// Called when the last reference has gone: frees the payload. An object first runs its
  /// destructor here, with a reference of its own that the destructor may keep.
  virtual void last_release() noexcept { delete this; }

 private:
  std::uint32_t refs_ = 1;
};

/// An owning pointer to a heap payload; the payload starts with one reference, which it adopts.
template <class T>
class Shared {
 public:
  Shared() = default;
  static Shared adopt(T* p) noexcept {
    Shared s;
    s.p_ = p;
    return s;
  }
  static Shared share(T* p) noexcept {
    if (p) p->retain();
    return adopt(p);
  }
  Shared(const Shared& o) noexcept : p_(o.p_) {
    if (p_) p_->retain();
  }
  Shared(Shared&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Shared& operator=(Shared o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Shared() {
    if (p_) p_->release();
  }
  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  T* detach() noexcept { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

/// A calendar date as a Julian day number; 0 is the empty date.
struct Date {
  std::int32_t julian = 0;
  bool empty() const noexcept { return julian == 0; }
  friend bool operator==(Date, Date) = default;
  friend auto operator<=>(Date, Date) = default;
};

/// A timestamp: Julian day and milliseconds into it; day 0 with 0 ms is the empty timestamp.
struct Timestamp {
  std::int32_t julian = 0;
  std::int32_t millis = 0;
  bool empty() const noexcept { return julian == 0 && millis == 0; }
  friend bool operator==(Timestamp, Timestamp) = default;
  friend auto operator<=>(Timestamp, Timestamp) = default;
};

/// Width and decimals a number carries for display (STR, TRANSFORM, fields).
/// `unset` means "as wide as its kind is by default" or "SET DECIMALS", decided when shown.
struct NumberFormat {
  static constexpr std::uint8_t unset = 0xFF;
  std::uint8_t width = unset;
  std::uint8_t decimals = unset;
};

class Value {
 public:
  // --- construction -------------------------------------------------------------------------
  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}
  Value(bool b) noexcept : type_(Type::Logical) { u_.b = b; }
  Value(int i) noexcept : Value(static_cast<long long>(i)) {}
  Value(long i) noexcept : Value(static_cast<long long>(i)) {}
  Value(long long i) noexcept : type_(Type::Number), integer_(true) { u_.i = i; }
  Value(unsigned u) noexcept : Value(static_cast<long long>(u)) {}
  Value(unsigned long u) noexcept : Value(static_cast<long long>(u)) {}
  Value(unsigned long long u) noexcept : Value(static_cast<long long>(u)) {}
  Value(double d) noexcept : type_(Type::Number) { u_.d = d; }
  Value(const char* s);
  Value(const volatile void*) = delete;  // say Value::pointer(p); a pointer is no logical
  Value(std::string_view s);
  Value(const std::string& s) : Value(std::string_view(s)) {}
  Value(Date d) noexcept : type_(Type::Date) { u_.i = d.julian; }
  Value(Timestamp t) noexcept : type_(Type::Timestamp) {
    u_.i = (static_cast<std::int64_t>(t.julian) << 32) | static_cast<std::uint32_t>(t.millis);
  }
  /// A pointer value; it owns nothing.
  static Value pointer(void* p) noexcept {
    Value v;
    v.type_ = Type::Pointer;
    v.u_.p = p;
    return v;
  }
  static Value symbol(const Symbol* s) noexcept {
    Value v;
    v.type_ = Type::Symbol;
    v.u_.p = const_cast<Symbol*>(s);
    return v;
  }
  /// An integer or a floating number with the display width and decimals it carries.
  static Value integer(std::int64_t i, int width = NumberFormat::unset) noexcept;
  static Value number(double d, int width = NumberFormat::unset,
                      int decimals = NumberFormat::unset) noexcept;
  /// A string that VALTYPE reports as "M".
  static Value memo(std::string_view s);
  /// A new string of n bytes, left for the caller to fill through `bytes` before the value is
  /// copied or read: builds a result in place without a second buffer.
  static Value string_of_size(std::size_t n, char*& bytes);
  /// A new array of n NILs, or of the given items.
  static Value array(std::size_t n = 0);
  static Value array(std::initializer_list<Value> items);
  static Value hash();

  /// Adopts one reference to a heap payload of the given kind.
  static Value adopt(Type t, Heap* h) noexcept {
    Value v;
    v.type_ = t;
    v.u_.h = h;
    return v;
  }

  Value(const Value& o) noexcept {
    copy_bits(o);
    if (on_heap()) u_.h->retain();
  }
  Value(Value&& o) noexcept {
    copy_bits(o);
    o.type_ = Type::Nil;
  }
  // The old value is released only once the new one is in place: its destructor may look at
  // this very variable.
  Value& operator=(const Value& o) noexcept {
    if (this == &o) return *this;
    if (o.on_heap()) o.u_.h->retain();
    const Value old(std::move(*this));
    copy_bits(o);
    return *this;
  }
  Value& operator=(Value&& o) noexcept {
    if (this != &o) {
      const Value old(std::move(*this));
      copy_bits(o);
      o.type_ = Type::Nil;
    }
    return *this;
  }
  ~Value() { drop(); }

  // --- what it is ----------------------------------------------------------------------------
  /// The kind; a reference answers for what it refers to.
  Type type() const noexcept { return type_ == Type::Reference ? referred().type_ : type_; }
  /// The kind of this very value (Reference for a reference).
  Type raw_type() const noexcept { return type_; }
  /// The VALTYPE letter: U L N C M D T A H B O P S.
  char type_letter() const noexcept;

  bool is_nil() const noexcept { return type() == Type::Nil; }
  bool is_logical() const noexcept { return type() == Type::Logical; }
  bool is_number() const noexcept { return type() == Type::Number; }
  bool is_string() const noexcept { return type() == Type::String; }
  bool is_memo() const noexcept;
  bool is_date() const noexcept { return type() == Type::Date; }
  bool is_timestamp() const noexcept { return type() == Type::Timestamp; }
  bool is_array() const noexcept { return type() == Type::Array; }
  bool is_hash() const noexcept { return type() == Type::Hash; }
  bool is_block() const noexcept { return type() == Type::Block; }
  bool is_object() const noexcept { return type() == Type::Object; }
  bool is_pointer() const noexcept { return type() == Type::Pointer; }
  bool is_symbol() const noexcept { return type() == Type::Symbol; }
  bool is_reference() const noexcept { return type_ == Type::Reference; }
  /// A number held as an integer (not a floating value).
  bool is_integer() const noexcept;
  /// For hot paths (the operators, STR): whether this very value, not followed through a
  /// reference, holds an integer; and that integer.
  bool holds_integer() const noexcept { return type_ == Type::Number && integer_; }
  std::int64_t integer_bits() const noexcept { return u_.i; }

  // --- reading; a wrong kind gives the neutral value (false, 0, "", empty date, null) ----------
  bool as_bool() const noexcept;
  double as_double() const noexcept {
    const Value& v = deref();
    if (v.type_ != Type::Number) return 0;
    return v.integer_ ? static_cast<double>(v.u_.i) : v.u_.d;
  }
  /// The number as an integer, truncated toward zero.
  std::int64_t as_int() const noexcept;
  std::string_view as_string() const noexcept;
  std::string to_std_string() const { return std::string(as_string()); }
  Date as_date() const noexcept;
  Timestamp as_timestamp() const noexcept;
  void* as_pointer() const noexcept;
  const Symbol* as_symbol() const noexcept;
  NumberFormat format() const noexcept;

  ArrayData* array_data() const noexcept;
  HashData* hash_data() const noexcept;
  BlockData* block_data() const noexcept;
  ObjectData* object_data() const noexcept;
  RefCell* ref_cell() const noexcept;

  /// What a reference refers to, or this value itself.
  const Value& deref() const noexcept { return type_ == Type::Reference ? referred() : *this; }
  Value& deref() noexcept {
    return type_ == Type::Reference ? const_cast<Value&>(referred()) : *this;
  }

  /// The same heap payload (arrays, hashes, blocks, objects) or the same scalar bits.
  bool identical(const Value& o) const noexcept;

  /// Sets the display format of a number in place.
  void set_format(NumberFormat f) noexcept;

 private:
  friend class RefCell;
  bool on_heap() const noexcept {
    return type_ == Type::String || type_ == Type::Array || type_ == Type::Hash ||
           type_ == Type::Block || type_ == Type::Object || type_ == Type::Reference;
  }
  void drop() noexcept {
    if (on_heap()) u_.h->release();
  }
  template <class T>
  T* as() const noexcept {
    return static_cast<T*>(u_.h);
  }

  void copy_bits(const Value& o) noexcept {
    type_ = o.type_;
    integer_ = o.integer_;
    memo_ = o.memo_;
    width_ = o.width_;
    decimals_ = o.decimals_;
    u_ = o.u_;
  }

  Type type_ = Type::Nil;
  // The end of a chain of references (out of line: the hot paths only test the kind).
  const Value& referred() const noexcept;
  bool integer_ = false;  // numbers: held as an integer
  bool memo_ = false;     // strings: VALTYPE "M"
  std::uint8_t width_ = NumberFormat::unset;
  std::uint8_t decimals_ = NumberFormat::unset;
  [[maybe_unused]] std::uint8_t pad_[3] = {};
  union Payload {
    bool b;
    std::int64_t i;
    double d;
    void* p;
    Heap* h;
  } u_ = {.i = 0};
};

static_assert(sizeof(Value) == 16, "a value is 16 bytes");

}  // namespace xb
