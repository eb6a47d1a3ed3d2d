#include "xbase/ini.hpp"

#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.hpp"
#include "value_text.hpp"
#include "xbase/files.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

using testing::text_of;

// Lines end in every way a file may have them.
constexpr std::string_view sample =
    "\xEF\xBB\xBF"
    "; a comment\r\n"
    "top = 1\n"
    "# another comment\r"
    "[Colors]\r\n"
    "  Back =  255 ; blue, really  \n"
    "no splitter here\n"
    "=no key\n"
    "path=C:\\a=b\n"
    "[empty]\n"
    "[colors]\n"
    "BACK=0\n"
    "fore=\n";

TEST(Ini, ReadsSectionsKeysAndValues) {
  const Hash ini = ini_read_text(sample, {.case_sensitive = false});
  EXPECT_EQ(text_of(ini),
            R"({"MAIN"=>{"top"=>"1"}, "Colors"=>{"Back"=>"0", "path"=>"C:\a=b", "fore"=>""}, )"
            R"("empty"=>{=>}})");
  const Value colors = ini.get("COLORS");
  EXPECT_EQ(Hash::of(colors)->get("back").as_string(), "0");  // keys match without case
  // A byte-order mark where joined files met is no part of a key.
  EXPECT_EQ(text_of(ini_read_text("x=1\n \xEF\xBB\xBFy=2")), R"({"MAIN"=>{"x"=>"1", "y"=>"2"}})");
}

TEST(Ini, CaseSensitiveAndWithoutMain) {
  const Hash ini = ini_read_text(sample, {.auto_main = false});
  EXPECT_EQ(text_of(ini.get("top")), R"("1")");
  EXPECT_TRUE(ini.get("MAIN").is_nil());
  EXPECT_EQ(text_of(ini.get("Colors")), R"({"Back"=>"255 ; blue, really", "path"=>"C:\a=b"})");
  EXPECT_EQ(text_of(ini.get("colors")), R"({"BACK"=>"0", "fore"=>""})");
}

TEST(Ini, OtherSplittersAndMalformedLines) {
  // "b=2" has no splitter; "[open" is no section without its "]".
  const Hash ini = ini_read_text("a: 1\nb=2\n[open:6\nc:3\n[]\nd:4\n]x:5\n", {.splitters = ":"});
  EXPECT_EQ(text_of(ini),
            R"({"MAIN"=>{"a"=>"1", "[open"=>"6", "c"=>"3"}, ""=>{"d"=>"4", "]x"=>"5"}})");
}

TEST(Ini, WritesCommentsMainAndSections) {
  const Hash ini{{"MAIN", Hash{{"top", 1}}},
                 {"loose", "x"},
                 {"Colors", Hash{{"back", 255},
                                 {"on", true},
                                 {"when", Date{2460000}},
                                 {"skip", Value::array({1})},
                                 {"none", Value()}}},
                 {"Empty", Value::hash()}};
  const std::string eol(line_end());
  const std::string expected = "# top" + eol + "top=1" + eol + "loose=x" + eol + eol + "[Colors]" +
                               eol + "back=255" + eol + "on=.T." + eol + "when=20230224" + eol +
                               "none=" + eol + eol + "[Empty]" + eol + eol + "# end" + eol;
  EXPECT_EQ(ini_write_text(ini, {.comment_begin = "# top", .comment_end = "# end"}), expected);

  const std::string without_main =
      ini_write_text(Hash{{"MAIN", Hash{{"k", "v"}}}}, {.auto_main = false});
  EXPECT_EQ(without_main, "[MAIN]" + eol + "k=v" + eol);
  // MAIN is found by the hash's own case matching, as the reader finds it.
  Hash lower{{"main", Hash{{"k", "v"}}}};
  EXPECT_EQ(ini_write_text(lower), "[main]" + eol + "k=v" + eol);
  lower->set_case_match(false);
  EXPECT_EQ(ini_write_text(lower), "k=v" + eol);
}

TEST(Ini, WrittenTextReadsBack) {
  const Hash ini = ini_read_text(sample, {.case_sensitive = false});
  const std::string text = ini_write_text(ini);
  EXPECT_EQ(text_of(ini_read_text(text, {.case_sensitive = false})), text_of(ini));
}

// Found by fuzzing: a section named like a key read before it replaced the key in place, so
// that it stood before keys that are written ahead of every section.
TEST(Ini, SectionReplacingAKeyStandsAfterTheKeys) {
  const IniReadOptions options{.splitters = ":=", .auto_main = false};
  const Hash ini = ini_read_text("a: 1\nb=2\n[a]\nx=3\n", options);
  EXPECT_EQ(text_of(ini), R"({"b"=>"2", "a"=>{"x"=>"3"}})");
  EXPECT_EQ(text_of(ini_read_text(ini_write_text(ini, {.auto_main = false}), options)),
            text_of(ini));
}

class IniFile : public testing::ScratchFolder {};

TEST_F(IniFile, ReadAndWriteByName) {
  const std::string name = path("app.ini");
  const Value ini = call("HB_INIREADSTR", "[S]\nk=v", false);
  EXPECT_TRUE(call("HB_INIWRITE", name, ini, "#head", "#foot").as_bool());
  const std::string eol(line_end());
  EXPECT_EQ(read_file(name).value_or(""),
            "#head" + eol + eol + "[S]" + eol + "k=v" + eol + eol + "#foot" + eol);
  const Value back = call("HB_INIREAD", name, false);
  EXPECT_EQ(text_of(back), R"({"MAIN"=>{=>}, "S"=>{"k"=>"v"}})");
  EXPECT_TRUE(call("HB_INIREAD", path("missing.ini")).is_nil());
  EXPECT_TRUE(call("HB_INIWRITESTR", "not a hash").is_nil());
  EXPECT_FALSE(call("HB_INIWRITE", path("no/such/folder.ini"), ini).as_bool());
}

}  // namespace
}  // namespace xb
