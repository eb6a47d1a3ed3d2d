// The run-time error handler and its HTML log. An unrecoverable error ends the process, so those
// cases run as death tests: the child writes the log and shows on stderr, the test reads both.
#include "core/error_handler.hpp"

#include "core/error_log.hpp"
#include "core/names_list.hpp"
#include "core_fixture.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/memvar.hpp"
#include "xbase/object.hpp"
#include "xbase/set.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

using testing::count_of;
using testing::read_file;

// Reads the runtime's NETERR flag, which the handler raises as a side effect when it lets the
// program carry on after a failed open or append lock.
bool net_error() { return xb::call("NETERR").as_bool(); }

class ErrorHandler : public testing::CoreTest {
 protected:
  // The base goes first: log() needs the folder it creates, and the log name is stored in the
  // registry it installs. NETERR is cleared so that a true left by an earlier test cannot satisfy
  // a check.
  void SetUp() override {
    CoreTest::SetUp();
    set_error_log_file(log().string());
    xb::call("NETERR", false);
  }
  std::filesystem::path log() const { return file("ErrorLog.htm"); }

  // Raises the error as the program's error block would see it, from MAIN(12) through a native.
  static xb::Value raise_from_main(const xb::ErrorInfo& info) {
    // The block holds only while this scope lives. Its own frame, (b)ERRORSYS, must not appear in
    // the logged trace, which starts at DBUSEAREA.
    xb::ErrorBlockScope block(xb::Block([](xb::Args a) {
      const xb::FrameScope frame("(b)ERRORSYS");
      return xb::call("DEFERROR", a);
    }));
    // Declaration order is call order: MAIN is the outer frame and DBUSEAREA the inner one. The
    // native has no module or line, so the trace shows it as DBUSEAREA(0).
    const xb::FrameScope main("MAIN", "main.prg", 12);
    const xb::FrameScope native("DBUSEAREA");
    return xb::raise(info).value;
  }
};

// The two parameters pick the path: 32 with can_default is a sharing violation the program may
// handle itself, while 2 without it is fatal and ends the process.
xb::ErrorInfo open_error(int os_code, bool can_default = true) {
  return {.subsystem = "DBFNTX",
          .gen_code = xb::EG_OPEN,
          .sub_code = 1001,
          .os_code = os_code,
          .can_default = can_default,
          .description = "Open error",
          .filename = "TEST.DBF"};
}

// These cases run in the test's own process, because default_error returns an answer instead of
// exiting.
TEST_F(ErrorHandler, RecoverableCasesAnswerWithoutALog) {
  // A division by zero that allows a substitute gets 0 as the result of the operation.
  xb::Value e =
      xb::make_error_object({.gen_code = xb::EG_ZERODIV, .sub_code = 1340, .can_substitute = true});
  EXPECT_EQ(default_error(e).as_int(), 0);
  // For a lock that can be retried, true asks the runtime to try again.
  e = xb::make_error_object({.gen_code = xb::EG_LOCK, .can_retry = true});
  EXPECT_TRUE(default_error(e).as_bool());
  // False means the default action: the open fails quietly and the program learns of it through
  // NETERR.
  e = xb::make_error_object(open_error(32));
  EXPECT_FALSE(default_error(e).as_bool());
  EXPECT_TRUE(net_error());
  // Cleared again, so that the true checked below can come only from the append lock.
  xb::call("NETERR", false);
  e = xb::make_error_object({.gen_code = xb::EG_APPENDLOCK, .can_default = true});
  const xb::Value answer = default_error(e);
  // The type is checked too: the answer must be a logical .F., not just something that reads as
  // false.
  EXPECT_TRUE(answer.is_logical() && !answer.as_bool());
  EXPECT_TRUE(net_error());
  EXPECT_FALSE(std::filesystem::exists(log()));
}

TEST_F(ErrorHandler, FirstErrorWritesTheTemplateARecordAndTheDetailsThenExitsWithOne) {
  xb::set_value(xb::SetId::DateFormat, "dd/mm/yy");  // century off
  // The statement runs in a child process, so the hook set in it never reaches the parent; only
  // the log file and stderr do. The last pattern line shows that the two-digit year setting is
  // back and the error level is already 1 when the windows are released.
  EXPECT_EXIT(
      {
        core_hooks().release_all_windows = [] {
          std::fprintf(stderr, "RELEASED century=%d level=%d\n", xb::set_century(),
                       xb::error_level());
        };
        raise_from_main(open_error(2, false));
      },
      ::testing::ExitedWithCode(1),
      "STOP\\[Program Error\\]\\{Error DBFNTX/1001 Open error: TEST.DBF\r\n"
      "OS Error: 2=File not found.*Called from MAIN\\(12\\) in module: main.prg.*\\}\n"
      "RELEASED century=0 level=1");
  const std::string page = read_file(log());
  ASSERT_TRUE(page.starts_with(error_log_template().substr(0, 20)));
  const std::size_t record = page.find("<div class=\"record\">");
  ASSERT_NE(record, std::string::npos);
  // The 20 characters before the record are the 14 of the closing tags, the 4 of <HR> and a line
  // end. In a new log the template thus keeps its own closing tags, and the first record follows
  // them.
  EXPECT_EQ(page.substr(record - 20, 20), "</body></html><HR>\r\n");
  EXPECT_EQ(count_of(page, "<div class=\"record\">"), 1u);
  for (std::string_view section :
       {" System Information ", " Environmental Information ", " Detailed Work Area Items ",
        " Internal Error Handling Information ", " Available Memory Variables "})
    EXPECT_EQ(count_of(page, section), 1u) << section;
  EXPECT_NE(page.find("<span class=\"stacktrace\">\r\nCalled from DBUSEAREA(0)\r\n<BR>\r\n"
                      "Called from MAIN(12) in module: main.prg\r\n<BR>\r\n</span></details>"),
            std::string::npos);
  EXPECT_NE(page.find("OS Error Code .....: 2=File not found<BR>"), std::string::npos);
  EXPECT_NE(page.find("CPU type...........:  [~0 MHz]<BR>"), std::string::npos);
  // Four-digit years in the log although the program shows two.
  const std::size_t date = page.find("<span class=\"date\">") + 19;
  // In dd/mm/yyyy the year starts at offset 6. A two-digit year would pull whatever follows the
  // date into these four characters.
  EXPECT_EQ(page.substr(date + 6, 4).find('/'), std::string::npos) << page.substr(date, 12);
  EXPECT_TRUE(page.ends_with("<HR>\r\n</div>\r\n</BODY></HTML>"));

  // The next run adds its record over the closing tags.
  EXPECT_EXIT(raise_from_main(open_error(2, false)), ::testing::ExitedWithCode(1), "");
  const std::string twice = read_file(log());
  EXPECT_EQ(count_of(twice, "<div class=\"record\">"), 2u);
  // The count is case-sensitive: the template's lower-case tags remain in the page, and only the
  // upper-case pair that closes the records is counted.
  EXPECT_EQ(count_of(twice, "</BODY></HTML>"), 1u);
  // The final </BODY></HTML> is 14 characters long. The second run may overwrite just those, so
  // all bytes before them must be unchanged.
  EXPECT_EQ(twice.substr(0, page.size() - 14), page.substr(0, page.size() - 14));
}

TEST_F(ErrorHandler, ValuesAreEscapedInTheLogButShownAsTheyAre) {
  xb::declare_public("CUSTOMER");
  xb::memvar_set("CUSTOMER", "<b>Smith & Co</b>");
  // Names with a leading underscore are left out of the variable list, so this value must not turn
  // up in the log.
  xb::declare_public("_HIDDEN");
  xb::memvar_set("_HIDDEN", "secret");
  // No subsystem is given, and the message then says BASE.
  const xb::ErrorInfo info{.gen_code = xb::EG_ARG,
                           .sub_code = 3012,
                           .description = "<script>alert(1)</script>",
                           .operation = "SAVE",
                           .args = xb::Value::array({1, "x<y", xb::Value::array(3)})};
  // The box shows plain text, so markup appears unescaped. Each argument gets its index, type
  // letter and value; a nested array is cut down to its length.
  EXPECT_EXIT(raise_from_main(info), ::testing::ExitedWithCode(1),
              "\\{Error BASE/3012 <script>alert\\(1\\)</script>: SAVE\r\n   Args:\r\n"
              "     \\[1\\] = N   1\r\n     \\[2\\] = C   x<y\r\n"
              "     \\[3\\] = A   \\{ ... \\} length: 3\r\n\r\n");
  const std::string page = read_file(log());
  EXPECT_EQ(page.find("<script>alert"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("[2] = C   x&lt;y"), std::string::npos);
  EXPECT_NE(page.find("     CUSTOMER TYPE C [&lt;b&gt;Smith &amp; Co&lt;/b&gt;]<BR>"),
            std::string::npos);
  EXPECT_EQ(page.find("secret"), std::string::npos);
}

TEST_F(ErrorHandler, AnExistingLogIsNeverCutWhereItHasNoClosingTags) {
  // Two ways to have no closing tags: "short" has 5 characters, fewer than the 14 of the tags,
  // while the second text is long enough but ends differently.
  for (std::string_view old :
       {std::string_view("short"), std::string_view("<p>an old record without its end</p>\r\n")}) {
    { std::ofstream(log(), std::ios::binary) << old; }
    EXPECT_EXIT(raise_from_main(open_error(2, false)), ::testing::ExitedWithCode(1), "");
    const std::string page = read_file(log());
    // The old text is kept whole and the record follows at once; the template goes only into a new
    // log.
    EXPECT_TRUE(page.starts_with(std::string(old) + "<div class=\"record\">")) << old;
    EXPECT_TRUE(page.ends_with("</BODY></HTML>"));
  }
  {
    std::ofstream(log(), std::ios::binary) << "head</body></html>";  // either case is stepped over
  }
  EXPECT_EXIT(raise_from_main(open_error(2, false)), ::testing::ExitedWithCode(1), "");
  // The file had 18 characters; stepping back over the 14 of the tags puts the record at offset 4,
  // right after "head".
  EXPECT_TRUE(read_file(log()).starts_with("head<div class=\"record\">"));
}

TEST_F(ErrorHandler, DisplayOptionsPrefixAfterBlockAndAlert) {
  // The array in error_display steers the display: entry 0 is a block that makes the prefix, entry
  // 1 a block run after the message, entry 2 chooses the alert over the stop box. The array is
  // shared with the slot, so writing to its elements is enough. With details off the text ends
  // after the OS error, without the call trace.
  EXPECT_EXIT(
      {
        core_hooks().alert_stop = [](const std::string& text, bool detailed) {
          std::fprintf(stderr, "ALERT(%d){%s}\n", detailed, text.c_str());
        };
        set_show_detail_error(false);
        const xb::Array display = *xb::Array::of(slot(Slot::error_display));
        display[0] = xb::Block([](xb::Args a) { return "Prefix" + a[0].to_std_string() + ": "; });
        display[1] = xb::Block([] { std::fprintf(stderr, "AFTER\n"); });
        display[2] = true;
        raise_from_main(open_error(2, false));
      },
      ::testing::ExitedWithCode(1),
      "ALERT\\(0\\)\\{Prefix: Error DBFNTX/1001 Open error: TEST.DBF\r\nOS Error: "
      "2=File not found\\}\nAFTER");
  const std::string page = read_file(log());
  EXPECT_EQ(count_of(page, "<div class=\"record\">"), 1u);
  EXPECT_EQ(page.find(" System Information "), std::string::npos);  // detail switch off
}

TEST_F(ErrorHandler, AlertFromAFormsFocusEventFallsBackToTheStopBox) {
  // The alert is chosen and its hook is set, as in the test above; only the event type sends the
  // message to the stop box.
  EXPECT_EXIT(
      {
        core_hooks().alert_stop = [](const std::string&, bool) { std::fprintf(stderr, "ALERT\n"); };
        (*xb::Array::of(slot(Slot::error_display)))[2] = true;
        slot(Slot::this_event_type) = "WINDOW_GOTFOCUS";
        raise_from_main(open_error(2, false));
      },
      ::testing::ExitedWithCode(1), "STOP\\[Program Error\\]");
}

TEST_F(ErrorHandler, AfterTheFirstDisplayErrorsAreLoggedAndEndWithoutAMessage) {
  // The pattern ^$ matches empty output only, and either display hook would have printed a line.
  EXPECT_EXIT(
      {
        global_set("_QVL_ShowError", false);
        raise_from_main(open_error(2, false));
      },
      ::testing::ExitedWithCode(1), "^$");
  // Silencing the display does not silence the log.
  EXPECT_EQ(count_of(read_file(log()), "<div class=\"record\">"), 1u);
}

TEST_F(ErrorHandler, LoggingOffWritesNothingButStillShows) {
  slot(Slot::error_log_active) = false;
  EXPECT_EXIT(raise_from_main(open_error(2, false)), ::testing::ExitedWithCode(1),
              "STOP\\[Program Error\\]");
  EXPECT_FALSE(std::filesystem::exists(log()));
  // With logging off, opening the log yields -1, which callers can hand on to the writers without
  // a check.
  EXPECT_EQ(html_ini(log().string(), "x").as_int(), -1);
  html_raw_text(-1, "nothing");  // the writers take -1 and NIL as no file
  html_end(xb::Value());
  EXPECT_FALSE(std::filesystem::exists(log()));
}

TEST_F(ErrorHandler, MessageTextOfOddErrorObjects) {
  xb::ErrorInfo info{.subsystem = "", .severity = xb::ES_ERROR};
  xb::Value e = xb::make_error_object(info);
  // A NIL subsystem and a sub code that is not a number are each replaced by question marks.
  xb::send(e, "_SUBSYSTEM", xb::Value());
  xb::send(e, "_SUBCODE", "x");
  // The question marks are escaped because two of them before a slash form a trigraph, which would
  // turn into a backslash.
  EXPECT_TRUE(error_message_text(e).starts_with("Error \?\?\?/\?\?\?"));
  e = xb::make_error_object({.sub_code = 7, .severity = xb::ES_WARNING, .operation = "OP"});
  // An empty description still leaves its space, hence the gap before the colon.
  EXPECT_EQ(error_message_text(e), "Warning BASE/7 : OP");
  // A code without a known text keeps its number.
  EXPECT_EQ(os_error_description(14), "14=Unknown error");
  EXPECT_EQ(os_error_description(32), "32=Sharing violation");
  // The second argument turns a logical into ON instead of the .T./.F. style; arrays come out as
  // empty text.
  EXPECT_EQ(str_value(true, true), "ON");
  EXPECT_EQ(str_value(false), ".F.");
  EXPECT_EQ(str_value(xb::Value::array(2)), "");
  EXPECT_EQ(str_value(42), "42");
}

TEST_F(ErrorHandler, ErrorsWithoutAnHtmlLogGoToTheInternalLog) {
  const std::string internal = file("error.log").string();
  xb::set_value(xb::SetId::OutLog, internal);
  xb::set_value(xb::SetId::OutLogInfo, "Velmora 24.01 (64-bit) ANSI");
  // The first call starts the file with the program's path; the second must append to it.
  log_internal_error("Error BASE/1001 Undefined function: X");
  log_internal_error("second");
  const std::string text = read_file(internal);
  EXPECT_TRUE(text.starts_with("Application Internal Error - " +
                               (testing::program_dir() / "prog.exe").string() + "\r\n"));
  EXPECT_NE(
      text.find("\r\nVelmora 24.01 (64-bit) ANSI\r\nError BASE/1001 Undefined function: X\r\n"),
      std::string::npos);
  EXPECT_TRUE(text.ends_with("second\r\n"));
  // This setting lives outside the registry that SetUp replaces, so the path would outlast the
  // folder that TearDown removes.
  xb::set_value(xb::SetId::OutLog, "");
}

TEST_F(ErrorHandler, DetailSwitchAndLogFileName) {
  // The setter answers the previous value. NIL changes nothing: the call after it still finds
  // false.
  EXPECT_TRUE(set_show_detail_error(false));
  EXPECT_FALSE(set_show_detail_error(xb::Value()));
  EXPECT_FALSE(set_show_detail_error(true));
  EXPECT_TRUE(show_detail_error());
  // An empty name selects ErrorLog.htm in the program's folder.
  set_error_log_file("");
  EXPECT_EQ(slot(Slot::error_log_file).as_string(),
            (testing::program_dir() / "ErrorLog.htm").string());
}

}  // namespace
}  // namespace velmora
