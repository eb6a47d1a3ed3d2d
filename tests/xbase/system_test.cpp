/*
 * Calls the runtime's functions by name through call() and checks what they answer. Results that
 * depend on the machine, such as the host name, the Windows version or the program path, are
 * tested only by shape, by range or by agreement with one another, while Base64 and
 * HB_EXECFROMARRAY are compared with exact values. The last test needs a function of its own to
 * call, so join() is registered as TEST_JOIN by a namespace-scope object, built before the test
 * that looks the symbol up.
 */
#include "xbase/system.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "value_text.hpp"
#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/files.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

using testing::text_of;

TEST(System, DescribesItself) {
  EXPECT_TRUE(call("VERSION").as_string().starts_with("Velmora xBase "));
  // The width of a pointer picks the word to look for: 8 bytes must be reported as "64-bit",
  // otherwise "32-bit".
  EXPECT_NE(call("HB_COMPILER").as_string().find(sizeof(void*) == 8 ? "64-bit" : "32-bit"),
            std::string::npos);
  EXPECT_FALSE(call("HB_MTVM").as_bool());
  EXPECT_FALSE(call("OS").as_string().empty());
  EXPECT_FALSE(call("NETNAME").as_string().empty());
  // 11 characters of date, a space and 8 of time make 20. The day must therefore be padded to two
  // places, or the length would change early in the month.
  EXPECT_EQ(call("HB_BUILDDATE").as_string().size(), 20u);  // "Mmm dd yyyy hh:mm:ss"
}

TEST(System, WindowsTestsAgreeWithEachOther) {
  const bool xp_or_later = call("OS_ISWINXP_OR_LATER").as_bool();
  const bool vista_or_later = call("OS_ISWINVISTA_OR_LATER").as_bool();
  const bool win10 = call("HB_OSISWIN10").as_bool();
  // Each of these reads as "the first implies the second": !a || b fails only when a is true and b
  // is false.
  EXPECT_TRUE(!win10 || vista_or_later);
  EXPECT_TRUE(!vista_or_later || xp_or_later);
  EXPECT_TRUE(!call("OS_ISWINXP").as_bool() || xp_or_later);
  EXPECT_FALSE(call("OS_ISWIN95").as_bool() || call("OS_ISWIN98").as_bool());
  if (path_separator() == "/") {  // not Windows: every test is false
    EXPECT_FALSE(xp_or_later || call("OS_ISWINNT").as_bool());
  } else {
    EXPECT_TRUE(call("OS_ISWINNT").as_bool());
    EXPECT_NE(call("OS").as_string().find("Windows"), std::string::npos);
  }
}

TEST(System, ProgramAndEnvironment) {
  const std::string program(call("HB_PROGNAME").as_string());
  EXPECT_NE(program.find("xbase_tests"), std::string::npos);
  EXPECT_NE(call("HB_ARGV", 0).as_string().find("xbase_tests"), std::string::npos);
  // An index past the end or below zero answers empty text rather than raising an error.
  EXPECT_EQ(call("HB_ARGV", 1000).as_string(), "");
  EXPECT_EQ(call("HB_ARGV", -1).as_string(), "");
  EXPECT_GE(call("HB_ARGC").as_int(), 0);
  EXPECT_EQ(call("GETENV", "VELMORA_SURELY_UNSET_VARIABLE").as_string(), "");
  EXPECT_EQ(call("GETENV", "VELMORA_SURELY_UNSET_VARIABLE", "fallback").as_string(), "fallback");
  EXPECT_FALSE(call("GETENV", "PATH").as_string().empty());
}

TEST(System, RandomNumbersStayInTheirRanges) {
  bool saw_low = false, saw_high = false;
  // The ends of the range are inclusive. With only three possible values, 2000 draws make it
  // practically certain that both 3 and 5 turn up, which the flags check after the loop.
  for (int i = 0; i < 2000; ++i) {
    const std::int64_t n = call("HB_RANDOMINT", 5, 3).as_int();  // either order
    EXPECT_TRUE(n >= 3 && n <= 5) << n;
    saw_low |= n == 3;
    saw_high |= n == 5;
    const std::int64_t die = call("HB_RANDOMINT", 6).as_int();
    EXPECT_TRUE(die >= 1 && die <= 6) << die;
    const std::int64_t coin = call("HB_RANDOMINT").as_int();
    EXPECT_TRUE(coin == 0 || coin == 1);
    const double r = call("HB_RANDOM").as_double();
    EXPECT_TRUE(r >= 0 && r < 1) << r;
    const double s = call("HB_RANDOM", 10, 20).as_double();
    EXPECT_TRUE(s >= 10 && s < 20) << s;
  }
  EXPECT_TRUE(saw_low && saw_high);
  EXPECT_EQ(random_number(2, 2), 2);

  // Seeding again with the same number must restart the same sequence, so the first draw after
  // each seeding is equal.
  call("HB_RANDOMSEED", 42);
  const std::int64_t first = call("HB_RANDOMINT", 1000000).as_int();
  call("HB_RANDOMSEED", 42);
  EXPECT_EQ(call("HB_RANDOMINT", 1000000).as_int(), first);
}

TEST(System, Base64) {
  struct Case {
    std::string_view bytes, text;
  };
  // The lengths 0 to 6 cover each remainder modulo 3, and so no padding, "==" and "=". The last
  // case needs its explicit length because the literal begins with a NUL. Its bytes 00 FF FE split
  // into the 6-bit values 0, 15, 63 and 62, which are A, P, / and +.
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"},
                        {std::string_view("\0\xff\xfe", 3), "AP/+"}};
  for (const Case& c : cases) {
    EXPECT_EQ(call("HB_BASE64ENCODE", c.bytes).as_string(), c.text);
    EXPECT_EQ(call("HB_BASE64DECODE", c.text).as_string(), c.bytes);
  }
  EXPECT_EQ(base64_decode("Zm9v\r\nYmFy"), "foobar");  // line breaks are skipped
  EXPECT_EQ(base64_decode("Zg==Zm9v"), "f");           // padding ends the data
  // A character outside the alphabet adds no bytes, so nothing is left to decode.
  EXPECT_EQ(base64_decode("*"), "");
}

TEST(System, IdleSleepWaitsOnlyForPositiveTimes) {
  const auto start = std::chrono::steady_clock::now();
  call("HB_IDLESLEEP", 0.02);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
  // For a negative time and for nil the test asks only that the call returns; no duration is
  // measured.
  call("HB_IDLESLEEP", -1);
  call("HB_IDLESLEEP", Value());
}

// Strings appear in quotes and numbers bare, so the joined text shows both the order and the type
// of the arguments: 1 and "a" give 1"a".
Value join(Args args) {
  std::string s;
  for (std::size_t i = 0; i < args.count(); ++i) s += text_of(args[i]);
  return s;
}
const Exports exports{raw("TEST_JOIN", join)};

TEST(System, ExecFromArrayForms) {
  const Value list = Value::array({1, "a"});
  const Symbol* join_symbol = find_symbol("TEST_JOIN");
  ASSERT_NE(join_symbol, nullptr);
  EXPECT_EQ(call("HB_EXECFROMARRAY", "TEST_JOIN", list).as_string(), "1\"a\"");
  EXPECT_EQ(call("HB_EXECFROMARRAY", Value::symbol(join_symbol), list).as_string(), "1\"a\"");
  // In the one-array form the first element names the function and the rest are its arguments, so
  // only 2 and 3 reach join().
  EXPECT_EQ(call("HB_EXECFROMARRAY", Value::array({"TEST_JOIN", 2, 3})).as_string(), "23");
  EXPECT_EQ(call("HB_EXECFROMARRAY", Block(join), list).as_string(), "1\"a\"");
  EXPECT_EQ(call("HB_EXECFROMARRAY", "TEST_JOIN").as_string(), "");

  ErrorInfo info;
  info.gen_code = EG_ZERODIV;
  const Value error = make_error_object(info);
  // With an object first, the next item is a message: GENCODE reads the member, and _GENCODE with
  // a value assigns it and answers the new value. error_info() then sees 7 through the same error,
  // so the call changed the object itself and not a copy.
  EXPECT_EQ(call("HB_EXECFROMARRAY", error, "GENCODE").as_int(), EG_ZERODIV);
  EXPECT_EQ(call("HB_EXECFROMARRAY", Value::array({error, "_GENCODE", 7})).as_int(), 7);
  EXPECT_EQ(error_info(error).gen_code, 7);

  // A number cannot be executed, so the call raises an error, and what the error block returns
  // becomes the result of the call.
  ErrorBlockScope scope(Block([] { return "substitute"; }));
  EXPECT_EQ(call("HB_EXECFROMARRAY", 12).as_string(), "substitute");
}

}  // namespace
}  // namespace xb
