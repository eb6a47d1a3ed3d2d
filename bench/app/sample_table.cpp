/*
 * Creates TEST.DBF with one row for each day, and closes it again before returning.
 */
#include "sample_page.hpp"

#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/workarea.hpp"

namespace velmora::bench {

void make_sample_table(int records) {
  const xb::Value structure = xb::Value::array(
      {xb::Value::array({"DATA", "D", 8, 0}), xb::Value::array({"HORA", "C", 8, 0})});
  xb::db_create("TEST.DBF", structure);
  xb::db_use_area({.new_area = true, .file = "TEST.DBF", .alias = "MAKE"});
  for (int i = 0; i < records; ++i) {
    xb::db_append();
    // The first row gets 2460311, which sample_date_text(1) shows as 01/01/2024; both must count
    // from the same day.
    xb::field_put(1, xb::Date{2460311 + i});
    xb::field_put(2, sample_time_text());
  }
  xb::db_close_area();
}

}  // namespace velmora::bench
