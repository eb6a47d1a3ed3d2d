/*
 * Opens the TEST table and shows its DATA and HORA columns in a striped browse on the main window.
 * The table is opened before the browse names it as its work area, and end_window closes the
 * definition before do_method addresses the form by name.
 */
#include <velmora/browse.hpp>
#include <velmora/velmora.hpp>
using namespace velmora;

void app_main() {
  xb::set_value(xb::SetId::DateFormat, xb::set_century() ? "dd/mm/yyyy" : "dd/mm/yy");
  xb::set_century(true);
  xb::db_use_area({.file = "TEST"});
  const xb::Block stripe = [] { return xb::ord_key_no() % 2 == 0 ? white : light_green; };
  define_window({.name = "Form_1", .title = "Log", .width = 640, .height = 480, .main = true});
  define_browse({.name = "Browse_1",
                 .col = 10,
                 .row = 10,
                 .width = 600,
                 .height = 400,
                 .headers = {"Data", "Hora"},
                 .widths = {99, 54},
                 .fields = {"DATA", "HORA"},
                 .work_area = "TEST",
                 .dynamic_back_color = {stripe, stripe}});
  end_window();

  do_method("Form_1", "Center");
  do_method("Form_1", "Activate");
}
