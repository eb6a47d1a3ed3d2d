// Work areas: numbered areas over DBF tables, one of them selected, found by alias.
//
// Tables are DBF files with DBT (or FPT) memos; orders live in memory (ORDCREATE without a
// bag name: additive and temporary) or in NTX files. Shared tables take the byte-range locks
// that other xBase programs honour, so one file open in two areas behaves like two users.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/value.hpp"

namespace xb {

/// The number of the area open under an alias (case-insensitive), 0 when none (SELECT(alias)).
int area_of_alias(std::string_view alias) noexcept;
/// The selected area's number (SELECT()).
int current_area() noexcept;
/// Selects an area by number (DBSELECTAREA(n)); 0 selects the lowest free one.
void select_area(int area);

/// Selects an area for its lifetime and restores the previous one.
class AreaScope {
 public:
  explicit AreaScope(int area) : previous_(current_area()) { select_area(area); }
  AreaScope(const AreaScope&) = delete;
  AreaScope& operator=(const AreaScope&) = delete;
  ~AreaScope() { select_area(previous_); }

 private:
  int previous_;
};

/// The 1-based position of a field in the selected area, 0 when it has none (FIELDPOS).
int field_pos(std::string_view name) noexcept;
/// FIELDGET / FIELDPUT in the selected area.
Value field_get(int pos);
void field_put(int pos, const Value& v);
/// alias->field, read and written: an unknown alias raises EG_NOALIAS, an unknown field
/// EG_NOVAR. An empty alias means the selected area.
Value field_get(std::string_view alias, std::string_view field);
void field_put(std::string_view alias, std::string_view field, const Value& v);

// --- areas ---------------------------------------------------------------------------------

/// SELECT([alias | number]): the selected area for NIL, the area of an alias (0 when none is
/// open under it, "" included), a number as it is.
int select(const Value& area = {});
/// DBSELECTAREA(alias | number): a number selects that area (0 the lowest free one); an
/// unknown alias raises EG_NOALIAS and changes nothing.
void db_select_area(const Value& area);
/// ALIAS([n]): the alias of an area (the selected one for 0), "" when it is not in use.
std::string alias(int area = 0);
/// USED(): whether the selected area has a table open.
bool used();
/// The numbers of the areas in use, lowest first.
std::vector<int> used_areas();

// --- opening and closing ---------------------------------------------------------------------

/// DBUSEAREA's arguments, in their positional order.
struct UseOptions {
  bool new_area = false;            // open in the lowest free area
  std::string_view driver = {};     // "" for the default; RDDNAME() reports it
  std::string_view file = {};       // default extension .dbf, SET DEFAULT and SET PATH apply
  std::string_view alias = {};      // default: the file's base name
  std::optional<bool> shared = {};  // default: the opposite of SET EXCLUSIVE
  bool read_only = false;
};
/// DBUSEAREA: opens a table in the selected (or a new) area and goes to its top. A failure
/// raises the error (a sharing violation: GenCode 21, OsCode 32; the default answer sets
/// NETERR) and leaves the area unused. Answers whether the table is open.
bool db_use_area(const UseOptions& options);

/// DBCREATE(file, struct, [driver], [lNew], [alias]): writes an empty table whose structure is
/// an array of {name, type, width, decimals}; types C, N, D, L and M. With lNew given the table
/// is opened too (.T.: in a new area). Answers whether the file was written.
bool db_create(std::string_view file, const Value& structure, std::string_view driver = {},
               std::optional<bool> open_in_new_area = {}, std::string_view alias = {});
/// DBCLOSEAREA: writes what is pending, releases the locks and closes the selected area.
void db_close_area();
/// DBCLOSEALL: closes every area and selects area 1. Every way out of the program calls it.
void db_close_all();
/// The shut-down's call: db_close_all().
void close_all();

// --- information ------------------------------------------------------------------------------

/// DBINFO(n): 1 whether the area holds a DBF table, 36 whether it is shared, 129 whether it is
/// read-only; NIL for other numbers.
Value db_info(int what);
/// RDDNAME(): the driver the selected area was opened with ("DBFNTX" by default).
std::string rdd_name();
int fcount();
/// FIELDNAME(n): "" outside 1..FCOUNT().
std::string field_name(int pos);
/// DBSTRUCT(): {{name, type, width, decimals}, ...}.
Array db_struct();

// --- position ------------------------------------------------------------------------------------

/// RECNO(): the current record, RECCOUNT() + 1 on the phantom record after the last.
int rec_no();
/// RECCOUNT() / LASTREC(): the physical count, deleted and filtered records included; re-read
/// from the file when the table is shared.
int rec_count();
bool eof();
bool bof();
bool found();
void db_go_top();
void db_go_bottom();
/// DBGOTO(n): ignores filter, SET DELETED and order; 0 or any number out of range is the
/// phantom record.
void db_goto(int recno);
/// DBSKIP(n): moves n visible records in the controlling order (fractions cut toward zero).
/// Back past the first visible record it stays on it with BOF set; forward past the last it
/// lands on the phantom record. DBSKIP(0) writes and re-reads the record.
void db_skip(double n = 1);

// --- visibility ---------------------------------------------------------------------------------

bool deleted();
/// DBSETFILTER(block, [text]): a record is visible when the block, evaluated in its own area,
/// answers .T.. Without a block the text is compiled.
void db_set_filter(std::optional<Block> condition, std::string_view text = {});
void db_clear_filter();
/// DBFILTER(): the filter's text, "" when none.
std::string db_filter();

// --- writing
// --------------------------------------------------------------------------------------

/// DBAPPEND([lReleaseLocks = .T.]): a blank record that becomes current and enters every order.
/// Shared: a failed append lock raises GenCode 40 and sets NETERR. Answers whether it appended.
bool db_append(bool release_locks = true);
void db_delete();
void db_recall();
/// DBCOMMIT(): writes the record and the table and hands them to the disk.
void db_commit();
void db_commit_all();

// --- orders
// ---------------------------------------------------------------------------------------

/// ORDCONDSET's arguments, in their positional order (those a build uses).
struct OrderConditions {
  std::string_view for_text = {};
  std::optional<Block> for_block = {};
  bool all = false;
  std::optional<Block> while_block = {};
  std::optional<Block> eval_block = {};
  int interval = 0;
  int start = 0;
  int next = 0;
  int record = 0;
  bool rest = false;
  bool descending = false;
  bool scoped = false;
  bool additive = false;
  bool current = false;
  bool custom = false;
  bool no_optimize = false;
  bool compound = false;
  bool temporary = false;
};
/// ORDCONDSET: conditions for the orders created next. Orders without a bag name all use them;
/// an NTX file uses them up.
bool ord_cond_set(const OrderConditions& conditions);

/// ORDCREATE's arguments, in their positional order.
struct OrderOptions {
  std::string_view bag = {};   // "": an order in memory, additive, gone at close
  std::string_view name = {};  // up to 10 characters
  std::string_view key = {};   // the key text; "ALIAS->FIELD" and "Field->FIELD" forms too
  std::optional<Block> key_block = {};
  bool unique = false;
};
/// ORDCREATE: builds an order over every record (deleted and filtered ones too) and makes it
/// controlling. An NTX bag closes the other orders unless ORDCONDSET asked for additive.
bool ord_create(const OrderOptions& options);
/// ORDLISTADD / DBSETINDEX: opens an NTX file; the first order opened becomes controlling.
bool ord_list_add(std::string_view bag, std::string_view name = {});
/// ORDLISTCLEAR(): closes every order of the selected area.
void ord_list_clear();
/// ORDSETFOCUS([number | name]): makes an order controlling (0 or "": natural order), keeps the
/// record, and answers the previous order's name ("" for the natural order).
std::string ord_set_focus(const Value& order = {});
/// ORDNUMBER(name): 0 for "" and unknown names; without an argument the controlling order.
int ord_number(const Value& order = {});
/// ORDNAME(n): the name of order n (the controlling one for 0).
std::string ord_name(int order = 0);
/// ORDDESCEND(order, bag, [lNew]): whether an order runs descending; lNew flips it at run time.
bool ord_descend(const Value& order = {}, const Value& bag = {},
                 std::optional<bool> descending = {});
/// ORDKEYNO(): the 1-based position of the record among the visible keys of the controlling
/// order; RECNO() with no order.
int ord_key_no();
/// ORDKEYCOUNT(): the number of visible keys; RECCOUNT() with no order.
int ord_key_count();
/// ORDKEYVAL(): the record's key, NIL at end of file or when it has none in the order.
Value ord_key_val();
/// INDEXORD(): the controlling order's number, 0 for natural order.
int index_ord();
/// INDEXKEY(n): the key text of order n (0: the controlling one), "" when there is none.
std::string index_key(int order = 0);
/// DBSEEK(key, [lSoft = SET SOFTSEEK], [lLast]): in the controlling order.
bool db_seek(const Value& key, std::optional<bool> soft = {}, bool last = false);

// --- relations -------------------------------------------------------------------------------

/// DBSETRELATION(alias | number, block, [text]): after each move, the child area follows: it
/// seeks the block's value in its controlling order, or goes to that record number.
void db_set_relation(const Value& child, std::optional<Block> expression,
                     std::string_view text = {});
void db_clear_relation();
/// DBRELATION(n): the text of relation n, "" when there is none.
std::string db_relation(int n = 1);
/// DBRSELECT(n): the area relation n leads to, 0 when there is none.
int db_rselect(int n = 1);

// --- locks ------------------------------------------------------------------------------------

/// DBRLOCK([n]): with n, adds a lock on record n and keeps the others; without, releases the
/// others and locks the current record. .F. at once on conflict (never an error). Exclusive
/// tables always succeed. Taking a lock re-reads the record.
bool db_rlock(std::optional<int> recno = {});
/// DBRUNLOCK([n]): releases the lock on n, or every record lock.
void db_runlock(std::optional<int> recno = {});
/// DBUNLOCK(): writes the record and releases every lock of the area.
void db_unlock();
void db_unlock_all();
/// DBRLOCKLIST(): the locked record numbers.
Array db_rlock_list();
/// FLOCK(): locks the whole table (conflicts with anyone else's lock); replaces one's own
/// record locks.
bool flock();
/// RLOCK(): DBRLOCK().
bool rlock();
/// NETERR([l]): whether the last open or append failed for sharing; l sets it first.
bool net_err(std::optional<bool> value = {});

/// INKEY([seconds]): waits at most that long for a key and answers its code, 0 when none came;
/// INKEY(0) waits for a key. It neither runs the caller's timers nor takes WM_QUIT away.
int inkey(std::optional<double> seconds = {});

}  // namespace xb
