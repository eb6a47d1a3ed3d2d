/*
 * Calls the array functions both by name, through run(), and through their C++ entry points, and
 * compares the results as text or element by element. The first tests are tables of call and
 * expected text; the later ones look at what a caller's code can do in the middle of an operation:
 * a block that answers at random, resizes the array or breaks out, and a destructor that empties
 * the container being edited. Those destructor cases share the global `spoiled`, which has to be
 * set before the operation starts and cleared at the end.
 */
#include "xbase/arrays.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "value_text.hpp"
#include "xbase/class.hpp"
#include "xbase/error.hpp"
#include "xbase/hash.hpp"
#include "xbase/object.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

using testing::text_of;

// The vector is taken by value so that the pointer and length handed to Args stay valid until the
// call has returned.
Value run(std::string_view name, std::vector<Value> args) {
  return call(name, Args(args.data(), args.size()));
}

// The calls of the recorded results, written out in C++.
TEST(ArrayFunctions, RecordedResults) {
  const Value nil;
  struct Case {
    std::string_view function;
    std::vector<Value> args;
    std::string expected;
  };
  // Positions count from 1. The block scan starts at 3, so it answers 3 although element 2 already
  // passes the > 1 test. HB_ADEL with true as third argument shrinks the array, where ADEL keeps
  // the length and puts NIL at the end; HB_AINS with true grows it in the same way.
  const Case cases[] = {
      {"ASCAN", {Value::array({"abc", "ab"}), "ab"}, "1"},
      {"ASCAN", {Value::array({"a", 1, 2}), 2}, "3"},
      {"ASCAN", {Value::array({1, 2, 3}), Block([](Args a) { return a[0].as_int() > 1; }), 3}, "3"},
      {"ASORT", {Value::array({3, 1, 2})}, "{1, 2, 3}"},
      {"ASORT", {Value::array({"b", "B", "a"})}, "{\"B\", \"a\", \"b\"}"},
      {"ASORT",
       {Value::array({1, 3, 2}), nil, nil,
        Block([](Args a) { return a[0].as_int() > a[1].as_int(); })},
       "{3, 2, 1}"},
      {"ASIZE", {Value::array({1, 2}), 3}, "{1, 2, NIL}"},
      {"AINS", {Value::array({1, 2, 3}), 2}, "{1, NIL, 2}"},
      {"ADEL", {Value::array({1, 2, 3}), 2}, "{1, 3, NIL}"},
      {"HB_ADEL", {Value::array({1, 2, 3}), 2, true}, "{1, 3}"},
      {"HB_AINS", {Value::array({1, 2}), 2, 9, true}, "{1, 9, 2}"},
      {"AFILL", {run("ARRAY", {3}), 0, 2}, "{NIL, 0, 0}"},
      {"ARRAY", {2, 2}, "{{NIL, NIL}, {NIL, NIL}}"},
      {"ATAIL", {Value::array({})}, "NIL"},
  };
  // One loop covers the whole table, so the function name is added to the failure text to tell
  // which row went wrong.
  for (const Case& c : cases) EXPECT_EQ(text_of(run(c.function, c.args)), c.expected) << c.function;
}

TEST(ArrayFunctions, EditingKeepsPositionsInRange) {
  struct Case {
    std::string_view function;
    std::vector<Value> args;
    std::string expected;
  };
  // Positions outside the array change nothing, and counts are cut to what fits. ACOPY from
  // position 2 with count 5 finds just two source elements, 2 and 3, and they fill the target.
  // Position 3 of a two-element array is out of range for AINS but valid for HB_AINS when it may
  // grow. The partial ASORT from 2 for 3 elements orders 4, 3, 2 and leaves the 5 and the 1 at the
  // ends.
  const Case cases[] = {
      {"AINS", {Value::array({1, 2}), 0}, "{1, 2}"},
      {"AINS", {Value::array({1, 2}), 3}, "{1, 2}"},
      {"ADEL", {Value::array({1, 2}), -1}, "{1, 2}"},
      {"HB_AINS", {Value::array({1, 2}), 3, 9, true}, "{1, 2, 9}"},
      {"HB_AINS", {Value::array({1, 2}), 1, 9}, "{9, 1}"},
      {"AFILL", {Value::array({1, 2, 3}), 0, 2, 100}, "{1, 0, 0}"},
      {"AFILL", {Value::array({1, 2, 3}), 0, 5}, "{1, 2, 3}"},
      {"ACOPY", {Value::array({1, 2, 3}), Value::array({7, 8}), 2, 5, 1}, "{2, 3}"},
      {"ACOPY", {Value::array({1, 2, 3}), Value::array({7, 8, 9}), 1, 2, 2}, "{7, 1, 2}"},
      {"ASORT", {Value::array({5, 4, 3, 2, 1}), 2, 3}, "{5, 2, 3, 4, 1}"},
      {"ASORT", {Value::array({"x", 2, Value(), true, Date{2460000}})}, "{NIL, .T., 2, D, \"x\"}"},
      {"ATAIL", {Value::array({1, 2})}, "2"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(run(c.function, c.args)), c.expected) << c.function;

  // Elements 1 to 3 move one place up in the same array. A plain forward copy would read values it
  // had just overwritten and give {1, 1, 1, 1}, so the copy has to allow for the overlap.
  const Value a = Value::array({1, 2, 3, 4});
  run("ACOPY", {a, a, 1, 3, 2});  // overlapping, within one array
  EXPECT_EQ(text_of(a), "{1, 1, 2, 3}");
}

TEST(ArrayFunctions, ScanFollowsSetExactAndIdentity) {
  const Value inner = Value::array({1});
  // Positions 3 and 4 hold arrays with equal contents, but just the fourth is `inner` itself. The
  // 1.0 at position 5 is there to be found by the integer 1.
  const Value a = Value::array({"abc", "ab ", Value::array({1}), inner, 1.0, Value()});
  EXPECT_EQ(run("ASCAN", {a, "ab"}).as_int(), 1);  // SET EXACT off: a prefix matches
  EXPECT_EQ(run("ASCAN", {a, "AB"}).as_int(), 0);  // case counts
  EXPECT_EQ(run("ASCAN", {a, ""}).as_int(), 1);
  EXPECT_EQ(run("ASCAN", {a, inner}).as_int(), 4);  // arrays by identity only
  EXPECT_EQ(run("ASCAN", {a, 1}).as_int(), 5);
  EXPECT_EQ(run("ASCAN", {a, Value()}).as_int(), 6);
  EXPECT_EQ(run("ASCAN", {a, "ab", 2}).as_int(), 2);
  // Start 3 and count 3 cover positions 3 to 5, which hold no string, so the match at 2 is out of
  // reach.
  EXPECT_EQ(run("ASCAN", {a, "ab", 3, 3}).as_int(), 0);
  // The fifth argument asks for an exact comparison, in which the trailing blank of "ab " does
  // count. That is stricter than SET EXACT, which finds position 2 below.
  EXPECT_EQ(run("HB_ASCAN", {a, "ab", Value(), Value(), true}).as_int(), 0);

  // The setting outlives this test, so the old value is kept and put back before other scans rely
  // on prefix matching.
  const Value old = set_value(SetId::Exact, true);
  EXPECT_EQ(run("ASCAN", {a, "ab"}).as_int(), 2);  // trailing blanks do not count
  set_value(SetId::Exact, old);
  EXPECT_EQ(run("ASCAN", {"not an array", 1}).as_int(), 0);
}

// Whatever a block answers, ASORT ends, stays inside the array and keeps every element.
TEST(ArraySort, InconsistentBlocksAreSafe) {
  // The fixed seed makes the random answers the same in each run, so a failure can be repeated.
  std::mt19937 random(3);
  for (int round = 0; round < 50; ++round) {
    std::vector<Value> items;
    // Sizes run from 1 to 344 elements in steps of 7, with the values 0 to n-1.
    for (int i = 0; i < 1 + round * 7; ++i) items.emplace_back(i);
    const Array a;
    a.items() = items;
    int calls = 0;
    array_sort(a, 1, {}, Block([&] {
                 ++calls;
                 return random() % 2 == 0;
               }));
    std::vector<std::int64_t> seen;
    for (const Value& v : a) seen.push_back(v.as_int());
    std::sort(seen.begin(), seen.end());
    // Sorted again with a sound comparison, the values must be 0, 1, 2 and so on; a doubled
    // element would shift the rest and show up here.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<std::int64_t>(i));
    // Bounds the work as well as the result: 344 elements may cost at most 4128 calls, while
    // comparing each pair once would take 58996.
    EXPECT_LE(calls, static_cast<int>(items.size() * 12));
  }
}

TEST(ArraySort, BlockThatChangesTheArrayOrBreaks) {
  const Array a{5, 3, 1, 4, 2};
  // The expected {1, 2} are the two smallest of all five values, not of the two left in the array.
  // The sort must therefore order elements it holds on its own and write back just as many as the
  // array still has room for.
  array_sort(a, 1, {}, Block([&](Args x) {
               a.resize(2);  // the block empties most of the array under the sort
               return x[0].as_int() < x[1].as_int();
             }));
  EXPECT_EQ(text_of(a), "{1, 2}");

  const Array b{3, 2, 1};
  // The BREAK comes out of the first comparison, and catch_errors turns it into an Outcome. The
  // unreached return in the block gives the lambda a bool result.
  const Outcome o = catch_errors([&] {
    array_sort(b, 1, {}, Block([] {
                 break_sequence("stop");
                 return true;
               }));
  });
  EXPECT_TRUE(o.broke);
  EXPECT_EQ(text_of(b), "{3, 2, 1}");  // a BREAK leaves the array as it was
}

TEST(ArraySort, BlockSortIsStable) {
  const Array a;
  // Each element is {key, insertion number} with keys 0, 1, 2 in turn. The block compares keys
  // alone, so the insertion number shows whether equal keys kept their order: {0, 0} before {0, 3}
  // before {0, 6}.
  for (int i = 0; i < 40; ++i) a.push_back(Value::array({i % 3, i}));
  array_sort(a, 1, {}, Block([](Args x) {
               return Array::of(x[0])->item(1).as_int() < Array::of(x[1])->item(1).as_int();
             }));
  for (std::size_t i = 1; i < a.size(); ++i) {
    const Array prev = *Array::of(a[i - 1]), cur = *Array::of(a[i]);
    if (prev.item(1).as_int() == cur.item(1).as_int())
      EXPECT_LT(prev.item(2).as_int(), cur.item(2).as_int());
    else
      EXPECT_LT(prev.item(1).as_int(), cur.item(1).as_int());
  }
}

TEST(ArrayFunctions, EvalSeesTheArrayChangeUnderIt) {
  const Array a{1, 2, 3, 4, 5};
  std::vector<std::int64_t> seen;
  // x[1] is the position, from 1. The size goes 5, 6, then 3 and 4 in the second step, then 5, 6,
  // 7. Positions 4 and 5 are still visited because the pushes have filled them again by the time
  // they are reached.
  array_eval(a, Block([&](Args x) {
               seen.push_back(x[1].as_int());
               if (x[1].as_int() == 2) a.resize(3);
               a.push_back(0);  // growth beyond the first count is not visited
             }));
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(a.size(), 7u);
}

TEST(ArrayFunctions, CloneIsDeepAndEndsOnCycles) {
  const Array inner{1, 2};
  const Array outer{inner, inner, Hash{{"k", inner}}};
  outer.push_back(outer);  // contains itself
  const Value copy = clone_value(outer);
  const Array c = *Array::of(copy);
  EXPECT_FALSE(c.same(outer));
  EXPECT_FALSE(c[0].identical(inner));
  EXPECT_TRUE(c[0].identical(c[1]));  // shared inside stays shared in the copy
  EXPECT_TRUE(Hash::of(c[2])->get("k").identical(c[0]));
  EXPECT_TRUE(c[3].identical(copy));
  EXPECT_TRUE(run("ACLONE", {"x"}).is_nil());
  // Each array holds itself in its fourth slot; clearing that slot breaks the cycle so that both
  // can be freed.
  outer[3] = Value();
  c[3] = Value();
}

// An object whose destructor empties the array or hash it was kept in: replacing or dropping
// it must leave no pointer into the old storage.
Value spoiled;
// Empties `spoiled` so that the destructors the old contents run find it already empty.
void forget_spoiled() { Value old = std::exchange(spoiled, Value()); }
// DESTROY ignores the object it is called for and empties whatever container `spoiled` holds at
// that moment, array or hash.
const Class& spoiler_class() {
  static const Class& c = ClassBuilder("TEST_SPOILER")
                              .method("DESTROY",
                                      [](const Value&, Args) {
                                        // Swapping with a temporary gives up the buffer itself,
                                        // which clear() would keep. A pointer still held into the
                                        // old storage is then really dangling and the sanitizer
                                        // can see its use.
                                        if (const auto a = Array::of(spoiled))
                                          std::vector<Value>().swap(a->items());
                                        if (HashData* h = spoiled.hash_data()) h->clear();
                                        return Value();
                                      })
                              .destructor("DESTROY")
                              .build();
  return c;
}

TEST(ArrayFunctions, DestructorsThatEmptyTheContainer) {
  // The returned handle and `spoiled` refer to the same array, so the first destructor to run
  // empties the array that the function under test is working on.
  const auto fresh_array = [] {
    forget_spoiled();
    spoiled = Value::array({spoiler_class().instantiate(), spoiler_class().instantiate(), 3});
    return *Array::of(spoiled);
  };
  array_fill(fresh_array(), 0);
  run("ASIZE", {fresh_array(), 1});
  array_delete(fresh_array(), 1);
  array_insert(fresh_array(), 1);
  const Array a = fresh_array();
  // The fresh array ends in the number 3, which has no destructor, so an object takes its place;
  // now the insert's drop of the last element runs DESTROY in the middle of the shift.
  a[2] = spoiler_class().instantiate();
  array_insert(a, 1);  // drops the last element
  EXPECT_TRUE(a.empty());
  array_sort(fresh_array(), 1, {},
             Block([](Args x) { return x[0].is_number() && x[1].is_object(); }));

  const auto fresh_hash = [] {
    forget_spoiled();
    spoiled = Hash{{"x", spoiler_class().instantiate()}, {"y", spoiler_class().instantiate()}};
    return *Hash::of(spoiled);
  };
  // The same for a hash: overwriting through the handle, overwriting through hash_write, erasing
  // and filling each release an object whose destructor clears the hash.
  fresh_hash().set("x", 1);
  hash_write(*fresh_hash(), "y", 2);
  fresh_hash()->erase("x");
  run("HB_HFILL", {fresh_hash(), 0});
  EXPECT_EQ(Hash::of(spoiled)->size(), 0u);
  forget_spoiled();
}

TEST(ArrayFunctions, BadSizesAndKindsRaise) {
  std::vector<int> codes;
  // The block notes each error's SUBCODE and answers NIL, which becomes the result of the failed
  // call, so the test goes on to the next one.
  ErrorBlockScope scope(Block([&](Args e) {
    codes.push_back(static_cast<int>(send(e[0], "SUBCODE").as_int()));
    return Value();
  }));
  EXPECT_TRUE(run("ARRAY", {-1}).is_nil());
  // The two dimensions together ask for 2^40 elements, so the product has to be refused before
  // anything that large is built.
  EXPECT_TRUE(run("ARRAY", {1 << 20, 1 << 20}).is_nil());
  EXPECT_TRUE(run("ARRAY", {"x"}).is_nil());
  const Value a = Value::array({1});
  run("ASIZE", {a, std::int64_t{1} << 40});
  EXPECT_EQ(Array::of(a)->size(), 1u);
  run("AADD", {"x", 1});
  run("AEVAL", {a, 1});
  EXPECT_EQ(codes, (std::vector<int>{1131, 1131, 1131, 1131, 1123, 2017}));
  // A negative new size empties the array, whereas ARRAY with -1 raises 1131.
  EXPECT_EQ(text_of(run("ASIZE", {a, -5})), "{}");
}

}  // namespace
}  // namespace xb
