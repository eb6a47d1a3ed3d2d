// The resource tracker: order, duplicate handles, caller chains and the report.
#include "core/resource_tracker.hpp"

#include "core_fixture.hpp"
#include "xbase/exports.hpp"
#include "xbase/set.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

using testing::read_file;

// A native creator as the toolkit's are: called by name, it reports what it made.
long long next_brush = 1000;
long long make_brush() {
  track_resource_add(++next_brush, "BRUSH");
  return next_brush;
}
void delete_brush(long long handle) { track_resource_delete(handle); }
const xb::Exports test_exports{xb::function<make_brush>("TEST_MAKEBRUSH"),
                               xb::function<delete_brush>("TEST_DELETEOBJECT")};

class Tracker : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    resource_tracker().clear();
  }
};

TEST_F(Tracker, ChainStartsWithTheCallerOfTheFunctionThatCalledTheNative) {
  const xb::FrameScope main("MAIN", "main.prg", 10);
  {
    const xb::FrameScope definer("APPFUNC", "main.prg", 30);
    xb::call("TEST_MAKEBRUSH");
  }
  xb::call("TEST_MAKEBRUSH");  // straight from MAIN: nobody above it
  const auto entries = resource_tracker().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].creator, "MAIN(10)");
  EXPECT_EQ(entries[0].type, "BRUSH");
  EXPECT_EQ(entries[1].creator, "");
}

TEST_F(Tracker, DeleteRemovesTheOldestEntryOfAHandle) {
  ResourceTracker& t = resource_tracker();
  t.add(5, "BMP", "A");
  t.add(6, "FONT", "B");
  t.add(5, "ICON", "C");  // a handle Windows reused after a direct delete
  t.remove(5);
  auto e = t.entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].creator, "B");
  EXPECT_EQ(e[1].creator, "C");
  t.remove(77);  // unknown: nothing
  t.remove(5);
  t.remove(5);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t.entries()[0].handle, 6);

  const long long brush = xb::call("TEST_MAKEBRUSH").as_int();
  xb::call("TEST_DELETEOBJECT", brush);
  EXPECT_EQ(t.size(), 1u);
}

TEST_F(Tracker, ReportListsTheLeftOversOldestFirstWithAClosingLine) {
  ResourceTracker& t = resource_tracker();
  t.add(11, "BRUSH", "MAIN(10)");
  t.add(0, "BMP", "ignored");
  t.add(12, "FONT", "");
  t.add(13, "REGION", "F(2)->MAIN(3)");
  xb::call("CHECKRES");
  const std::string prog = (testing::program_dir() / "prog.exe").string();
  EXPECT_EQ(read_file(file("checkres.txt")),
            "\r\n" + prog + " -- BRUSH,11,MAIN(10)\t\r\n" + prog + " -- FONT,12,\t\r\n" + prog +
                " -- REGION,13,F(2)->MAIN(3)\t\r\n" + prog + " -- " + std::string(99, '=') + "\t");

  t.clear();
  check_resources();  // nothing left: the old report goes and nothing is written
  EXPECT_FALSE(std::filesystem::exists(file("checkres.txt")));
}

}  // namespace
}  // namespace velmora
