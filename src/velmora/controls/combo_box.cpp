// Combo boxes ("COMBO"): the definer, the fill from an array or a table, the native wrappers,
// and the notifications the family answers.
#include <commctrl.h>

#include "bars/split_box.hpp"
#include "controlcore/control_definition.hpp"
#include "controlcore/control_hooks.hpp"
#include "controls/family_steps.hpp"
#include "core/control_kind.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "velmora/combo_boxes.hpp"
#include "windows/event_info.hpp"
#include "windows/events_command.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

struct ComboStyle {
  bool upper = false, lower = false, invisible = false, no_tab_stop = false, sort = false,
       display_edit = false, no_integral_height = false;
};

HWND create_combo(HWND parent, int id, int x, int y, int width, int height, const ComboStyle& s) {
  DWORD style = WS_CHILD | WS_VSCROLL | (s.display_edit ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
  if (!s.invisible) style |= WS_VISIBLE;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  if (s.sort) style |= CBS_SORT;
  if (s.no_integral_height) style |= CBS_NOINTEGRALHEIGHT;
  if (s.upper) style |= CBS_UPPERCASE;
  if (s.lower) style |= CBS_LOWERCASE;
  return CreateWindowExA(0, "ComboBox", "", style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), program_instance(),
                         nullptr);
}

// The type record: {image combo, display edit, item source, items, list width, cue banner,
// auto-complete, show the list while completing, last completed length, ON CANCEL, item
// height}.
struct ComboRecord {
  xb::Array a;
  const xb::Value& item(std::size_t n) const { return a.item(n); }
  bool display_edit() const { return item(2).as_bool(); }
  std::string item_source() const { return item(3).to_std_string(); }
  const xb::Value& items() const { return item(4); }
  int list_width() const { return static_cast<int>(item(5).as_int()); }
  std::string cue_banner() const { return item(6).to_std_string(); }
  bool auto_complete() const { return item(7).as_bool(); }
  const xb::Value& on_cancel() const { return item(10); }
  const xb::Value& item_height() const { return item(11); }
};

std::optional<ComboRecord> record_of(Control c) {
  auto a = xb::Array::of(c.type_record());
  if (!a || a->size() < 11) return std::nullopt;
  return ComboRecord{*a};
}

Answer combo_command(Control c, WPARAM wparam, LPARAM lparam) {
  const auto h = reinterpret_cast<HWND>(lparam);
  const auto record = record_of(c);
  switch (HIWORD(wparam)) {
    case CBN_SELCHANGE: run_control_event(c.on_change(), c, "CONTROL_ONCHANGE"); break;
    case CBN_SELENDCANCEL:
      if (record) run_control_event(record->on_cancel(), c, "");
      break;
    case CBN_DROPDOWN: run_control_event(c.type_info1(), c, ""); break;
    case CBN_CLOSEUP: run_control_event(c.picture(), c, ""); break;
    case CBN_SETFOCUS:
      bring_control_into_view(h, to_handle<HWND>(c.parent_handle()));
      run_control_event(c.on_got_focus(), c, "");
      break;
    case CBN_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); break;
    case CBN_EDITCHANGE:
      run_control_event(c.on_click(), c, "");
      if (record && record->display_edit() && record->auto_complete()) combo_auto_complete(c);
      break;
    default: break;
  }
  return 0;
}

Answer combo_enter(Control c, WPARAM wparam, LPARAM) {
  if (LOWORD(wparam) != IDOK) return std::nullopt;
  run_control_event(c.on_dbl_click(), c, "");
  apply_next_focus_rule();
  return 0;
}

const ControlKindRegistration combo_kind{ControlKind{
    .types = {"COMBO"},
    .command = combo_command,
    .enter = combo_enter,
}};

// Many items at once: storage reserved and no redraw until the last one.
class BulkFill {
 public:
  BulkFill(HWND h, std::size_t count, std::size_t bytes) : h_(h) {
    SendMessageA(h_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(h_, CB_INITSTORAGE, count, static_cast<LPARAM>(bytes));
  }
  ~BulkFill() {
    SendMessageA(h_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(h_, nullptr, TRUE);
  }
  BulkFill(const BulkFill&) = delete;
  BulkFill& operator=(const BulkFill&) = delete;
  void add(const char* text) const {
    SendMessageA(h_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }

 private:
  HWND h_;
};

struct SourceField {
  int area = 0;
  int field = 0;
};

std::optional<SourceField> source_field(std::string_view qualified) {
  const auto arrow = qualified.find("->");
  if (arrow == std::string_view::npos) return std::nullopt;
  const int area = xb::area_of_alias(xb::all_trim(qualified.substr(0, arrow)));
  if (area == 0) return std::nullopt;
  const xb::AreaScope scope(area);
  const int field = xb::field_pos(xb::all_trim(qualified.substr(qualified.find('>') + 1)));
  if (field == 0) return std::nullopt;
  return SourceField{area, field};
}

// Every record's field as an item, in the table's order; the position of the record `wanted`
// (0-based, -1 when none). The field is found once and the record put back afterwards.
int fill_from_table(HWND h, const SourceField& source, int wanted) {
  const xb::AreaScope scope(source.area);
  const int saved = xb::rec_no();
  BulkFill fill(h, static_cast<std::size_t>(xb::rec_count()),
                static_cast<std::size_t>(xb::rec_count()) * 16);
  int found = -1;
  int position = 0;
  for (xb::db_go_top(); !xb::eof(); xb::db_skip(1), ++position) {
    const xb::Value v = xb::field_get(source.field);
    fill.add((v.is_string() ? v.to_std_string() : value_as_text(v)).c_str());
    if (xb::rec_no() == wanted) found = position;
  }
  xb::db_goto(saved);
  return found;
}

void fill_from_items(HWND h, const xb::Value& items) {
  const xb::ArrayData* a = items.array_data();
  if (!a || a->items.empty()) return;
  std::size_t bytes = 0;
  for (const xb::Value& v : a->items) bytes += v.as_string().size() + 1;
  BulkFill fill(h, a->items.size(), bytes);
  for (const xb::Value& v : a->items)
    fill.add((v.is_string() ? v.to_std_string() : value_as_text(v)).c_str());
}

void set_item_height(HWND h, int height) {
  SendMessageA(h, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
}

// Fills a created combo from its entry.
void fill_combo(Control c, HWND h) {
  const auto record = record_of(c);
  if (!record) return;
  bool drop_value = false;
  if (record->display_edit()) {
    const HWND edit = FindWindowExA(h, nullptr, "Edit", nullptr);
    c.range_min() = handle_value(edit);
    if (edit) drop_value = set_cue_banner(edit, record->cue_banner());
  } else {
    drop_value = set_cue_banner(h, record->cue_banner(), true);
  }
  SendMessageA(h, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(record->list_width()), 0);
  const int value = static_cast<int>(c.value().as_int());
  if (!record->item_source().empty()) {
    if (auto source = source_field(record->item_source())) {
      const int position = fill_from_table(h, *source, value);
      if (position >= 0 && !drop_value)
        SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    }
    join_data_controls(c);
  } else {
    fill_from_items(h, record->items());
    if (c.value().is_number() && value != 0 && !drop_value)
      SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(value - 1), 0);
  }
  if (record->item_height().is_number())
    set_item_height(h, static_cast<int>(record->item_height().as_int()));
  free_entry_for_template(c);
}

}  // namespace

void define_combo_box(const ComboBoxOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINECOMBO", caller);
  auto d = ControlDefinition::begin(CommonRequest{.type = "COMBO",
                                                  .name = o.name,
                                                  .parent = o.parent,
                                                  .row = o.row.value_or(0),
                                                  .col = o.col.value_or(0),
                                                  .font_name = o.font_name,
                                                  .font_size = o.font_size,
                                                  .bold = o.bold,
                                                  .italic = o.italic,
                                                  .underline = o.underline,
                                                  .strike_out = o.strike_out});
  if (!d) return;
  const bool has_source = o.item_source && !o.item_source->empty();
  if (o.sort && has_source) {
    fatal_error("Sort and ItemSource clauses can't be used simultaneously.");
    return;
  }
  if (o.sort && !o.value_source.is_nil()) {
    fatal_error("Sort and ValueSource clauses can't be used simultaneously.");
    return;
  }
  std::string alias, field;
  if (has_source) {
    if (o.item_source->find('>') == std::string::npos) {
      fatal_error("Control: " + o.name + " Of " + d->form_name() +
                  " (ItemSource): You must specify a fully qualified field name.");
      return;
    }
    alias = std::string(xb::all_trim(o.item_source->substr(0, o.item_source->find("->"))));
    field = std::string(xb::all_trim(o.item_source->substr(o.item_source->find('>') + 1)));
  }
  const int width = o.width.value_or(120), height = o.height.value_or(150);
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  const ComboStyle style{.upper = o.upper_case,
                         .lower = o.lower_case,
                         .invisible = o.invisible,
                         .no_tab_stop = o.no_tab_stop,
                         .sort = o.sort,
                         .display_edit = o.display_edit,
                         .no_integral_height = slot(Slot::is_win_xp_or_later).as_bool()};
  HWND h = nullptr;
  HWND split_box = nullptr;
  HFONT font = nullptr;
  if (!o.col || !o.row) {
    slot(Slot::last_band_type) = "COMBOBOX";
    split_box = to_handle<HWND>(d->form().split_box());
    h = create_combo(split_box, id, o.col.value_or(0), o.row.value_or(0), width, height, style);
    font = d->apply_font(h);
    add_split_box_band(h, split_box, width, o.band_break, o.gripper_text, width, 0,
                       slot(Slot::split_box_vertical).as_bool());
  } else {
    h = create_combo(d->parent_window(), id, d->col(), d->row(), width, height, style);
    font = d->apply_font(h);
  }
  if (visual_styles_active() && !o.display_edit && (is_rgb(o.back_color) || is_rgb(o.font_color)))
    switch_theme_off(h);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = id;
  c.on_click() = o.on_display_change.or_empty_text();
  c.page_map() = has_source ? xb::Value(field) : xb::Value();
  c.value() = o.value.is_nil() ? xb::Value(0) : o.value;
  c.type_info1() = o.on_list_display.or_empty_text();
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.on_dbl_click() = o.on_enter.or_empty_text();
  c.type_info2() = xb::Value::array();
  c.type_info3() = has_source ? xb::Value(alias) : xb::Value();
  c.picture() = o.on_list_close.or_empty_text();
  c.container_handle() = handle_value(split_box);
  c.range_min() = 0;
  c.range_max() = 0;
  c.tool_tip() = o.tooltip;
  c.caption() = o.value_source;
  c.visible() = !o.invisible;
  c.gdi_handle() = 0;
  c.help_id() = o.help_id;
  c.cargo() = "";
  c.type_record() = xb::Value::array(
      {0, o.display_edit, has_source ? xb::Value(*o.item_source) : xb::Value(),
       o.items.is_array() ? o.items : xb::Value::array(), o.list_width.value_or(width),
       o.cue_banner, o.auto_complete, o.show_list_while_completing, 0, o.on_cancel.or_empty_text(),
       o.item_height ? xb::Value(*o.item_height) : xb::Value()});
  d->finish(h, o.tooltip);
  if (!building_dialog_template()) {
    fill_combo(c, h);
    // The edit field of a display-edit combo shows the tooltip too.
    if (const HWND edit = to_handle<HWND>(c.range_min());
        edit && !o.tooltip.empty() && control_hooks().set_tooltip)
      control_hooks().set_tooltip(edit, o.tooltip, to_handle<HWND>(d->form().tool_tip_handle()));
  }
  run_on_init(o.on_init, c);
}

namespace {

int arg_int(xb::Args a, std::size_t i) { return static_cast<int>(a[i].as_int()); }

xb::Value init_combo_box(xb::Args a) {
  return handle_value(create_combo(to_handle<HWND>(a[0]), arg_int(a, 1), arg_int(a, 2),
                                   arg_int(a, 3), arg_int(a, 4), arg_int(a, 7),
                                   ComboStyle{.upper = a[5].as_bool(),
                                              .lower = a[6].as_bool(),
                                              .invisible = a[8].as_bool(),
                                              .no_tab_stop = a[9].as_bool(),
                                              .sort = a[10].as_bool(),
                                              .display_edit = a[11].as_bool(),
                                              .no_integral_height = a[12].as_bool()}));
}

void init_dialog_combo_box(std::string_view, HWND h, int index) {
  const Control c(index);
  if (c.in_use()) fill_combo(c, h);
}

// Refills an item-source combo from its table and selects the record it showed.
void data_combo_refresh(int index) {
  const Control c(index);
  const auto record = record_of(c);
  if (!c.in_use() || !record || record->item_source().empty()) return;
  const HWND h = to_handle<HWND>(c.handle());
  const auto source = source_field(record->item_source());
  if (!source) return;
  // The record shown now: its position in the table's order.
  const LRESULT selected = SendMessageA(h, CB_GETCURSEL, 0, 0);
  int recno = 0;
  if (selected >= 0) {
    const xb::AreaScope scope(source->area);
    const int saved = xb::rec_no();
    xb::db_go_top();
    for (LRESULT i = 0; i < selected && !xb::eof(); ++i) xb::db_skip(1);
    recno = xb::eof() ? 0 : xb::rec_no();
    xb::db_goto(saved);
  }
  SendMessageA(h, CB_RESETCONTENT, 0, 0);
  const int position = fill_from_table(h, *source, recno);
  if (recno > 0 && position >= 0) SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

long long combo_add(HWND h, std::string_view text) {
  return SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::string(text).c_str()));
}
long long combo_insert(HWND h, std::string_view text, int position) {
  return SendMessageA(h, CB_INSERTSTRING, static_cast<WPARAM>(position - 1),
                      reinterpret_cast<LPARAM>(std::string(text).c_str()));
}
std::string combo_get(HWND h, int position) {
  const LRESULT n = SendMessageA(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(position - 1), 0);
  if (n <= 0) return {};
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  const LRESULT got = SendMessageA(h, CB_GETLBTEXT, static_cast<WPARAM>(position - 1),
                                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}
long long combo_find(HWND h, std::string_view text) {
  return SendMessageA(h, CB_FINDSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(std::string(text).c_str())) +
         1;
}
long long combo_select(HWND h, std::string_view text) {
  return SendMessageA(h, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(std::string(text).c_str()));
}
void combo_item_height(HWND h, int height) { set_item_height(h, height); }
void combo_show_drop_down(HWND h) { SendMessageA(h, CB_SHOWDROPDOWN, TRUE, 0); }
void combo_edit_sel(HWND h, int start, int end) {
  SendMessageA(h, CB_SETEDITSEL, 0, MAKELPARAM(start, end));
}

long long insert_image_item(HWND h, std::string_view text, int image, int position, bool numbered) {
  std::string copy(text);
  COMBOBOXEXITEMA item{};
  item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_OVERLAY | CBEIF_INDENT;
  item.iItem = position;
  item.pszText = copy.data();
  item.iImage = numbered ? image * 3 - 3 : 0;
  item.iSelectedImage = numbered ? image * 3 - 2 : 1;
  item.iOverlay = numbered ? image * 3 - 1 : 2;
  item.iIndent = 0;
  return SendMessageA(h, CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

const xb::Exports combo_box_exports{
    definer<define_combo_box>("_DEFINECOMBO"),
    xb::raw("INITCOMBOBOX", init_combo_box),
    xb::function<init_dialog_combo_box>("INITDIALOGCOMBOBOX"),
    xb::function<data_combo_refresh>("_DATACOMBOREFRESH"),
    xb::function<combo_add>("COMBOADDSTRING"),
    xb::function<combo_insert>("COMBOINSERTSTRING"),
    xb::function<combo_get>("COMBOGETSTRING"),
    xb::function<combo_find>("COMBOFINDSTRING"),
    xb::function<combo_select>("COMBOSELECTSTRING"),
    xb::function<combo_item_height>("COMBOSETITEMHEIGHT"),
    xb::function<combo_show_drop_down>("COMBOSHOWDROPDOWN"),
    xb::function<combo_edit_sel>("COMBOEDITSETSEL"),
    xb::raw("COMBOADDSTRINGEX",
            [](xb::Args a) {
              return xb::Value(insert_image_item(to_handle<HWND>(a[0]), a[1].as_string(),
                                                 static_cast<int>(a[2].as_int()), -1, true));
            }),
    xb::raw("COMBOINSERTSTRINGEX",
            [](xb::Args a) {
              return xb::Value(insert_image_item(to_handle<HWND>(a[0]), a[1].as_string(),
                                                 static_cast<int>(a[2].as_int()),
                                                 static_cast<int>(a[3].as_int()) - 1, true));
            }),
    xb::raw("COMBOADDDATASTRINGEX",
            [](xb::Args a) {
              return xb::Value(
                  insert_image_item(to_handle<HWND>(a[0]), a[1].as_string(), 0, -1, false));
            }),
};

}  // namespace velmora
