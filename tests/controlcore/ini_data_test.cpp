/*
 * Checks that an INI object reads a file, changes it and saves it without losing or altering what
 * it held. The tests write exact bytes to disk, open them through TINIDATA with the macro and
 * UTF-8 switches they need, and call WRITE. Saved values are read back with a fresh object, so the
 * comparison covers the file and not what the first object still has in memory. The tests share
 * one folder path, created before each test and removed after it.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/startup.hpp"
#include "velmora/test/support.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

const std::string bom = "\xEF\xBB\xBF";

class IniDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    // The process id keeps test programs that run at the same time out of each other's folder.
    folder_ =
        std::filesystem::temp_directory_path() / ("ini_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    // One test takes the write permission away, and Windows can refuse to delete a read-only file.
    // The error code also covers a file that was never written.
    std::filesystem::permissions(file(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string file() const { return (folder_ / "app.ini").string(); }
  // Binary mode keeps "\r\n" from becoming "\r\r\n". The stream is a temporary, so the file is
  // closed when the statement ends, before anyone opens it.
  void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
  static xb::Value open(const std::string& name, bool macro, bool utf8) {
    const xb::Value ini = xb::send(xb::call("TINIDATA", xb::Args{}), "NEW", name, macro, utf8);
    return xb::send(ini, "READ");
  }
  static xb::Value value(const xb::Value& ini, const char* section, const char* key) {
    return xb::send(xb::send(ini, "GET", section), "GET", key);
  }
  std::filesystem::path folder_;
};

TEST_F(IniDataTest, AUtf8FileKeepsItsValuesCommentsAndAccentsThroughASave) {
  // "Café" in UTF-8; the program reads it in its ANSI code page.
  write(bom +
        "# settings of the shop\r\n[Shop]\r\nName = Caf\xC3\xA9 ; the front sign\r\nTables = 12\r\n"
        "Opened = 0d20240102\r\n[Caf\xC3\xA9]\r\nOpen = .T.\r\n# end\r\n");
  const xb::Value ini = open(file(), true, true);
  EXPECT_EQ(value(ini, "SHOP", "NAME").as_string(), "Caf\xE9");
  // With macro on, texts become typed values: 12 a number, 0d20240102 a date, .T. a logical.
  // Section and key names are found in either case.
  EXPECT_EQ(value(ini, "shop", "tables").as_int(), 12);
  EXPECT_EQ(value(ini, "SHOP", "OPENED").as_date(), xb::make_date(2024, 1, 2));
  EXPECT_TRUE(value(ini, "Caf\xE9", "OPEN").as_bool());

  // One value changes, so everything else in the file must come through the save untouched.
  xb::send(xb::send(ini, "GET", "SHOP"), "SET", "Tables", 14);
  ASSERT_TRUE(xb::send(ini, "WRITE").as_bool());
  const std::string written = test::read_file(file());
  EXPECT_EQ(written.rfind(bom, 0), 0U);  // the mark is kept
  EXPECT_NE(written.find("# settings of the shop"), std::string::npos);
  EXPECT_NE(written.find("; the front sign"), std::string::npos);  // the comment after the value
  EXPECT_NE(written.find("\xC3\xA9]"), std::string::npos);         // section names back in UTF-8

  const xb::Value again = open(file(), true, true);
  EXPECT_EQ(value(again, "SHOP", "NAME").as_string(), "Caf\xE9");
  EXPECT_EQ(value(again, "SHOP", "TABLES").as_int(), 14);
  EXPECT_TRUE(value(again, "Caf\xE9", "OPEN").as_bool());
}

TEST_F(IniDataTest, TextsThatWouldReadBackChangedAreEscaped) {
  write("[A]\r\nX = 1\r\n");
  const xb::Value ini = open(file(), true, false);
  const xb::Value a = xb::send(ini, "GET", "A");
  // A raw line break would end the entry, 12 would read back as a number with macro on, and a
  // quoted text would lose its quotes.
  const std::string tricky[] = {"two\r\nlines", "back\\slash \"quoted\" tab\t", "12",
                                "\"in quotes\""};
  for (int i = 0; const std::string& t : tricky) xb::send(a, "SET", "K" + std::to_string(i++), t);
  ASSERT_TRUE(xb::send(ini, "WRITE").as_bool());
  const xb::Value again = open(file(), true, false);
  for (int i = 0; const std::string& t : tricky) {
    const std::string key = "K" + std::to_string(i++);
    EXPECT_EQ(value(again, "A", key.c_str()).as_string(), t) << key;
  }
}

TEST_F(IniDataTest, AFailedWriteLeavesTheTargetIntact) {
  write("[A]\r\nX = 1\r\n");
  const xb::Value ini = open(file(), false, false);
  // The change is in memory until WRITE, so the file still holds X = 1 when the write is refused.
  xb::send(xb::send(ini, "GET", "A"), "SET", "X", "2");
  // Without the owner's write permission the file is read-only on Windows.
  std::filesystem::permissions(file(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_FALSE(xb::send(ini, "WRITE").as_bool());
  EXPECT_EQ(test::read_file(file()), "[A]\r\nX = 1\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    EXPECT_EQ(entry.path().filename(), "app.ini");  // no temporary file left behind
}

TEST_F(IniDataTest, ABlocksKeptTextIsNeverAppendedToAnotherValue) {
  write("[A]\r\nB = {|| 1 + 1 }\r\n");
  const xb::Value ini = open(file(), false, false);  // without lMacro the block stays text
  // Saved twice from the same object, so that text added to the value by either save would show up
  // in the final comparison.
  for (int save = 0; save < 2; ++save) ASSERT_TRUE(xb::send(ini, "WRITE").as_bool());
  const xb::Value again = open(file(), false, false);
  EXPECT_EQ(value(again, "A", "B").as_string(), "{|| 1 + 1 }");
}

}  // namespace
}  // namespace velmora
