/*
 * Checks the arithmetic behind printing against fixed numbers: the order of a run's pages, the
 * text of a page number, the way from millimetres through thousandths of an inch to device units,
 * and the layout of the preview. The functions are called with plain values and judged by their
 * results, so no printer or window is set up and no test depends on another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "printing/page_order.hpp"
#include "printing/print_geometry.hpp"

namespace velmora {
namespace {

struct OrderCase {
  PrintRun run;
  std::vector<int> pages;
};

TEST(PageOrder, RangesFiltersAndCopies) {
  // Fields left out of a row keep the defaults of PrintRun, so the first row also expects an
  // unfiltered single copy by default.
  const OrderCase cases[] = {
      {{.from = 1, .to = 3}, {1, 2, 3}},
      {{.from = 2, .to = 5, .filter = PageFilter::even}, {2, 4}},
      {{.from = 2, .to = 5, .filter = PageFilter::odd}, {3, 5}},
      {{.from = 2, .to = 5, .filter = PageFilter::even, .copies = 2, .collate = true},
       {2, 4, 2, 4}},
      {{.from = 2, .to = 5, .filter = PageFilter::even, .copies = 2, .collate = false},
       {2, 2, 4, 4}},
      {{.from = 1, .to = 2, .copies = 1, .collate = true}, {1, 2}},        // one copy: either order
      {{.from = 5, .to = 2}, {}},                                          // reversed: no job
      {{.from = 4, .to = 4, .filter = PageFilter::odd, .copies = 3}, {}},  // filter leaves none
      {{.from = 1, .to = 0}, {}},                                          // no pages at all
  };
  for (const OrderCase& c : cases) {
    EXPECT_EQ(pages_to_print(c.run), c.pages)
        << c.run.from << "-" << c.run.to << " filter " << static_cast<int>(c.run.filter)
        << " copies " << c.run.copies << (c.run.collate ? " collated" : "");
  }
}

TEST(PageOrder, PageNumbersHaveFourDigitsAndGrowPastThem) {
  EXPECT_EQ(page_number_text(1), "0001");
  EXPECT_EQ(page_number_text(12), "0012");
  EXPECT_EQ(page_number_text(9999), "9999");
  EXPECT_EQ(page_number_text(10000), "10000");
}

TEST(PrintGeometry, UnitsFromMillimetresToDevice) {
  // Both conversions drop the fraction: 50 mm are 1968.5 thousandths, taken as 1968, and at 600
  // dpi that is 1180.8 units, taken as 1180. Rounding would give 1181.
  EXPECT_EQ(mm_to_thousandths(25.4), 1000);
  EXPECT_EQ(mm_to_thousandths(0), 0);
  EXPECT_EQ(mm_to_thousandths(100), 3937);
  // The third argument is taken off after scaling: 1000 * 600 / 1000 - 50 = 550.
  EXPECT_EQ(thousandths_to_device(1000, 600, 50), 550);
  EXPECT_EQ(thousandths_to_device(39, 600), 23);
  // A 100 x 50 mm rounded rectangle at 600 dpi.
  const int w = thousandths_to_device(mm_to_thousandths(100), 600);
  const int h = thousandths_to_device(mm_to_thousandths(50), 600);
  EXPECT_EQ(w, 2362);
  EXPECT_EQ(h, 1180);
  EXPECT_EQ(corner_ellipse(w, h), 177);
}

TEST(PrintGeometry, PicturesKeepTheirProportionsWithoutStretching) {
  EXPECT_EQ(keep_aspect({500, 500}, {200, 100}), (Extent{500, 250}));
  EXPECT_EQ(keep_aspect({500, 500}, {100, 200}), (Extent{250, 500}));
  // An empty picture has no proportions to keep and gets the whole box.
  EXPECT_EQ(keep_aspect({500, 500}, {0, 0}), (Extent{500, 500}));
}

TEST(PrintGeometry, PreviewPageBoxOnA1080LineScreen) {
  // Scale 1080 / 297 x 0.63: an A4 page shows 481 x 680 pixels.
  const int scale = static_cast<int>(1080.0 / 297 * 0.63 * 10000);
  const Box whole = preview_page_box({1817, 977}, {210, 297}, scale, 0, 0, 0);
  EXPECT_EQ(whole.right - whole.left, 481);
  EXPECT_EQ(whole.bottom - whole.top, 680);
  EXPECT_EQ(whole.left, (1817 - 481) / 2);
  // Zoomed: 280 pixels more on the left and right, 396 above and below, before the offsets.
  const Box zoomed = preview_page_box({1817, 977}, {210, 297}, scale, 1000, 100, 400);
  // The growth keeps the page's shape: 280 * 297 / 210 = 396.
  EXPECT_EQ(whole.left - (zoomed.left - 100), 280);
  EXPECT_EQ((zoomed.right - 100) - whole.right, 280);
  EXPECT_EQ(whole.top - (zoomed.top - 400), 396);
}

TEST(PrintGeometry, ZoomStartsByQuarterAndOffsetLimits) {
  EXPECT_EQ(zoom_start(true, true, true), (ZoomStart{100, 400, 10, 40}));
  EXPECT_EQ(zoom_start(true, false, false), (ZoomStart{-100, -400, 90, 60}));
  // The last two numbers follow 50 minus a tenth of the offsets, the second offset first: 300
  // gives 20. Offsets of -500 and 500 would give 100 and 0, but 99 and 1 are expected.
  EXPECT_EQ(zoom_start(false, false, true), (ZoomStart{-500, 300, 20, 99}));
  EXPECT_EQ(zoom_start(false, true, false), (ZoomStart{500, -300, 80, 1}));
  int offset = 0;
  for (int i = 0; i < 3; ++i) offset = step_offset(offset, 10).offset;
  EXPECT_EQ(offset, 30);
  OffsetStep s{};
  // The last call steps from 490 to exactly 500, so reaching the limit already counts as being at
  // it.
  for (int i = 0; i < 50; ++i) s = step_offset(i * 10, 10);
  EXPECT_EQ(s.offset, 500);
  EXPECT_TRUE(s.at_limit);
  EXPECT_EQ(step_offset(-495, -10).offset, -500);
}

TEST(PrintGeometry, ThumbnailPaneReachesTheLastThumbnail) {
  const Extent landscape = thumbnail_size({297, 210});
  EXPECT_EQ(landscape, (Extent{89, 63}));
  const Extent portrait = thumbnail_size({210, 297});
  EXPECT_EQ(portrait, (Extent{92, 130}));
  // The pane is laid out with the factor its thumbnails use: the last one ends inside it.
  for (const Extent t : {landscape, portrait}) {
    const int pages = 30;
    const int bottom = thumbnail_row(pages, t.height) + t.height;
    EXPECT_LE(bottom, thumbnail_pane_height(pages, t.height, 17, 19, 4));
  }
  // Rows are the height plus 10 apart: 10 + 130 + 10 = 150.
  EXPECT_EQ(thumbnail_row(1, 130), 10);
  EXPECT_EQ(thumbnail_row(2, 130), 150);
}

}  // namespace
}  // namespace velmora
