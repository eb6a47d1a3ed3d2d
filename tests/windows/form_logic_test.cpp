// The portable parts of forms: typed property blocks, the scroll arithmetic of virtual forms,
// cell colours from colour caches, month-calendar day states, bitmap regions and the report of
// static variables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/cell_colors.hpp"
#include "windows/day_state.hpp"
#include "windows/property_block.hpp"
#include "windows/region_scan.hpp"
#include "windows/scroll_logic.hpp"
#include "windows/static_scan.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"

namespace velmora {
namespace {

xb::Value round_trip(const xb::Value& v) {
  return decode_property_block(*encode_property_block(v));
}

TEST(PropertyBlock, EachKindReadsBackAsItself) {
  const xb::Value f = round_trip(12.5);
  EXPECT_FALSE(f.is_integer());
  EXPECT_DOUBLE_EQ(f.as_double(), 12.5);
  const xb::Value i = round_trip(12);
  EXPECT_TRUE(i.is_integer());
  EXPECT_EQ(i.as_int(), 12);
  EXPECT_EQ(round_trip(xb::Value("")).as_string(), "");
  EXPECT_EQ(round_trip(xb::Value(std::string("a\0b", 3))).as_string(), std::string("a\0b", 3));
  EXPECT_EQ(round_trip(true).as_bool(), true);
  const xb::Date d = xb::make_date(2024, 2, 29);
  EXPECT_EQ(round_trip(d).as_date(), d);
  EXPECT_EQ(round_trip(xb::Date{}).as_date(), xb::Date{});
}

TEST(PropertyBlock, LayoutAndWhatIsRefused) {
  const std::string b = *encode_property_block(-7);
  ASSERT_EQ(b.size(), 9u);
  EXPECT_EQ(b[0], 'I');
  EXPECT_EQ(b.substr(1, 4), std::string("\4\0\0\0", 4));
  const std::string date = *encode_property_block(xb::make_date(2001, 12, 3));
  EXPECT_EQ(date.substr(0, 5), std::string("D\x09\0\0\0", 5));
  EXPECT_EQ(date.substr(5), std::string("20011203\0", 9));
  // An integer that "I" would cut keeps its value as "F".
  const std::int64_t big = 5'000'000'000;
  EXPECT_EQ(encode_property_block(big)->at(0), 'F');
  EXPECT_EQ(round_trip(big).as_int(), big);
  EXPECT_FALSE(encode_property_block(xb::Value::array({1})));
  EXPECT_FALSE(encode_property_block(xb::Value()));
  // A block shorter than its length says, or of an unknown kind, reads as NIL.
  EXPECT_TRUE(decode_property_block(std::string("C\x09\0\0\0abc", 8)).is_nil());
  EXPECT_TRUE(decode_property_block(std::string("Q\0\0\0\0", 5)).is_nil());
  EXPECT_TRUE(decode_property_block("C").is_nil());
}

TEST(ScrollLogic, RequestsOfAVirtualForm) {
  // A form 400 high over 1000: the range is 0 to 600, the steps 600 / 20 = 30 and 20.
  const ScrollSteps steps = scroll_steps_for(0, 20, 600);
  EXPECT_EQ(steps.line, 30);
  EXPECT_EQ(steps.page, 20);
  EXPECT_EQ(scroll_steps_for(7, 20, 600).line, 7);
  struct Case {
    ScrollCode code;
    int current;
    std::optional<int> expected;
  };
  const Case cases[] = {
      {ScrollCode::LineDown, 0, 30},        {ScrollCode::LineDown, 565, 600},
      {ScrollCode::LineDown, 595, 600},     {ScrollCode::LineUp, 35, 0},
      {ScrollCode::LineUp, 100, 70},        {ScrollCode::PageUp, 5, -15},
      {ScrollCode::PageDown, 590, 610},     {ScrollCode::Top, 300, 0},
      {ScrollCode::Bottom, 0, 600},         {ScrollCode::Thumb, 0, 123},
      {ScrollCode::Track, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(scroll_request_position(c.code, c.current, 600, 123, steps, true), c.expected)
        << static_cast<int>(c.code) << " from " << c.current;
  // Horizontal bars have no left and right ends to go to.
  EXPECT_EQ(scroll_request_position(ScrollCode::Top, 50, 600, 0, steps, false), std::nullopt);
}

TEST(ScrollLogic, TheWheelGoesByItsSign) {
  EXPECT_EQ(wheel_scroll_code(120, 300, 600), ScrollCode::PageUp);
  EXPECT_EQ(wheel_scroll_code(120, 24, 600), ScrollCode::Top);
  EXPECT_EQ(wheel_scroll_code(-120, 300, 600), ScrollCode::PageDown);
  EXPECT_EQ(wheel_scroll_code(-120, 590, 600), ScrollCode::Bottom);
  // A fast backward turn is still backward.
  EXPECT_EQ(wheel_scroll_code(-600, 300, 600), ScrollCode::PageDown);
}

TEST(ScrollLogic, AFocusedControlIsBroughtIntoView) {
  // A text box at row 900, 24 high, in a view 400 high at the top of a range up to 600.
  EXPECT_EQ(position_keeping_in_view(900, 24, 0, 400, 50, 600), 600);
  EXPECT_EQ(position_keeping_in_view(500, 24, 0, 400, 50, 600), 224);
  // Above the view it lands in view, never below it: 100 above the control, at least 0.
  EXPECT_EQ(position_keeping_in_view(150, 24, 500, 400, 50, 600), 50);
  EXPECT_EQ(position_keeping_in_view(40, 24, 500, 400, 50, 600), 0);
  EXPECT_EQ(position_keeping_in_view(200, 24, 100, 400, 50, 600), std::nullopt);
}

xb::Value rows(std::initializer_list<xb::Value> r) { return xb::Value::array(r); }
xb::Value cells(std::initializer_list<long long> c) {
  xb::Array a;
  for (long long v : c) a.push_back(v);
  return a;
}

TEST(CellColors, TheFourCasesOfTheCaches) {
  const xb::Value back =
      rows({cells({16777215, -1}), cells({13427404, 13427404}), xb::Value::array()});
  const xb::Value fore = rows({cells({255, -1}), cells({-1, 65280}), xb::Value::array()});
  const xb::Value none;
  auto paint = [](const xb::Value& b, const xb::Value& f, std::size_t row, std::size_t col) {
    return cell_paint(b, f, row, col);
  };
  // Back colours only: black text.
  auto p = paint(back, none, 2, 1);
  ASSERT_TRUE(p && !p->defaults);
  EXPECT_EQ(p->back, 13427404u);
  EXPECT_EQ(p->text, 0u);
  EXPECT_TRUE(paint(back, none, 1, 2)->defaults);
  // An empty cache row (blocks that did not match the columns) is no colour.
  EXPECT_TRUE(paint(back, none, 3, 1)->defaults);
  // Font colours only: on white.
  p = paint(none, fore, 1, 1);
  EXPECT_EQ(p->back, 0xFFFFFFu);
  EXPECT_EQ(p->text, 255u);
  // Both: a back cell of -1 gives the defaults, the font colour ignored.
  EXPECT_TRUE(paint(back, fore, 1, 2)->defaults);
  EXPECT_TRUE(paint(back, fore, 2, 1) && !paint(back, fore, 2, 1)->defaults);
  // A back colour with a font colour of -1 writes black text, never -1.
  p = paint(back, fore, 2, 1);
  EXPECT_EQ(p->back, 13427404u);
  EXPECT_EQ(p->text, 0u);
  EXPECT_EQ(paint(back, fore, 2, 2)->text, 65280u);
  // A cache that does not reach the row leaves the list view's own colours.
  EXPECT_FALSE(paint(back, fore, 4, 1));
  EXPECT_FALSE(paint(none, none, 1, 1));
}

TEST(DayState, BoldDatesOfTheMonthsShown) {
  // The calendar starts on 28 January and shows three months.
  const std::vector<xb::Date> bold = {xb::make_date(2024, 1, 15), xb::make_date(2024, 1, 31),
                                      xb::make_date(2024, 2, 1),  xb::make_date(2024, 2, 29),
                                      xb::make_date(2024, 3, 10), xb::make_date(2024, 5, 1)};
  const auto masks = day_state_masks(xb::make_date(2024, 1, 28), 3, bold);
  ASSERT_EQ(masks.size(), 3u);
  EXPECT_EQ(masks[0], 1u << 30);  // the 31st of January; the 15th is before the first date
  EXPECT_EQ(masks[1], 1u | 1u << 28);
  EXPECT_EQ(masks[2], 1u << 9);
  EXPECT_TRUE(day_state_masks(xb::make_date(2024, 1, 1), 0, bold).empty());
  EXPECT_TRUE(day_state_masks(xb::make_date(2024, 1, 1), 2, {}).empty());
}

TEST(RegionScan, TheTransparentColourAndItsTolerance) {
  // 6 x 2: columns 0-2 transparent (the key and 16 above it), then opaque, a hole, opaque.
  const std::uint32_t key = 0x102030, near = 0x203040, far = 0x213040, ink = 0x000000;
  const std::vector<std::uint32_t> pixels = {key, near, key, ink, key, ink,  //
                                             ink, ink,  far, ink, key, key};
  const auto runs = opaque_runs(pixels.data(), 6, 2, key);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ((std::vector<int>{runs[0].left, runs[0].top, runs[0].right, runs[0].bottom}),
            (std::vector<int>{3, 0, 4, 1}));
  EXPECT_EQ(runs[1].left, 5);
  EXPECT_EQ(runs[2].left, 0);
  EXPECT_EQ(runs[2].right, 4);
  EXPECT_EQ(runs[2].top, 1);
  // A channel capped at 255 still matches itself.
  const std::vector<std::uint32_t> white = {0xFFFFFF};
  EXPECT_TRUE(opaque_runs(white.data(), 1, 1, 0xF8F8F8).empty());
}

TEST(StaticScan, NestingSelfReferenceAndTheReport) {
  xb::Array inner{1, xb::Value("x")};
  xb::Array outer{xb::Value(), inner};
  outer.push_back(outer);  // holds itself
  const std::string text = scan_value(outer, "");
  EXPECT_EQ(text,
            "\r\nA  (Len = 3)"
            "\r\n U [1]"
            "\r\n A [2] (Len = 2)"
            "\r\n  N [1]          1"
            "\r\n  C [2] x"
            "\r\n Direct reference to its container");
  outer.items().pop_back();  // the cycle would outlive the test
  int steps = 0;
  const std::string report = static_report(
      3, [&](std::size_t n) { return n == 2 ? xb::Value("") : xb::Value(static_cast<int>(n)); },
      "prog.exe", [&] { ++steps; });
  EXPECT_NE(report.find("Statics variables:\r\n=================="), std::string::npos);
  EXPECT_NE(report.find("\r\n1" + std::string(55, '-') + "> "), std::string::npos);
  EXPECT_EQ(report.find("\r\n2" + std::string(55, '-')), std::string::npos);  // empty: left out
  EXPECT_NE(report.find("Amount = 2\r\n" + std::string(60, '=') + "\r\nprog.exe"),
            std::string::npos);
  EXPECT_EQ(steps, 2);
}

TEST(StaticScan, DeepNestingStopsAtFifty) {
  xb::Array top;
  xb::Array level = top;
  for (int i = 0; i < 60; ++i) {
    xb::Array next;
    level.push_back(next);
    level = next;
  }
  const std::string text = scan_value(top, "");
  EXPECT_NE(text.find("\r\n" + std::string(51, ' ') + "Break on 50 nested loops\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace velmora
