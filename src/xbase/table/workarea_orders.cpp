// Orders of a work area: creation (in memory or as NTX files), opening, focus, direction, and
// the key position and count the browse asks for on every row.
#include <algorithm>
#include <cctype>

#include "table/dbf_values.hpp"
#include "table/fault.hpp"
#include "table/names.hpp"
#include "table/ntx_order.hpp"
#include "table/options.hpp"
#include "table/order_tree.hpp"
#include "table/workarea_state.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/set.hpp"

namespace xb {
namespace table {

// Builds, opens and switches the orders of the selected work area and tells where the current
// record stands in them. A build turns a key expression into an OrderSlot, reads the wanted
// records into a KeyBatch, sorts it, stores it in a tree or an NTX file, gives the new order the
// focus and goes to its top. The functions share the area's orders, focus, arrived entry and
// cached visible ranks; the last two belong to the controlling order and are dropped when the
// focus moves to another. Changes are flushed before a build reads keys.
std::string table_file_path(std::string_view file, std::string_view extension, bool must_exist);

namespace {

constexpr std::uint32_t kBuildBlock = 4096;  // records read at a time while keying

// A key that is just one field of this area (NAME, FIELD->NAME, ALIAS->NAME) is read from the
// record directly; anything else is compiled.
int simple_key_field(WorkArea& w, std::string_view text) {
  std::string t = trim(text);
  if (const std::size_t arrow = t.find("->"); arrow != std::string::npos) {
    const std::string owner = trim(std::string_view(t).substr(0, arrow));
    // Another area's alias gives -1, so that the key is compiled and can read that area.
    if (!same_name(owner, "FIELD") && !same_name(owner, "_FIELD") && !same_name(owner, w.alias))
      return -1;
    t = trim(std::string_view(t).substr(arrow + 2));
  }
  // Only a plain name may be left: UPPER(NAME) or a second arrow has other characters and goes to
  // the compiler.
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
      }))
    return -1;
  const auto& fields = w.table->fields();
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (same_name(fields[i].name, t) && !is_memo_field(fields[i])) return static_cast<int>(i);
  return -1;
}

// Fills in how a slot computes keys and answers the format of its keys, from the blank record.
std::optional<KeyFormat> prepare_slot(WorkArea& w, OrderSlot& slot, std::string_view key_text,
                                      std::optional<Block> key_block, std::string_view for_text,
                                      std::optional<Block> for_block) {
  slot.key_field = simple_key_field(w, key_text);
  if (slot.key_field < 0) {
    if (!key_block) key_block = compile(key_text);
    slot.key_block = std::move(key_block);
  }
  if (!for_block && !trim(for_text).empty()) for_block = compile(for_text);
  slot.for_block = std::move(for_block);
  // Taking the format from the blank record makes it the same wherever the area stands, and lets
  // an empty table be indexed. The real record is put back before answering.
  const std::vector<char> saved = w.record;
  w.record = w.table->blank_record();
  Value v;
  if (slot.key_field >= 0) {
    v = read_field(w.table->fields()[static_cast<std::size_t>(slot.key_field)], w.record.data());
  } else {
    AreaScope scope(w.number);
    v = (*slot.key_block)();
  }
  w.record = saved;
  return key_format_of(v);
}

// Visits records first..last as they lie in the file, without making them current. The
// visitor answers false to stop.
template <class F>
void visit_blocks(WorkArea& w, std::uint32_t first, std::uint32_t last, F&& f) {
  w.table->flush();
  const std::size_t size = w.table->record_size();
  std::vector<char> block;
  // An empty range, such as 1..0 for an empty table, does no round. The test for 0 ends the loop
  // if n wraps after a range up to the highest 32-bit number.
  for (std::uint32_t n = first; n <= last && n != 0;) {
    // Records 1 to 10000 are read as 4096, 4096 and 10000 - 8193 + 1 = 1808.
    const std::uint32_t count = std::min(kBuildBlock, last - n + 1);
    block.resize(count * size);
    if (!w.table->read_block(n, count, block.data())) return;
    for (std::uint32_t i = 0; i < count; ++i)
      if (!f(n + i, block.data() + i * size)) return;
    n += count;
  }
}

// The same with each record in the area's record buffer, so that blocks see its fields. The
// area's own position comes back afterwards.
template <class F>
void visit_records(WorkArea& w, std::uint32_t first, std::uint32_t last, F&& f) {
  // Only the number is remembered: the load at the end reads the record back from the table and
  // drops arrived, so a caller that still needs that entry copies it before.
  const std::uint32_t at = w.recno;
  const std::size_t size = w.table->record_size();
  visit_blocks(w, first, last, [&](std::uint32_t n, const char* rec) {
    w.record.assign(rec, rec + size);
    w.recno = n;
    return f(n);
  });
  w.load(at);
}

// Gathers keys with their record numbers in file order, for ord_create to sort. The slot must
// already hold an order, as the key format comes from its spec.
KeyBatch collect_keys(WorkArea& w, OrderSlot& slot, const OrderConditions* c) {
  KeyBatch batch(slot.order->spec().format.size);
  std::uint32_t first = 1, last = w.table->count();
  if (c && !c->all) {
    if (c->record > 0) {
      first = last = static_cast<std::uint32_t>(c->record);
    } else if (c->rest || c->start > 0) {
      first = c->start > 0 ? static_cast<std::uint32_t>(c->start) : w.recno;
    }
    // The count runs from first: start 11 with next 5 ends at record 15, or at the end of the
    // table if that comes sooner.
    if (c->next > 0)
      last = std::min<std::uint32_t>(last, first + static_cast<std::uint32_t>(c->next) - 1);
  }
  // On an empty table first is 1 and last is 0, and the unsigned difference would wrap to a huge
  // size.
  batch.reserve(last >= first ? last - first + 1 : 0);
  if (slot.key_field >= 0 && !slot.for_block && !(c && (c->while_block || c->eval_block))) {
    // A key of one field, for every record: straight from the records as they are read.
    const Field& f = w.table->fields()[static_cast<std::size_t>(slot.key_field)];
    const KeyFormat& kf = slot.order->spec().format;
    const bool raw = f.type == 'C' && kf.type == KeyType::Character;
    visit_blocks(w, first, last, [&](std::uint32_t n, const char* rec) {
      if (raw) {
        batch.add({rec + f.offset, std::min<std::size_t>(f.width, kf.size)}, n);
      } else if (auto k = encode_key(kf, read_field(f, rec))) {
        batch.add(*k, n);
      }
      return true;
    });
    return batch;
  }
  std::uint32_t done = 0;
  visit_records(w, first, last, [&](std::uint32_t n) {
    // A false WHILE ends the whole build, whereas a false FOR, tested in key_of, leaves out one
    // record.
    if (c && c->while_block && !w.evaluate_condition(*c->while_block)) return false;
    if (auto k = w.key_of(slot)) batch.add(*k, n);
    // done counts records visited, keyed or not: an interval of 100 calls the block at the 100th,
    // the 200th and so on.
    if (c && c->eval_block && c->interval > 0 &&
        ++done % static_cast<std::uint32_t>(c->interval) == 0) {
      AreaScope scope(w.number);
      (*c->eval_block)();
    }
    return true;
  });
  return batch;
}

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An NTX bag without a folder lives beside its table.
std::string bag_path(WorkArea& w, std::string_view bag) {
  std::string b = trim(bag);
  // A colon counts as a folder too, so a bag with a drive letter is not looked for beside the
  // table.
  if (b.find_first_of("/\\:") == std::string::npos) {
    const std::string beside = directory_of(w.table->path()) + b;
    const std::string found = table_file_path(beside, ".ntx", true);
    return found;
  }
  return table_file_path(b, ".ntx", true);
}

// Drops what depended on the slots along with them. A focus left above 0 would make controlling()
// index an empty vector.
void close_orders(WorkArea& w) {
  for (OrderSlot& s : w.orders) s.order->close();
  w.orders.clear();
  w.focus = 0;
  w.arrived.reset();
  w.invalidate_counts();
}

// Answers the 1-based place of an order, 0 for natural order and nothing for one that isn't there,
// so that callers can tell the last two apart. Of equal names the first in the list wins.
std::optional<std::size_t> order_index(WorkArea& w, const Value& which) {
  if (which.is_number()) {
    const auto n = which.as_int();
    if (n >= 1 && n <= static_cast<std::int64_t>(w.orders.size()))
      return static_cast<std::size_t>(n);
    return n == 0 ? std::optional<std::size_t>(0) : std::nullopt;
  }
  const std::string name = trim(which.as_string());
  if (name.empty()) return std::nullopt;
  for (std::size_t i = 0; i < w.orders.size(); ++i)
    if (same_name(w.orders[i].order->spec().name, name)) return i + 1;
  return std::nullopt;
}

// The storage ranks of the visible keys of the controlling order, made once per state.
const std::vector<std::uint32_t>& visible_ranks(WorkArea& w, OrderSlot& slot) {
  // SET DELETED can change without the area being told, so the setting the ranks were made with is
  // compared here.
  if (w.visible.valid && w.visible_deleted == set_deleted()) return w.visible.ranks;
  std::vector<bool> shown(w.table->count() + 1u, false);
  visit_records(w, 1, w.table->count(), [&](std::uint32_t n) {
    shown[n] = w.visible_record();
    return true;
  });
  // These are record numbers in key order. With 3, 1, 2 and record 1 hidden, the ranks become 0
  // and 2; they ascend, which the binary search in ord_key_no relies on.
  const std::vector<std::uint32_t> recnos = slot.order->recnos();
  w.visible.ranks.clear();
  for (std::size_t i = 0; i < recnos.size(); ++i)
    if (recnos[i] < shown.size() && shown[recnos[i]])
      w.visible.ranks.push_back(static_cast<std::uint32_t>(i));
  w.visible.valid = true;
  w.visible_deleted = set_deleted();
  return w.visible.ranks;
}

// The current record's entry when it is in the controlling order.
std::optional<KeyEntry> current_entry(WorkArea& w, OrderSlot& slot) {
  if (w.at_phantom()) return std::nullopt;
  if (w.arrived && w.arrived->recno == w.recno) return w.arrived;
  auto key = w.key_of(slot);
  if (!key) return std::nullopt;
  KeyEntry e{*key, w.recno};
  // A record can have a key and yet no entry, for instance when the order was built over a range
  // that left it out.
  if (!slot.order->contains(e)) return std::nullopt;
  return e;
}

// The flush has to come before keys are read, because visit_records overwrites the record buffer
// and restores it from the table.
WorkArea* ready(std::string_view operation) {
  WorkArea* w = current_in_use(operation);
  if (w) {
    w->flush();
    w->refresh();
  }
  return w;
}

}  // namespace

// Lets in-memory orders catch up with a table that has grown. With covered at 50 and 53 records
// now, records 51 to 53 are read, and those that have a key are inserted.
void WorkArea::key_new_records() {
  const std::uint32_t n = table->count();
  for (OrderSlot& s : orders) {
    if (!s.order->in_memory() || s.covered >= n) continue;
    const std::uint32_t from = s.covered + 1;
    // covered moves on before the visit: a key or FOR block that asks for the record count comes
    // back here through refresh and must not key the same records twice.
    s.covered = n;
    visit_records(*this, from, n, [&](std::uint32_t r) {
      if (auto k = key_of(s)) s.order->insert({*k, r});
      return true;
    });
    invalidate_counts();
  }
}

}  // namespace table

using namespace table;

// Builds nothing: the conditions wait in the area for ORDCREATE. An in-memory build leaves them in
// place for the next one.
bool ord_cond_set(const OrderConditions& c) {
  WorkArea* w = current_in_use("ORDCONDSET");
  if (!w) return false;
  w->condition_for_text = std::string(c.for_text);
  w->conditions = c;
  w->conditions->for_text = w->condition_for_text;
  return true;
}

// An empty bag name builds the order in memory, any other in a file. A key without a usable format
// is refused before any open order is closed.
bool ord_create(const OrderOptions& o) {
  WorkArea* w = ready("ORDCREATE");
  if (!w) return false;
  const bool in_memory = trim(o.bag).empty();
  // Points into the area's own conditions, so these may be reset only after collect_keys has used
  // them.
  const OrderConditions* c = w->conditions ? &*w->conditions : nullptr;
  OrderSlot slot;
  const std::optional<KeyFormat> format =
      prepare_slot(*w, slot, o.key, o.key_block, c ? c->for_text : std::string_view(),
                   c ? c->for_block : std::nullopt);
  if (!format) {
    raise_table_error(EG_DATATYPE, kBadKey, "ORDCREATE", w->table->path());
    return false;
  }
  OrderSpec spec;
  spec.key_text = trim(o.key);
  spec.for_text = c ? trim(c->for_text) : std::string();
  spec.format = *format;
  spec.unique = o.unique || set_value(SetId::Unique).as_bool();
  spec.descending = c && c->descending;
  std::string path;
  if (in_memory) {
    spec.name = trim(o.name).substr(0, 10);
  } else {
    path = bag_path(*w, o.bag);
    // An order in a file is named after it: a path ending in CUSTOMERS_BY_NAME.ntx gives
    // CUSTOMERS_, cut to ten characters.
    const std::size_t slash = path.find_last_of("/\\");
    std::string base = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const std::size_t dot = base.find_last_of('.'); dot != std::string::npos && dot > 0)
      base.resize(dot);
    spec.name = base.substr(0, 10);
    // The open orders go before the new file is written, since it may be one of theirs; they stay
    // closed if creating it fails.
    if (!(c && c->additive)) close_orders(*w);
  }
  slot.order = std::make_unique<TreeOrder>(spec);  // holds the format while the keys are read
  KeyBatch batch = collect_keys(*w, slot, c);
  batch.sort(slot.order->compare(), spec.unique);
  if (in_memory) {
    auto order = std::make_unique<TreeOrder>(spec);
    order->load(batch);
    slot.order = std::move(order);
    // Records the conditions left out count as covered too, so key_new_records begins with those
    // appended later.
    slot.covered = w->table->count();
  } else {
    auto order = NtxOrder::create(path, spec, batch, w->table->shared());
    w->conditions.reset();  // an NTX file uses the conditions up
    if (!order) return false;
    slot.order = std::move(order);
  }
  w->orders.push_back(std::move(slot));
  w->focus = w->orders.size();
  w->invalidate_counts();
  db_go_top();
  return true;
}

// The opened order takes the focus and moves the area to its top only if natural order was in
// force; otherwise the controlling order stays as it was.
bool ord_list_add(std::string_view bag, std::string_view) {
  WorkArea* w = ready("ORDLISTADD");
  if (!w) return false;
  const std::string path = bag_path(*w, bag);
  OrderSlot slot;
  auto order =
      NtxOrder::open(path, w->table->shared(), w->table->read_only(), [&](const OrderSpec& spec) {
        // Fills in the slot while the file is being opened, and answers the key type that the
        // expression has on this table.
        std::optional<KeyFormat> f =
            prepare_slot(*w, slot, spec.key_text, std::nullopt, spec.for_text, std::nullopt);
        return f ? std::optional<KeyType>(f->type) : std::nullopt;
      });
  if (!order) return false;
  slot.order = std::move(order);
  w->orders.push_back(std::move(slot));
  if (w->focus == 0) {
    w->focus = w->orders.size();
    db_go_top();
  }
  return true;
}

void ord_list_clear() {
  WorkArea* w = current();
  if (!w || !w->table) return;
  // A changed record is written while the orders it has to be keyed in are still open.
  w->flush();
  close_orders(*w);
}

// Answers the name that had the focus, empty for natural order. NIL only asks, and an order that
// isn't found changes nothing. The current record stays where it is.
std::string ord_set_focus(const Value& which) {
  WorkArea* w = current();
  if (!w || !w->table) return {};
  const std::string previous =
      w->focus ? w->orders[w->focus - 1].order->spec().name : std::string();
  if (which.is_nil()) return previous;
  if (auto i = order_index(*w, which)) {
    w->flush();
    w->focus = *i;
    w->arrived.reset();
    w->invalidate_counts();
  }
  return previous;
}

int ord_number(const Value& which) {
  WorkArea* w = current();
  if (!w || !w->table) return 0;
  if (which.is_nil()) return static_cast<int>(w->focus);
  return static_cast<int>(order_index(*w, which).value_or(0));
}

std::string ord_name(int n) {
  WorkArea* w = current();
  if (!w || !w->table) return {};
  // 0 means the controlling order; a negative number becomes 0 after that choice and so names
  // nothing.
  const std::size_t i = n == 0 ? w->focus : static_cast<std::size_t>(std::max(0, n));
  if (i == 0 || i > w->orders.size()) return {};
  return w->orders[i - 1].order->spec().name;
}

bool ord_descend(const Value& which, const Value&, std::optional<bool> descending) {
  WorkArea* w = current();
  if (!w || !w->table) return false;
  const std::size_t i = which.is_nil() ? w->focus : order_index(*w, which).value_or(0);
  if (i == 0) return false;
  OrderSlot& s = w->orders[i - 1];
  // The slot's flag tells whether the stored sequence is walked backwards, so the direction seen
  // is that flag against the spec's. An order created descending answers true while the flag is
  // clear, and asking for false sets it. The cached ranks survive, being in storage order.
  const bool was = s.descending != s.order->spec().descending;
  if (descending && *descending != was) {
    s.descending = !s.descending;
    w->arrived.reset();
  }
  return was;
}

// Answers the 1-based place of the current record in the controlling order, or 0 when it has no
// entry there or is hidden.
int ord_key_no() {
  WorkArea* w = current();
  if (!w || !w->table) return 0;
  OrderSlot* s = w->controlling();
  if (!s) return static_cast<int>(w->recno);
  w->flush();
  w->refresh();
  // Copied before visible_ranks is called, whose walk over the records drops arrived.
  const std::optional<KeyEntry> e = current_entry(*w, *s);
  if (!e) return 0;
  const std::uint64_t rank = s->order->rank(*e);
  // rank counts from 0: of 5 keys, rank 1 is number 2 forwards and 5 - 1 = 4 backwards.
  if (!w->filter && !set_deleted())
    return static_cast<int>(s->descending ? s->order->count() - rank : rank + 1);
  const std::vector<std::uint32_t>& ranks = visible_ranks(*w, *s);
  // With visible ranks 0, 2 and 5, rank 5 has two before it and is number 3, or 3 - 2 = 1
  // backwards. A rank not listed belongs to a hidden record.
  const auto it = std::lower_bound(ranks.begin(), ranks.end(), static_cast<std::uint32_t>(rank));
  if (it == ranks.end() || *it != rank) return 0;
  const auto before = static_cast<std::size_t>(it - ranks.begin());
  return static_cast<int>(s->descending ? ranks.size() - before : before + 1);
}

int ord_key_count() {
  WorkArea* w = current();
  if (!w || !w->table) return 0;
  OrderSlot* s = w->controlling();
  if (!s) return rec_count();
  w->flush();
  w->refresh();
  // The same shortcut as in ord_key_no, so that position and count are measured over the same
  // keys.
  if (!w->filter && !set_deleted()) return static_cast<int>(s->order->count());
  return static_cast<int>(visible_ranks(*w, *s).size());
}

// Computes the key afresh from the record, so it comes back in its own type and not as stored key
// bytes.
Value ord_key_val() {
  WorkArea* w = current();
  if (!w || !w->table) return {};
  OrderSlot* s = w->controlling();
  if (!s) return {};
  w->flush();
  const std::optional<KeyEntry> e = current_entry(*w, *s);
  if (!e) return {};
  if (s->key_field >= 0)
    return read_field(w->table->fields()[static_cast<std::size_t>(s->key_field)], w->record.data());
  AreaScope scope(w->number);
  return (*s->key_block)();
}

int index_ord() {
  WorkArea* w = current();
  return w && w->table ? static_cast<int>(w->focus) : 0;
}

std::string index_key(int n) {
  WorkArea* w = current();
  if (!w || !w->table) return {};
  const std::size_t i = n == 0 ? w->focus : static_cast<std::size_t>(std::max(0, n));
  if (i == 0 || i > w->orders.size()) return {};
  return w->orders[i - 1].order->spec().key_text;
}

namespace {
bool cond_set_export(Args a) { return ord_cond_set(options_from<OrderConditions>(a)); }
bool create_export(Args a) { return ord_create(options_from<OrderOptions>(a)); }
bool list_add_export(std::string_view bag, std::string_view name) {
  return ord_list_add(bag, name);
}
Value set_index_export(std::string_view bag) {
  ord_list_add(bag, {});
  return {};
}
std::string name_export(std::optional<int> n) { return ord_name(n.value_or(0)); }
std::string key_export(std::optional<int> n) { return index_key(n.value_or(0)); }
bool descend_export(const Value& order, const Value& bag, std::optional<bool> d) {
  return ord_descend(order, bag, d);
}
Value set_order_export(const Value& which) {
  // NIL would only ask in ord_set_focus; here it selects natural order.
  ord_set_focus(which.is_nil() ? Value(0) : which);
  return {};
}
}  // namespace

const xb::Exports exports{
    xb::function<cond_set_export>("ORDCONDSET"),  xb::function<create_export>("ORDCREATE"),
    xb::function<list_add_export>("ORDLISTADD"),  xb::function<set_index_export>("DBSETINDEX"),
    xb::function<ord_list_clear>("ORDLISTCLEAR"), xb::function<ord_list_clear>("DBCLEARINDEX"),
    xb::function<ord_set_focus>("ORDSETFOCUS"),   xb::function<set_order_export>("DBSETORDER"),
    xb::function<ord_number>("ORDNUMBER"),        xb::function<name_export>("ORDNAME"),
    xb::function<descend_export>("ORDDESCEND"),   xb::function<ord_key_no>("ORDKEYNO"),
    xb::function<ord_key_count>("ORDKEYCOUNT"),   xb::function<ord_key_val>("ORDKEYVAL"),
    xb::function<index_ord>("INDEXORD"),          xb::function<key_export>("INDEXKEY"),
    xb::function<key_export>("ORDKEY"),
};

}  // namespace xb
