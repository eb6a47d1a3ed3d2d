// Orders: in memory and in NTX files, their upkeep, direction, positions and counts, seeking.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "table_fixture.hpp"
#include "xbase/dates.hpp"

namespace xb::testing {
namespace {

// The model's sort key of a number: fixed width, so that text order is number order.
std::string fmt_key(int v) {
  // Adding 100000 keeps the number positive and the zeros bring it to seven characters: -1000
  // becomes "0099000" and 5 becomes "0100005". This holds for the model's values, which run from
  // -1000 to 999; a sum below zero would carry a minus sign and sort wrongly.
  std::string s = std::to_string(v + 100000);
  return std::string(7 - s.size(), '0') + s;
}

// The block reads the field when it is evaluated, so it gives the key of whichever record is
// current then.
Block field_block(int pos) {
  return Block([pos] { return field_get(pos); });
}

class TableOrders : public TableTest {
 protected:
  // NAME, QTY (negatives, decimals), DAY, OK for records 1..8.
  void SetUp() override {
    TableTest::SetUp();
    create("ord.dbf", {field("NAME", "C", 6), field("QTY", "N", 7, 2), field("DAY", "D", 8),
                       field("OK", "L", 1)});
    const char* names[] = {"pear", "Apple", "fig", "apple", "Fig", "kiwi", "fig", "date"};
    const double qty[] = {3.5, -20.25, 0, -3.5, 100, -0.01, 7, 3.5};
    for (int i = 0; i < 8; ++i) {
      db_append();
      field_put(1, Value(names[i]));
      field_put(2, Value(qty[i]));
      // The dates run against the record numbers: record 1 gets 8 January and record 8 gets 1
      // January, so date order is exactly the reverse.
      field_put(3, Value(make_date(2020, 1, 8 - i)));
      // True for records 1, 4 and 7.
      field_put(4, Value(i % 3 == 0));
    }
  }
  std::vector<int> walk() {
    std::vector<int> seen;
    for (db_go_top(); !eof(); db_skip()) seen.push_back(rec_no());
    return seen;
  }
  // Skipping back from the first record stays there and sets BOF, which ends the loop. The limit
  // of 100 stops it if BOF never comes, so that the test fails on the list instead of hanging.
  std::vector<int> walk_back() {
    std::vector<int> seen;
    for (db_go_bottom(); !bof(); db_skip(-1)) {
      seen.push_back(rec_no());
      if (seen.size() > 100) break;
    }
    return seen;
  }
  // Makes an order on one field. Without a bag it stays in memory, with one it is an NTX file;
  // either way the new order takes the focus, so a walk right after it follows it.
  void make(const std::string& name, const std::string& key, int pos, std::string_view bag = {}) {
    ASSERT_TRUE(ord_create({.bag = bag, .name = name, .key = key, .key_block = field_block(pos)}));
  }
};

TEST_F(TableOrders, KeysOfEachKindSortWithTiesByRecord) {
  make("BYNAME", "NAME", 1);
  EXPECT_EQ(walk(), (std::vector<int>{2, 5, 4, 8, 3, 7, 6, 1}));  // bytes: capitals first
  make("BYQTY", "QTY", 2);
  // Records 1 and 8 both hold 3.5 and come out in record order. The negatives must sort by value:
  // -20.25, -3.5, -0.01, then 0.
  EXPECT_EQ(walk(), (std::vector<int>{2, 4, 6, 3, 1, 8, 7, 5}));
  make("BYDAY", "DAY", 3);
  EXPECT_EQ(walk(), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
  make("BYOK", "OK", 4);
  // False sorts before true, and within each the records keep their own order.
  EXPECT_EQ(walk(), (std::vector<int>{2, 3, 5, 6, 8, 1, 4, 7}));
  EXPECT_EQ(index_ord(), 4);
  EXPECT_EQ(ord_name(1), "BYNAME");
  EXPECT_EQ(index_key(2), "QTY");
}

// No key block is given here, so the key text alone must lead to the field: through the alias,
// through Field-> or as a bare name in any case.
TEST_F(TableOrders, FieldKeyFormsReadTheField) {
  for (const char* key : {"ORD->QTY", "Field->QTY", "qty"}) {
    ASSERT_TRUE(ord_create({.key = key}));
    EXPECT_EQ(walk(), (std::vector<int>{2, 4, 6, 3, 1, 8, 7, 5})) << key;
  }
}

TEST_F(TableOrders, BackwardsAndTheEnds) {
  make("BYQTY", "QTY", 2);
  // An exact mirror of the forward walk, ties included: record 8 now comes before 1.
  EXPECT_EQ(walk_back(), (std::vector<int>{5, 7, 8, 1, 3, 6, 4, 2}));
  db_go_top();
  db_skip(-1);
  EXPECT_TRUE(bof());
  EXPECT_EQ(rec_no(), 2);
  db_go_bottom();
  db_skip();
  EXPECT_TRUE(eof());
  db_skip(-1);
  EXPECT_EQ(rec_no(), 5);
}

TEST_F(TableOrders, ConditionsOnceForManyOrdersInMemory) {
  db_goto(5);
  // One call sets the conditions and three orders are then made under them; none replaces another,
  // and the count of .ntx files at the end shows that none went to disk.
  ASSERT_TRUE(ord_cond_set({.all = true, .start = 5, .temporary = true}));
  make("NAME", "ORD->NAME", 1);
  make("QTY", "ORD->QTY", 2);
  make("Bag123456", "Field->NAME", 1);
  EXPECT_EQ(ord_number(Value("qty")), 2);
  EXPECT_EQ(ord_number(Value("BAG123456")), 3);
  EXPECT_EQ(ord_number(Value("")), 0);
  ord_set_focus(Value(2));
  EXPECT_EQ(ord_key_count(), 8);  // every record, whatever the start record
  // Focus 0 means no order, so the walk goes back to record order while the orders stay open.
  ord_set_focus(Value(0));
  EXPECT_EQ(index_ord(), 0);
  EXPECT_EQ(walk(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  int index_files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(path("")))
    index_files += entry.path().extension() == ".ntx";
  EXPECT_EQ(index_files, 0);
}

TEST_F(TableOrders, FocusKeepsTheRecordAndAnswersThePreviousName) {
  make("NAME", "NAME", 1);
  make("QTY", "QTY", 2);
  db_goto(6);
  // The answer is the name of the order that had the focus before the call, or empty text if there
  // was none. Called with no argument, it only reports.
  EXPECT_EQ(ord_set_focus(Value("name")), "QTY");
  EXPECT_EQ(rec_no(), 6);
  EXPECT_EQ(ord_set_focus(Value(0)), "NAME");
  EXPECT_EQ(ord_set_focus(Value("NAME")), "");
  EXPECT_EQ(ord_set_focus(), "NAME");
  EXPECT_EQ(ord_number(), 1);
}

TEST_F(TableOrders, DescendingAtRunTime) {
  make("QTY", "QTY", 2);
  EXPECT_FALSE(ord_descend());
  // Setting the direction answers the old one, hence false here and true on the next call, which
  // only asks.
  EXPECT_FALSE(ord_descend(Value(1), {}, true));
  EXPECT_TRUE(ord_descend());
  EXPECT_EQ(walk(), (std::vector<int>{5, 7, 8, 1, 3, 6, 4, 2}));
  db_goto(7);
  // Positions count in the current direction: descending, record 5 with 100 is first and record 7
  // with 7 is second.
  EXPECT_EQ(ord_key_no(), 2);
  EXPECT_EQ(ord_key_count(), 8);
  ord_set_focus(Value(0));
  EXPECT_FALSE(ord_descend(Value(0)));
}

TEST_F(TableOrders, KeyPositionsAndCountsFollowVisibility) {
  EXPECT_EQ(ord_key_no(), rec_no());  // no order: the record number
  EXPECT_EQ(ord_key_count(), 8);
  make("QTY", "QTY", 2);
  db_goto(1);
  EXPECT_EQ(ord_key_no(), 5);
  db_goto(4);
  db_delete();
  set_value(SetId::Deleted, true);
  db_set_filter(Block([] { return field_get(2).as_double() < 50; }), "QTY < 50");
  // Of 8 records, number 4 is deleted and number 5 holds 100, which the filter rejects, so 6 are
  // left. The visible order begins 2, 6, 3, 1, and so record 1 moves from position 5 to 4.
  EXPECT_EQ(ord_key_count(), 6);
  db_goto(1);
  EXPECT_EQ(ord_key_no(), 4);
  db_goto(0);
  // On the phantom there is no key: the position is 0 and the value nil.
  EXPECT_EQ(ord_key_no(), 0);
  EXPECT_TRUE(ord_key_val().is_nil());
  db_goto(2);
  EXPECT_DOUBLE_EQ(ord_key_val().as_double(), -20.25);
}

TEST_F(TableOrders, SeekExactSoftAndLast) {
  make("NAME", "NAME", 1);
  EXPECT_TRUE(db_seek(Value("fig")));
  EXPECT_EQ(rec_no(), 3);
  EXPECT_TRUE(found());
  // The last argument asks for the last of several equal keys, so record 7 is found instead of 3.
  EXPECT_TRUE(db_seek(Value("fig"), false, true));
  EXPECT_EQ(rec_no(), 7);
  EXPECT_TRUE(db_seek(Value("ki")));  // a shorter key finds the first it begins
  EXPECT_EQ(rec_no(), 6);
  EXPECT_FALSE(db_seek(Value("grape")));
  EXPECT_TRUE(eof());
  EXPECT_FALSE(found());
  // A soft seek still answers false when the key is missing, but stops on the next greater key,
  // here "kiwi", instead of at EOF.
  EXPECT_FALSE(db_seek(Value("grape"), true));
  EXPECT_EQ(rec_no(), 6);
  EXPECT_FALSE(eof());
  make("QTY", "QTY", 2);
  EXPECT_TRUE(db_seek(Value(-3.5)));
  EXPECT_EQ(rec_no(), 4);
  // A text value can't be compared with a numeric key, and this raises an error rather than just
  // failing to find.
  db_seek(Value("text"));
  EXPECT_EQ(take_errors(), std::vector<int>{EG_DATATYPE});
}

TEST_F(TableOrders, EveryOrderFollowsAppendsAndKeyChanges) {
  make("NAME", "NAME", 1);
  make("QTY", "QTY", 2);
  // No order has the focus during the changes, so this shows that open orders are kept up whether
  // or not they are in use.
  ord_set_focus(Value(0));
  db_append();
  field_put(1, Value("aaa"));
  field_put(2, Value(-99));
  db_goto(3);
  field_put(2, Value(500.0));
  ord_set_focus(Value("QTY"));
  EXPECT_EQ(rec_no(), 3);
  // 500 is now the largest of 9 keys, so record 3 is last; the step back lands on record 5 with
  // 100.
  EXPECT_EQ(ord_key_no(), 9);  // the position follows the new key
  db_skip(-1);
  EXPECT_EQ(rec_no(), 5);
  ord_set_focus(Value("NAME"));
  EXPECT_EQ(walk(), (std::vector<int>{2, 5, 9, 4, 8, 3, 7, 6, 1}));
  ord_set_focus(Value("QTY"));
  db_go_top();
  EXPECT_EQ(rec_no(), 9);
}

TEST_F(TableOrders, NtxFilesAreWrittenReopenedAndKeptUp) {
  make("X", "NAME", 1, "names");
  make("X", "QTY", 2, path("qty.ntx"));  // a new file closes the others
  // An NTX order takes its name from its file, not from the name "X" passed in.
  EXPECT_EQ(ord_name(1), "qty");
  EXPECT_EQ(ord_name(2), "");
  ord_list_clear();
  ASSERT_TRUE(ord_list_add("names"));
  ASSERT_TRUE(ord_list_add(path("qty.ntx")));
  EXPECT_EQ(ord_name(1), "names");
  EXPECT_EQ(index_ord(), 1);
  // The first file added has the focus, and adding the second doesn't take it away.
  EXPECT_EQ(walk(), (std::vector<int>{2, 5, 4, 8, 3, 7, 6, 1}));
  db_append();
  field_put(1, Value("Banana"));
  field_put(2, Value(-1.5));
  db_goto(1);
  field_put(1, Value("zz"));
  db_commit();
  db_close_all();
  // Everything was closed, so the walks below depend only on what reached the disk, for the
  // focused order and the other one alike.
  ASSERT_TRUE(db_use_area({.file = path("ord")}));
  ASSERT_TRUE(ord_list_add("names"));
  ASSERT_TRUE(ord_list_add("qty"));
  // "Banana" in record 9 falls between "Apple" and "Fig", and "zz" takes record 1 to the end.
  EXPECT_EQ(walk(), (std::vector<int>{2, 9, 5, 4, 8, 3, 7, 6, 1}));
  ord_set_focus(Value("qty"));
  // -1.5 falls between -3.5 in record 4 and -0.01 in record 6.
  EXPECT_EQ(walk(), (std::vector<int>{2, 4, 9, 6, 3, 1, 8, 7, 5}));
}

TEST_F(TableOrders, UniqueForAndDescendingNtx) {
  ASSERT_TRUE(ord_cond_set(
      {.for_block = Block([] { return field_get(2).as_double() > 0; }), .descending = true}));
  ASSERT_TRUE(
      ord_create({.bag = "pos", .key = "NAME", .key_block = field_block(1), .unique = true}));
  // Only records 1, 5, 7 and 8 have a quantity above 0. Record 3 holds 0 and gets no key, so "fig"
  // stands for record 7. Descending by name gives pear, fig, date, Fig.
  EXPECT_EQ(walk(), (std::vector<int>{1, 7, 8, 5}));
  EXPECT_TRUE(ord_descend());
  db_goto(4);  // negative: no key
  EXPECT_TRUE(ord_key_val().is_nil());
  EXPECT_EQ(ord_key_no(), 0);
  db_skip();  // still moves, from where its key would be
  // Record 4 is "apple", which would stand between "date" and "Fig" in descending order, so the
  // next record is 5.
  EXPECT_EQ(rec_no(), 5);
}

// A seeded run of appends, key changes, deletes, seeks and skips over three orders, checked
// against plain sorted lists after every step.
TEST_F(TableOrders, RandomRunAgreesWithAModel) {
  db_close_all();
  create("model.dbf", {field("K", "C", 3), field("V", "N", 5)});
  // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing step
  // can be repeated.
  std::mt19937 rng(20240229);
  std::map<int, std::pair<std::string, int>> model;  // recno → K, V
  // Three letters out of four make only 64 different keys, so duplicates are frequent and the tie
  // rule is put to work.
  auto key_text = [&] {
    std::string k(3, 'a');
    for (char& c : k) c = static_cast<char>('a' + rng() % 4);
    return k;
  };
  ASSERT_TRUE(ord_create({.bag = "mk", .key = "K", .key_block = field_block(1)}));
  // Without additive, making the second file would close the first. The three orders are then 1
  // for mk, 2 for mv and 3 for MEM.
  ASSERT_TRUE(ord_cond_set({.additive = true}));
  ASSERT_TRUE(ord_create({.bag = "mv", .key = "V", .key_block = field_block(2)}));
  ASSERT_TRUE(ord_create({.name = "MEM", .key = "K", .key_block = field_block(1)}));
  set_value(SetId::Deleted, true);
  // Deleted records stay in the model, because the orders keep their keys; this set only hides
  // them from the expected walk.
  std::set<int> gone;
  for (int step = 0; step < 1500; ++step) {
    // 0 to 3 append, 4 to 6 change keys, 7 deletes, and 8 and 9 check. An empty model forces an
    // append, which also keeps the remainders below from dividing by zero.
    const int what = static_cast<int>(rng() % 10);
    if (what < 4 || model.empty()) {
      // 0 to 3 covers no order and each of the three, so records are added under every focus.
      ord_set_focus(Value(static_cast<int>(rng() % 4)));
      db_append();
      const std::string k = key_text();
      const int v = static_cast<int>(rng() % 2000) - 1000;
      field_put(1, Value(k));
      field_put(2, Value(v));
      model[rec_no()] = {k, v};
    } else if (what < 7) {
      // Records are never removed, so the numbers in the model run from 1 to its size without
      // gaps.
      const int r = 1 + static_cast<int>(rng() % model.size());
      db_goto(r);
      const std::string k = key_text();
      field_put(1, Value(k));
      model[r].first = k;
      if (rng() % 2) {
        model[r].second = static_cast<int>(rng() % 2000) - 1000;
        field_put(2, Value(model[r].second));
      }
    } else if (what < 8) {
      const int r = 1 + static_cast<int>(rng() % model.size());
      db_goto(r);
      db_delete();
      gone.insert(r);
    } else {
      // Check one order against the model: the walk, a seek and the key positions.
      const int focus = 1 + static_cast<int>(rng() % 3);
      ord_set_focus(Value(focus));
      std::vector<std::pair<std::string, int>> expected;
      for (const auto& [r, kv] : model) {
        if (gone.count(r)) continue;
        // Order 2 is numeric, so its values become fixed-width text; the others sort by K as it
        // stands.
        const std::string sort_key = focus == 2 ? fmt_key(kv.second) : kv.first;
        expected.push_back({sort_key, r});
      }
      // Pairs compare by key and then by record number, the same tie rule the orders follow.
      std::sort(expected.begin(), expected.end());
      std::vector<int> want;
      for (auto& e : expected) want.push_back(e.second);
      ASSERT_EQ(walk(), want) << "step " << step << " order " << focus;
      if (!want.empty()) {
        const std::size_t i = rng() % want.size();
        db_goto(want[i]);
        // The index counts from 0 and key positions from 1.
        ASSERT_EQ(ord_key_no(), static_cast<int>(i + 1));
        ASSERT_EQ(ord_key_count(), static_cast<int>(want.size()));
      }
      // Only the text orders are probed, since a shorter key matching by its beginning has a
      // meaning only there.
      if (focus != 2) {
        const std::string probe = key_text().substr(0, 2);
        // Record numbers start at 1, so (probe, 0) sorts before any entry with that key, and the
        // search stops at the first key not below the probe. With "ab" among "aad", "abb" and
        // "abc" that is "abb", and comparing two letters makes it a hit.
        const auto it =
            std::lower_bound(expected.begin(), expected.end(), std::make_pair(probe, 0));
        const bool hit = it != expected.end() && it->first.compare(0, 2, probe) == 0;
        ASSERT_EQ(db_seek(Value(probe)), hit);
        if (hit) {
          ASSERT_EQ(rec_no(), it->second);
        }
      }
    }
  }
  // The files themselves: a B-tree in key order holding every record once.
  db_close_all();
  const auto keys = ntx_in_order(path("mk.ntx"));
  // The sizes match with deleted records included, so marking a record deleted must not take its
  // key out of the file.
  ASSERT_EQ(keys.size(), model.size());
  // The multisets compare contents whatever the order, and would show a key entered twice or an
  // old one left behind. Key order is then tested separately, and by key alone.
  std::multiset<std::pair<std::string, int>> want, have(keys.begin(), keys.end());
  for (const auto& [r, kv] : model) want.insert({kv.first, r});
  EXPECT_EQ(have, want);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));
  EXPECT_EQ(ntx_in_order(path("mv.ntx")).size(), model.size());
}

}  // namespace
}  // namespace xb::testing
