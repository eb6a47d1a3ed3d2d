// File names, the time since start-up and the log's escaping: pure functions, by tables.
#include <gtest/gtest.h>

#include "core/error_log.hpp"
#include "core/file_names.hpp"
#include "core/start_time.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"

namespace velmora {
namespace {

TEST(FileNames, SplitsFolderNameAndExtension) {
  struct Case {
    std::string_view file, path, no_path, no_ext;
  };
  // Either slash separates folders. The extension starts at the last dot, so "a.b.c" gives "a.b",
  // but a dot that begins the name is part of it, as in ".profile".
  const Case cases[] = {
      {"C:\\App\\prog.exe", "C:\\App", "prog.exe", "prog"},
      {"C:\\App\\data.dbf", "C:\\App", "data.dbf", "data"},
      {"prog.exe", "", "prog.exe", "prog"},
      {"C:x", "C:", "x", "x"},  // only a separator is stripped, never the drive's colon
      {"C:\\", "C:", "", ""},
      {"/usr/lib/a.b.c", "/usr/lib", "a.b.c", "a.b"},
      {"C:\\App\\.profile", "C:\\App", ".profile", ".profile"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(file_path(c.file), c.path) << c.file;
    EXPECT_EQ(file_no_path(c.file), c.no_path) << c.file;
    EXPECT_EQ(file_no_extension(c.file), c.no_ext) << c.file;
  }
}

TEST(StartTime, ElapsedSplitsIntoDaysHoursMinutesSeconds) {
  const xb::Date d = xb::make_date(2024, 3, 1);
  struct Case {
    xb::Date start, end;
    std::string_view from, to;
    long long days, hours, mins, secs;
  };
  // Days count full 24 hours, not calendar dates: from 23:59:50 to 00:00:10 on the next date is
  // 86400 + 10 - 86390 = 20 seconds, hence 0 days.
  const Case cases[] = {
      {d, xb::Date{d.julian + 1}, "23:59:50", "00:00:10", 0, 0, 0, 20},  // across midnight
      {d, d, "10:00:00", "12:05:09", 0, 2, 5, 9},
      {d, xb::Date{d.julian + 3}, "08:00", "09:30", 3, 1, 30, 0},  // no seconds without a 2nd colon
      {d, d, "08:00:00", "08:00:07", 0, 0, 0, 7},
  };
  for (const Case& c : cases) {
    const xb::Array parts = *xb::Array::of(elapsed(c.start, c.end, c.from, c.to));
    // Stops the test before the indexing below if a part is absent.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].as_int(), c.days) << c.from << " " << c.to;
    EXPECT_EQ(parts[1].as_int(), c.hours);
    EXPECT_EQ(parts[2].as_int(), c.mins);
    EXPECT_EQ(parts[3].as_int(), c.secs);
  }
}

TEST(StartTime, TimeFromStartCountsFromTheNotedStart) {
  note_start_time();
  const std::string text = time_from_start();
  // The seconds are left open, since the clock may tick between the two calls.
  EXPECT_TRUE(text.starts_with("0 days 0 hours 0 mins ")) << text;
  EXPECT_TRUE(text.ends_with(" secs")) << text;
}

TEST(ErrorLogTemplate, EscapesMarkupAndKnowsItsClosingTags) {
  // The ampersands that the entities bring in are not escaped a second time. Quotes stay as they
  // are, so the result suits text between tags, not attribute values.
  EXPECT_EQ(html_escape("<script>a && b</script>"), "&lt;script&gt;a &amp;&amp; b&lt;/script&gt;");
  EXPECT_EQ(html_escape("\"quoted\" 'text'"), "\"quoted\" 'text'");
  EXPECT_TRUE(ends_in_closing_tags("xx</BODY></HTML>"));
  EXPECT_TRUE(ends_in_closing_tags("</body></html>"));
  // The pair must be the very last characters; even a line end after it counts as no closing tags.
  EXPECT_FALSE(ends_in_closing_tags("</body></html>\r\n"));
  EXPECT_FALSE(ends_in_closing_tags("</html>"));
  const std::string_view page = error_log_template();
  EXPECT_TRUE(page.ends_with("</body></html>"));
  // The browser test finds the page's boxes and panel by these ids, so renaming one breaks it too.
  for (std::string_view id :
       {"extra-panel", "filterByDate", "filterByStacktrace", "filterByError", "{{TITLE}}",
        "\"windows-1251\"", "Filter by StackTrace", "All errors"})
    EXPECT_NE(page.find(id), std::string_view::npos) << id;
}

}  // namespace
}  // namespace velmora
