/*
 * Keeps pairs of key and value in the vector entries_, in the order they were added until sorted,
 * and exports the HB_H functions that work on them. Beyond eight entries a second table, index_,
 * holds positions into entries_ and is searched by open addressing. Lookups go through find(),
 * which relies on hash_of() giving one hash to keys that same_key() calls equal. Whatever moves
 * entries or changes what counts as equal must bring index_ in line before the next lookup. The
 * exported functions check their arguments, turn 1-based positions into indices and hand errors to
 * wrong() or bound_error(), whose answer becomes their result.
 */
#include "xbase/hash.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "xbase/arrays.hpp"
#include "xbase/block.hpp"
#include "xbase/codepage.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace {

// Below this many entries a linear search is faster than hashing.
constexpr std::size_t index_threshold = 8;

// The index uses only the low bits of the result. A multiplication carries bits upwards only, so
// the shifts bring the high ones down; without them, values that differ just in their upper half
// would share a slot.
std::size_t mix(std::uint64_t x) noexcept {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return static_cast<std::size_t>(x);
}

// Numbers are one key by value: an integral double hashes as the integer it equals.
std::uint64_t number_bits(const Value& v) noexcept {
  // 3 and 3.0 both give 3, as same_number() calls them equal, while 2.5 falls through to its bit
  // pattern.
  if (v.is_integer()) return static_cast<std::uint64_t>(v.as_int());
  const double d = v.as_double();
  // NaN may have many bit patterns, but same_number() treats them as one key, so they get one
  // hash.
  if (std::isnan(d)) return 0x7ff8000000000000ULL;
  // The bound keeps the cast within the 64-bit integer range, which ends near 9.22e18; a cast
  // beyond it is undefined.
  if (d == std::trunc(d) && std::fabs(d) < 9.2e18)
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(d));
  return std::bit_cast<std::uint64_t>(d);
}

bool same_number(const Value& a, const Value& b) noexcept {
  // Two integers are compared as integers, because a double cannot hold every value above 2^53
  // exactly.
  if (a.is_integer() && b.is_integer()) return a.as_int() == b.as_int();
  const double x = a.as_double(), y = b.as_double();
  // NaN never equals itself under ==, so without the second test a NaN key could be stored but not
  // found again.
  return x == y || (std::isnan(x) && std::isnan(y));
}

// Folds by the code page in force at the moment of the call, so case-blind comparison and sorting
// depend on it, unlike hash_of().
unsigned char fold(unsigned char c) noexcept { return current_codepage().upper(c); }

// The order of key kinds in sort_by_key.
int kind_rank(Type t) noexcept {
  switch (t) {
    case Type::Number: return 0;
    case Type::Date: return 1;
    case Type::Timestamp: return 2;
    case Type::String: return 3;
    case Type::Logical: return 4;
    default: return 5;
  }
}

int compare_numbers(const Value& a, const Value& b) noexcept {
  if (a.is_integer() && b.is_integer())
    return (a.as_int() > b.as_int()) - (a.as_int() < b.as_int());
  const double x = a.as_double(), y = b.as_double();
  // With x NaN and y 3 this is 1 - 0, so x goes after y; two NaNs give 0. Plain comparisons would
  // make NaN equal to every number, which is no valid order for a sort.
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) - std::isnan(y);  // NaN last
  return (x > y) - (x < y);
}

// Bytes are compared as unsigned, so those above 127 come after ASCII. When one string begins the
// other, the shorter goes first: "AB" before "ABC".
int compare_strings(std::string_view a, std::string_view b, bool by_case) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (!by_case) x = fold(x), y = fold(y);
    if (x != y) return x < y ? -1 : 1;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

// Comparing instead of subtracting cannot overflow, and it works for types without a minus.
template <class T>
int three_way(T a, T b) noexcept {
  return (a > b) - (a < b);
}

int compare_keys(const Value& a, const Value& b, bool by_case) noexcept {
  const Type ta = a.type(), tb = b.type();
  // Keys of different kinds are ordered by kind alone: any number comes before any string.
  if (ta != tb) return three_way(kind_rank(ta), kind_rank(tb));
  switch (ta) {
    case Type::Number: return compare_numbers(a, b);
    case Type::String: return compare_strings(a.as_string(), b.as_string(), by_case);
    case Type::Date: return three_way(a.as_date().julian, b.as_date().julian);
    case Type::Timestamp: return three_way(a.as_timestamp(), b.as_timestamp());
    case Type::Logical: return three_way(a.as_bool(), b.as_bool());
    // Pointers are ordered by address, which is consistent within a run but says nothing about
    // what they point to.
    case Type::Pointer:
      return three_way(reinterpret_cast<std::uintptr_t>(a.as_pointer()),
                       reinterpret_cast<std::uintptr_t>(b.as_pointer()));
    default: return 0;
  }
}

}  // namespace

// --- HashData ---------------------------------------------------------------------------------

bool HashData::valid_key(const Value& key) noexcept {
  // The kinds accepted here are those that hash_of() and same_key() can tell apart, so a new one
  // needs a case in both, and in compare_keys() for sorting. For other keys find() answers npos
  // and set() does nothing.
  switch (key.type()) {
    case Type::String:
    case Type::Number:
    case Type::Date:
    case Type::Timestamp:
    case Type::Logical:
    case Type::Pointer: return true;
    default: return false;
  }
}

std::size_t HashData::hash_of(const Value& key) const noexcept {
  const Type t = key.type();
  // Starting from the kind keeps a number and a date with the same bits from sharing a hash as a
  // rule; same_key() settles it if they still meet.
  std::uint64_t h = static_cast<std::uint64_t>(t) * 0x9e3779b97f4a7c15ULL;
  switch (t) {
    case Type::String: {
      // Without case matching only ASCII letters are folded here and every other byte above
      // 127 hashes alike, so the hash never depends on the code page in force.
      for (char ch : key.as_string()) {
        unsigned char c = static_cast<unsigned char>(ch);
        // With case matching off, "ab" and "AB" both hash as the bytes 65 and 66. Folding all high
        // bytes to 0x80 only adds collisions, which same_key() resolves by the code page.
        if (!case_match_) c = c >= 0x80 ? 0x80 : (c >= 'a' && c <= 'z' ? c - 32 : c);
        h = (h ^ c) * 1099511628211ULL;
      }
      return mix(h);
    }
    case Type::Number: return mix(h ^ number_bits(key));
    case Type::Date: return mix(h ^ static_cast<std::uint32_t>(key.as_date().julian));
    case Type::Timestamp: {
      const Timestamp ts = key.as_timestamp();
      // The day goes into the upper 32 bits and the milliseconds into the lower. The casts through
      // uint32_t stop a negative number from spreading its sign over the other half.
      return mix(h ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ts.julian)) << 32 |
                      static_cast<std::uint32_t>(ts.millis)));
    }
    case Type::Logical: return mix(h ^ key.as_bool());
    case Type::Pointer: return mix(h ^ reinterpret_cast<std::uintptr_t>(key.as_pointer()));
    default: return mix(h);
  }
}

bool HashData::same_key(const Value& a, const Value& b) const noexcept {
  const Type t = a.type();
  // No conversion between kinds: the number 1 and the string "1" are two keys.
  if (t != b.type()) return false;
  switch (t) {
    case Type::String: {
      const std::string_view x = a.as_string(), y = b.as_string();
      // Folding maps one byte to one byte, so strings of different length cannot match and the
      // lengths settle it early.
      if (case_match_ || x.size() != y.size()) return x == y;
      return compare_strings(x, y, false) == 0;
    }
    case Type::Number: return same_number(a, b);
    case Type::Date: return a.as_date() == b.as_date();
    case Type::Timestamp: return a.as_timestamp() == b.as_timestamp();
    case Type::Logical: return a.as_bool() == b.as_bool();
    case Type::Pointer: return a.as_pointer() == b.as_pointer();
    default: return false;
  }
}

// Answers the position in entries_, or npos for a missing key or one of a kind that cannot be a
// key.
std::size_t HashData::find(const Value& key) const {
  if (!valid_key(key)) return npos;
  if (index_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (same_key(entries_[i].first, key)) return i;
    return npos;
  }
  // The table size is a power of two, so the mask does the work of a remainder: with 32 slots,
  // hash 37 starts at slot 5.
  const std::size_t mask = index_.size() - 1;
  // Probes slot by slot and wraps at the end. It stops because at least half of the slots stay
  // empty, which set() and rebuild_index() see to.
  for (std::size_t slot = hash_of(key) & mask;; slot = (slot + 1) & mask) {
    const std::size_t pos = index_[slot];
    if (pos == npos) return npos;
    if (same_key(entries_[pos].first, key)) return pos;
  }
}

// The pointer leads into entries_, so adding or erasing an entry can leave it dangling; use it
// before either happens.
Value* HashData::get(const Value& key) {
  const std::size_t pos = find(key);
  return pos == npos ? nullptr : &entries_[pos].second;
}

// Replacing a value keeps the key's place and its first spelling; a new key goes to the end.
void HashData::set(const Value& key, Value value) {
  if (!valid_key(key)) return;
  if (const std::size_t pos = find(key); pos != npos) {
    // The old value goes once the entry holds the new one: its destructor may use the hash.
    Value old = std::exchange(entries_[pos].second, std::move(value));
    return;
  }
  entries_.emplace_back(key.deref(), std::move(value));
  // Keeps the table at most half full. The 9th entry creates it with 32 slots, and the 17th, since
  // 34 > 32, rebuilds it with 64. Below the threshold there is no table to maintain.
  if (entries_.size() > index_threshold && entries_.size() * 2 > index_.size())
    rebuild_index();
  else if (!index_.empty())
    index_insert(entries_.size() - 1);
}

bool HashData::erase(const Value& key) {
  const std::size_t pos = find(key);
  if (pos == npos) return false;
  erase_at(pos);
  return true;
}

void HashData::erase_at(std::size_t i) {
  // An index outside the hash is ignored.
  if (i >= entries_.size()) return;
  // Moved out first: the value's destructor may run code that looks at this hash.
  std::pair<Value, Value> gone = std::move(entries_[i]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  // At eight entries or fewer rebuild_index() just drops the table, and find() goes back to
  // comparing one by one.
  if (index_.empty() || entries_.size() <= index_threshold) {
    rebuild_index();
    return;
  }
  // The index is mended in place instead of rebuilt, so that erasing every key of a large hash
  // stays linear in the index, not quadratic in hashing: the later positions move down by one,
  // and the keys of the cluster after the freed slot are seated again.
  const std::size_t mask = index_.size() - 1;
  std::size_t freed = npos;
  // The whole table has to be visited, because a stored position says nothing about its slot.
  // Erasing position 3 turns a stored 7 into 6 and leaves a 2 alone.
  for (std::size_t s = 0; s < index_.size(); ++s) {
    if (index_[s] == npos) continue;
    if (index_[s] == i)
      freed = s;
    else if (index_[s] > i)
      --index_[s];
  }
  // A later duplicate of an equal key has no slot of its own, so there is nothing to free.
  if (freed == npos) return;
  index_[freed] = npos;
  // A probe stops at the first empty slot, so a key pushed past the freed slot by a collision
  // would no longer be found. Each one up to the next gap is taken out and inserted anew. The
  // positions must already be lowered here, since index_insert() reads entries_ by them.
  for (std::size_t s = (freed + 1) & mask; index_[s] != npos; s = (s + 1) & mask) {
    const std::size_t position = index_[s];
    index_[s] = npos;
    index_insert(position);
  }
}

void HashData::clear() {
  std::vector<std::pair<Value, Value>> gone;
  // The entries move to a local vector that is destroyed on return, so destructors that reach this
  // hash find it empty and its index cleared.
  gone.swap(entries_);
  index_.clear();
}

void HashData::sort_by_key() {
  const bool by_case = case_match_;
  // The stable sort keeps keys that compare equal in their earlier order, such as "a" and "A"
  // after case matching was switched off.
  std::stable_sort(entries_.begin(), entries_.end(), [by_case](const auto& a, const auto& b) {
    return compare_keys(a.first, b.first, by_case) < 0;
  });
  // Sorting moves the entries, so the stored positions are all out of date.
  rebuild_index();
}

void HashData::set_case_match(bool on) {
  if (on == case_match_) return;
  // Has to change before the rebuild, which hashes and compares by the new setting.
  case_match_ = on;
  rebuild_index();
}

void HashData::rebuild_index() {
  index_.clear();
  // An empty index_ is the sign for find() to search linearly.
  if (entries_.size() <= index_threshold) return;
  // Doubling before rounding up leaves at least half of the slots free: 9 entries ask for 18 and
  // get 32.
  index_.assign(std::bit_ceil(entries_.size() * 2), npos);
  for (std::size_t i = 0; i < entries_.size(); ++i) index_insert(i);
}

// Needs a table with a free slot and an entry already in place at the position; it stores only the
// position, not the key.
void HashData::index_insert(std::size_t position) {
  const std::size_t mask = index_.size() - 1;
  std::size_t slot = hash_of(entries_[position].first) & mask;
  while (index_[slot] != npos) {
    // Equal keys (after case matching was switched off): the first one stays findable.
    if (same_key(entries_[index_[slot]].first, entries_[position].first)) return;
    slot = (slot + 1) & mask;
  }
  index_[slot] = position;
}

// --- Hash -------------------------------------------------------------------------------------

Hash::Hash(std::initializer_list<std::pair<Value, Value>> entries) : Hash() {
  data_->reserve(entries.size());
  // Goes through set(), so of two equal keys the later value wins at the place of the first, and a
  // pair with an unusable key is dropped without an error.
  for (const auto& [k, v] : entries) data_->set(k, v);
}

Value Hash::get(const Value& key) const {
  const Value* v = data_->get(key);
  return v ? *v : Value();
}

namespace {

// Raises the error with the hash and the key as its arguments. can_substitute lets the handler
// supply a value, and that value is what the failed access answers.
Value bound_error(int sub_code, std::string_view operation, const Value& h, const Value& key) {
  ErrorInfo e;
  e.gen_code = EG_BOUND;
  e.sub_code = sub_code;
  e.operation = std::string(operation);
  e.args = Value::array({h, key});
  e.can_substitute = true;
  return raise(e).value;
}

// The hash as a value, for the arguments of an error.
Value value_of(HashData& h) {
  return Value::adopt(Type::Hash, Shared<HashData>::share(&h).detach());
}

}  // namespace

// Reading a missing key tries three things in order: add it with the default, answer the default
// without adding, raise the error. A key of an unusable kind skips the first.
Value hash_read(HashData& h, const Value& key) {
  if (const Value* v = h.get(key)) return *v;
  if (h.add_on_read && HashData::valid_key(key)) {
    h.set(key, h.default_value);
    return h.default_value;
  }
  // A nil default counts as no default, so a missing key then becomes an error.
  if (!h.default_value.is_nil()) return h.default_value;
  return bound_error(1132, "array access", value_of(h), key);
}

void hash_write(HashData& h, const Value& key, Value v) {
  if (Value* slot = h.get(key)) {
    // The slot holds the new value before the old one is destroyed, in case its destructor looks
    // at this hash.
    Value old = std::exchange(*slot, std::move(v));
    return;
  }
  // A key that is already there can be assigned whatever auto_add says; the flag only governs new
  // ones.
  if (h.auto_add && HashData::valid_key(key)) {
    h.set(key, std::move(v));
    return;
  }
  bound_error(1133, "array assign", value_of(h), key);
}

// Ignores the hash's own default and adds nothing.
Value hash_get_or(const Hash& h, const Value& key, const Value& fallback) {
  const Value* v = h->get(key);
  return v ? *v : fallback;
}

// Keys come out in entry order, the same order in which hash_values() gives the values, so the two
// arrays match place by place.
Value hash_keys(const Hash& h) {
  Array keys;
  keys.items().reserve(h.size());
  for (std::size_t i = 0; i < h.size(); ++i) keys.push_back(h->entry(i).first);
  return keys;
}

Value hash_values(const Hash& h) {
  Array values;
  values.items().reserve(h.size());
  for (std::size_t i = 0; i < h.size(); ++i) values.push_back(h->entry(i).second);
  return values;
}

void hash_merge(const Hash& into, const Hash& from) {
  // By index over a snapshot of the size: merging a hash into itself must end.
  const std::size_t n = from.size();
  for (std::size_t i = 0; i < n && i < from.size(); ++i) {
    // Bound by value, as set() works on the same entries when both hashes are one.
    const auto [key, value] = from->entry(i);
    into->set(key, value);
  }
}

// --- the xBase functions ----------------------------------------------------------------------
namespace {

Value wrong(std::string_view operation, std::initializer_list<Value> args) {
  return argument_error(1123, operation, Value::array(args));
}

// Positions of the hash functions are 1-based; answers npos outside the hash.
std::size_t entry_index(const HashData& h, std::int64_t n) {
  // The test for n >= 1 comes first, as a negative number would turn huge in the unsigned cast.
  // With 3 entries, 3 gives 2, while 0 and 4 give npos.
  return n >= 1 && static_cast<std::uint64_t>(n) <= h.size() ? static_cast<std::size_t>(n - 1)
                                                             : HashData::npos;
}

std::pair<std::size_t, std::size_t> entry_range(const HashData& h,
                                                std::optional<std::int64_t> start,
                                                std::optional<std::int64_t> count) {
  // A missing start, or one below 1, means the first entry.
  const std::size_t first =
      static_cast<std::size_t>(std::max<std::int64_t>(start.value_or(1), 1) - 1);
  // Without this early answer the subtraction below would wrap around for a start beyond the end.
  if (first >= h.size()) return {first, first};
  const std::size_t room = h.size() - first;
  // The count is held between 0 and what is left. For 10 entries, start 8 and count 5: first is 7,
  // room is 3, and the range is 7 up to but not including 10.
  const std::size_t n = count ? static_cast<std::size_t>(std::clamp<std::int64_t>(
                                    *count, 0, static_cast<std::int64_t>(room)))
                              : room;
  return {first, first + n};
}

Value hash_new(Args args) {
  Hash h;
  // Arguments come as key, value, key, value, so an odd number leaves a key without its value.
  if (args.count() % 2 != 0) return wrong("HB_HASH", {});
  h->reserve(args.count() / 2);
  for (std::size_t i = 0; i < args.count(); i += 2) {
    if (!HashData::valid_key(args[i])) return wrong("HB_HASH", {args[i]});
    h.set(args[i], args[i + 1]);
  }
  return h;
}

Value hash_set(const Value& hv, const Value& key, const Value& v) {
  HashData* h = hv.hash_data();
  if (!h || !HashData::valid_key(key)) return wrong("HB_HSET", {hv, key, v});
  // Adds a missing key whatever auto_add says; that flag applies to hash_write().
  h->set(key, v);
  return hv;
}

Value hash_get(const Value& hv, const Value& key) {
  HashData* h = hv.hash_data();
  if (!h || !HashData::valid_key(key)) return wrong("HB_HGET", {hv, key});
  // Unlike hash_read(), neither the default value nor add_on_read is consulted: a missing key is
  // an error here.
  if (const Value* v = h->get(key)) return *v;
  return bound_error(1132, "array access", hv, key);
}

Value hash_get_default(const Value& hv, const Value& key, const Value& fallback) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HGETDEF", {hv, key});
  // A key of an unusable kind is simply not found, so it gives the fallback and no error.
  const Value* v = h->get(key);
  return v ? *v : fallback;
}

Value hash_delete(const Value& hv, const Value& key) {
  HashData* h = hv.hash_data();
  if (!h || !HashData::valid_key(key)) return wrong("HB_HDEL", {hv, key});
  // Deleting a key that is not there is no error; the hash is returned either way.
  h->erase(key);
  return hv;
}

std::int64_t hash_position(const Value& hv, const Value& key) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HPOS", {hv, key}).as_int();
  const std::size_t pos = h->find(key);
  // Positions start at 1 for the caller, which leaves 0 free to mean not found.
  return pos == HashData::npos ? 0 : static_cast<std::int64_t>(pos + 1);
}

bool hash_has_key(const Value& hv, const Value& key, Ref position) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HHASKEY", {hv, key}).as_bool();
  const std::size_t pos = h->find(key);
  // The position is written for a missing key too, as 0, so the caller's variable does not keep an
  // old value.
  position.set(pos == HashData::npos ? 0 : static_cast<std::int64_t>(pos + 1));
  return pos != HashData::npos;
}

Value hash_keys_function(const Value& hv) {
  const auto h = Hash::of(hv);
  return h ? hash_keys(*h) : wrong("HB_HKEYS", {hv});
}

Value hash_values_function(const Value& hv) {
  const auto h = Hash::of(hv);
  return h ? hash_values(*h) : wrong("HB_HVALUES", {hv});
}

Value hash_clone(const Value& hv) {
  return hv.is_hash() ? clone_value(hv) : wrong("HB_HCLONE", {hv});
}

Value hash_sort(const Value& hv) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HSORT", {hv});
  h->sort_by_key();
  return hv;
}

Value hash_fill(const Value& hv, const Value& v) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HFILL", {hv, v});
  for (std::size_t i = 0; i < h->size(); ++i) {
    // The replaced value dies at the end of each round, when the entry already holds the new one.
    // The size is read anew each time, in case that destructor changes the hash.
    Value old = std::exchange(h->value_at(i), v);
  }
  return hv;
}

Value hash_case_match(const Value& hv, std::optional<bool> on) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HCASEMATCH", {hv});
  const bool old = h->case_match();
  // Without the argument the setting is only read. Either way the answer is the one in force
  // before the call.
  if (on) h->set_case_match(*on);
  return old;
}

// HB_HAUTOADD(h, [lOn | nMode], [xDefault]): .T. adds on assignment and on reading, .F. never;
// a mode adds on reading with 1 and on assignment with 2. Answers whether it added before.
Value hash_auto_add(Args args) {
  HashData* h = args[0].hash_data();
  if (!h) return wrong("HB_HAUTOADD", {args[0]});
  const bool old = h->auto_add || h->add_on_read;
  // A logical sets both flags alike. A number sets them bit by bit: 2 adds on assignment only, 3
  // on both. Anything else leaves them as they are.
  if (args[1].is_logical()) {
    h->auto_add = h->add_on_read = args[1].as_bool();
  } else if (args[1].is_number()) {
    h->add_on_read = (args[1].as_int() & 1) != 0;
    h->auto_add = (args[1].as_int() & 2) != 0;
  }
  if (args.count() >= 3) h->default_value = args[2];
  return old;
}

Value hash_default(Args args) {
  HashData* h = args[0].hash_data();
  if (!h) return wrong("HB_HDEFAULT", {args[0]});
  Value old = h->default_value;
  // Decided by the number of arguments and not by the value, so that an explicit NIL can take the
  // default away.
  if (args.count() >= 2) h->default_value = args[1];
  return old;
}

Value hash_key_at(const Value& hv, std::int64_t n) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HKEYAT", {hv, n});
  const std::size_t i = entry_index(*h, n);
  return i == HashData::npos ? bound_error(1187, "HB_HKEYAT", hv, n) : h->entry(i).first;
}

Value hash_value_at(Args args) {
  HashData* h = args[0].hash_data();
  if (!h) return wrong("HB_HVALUEAT", {args[0], args[1]});
  const std::size_t i = entry_index(*h, args[1].as_int());
  if (i == HashData::npos) return bound_error(1187, "HB_HVALUEAT", args[0], args[1]);
  // Two arguments read the value, a third one replaces it and is itself the answer. Counting the
  // arguments allows NIL to be stored.
  if (args.count() < 3) return h->value_at(i);
  Value old = std::exchange(h->value_at(i), args[2]);
  return args[2];
}

Value hash_pair_at(const Value& hv, std::int64_t n) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HPAIRAT", {hv, n});
  const std::size_t i = entry_index(*h, n);
  if (i == HashData::npos) return bound_error(1187, "HB_HPAIRAT", hv, n);
  // The answer is a new array of key and value, so storing into its elements does not change the
  // entry.
  return Value::array({h->entry(i).first, h->entry(i).second});
}

Value hash_delete_at(const Value& hv, std::int64_t n) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HDELAT", {hv, n});
  const std::size_t i = entry_index(*h, n);
  if (i == HashData::npos) return bound_error(1187, "HB_HDELAT", hv, n);
  h->erase_at(i);
  return hv;
}

// The block of HB_HEVAL and HB_HSCAN gets (key, value, position); it may change the hash, so
// each step looks at the hash again.
Value hash_eval(const Value& hv, const Value& bv, std::optional<std::int64_t> start,
                std::optional<std::int64_t> count) {
  HashData* h = hv.hash_data();
  const auto block = Block::of(bv);
  if (!h || !block) return wrong("HB_HEVAL", {hv, bv});
  // The range is fixed before the first call of the block, so entries added beyond it are not
  // visited. The loop tests the size again because the block may delete some.
  const auto [first, last] = entry_range(*h, start, count);
  for (std::size_t i = first; i < last && i < h->size(); ++i) {
    // The pair is bound by value, since the block may move or erase the entry while it runs.
    const auto [key, value] = h->entry(i);
    (*block)(key, value, static_cast<std::int64_t>(i + 1));
  }
  return hv;
}

std::int64_t hash_scan(const Value& hv, const Value& wanted, std::optional<std::int64_t> start,
                       std::optional<std::int64_t> count, bool exact) {
  HashData* h = hv.hash_data();
  if (!h) return wrong("HB_HSCAN", {hv, wanted}).as_int();
  const auto block = Block::of(wanted);
  const auto [first, last] = entry_range(*h, start, count);
  for (std::size_t i = first; i < last && i < h->size(); ++i) {
    const auto [key, value] = h->entry(i);
    // A block decides by its own answer; any other value is compared with the entry's value, not
    // its key, and exact is passed on to that comparison.
    const bool hit = block ? (*block)(key, value, static_cast<std::int64_t>(i + 1)).as_bool()
                           : scan_matches(value, wanted, exact);
    if (hit) return static_cast<std::int64_t>(i + 1);
  }
  return 0;
}

// HB_HMERGE(hInto, hFrom, [bSelect]): bSelect(key, value, position) picks the entries.
Value hash_merge_function(const Value& into, const Value& from, const Value& select) {
  HashData* target = into.hash_data();
  HashData* source = from.hash_data();
  if (!target || !source) return wrong("HB_HMERGE", {into, from});
  // Anything that is not a block, including a missing third argument, means merging everything.
  const auto block = Block::of(select);
  if (!block) {
    hash_merge(*Hash::of(into), *Hash::of(from));
    return into;
  }
  // The size at the start is the limit, so entries added on the way, as when a hash is merged into
  // itself, are not visited. The second test covers a block that shrinks the source.
  const std::size_t n = source->size();
  for (std::size_t i = 0; i < n && i < source->size(); ++i) {
    const auto [key, value] = source->entry(i);
    if ((*block)(key, value, static_cast<std::int64_t>(i + 1)).as_bool()) target->set(key, value);
  }
  return into;
}

}  // namespace

// The functions registered with raw() take the argument list itself, because they depend on how
// many arguments were passed; the others have fixed, typed parameters.
const Exports exports{
    raw("HB_HASH", hash_new),
    function<hash_set>("HB_HSET"),
    function<hash_get>("HB_HGET"),
    function<hash_get_default>("HB_HGETDEF"),
    function<hash_delete>("HB_HDEL"),
    function<hash_position>("HB_HPOS"),
    function<hash_has_key>("HB_HHASKEY"),
    function<hash_keys_function>("HB_HKEYS"),
    function<hash_values_function>("HB_HVALUES"),
    function<hash_clone>("HB_HCLONE"),
    function<hash_sort>("HB_HSORT"),
    function<hash_fill>("HB_HFILL"),
    function<hash_case_match>("HB_HCASEMATCH"),
    raw("HB_HAUTOADD", hash_auto_add),
    raw("HB_HDEFAULT", hash_default),
    function<hash_key_at>("HB_HKEYAT"),
    raw("HB_HVALUEAT", hash_value_at),
    function<hash_pair_at>("HB_HPAIRAT"),
    function<hash_delete_at>("HB_HDELAT"),
    function<hash_eval>("HB_HEVAL"),
    function<hash_scan>("HB_HSCAN"),
    function<hash_merge_function>("HB_HMERGE"),
};

}  // namespace xb
