/*
 * Checks the JSON writer and reader, directly and through HB_JSONENCODE and HB_JSONDECODE. Values
 * are written and compared with exact text, and JSON is read and compared through text_of, which
 * also shows the decimals a number carries. The later tests join both ways: text once written must
 * read back and be written the same again.
 */
#include "xbase/json.hpp"

#include <gtest/gtest.h>

#include <string>

#include "value_text.hpp"
#include "xbase/block.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

using testing::text_of;

TEST(Json, EncodesWhatWasRecorded) {
  // The number carries two decimals of its own, so it is written as 2.50 and not 2.5.
  const Hash h{{"a", Value::array({1, Value::number(2.5, 4, 2), Value(), true})}, {"b", "x\""}};
  EXPECT_EQ(json_encode(h), R"({"a":[1,2.50,null,true],"b":"x\""})");
  EXPECT_EQ(call("HB_JSONENCODE", h).as_string(), R"({"a":[1,2.50,null,true],"b":"x\""})");
}

TEST(Json, EncodesEveryKind) {
  struct Case {
    Value v;
    std::string_view json;
  };
  // What JSON cannot express becomes null: NIL, an infinity, a block. Control bytes are escaped,
  // while 7F and E9 pass through unchanged. Number and logical keys turn into strings, but an
  // entry with a pointer as its key is left out.
  const Case cases[] = {
      {Value(), "null"},
      {false, "false"},
      {-42, "-42"},
      {0.1, "0.1"},
      {Value::number(1.0 / 3, 10, 4), "0.3333"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-0.0, "0"},  // "-0" would read back as an integer
      {Date{2460000}, R"("20230224")"},
      {Date{}, R"("")"},
      {Timestamp{2460000, 45296789}, R"("2023-02-24 12:34:56.789")"},
      {std::string("a\\b\n\t\x01\x7f\xe9"), "\"a\\\\b\\n\\t\\u0001\x7f\xe9\""},
      {Block([] { return 1; }), "null"},
      {Value::array({}), "[]"},
      {Value::hash(), "{}"},
      {Hash{{1, "one"}, {Value::pointer(nullptr), 2}, {true, 3}}, R"({"1":"one","true":3})"},
  };
  for (const Case& c : cases) EXPECT_EQ(json_encode(c.v), c.json) << c.json;
}

TEST(Json, HumanReadableIndents) {
  const Hash h{{"a", Value::array({1, Value::array({})})}, {"b", Value::hash()}};
  // Empty containers stay on one line, even when indenting.
  EXPECT_EQ(json_encode(h, 2), "{\n  \"a\": [\n    1,\n    []\n  ],\n  \"b\": {}\n}");
  EXPECT_EQ(call("HB_JSONENCODE", Value::array({1}), true).as_string(), "[\n  1\n]");
}

TEST(Json, ItemsMetAgainInsideThemselvesBecomeNull) {
  const Array a{1};
  // The array is a handle, so a const one can still be changed, and it can hold itself.
  a.push_back(a);
  const Hash h{{"list", a}};
  h.set("me", h);
  // An item is null only while it is still being written further out: the array inside itself, and
  // the hash under "me".
  EXPECT_EQ(json_encode(h), R"({"list":[1,null],"me":null})");
  const Array shared{2};
  // The first copy is finished before the second begins, so both are written in full.
  EXPECT_EQ(json_encode(Value::array({shared, shared})), "[[2],[2]]");  // not a cycle
  // Breaks both cycles, so that the array and the hash do not keep themselves alive.
  a[1] = Value();
  h.set("me", Value());
}

TEST(Json, DecodesWhatWasRecorded) {
  const std::optional<JsonDecoded> d = json_decode(R"({"a":[1,2.5,null],"b":"x"})");
  ASSERT_TRUE(d);
  EXPECT_EQ(text_of(d->value), R"({"a"=>{1, 2.5, NIL}, "b"=>"x"})");
  const Value two_and_a_half = Array::of(Hash::of(d->value)->get("a"))->item(2);
  EXPECT_FALSE(two_and_a_half.is_integer());
  // The decimals come from the text: "2.5" has one digit after the point.
  EXPECT_EQ(two_and_a_half.format().decimals, 1);
  EXPECT_TRUE(Array::of(Hash::of(d->value)->get("a"))->item(1).is_integer());
}

TEST(Json, DecodesStringsAndNumbers) {
  struct Case {
    std::string_view json;
    std::string expected;
  };
  // Escapes decode to UTF-8, and the surrogate pair d83d de00 makes one four-byte character. An
  // integer -0 is plain 0, the least 64-bit integer still fits, and the last of two equal keys
  // wins.
  const Case cases[] = {
      {R"("\"\\\/\b\f\n\r\t")", "\"\"\\/\b\f\n\r\t\""},
      {R"("\u0041\u00e9\u20ac\ud83d\ude00")", "\"A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
      {"  -0  ", "0"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"1.50", "1.50"},
      {"1e3", "1000"},
      {"[true,false,null,[],{}]", "{.T., .F., NIL, {}, {=>}}"},
      {R"({"k":1,"k":2})", R"({"k"=>2})"},
  };
  for (const Case& c : cases) {
    const std::optional<JsonDecoded> d = json_decode(c.json);
    ASSERT_TRUE(d) << c.json;
    EXPECT_EQ(text_of(d->value), c.expected) << c.json;
  }
}

TEST(Json, IntegersTooLargeBecomeFloating) {
  // The number is above 9223372036854775807, the largest 64-bit integer, so it becomes a double.
  const std::optional<JsonDecoded> d = json_decode("12345678901234567890");
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->value.is_integer());
  EXPECT_EQ(d->value.as_double(), 12345678901234567890.0);
}

TEST(Json, MalformedTextDecodesToNothing) {
  // Besides broken syntax, this holds a raw line break inside a string, surrogates without their
  // partner, and 1e400, which is beyond the range of a double.
  for (std::string_view bad :
       {"",         " ",       "[",          "[1,]",        "[1 2]",       "{\"a\"}",
        "{\"a\":}", "{a:1}",   "{\"a\":1,}", "01",          "1.",          ".5",
        "+1",       "-",       "1e",         "tru",         "nul",         "\"abc",
        "\"a\nb\"", R"("\x")", R"("\u12")",  R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")",
        "1e400",    "[\"\\",   "}"}) {
    EXPECT_FALSE(json_decode(bad)) << bad;
    EXPECT_TRUE(call("HB_JSONDECODE", bad).is_nil()) << bad;
  }
}

TEST(Json, NestingHasALimit) {
  // Nesting of exactly max_json_depth is accepted. too_deep is just as well formed but one level
  // deeper, so depth alone refuses it.
  const std::string ok = std::string(max_json_depth, '[') + std::string(max_json_depth, ']');
  EXPECT_TRUE(json_decode(ok));
  const std::string deep = std::string(200000, '[');
  EXPECT_FALSE(json_decode(deep));
  const std::string too_deep = "[" + ok + "]";
  EXPECT_FALSE(json_decode(too_deep));
}

TEST(Json, ByReferenceFormAnswersTheBytesUsed) {
  Value out = make_reference();
  // Counts one leading space, seven bytes of object and the two spaces after it: 10, up to "tail".
  EXPECT_EQ(call("HB_JSONDECODE", R"( {"a":1}  tail)", out).as_int(), 10);
  EXPECT_EQ(text_of(out.deref()), R"({"a"=>1})");
  EXPECT_TRUE(call("HB_JSONDECODE", R"({"a":1} tail)").is_nil());  // whole text, or nothing
  // A failure answers 0 and also clears the variable, which still held the hash from the first
  // call.
  EXPECT_EQ(call("HB_JSONDECODE", "[1,", out).as_int(), 0);
  EXPECT_TRUE(out.deref().is_nil());
}

// Found by fuzzing: numbers whose text did not read back as a number written the same: a
// negative zero from an exponent form ("-0" reads back as an integer), a double that read back
// carrying decimals shown with fewer digits, and a large one next to a power of ten.
TEST(Json, NumbersAreWrittenAsTheyReadBack) {
  for (std::string_view json :
       {"[-0e-3,-0.0]", "20.888888888888888888201241e1", "1e300", "0.12345678901234567890",
        "123456789012345678.5", "1000000000000000000000000000000000000001"}) {
    const std::optional<JsonDecoded> first = json_decode(json);
    ASSERT_TRUE(first) << json;
    // The first writing may differ from the input; from then on the text must not change.
    const std::string once = json_encode(first->value);
    const std::optional<JsonDecoded> again = json_decode(once);
    ASSERT_TRUE(again) << once;
    EXPECT_EQ(json_encode(again->value), once) << json;
  }
  // Both zeros lose their sign, and the second keeps its one decimal.
  EXPECT_EQ(json_encode(json_decode("[-0e-3,-0.0]")->value), "[0,0.0]");
}

TEST(Json, RoundTrip) {
  const Hash h{{"text", "line\r\nnext \"quoted\""},
               {"list", Value::array({1, -2.25, Value::array({Value()}), Hash{{"x", false}}})}};
  const std::optional<JsonDecoded> back = json_decode(json_encode(h, 2));
  ASSERT_TRUE(back);
  // The decoded hash is a new object, so contents are compared as text.
  EXPECT_EQ(text_of(back->value), text_of(h));
}

}  // namespace
}  // namespace xb
