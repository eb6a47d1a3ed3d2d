// Moving through a work area: physical and ordered navigation, visibility, seeking, relations.
#include <cmath>

#include "table/dbf_values.hpp"
#include "table/order_key.hpp"
#include "table/workarea_state.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/set.hpp"

namespace xb {
namespace table {

// Moves a work area to another record and tells where it stands. The public moves flush and
// refresh through prepare, find a target by number, key or steps, and, except for a plain go-to,
// pass over hidden records until a visible one is loaded. load and go_phantom keep recno, record
// and eof in step and clear arrived, which the ordered walk sets again after each load. after_move
// comes last and makes related areas follow through the same public functions.
void WorkArea::load(std::uint32_t n) {
  record.resize(table->record_size());
  arrived.reset();
  // 0, a number past the end and a failed read all end on the phantom record.
  if (n >= 1 && n <= table->count() && table->read(n, record.data())) {
    recno = n;
    eof = false;
    return;
  }
  go_phantom();
}

void WorkArea::go_phantom() {
  // Blanks also keep the phantom from looking deleted, as its first byte is then no asterisk.
  record.assign(table->record_size(), ' ');
  recno = table->count() + 1;
  eof = true;
  arrived.reset();
}

void WorkArea::refresh() {
  if (!table->shared()) return;
  const std::uint32_t before = table->count();
  if (table->refresh() != before) invalidate_counts();
  for (OrderSlot& s : orders) {
    const std::uint64_t had = s.order->count();
    s.order->refresh();
    if (s.order->count() != had) invalidate_counts();
  }
  // Comes last, when the table's new count is known.
  key_new_records();
}

bool WorkArea::evaluate_condition(const Block& b) {
  AreaScope scope(number);  // a condition reads its own area's fields
  const Value v = b();
  // Anything but a logical true is false, so a filter that yields NIL hides the record.
  return v.is_logical() && v.as_bool();
}

bool WorkArea::visible_record() {
  if (set_deleted() && !record.empty() && record[0] == '*') return false;
  return !filter || evaluate_condition(*filter);
}

// Answers nothing when FOR refuses the record or the value doesn't fit the key format. It works on
// the record buffer, so visit_records can have it key records it has placed there.
std::optional<std::string> WorkArea::key_of(OrderSlot& slot) {
  const KeyFormat& f = slot.order->spec().format;
  if (slot.for_block && !evaluate_condition(*slot.for_block)) return std::nullopt;
  if (slot.key_field >= 0) {
    const Field& field = table->fields()[static_cast<std::size_t>(slot.key_field)];
    if (field.type == 'C' && f.type == KeyType::Character)
      return std::string(record.data() + field.offset, std::min<std::size_t>(field.width, f.size));
    return encode_key(f, read_field(field, record.data()));
  }
  AreaScope scope(number);
  const Value v = (*slot.key_block)();
  return encode_key(f, v);
}

KeyEntry WorkArea::position_in(OrderSlot& slot) {
  // arrived is an entry of the controlling order and can't stand for a place in another.
  if (arrived && arrived->recno == recno && &slot == controlling()) return *arrived;
  // A record without a key (FOR) still has a place: where its key would sort.
  std::string key;
  const bool has_for = slot.for_block.has_value();
  std::optional<Block> saved;
  // key_of answers nothing for a record that FOR refuses, so the condition is taken out of the
  // slot for the call and swapped back afterwards.
  if (has_for) saved.swap(slot.for_block);
  key = key_of(slot).value_or(std::string(slot.order->spec().format.size, ' '));
  if (has_for) saved.swap(slot.for_block);
  return {key, recno};
}

// The seek or go-to in a child ends in that child's own after_move, so a chain of areas follows
// link by link.
void WorkArea::after_move() {
  for (const Relation& r : relations) {
    WorkArea* child = area(r.child);
    if (!child || !child->table) continue;
    Value v;
    {
      // The expression reads the parent's fields; this scope has to end before the child is
      // selected.
      AreaScope scope(number);
      v = r.expression();
    }
    AreaScope scope(child->number);
    if (eof) {
      db_goto(0);
    } else if (child->controlling()) {
      // soft is passed as false, so SET SOFTSEEK plays no part and a child without a match goes to
      // its phantom.
      db_seek(v, false);
    } else {
      db_goto(static_cast<int>(v.as_int()));
    }
  }
}

namespace {

// One step in the controlling order in its run-time direction, from an entry.
std::optional<KeyEntry> step(OrderSlot& slot, const KeyEntry& from, bool forward) {
  // A reversed order swaps the two: forward is prev and back is next.
  return forward != slot.descending ? slot.order->next(from) : slot.order->prev(from);
}

std::optional<KeyEntry> end_entry(OrderSlot& slot, bool top) {
  return top != slot.descending ? slot.order->first() : slot.order->last();
}

// Moves from an entry (inclusive) onwards to the first visible record. Answers false at the end.
bool settle_ordered(WorkArea& w, OrderSlot& slot, std::optional<KeyEntry> e, bool forward) {
  for (; e; e = step(slot, *e, forward)) {
    w.load(e->recno);
    if (w.eof) continue;  // a stale key of a record that went away
    // load has just cleared arrived, so the entry can be noted only now.
    w.arrived = e;
    if (w.visible_record()) return true;
  }
  return false;
}

// The wide signed n lets a step from record 1 to 0 fail the range test instead of wrapping.
bool settle_natural(WorkArea& w, std::int64_t n, bool forward) {
  const std::int64_t count = w.table->count();
  for (; n >= 1 && n <= count; n += forward ? 1 : -1) {
    w.load(static_cast<std::uint32_t>(n));
    if (w.visible_record()) return true;
  }
  return false;
}

// Goes to the first (top) or last visible record; with none both BOF and EOF are set.
bool go_end(WorkArea& w, bool top) {
  bool ok;
  // top serves twice, as the end to start from and as the direction to search in: forwards from
  // the first, backwards from the last.
  if (OrderSlot* s = w.controlling())
    ok = settle_ordered(w, *s, end_entry(*s, top), top);
  else
    ok = settle_natural(w, top ? 1 : w.table->count(), top);
  w.bof = !ok;
  if (!ok) w.go_phantom();
  return ok;
}

// One visible record forward or back; answers false when there is none (position undefined).
bool skip_one(WorkArea& w, bool forward) {
  if (OrderSlot* s = w.controlling()) {
    // Even a record the order doesn't hold gets a place here, so a skip works after a DBGOTO onto
    // it.
    const KeyEntry from = w.position_in(*s);
    return settle_ordered(w, *s, step(*s, from, forward), forward);
  }
  return settle_natural(w, static_cast<std::int64_t>(w.recno) + (forward ? 1 : -1), forward);
}

WorkArea* prepare(std::string_view operation) {
  WorkArea* w = current_in_use(operation);
  if (!w) return nullptr;
  // Moving overwrites the record buffer, so a changed record is written first.
  w->flush();
  w->refresh();
  return w;
}

}  // namespace
}  // namespace table

using namespace table;

void db_go_top() {
  WorkArea* w = prepare("DBGOTOP");
  if (!w) return;
  w->found = false;
  if (go_end(*w, true)) w->bof = false;
  w->eof = w->at_phantom();
  w->after_move();
}

void db_go_bottom() {
  WorkArea* w = prepare("DBGOBOTTOM");
  if (!w) return;
  w->found = false;
  if (go_end(*w, false)) w->bof = false;
  w->eof = w->at_phantom();
  w->after_move();
}

void db_goto(int n) {
  WorkArea* w = prepare("DBGOTO");
  if (!w) return;
  w->found = false;
  w->bof = false;
  w->load(n > 0 ? static_cast<std::uint32_t>(n) : 0);
  w->after_move();
}

void db_skip(double count) {
  WorkArea* w = prepare("DBSKIP");
  if (!w) return;
  // Cuts towards zero: 1.9 skips one record and -0.5 none.
  const auto n = static_cast<std::int64_t>(std::trunc(count));
  w->found = false;
  if (n == 0) {  // writes (done above) and reads the record again
    if (!w->at_phantom()) w->load(w->recno);
    w->after_move();
    return;
  }
  w->bof = false;
  std::int64_t left = n > 0 ? n : -n;
  const bool forward = n > 0;
  if (w->eof && !forward) {  // back from the phantom: the last visible record is the first step
    if (!go_end(*w, false)) {
      w->after_move();
      return;
    }
    w->bof = false;
    // Reaching the last visible record was one step: DBSKIP(-3) from the phantom has two left.
    --left;
  } else if (w->eof) {
    w->after_move();
    return;
  }
  for (; left > 0; --left) {
    // skip_one may load hidden records before it fails, so the start is remembered.
    const std::uint32_t from = w->recno;
    if (skip_one(*w, forward)) continue;
    if (forward) {
      w->go_phantom();
    } else {
      // Back past the first visible record: stay on it with BOF set.
      w->load(from);
      // With record 1 deleted and SET DELETED on, DBSKIP(-1) from record 2 tries 1, fails and
      // comes back to 2. A start that is itself hidden, as after a DBGOTO, gives way to the first
      // visible record.
      if (!w->visible_record()) go_end(*w, true);
      // Set after go_end, which writes bof itself.
      w->bof = true;
    }
    break;
  }
  w->eof = w->at_phantom();
  w->after_move();
}

int rec_no() {
  WorkArea* w = current();
  return w && w->table ? static_cast<int>(w->recno) : 0;
}

int rec_count() {
  WorkArea* w = current();
  if (!w || !w->table) return 0;
  w->refresh();
  return static_cast<int>(w->table->count());
}

bool eof() {
  WorkArea* w = current();
  // An area without a table is at both ends at once: eof and bof are true.
  return !w || !w->table || w->eof;
}

bool bof() {
  WorkArea* w = current();
  return !w || !w->table || w->bof;
}

bool found() {
  WorkArea* w = current();
  return w && w->table && w->found;
}

bool deleted() {
  WorkArea* w = current();
  return w && w->table && !w->record.empty() && w->record[0] == '*';
}

void db_set_filter(std::optional<Block> condition, std::string_view text) {
  WorkArea* w = current_in_use("DBSETFILTER");
  if (!w) return;
  // A block that is passed in wins over the text. With neither, the filter is removed. The current
  // record stays, even if the new filter hides it.
  if (!condition && !text.empty()) condition = compile(text);
  w->filter = std::move(condition);
  w->filter_text = std::string(text);
  w->invalidate_counts();
}

void db_clear_filter() {
  WorkArea* w = current();
  if (!w || !w->table) return;
  w->filter.reset();
  w->filter_text.clear();
  w->invalidate_counts();
}

std::string db_filter() {
  WorkArea* w = current();
  return w && w->table ? w->filter_text : std::string();
}

bool db_seek(const Value& key, std::optional<bool> soft, bool last) {
  WorkArea* w = prepare("DBSEEK");
  if (!w) return false;
  OrderSlot* s = w->controlling();
  w->bof = false;
  w->found = false;
  if (!s) {
    raise_table_error(EG_NOORDER, 1201, "DBSEEK", w->table->path());
    w->go_phantom();
    return false;
  }
  const std::optional<std::string> k = encode_seek_key(s->order->spec().format, key);
  if (!k) {
    raise_table_error(EG_DATATYPE, 1020, "DBSEEK", w->table->path());
    w->go_phantom();
    w->after_move();
    return false;
  }
  // The first matching key in the run-time direction: forwards the lowest, backwards the
  // highest; with lLast the other end of the equal keys.
  const bool low_end = last == s->descending;
  // With equal keys at ranks 4 to 6, a plain seek starts from 4 and one for the last from 6; in a
  // reversed order it is 6 and 4.
  std::optional<KeyEntry> e = low_end ? s->order->seek_first(*k) : s->order->seek_last(*k);
  // Hidden matches are passed over forwards, or backwards with last. The walk can leave the equal
  // keys, hence the comparison that follows.
  const bool ok = settle_ordered(*w, *s, e, !last);
  const bool match =
      ok && s->order->compare()(w->arrived ? w->arrived->key : std::string(), *k) == 0;
  w->found = match;
  // After a miss only a soft seek stays on the record it reached; when soft isn't given, SET
  // SOFTSEEK decides.
  if (!ok || (!match && !soft.value_or(set_softseek()))) w->go_phantom();
  w->eof = w->at_phantom();
  w->after_move();
  return match;
}

void db_set_relation(const Value& child, std::optional<Block> expression, std::string_view text) {
  WorkArea* w = current_in_use("DBSETRELATION");
  if (!w) return;
  const int target =
      child.is_number() ? static_cast<int>(child.as_int()) : area_of_alias(child.as_string());
  if (!target || !area(target) || !area(target)->table) {
    raise_table_error(EG_NOALIAS, 1002, "DBSETRELATION");
    return;
  }
  if (!expression && !text.empty()) expression = compile(text);
  if (!expression) return;
  // Joins the relations already set, and the child is positioned at once, not at the parent's next
  // move.
  w->relations.push_back({target, *expression, std::string(text)});
  w->after_move();
}

void db_clear_relation() {
  if (WorkArea* w = current()) w->relations.clear();
}

std::string db_relation(int n) {
  WorkArea* w = current();
  if (!w || n < 1 || n > static_cast<int>(w->relations.size())) return {};
  return w->relations[static_cast<std::size_t>(n - 1)].text;
}

int db_rselect(int n) {
  WorkArea* w = current();
  if (!w || n < 1 || n > static_cast<int>(w->relations.size())) return 0;
  return w->relations[static_cast<std::size_t>(n - 1)].child;
}

namespace {
// Without an argument one record is skipped, while an explicit 0 rereads the current one.
void skip_export(std::optional<double> n) { db_skip(n.value_or(1)); }
void goto_export(const Value& n) { db_goto(static_cast<int>(n.as_int())); }
void set_filter_export(std::optional<Block> b, std::string_view text) {
  db_set_filter(std::move(b), text);
}
bool seek_export(const Value& key, std::optional<bool> soft, bool last) {
  return db_seek(key, soft, last);
}
void set_relation_export(const Value& child, std::optional<Block> b, std::string_view text) {
  db_set_relation(child, std::move(b), text);
}
// Relations are numbered from 1, and the first is meant when no number is given.
std::string relation_export(std::optional<int> n) { return db_relation(n.value_or(1)); }
int rselect_export(std::optional<int> n) { return db_rselect(n.value_or(1)); }
}  // namespace

const xb::Exports exports{
    xb::function<db_go_top>("DBGOTOP"),
    xb::function<db_go_bottom>("DBGOBOTTOM"),
    xb::function<goto_export>("DBGOTO"),
    xb::function<skip_export>("DBSKIP"),
    xb::function<rec_no>("RECNO"),
    xb::function<rec_count>("RECCOUNT"),
    xb::function<rec_count>("LASTREC"),
    xb::function<eof>("EOF"),
    xb::function<bof>("BOF"),
    xb::function<found>("FOUND"),
    xb::function<deleted>("DELETED"),
    xb::function<set_filter_export>("DBSETFILTER"),
    xb::function<db_clear_filter>("DBCLEARFILTER"),
    xb::function<db_filter>("DBFILTER"),
    xb::function<seek_export>("DBSEEK"),
    xb::function<set_relation_export>("DBSETRELATION"),
    xb::function<db_clear_relation>("DBCLEARRELATION"),
    xb::function<relation_export>("DBRELATION"),
    xb::function<rselect_export>("DBRSELECT"),
};

}  // namespace xb
