/*
 * Runs the RICHEDITBOX_ functions and the data-bound box functions against real controls, then
 * checks the text, fonts, positions, files and memo fields that come back. Functions are called by
 * name through the registry, with the control's handle as the usual first argument and references
 * for values that are handed back. The printing tests replace two neighbours of the code under
 * test: a subclass procedure answers EM_FORMATRANGE in the box's place, and recording functions
 * stand in for the print library. Their counters are globals, so the fixture clears them before
 * each test.
 */
#include <gtest/gtest.h>

#include <richedit.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../windows/forms_fixture.hpp"
#include "controls/rich_edit_box.hpp"
#include "core/control_registry.hpp"
#include "core/registry.hpp"
#include "core/startup.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "velmora/test/support.hpp"
#include "velmora/velmora.hpp"

namespace velmora {
namespace {

class RichEditTest : public FormsTest {
 protected:
  static HWND box(std::string_view control, std::string_view form = "Form_1") {
    return to_handle<HWND>(control_named(control, form).handle());
  }
  static void define_form_with_box(const std::string& name = "Box") {
    define_window({.name = "Form_1", .title = "Rich", .width = 480, .height = 360, .main = true});
    define_rich_edit_box_ex({.name = name, .col = 10, .row = 10, .width = 440, .height = 200});
    end_window();
  }
  static xb::Value call(std::string_view name, auto&&... args) {
    return xb::call(name, std::forward<decltype(args)>(args)...);
  }
  // A selection as start and end positions counted from 0, the end not included: {6, 10} covers
  // four characters.
  static xb::Value range(long long a, long long b) { return xb::Value::array({a, b}); }
  // The false asks for plain text; the tests compare the result with text that has no RTF markup.
  static std::string text_of(HWND h) {
    return call("RICHEDITBOX_GETTEXT", handle_value(h), false).to_std_string();
  }
};

TEST_F(RichEditTest, TypedTextWithABoldWordSurvivesSavingAsRtfAndLoadingAgain) {
  define_form_with_box();
  define_window({.name = "Form_2", .width = 300, .height = 200});
  define_rich_edit_box_ex({.name = "Copy", .col = 0, .row = 0, .width = 280, .height = 150});
  end_window();
  activate_window({"Form_1"}, /*no_wait=*/true);
  const HWND h = box("Box");
  SetForegroundWindow(to_handle<HWND>(form_named("Form_1").handle()));
  test::click(h);
  // Typed keys go to the window with the focus, so typing has to wait until the click has moved it
  // to the box.
  ASSERT_TRUE(test::pump_until([&] { return GetFocus() == h; }));
  test::type_text("plain bold end");
  ASSERT_TRUE(test::pump_until([&] { return text_of(h) == "plain bold end"; }));

  // In "plain bold end" the word "bold" takes positions 6 to 9, so the range ends at 10. The two
  // empty values in the call below leave those font settings out and the true sets bold.
  call("RICHEDITBOX_SETSELRANGE", handle_value(h), range(6, 10));
  EXPECT_TRUE(
      call("RICHEDITBOX_SETFONT", handle_value(h), xb::Value(), xb::Value(), true).as_bool());
  const std::string file = (std::filesystem::current_path() / "saved.rtf").string();
  ASSERT_TRUE(call("RICHEDITBOX_SAVEFILE", handle_value(h), file).as_bool());
  // Shows that the file holds RTF and not bare text, which would lose the bold word.
  EXPECT_NE(test::read_file(file).find("{\\rtf1"), std::string::npos);

  const HWND copy = box("Copy", "Form_2");
  ASSERT_TRUE(call("RICHEDITBOX_LOADFILE", handle_value(copy), file).as_bool());
  EXPECT_EQ(text_of(copy), "plain bold end");
  // Three characters are sampled in each word: "bol" at 6 must be bold, "pla" at 0 and "end" at 11
  // must not.
  for (const auto& [start, bold] :
       {std::pair{6, true}, std::pair{0, false}, std::pair{11, false}}) {
    call("RICHEDITBOX_SETSELRANGE", handle_value(copy), range(start, start + 3));
    // The font comes back through ten by-reference parameters after the handle. They are in the
    // order RICHEDITBOX_SETFONT takes them, so refs[2] is the bold flag.
    xb::Value refs[10];
    for (auto& r : refs) r = xb::make_reference();
    xb::Value args[11] = {handle_value(copy)};
    for (int i = 0; i < 10; ++i) args[i + 1] = refs[i];
    xb::call("RICHEDITBOX_GETFONT", xb::Args(args, 11));
    EXPECT_EQ(refs[2].deref().as_bool(), bold) << "at " << start;
  }
}

TEST_F(RichEditTest, ReplaceTakesTheWholeMatchWhateverTheSelectionFlag) {
  define_form_with_box();
  const HWND h = box("Box");
  struct Case {
    LONG caret;
    bool select;
    std::string expected;
  };
  // The search starts at the caret. From 0 the three letters "a" of "banana" are replaced, giving
  // "bbnbnb"; from 6, the end of the text, nothing follows and the text stays as it was.
  for (const Case& c :
       {Case{0, true, "bbnbnb"}, Case{0, false, "bbnbnb"}, Case{6, true, "banana"}}) {
    call("RICHEDITBOX_SETTEXT", handle_value(h), false, "banana");
    call("RICHEDITBOX_SETCARETPOS", handle_value(h), static_cast<int>(c.caret));
    const xb::Value last =
        call("RICHEDITBOX_REPLACEALLTEXT", handle_value(h), "a", "b", false, false, c.select);
    EXPECT_EQ(text_of(h), c.expected) << "caret " << c.caret << " select " << c.select;
    // Once all matches are replaced no next one exists, which is reported as position -1. Note
    // that item() counts from 1, while the [] of an array counts from 0.
    EXPECT_EQ(xb::Array::of(last)->item(1).as_int(), -1);
  }
  // One replace: the match goes, and the next match is found (selected, or only the caret).
  call("RICHEDITBOX_SETTEXT", handle_value(h), false, "cat cat cat");
  call("RICHEDITBOX_SETCARETPOS", handle_value(h), 0);
  xb::Value next =
      call("RICHEDITBOX_REPLACETEXT", handle_value(h), "cat", "dog", false, false, false);
  EXPECT_EQ(text_of(h), "dog cat cat");
  // The next "cat" in "dog cat cat" covers positions 4 to 7, the end not included.
  EXPECT_EQ(xb::Array::of(next)->item(1).as_int(), 4);
  EXPECT_EQ(xb::Array::of(next)->item(2).as_int(), 7);
  // Nothing was selected by the first call, yet the second one carries on at the match found at 4,
  // so repeated calls walk through the text.
  next = call("RICHEDITBOX_REPLACETEXT", handle_value(h), "cat", "dog", false, false, false);
  EXPECT_EQ(text_of(h), "dog dog cat");
  // Searching up from the start finds nothing.
  call("RICHEDITBOX_SETCARETPOS", handle_value(h), 0);
  // The last argument false searches towards the start, and no text lies before position 0.
  next = call("RICHEDITBOX_FINDTEXT", handle_value(h), "cat", false);
  EXPECT_EQ(xb::Array::of(next)->item(1).as_int(), -1);
  EXPECT_EQ(xb::Array::of(next)->item(2).as_int(), -1);
}

TEST_F(RichEditTest, LongTextIsReadWholeAndAMemoRoundTripsThroughTheField) {
  define_form_with_box();
  const HWND h = box("Box");
  std::string long_text;
  // Grows to at least 102,400 characters, so that a read through a fixed buffer of 64 KB or less
  // would come back short.
  while (long_text.size() < 100 * 1024)
    long_text += "words of a long memo " + std::to_string(long_text.size());
  call("RICHEDITBOX_SETTEXT", handle_value(h), false, long_text);
  EXPECT_EQ(text_of(h).size(), long_text.size());
  EXPECT_EQ(call("RICHEDITBOX_GETTEXTRANGE", handle_value(h), range(0, 9000)).as_string().size(),
            9000u);

  const std::string table = (std::filesystem::current_path() / "MEMOS").string();
  ASSERT_TRUE(xb::db_create(table, xb::Array{xb::Array{"NOTE", "M", 10, 0}}));
  ASSERT_TRUE(xb::db_use_area({.file = table, .alias = "MEMOS"}));
  // The new table has no records; one is appended so that the save has a NOTE to write to.
  xb::call("DBAPPEND");
  define_window({.name = "Form_2", .width = 300, .height = 200});
  define_rich_edit_box({.name = "Bound", .col = 0, .row = 0, .field = "MEMOS->NOTE"});
  end_window();
  // The trailing 1 selects plain text in both calls: the stored memo is exactly as long as the
  // text, with no RTF markup added.
  xb::call("_DATARICHEDITBOXSETVALUE", "Bound", "Form_2", long_text, 1);
  xb::call("_DATABASERICHEDITBOXSAVE", "Bound", "Form_2", 1);
  const std::string stored = xb::field_get("MEMOS", "NOTE").to_std_string();
  EXPECT_EQ(stored.size(), long_text.size());
  // The plain box reads it back whole, as RTF by default.
  xb::call("_DATARICHEDITBOXSETVALUE", "Bound", "Form_2", stored, 1);
  const std::string rtf = xb::call("_DATARICHEDITBOXGETVALUE", "Bound", "Form_2").to_std_string();
  // rfind with position 0 matches only at the very start, so this tests how the text begins.
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_GT(rtf.size(), long_text.size());
}

TEST_F(RichEditTest, ParagraphFormatReadsBackInItsOwnUnits) {
  define_form_with_box();
  const xb::Value h = handle_value(box("Box"));
  // The carriage return splits the text into two paragraphs, and selecting all of it applies the
  // format to both.
  call("RICHEDITBOX_SETTEXT", h, false, "one\rtwo");
  call("RICHEDITBOX_SELECTALL", h);
  call("RICHEDITBOX_SETPARAFORMAT", h, 3, 3, 3, 1, 10.0, 1.5, 5.0);
  xb::Value refs[7];
  for (auto& r : refs) r = xb::make_reference();
  // The handle comes first, then one reference for each value in the order
  // RICHEDITBOX_SETPARAFORMAT was given them.
  xb::Value args[8] = {h};
  for (int i = 0; i < 7; ++i) args[i + 1] = refs[i];
  xb::call("RICHEDITBOX_GETPARAFORMAT", xb::Args(args, 8));
  EXPECT_EQ(refs[0].deref().as_int(), 3);  // centre
  EXPECT_EQ(refs[1].deref().as_int(), 3);  // arabic numbers
  EXPECT_EQ(refs[2].deref().as_int(), 3);  // period
  // The two distances may be rounded a little on their way through the control and get a
  // tolerance; the line spacing of 1.5 must return exactly.
  EXPECT_NEAR(refs[4].deref().as_double(), 10.0, 0.05);
  EXPECT_DOUBLE_EQ(refs[5].deref().as_double(), 1.5);
  EXPECT_NEAR(refs[6].deref().as_double(), 5.0, 0.05);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// EM_FORMATRANGE answered here, as a printer driver would: a fixed number of characters a page
// (none when the margins leave no room).
int characters_per_page = 100;
int format_calls = 0;
// Takes over one message and passes the others on, so the box still works as an edit control. The
// answer is the position where the next page starts. For 250 characters at 100 a page the answers
// are 100, 200 and 250, the last one cut to cpMax.
LRESULT answer_format_range(HWND h, UINT m, WPARAM w, LPARAM l, std::uintptr_t) {
  if (m != EM_FORMATRANGE) return call_next_procedure(h, m, w, l);
  // A call with no range frees cached data and one with a zero w only measures; neither renders a
  // page, so neither is counted.
  if (!w || !l) return 0;
  ++format_calls;
  const auto* range = reinterpret_cast<FORMATRANGE*>(l);
  return std::min<LONG>(range->chrg.cpMin + characters_per_page, range->chrg.cpMax);
}

// The print library's calls, recorded: each answers a device context.
std::vector<std::string> printer_calls;
constexpr const char* printer_functions[] = {
    "_QVL_PRINTER_SETJOBNAME",      "_QVL_PRINTER_STARTDOC",   "_QVL_PRINTER_STARTPAGE",
    "_QVL_PRINTER_ENDPAGE",         "_QVL_PRINTER_ENDDOC",     "_QVL_PRINTER_STARTPAGE_PREVIEW",
    "_QVL_PRINTER_ENDPAGE_PREVIEW", "_QVL_PRINTER_SHOWPREVIEW"};
// The index is a template argument because a plain function has no other way to know the name it
// was registered under. Each N gives a separate function that records its own entry of
// printer_functions.
template <std::size_t N>
xb::Value record_printer_call(xb::Args) {
  printer_calls.emplace_back(printer_functions[N]);
  return handle_value(GetDC(nullptr));
}
// The fold over the comma operator registers one function for each index in the sequence, so a
// name added to printer_functions is covered without a change here.
template <std::size_t... N>
void define_printer(std::index_sequence<N...>) {
  (xb::define_function(printer_functions[N], record_printer_call<N>), ...);
}

class RichEditPrintTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    printer_calls.clear();
    format_calls = 0;
    define_printer(std::make_index_sequence<std::size(printer_functions)>());
    xb::declare_public("_QVL_VOSPRA");
    xb::Array state(30);
    // Index 1 counts from 0, so this is the second element of the state, itself an array with the
    // context as its first element.
    state[1] = xb::Value::array({handle_value(GetDC(nullptr))});  // the printer's context
    xb::memvar_set("_QVL_VOSPRA", state.value());
  }
  // The text is set first and the subclass put on last, so that only later messages reach
  // answer_format_range. The window is never activated, as printing needs the control but not its
  // display.
  HWND box_with(int length) {
    define_window({.name = "Form_1", .width = 300, .height = 200, .main = true});
    define_rich_edit_box_ex({.name = "Box", .col = 0, .row = 0, .width = 280, .height = 150});
    end_window();
    const HWND h = to_handle<HWND>(control_named("Box", "Form_1").handle());
    xb::call("RICHEDITBOX_SETTEXT", handle_value(h), false, std::string(length, 'x'));
    subclass_window(h, answer_format_range);
    return h;
  }
  static long count(std::string_view name) {
    return std::count(printer_calls.begin(), printer_calls.end(), std::string(name));
  }
};

TEST_F(RichEditPrintTest, PagesFollowTheTextAndAPageThatRendersNothingEndsTheJob) {
  const HWND h = box_with(250);
  int pages = 0;
  xb::call("RICHEDITBOX_RTFPRINT", handle_value(h), xb::Value(), 20, 20, 20, 20,
           xb::Block([&] { ++pages; }).value());
  // 250 characters at 100 a page give pages of 100, 100 and 50, and the block runs once for each.
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(count("_QVL_PRINTER_STARTDOC"), 1);
  EXPECT_EQ(count("_QVL_PRINTER_ENDPAGE"), 3);
  EXPECT_EQ(count("_QVL_PRINTER_ENDDOC"), 1);

  printer_calls.clear();
  // The answer now equals the start of the range, so the text never advances. A loop that waits
  // only for the end of the text would not finish; the job has to stop after its first page and
  // still close the document.
  characters_per_page = 0;  // margins wider than the page
  xb::call("RICHEDITBOX_RTFPRINT", handle_value(h));
  // Put back by hand, since SetUp does not reset this global.
  characters_per_page = 100;
  EXPECT_EQ(count("_QVL_PRINTER_STARTPAGE"), 1);
  EXPECT_EQ(count("_QVL_PRINTER_ENDDOC"), 1);
}

}  // namespace
}  // namespace velmora
