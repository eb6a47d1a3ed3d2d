// The state of one work area and the steps the work-area functions share. Internal to the
// table layer; the public face is xbase/workarea.hpp.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "table/dbf_table.hpp"
#include "table/order.hpp"
#include "xbase/block.hpp"
#include "xbase/workarea.hpp"

namespace xb::table {

/// An open order of an area with what it takes to compute a record's key.
struct OrderSlot {
  std::unique_ptr<Order> order;
  std::optional<Block> key_block;  // null when the key is one field, read directly
  int key_field = -1;              // the field index of such a key
  std::optional<Block> for_block;
  bool descending = false;    // run-time direction, flipped by ORDDESCEND
  std::uint32_t covered = 0;  // in memory on a shared table: records keyed so far
};

struct Relation {
  int child = 0;
  Block expression;
  std::string text;
};

/// What visibility answers for the controlling order, computed once and kept until something
/// changes: the storage ranks of the visible keys, in order.
struct VisibleKeys {
  bool valid = false;
  std::vector<std::uint32_t> ranks;
};

class WorkArea {
 public:
  int number = 0;
  std::string alias;
  std::string driver;
  std::unique_ptr<DbfTable> table;

  // Position: recno is count + 1 on the phantom record.
  std::uint32_t recno = 0;
  bool bof = true, eof = true, found = false;
  std::vector<char> record;
  bool dirty = false;
  std::vector<char> original;  // the record as read, kept from its first change on
  std::map<std::size_t, std::string> pending_memos;  // field index → text not yet written
  std::optional<KeyEntry> arrived;  // the entry of the controlling order we came by

  std::vector<OrderSlot> orders;
  std::size_t focus = 0;  // 1-based; 0 is natural order
  std::optional<OrderConditions> conditions;
  std::vector<std::optional<Block>> condition_blocks;  // keeps the blocks conditions refer to
  std::string condition_for_text;

  std::optional<Block> filter;
  std::string filter_text;
  std::vector<Relation> relations;

  std::vector<std::uint32_t> locks;  // sorted
  bool file_locked = false;

  VisibleKeys visible;
  bool visible_deleted = false;  // the SET DELETED the cache was made with

  bool at_phantom() const noexcept { return !table || recno == 0 || recno > table->count(); }
  OrderSlot* controlling() noexcept { return focus ? &orders[focus - 1] : nullptr; }

  // Steps shared by the functions (each in the file that explains it).
  void load(std::uint32_t n);  // makes record n current (phantom when out of range)
  void go_phantom();
  bool flush();            // writes a changed record (memos, record, orders)
  void refresh();          // shared: the record count and the orders' files
  void key_new_records();  // in-memory orders take records others appended
  bool visible_record();   // SET DELETED and the filter, for the current record
  bool evaluate_condition(const Block& b);
  std::optional<std::string> key_of(OrderSlot& slot);  // the current record's key, if it has one
  KeyEntry position_in(OrderSlot& slot);  // the current record as a position in an order
  void after_move();                      // relations follow
  void invalidate_counts() { visible.valid = false; }
  bool is_locked(std::uint32_t n) const;
  void release_record_locks();
  void close();
};

/// The area table.
WorkArea* area(int number);
WorkArea* current();
/// The selected area when it has a table; otherwise raises "work area not in use" for the
/// operation and answers null.
WorkArea* current_in_use(std::string_view operation);
/// The area of an alias, the selected one for "" (and for FIELD and _FIELD); null when none.
WorkArea* area_for_alias(std::string_view alias);

/// Raises a table error of the given kind for an operation.
void raise_table_error(int gen_code, int sub_code, std::string_view operation,
                       std::string_view file = {}, bool can_default = true);

/// The global NETERR flag.
void set_net_err(bool value);

}  // namespace xb::table
