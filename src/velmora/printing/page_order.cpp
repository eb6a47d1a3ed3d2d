#include "printing/page_order.hpp"

#include <fmt/format.h>

namespace velmora {
namespace {

bool passes(int page, PageFilter filter) {
  switch (filter) {
    case PageFilter::odd: return page % 2 != 0;
    case PageFilter::even: return page % 2 == 0;
    case PageFilter::all: break;
  }
  return true;
}

}  // namespace

std::vector<int> pages_to_print(const PrintRun& run) {
  std::vector<int> range;
  for (int page = run.from; page <= run.to; ++page)
    if (passes(page, run.filter)) range.push_back(page);
  std::vector<int> pages;
  if (range.empty() || run.copies < 1) return pages;
  pages.reserve(range.size() * static_cast<std::size_t>(run.copies));
  if (run.collate) {
    for (int copy = 0; copy < run.copies; ++copy)
      pages.insert(pages.end(), range.begin(), range.end());
  } else {
    for (int page : range) pages.insert(pages.end(), static_cast<std::size_t>(run.copies), page);
  }
  return pages;
}

std::string page_number_text(int page) { return fmt::format("{:04d}", page); }

}  // namespace velmora
