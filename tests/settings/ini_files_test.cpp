// INI files through the block functions and the profile wrappers, under Wine: what lands in the
// file, what reads back, and what is refused.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/registry.hpp"
#include "core/startup.hpp"
#include "forms_fixture.hpp"
#include "velmora/test/support.hpp"
#include "xbase/array.hpp"
#include "xbase/codepage.hpp"
#include "xbase/dates.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The caption and text of the message box that the call shows, closed with Enter.
struct BoxSeen {
  std::string caption;
  std::string text;
};

// A message box does not return until it is closed, so the script that reads and closes it must be
// set up before the call is made. The script waits for its condition and then runs its action
// while the box is open.
BoxSeen box_of(const std::function<void()>& call) {
  BoxSeen seen;
  auto box = [] { return FindWindowA("#32770", nullptr); };
  // Being in front matters as well as existing, because the Enter sent below goes to the
  // foreground window.
  const Script script({{[&] { return box() && GetForegroundWindow() == box(); },
                        [&] {
                          seen.caption = test::window_text(box());
                          // Control 0xFFFF of the box is the one with the message.
                          seen.text = test::window_text(GetDlgItem(box(), 0xFFFF));
                          send_keys({VK_RETURN});
                        }}});
  call();
  // Fails when the call came back without showing a box; the texts returned are then empty.
  EXPECT_TRUE(script.done()) << "no message box";
  return seen;
}

class IniFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    // Numbers with a fraction are written with this many decimals, so 12.5 is expected as 12.50.
    xb::set_value(xb::SetId::Decimals, 2);
  }
  // The open block is state of the whole process. Closing it lets the next test start without one,
  // which the test for calls outside a block depends on.
  void TearDown() override { xb::call("_ENDINI"); }

  // The file as it lies on the disk, once the system has written out what it keeps.
  static std::string on_disk(const std::string& name) {
    // With all three strings null the call only flushes the system's cached copy of the file. The
    // ".\" is needed because the profile functions look for a bare name in the Windows folder, not
    // the current one.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, (".\\" + name).c_str());
    return test::read_file(fs::current_path() / name);
  }
  // Binary mode keeps the bytes as given; text mode would turn each \r\n into \r\r\n.
  static void put_file(const std::string& name, std::string_view bytes) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
};

TEST_F(IniFiles, ValuesOfEachTypeAreWrittenAndReadBack) {
  ASSERT_EQ(xb::call("_BEGININI", "app.ini").as_int(), 0);
  // The block keeps the name with ".\" in front, so that the later profile calls stay in the
  // current folder.
  EXPECT_EQ(slot(Slot::ini_file_name).as_string(), ".\\app.ini");
  EXPECT_TRUE(fs::exists("app.ini"));  // made in the current folder
  const xb::Value date(xb::make_date(2024, 1, 31));
  const xb::Value array = xb::Value::array({1, "ab"});
  EXPECT_TRUE(xb::call("_SETINI", "S", "Date", date).as_bool());
  EXPECT_TRUE(xb::call("_SETINI", "S", "Money", 12.5).as_bool());
  EXPECT_TRUE(xb::call("_SETINI", "S", "Count", 12).as_bool());
  EXPECT_TRUE(xb::call("_SETINI", "S", "List", array).as_bool());
  EXPECT_TRUE(xb::call("_SETINI", "S", "On", true).as_bool());
  EXPECT_TRUE(xb::call("_SETINI", "S", "Empty", "").as_bool());
  const std::string text = on_disk("app.ini");
  for (const char* line :
       {"Date=20240131", "Money=12.50", "Count=12", "List=A  13N   11C   2ab", "On=T", "Empty="})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

  // The fourth argument is both the default and the sample for the type: the same kind of text
  // becomes a date, number, logical or array depending on what is passed here. An empty date or
  // array serves when only the type matters.
  EXPECT_EQ(xb::call("_GETINI", "S", "Date", xb::Value(xb::Date{})).as_date(), date.as_date());
  EXPECT_EQ(xb::call("_GETINI", "S", "Money", 0).as_double(), 12.5);
  EXPECT_TRUE(xb::call("_GETINI", "S", "On", false).as_bool());
  const auto list = xb::Array::of(xb::call("_GETINI", "S", "List", xb::Value::array({})));
  ASSERT_TRUE(list && list->size() == 2);
  EXPECT_EQ((*list)[0].as_int(), 1);
  EXPECT_EQ((*list)[1].as_string(), "ab");
  // The variable given decides the type, and takes the value.
  xb::Value variable = xb::make_reference(xb::Value(0));
  // With no default, the referenced variable's 0 makes the result a number. The value comes back
  // twice, as the result and in the variable.
  xb::Value args[] = {"S", "Count", xb::Value(), variable};
  EXPECT_EQ(xb::call("_GETINI", xb::Args(args, 4)).as_int(), 12);
  EXPECT_EQ(variable.deref().as_int(), 12);
  // An empty value, or none, reads as the default.
  EXPECT_EQ(xb::call("_GETINI", "S", "Empty", "dflt").as_string(), "dflt");
  EXPECT_EQ(xb::call("_GETINI", "S", "Missing", 7).as_int(), 7);

  EXPECT_TRUE(xb::call("_DELINIENTRY", "S", "On").as_bool());
  // False here is the default for a missing entry; the entry held true until it was deleted.
  EXPECT_FALSE(xb::call("_GETINI", "S", "On", false).as_bool());
  EXPECT_TRUE(xb::call("_DELINISECTION", "S").as_bool());
  EXPECT_EQ(on_disk("app.ini").find("[S]"), std::string::npos);
}

// An entry is one line of text. A value with a line break would spill over, and its second line
// would be read as a section or as another entry, so such values are refused before anything is
// written. The array fails for its size: 10,000 characters do not fit the four-digit length of the
// array encoding.
TEST_F(IniFiles, WhatAnEntryCannotHoldWholeIsRefusedAndTheEntryKept) {
  ASSERT_EQ(xb::call("_BEGININI", "app.ini").as_int(), 0);
  ASSERT_TRUE(xb::call("_SETINI", "S", "Note", "kept").as_bool());
  EXPECT_FALSE(xb::call("_SETINI", "S", "Note", "two\r\n[lines]").as_bool());
  EXPECT_FALSE(xb::call("_SETINI", "S", "Note", "x\ny=1").as_bool());
  EXPECT_FALSE(
      xb::call("_SETINI", "S", "Note", xb::Value::array({std::string(10000, 'x')})).as_bool());
  EXPECT_EQ(xb::call("_GETINI", "S", "Note", "").as_string(), "kept");
  const std::string text = on_disk("app.ini");
  EXPECT_EQ(text.find("[lines]"), std::string::npos);
  EXPECT_EQ(text.find("y=1"), std::string::npos);
}

TEST_F(IniFiles, WithoutABlockReadsGiveTheDefaultAndWritesNothing) {
  EXPECT_FALSE(xb::call("_SETINI", "S", "E", 1).as_bool());
  EXPECT_FALSE(xb::call("_DELINIENTRY", "S", "E").as_bool());
  EXPECT_FALSE(xb::call("_DELINISECTION", "S").as_bool());
  // The default's text in the variable's type; nothing without a variable.
  xb::Value variable = xb::make_reference(xb::Value(""));
  // The default is the number 5 and the variable holds text, so both the result and the variable
  // become "5".
  xb::Value args[] = {"S", "E", 5, variable};
  EXPECT_EQ(xb::call("_GETINI", xb::Args(args, 4)).as_string(), "5");
  EXPECT_EQ(variable.deref().as_string(), "5");
  // Unlike a read inside a block, where the default alone is enough, this gives nil without a
  // variable to fill.
  EXPECT_TRUE(xb::call("_GETINI", "S", "E", 5).is_nil());
  EXPECT_EQ(xb::call("GETBEGINCOMMENT").as_string(), "");
}

TEST_F(IniFiles, AFileThatCannotBeMadeShowsWhyAndKeepsThePreviousBlock) {
  ASSERT_EQ(xb::call("_BEGININI", "app.ini").as_int(), 0);
  // The check on -1 sits inside the call because the value is only returned after the box has been
  // closed.
  const BoxSeen seen =
      box_of([] { EXPECT_EQ(xb::call("_BEGININI", ".\\missing\\app.ini").as_int(), -1); });
  EXPECT_EQ(seen.text, "Error opening a file INI. DOS ERROR: 3");  // the path was not found
  // The failed open must not replace the name; later reads and writes still go to app.ini.
  EXPECT_EQ(slot(Slot::ini_file_name).as_string(), ".\\app.ini");
}

TEST_F(IniFiles, CommentsAtTheTopAndTheBottom) {
  put_file("c.ini", "[A]\r\nx=1\r\n");
  ASSERT_EQ(xb::call("_BEGININI", "c.ini").as_int(), 0);
  EXPECT_EQ(xb::call("GETBEGINCOMMENT").as_string(), "");
  // Spaces at both ends are trimmed and a # is put in front, and the result is the line as
  // written.
  EXPECT_EQ(xb::call("SETBEGINCOMMENT", "  Made by hand ").as_string(), "#Made by hand");
  // The profile functions see the entries after the comment is written.
  EXPECT_TRUE(xb::call("_SETINI", "A", "y", 2).as_bool());
  EXPECT_EQ(xb::call("_GETINI", "A", "x", 0).as_int(), 1);
  // This text already starts with a comment mark, so no # is added.
  EXPECT_EQ(xb::call("SETENDCOMMENT", ";end").as_string(), ";end");
  // The new entry goes to the end of its section, and the closing comment follows after an empty
  // line.
  EXPECT_EQ(on_disk("c.ini"), "#Made by hand\r\n[A]\r\nx=1\r\ny=2\r\n\r\n;end\r\n");
  // Reading takes the mark off again, whether it is # or ;.
  EXPECT_EQ(xb::call("GETBEGINCOMMENT").as_string(), "Made by hand");
  EXPECT_EQ(xb::call("GETENDCOMMENT").as_string(), "end");
  // Replacing, then removing.
  xb::call("SETBEGINCOMMENT", "second");
  xb::call("SETENDCOMMENT", "");
  const std::string text = on_disk("c.ini");
  EXPECT_EQ(text.rfind("#second\r\n[A]\r\n", 0), 0U) << text;
  EXPECT_EQ(text.find(";end"), std::string::npos);
  EXPECT_EQ(xb::call("GETENDCOMMENT").as_string(), "");
  xb::call("SETBEGINCOMMENT", "");
  EXPECT_EQ(xb::call("GETBEGINCOMMENT").as_string(), "");
}

TEST_F(IniFiles, AnEmptyEndCommentLeavesTheLinesAndAnEmptyFileTakesAComment) {
  put_file("e.ini", "[A]\r\nx=1\r\n\r\n\r\n");
  ASSERT_EQ(xb::call("_BEGININI", "e.ini").as_int(), 0);
  // There is no comment to remove, but the empty lines at the end go too. The section and its
  // entry stay.
  xb::call("SETENDCOMMENT", "");
  EXPECT_EQ(on_disk("e.ini"), "[A]\r\nx=1\r\n");
  // With no section in the file, the comment becomes its only line.
  put_file("empty.ini", "");
  ASSERT_EQ(xb::call("_BEGININI", "empty.ini").as_int(), 0);
  xb::call("SETBEGINCOMMENT", "top");
  EXPECT_EQ(on_disk("empty.ini"), "#top\r\n");
}

TEST_F(IniFiles, AUtf8FileKeepsItsMarkFirst) {
  // The code page is global, so the old one is kept here and put back at the end of the test.
  const std::string old = xb::select_codepage("UTF8");
  ASSERT_EQ(xb::call("_BEGININI", "u.ini").as_int(), 0);
  // A new file gets the UTF-8 mark on a line of its own. A section header directly behind the mark
  // would not start its line, and the profile functions would not recognise it.
  EXPECT_EQ(on_disk("u.ini"), "\xEF\xBB\xBF\r\n");
  EXPECT_TRUE(xb::call("_SETINI", "A", "x", "1").as_bool());
  xb::call("SETBEGINCOMMENT", "top");
  // The comment fills that first line behind the mark, so the mark stays at the very start and [A]
  // still begins a line.
  EXPECT_EQ(on_disk("u.ini"), "\xEF\xBB\xBF#top\r\n[A]\r\nx=1\r\n");
  EXPECT_EQ(xb::call("GETBEGINCOMMENT").as_string(), "top");
  EXPECT_EQ(xb::call("_GETINI", "A", "x", "").as_string(), "1");
  EXPECT_TRUE(xb::call("_SETINI", "A", "y", "2").as_bool());
  EXPECT_EQ(on_disk("u.ini"), "\xEF\xBB\xBF#top\r\n[A]\r\nx=1\r\ny=2\r\n");
  xb::select_codepage(old);
}

TEST_F(IniFiles, SectionListsOfAnyFileWholeAndFromTheCurrentFolder) {
  std::string text;
  // The names with their separators come to 58,895 characters, so one read into the first buffer
  // would lose the later ones.
  for (int i = 0; i < 3000; ++i) text += "[Section number " + std::to_string(i) + "]\r\nk=v\r\n";
  // Three lines, of which two count as entries: "key=a=b" is split at its first = only, "no
  // equals" is left out, and "other=" has an empty value.
  text += "[Last]\r\nkey=a=b\r\nno equals\r\nother=\r\n";
  put_file("big.ini", text);
  const auto names = xb::Array::of(xb::call("_GETSECTIONNAMES", "big.ini"));
  ASSERT_TRUE(names);
  ASSERT_EQ(names->size(), 3001U);  // past the first buffer of 32 767 characters
  EXPECT_EQ((*names)[3000].as_string(), "Last");
  const auto pairs = xb::Array::of(xb::call("_GETSECTION", "Last", "big.ini"));
  ASSERT_TRUE(pairs);
  ASSERT_EQ(pairs->size(), 2U);
  EXPECT_EQ(xb::Array::of((*pairs)[0])->item(1).as_string(), "key");
  EXPECT_EQ(xb::Array::of((*pairs)[0])->item(2).as_string(), "a=b");
  EXPECT_EQ(xb::Array::of((*pairs)[1])->item(2).as_string(), "");

  // A file that cannot be opened gives a message and an empty array, not nil, so a caller can
  // still loop over the result.
  const BoxSeen seen =
      box_of([] { EXPECT_TRUE(xb::Array::of(xb::call("_GETSECTIONNAMES", "none.ini"))->empty()); });
  EXPECT_EQ(seen.text, "Can`t open none.ini");
  EXPECT_EQ(seen.caption, "Error");
}

// These functions take the file name with each call and need no open block. Entries and sections
// are removed in steps, and each read checks what the step before has left.
TEST_F(IniFiles, TheProfileWrappers) {
  const std::string file = ".\\w.ini";
  const std::string long_value(3000, 'v');
  EXPECT_TRUE(xb::call("WRITEPRIVATEPROFILESTRING", "A", "long", long_value, file).as_bool());
  EXPECT_TRUE(xb::call("WRITEPRIVATEPROFILESTRING", "A", "gone", "1", file).as_bool());
  EXPECT_TRUE(xb::call("WRITEPRIVATEPROFILESTRING", "B", "b", "2", file).as_bool());
  // The 3,000 characters must come back whole, not cut to the size of a buffer.
  EXPECT_EQ(xb::call("GETPRIVATEPROFILESTRING", "A", "long", "", file).as_string(), long_value);
  EXPECT_EQ(xb::call("GETPRIVATEPROFILESTRING", "A", "none", "dflt", file).as_string(), "dflt");
  // A value that is no text deletes the entry, an entry that is none the section.
  EXPECT_TRUE(xb::call("WRITEPRIVATEPROFILESTRING", "A", "gone", xb::Value(), file).as_bool());
  EXPECT_EQ(xb::call("GETPRIVATEPROFILESTRING", "A", "gone", "x", file).as_string(), "x");
  EXPECT_TRUE(xb::call("WRITEPRIVATEPROFILESTRING", "B", xb::Value(), xb::Value(), file).as_bool());
  // Deleting section B took its entry along, so A is the only name left.
  const auto names = xb::Array::of(xb::call("_GETPRIVATEPROFILESECTIONNAMES", file));
  ASSERT_TRUE(names);
  ASSERT_EQ(names->size(), 1U);
  EXPECT_EQ((*names)[0].as_string(), "A");
  // The names of a section's entries, NUL-separated, when no entry is named.
  EXPECT_EQ(xb::call("GETPRIVATEPROFILESTRING", "A", xb::Value(), "", file).as_string(),
            std::string("long\0", 5));
  // This was the last entry, as "gone" is deleted already. The section is then empty but still
  // exists until it is deleted itself.
  xb::call("DELINIENTRY", "A", "long", file);
  EXPECT_TRUE(xb::Array::of(xb::call("_GETPRIVATEPROFILESECTION", "A", file))->empty());
  xb::call("DELINISECTION", "A", file);
  EXPECT_TRUE(xb::Array::of(xb::call("_GETPRIVATEPROFILESECTIONNAMES", file))->empty());
}

}  // namespace
}  // namespace velmora
