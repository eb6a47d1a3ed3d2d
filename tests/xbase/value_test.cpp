/*
 * Pins down how values behave when they are copied, shared and passed as arguments. Copies of an
 * array are the same array, whereas strings copy by content, and a reference lets a called
 * function write back to its caller. The last test joins these rules: an exported function takes
 * positional values, turns them into typed parameters and hands a result back through a reference.
 */
#include "xbase/value.hpp"

#include <gtest/gtest.h>

#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace {

TEST(Value, KindsAndLetters) {
  struct Case {
    Value v;
    char letter;
  };
  const Case cases[] = {
      {Value(), 'U'},
      {Value(true), 'L'},
      {Value(12), 'N'},
      {Value(1.5), 'N'},
      {Value("abc"), 'C'},
      {Value::memo("x"), 'M'},
      {Value(Date{2460000}), 'D'},
      {Value(Timestamp{2460000, 5}), 'T'},
      {Value::array(2), 'A'},
      {Value::hash(), 'H'},
      {Value::pointer(nullptr), 'P'},
      {Block([] { return 1; }).value(), 'B'},
  };
  for (const Case& c : cases) EXPECT_EQ(c.v.type_letter(), c.letter);
}

TEST(Value, IntegerAndFloatingStayApart) {
  EXPECT_TRUE(Value(3).is_integer());
  EXPECT_FALSE(Value(3.0).is_integer());
  // Conversion cuts towards zero and does not round down.
  EXPECT_EQ(Value(-2.9).as_int(), -2);
  Value n = Value::number(12.5, 8, 2);
  EXPECT_EQ(n.format().width, 8);
  EXPECT_EQ(n.format().decimals, 2);
  EXPECT_EQ(Value("x").as_int(), 0);  // a wrong kind reads as the neutral value
}

TEST(Value, ArraysAreSharedByIdentityStringsByValue) {
  Value a = Value::array({1, "two"});
  Value b = a;
  Array::of(b)->push_back(3);
  EXPECT_EQ(Array::of(a)->size(), 3u);
  EXPECT_TRUE(a.identical(b));
  // Equal contents are not enough: identical() asks for the same array.
  EXPECT_FALSE(a.identical(Value::array({1, "two", 3})));
  Value s = std::string(1000, 'x');
  Value t = s;
  s = "short";
  EXPECT_EQ(t.as_string().size(), 1000u);
}

TEST(Value, ReferencesReadAndWriteThrough) {
  Value cell = make_reference(5);
  // The copy of cell in the array still refers to the same place, so assigning to argument 0
  // changes cell. Argument 1 is a plain value and ignores the assignment, and an index past the
  // count reads as nil.
  Value args[] = {cell, 7};
  Args a(args, 2);
  EXPECT_TRUE(a.is_reference(0));
  EXPECT_FALSE(a.is_reference(1));
  a.assign(0, "changed");
  a.assign(1, "lost");
  EXPECT_EQ(cell.deref().as_string(), "changed");
  EXPECT_EQ(a[1].as_int(), 7);
  EXPECT_TRUE(a[5].is_nil());
}

int add(int x, std::optional<int> y, Ref out) {
  const int sum = x + y.value_or(100);
  out.set(sum);
  return sum;
}

// The nil in second place arrives as an empty optional, so add uses 100 and both returns and
// stores 2 + 100 = 102.
TEST(Exports, TypedParametersFromPositionalArguments) {
  const Export e = function<add>("ADD");
  Value out = make_reference();
  Value args[] = {2, Value(), out};
  EXPECT_EQ(e.function(Args(args, 3)).as_int(), 102);
  EXPECT_EQ(out.deref().as_int(), 102);
}

}  // namespace
}  // namespace xb
