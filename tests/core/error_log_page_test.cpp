// The error log's filter page in a real browser: a log of real records, opened in headless
// Chromium, with a choice made in one of its boxes; the page as the browser then holds it says
// which records stay visible.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "core/error_handler.hpp"
#include "core_fixture.hpp"
#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

using testing::read_file;

// What a user does: picks the entry of a box whose label contains `choice`. The page's own
// load handler has filled the boxes by then, since it was registered first.
std::string chooser(std::string_view box, std::string_view choice) {
  return "<script>window.addEventListener('load', function () {\n"
         "  var box = document.getElementById('" +
         std::string(box) +
         "');\n"
         "  for (var i = 0; i < box.options.length; i++)\n"
         "    if (box.options[i].text.indexOf('" +
         std::string(choice) +
         "') >= 0) box.selectedIndex = i;\n"
         "  box.dispatchEvent(new Event('change'));\n"
         "  var seen = [];\n"
         "  var records = document.getElementsByClassName('record');\n"
         "  for (var r = 0; r < records.length; r++)\n"
         "    seen.push(records[r].style.display === 'none' ? 'hidden' : 'shown');\n"
         "  var labels = [];\n"
         "  for (var k = 0; k < box.options.length; k++) labels.push(box.options[k].text);\n"
         "  document.body.setAttribute('data-seen', seen.join(','));\n"
         "  document.body.setAttribute('data-labels', labels.join('|'));\n"
         "  document.body.setAttribute('data-panel', "
         "document.getElementById('extra-panel').style.display);\n"
         "});</script>";
}

std::string browser_dom(const std::filesystem::path& page) {
  const std::string command = "chromium --headless --no-sandbox --disable-gpu --dump-dom 'file://" +
                              page.string() + "' 2>/dev/null";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), p))
      out.append(buffer.data(), n);
    pclose(p);
  }
  return out;
}

std::string attribute(const std::string& dom, const std::string& name) {
  const std::string start = name + "=\"";
  const std::size_t at = dom.find(start);
  if (at == std::string::npos) return "(missing)";
  const std::size_t from = at + start.size();
  return dom.substr(from, dom.find('"', from) - from);
}

class ErrorLogPage : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (std::system("command -v chromium >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "chromium is not installed";
    set_error_log_file(log().string());
  }
  std::filesystem::path log() const { return file("ErrorLog.htm"); }

  // One logged error raised from the named function, in a child that ends as the handler ends it.
  void log_error(const char* function, const char* description, const char* argument) {
    EXPECT_EXIT(
        {
          xb::ErrorBlockScope block(xb::Block([](xb::Args a) {
            const xb::FrameScope frame("(b)ERRORSYS");
            return xb::call("DEFERROR", a);
          }));
          const xb::FrameScope main(function, "main.prg", 7);
          xb::raise({.gen_code = xb::EG_ARG,
                     .sub_code = 1,
                     .description = description,
                     .args = xb::Value::array({argument})});
        },
        ::testing::ExitedWithCode(1), "");
  }

  std::string open_with(std::string_view box, std::string_view choice) {
    const std::filesystem::path page = file("choice.htm");
    std::ofstream(page, std::ios::binary) << read_file(log()) << chooser(box, choice);
    return browser_dom(page);
  }
};

TEST_F(ErrorLogPage, PickingAnErrorOrACallerLeavesOnlyTheMatchingRecords) {
  log_error("SAVE", "Disk full", "a");
  log_error("SAVE", "Disk full", "a");
  log_error("PRINT", "No <printer> & no paper", "b");

  std::string dom = open_with("filterByError", "No <printer>");
  EXPECT_EQ(attribute(dom, "data-seen"), "hidden,hidden,shown");
  EXPECT_EQ(attribute(dom, "data-panel"), "block");
  // Entries are counted and the most frequent comes first; markup in a key stays text.
  const std::string labels = attribute(dom, "data-labels");
  EXPECT_TRUE(labels.starts_with("Filter by Error|All errors|[2] Error BASE/1 Disk full"))
      << labels;
  EXPECT_NE(labels.find("[1] Error BASE/1 No &lt;printer&gt; &amp; no paper"), std::string::npos)
      << labels;

  dom = open_with("filterByStacktrace", "SAVE");
  EXPECT_EQ(attribute(dom, "data-seen"), "shown,shown,hidden");
  dom = open_with("filterByDate", "All dates");
  EXPECT_EQ(attribute(dom, "data-seen"), "shown,shown,shown");
  dom = open_with("filterByDate", "[3]");  // one date for all three
  EXPECT_EQ(attribute(dom, "data-seen"), "shown,shown,shown");
}

}  // namespace
}  // namespace velmora
