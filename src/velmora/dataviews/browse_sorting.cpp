// Sorting a browse by a header click: one order per column, in column order, so that order n
// always belongs to column n. Creating them closes the orders the application had open in the
// work area (they would go stale as the browse edits).
#include <set>
#include <string>

#include "core/control_registry.hpp"
#include "dataviews/browse.hpp"
#include "dataviews/browse_area.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/symbols.hpp"
#include "xbase/system.hpp"
#include "xbase/text.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

std::string bag_name() { return "Bag" + xb::str_zero(xb::random_integer(0, 999999), 6); }

char field_type(int pos) {
  const xb::Value row = xb::db_struct()[static_cast<std::size_t>(pos) - 1];
  const auto r = xb::Array::of(row);
  return r && !r->item(2).as_string().empty() ? r->item(2).as_string().front() : 'C';
}

// A memo cannot be a key: such a column (or a dummy keyed on a memo) gets a constant key.
void create_order(const std::string& name, const std::string& key) {
  xb::ord_create({.name = name, .key = key, .key_block = xb::compile(key)});
}

}  // namespace

void browse_create_orders(Browse b) {
  const BrowseArea area(b);
  if (!area) return;
  xb::ord_list_clear();
  xb::ord_cond_set({.all = true, .start = xb::rec_no(), .temporary = true});
  const auto columns = xb::Array::of(b.columns());
  const auto flags = xb::Array::of(b.record(20));
  const std::string alias = xb::alias();
  const std::string first = xb::field_name(1);
  const std::string dummy_key = first.empty() || field_type(1) == 'M' ? "0" : "Field->" + first;
  std::set<std::string> names;
  for (std::size_t i = 1; columns && i <= columns->size(); ++i) {
    const std::string expression(xb::all_trim(columns->item(i).to_std_string()));
    const int pos = xb::field_pos(expression);
    const bool field = pos > 0 && xb::upper(expression) == xb::field_name(pos);
    const bool sortable = flags && flags->item(i).as_bool();
    if (sortable && field && field_type(pos) != 'M') {
      std::string name = xb::field_name(pos);
      // The same field in two columns: the second order needs a name of its own, or the
      // numbering of the orders after it would shift.
      if (!names.insert(name).second) name = bag_name();
      create_order(name, alias + "->" + xb::field_name(pos));
    } else {
      create_order(bag_name(), dummy_key);
    }
  }
  xb::ord_set_focus(0);
  xb::db_go_top();
}

void browse_set_order(Browse b, int col, const xb::Value& descend) {
  const auto flags = xb::Array::of(b.record(20));
  if (col <= 0 || !flags || !flags->item(static_cast<std::size_t>(col)).as_bool()) return;
  int record = 0;
  {
    const BrowseArea area(b);
    if (!area) return;
    const int current = xb::ord_number(xb::ord_set_focus());
    record = xb::rec_no();
    const xb::Value themed = slot(Slot::themed);
    const xb::Value list = b.control().handle();
    if (current > 0) xb::call("LISTVIEW_SETSORTHEADER", list, current, 0, themed);
    const bool descending = descend.is_logical() ? descend.as_bool()
                            : current == col     ? !xb::ord_descend(current)
                                                 : false;
    xb::call("LISTVIEW_SETSORTHEADER", list, col, descending ? -1 : 1, themed);
    xb::ord_set_focus(col);
    xb::ord_descend(col, {}, descending);
    xb::db_goto(record);
  }
  browse_refresh(b);
}

namespace {

void ord_create_export(int index) {
  if (const Control c(index); is_browse(c)) browse_create_orders(Browse(c));
}

// The browse of the running event.
void set_order_export(int col, const xb::Value& descend) {
  const Control c = control_named(slot(Slot::this_control_name).as_string(),
                                  slot(Slot::this_form_name).as_string());
  if (is_browse(c)) browse_set_order(Browse(c), col, descend);
}

}  // namespace

const xb::Exports browse_sorting_exports{
    xb::function<ord_create_export>("QVL_ORDCREATE"),
    xb::function<set_order_export>("QVL_SETORDER"),
};

}  // namespace velmora
