// The browse's page: loading the rows that fit, their texts and the colour caches that custom
// draw paints from, and the reload around the current value.
#include "dataviews/browse.hpp"
#include "dataviews/browse_area.hpp"
#include "dataviews/list_view.hpp"

#include "core/control_registry.hpp"

#include <string>
#include <vector>

#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/operators.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

std::string upper(std::string_view s) { return xb::upper(s); }

// The structure letter of a field of the selected area named exactly by the expression; 0 when
// the expression is no field.
char field_type_of(std::string_view expression) {
  const int pos = xb::field_pos(xb::all_trim(expression));
  if (pos == 0 || upper(xb::all_trim(expression)) != xb::field_name(pos)) return 0;
  const xb::Array structure = xb::db_struct();
  // Field positions count from 1 and the structure array's brackets from 0; the second item of a
  // structure row is the type.
  auto row = xb::Array::of(structure[static_cast<std::size_t>(pos) - 1]);
  return row ? row->item(2).as_string().front() : 0;
}

// A plain field is read directly; anything else is compiled and run on the current record.
xb::Value value_of(std::string_view expression) {
  const int pos = xb::field_pos(xb::all_trim(expression));
  if (pos > 0 && upper(xb::all_trim(expression)) == xb::field_name(pos)) return xb::field_get(pos);
  return xb::compile(expression).eval({});
}

std::string transformed(const xb::Value& v, const xb::Value& picture) {
  return picture.is_string() ? xb::transform(v, picture.as_string()) : xb::transform(v);
}

// The text of a value whose type could only be known by running the expression.
std::string fn_value_text(std::string_view expression, const xb::Value& picture) {
  const xb::Value v = xb::compile(expression).eval({});
  // The letter comes from the result, so the expression is run once and its value used for both
  // the type and the text.
  switch (v.type_letter()) {
    case 'N': return transformed(v, picture);
    case 'D': return xb::dtoc(v.as_date());
    case 'L': return v.as_bool() ? ".T." : ".F.";
    case 'C': return transformed(std::string(xb::trim_right(v.as_string())), picture);
    case 'M': return "<Memo>";
    default: return "Nil";
  }
}

// A field gives its structure letter, which tells storage types apart. Other expressions give the
// type function's answer, which can be a code such as UE or UI instead of one letter.
std::string type_ex(std::string_view expression) {
  if (const char t = field_type_of(expression)) return std::string(1, t);
  return xb::type_of(expression);
}

// The image index of a row from the first column's expression.
int image_index(std::string_view expression) {
  const std::string type = xb::type_of(expression);
  if (type == "N") return static_cast<int>(value_of(expression).as_int());
  if (type == "L") return value_of(expression).as_bool() ? 1 : 0;
  // When the type cannot be told beforehand the expression is run and its result decides. A number
  // is the index itself, a logical gives 1 or 0, and the rest fall back to image 0.
  if (type.starts_with("U")) {
    const xb::Value v = xb::compile(expression).eval({});
    if (v.is_number()) return static_cast<int>(v.as_int());
    if (v.is_logical()) return v.as_bool() ? 1 : 0;
  }
  return 0;
}

// The display text from a list of {text, stored value} pairs: the first whose value equals.
std::string display_text(const xb::Value& pairs, const xb::Value& v) {
  // Types are compared before values, and pairs that are no array or are too short are passed
  // over. With {"Open", 1} and {"Closed", 2}, a stored 2 shows "Closed"; a value without a pair
  // shows as an empty text.
  if (auto list = xb::Array::of(pairs))
    for (const xb::Value& pair : *list)
      if (auto p = xb::Array::of(pair);
          p && p->size() >= 2 && p->item(2).type() == v.type() && xb::exactly_equal(p->item(2), v))
        return std::string(xb::trim_right(p->item(1).as_string()));
  return "";
}

// Zero when the list has no rows, negative when it is scrolled to the right.
int top_left_x(HWND list) {
  RECT r{};
  r.left = LVIR_BOUNDS;
  return SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r)) ? r.left : 0;
}

}  // namespace

std::string browse_field_value(std::string_view expression, const xb::Value& picture) {
  const std::string type = type_ex(expression);
  // Only the first letter chooses the case. Codes that begin with U match none of them and are
  // compared in full after the switch; an empty type becomes a blank and ends as "Nil".
  const char t = type.empty() ? ' ' : type.front();
  switch (t) {
    case 'N':
    case '+':
    case 'F':
    case 'I':
    case 'B':
    case 'Y': return transformed(value_of(expression), picture);
    case 'D': return xb::dtoc(value_of(expression).as_date());
    case 'T': return xb::tstostr(value_of(expression).as_timestamp(), true);
    case 'C':
      return transformed(std::string(xb::trim_right(value_of(expression).as_string())), picture);
    case 'L': return value_of(expression).as_bool() ? ".T." : ".F.";
    // The case of the letters tells an empty memo from a filled one.
    case 'M': return value_of(expression).as_string().empty() ? "<memo>" : "<Memo>";
    case 'V':
    case '@':
      return transformed(std::string(xb::trim_right(xb::value_to_string(value_of(expression)))),
                         picture);
    case 'G': return "<General>";
    default: break;
  }
  if (type == "UE") return "<R-Next>";
  if (type == "UI") return fn_value_text(expression, picture);
  return "Nil";
}

// Gives 0, which is black, when there is no block or its result is neither a number nor an array
// of three. The value for no colour, -1, is put in by browse_update instead.
long long colour_of_block(const xb::Value& block, const xb::Value& x1, const xb::Value& x2) {
  auto b = xb::Block::of(block);
  if (!b) return 0;
  const xb::Value v = (*b)(x1, x2);
  // Packs red, green and blue as a COLORREF: {255, 128, 0} gives 255 + 128 * 256 + 0 = 33023.
  if (auto rgb = xb::Array::of(v); rgb && rgb->size() >= 3)
    return rgb->item(1).as_int() + rgb->item(2).as_int() * 256 + rgb->item(3).as_int() * 65536;
  if (v.is_number()) return v.as_int();
  return 0;
}

// Loads one page downwards from the current record of the current area. Callers select the
// browse's area and place the pointer on the record for the first row beforehand; the pointer is
// moved by the load, and a BrowseArea around the call puts it back.
void browse_update(Browse b) {
  if (xb::current_area() == 0 || !xb::used()) return;
  const auto columns = xb::Array::of(b.columns());
  const std::size_t column_count = columns ? columns->size() : 0;
  const auto display_lists = xb::Array::of(b.record(14));
  const auto pictures = xb::Array::of(b.record(21));
  const auto fore_blocks = xb::Array::of(b.record(9));
  const auto back_blocks = xb::Array::of(b.record(10));
  // Blocks are matched to columns by position, so an array of another length is not used at all.
  const bool fore_matches = fore_blocks && fore_blocks->size() == column_count;
  const bool back_matches = back_blocks && back_blocks->size() == column_count;
  const auto image_names = xb::Array::of(b.row_images());
  const bool images = image_names && !image_names->empty();
  // With row images the first column shows the image, and texts start at the second.
  const std::size_t first_text = images && column_count > 0 ? 1 : 0;

  // Cleared before the load and set again only if the end is met; browse_next and browse_down stop
  // on it.
  b.set_at_end(false);
  const HWND list = b.list();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const int rows = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  // The three arrays grow together, one entry per list row, so that row n of the list, its colours
  // and its record number share the same index.
  xb::Array fore_cache, back_cache, records;

  // An empty or wholly filtered table loads no row: a ghost row's edits would be lost.
  for (int row = 0; row < rows && !xb::eof(); ++row) {
    // A cache row stays empty when its block array does not match the columns.
    xb::Array texts, fore, back;
    int image = 0;
    // The image column still gets an empty text and a -1 colour; without them the entries of the
    // later columns would shift by one.
    if (first_text == 1) {
      image = image_index((*columns)[0].as_string());
      texts.push_back("");
      if (fore_matches) fore.push_back(-1);
      if (back_matches) back.push_back(-1);
    }
    for (std::size_t i = first_text; i < column_count; ++i) {
      const std::string_view expression = (*columns)[i].as_string();
      const xb::Value display = display_lists ? display_lists->item(i + 1) : xb::Value();
      // A display list takes the place of the column's picture; pictures apply only to columns
      // without one.
      texts.push_back(
          display.is_array()
              ? display_text(display, value_of(expression))
              : browse_field_value(expression, pictures ? pictures->item(i + 1) : xb::Value()));
      // The blocks run now, while the pointer is on this row's record. Painting later reads only
      // the stored numbers and need not move in the table.
      if (fore_matches)
        fore.push_back((*fore_blocks)[i].is_block() ? colour_of_block((*fore_blocks)[i]) : -1);
      if (back_matches)
        back.push_back((*back_blocks)[i].is_block() ? colour_of_block((*back_blocks)[i]) : -1);
    }
    add_list_view_items(list, texts, image, std::nullopt);
    records.push_back(xb::rec_no());
    fore_cache.push_back(fore);
    back_cache.push_back(back);
    xb::db_skip(1);
    // Looking one record ahead sets the end flag even when the last record exactly fills the page.
    // The pointer then goes back to the last record instead of staying past the end.
    if (xb::eof()) {
      b.set_at_end(true);
      xb::db_go_bottom();
      break;
    }
  }
  // The caches are replaced only after the whole page is loaded, and only where a block array
  // exists; otherwise custom_draw keeps seeing the old value.
  if (fore_blocks) b.record(17) = fore_cache;
  if (back_blocks) b.record(18) = back_cache;
  b.row_records() = records;
}

void browse_refresh(Browse b) {
  const HWND list = b.list();
  // The value, the selected row and the scroll offset are read from the list before it is emptied,
  // since the reload is rebuilt around them.
  int value = browse_get_value(b);
  const int row = list_view_first_selected(list);
  const int offset = top_left_x(list);
  const BrowseArea area(b);
  if (!area) {
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    return;
  }
  // With no row selected the page is built around the area's own record.
  if (value <= 0) value = area.record();
  xb::db_goto(value);
  // With the first row or none selected, the record itself heads the page, so one that is hidden
  // by the filter, missing from the order or deleted has to give way to a visible one.
  if (row == 0 || row == 1) {
    const std::string filter = xb::db_filter();
    const std::string rdd = xb::rdd_name();
    if ((rdd == "SQLRDD" || rdd == "SQLEX") && !filter.empty()) {
      xb::db_skip(1);
      xb::db_go_top();
    } else if (!filter.empty() && !xb::compile(filter).eval({}).as_bool()) {
      xb::db_skip(1);
    }
    // A nil key means the record has no place in the active order, so the page starts at the
    // order's top.
    if (xb::index_ord() > 0 && xb::ord_key_val().is_nil()) xb::db_go_top();
    if (xb::set_deleted() && xb::deleted()) xb::db_go_top();
  }
  // No visible record is left: the list is emptied and the page is not loaded.
  if (xb::eof()) {
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    return;
  }
  // The thumb is set here, while the pointer is still on the value's record and not yet on the
  // page's first row.
  browse_vscroll_update(b);
  // Keeps the record on the row it had: for row 4 the page starts 3 records above it.
  if (row > 0) xb::db_skip(-(row - 1));
  browse_update(b);
  SendMessageA(list, LVM_SCROLL, -offset, 0);
  // The row is looked up again, because the skip back can stop early at the top of the table.
  list_view_set_cursel(list, b.row_of_record(value));
}

namespace {

// A numeric third argument is the control's index; otherwise the first two name the control.
Control control_from(xb::Args a) {
  if (a.count() >= 3 && a[2].is_number()) return Control(static_cast<int>(a[2].as_int()));
  return control_named(a[0].as_string(), a[1].as_string());
}

xb::Value browse_refresh_export(xb::Args a) {
  if (const Control c = control_from(a); is_browse(c)) browse_refresh(Browse(c));
  return {};
}

// Loads from wherever the current area's pointer stands and does not put it back; _BROWSEREFRESH
// selects the browse's area itself and restores it.
xb::Value browse_update_export(xb::Args a) {
  if (const Control c = control_from(a); is_browse(c)) browse_update(Browse(c));
  return {};
}

std::string field_value_export(std::string_view expression, const xb::Value& picture) {
  return browse_field_value(expression, picture);
}

std::string fn_value_export(std::string_view expression, const xb::Value& picture) {
  return fn_value_text(expression, picture);
}

// Passes both values on to the block, while browse_update calls it for a column without them.
long long teval(const xb::Value& block, const xb::Value& x1, const xb::Value& x2) {
  return colour_of_block(block, x1, x2);
}

}  // namespace

// Functions registered with raw take the argument list as it comes and sort it out themselves;
// those registered with function have typed parameters.
const xb::Exports browse_paging_exports{
    xb::raw("_BROWSEREFRESH", browse_refresh_export),
    xb::raw("_BROWSEUPDATE", browse_update_export),
    xb::function<field_value_export>("_GETBROWSEFIELDVALUE"),
    xb::function<fn_value_export>("_GETBROWSEFNVALUE"),
    xb::function<type_ex>("_TYPEEX"),
    xb::function<teval>("_TEVAL"),
};

}  // namespace velmora
