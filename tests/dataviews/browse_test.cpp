/*
 * Runs browse controls on a DBF table in a live window and checks what the list view, the work
 * area and the file on disk hold afterwards. A test writes STOCK.DBF with make_table, opens it in
 * a shared area and then defines the browse, mostly through show; the area has to be open by then,
 * because the browse refers to it by alias. The form is activated without waiting, so the test
 * body goes on and pumps messages itself. Clicks and keys take effect through the message queue,
 * hence the waits with pump_until before a result is read. A second alias on the same file plays
 * another user.
 */
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "program_loop.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// A table of names and quantities, shared, so that a second area is a second user.
void make_table(int records) {
  // Each field is given as name, type, width and decimals.
  const xb::Value structure = xb::Value::array(
      {xb::Value::array({"NAME", "C", 10, 0}), xb::Value::array({"QTY", "N", 5, 0})});
  ASSERT_TRUE(xb::db_create("STOCK.DBF", structure));
  ASSERT_TRUE(xb::db_use_area({.new_area = true, .file = "STOCK.DBF", .alias = "MAKE"}));
  const char* names[] = {"pear", "apple", "fig", "kiwi", "date", "lime"};
  for (int i = 0; i < records; ++i) {
    ASSERT_TRUE(xb::db_append());
    // Names repeat every six records and get the index from the seventh on, so they stay distinct:
    // record 7 is "pear6". The first six quantities are 0, 7, 4, 1, 8 and 5, which the tests below
    // count on.
    xb::field_put(1, std::string(names[i % 6]) + (i >= 6 ? std::to_string(i) : ""));
    xb::field_put(2, (i * 7) % 10);
  }
  // The area used for filling is closed, so that the tests open the file anew under their own
  // alias and mode.
  xb::db_close_area();
}

// A 16 by 16 bitmap file of one colour.
void write_bitmap(const char* file, COLORREF colour) {
  // 54 bytes of headers (14 + 40), then the pixels. A row takes 16 * 3 = 48 bytes, already a
  // multiple of 4, so no padding is needed.
  std::string bytes(54 + 16 * 16 * 3, '\0');
  // Writes a number with its low byte first, as the bitmap format wants it.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bytes.size()));
  // Where the pixels start, then the size of the info header, the width and the height. Bytes 26
  // and 28 are the planes and the bits per pixel; what stays zero means, among other things, no
  // compression.
  put32(10, 54);
  put32(14, 40);
  put32(18, 16);
  put32(22, 16);
  bytes[26] = 1;
  bytes[28] = 24;
  for (std::size_t p = 54; p < bytes.size(); p += 3) {
    // A bitmap file stores a pixel as blue, green, red.
    bytes[p] = static_cast<char>(GetBValue(colour));
    bytes[p + 1] = static_cast<char>(GetGValue(colour));
    bytes[p + 2] = static_cast<char>(GetRValue(colour));
  }
  std::FILE* f = std::fopen(file, "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

class BrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    // Set before each test, so that the key presses run under the same setting whatever ran
    // earlier.
    slot(Slot::extended_navigation) = false;
  }
  // Every call opens a new area, with its own record pointer and locks, and leaves it selected.
  static void open_table(const char* alias = "STOCK") {
    ASSERT_TRUE(
        xb::db_use_area({.new_area = true, .file = "STOCK.DBF", .alias = alias, .shared = true}));
  }
  static Control browse(const char* name = "Browse_1") { return control_named(name, "Form_1"); }
  static HWND list(const char* name = "Browse_1") { return to_handle<HWND>(browse(name).handle()); }
  static std::string text(int row, int col, const char* name = "Browse_1") {
    char buffer[64] = {};
    // Rows and columns count from one in the tests and from zero in the list view. The text is
    // trimmed because character fields are padded with blanks.
    ListView_GetItemText(list(name), row - 1, col - 1, buffer, sizeof buffer);
    return std::string(xb::all_trim(buffer));
  }
  // Fills in just what the caller left out, so a test states only the options it is about.
  static void show(BrowseOptions o) {
    define_window({.name = "Form_1", .title = "Stock", .width = 600, .height = 360, .main = true});
    o.col = o.col.value_or(10);
    o.row = o.row.value_or(10);
    o.width = o.width.value_or(270);
    o.height = o.height.value_or(300);
    o.work_area = o.work_area.empty() ? "STOCK" : o.work_area;
    if (o.name.empty()) o.name = "Browse_1";
    define_browse(o);
    end_window();
    // With no_wait the call returns while the form is open; otherwise the test body would not go
    // on until the form closed.
    activate_window({"Form_1"}, /*no_wait=*/true);
  }
  static POINT header_point(int col) { return test::header_point(list(), col); }
  // Without a further argument the call only reads the arrow: 1 for ascending, -1 for descending,
  // 0 for none.
  static int arrow(int col) {
    return xb::call("LISTVIEW_SETSORTHEADER", browse().handle(), col).as_int();
  }
  // The deleted flags of the file as another program reads them: one byte before each record.
  static std::string deleted_flags() {
    // In a DBF header, bytes 8 and 9 hold the header's length and bytes 10 and 11 the record's,
    // low byte first. The casts to unsigned char keep bytes above 127 from turning negative.
    const std::string bytes = test::read_file("STOCK.DBF");
    const auto header =
        static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
    const auto length =
        static_cast<unsigned char>(bytes[10]) | (static_cast<unsigned char>(bytes[11]) << 8);
    std::string flags;
    // A record here is 1 + 10 + 5 = 16 bytes and starts with its flag, a blank or '*'. The bound
    // leaves out an end-of-file byte after the last record, as no full record fits there.
    for (std::size_t at = header; at + length <= bytes.size(); at += length) flags += bytes[at];
    return flags;
  }
};

TEST_F(BrowseTest, HeaderClicksSortUpThenDownAndTheArrowMovesWithTheColumn) {
  make_table(6);
  open_table();
  xb::call("SETNETDELAY", 0.5);
  show({.headers = {"Name", "Qty"},
        .widths = {120, 80},
        .fields = {"NAME", "QTY"},
        .column_sort = xb::Value::array()});
  ASSERT_EQ(text(1, 1), "pear");
  test::click(list());
  ASSERT_TRUE(test::pump_until([&] { return test::has_focus(list()); }));
  // The page starts at the selected record after a sort; Home shows the order from its top.
  auto sort_and_home = [&](int col) {
    test::click(header_point(col));
    ASSERT_TRUE(test::pump_until([&] { return arrow(col) != 0; }));
    SetFocus(list());
    test::press_keys({VK_HOME});
  };
  sort_and_home(1);
  ASSERT_TRUE(test::pump_until([&] { return text(1, 1) == "apple"; }));
  EXPECT_EQ(arrow(1), 1);
  EXPECT_EQ(text(2, 1), "date");
  test::click(header_point(1));
  ASSERT_TRUE(test::pump_until([&] { return arrow(1) == -1; }));
  test::press_keys({VK_HOME});
  ASSERT_TRUE(test::pump_until([&] { return text(1, 1) == "pear"; }));
  sort_and_home(2);
  ASSERT_TRUE(test::pump_until([&] { return text(1, 2) == "0"; }));
  EXPECT_EQ(arrow(1), 0);
  EXPECT_EQ(arrow(2), 1);
  // Editing a key moves its row; the orders live in memory, no index file appears.
  xb::db_select_area("STOCK");
  xb::db_goto(1);  // pear, 0
  ASSERT_TRUE(xb::db_rlock());
  // 9 is above the largest quantity, 8, so in the ascending order pear moves from the first row to
  // the last. On a shared table the record must be locked before it is written.
  xb::field_put(2, 9);
  xb::db_commit();
  xb::db_runlock();
  xb::call("_BROWSEREFRESH", "Browse_1", "Form_1");
  test::press_keys({VK_END});
  ASSERT_TRUE(test::pump_until([&] { return text(ListView_GetItemCount(list()), 1) == "pear"; }));
  bool any_index = false;
  for (const auto& f : std::filesystem::directory_iterator("."))
    any_index |= f.path().extension() == ".ntx" || f.path().extension() == ".NTX";
  EXPECT_FALSE(any_index);
  test::save_screenshot("browse_sorted.png", FindWindowA("QVL_FORM_Form_1", nullptr));
}

TEST_F(BrowseTest, OneKeyMovesOneRowAndADefinitionValueIsSelected) {
  make_table(1000);
  open_table();
  // The value is a record number. With 1000 records, 500 lies well beyond the first page, so the
  // browse has to load the page around it.
  show({.fields = {"NAME", "QTY"}, .value = 500});
  EXPECT_EQ(xb::call("_BROWSEGETVALUE", "Browse_1", "Form_1").as_int(), 500);
  test::click(list());
  ASSERT_TRUE(test::pump_until([&] { return test::has_focus(list()); }));
  test::press_keys({VK_HOME});
  ASSERT_TRUE(test::pump_until(
      [&] { return xb::call("_BROWSEGETVALUE", "Browse_1", "Form_1").as_int() == 1; }));
  // Three presses from record 1 must end at exactly 4; a key that is lost or handled twice shows
  // up here.
  for (int i = 0; i < 3; ++i) test::press_keys({VK_DOWN});
  ASSERT_TRUE(test::pump_until(
      [&] { return xb::call("_BROWSEGETVALUE", "Browse_1", "Form_1").as_int() == 4; }));
  test::press_keys({VK_END});
  ASSERT_TRUE(test::pump_until(
      [&] { return xb::call("_BROWSEGETVALUE", "Browse_1", "Form_1").as_int() == 1000; }));
}

TEST_F(BrowseTest, RowImagesComeFromTheFirstColumnWhichShowsNoText) {
  make_table(6);
  open_table();
  write_bitmap("NO.BMP", RGB(255, 0, 0));
  write_bitmap("YES.BMP", RGB(0, 0, 255));
  show({.headers = {"", "Name"},
        .widths = {4, 100},
        .fields = {"QTY > 4", "NAME"},
        .images = {"NO.BMP", "YES.BMP"}});
  // The column was defined 4 wide and grows to hold the 16 pixel images.
  EXPECT_GE(ListView_GetColumnWidth(list(), 0), 16);
  EXPECT_EQ(text(1, 1), "");
  EXPECT_EQ(text(1, 2), "pear");
  for (int row = 1; row <= 6; ++row) {
    LVITEMA item{LVIF_IMAGE, row - 1};
    ListView_GetItem(list(), &item);
    xb::db_select_area("STOCK");
    xb::db_goto(row);
    // False picks the first image and true the second. With quantities 0, 7, 4, 1, 8, 5, rows 2, 5
    // and 6 get image 1; 4 itself is not above 4. Row and record numbers agree because no order is
    // set.
    EXPECT_EQ(item.iImage, xb::field_get(2).as_int() > 4 ? 1 : 0) << row;
  }
}

TEST_F(BrowseTest, DeleteAskedAndAnsweredYesMarksTheRecordOnDisk) {
  make_table(6);
  open_table();
  show({.fields = {"NAME", "QTY"}, .allow_delete = true});
  test::click(list());
  ASSERT_TRUE(test::pump_until([&] { return test::has_focus(list()); }));
  xb::call("_BROWSESETVALUE", "Browse_1", "Form_1", 2, xb::Value(), 2);
  // The list view counts from zero, so index 1 is the second row.
  ASSERT_EQ(ListView_GetNextItem(list(), -1, LVNI_SELECTED), 1);
  {
    // Has to exist before the key is pressed, since the question box waits for an answer in a loop
    // of its own.
    test::MessageBoxAnswer yes(IDYES);
    test::press_keys({VK_DELETE});
    ASSERT_TRUE(test::pump_until([&] { return yes.answered(); }));
    EXPECT_EQ(yes.text(), "Are you sure ?");
    EXPECT_EQ(yes.caption(), "Delete Record");
  }
  // One flag for each of the six records. Deleting only marks the second one; it stays in the
  // file.
  EXPECT_EQ(deleted_flags(), " *    ");
  EXPECT_FALSE(xb::call("ISLOCKED", 2).as_bool());  // the delete's lock is let go
}

TEST_F(BrowseTest, DeleteOfARecordAnotherUserLocksSaysSoAndChangesNothing) {
  make_table(6);
  open_table();
  open_table("OTHER");
  // The area just opened is the selected one, so the move and the lock belong to OTHER, not to the
  // browse's STOCK.
  xb::db_goto(1);
  ASSERT_TRUE(xb::db_rlock());
  xb::call("SETNETDELAY", 0.25);
  show({.fields = {"NAME", "QTY"}, .allow_delete = true});
  xb::call("LISTVIEW_SETCURSEL", browse().handle(), 1);
  {
    test::MessageBoxAnswer ok(IDOK);
    // A direct call returns only after its box is closed, so the answer can be checked at once,
    // without pumping.
    xb::call("_BROWSEDELETE", "Browse_1", "Form_1");
    EXPECT_TRUE(ok.answered());
    EXPECT_EQ(ok.text(), "Record Is Being Edited By Another User");
    EXPECT_EQ(ok.caption(), "Delete Record");
  }
  EXPECT_EQ(deleted_flags(), "      ");
  // Unlocking acts on the selected area, so the one holding the lock is selected first.
  xb::db_select_area("OTHER");
  xb::db_runlock();
  xb::call("_BROWSEDELETE", "Browse_1", "Form_1");  // once it is free, the delete succeeds
  EXPECT_EQ(deleted_flags(), "*     ");
}

TEST_F(BrowseTest, ReadOnlyTablesAndEmptyTablesRefuseQuietly) {
  make_table(3);
  ASSERT_TRUE(xb::db_use_area({.new_area = true,
                               .file = "STOCK.DBF",
                               .alias = "STOCK",
                               .shared = true,
                               .read_only = true}));
  show({.fields = {"NAME", "QTY"}, .allow_delete = true});
  xb::call("LISTVIEW_SETCURSEL", browse().handle(), 1);
  xb::call("_BROWSEDELETE", "Browse_1", "Form_1");  // no error, no change
  EXPECT_EQ(deleted_flags(), "   ");
  // A filter that hides every record loads no row at all.
  xb::db_select_area("STOCK");
  // The three quantities are 0, 7 and 4, so the filter matches nothing. Refresh, Home and End must
  // then all cope with having no record to go to.
  xb::db_set_filter(std::nullopt, "QTY > 100");
  xb::call("_BROWSEREFRESH", "Browse_1", "Form_1");
  xb::call("_BROWSEHOME", "Browse_1", "Form_1");
  xb::call("_BROWSEEND", "Browse_1", "Form_1");
  EXPECT_EQ(ListView_GetItemCount(list()), 0);
}

TEST_F(BrowseTest, AltAInTwoBrowsesOnOneSharedTableAppendsTwoRecords) {
  make_table(3);
  open_table();
  open_table("SECOND");
  define_window(
      {.name = "Form_1", .title = "Two users", .width = 600, .height = 360, .main = true});
  define_browse({.name = "Browse_1",
                 .col = 10,
                 .row = 10,
                 .width = 270,
                 .height = 300,
                 .fields = {"NAME", "QTY"},
                 .work_area = "STOCK",
                 .allow_append = true});
  define_browse({.name = "Browse_2",
                 .col = 300,
                 .row = 10,
                 .width = 270,
                 .height = 300,
                 .fields = {"NAME", "QTY"},
                 .work_area = "SECOND",
                 .allow_append = true});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  for (const char* name : {"Browse_1", "Browse_2"}) {
    test::click(list(name));
    ASSERT_TRUE(test::pump_until([&] { return test::has_focus(list(name)); }));
    // The two keys go down together, as Alt+A, to the list that has just got the focus.
    test::press_keys({VK_MENU, 'A'});
  }
  // The 3 records made at the start plus one from each browse.
  ASSERT_TRUE(test::pump_until([&] { return xb::rec_count() == 5; }));
  const int first = static_cast<int>(browse("Browse_1").value().as_int());
  const int second = static_cast<int>(browse("Browse_2").value().as_int());
  // Either browse may get record 4 and the other 5; what counts is that they do not share one.
  EXPECT_NE(first, second);
  EXPECT_GE(first, 4);
  EXPECT_GE(second, 4);
  // Each new record is its own browse's selected row.
  EXPECT_EQ(xb::call("_BROWSEGETVALUE", "Browse_1", "Form_1").as_int(), first);
}

TEST_F(BrowseTest, AComputedColumnIsNotEditedAndAWhenRefusalLetsTheLockGo) {
  make_table(3);
  open_table();
  int whens = 0;
  show({.fields = {"QTY*2", "NAME"},
        .lock = true,
        .allow_edit = true,
        .when = xb::Array{xb::Value(), xb::Block([&] {
                                         ++whens;
                                         return false;
                                       }).value()}});
  xb::call("LISTVIEW_SETCURSEL", browse().handle(), 1);
  SetFocus(list());
  ASSERT_TRUE(test::pump_until([&] { return test::has_focus(list()); }));
  test::MessageBoxAnswer ok(IDOK);
  // A single Enter goes through both columns: the computed one brings up the message, then the
  // condition of NAME is asked and refuses.
  test::press_for_the_loop(VK_RETURN);
  ASSERT_TRUE(test::run_until([&] { return whens == 1; }));
  EXPECT_TRUE(ok.answered());
  EXPECT_EQ(ok.text(), "Edit of this field is not supported.");
  xb::db_select_area("STOCK");
  // Refused edits must leave no lock behind, neither on the first record nor anywhere in the
  // area's lock list.
  EXPECT_FALSE(xb::call("ISLOCKED", 1).as_bool());
  EXPECT_TRUE(xb::db_rlock_list().empty());
}

}  // namespace
}  // namespace velmora
