/*
 * Puts the input bytes on disk under the name the chosen reader expects, then drives that reader
 * over them. The answers are dropped: what matters is that the calls come back. While a run lasts,
 * an error block answers .F. for errors raised; afterwards the work areas are closed and the
 * earlier block is put back.
 */
#include "table_exercise.hpp"

#include <filesystem>
#include <fstream>

#include "table/ntx_order.hpp"
#include "table/order_batch.hpp"
#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/workarea.hpp"

namespace xb::fuzz {
namespace {

void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are written out
  // before a reader opens the file. Truncating drops the tail of a longer earlier input.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every record and field, both ways, a bounded number of steps.
void read_everything() {
  db_go_top();
  // A damaged header may claim a huge record count, so the walk stops after 200 skips.
  for (int steps = 0; !eof() && steps < 200; ++steps) {
    for (int f = 1; f <= fcount(); ++f) field_get(f);
    deleted();
    db_skip();
  }
  db_go_bottom();
  db_skip(-3);
  // Integer division: 7 records give record 3, and an empty table asks for record 0.
  db_goto(rec_count() / 2);
  ord_key_no();
  ord_key_count();
}

void exercise_table(const std::string& path) {
  if (!db_use_area({.new_area = true, .file = path, .shared = true, .read_only = true})) return;
  read_everything();
  db_close_area();
}

void exercise_memo(const std::string& folder, const std::string& kind, const std::uint8_t* data,
                   std::size_t size) {
  const std::string table = folder + "/memo.dbf";
  db_create(table, Array{Array{"NOTE", "M", 10, 0}});
  if (!db_use_area({.new_area = true, .file = table, .shared = false})) return;
  // Records pointing at blocks 1..8 of whatever the memo file holds.
  for (int block = 1; block <= 8; ++block) {
    db_append();
    field_put(1, Value("x"));
  }
  db_close_area();
  // The valid memo file goes first, so an FPT input does not leave a DBT beside it.
  std::filesystem::remove(folder + "/memo.dbt");
  write_file(folder + "/memo." + kind, data, size);
  if (kind == "fpt") {  // the table must say it has an FPT memo
    // Opening for both reading and writing does not truncate; put() replaces the byte at offset 0
    // and the rest of the table stays.
    std::fstream t(table, std::ios::binary | std::ios::in | std::ios::out);
    t.put(static_cast<char>(0xF5));
  }
  if (!db_use_area({.new_area = true, .file = table, .shared = false})) return;
  read_everything();
  db_goto(1);
  field_put(1, Value(std::string(700, 'y')));  // a write to a damaged file: refused or sound
  db_commit();
  db_goto(1);
  field_get(1);
  db_close_area();
}

void exercise_index(const std::string& folder, const std::uint8_t* data, std::size_t size) {
  const std::string path = folder + "/fuzz.ntx";
  write_file(path, data, size);
  using namespace table;
  auto order =
      NtxOrder::open(path, false, false, [](const OrderSpec&) { return KeyType::Character; });
  if (!order) return;
  std::optional<KeyEntry> e = order->first();
  for (int steps = 0; e && steps < 300; ++steps) e = order->next(*e);
  order->last();
  // The search key takes its length from the opened index, not from a constant here.
  const std::string key(order->spec().format.size, 'm');
  order->seek_first(key);
  if (auto hit = order->seek_last(key)) order->rank(*hit);
  order->at(order->count() / 2);
  // Changes come after the walk and the searches, so those meet the input as it was given.
  order->insert({key, 123456});
  if (auto first = order->first()) order->erase(*first);
  order->close();
}

}  // namespace

void exercise(const std::string& kind, const std::uint8_t* data, std::size_t size,
              const std::string& folder) {
  std::filesystem::create_directories(folder);
  const Value saved = set_error_block(Block([](Args) { return Value(false); }));
  if (kind == "dbf") {
    write_file(folder + "/fuzz.dbf", data, size);
    exercise_table(folder + "/fuzz.dbf");
  } else if (kind == "memo" && size > 0) {  // the first byte chooses the memo format
    // An odd byte gives FPT: 03 41 42 writes 41 42 to memo.fpt. An empty input has no such byte
    // and is skipped.
    exercise_memo(folder, data[0] & 1 ? "fpt" : "dbt", data + 1, size - 1);
  } else if (kind == "ntx") {
    exercise_index(folder, data, size);
  }
  // Also closes areas left open by an early return, before the next input rewrites the same files.
  db_close_all();
  set_error_block(saved);
}

}  // namespace xb::fuzz
