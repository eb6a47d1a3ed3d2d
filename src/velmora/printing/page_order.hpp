// Which recorded pages a print run sends to the printer, in which order, and how page files are
// numbered. Free of Win32, so that it is table-tested natively.
#pragma once

#include <string>
#include <vector>

namespace velmora {

/// The odd/even choice of the print window: 1 all, 2 odd pages only, 3 even pages only.
enum class PageFilter { all = 1, odd = 2, even = 3 };

struct PrintRun {
  int from = 1;
  int to = 1;
  PageFilter filter = PageFilter::all;
  int copies = 1;
  bool collate = false;  ///< the whole range once per copy, else each page `copies` times
};

/// The pages to print, in order. Empty when the range is reversed, the filter leaves no page or
/// there are no copies: no job is started then.
std::vector<int> pages_to_print(const PrintRun& run);

/// A page number as it stands in a page file name: four digits with leading zeros, more digits
/// from page 10000 on.
std::string page_number_text(int page);

}  // namespace velmora
