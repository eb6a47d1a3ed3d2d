// What the start and page benchmarks share: the sample's log table, and its rows as the bare
// programs show them.
#pragma once

#include <cstdio>
#include <string>

namespace velmora::bench {

/// The sample's table, TEST.DBF, with `records` rows, in the current folder.
void make_sample_table(int records);

/// The text of a row of that table, as the browse shows it (dd/mm/yyyy, hh:mm:ss).
inline std::string sample_date_text(int record) {
  // Record n holds the day 2460311 + n - 1 of the Julian count: 1 January 2024 and on.
  static constexpr int days_in_month[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int day = record - 1, month = 0, year = 2024;
  for (;;) {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    const int in_year = leap ? 366 : 365;
    if (day < in_year) break;
    day -= in_year;
    ++year;
  }
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  for (;; ++month) {
    const int length = month == 1 && !leap ? 28 : days_in_month[month];
    if (day < length) break;
    day -= length;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", day + 1, month + 1, year);
  return text;
}

inline const char* sample_time_text() { return "08:00:00"; }

}  // namespace velmora::bench
