/*
 * Drives grid controls in a live window and compares two views of them: the list view itself and
 * the record that the toolkit keeps for the control. Most tests go through open, which defines
 * Grid_1 on Form_1 and activates the form without waiting; the helpers look the grid up by those
 * two names. Clicks and keys work through the message queue, so their effect is awaited with
 * pump_until, while the result of a direct call can be read at once. Toolkit calls count rows and
 * columns from one and list view calls from zero, so the same row appears below with two different
 * numbers.
 */
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/win32.hpp"
#include "program_loop.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"
#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

xb::Value row_of(std::initializer_list<xb::Value> cells) { return xb::Array(cells); }

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_toolkit();
    slot(Slot::extended_navigation) = false;
  }
  static Control grid() { return control_named("Grid_1", "Form_1"); }
  static HWND list() { return to_handle<HWND>(grid().handle()); }
  // Asks the toolkit, not the list view. A number comes back as text padded on the left to ten
  // characters, so comparisons either include the blanks or trim them.
  static std::string cell(int row, int col) {
    return xb::call("_GETGRIDCELLVALUE", "Grid_1", "Form_1", row, col).to_std_string();
  }
  // The whole column from top to bottom, to compare the order of the rows in one step.
  static std::vector<std::string> column(int col) {
    std::vector<std::string> texts;
    const int rows = ListView_GetItemCount(list());
    for (int r = 1; r <= rows; ++r) texts.push_back(cell(r, col));
    return texts;
  }
  // Reads an element of the control's own record, counted from one. The tests use 1 for the
  // current row, 17 for the current column and 22 for the matrix of back colours.
  static xb::Value record(int n) { return xb::Array::of(grid().type_record())->item(n); }
  static void open(GridOptions o) {
    define_window({.name = "Form_1", .title = "Grid", .width = 500, .height = 400, .main = true});
    // Name and position are overwritten whatever the caller gave; the width and height are set
    // only if left out.
    o.name = "Grid_1";
    o.col = 10;
    o.row = 10;
    if (!o.width) o.width = 460;
    if (!o.height) o.height = 300;
    define_grid(o);
    end_window();
    activate_window({"Form_1"}, /*no_wait=*/true);
  }
  // A point of a header item; clicks in a row go to points apart, so that two are never taken
  // for a double click.
  static POINT header_point(int col) { return test::header_point(list(), col); }
  // Gives 0 for a column without an arrow, 1 for ascending and 2 for descending. The image index
  // counts only while HDF_IMAGE is set, and the added 1 keeps image 0 apart from no image.
  static int header_image(int col) {
    HDITEMA item{HDI_FORMAT | HDI_IMAGE};
    SendMessageA(ListView_GetHeader(list()), HDM_GETITEMA, col - 1,
                 reinterpret_cast<LPARAM>(&item));
    return (item.fmt & HDF_IMAGE) ? item.iImage + 1 : 0;
  }
  static std::vector<long long> numbers_selected() {
    std::vector<long long> rows;
    if (auto a = xb::Array::of(xb::call("LISTVIEWGETMULTISEL", grid().handle())))
      for (const xb::Value& v : *a) rows.push_back(v.as_int());
    return rows;
  }
  // Runs the body and gives the description of the error it raised, or an empty string if it
  // raised none.
  static std::string fatal_text(const std::function<void()>& body) {
    const xb::Outcome out = xb::catch_errors(body);
    return out.broke ? xb::error_info(out.error).description : std::string();
  }
};

TEST_F(GridTest, HeadersAndWidthsComeFromTheRowsAndAColumnEmptiesTheGrid) {
  open({.items = xb::Array{row_of({"a", 1}), row_of({"b", 2})}});
  // No headers or widths were given, so the two cells of a row decide the number of columns, with
  // numbered titles and a width of 150.
  EXPECT_EQ(xb::Array::of(grid().page_map())->item(2).to_std_string(), "Column 2");
  EXPECT_EQ(ListView_GetColumnWidth(list(), 0), 150);
  EXPECT_EQ(cell(2, 2), "         2");  // numbers become their text, as HB_VALTOSTR writes it
  // A column that does not exist is answered with -1, and setting its width with false; neither
  // raises an error.
  EXPECT_EQ(xb::call("_GETCOLUMNWIDTH", "Grid_1", "Form_1", 9).as_int(), -1);
  EXPECT_FALSE(xb::call("_SETCOLUMNWIDTH", "Grid_1", "Form_1", 9, 10).as_bool());
  xb::call("_ADDGRIDCOLUMN", "Grid_1", "Form_1", 2, "Middle", 80);
  // The old rows have two cells and would not fit three columns, so the grid is emptied.
  EXPECT_EQ(ListView_GetItemCount(list()), 0);
  EXPECT_EQ(xb::call("LISTVIEW_GETCOLUMNCOUNT", grid().handle()).as_int(), 3);
  // A row of the new size fits; one of the old size is refused.
  xb::call("_ADDGRIDROW", "Grid_1", "Form_1", row_of({"x", "y", "z"}));
  EXPECT_EQ(cell(1, 2), "y");
  EXPECT_EQ(fatal_text([] { xb::call("_ADDGRIDROW", "Grid_1", "Form_1", row_of({"x"})); }),
            "Grid.AddItem: Item size mismatch.");
  // The grid holds one row at this point, as the row refused above was not added, so position 5 is
  // out of range.
  EXPECT_EQ(fatal_text([] {
              xb::call("_ADDGRIDROW", "Grid_1", "Form_1", row_of({"x", "y", "z"}), 5);
            }),
            "Grid.AddItem (nRowIndex = 5): Invalid nRowIndex.");
  xb::call("_DELETEGRIDCOLUMN", "Grid_1", "Form_1", 1);
  EXPECT_EQ(xb::call("LISTVIEW_GETCOLUMNCOUNT", grid().handle()).as_int(), 2);
  // Columns after the deleted one move down by one, so the second is now the first.
  EXPECT_EQ(xb::Array::of(grid().page_map())->item(1).to_std_string(), "Middle");
}

TEST_F(GridTest, ColourBlocksFillAMatrixPaintedOnTheCells) {
  xb::Array rows;
  for (int i = 1; i <= 4; ++i) rows.push_back(row_of({"r" + std::to_string(i), i, "x"}));
  // The second argument is the row number: even rows are white, odd rows green.
  const xb::Value stripe = xb::Block([](xb::Args a) -> xb::Value {
                             return a[1].as_int() % 2 == 0 ? xb::Value::array({255, 255, 255})
                                                           : xb::Value::array({204, 226, 204});
                           }).value();
  open({.headers = {"A", "B", "C"},
        .widths = {80, 80, 80},
        .items = rows,
        .dynamic_back_color = xb::Array{stripe, stripe, stripe}});
  const auto matrix = xb::Array::of(record(22));
  ASSERT_TRUE(matrix);
  ASSERT_EQ(matrix->size(), 4u);
  EXPECT_EQ(xb::Array::of(matrix->item(1))->size(), 3u);
  // Each cell holds its colour packed into one number, with red in the low byte: 204 + 57856 +
  // 13369344 = 13427404.
  EXPECT_EQ(xb::Array::of(matrix->item(1))->item(2).as_int(), 204 + 226 * 256 + 204 * 65536);
  EXPECT_EQ(xb::Array::of(matrix->item(2))->item(3).as_int(), 0xFFFFFF);
  // Row 3 (not selected) shows its stripe on the screen.
  RECT r{};
  // Index 2 is row 3. The pixel is taken 60 to the right, inside the first column of 80 and past
  // its short text.
  ListView_GetItemRect(list(), 2, &r, LVIR_BOUNDS);
  ASSERT_TRUE(test::pump_until([&] {
    return test::pixel_at(list(), r.left + 60, (r.top + r.bottom) / 2) == RGB(204, 226, 204);
  }));
  test::save_screenshot("grid_colours.png", FindWindowA("QVL_FORM_Form_1", nullptr));
}

TEST_F(GridTest, HeaderClicksSortUpDownUpAndTicksStayWithTheirRows) {
  open({.headers = {"Name", "Qty", "Fixed"},
        .widths = {120, 80, 80},
        .items =
            xb::Array{row_of({"pear", 3, "p"}), row_of({"apple", 1, "a"}), row_of({"fig", 2, "f"})},
        .checkboxes = true,
        .column_sort = xb::Array{1, 1, 0}});
  // Before any sort no column shows an arrow.
  EXPECT_EQ(header_image(1), 0);
  EXPECT_EQ(header_image(2), 0);
  ListView_SetCheckState(list(), 0, TRUE);  // "pear" is ticked
  test::click(header_point(1));
  ASSERT_TRUE(test::pump_until([&] { return cell(1, 1) == "apple"; }));
  EXPECT_EQ(column(1), (std::vector<std::string>{"apple", "fig", "pear"}));
  EXPECT_EQ(header_image(1), 1);
  // "pear" was ticked in the first row and is now the last of three, so the tick must be at index
  // 2 and gone from index 0. The descending sort below brings both back to the top.
  EXPECT_TRUE(ListView_GetCheckState(list(), 2));
  EXPECT_FALSE(ListView_GetCheckState(list(), 0));
  test::click(header_point(1));
  ASSERT_TRUE(test::pump_until([&] { return cell(1, 1) == "pear"; }));
  EXPECT_EQ(header_image(1), 2);
  EXPECT_TRUE(ListView_GetCheckState(list(), 0));
  test::click(header_point(2));
  ASSERT_TRUE(test::pump_until([&] { return cell(1, 2) == "         1"; }));
  EXPECT_EQ(header_image(1), 0);  // the arrow moved with the column
  EXPECT_EQ(header_image(2), 1);
  test::click(header_point(3));  // sort type 0: not sortable
  // Nothing is expected to change, so there is no state to wait for; the queue is just emptied so
  // that the click has been handled.
  test::pump_pending();
  // Still the order by quantity, 1, 2, 3, from the click before.
  EXPECT_EQ(column(3), (std::vector<std::string>{"a", "f", "p"}));
  test::save_screenshot("grid_sorted.png", FindWindowA("QVL_FORM_Form_1", nullptr));
}

TEST_F(GridTest, AColumnOfMixedKindsSortsWithoutAnError) {
  open({.headers = {"Mixed"},
        .widths = {120},
        .items = xb::Array{row_of({"b"}), row_of({"a"}), row_of({"c"})},
        .column_controls = xb::Array{xb::Value::array({"TEXTBOX", "CHARACTER"})},
        .column_sort = xb::Array{1}});
  // Puts a number among texts, replacing "a", so the sort has to compare values of two kinds.
  xb::call("_SETGRIDCELLVALUE", "Grid_1", "Form_1", 2, 1, 7);
  // Sorting by a direct call lets an error reach fatal_text instead of arising inside a message
  // handler.
  EXPECT_EQ(fatal_text([] { xb::call("QVL_SORTCOLUMN", 1); }), "");
}

// Only the cells on the screen are ever asked for; End shows the last of a million rows.
TEST_F(GridTest, AVirtualGridOfAMillionRowsAsksOnlyForVisibleCells) {
  int asked = 0;
  open({.headers = {"Row", "Twice"},
        .widths = {120, 120},
        .virtual_grid = true,
        .on_query_data =
            [&] {
              // The grid stores no cells: it names a row and a column in two slots, and this block
              // leaves the answer in a third.
              ++asked;
              const long long r = slot(Slot::this_query_row_index).as_int();
              slot(Slot::this_query_data) =
                  slot(Slot::this_query_col_index).as_int() == 1 ? xb::Value(r) : xb::Value(r * 2);
            },
        .item_count = 1000000});
  ASSERT_TRUE(test::pump_until([&] { return asked > 0; }));
  test::pump_pending();
  const int per_page = ListView_GetCountPerPage(list());
  // Room for two paints of two columns, each with two rows more than a page. With 15 rows a page
  // that is 68 questions, against two million cells.
  EXPECT_LE(asked, 2 * 2 * (per_page + 2));
  SetFocus(list());
  // Gives the first row the focus, so that End has a row to start from.
  ListView_SetItemState(list(), 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  test::press_keys({VK_END});
  ASSERT_TRUE(test::pump_until([&] { return ListView_GetTopIndex(list()) > 999000; }));
  char text[32] = {};
  ListView_GetItemText(list(), 999999, 1, text, sizeof text);
  // Index 999999 is row 1000000, and twice that fills 7 of the ten characters.
  EXPECT_STREQ(text, "   2000000");
  EXPECT_EQ(slot(Slot::this_query_row_index).as_int(), 0);  // the query slots are reset
}

TEST_F(GridTest, CellNavigationMovesTheCurrentCellOneStepAKeyAndKeepsLockedColumns) {
  xb::Array rows;
  for (int i = 1; i <= 30; ++i)
    rows.push_back(row_of({std::to_string(i), "b", "c", "d", "e", "f"}));
  int changes = 0;
  open({.headers = {"Id", "B", "C", "D", "E", "F"},
        .widths = {60, 140, 140, 140, 140, 140},
        .items = rows,
        .on_change = [&] { ++changes; },
        .cell_navigation = true,
        .lock_columns = 1});
  RECT first{};
  ListView_GetItemRect(list(), 0, &first, LVIR_BOUNDS);
  // 20 to the right lies within the first column, 60 wide, so the click makes row 1, column 1
  // current. The point is then converted, as the click takes screen coordinates.
  POINT p{first.left + 20, (first.top + first.bottom) / 2};
  ClientToScreen(list(), &p);
  test::click(p);
  ASSERT_TRUE(test::pump_until([&] { return test::has_focus(list()) && record(1).as_int() == 1; }));
  test::press_keys({VK_DOWN});
  test::press_keys({VK_DOWN});
  ASSERT_TRUE(test::pump_until([&] { return record(1).as_int() == 3; }));
  // The columns are 760 wide in all and the grid is 460, so on the way from column 1 to 5 it has
  // to make room.
  for (int i = 0; i < 4; ++i) test::press_keys({VK_RIGHT});
  ASSERT_TRUE(test::pump_until([&] { return record(17).as_int() == 5; }));
  EXPECT_GT(ListView_GetColumnWidth(list(), 0), 0);  // the locked column stays
  EXPECT_EQ(ListView_GetColumnWidth(list(), 3), 0);  // the ones passed make room
  test::press_keys({VK_RIGHT});
  test::press_keys({VK_RIGHT});  // at the last column: nothing
  ASSERT_TRUE(test::pump_until([&] { return record(17).as_int() == 6; }));
  // Taken once the current cell is at the last column, so that a further Right that moves nothing
  // must not count as a change.
  const int before = changes;
  test::press_keys({VK_RIGHT});
  test::pump_pending();
  EXPECT_EQ(changes, before);
  test::press_keys({VK_LEFT});
  ASSERT_TRUE(test::pump_until([&] { return record(17).as_int() == 5; }));
  EXPECT_EQ(ListView_GetColumnWidth(list(), 4), 140);  // its defined width comes back
  test::press_keys({VK_END});
  ASSERT_TRUE(test::pump_until([&] { return record(1).as_int() == 30; }));
  test::save_screenshot("grid_navigation.png", FindWindowA("QVL_FORM_Form_1", nullptr));
}

TEST_F(GridTest, RowMoversStayWithinTheRows) {
  xb::Array rows;
  for (int i = 1; i <= 50; ++i) rows.push_back(row_of({std::to_string(i)}));
  open({.headers = {"N"}, .widths = {100}, .items = rows, .multi_select = true});
  const xb::Value h = grid().handle();
  xb::call("LISTVIEW_SETCURSEL", h, 1);
  xb::call("_GRIDPRIOR", "Grid_1", "Form_1");
  // Already at the first row, so there is no move. The grid allows several selected rows, yet each
  // mover must leave exactly one; the whole list is compared for that reason.
  EXPECT_EQ(numbers_selected(), (std::vector<long long>{1}));
  xb::call("_GRIDEND", "Grid_1", "Form_1");
  EXPECT_EQ(numbers_selected(), (std::vector<long long>{50}));
  xb::call("_GRIDPGDN", "Grid_1", "Form_1");
  // Paging down from the last row stays there instead of running past the end.
  EXPECT_EQ(numbers_selected(), (std::vector<long long>{50}));
  xb::call("_GRIDHOME", "Grid_1", "Form_1");
  EXPECT_EQ(numbers_selected(), (std::vector<long long>{1}));
  xb::call("_GRIDNEXT", "Grid_1", "Form_1");
  EXPECT_EQ(numbers_selected(), (std::vector<long long>{2}));
}

TEST_F(GridTest, AValueBlockEditsWithoutAWindowAndTellsOfTheChange) {
  std::vector<long long> told;
  // The outer block returns a pair whose second part computes the new value from the old cell. The
  // cell 4 arrives as padded text, is trimmed and read as a number, and 5 goes back.
  const xb::Value spec =
      xb::Block([](xb::Args) -> xb::Value {
        return xb::Value::array({0, xb::Block([](xb::Args a) -> xb::Value {
                                      // A value block's cell is read back as its text.
                                      return xb::val(xb::all_trim(a[0].to_std_string())).as_int() +
                                             1;
                                    }).value()});
      }).value();
  open({.headers = {"Count"},
        .widths = {100},
        .items = xb::Array{row_of({4})},
        .allow_edit = true,
        .column_controls =
            xb::Array{xb::Value::array({"DYNAMIC", spec, xb::Block([&](xb::Args a) -> xb::Value {
                                                           told.push_back(a[0].as_int());
                                                           return {};
                                                         }).value()})}});
  xb::call("LISTVIEW_SETCURSEL", grid().handle(), 1);
  SetFocus(list());
  ASSERT_TRUE(test::pump_until([&] { return test::has_focus(list()); }));
  test::press_for_the_loop(VK_RETURN);
  ASSERT_TRUE(test::run_until([&] { return xb::all_trim(cell(1, 1)) == "5"; }));
  // The column's last block is told the new value, and told once.
  EXPECT_EQ(told, (std::vector<long long>{5}));
}

TEST_F(GridTest, NumbersReadFromCellTexts) {
  // The SP function reads a dot as the thousands mark and a comma as the decimal one, so "1.000"
  // is a thousand; the other reads them the opposite way. Brackets, a trailing DB and a minus sign
  // each make the number negative.
  const struct {
    const char* function;
    const char* text;
    double number;
  } cases[] = {
      {"GETNUMFROMCELLTEXTSP", "(1.234,50)", -1234.5},
      {"GETNUMFROMCELLTEXT", "12.5 DB", -12.5},
      {"GETNUMFROMCELLTEXT", "$1,234.75", 1234.75},
      {"GETNUMFROMCELLTEXTSP", "1.000", 1000},
      {"GETNUMFROMCELLTEXT", "-7", -7},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(xb::call(c.function, c.text).as_double(), c.number) << c.text;
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(GridTest, WithoutAPlaceAGridAndATreeAreBandsOfTheSplitBox) {
  define_window({.name = "Form_1", .title = "Bands", .width = 500, .height = 400, .main = true});
  const HWND box = to_handle<HWND>(xb::call("_DEFINESPLITBOX", "Form_1", false, false));
  // No column or row is given, and the split box is still open, so the grid becomes a band of it.
  // Both controls must be defined before _ENDSPLITBOX.
  define_grid({.name = "Grid_1", .width = 200, .height = 120, .headers = {"A"}, .widths = {80}});
  EXPECT_EQ(SendMessageA(box, RB_GETBANDCOUNT, 0, 0), 1);
  define_tree({.name = "Tree_1", .width = 150, .height = 120});
  EXPECT_EQ(SendMessageA(box, RB_GETBANDCOUNT, 0, 0), 2);
  define_tree_item("leaf");
  end_tree();
  xb::call("_ENDSPLITBOX");
  end_window();
  ASSERT_TRUE(IsWindow(box));
  ASSERT_EQ(SendMessageA(box, RB_GETBANDCOUNT, 0, 0), 2);
  REBARBANDINFOA band{};
  // The control reads the structure by its stated size, so this has to be filled in first. The
  // mask asks for the child window alone.
  band.cbSize = sizeof band;
  band.fMask = RBBIM_CHILD;
  SendMessageA(box, RB_GETBANDINFOA, 0, reinterpret_cast<LPARAM>(&band));
  // Bands keep the order of definition: the grid is band 0 and the tree band 1.
  EXPECT_EQ(band.hwndChild, list());
  SendMessageA(box, RB_GETBANDINFOA, 1, reinterpret_cast<LPARAM>(&band));
  EXPECT_EQ(band.hwndChild, to_handle<HWND>(control_named("Tree_1", "Form_1").handle()));
}

}  // namespace
}  // namespace velmora
