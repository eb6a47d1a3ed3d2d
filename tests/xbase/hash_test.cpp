/*
 * Checks the hash at two levels: first through Hash and its HashData, then through the HB_H
 * functions called by name, as a program would reach them. Insertion order is part of what is
 * tested, so many checks compare the text of a whole hash, which shows keys, values and order at
 * once. Positions count from 0 in HashData and from 1 in the functions.
 */
#include "xbase/hash.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "value_text.hpp"
#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

using testing::text_of;

int gen_code(const Value& error) { return static_cast<int>(send(error, "GENCODE").as_int()); }
int sub_code(const Value& error) { return static_cast<int>(send(error, "SUBCODE").as_int()); }

TEST(Hash, KeysOfEveryScalarKindInInsertionOrder) {
  int target = 0;
  Hash h;
  const Value keys[] = {
      "b", 2, 1.5, Date{2460000}, Timestamp{2460000, 0}, true, Value::pointer(&target)};
  // The value is also the insertion position, which find() must give back below.
  for (int i = 0; const Value& k : keys) h.set(k, i++);
  EXPECT_EQ(h.size(), std::size(keys));  // the date and the timestamp of that day stay two keys
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(h->find(keys[i]), i);
    EXPECT_TRUE(h->entry(i).first.identical(keys[i]));
  }
  // 2.0 meets the integer key 2, so the value is replaced and the size stays at seven.
  h.set(2.0, "two");  // numbers are one key by value
  EXPECT_EQ(h.size(), std::size(keys));
  EXPECT_EQ(h.get(2).as_string(), "two");
  EXPECT_EQ(h->find("B"), HashData::npos);  // case matching is on by default

  // NIL, arrays and hashes cannot be keys: set() leaves the hash as it was.
  for (const Value& bad : {Value(), Value::array(1), Value::hash()}) {
    h.set(bad, 1);
    EXPECT_EQ(h->find(bad), HashData::npos);
  }
  EXPECT_EQ(h.size(), std::size(keys));
}

// The index is checked against a plain model through many inserts, updates and removals, so
// that positions stay right once the hash outgrows its linear search.
TEST(Hash, LargeHashAgreesWithAModel) {
  // A fixed seed makes a failing run repeatable. With 600 possible keys and 20000 steps, keys are
  // often removed and added again.
  std::mt19937 random(7);
  Hash h;
  std::map<std::string, int> model;
  std::vector<std::string> order;
  for (int step = 0; step < 20000; ++step) {
    const std::string key = "k" + std::to_string(random() % 600);
    if (random() % 4 == 0) {
      EXPECT_EQ(h->erase(key), model.erase(key) == 1);
      std::erase(order, key);
    } else {
      // An update keeps the key's place, so only a new key is appended; one that was erased and
      // comes back goes to the end.
      if (!model.count(key)) order.push_back(key);
      model[key] = step;
      h.set(key, step);
    }
  }
  // Stops here on a mismatch, since the loop below uses positions of the model in the hash.
  ASSERT_EQ(h.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(h->entry(i).first.as_string(), order[i]);
    EXPECT_EQ(h->find(order[i]), i);
    EXPECT_EQ(h.get(order[i]).as_int(), model[order[i]]);
  }
  // The remainder is at most 599, so this key was never inserted.
  EXPECT_EQ(h->find("k600"), HashData::npos);
}

TEST(Hash, CaseMatchingOff) {
  for (int extra : {0, 50}) {  // without and with the index
    Hash h;
    h->set_case_match(false);
    for (int i = 0; i < extra; ++i) h.set("filler" + std::to_string(i), i);
    h.set("Form_1", 1);
    h.set("FORM_1", 2);
    EXPECT_EQ(h.size(), static_cast<std::size_t>(extra + 1));
    EXPECT_EQ(h.get("form_1").as_int(), 2);
    EXPECT_EQ(h->entry(h->find("fOrM_1")).first.as_string(), "Form_1");  // first spelling kept
  }
  // Switched off afterwards: two keys become equal and the first one is found.
  Hash h;
  h.set("a", 1);
  h.set("A", 2);
  h->set_case_match(false);
  EXPECT_EQ(h.get("A").as_int(), 1);
  // The second key was hidden, not removed: with case matching on again, "A" finds its own value
  // 2.
  h->set_case_match(true);
  EXPECT_EQ(h.get("A").as_int(), 2);
}

TEST(Hash, SortByKeyOrdersKindsThenValues) {
  Hash h;
  for (const Value& k : {Value("b"), Value(10), Value("B"), Value(true), Value(-1.5),
                         Value(Date{2460001}), Value("a"), Value(Date{2460000})})
    h.set(k, 0);
  h->sort_by_key();
  std::string keys;
  for (std::size_t i = 0; i < h.size(); ++i) keys += text_of(h->entry(i).first) + " ";
  // Numbers come first, then dates (shown as D), strings and logicals. Strings go by byte value,
  // so "B" stands before "a".
  EXPECT_EQ(keys, "-1.5 10 D D \"B\" \"a\" \"b\" .T. ");
  EXPECT_EQ(h.get("a").as_int(), 0);  // the index follows the new order
}

TEST(Hash, ExpressionReadAndWrite) {
  Hash h{{"k", 7}};
  EXPECT_EQ(hash_read(*h, "k").as_int(), 7);

  // With no default value set, a missing key raises an error; catch_errors hands it back for
  // inspection.
  const Outcome missing = catch_errors([&] { return hash_read(*h, "z"); });
  ASSERT_TRUE(missing.broke);
  EXPECT_EQ(gen_code(missing.error), EG_BOUND);
  EXPECT_EQ(sub_code(missing.error), 1132);
  EXPECT_EQ(send(missing.error, "OPERATION").as_string(), "array access");

  h->default_value = "none";
  EXPECT_EQ(hash_read(*h, "z").as_string(), "none");
  EXPECT_EQ(h.size(), 1u);  // read, not added
  // Now the read also stores the default under "z", so the size goes from 1 to 2.
  h->add_on_read = true;
  EXPECT_EQ(hash_read(*h, "z").as_string(), "none");
  EXPECT_EQ(h.size(), 2u);

  hash_write(*h, "new", 1);
  EXPECT_EQ(h.get("new").as_int(), 1);
  // Without auto_add a write to an unknown key raises an error.
  h->auto_add = false;
  EXPECT_TRUE(catch_errors([&] { hash_write(*h, "other", 1); }).broke);
  hash_write(*h, "new", 2);  // an existing key is still assigned
  EXPECT_EQ(h.get("new").as_int(), 2);
}

Value call_text(std::string_view name, std::initializer_list<Value> args) {
  // Args views the values by pointer and length, so they are kept in a vector that lives until the
  // call has returned.
  std::vector<Value> a(args);
  return call(name, Args(a.data(), a.size()));
}

TEST(HashFunctions, GetSetDeleteAndPositions) {
  Hash h{{"b", 1}, {"a", 2}};
  EXPECT_EQ(text_of(call_text("HB_HKEYS", {h})), "{\"b\", \"a\"}");
  EXPECT_EQ(text_of(call_text("HB_HVALUES", {h})), "{1, 2}");
  // The hash holds "b" and the key asked for is "B", so the default 0 is the answer.
  EXPECT_EQ(call_text("HB_HGETDEF", {Hash{{"b", 1}}, "B", 0}).as_int(), 0);
  EXPECT_EQ(call_text("HB_HPOS", {h, "a"}).as_int(), 2);
  // The function answers the hash it was given, not a copy.
  EXPECT_TRUE(call_text("HB_HSET", {h, "c", 3}).identical(h));
  EXPECT_EQ(call_text("HB_HGET", {h, "c"}).as_int(), 3);
  EXPECT_EQ(text_of(call_text("HB_HPAIRAT", {h, 3})), "{\"c\", 3}");
  call_text("HB_HDEL", {h, "b"});
  EXPECT_EQ(text_of(h), "{\"a\"=>2, \"c\"=>3}");
  // With "b" gone, "a" has moved up to position 1, so this removes "a" and leaves "c".
  call_text("HB_HDELAT", {h, 1});
  EXPECT_EQ(text_of(h), "{\"c\"=>3}");
  EXPECT_TRUE(call_text("HB_HCASEMATCH", {h, false}).as_bool());  // the old setting
  // Finds the key "c", because case matching was switched off by the call before.
  EXPECT_EQ(call_text("HB_HGET", {h, "C"}).as_int(), 3);

  Value position = make_reference();
  // The third argument is a reference that receives the position; the copy made in call_text still
  // leads to the same variable.
  EXPECT_TRUE(call_text("HB_HHASKEY", {h, "c", position}).as_bool());
  EXPECT_EQ(position.deref().as_int(), 1);
  EXPECT_EQ(text_of(call_text("HB_HASH", {"x", 1, "y", 2})), "{\"x\"=>1, \"y\"=>2}");
}

TEST(HashFunctions, BadArgumentsRaiseAndSubstitute) {
  // What the block answers becomes the result of the failing call, so the string tells which class
  // of error was raised: a missing key or position is a bound error, a wrong type or an odd
  // argument count is not.
  ErrorBlockScope scope(Block(
      [](Args a) { return gen_code(a[0]) == EG_BOUND ? Value("bound") : Value("argument"); }));
  Hash h{{"k", 1}};
  EXPECT_EQ(call_text("HB_HGET", {h, "z"}).as_string(), "bound");
  EXPECT_EQ(call_text("HB_HSET", {h, Value::array(0), 1}).as_string(), "argument");
  EXPECT_EQ(call_text("HB_HKEYS", {"not a hash"}).as_string(), "argument");
  EXPECT_EQ(call_text("HB_HKEYAT", {h, 2}).as_string(), "bound");
  EXPECT_EQ(call_text("HB_HASH", {"odd"}).as_string(), "argument");
  // The refused HB_HSET added nothing.
  EXPECT_EQ(h.size(), 1u);
}

TEST(HashFunctions, AutoAddAndDefault) {
  Hash h;
  // The third argument sets the default value, so the read below stores "n" with 0.
  call_text("HB_HAUTOADD", {h, true, 0});
  EXPECT_EQ(hash_read(*h, "n").as_int(), 0);
  EXPECT_EQ(h.size(), 1u);
  // Answers the old default, 0, while setting the new one.
  EXPECT_EQ(call_text("HB_HDEFAULT", {h, "d"}).as_int(), 0);
  EXPECT_EQ(hash_read(*h, "m").as_string(), "d");
  call_text("HB_HAUTOADD", {h, 2});  // on assignment only
  EXPECT_FALSE(h->add_on_read);
  EXPECT_TRUE(h->auto_add);
}

TEST(HashFunctions, BlocksThatChangeTheHashAreSafe) {
  Hash h;
  for (int i = 1; i <= 20; ++i) h.set(i, i * 10);
  int calls = 0;
  // Visiting position 1 drops key 1 and moves 2 into its place, so position 2 holds 3 next: the
  // odd keys 1 to 19 are visited. Key 20 goes in the first call, and erasing it again does
  // nothing.
  call_text("HB_HEVAL", {h, Block([&](Args a) {
                           ++calls;
                           h->erase(a[0]);  // drops the entry being visited
                           h->erase(20);
                         })});
  EXPECT_EQ(calls, 10);  // every other entry is skipped as the rest moves up
  EXPECT_EQ(text_of(hash_keys(h)), "{2, 4, 6, 8, 10, 12, 14, 16, 18}");

  // 140 is the value of key 14, the seventh of the keys left. The scan below stops at 160, the
  // eighth; its count of 100 may exceed the nine entries.
  EXPECT_EQ(call_text("HB_HSCAN", {h, 140}).as_int(), 7);
  EXPECT_EQ(call_text("HB_HSCAN", {h, Block([](Args a) { return a[1].as_int() > 150; }), 1, 100})
                .as_int(),
            8);

  call_text("HB_HMERGE", {h, h});  // into itself: ends, changes nothing
  EXPECT_EQ(h.size(), 9u);
  Hash other{{"z", 1}, {1, 2}};
  // The block sees the key first and lets only strings through, so "z" is merged and the key 1 is
  // not.
  call_text("HB_HMERGE", {h, other, Block([](Args a) { return a[0].is_string(); })});
  EXPECT_EQ(h.size(), 10u);
  EXPECT_TRUE(h.get(1).is_nil());
}

TEST(HashFunctions, CloneIsDeepAndKeepsSelfReference) {
  Hash h{{"list", Value::array({1, 2})}};
  h.set("self", h);
  h->set_case_match(false);
  const Value copy = call_text("HB_HCLONE", {h});
  ASSERT_TRUE(copy.is_hash());
  // This refers to data held by copy, which must stay alive while c is used.
  HashData& c = *copy.hash_data();
  EXPECT_FALSE(copy.identical(h));
  // The setting is copied too; without it the lookup of "SELF" below would miss "self".
  EXPECT_FALSE(c.case_match());
  EXPECT_FALSE(c.get("list")->identical(h.get("list")));
  EXPECT_TRUE(c.get("SELF")->identical(copy));  // the copy contains itself, not the original
  h.set("self", Value());                       // break the cycles the test made
  c.set("self", Value());
}

}  // namespace
}  // namespace xb
