#include "xbase/arrays.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/hash.hpp"
#include "xbase/operators.hpp"

namespace xb {
namespace {

// Replacing or dropping an element may run an object's destructor, which may change this very
// array: the old value is released only once the array is consistent again.
void put(const Array& a, std::size_t i, Value v) {
  if (i >= a.size()) return;
  Value old = std::exchange(a[i], std::move(v));
}

void resize(const Array& a, std::size_t n) {
  std::vector<Value> dropped;
  auto& items = a.items();
  if (n < items.size()) {
    dropped.assign(std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(n)),
                   std::make_move_iterator(items.end()));
  }
  items.resize(n);
}

// The 0-based range [first, last) of `count` elements from the 1-based `start`, inside `size`.
std::pair<std::size_t, std::size_t> span_of(std::size_t size, std::size_t start,
                                            std::optional<std::size_t> count) {
  const std::size_t first = std::max<std::size_t>(start, 1) - 1;
  if (first >= size) return {size, size};
  const std::size_t room = size - first;
  return {first, first + std::min(count.value_or(room), room)};
}

Value dimension_error() {
  ErrorInfo e;
  e.gen_code = EG_BOUND;
  e.sub_code = 1131;
  e.operation = "array dimension";
  e.can_substitute = true;
  return raise(e).value;
}

Array build(std::span<const std::int64_t> dims) {
  Array a(static_cast<std::size_t>(dims.front()));
  if (dims.size() > 1)
    for (Value& item : a.items()) item = build(dims.subspan(1));
  return a;
}

// The order of kinds when ASORT meets mixed kinds.
int sort_rank(Type t) noexcept {
  switch (t) {
    case Type::Nil: return 0;
    case Type::Logical: return 1;
    case Type::Number: return 2;
    case Type::Date: return 3;
    case Type::Timestamp: return 4;
    case Type::String: return 5;
    default: return 6;
  }
}

// Bottom-up merge sort. Its loops depend only on positions, so whatever `before` answers it
// ends after n log n comparisons and stays inside the range; equal elements keep their order.
template <class Before>
void merge_sort(std::vector<Value>& v, Before&& before) {
  const std::size_t n = v.size();
  std::vector<Value> buffer(n);
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) buffer[k++] = std::move(before(v[j], v[i]) ? v[j++] : v[i++]);
      while (i < mid) buffer[k++] = std::move(v[i++]);
      while (j < hi) buffer[k++] = std::move(v[j++]);
    }
    v.swap(buffer);
  }
}

struct CloneWork {
  std::unordered_map<const Heap*, Value> copies;
  std::vector<std::pair<Value, Value>> pending;  // source, its copy still to fill

  // The copy of a nested array or hash, made empty and queued on first sight.
  Value copy_of(const Value& v) {
    const Heap* key = v.array_data() ? static_cast<const Heap*>(v.array_data())
                                     : static_cast<const Heap*>(v.hash_data());
    if (!key) return v;
    if (auto it = copies.find(key); it != copies.end()) return it->second;
    Value copy;
    if (const ArrayData* a = v.array_data()) {
      copy = Value::array(a->items.size());
    } else {
      const HashData& h = *v.hash_data();
      copy = Value::hash();
      HashData& c = *copy.hash_data();
      c.set_case_match(h.case_match());
      c.auto_add = h.auto_add;
      c.add_on_read = h.add_on_read;
      c.default_value = h.default_value;
      c.reserve(h.size());
    }
    copies.emplace(key, copy);
    pending.emplace_back(v.deref(), copy);
    return copy;
  }

  void fill(const Value& source, const Value& copy) {
    if (const ArrayData* a = source.array_data()) {
      ArrayData& c = *copy.array_data();
      for (std::size_t i = 0; i < a->items.size() && i < c.items.size(); ++i)
        c.items[i] = copy_of(a->items[i]);
      return;
    }
    HashData& h = *source.hash_data();
    HashData& c = *copy.hash_data();
    for (std::size_t i = 0; i < h.size(); ++i) c.set(h.entry(i).first, copy_of(h.entry(i).second));
  }
};

}  // namespace

// --- typed functions --------------------------------------------------------------------------

std::optional<Array> make_array(std::span<const std::int64_t> dimensions) {
  if (dimensions.empty()) return std::nullopt;
  // 64 bits in every width: both factors are at most max_array_size, so the product fits.
  std::uint64_t total = 0, level = 1;
  for (std::int64_t d : dimensions) {
    if (d < 0 || static_cast<std::uint64_t>(d) > max_array_size) return std::nullopt;
    level *= static_cast<std::uint64_t>(d);
    total += level;
    if (level > max_array_size || total > max_array_size) return std::nullopt;
  }
  return build(dimensions);
}

void array_insert(const Array& a, std::size_t pos, Value v, bool grow) {
  auto& items = a.items();
  const std::size_t n = items.size();
  if (pos < 1 || pos > n + (grow ? 1 : 0)) return;
  if (grow) {
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos - 1), std::move(v));
    return;
  }
  Value dropped = std::move(items.back());
  std::move_backward(items.begin() + static_cast<std::ptrdiff_t>(pos - 1), items.end() - 1,
                     items.end());
  items[pos - 1] = std::move(v);
}

void array_delete(const Array& a, std::size_t pos, bool shrink) {
  auto& items = a.items();
  if (pos < 1 || pos > items.size()) return;
  Value gone = std::move(items[pos - 1]);
  std::move(items.begin() + static_cast<std::ptrdiff_t>(pos), items.end(),
            items.begin() + static_cast<std::ptrdiff_t>(pos - 1));
  if (shrink) items.pop_back();
}

void array_fill(const Array& a, const Value& v, std::size_t start,
                std::optional<std::size_t> count) {
  const auto [first, last] = span_of(a.size(), start, count);
  for (std::size_t i = first; i < last; ++i) put(a, i, v);
}

void array_copy(const Array& from, const Array& to, std::size_t start,
                std::optional<std::size_t> count, std::size_t to_pos) {
  const auto [first, last] = span_of(from.size(), start, count);
  // A snapshot: the two may be one array, with overlapping ranges.
  const std::vector<Value> part(from.begin() + static_cast<std::ptrdiff_t>(first),
                                from.begin() + static_cast<std::ptrdiff_t>(last));
  const std::size_t target = std::max<std::size_t>(to_pos, 1) - 1;
  for (std::size_t k = 0; k < part.size(); ++k) put(to, target + k, part[k]);
}

void array_eval(const Array& a, const Block& block, std::size_t start,
                std::optional<std::size_t> count) {
  const auto [first, last] = span_of(a.size(), start, count);
  for (std::size_t i = first; i < last && i < a.size(); ++i) {
    Value element = a[i];
    block(element, static_cast<std::int64_t>(i + 1));
  }
}

bool scan_matches(const Value& element, const Value& wanted, bool exact) {
  const Type t = element.type();
  if (t != wanted.type()) return false;
  switch (t) {
    case Type::Nil: return true;
    case Type::String:
      return exact ? element.as_string() == wanted.as_string() : equal(element, wanted);
    case Type::Number:
    case Type::Date:
    case Type::Timestamp:
    case Type::Logical: return equal(element, wanted);
    default: return element.identical(wanted);
  }
}

std::size_t array_scan(const Array& a, const Value& wanted, std::size_t start,
                       std::optional<std::size_t> count, bool exact) {
  const auto [first, last] = span_of(a.size(), start, count);
  const std::optional<Block> block = Block::of(wanted);
  for (std::size_t i = first; i < last && i < a.size(); ++i) {
    Value element = a[i];
    const bool hit = block ? (*block)(element, static_cast<std::int64_t>(i + 1)).as_bool()
                           : scan_matches(element, wanted, exact);
    if (hit) return i + 1;
  }
  return 0;
}

bool sorts_before(const Value& a, const Value& b) {
  const Type ta = a.type(), tb = b.type();
  if (ta != tb) return sort_rank(ta) < sort_rank(tb);
  switch (ta) {
    case Type::String: return compare(a, b) < 0;
    case Type::Number:
      if (a.is_integer() && b.is_integer()) return a.as_int() < b.as_int();
      return a.as_double() < b.as_double();
    case Type::Date: return a.as_date() < b.as_date();
    case Type::Timestamp: return a.as_timestamp() < b.as_timestamp();
    case Type::Logical: return !a.as_bool() && b.as_bool();
    default: return false;
  }
}

void array_sort(const Array& a, std::size_t start, std::optional<std::size_t> count,
                const std::optional<Block>& before) {
  const auto [first, last] = span_of(a.size(), start, count);
  if (last - first < 2) return;
  // Sorted apart from the array: a block that breaks out leaves the array as it was, and one
  // that changes the array cannot make the sort read or write outside it.
  std::vector<Value> part(a.begin() + static_cast<std::ptrdiff_t>(first),
                          a.begin() + static_cast<std::ptrdiff_t>(last));
  if (before)
    merge_sort(part, [&](const Value& x, const Value& y) { return (*before)(x, y).as_bool(); });
  else
    merge_sort(part, sorts_before);
  for (std::size_t k = 0; k < part.size(); ++k) put(a, first + k, std::move(part[k]));
}

Value clone_value(const Value& v) {
  CloneWork work;
  Value root = work.copy_of(v);
  // A work list rather than recursion: deep nesting must not exhaust the stack.
  while (!work.pending.empty()) {
    auto [source, copy] = std::move(work.pending.back());
    work.pending.pop_back();
    work.fill(source, copy);
  }
  return root;
}

// --- the xBase functions ----------------------------------------------------------------------
namespace {

// A position argument: NIL, zero and negative numbers mean the first element.
std::size_t position(const std::optional<std::int64_t>& n) {
  return !n || *n < 1 ? 1 : static_cast<std::size_t>(*n);
}

// The element AINS and ADEL work on: 0 (none) unless a number from 1 is given.
std::size_t element(const std::optional<std::int64_t>& n) {
  return !n || *n < 1 ? 0 : static_cast<std::size_t>(*n);
}

std::optional<std::size_t> counted(const std::optional<std::int64_t>& n) {
  if (!n) return std::nullopt;
  return *n < 0 ? 0 : static_cast<std::size_t>(*n);
}

Value array_function(Args args) {
  if (args.count() == 0) return {};
  std::vector<std::int64_t> dims;
  for (std::size_t i = 0; i < args.count(); ++i) {
    if (!args[i].is_number()) return dimension_error();
    dims.push_back(args[i].as_int());
  }
  if (auto a = make_array(dims)) return *a;
  return dimension_error();
}

Value array_add(const Value& a, const Value& v) {
  const auto array = Array::of(a);
  if (!array) return argument_error(1123, "AADD", Value::array({a, v}));
  array->push_back(v);
  return v;
}

Value array_size(const Value& a, const Value& n) {
  const auto array = Array::of(a);
  if (!array || !n.is_number()) return argument_error(2023, "ASIZE", Value::array({a, n}));
  const std::int64_t size = std::max<std::int64_t>(n.as_int(), 0);
  if (static_cast<std::uint64_t>(size) > max_array_size) return dimension_error();
  resize(*array, static_cast<std::size_t>(size));
  return a;
}

Value array_ins(const Value& a, std::optional<std::int64_t> pos) {
  const auto array = Array::of(a);
  if (!array) return {};
  array_insert(*array, element(pos));
  return a;
}

Value array_del(const Value& a, std::optional<std::int64_t> pos) {
  const auto array = Array::of(a);
  if (!array) return {};
  array_delete(*array, element(pos));
  return a;
}

Value array_ins_value(const Value& a, std::optional<std::int64_t> pos, const Value& v, bool grow) {
  const auto array = Array::of(a);
  if (!array) return {};
  array_insert(*array, element(pos), v, grow);
  return a;
}

Value array_del_shrink(const Value& a, std::optional<std::int64_t> pos, bool shrink) {
  const auto array = Array::of(a);
  if (!array) return {};
  array_delete(*array, element(pos), shrink);
  return a;
}

Value array_fill_function(const Value& a, const Value& v, std::optional<std::int64_t> start,
                          std::optional<std::int64_t> count) {
  const auto array = Array::of(a);
  if (!array) return argument_error(9999, "AFILL", Value::array({a, v}));
  array_fill(*array, v, position(start), counted(count));
  return a;
}

Value array_copy_function(const Value& from, const Value& to, std::optional<std::int64_t> start,
                          std::optional<std::int64_t> count, std::optional<std::int64_t> to_pos) {
  const auto source = Array::of(from), target = Array::of(to);
  if (!source || !target) return {};
  array_copy(*source, *target, position(start), counted(count), position(to_pos));
  return to;
}

Value array_eval_function(const Value& a, const Value& b, std::optional<std::int64_t> start,
                          std::optional<std::int64_t> count) {
  const auto array = Array::of(a);
  const auto block = Block::of(b);
  if (!array || !block) return argument_error(2017, "AEVAL", Value::array({a, b}));
  array_eval(*array, *block, position(start), counted(count));
  return a;
}

std::int64_t array_scan_function(const Value& a, const Value& wanted,
                                 std::optional<std::int64_t> start,
                                 std::optional<std::int64_t> count, bool exact) {
  const auto array = Array::of(a);
  if (!array) return 0;
  return static_cast<std::int64_t>(
      array_scan(*array, wanted, position(start), counted(count), exact));
}

std::int64_t array_scan_plain(const Value& a, const Value& wanted,
                              std::optional<std::int64_t> start,
                              std::optional<std::int64_t> count) {
  return array_scan_function(a, wanted, start, count, false);
}

Value array_sort_function(const Value& a, std::optional<std::int64_t> start,
                          std::optional<std::int64_t> count, const std::optional<Block>& before) {
  const auto array = Array::of(a);
  if (!array) return {};
  array_sort(*array, position(start), counted(count), before);
  return a;
}

Value array_clone(const Value& a) { return a.is_array() ? clone_value(a) : Value(); }

Value array_tail(const Value& a) {
  const auto array = Array::of(a);
  return array && !array->empty() ? array->items().back() : Value();
}

}  // namespace

const Exports exports{
    raw("ARRAY", array_function),
    function<array_add>("AADD"),
    function<array_size>("ASIZE"),
    function<array_ins>("AINS"),
    function<array_del>("ADEL"),
    function<array_ins_value>("HB_AINS"),
    function<array_del_shrink>("HB_ADEL"),
    function<array_fill_function>("AFILL"),
    function<array_copy_function>("ACOPY"),
    function<array_eval_function>("AEVAL"),
    function<array_scan_plain>("ASCAN"),
    function<array_scan_function>("HB_ASCAN"),
    function<array_sort_function>("ASORT"),
    function<array_clone>("ACLONE"),
    function<array_tail>("ATAIL"),
};

}  // namespace xb
