// The log file natively: targets, line ends and the text of each type.
#include <gtest/gtest.h>

#include <string>

#include "core/names_list.hpp"
#include "core_fixture.hpp"
#include "settings/log_file.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

class LogFile : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    xb::set_value(xb::SetId::DirSeparator, "/");
    slot(Slot::error_log_active) = true;
    global_delete("_QVL_LOGFILE");  // a name another test set would take the log elsewhere
  }
  std::string log() const { return testing::read_file(file("_MsgLog.txt")); }
};

TEST_F(LogFile, AppendsTabSeparatedTextsAfterALineEnd) {
  EXPECT_TRUE(xb::call("_LOGFILE", true, "x", 5, false, xb::Value()).as_bool());
  EXPECT_EQ(log(), "\r\nx\t5\t.F.\tNIL\t");
  // .F. alone still writes a line end; .F. with a single NIL writes NIL without one.
  EXPECT_TRUE(xb::call("_LOGFILE", false).as_bool());
  EXPECT_TRUE(xb::call("_LOGFILE", false, xb::Value()).as_bool());
  EXPECT_TRUE(xb::call("_LOGFILE", true, xb::Value()).as_bool());
  EXPECT_EQ(log(), "\r\nx\t5\t.F.\tNIL\t\r\nNIL\t\r\n");
}

TEST_F(LogFile, EachTypeIsWrittenAsItsText) {
  const struct {
    xb::Value value;
    const char* text;
  } cases[] = {
      {xb::Value("  padded  "), "padded"},
      {xb::Value(""), "''"},
      {xb::Value(-7), "-7"},
      {xb::Value(xb::make_date(2024, 1, 31)), "31.01.2024"},
      {xb::Value::array({1, 2, 3}), "ARRAY[3]"},
      {xb::Value::hash(), "HASH[0]"},
      {xb::Value(xb::Block([] { return xb::Value(); })), "'B'"},
      {xb::Value(xb::make_timestamp(xb::make_date(2024, 1, 31), 13, 5, 9)),
       "2024-01-31 13:05:09.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(logged_text(c.value), c.text);
}

TEST_F(LogFile, TargetsNameTheFileAndTheLineEnd) {
  EXPECT_TRUE(xb::call("_LOGFILE", "own.log", "a").as_bool());
  EXPECT_TRUE(xb::call("_LOGFILE", xb::Value::array({false, "own.log"}), "b").as_bool());
  EXPECT_TRUE(xb::call("_LOGFILE", xb::Value::array({"own.log", false}), "c").as_bool());
  EXPECT_EQ(testing::read_file(file("own.log")), "\r\na\tb\tc\t");
  // An array without a logical writes to the log file with a line end.
  EXPECT_TRUE(xb::call("_LOGFILE", xb::Value::array({1}), "d").as_bool());
  EXPECT_EQ(log(), "\r\nd\t");

  EXPECT_EQ(xb::call("_SETGETLOGFILE", "set.log").as_string(), "set.log");
  EXPECT_TRUE(xb::call("_LOGFILE", true, "e").as_bool());
  EXPECT_EQ(testing::read_file(file("set.log")), "\r\ne\t");
  EXPECT_EQ(xb::call("_SETGETLOGFILE").as_string(), "set.log");
  // The empty name writes nothing and says so with .T..
  xb::call("_SETGETLOGFILE", "");
  EXPECT_TRUE(xb::call("_LOGFILE", true, "f").as_bool());
  EXPECT_EQ(testing::read_file(file("set.log")), "\r\ne\t");
}

TEST_F(LogFile, NothingIsWrittenWhenLoggingIsOffOrTheFileCannotBeOpened) {
  slot(Slot::error_log_active) = false;
  EXPECT_FALSE(xb::call("_LOGFILE", true, "x").as_bool());
  EXPECT_FALSE(std::filesystem::exists(file("_MsgLog.txt")));
  slot(Slot::error_log_active) = true;
  const std::string missing = (testing::program_dir() / "no" / "such.log").string();
  EXPECT_FALSE(xb::call("_LOGFILE", missing, "x").as_bool());
}

}  // namespace
}  // namespace velmora
