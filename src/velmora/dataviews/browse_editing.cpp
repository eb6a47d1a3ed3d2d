// Editing a browse: the cell under the cursor in a small modal window over the cell, keyboard
// editing across a row, appending a blank record and deleting the selected one. On shared
// tables every change is made under a record lock, and the lock is let go on every way out.
#include <commctrl.h>

#include <algorithm>

#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "dataviews/browse.hpp"
#include "dataviews/browse_area.hpp"
#include "dataviews/editor_window.hpp"
#include "dataviews/list_view.hpp"
#include "dataviews/record_locks.hpp"
#include "velmora/forms.hpp"
#include "windows/event_info.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/memvar.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

// The modal window's name is the link between the parts of an edit: the key handlers,
// in_place_edit_ok and in_place_save find the editor or close it by this name, not through a
// pointer.
constexpr const char* editor_form = "_InPlaceEdit";

// Counts from 1, as columns, structure rows and pairs do here, while the C++ containers below are
// indexed from 0 and need a minus 1.
const xb::Value& at(const xb::Value& array, std::size_t n) { return element_of(array, n); }

int slot_int(Slot s) { return static_cast<int>(slot(s).as_int()); }

std::string lock_text() {
  return ui_text(Slot::msg_errors, 9, "Record Is Being Edited By Another User");
}
std::string warning() { return ui_text(Slot::msg_errors, 10, "Warning"); }

bool sql_driver() {
  const std::string rdd = xb::rdd_name();
  return rdd == "SQLRDD" || rdd == "SQLEX";
}

// Locked editing: asked for, or a shared table, or an SQL driver (in the selected area).
bool locked_editing(bool lock) { return lock || xb::db_info(36).as_bool() || sql_driver(); }

// Where a column's expression writes: "ALIAS->FIELD" names both, "FIELD->" and "_FIELD->" keep
// the browse's alias, and a plain name is a field of the browse's own table.
struct Target {
  std::string alias;
  std::string field;
};

// "CUST->name" gives {"CUST", "NAME"}; "FIELD->name" and plain "name" both give the browse's alias
// with "NAME". The alias keeps its case, the field is put in upper case.
Target target_of(std::string_view expression, const std::string& browse_alias) {
  const std::string text(xb::all_trim(expression));
  const std::size_t arrow = text.rfind('>');
  if (arrow == std::string::npos) return {browse_alias, xb::upper(text)};
  std::string alias(xb::all_trim(text.substr(0, text.find("->"))));
  const std::string field(xb::all_trim(text.substr(arrow + 1)));
  const std::string upper_alias = xb::upper(alias);
  if (upper_alias == "FIELD" || upper_alias == "_FIELD") alias = browse_alias;
  return {alias, xb::upper(field)};
}

// The structure row {name, type, width, decimals} of a field of the selected area.
xb::Value structure_of(const std::string& field) {
  // Position 0 means the area has no such field. The nil returned then is what makes
  // browse_in_place_edit refuse a computed column.
  const int pos = xb::field_pos(field);
  if (pos == 0) return {};
  return xb::db_struct()[static_cast<std::size_t>(pos) - 1];
}

// Filled in stages by browse_in_place_edit: browse, column and expression at the start, the target
// once the area is open, locking before the record is locked, and kind and start value after WHEN
// has agreed.
struct Edit {
  Browse browse;
  int col = 0;
  std::string expression;
  Target target;
  bool locking = false;
  // "X" is a column with a list of {text, value} pairs, "I" a number without decimals, "F" a
  // number with decimals; otherwise it is the field's own type letter.
  std::string kind;
  xb::Value start_value;  // what Ctrl+U puts back
};

// The record lock of an edit, let go on every way out.
class EditLock {
 public:
  // With held false the object does nothing, so the caller can declare it whether or not the edit
  // locks.
  explicit EditLock(bool held) : held_(held) {}
  EditLock(const EditLock&) = delete;
  EditLock& operator=(const EditLock&) = delete;
  ~EditLock() {
    if (held_) xb::db_runlock();
  }

 private:
  bool held_;
};

// The 1-based place of the pair whose second element equals the value in both type and text. With
// {{"Open", 1}, {"Closed", 2}} the number 2 gives 2, while the string "2" matches nothing and
// falls back to 1, the first item.
int pair_position(const xb::Value& pairs, const xb::Value& value) {
  if (const xb::ArrayData* p = pairs.array_data())
    for (std::size_t i = 0; i < p->items.size(); ++i) {
      const xb::Value& stored = at(p->items[i], 2);
      if (stored.type() == value.type() &&
          xb::value_to_string(stored) == xb::value_to_string(value))
        return static_cast<int>(i + 1);
    }
  return 1;
}

// Keeps the order of the pairs, so item n of the combo is pair n; stored_value depends on that to
// turn a position back into a value.
xb::Value combo_texts(const xb::Value& pairs) {
  xb::Array texts;
  if (const xb::ArrayData* p = pairs.array_data())
    for (const xb::Value& pair : p->items) texts.push_back(at(pair, 1));
  return texts;
}

// The editor control "Control_1", by the kind of the edit.
void define_editor(const Edit& e, const xb::Value& value, const xb::Value& structure, int width,
                   int height) {
  const Control c = e.browse.control();
  const xb::Value font = c.font_name();
  const xb::Value size = c.font_size();
  // A mask belongs to one column. An empty string counts as no mask, which decides between the
  // plain and the masked text boxes below.
  const xb::Value mask = at(e.browse.record(22), static_cast<std::size_t>(e.col));
  const bool has_mask = mask.is_string() && !mask.as_string().empty();
  const int field_width = static_cast<int>(at(structure, 3).as_int());
  const int decimals = static_cast<int>(at(structure, 4).as_int());
  if (e.kind == "X") {
    const xb::Value pairs = at(e.browse.record(13), static_cast<std::size_t>(e.col));
    xb::call("_DEFINECOMBO", "Control_1", editor_form, 0, 0, width, combo_texts(pairs),
             pair_position(pairs, value), font, size);
  } else if (e.kind == "L") {
    // Item 1 is .T. and item 2 is .F.; stored_value reads the position back by the same rule, so
    // the order of the two must not change.
    xb::call("_DEFINECOMBO", "Control_1", editor_form, 0, 0, width,
             xb::Value::array({".T.", ".F."}), value.as_bool() ? 1 : 2, font, size);
  } else if (e.kind == "D") {
    xb::call("_DEFINEDATEPICK", "Control_1", editor_form, 0, 0, width, height + 6, value, font,
             size, "", xb::Value(), xb::Value(), xb::Value(), true, true);
  } else if (e.kind == "C") {
    // Character fields are padded to their full width; without the trim the editor would open with
    // the padding as part of the text.
    const std::string text(xb::trim_right(value.to_std_string()));
    if (has_mask) {
      xb::Value args[14] = {"Control_1", editor_form, 0, 0, mask, width, text, font, size, ""};
      // The height goes in the fourteenth place. The places between, which the initialiser leaves
      // out, stay default values.
      args[13] = height + 6;
      xb::call("_DEFINECHARMASKTEXTBOX", xb::Args(args, 14));
    } else {
      xb::Value args[11] = {"Control_1", editor_form, 0,    0,  width,      height + 6,
                            text,        font,        size, "", field_width};
      xb::call("_DEFINETEXTBOX", xb::Args(args, 11));
    }
  } else if (e.kind == "I" && !has_mask) {
    xb::Value args[14] = {"Control_1", editor_form, 0,  0,           width, height + 6, value,
                          font,        size,        "", field_width, false, false,      true};
    xb::call("_DEFINETEXTBOX", xb::Args(args, 14));
  } else {
    // "F", or "I" with a mask: a masked number; without a mask, the field's own digits.
    const std::string picture =
        has_mask
            ? mask.to_std_string()
            : std::string(static_cast<std::size_t>(std::max(0, field_width - decimals - 1)), '9') +
                  "." + std::string(static_cast<std::size_t>(decimals), '9');
    // For a field 8 wide with 2 decimals the picture is 8 - 2 - 1 = 5 nines, a point and 2 nines:
    // 99999.99. The max with 0 matters because a negative count cast to size_t would ask for an
    // enormous string.
    xb::Value args[14] = {"Control_1", editor_form, 0, 0, picture, width, value, font, size, ""};
    args[13] = height + 6;
    xb::call("_DEFINEMASKEDTEXTBOX", xb::Args(args, 14));
  }
}

// The event type that a browse's WHEN or VALID block runs under.
class EventType {
 public:
  // browse_in_place_edit reads this slot to refuse an edit started from inside a WHEN or VALID
  // block. The former type is saved, so the slot is right again however the block is left.
  explicit EventType(std::string_view type) : saved_(slot(Slot::this_event_type)) {
    slot(Slot::this_event_type) = std::string(type);
  }
  EventType(const EventType&) = delete;
  EventType& operator=(const EventType&) = delete;
  ~EventType() { slot(Slot::this_event_type) = saved_; }

 private:
  xb::Value saved_;
};

// The first letter of the column's type decides: numbers, characters, dates, logicals and memos
// have an editor.
bool unsupported(char type) {
  return std::string_view("NCDLM").find(type) == std::string_view::npos;
}

}  // namespace

void browse_in_place_append(Browse b);

// Edits the cell named by the this_cell slots, which the caller must have filled. The checks run
// from cheap to costly, then come the lock, WHEN, and either the memo box or the editor window.
// in_place_edit_cancelled carries the outcome back to process_in_place_kbd_edit, so each way out
// matters to it.
void browse_in_place_edit(Browse b, bool append) {
  const std::string_view type = slot(Slot::this_event_type).as_string();
  if (type == "BROWSE_WHEN") {
    fatal_error("BROWSE: Editing within WHEN event procedure is not allowed.", false);
    return;
  }
  if (type == "BROWSE_VALID") {
    fatal_error("BROWSE: Editing within VALID event procedure is not allowed.", false);
    return;
  }
  if (append) {
    browse_in_place_append(b);
    return;
  }
  const HWND list = b.list();
  const int row = slot_int(Slot::this_cell_row_index);
  const int col = slot_int(Slot::this_cell_col_index);
  const auto columns = xb::Array::of(b.columns());
  // The cell must lie in the selected row and in a real column; a click on empty space or a stale
  // slot ends here without a word.
  if (!columns || row != list_view_first_selected(list) || col < 1 ||
      static_cast<std::size_t>(col) > columns->size())
    return;
  const auto images = xb::Array::of(b.row_images());
  // With row images the first column shows the picture and holds no field to edit.
  if (col == 1 && images && !images->empty()) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  // A column barred from editing counts as not cancelled, so that keyboard editing steps over it
  // to the next column instead of stopping.
  if (at(b.record(3), static_cast<std::size_t>(col)).as_bool()) {
    slot(Slot::in_place_edit_cancelled) = false;
    return;
  }
  Edit e{b, col, (*columns)[static_cast<std::size_t>(col) - 1].to_std_string(), {}, false, {}, {}};
  const BrowseArea area(b);
  if (!area) return;
  // Only a field can take a value: a computed column of any type is refused like a memo of a
  // kind the editors do not know.
  const std::string column_type = xb::call("_TYPEEX", e.expression).to_std_string();
  e.target = target_of(e.expression, b.alias());
  const int target_area = xb::area_of_alias(e.target.alias);
  xb::Value structure;
  // 0 means the alias is not open; structure then stays nil and the test below ends the edit.
  if (target_area != 0) {
    const xb::AreaScope in_target(target_area);
    structure = structure_of(e.target.field);
  }
  if (column_type.empty() || unsupported(column_type.front()) || structure.is_nil()) {
    if (target_area == 0 && !column_type.empty() && !unsupported(column_type.front()) &&
        e.expression.find("->") != std::string::npos)
      return;  // an alias that is not open ends the edit
    exclamation("Edit of this field is not supported.", warning());
    return;
  }
  // The locking test, the record lock and the field calls below work on the selected area, so the
  // column's own table must be selected first, not the browse's.
  xb::select_area(target_area);
  // Only the browse's own table is moved to the browse's record. A column from another table edits
  // the record that area already stands on.
  if (target_area == xb::area_of_alias(b.alias()))
    xb::db_goto(static_cast<int>(b.value().as_int()));
  e.locking = locked_editing(b.lock().as_bool());
  if (e.locking && !net_rec_lock()) {
    // Set to true so that keyboard editing stops at this cell and does not run on along a row that
    // is locked elsewhere.
    slot(Slot::in_place_edit_cancelled) = true;
    exclamation(lock_text(), warning());
    return;
  }
  // From here on a plain return is enough to let the lock go. Declared after the BrowseArea, it is
  // destroyed before it, while the target area is still the one selected here.
  const EditLock held(e.locking);
  // WHEN is asked when there is a block for every column's place and one for this column.
  const xb::Value& when = at(b.record(11), static_cast<std::size_t>(col));
  if (xb::Array::of(b.record(11)) && xb::Array::of(b.record(11))->size() >= columns->size() &&
      when.is_block()) {
    const EventType during("BROWSE_WHEN");
    const xb::Value allowed = xb::eval_value(when);
    // Only a logical .F. refuses the edit; nil or a value of another type lets it go on.
    if (allowed.is_logical() && !allowed.as_bool()) {
      MessageBeep(MB_ICONHAND);
      // A refusal by WHEN is not a cancel: keyboard editing goes on to the next column.
      slot(Slot::in_place_edit_cancelled) = false;
      return;
    }
  }
  // The WHEN block is user code and may have selected another area, so the target is selected
  // again before the field is read.
  xb::select_area(target_area);
  if (GetFocus() != list) SetFocus(list);
  // Read after the lock and after WHEN, so the editor starts from what the record holds now and
  // not from the text shown in the list.
  const xb::Value value = xb::field_get(xb::field_pos(e.target.field));
  const char field_type =
      at(structure, 2).as_string().empty() ? 'C' : at(structure, 2).as_string().front();
  // Pairs come before the field type: a numeric field with a list of pairs is edited in a combo,
  // not as a number.
  if (at(b.record(13), static_cast<std::size_t>(col)).is_array()) {
    e.kind = "X";
  } else if (field_type == 'N') {
    // A field with 2 decimals becomes "F", one with 0 decimals "I".
    e.kind = at(structure, 4).as_int() > 0 ? "F" : "I";
  } else {
    e.kind = std::string(1, field_type);
  }
  // A memo never reaches the editor window: the input box is itself the whole edit, and the value
  // is stored here without going through in_place_edit_ok, so no VALID block is asked.
  if (e.kind == "M") {
    std::string text = value.to_std_string();
    std::replace(text.begin(), text.end(), '\x8D', ' ');
    const std::string title =
        at(b.control().caption(), static_cast<std::size_t>(col)).to_std_string();
    const xb::Value result = xb::call("INPUTBOX", "", title, text, xb::Value(), xb::Value(), true);
    const bool cancelled = slot(Slot::input_box_cancelled).as_bool();
    if (!cancelled) xb::field_put(xb::field_pos(e.target.field), result);
    slot(Slot::in_place_edit_cancelled) = cancelled;
    // Comes before the return that destroys the EditLock, so the change is written out while the
    // record is still locked.
    if (e.locking) xb::db_commit();
    return;
  }
  // For the two combo kinds the start value is an item position, not the field's value, because
  // that is what the combo is set by. A logical .F. is kept as 2.
  e.start_value =
      e.kind == "X"
          ? xb::Value(pair_position(at(b.record(13), static_cast<std::size_t>(col)), value))
      : e.kind == "L" ? xb::Value(value.as_bool() ? 1 : 2)
                      : value;
  // The editor window, over the cell.
  const Control c = b.control();
  const HWND form = to_handle<HWND>(c.parent_handle());
  // The cell slots are relative to the parent form. A cell at column 120, row 80 gives the point
  // 122, 79, which ClientToScreen then turns into a place on the screen.
  POINT where{static_cast<LONG>(slot(Slot::this_cell_col).as_int()) + 2,
              static_cast<LONG>(slot(Slot::this_cell_row).as_int()) - 1};
  ClientToScreen(form, &where);
  const int width = slot_int(Slot::this_cell_width);
  const int height = slot_int(Slot::this_cell_height);
  const bool taller = e.kind == "X" || e.kind == "L";
  slot(Slot::active_before_modal) = handle_value(GetActiveWindow());
  {
    // The block ends the editor's life before the former window is made active again below.
    EditorWindow editor(editor_form, where, width, height + 6 + (taller ? 1 : 0));
    const xb::Value start = e.start_value;
    // The handler holds its own copy of the start value and looks the control up when the key is
    // pressed, since Control_1 is defined only later.
    editor.on_key(MOD_CONTROL, 'U', [start] {
      const Control ctl = control_named("Control_1", editor_form);
      if (const ControlKind& kind = kind_of(ctl); kind.set_value) kind.set_value(ctl, start);
    });
    const xb::Value index = c.index();
    const xb::Value valid = b.record(4), messages = b.record(5), pairs = b.record(13);
    const std::string field = e.target.field, alias = e.target.alias, kind = e.kind;
    const bool lock = e.locking;
    // The editor's value is read when Enter is pressed, not now. The ten arguments must stay in
    // the order in which in_place_edit_ok takes them, as the call goes by name and the compiler
    // cannot check it.
    editor.on_key(0, VK_RETURN, [=] {
      xb::Value args[10] = {
          index, editor_value(editor_form), valid, col, field, alias, messages, lock, kind, pairs};
      xb::call("_INPLACEEDITOK", xb::Args(args, 10));
    });
    editor.on_key(0, VK_ESCAPE, [lock] {
      slot(Slot::in_place_edit_cancelled) = true;
      if (lock) xb::db_runlock();
      release_window(editor_form);
    });
    slot(Slot::in_place_edit_cancelled) = true;  // closed any other way, nothing was stored
    // The control must be defined between the making of the window and end(), and before run()
    // hands over to the user.
    define_editor(e, value, structure, width, height);
    editor.end();
    editor.run();
  }
  // The former window may have been closed meanwhile, so its handle is tested before use.
  if (const HWND before = to_handle<HWND>(slot(Slot::active_before_modal)); IsWindow(before))
    SetActiveWindow(before);
  slot(Slot::active_before_modal) = 0;
  SetFocus(list);
}

namespace {

// The value an editor holds, as the field takes it.
xb::Value stored_value(const std::string& kind, const xb::Value& value, const xb::Value& pairs) {
  if (kind == "L" && value.is_number()) return value.as_int() == 1;
  if (kind == "X" && value.is_number())
    return at(at(pairs, static_cast<std::size_t>(value.as_int())), 2);
  return value;
}

// Stores the value, refreshes the browse and closes the editor. False means the alias is not open
// or the record could not be locked; nothing is stored then and the editor stays open, so the user
// can try again or leave.
bool in_place_save(int index, const std::string& field, const std::string& alias,
                   const xb::Value& value, bool lock, const std::string& kind,
                   const xb::Value& pairs) {
  const Control c(index);
  const int area = xb::area_of_alias(alias);
  if (area == 0) return false;
  {
    // The scope ends before the refresh, so the browse is redrawn outside the field's area.
    const xb::AreaScope in_area(area);
    if (lock && !net_rec_lock()) {
      exclamation(lock_text(), warning());
      return false;
    }
    xb::field_put(alias, field, stored_value(kind, value, pairs));
    if (lock) {
      // With an SQL driver the commit must come before the unlock, or another user could lock the
      // record before the change is written.
      if (sql_driver()) xb::db_commit();
      xb::db_runlock();
    }
  }
  if (is_browse(c)) browse_refresh(Browse(c));
  // browse_in_place_edit set this to true before running the window, so only a completed save
  // reports success.
  slot(Slot::in_place_edit_cancelled) = false;
  release_window(editor_form);
  return true;
}

// What Enter does in the editor: first close an open combo list, then ask VALID, then save. When
// VALID refuses, the window stays open with the typed value and the lock is kept.
void in_place_edit_ok(int index, const xb::Value& value, const xb::Value& valid, int col,
                      std::string_view field, std::string_view alias, const xb::Value& messages,
                      bool lock, std::string_view kind, const xb::Value& pairs) {
  const Control combo = control_named("Control_1", editor_form);
  if ((kind == "X" || kind == "L") && combo.in_use()) {
    const HWND window = to_handle<HWND>(combo.handle());
    // With the list dropped, Enter only picks the item. The list is closed and Enter is pressed
    // again, and that second press finds the list closed and goes on to the checks below.
    if (SendMessageA(window, CB_GETDROPPEDSTATE, 0, 0) == 1) {
      SendMessageA(window, CB_SHOWDROPDOWN, FALSE, 0);
      xb::call("QVL_PRESSKEY", VK_RETURN);
      return;
    }
  }
  const std::string k(kind);
  if (valid.is_array()) {
    const xb::Value& block = at(valid, static_cast<std::size_t>(col));
    if (block.is_block()) {
      // The VALID block sees the new value under this name: field NAME of alias CUST is
      // MemVarCUSTNAME. It holds the value as the field would take it, so .T. and not the combo
      // position 1.
      const std::string memvar = "MemVar" + std::string(alias) + std::string(field);
      xb::declare_private(memvar, stored_value(k, value, pairs));
      const EventType during("BROWSE_VALID");
      const xb::Value ok = xb::eval_value(block);
      // As with WHEN, only a logical .F. refuses.
      if (ok.is_logical() && !ok.as_bool()) {
        show_valid_message(at(messages, static_cast<std::size_t>(col)), value);
        return;
      }
    }
  }
  in_place_save(index, std::string(field), std::string(alias), value, lock, k, pairs);
}

}  // namespace

// Shows the last page with room for one more row, appends a blank record, then adds an empty row
// for it and selects it. If the append fails, no row is added.
void browse_in_place_append(Browse b) {
  const HWND list = b.list();
  int appended = 0;
  {
    const BrowseArea area(b);
    if (!area) return;
    xb::db_go_bottom();
    if (SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) > 0) {
      browse_vscroll_update(b);
      const int rows = static_cast<int>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
      // With 10 rows to a page this goes back 8 records from the last, so 9 records fill the page
      // and the tenth row is free for the new one.
      xb::db_skip(-(rows - 2));
      browse_update(b);
    }
    // The record is the one this append made, whoever else appended meanwhile.
    if (net_append()) appended = xb::rec_no();
  }
  if (appended > 0) {
    const auto columns = xb::Array::of(b.columns());
    xb::Array texts;
    for (std::size_t i = 0; columns && i < columns->size(); ++i) texts.push_back("");
    add_list_view_items(list, texts, 0, std::nullopt);
    // The record numbers run beside the list's rows, so the new row needs its entry here or
    // record_of_row could not find it.
    if (auto records = xb::Array::of(b.row_records())) records->push_back(appended);
    // Rows count from 1, so the item count is also the number of the row just added.
    list_view_set_cursel(list, static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)));
    b.value() = appended;
    browse_on_change(b);
  }
  // The keyboard position starts afresh. process_in_place_kbd_edit goes to the first editable
  // column by itself if the selected row is not 1 or if row images fill column 1.
  slot(Slot::kbd_edit_col) = 1;
  slot(Slot::kbd_edit_row) = 1;
}

// Deletes the selected row's record, then finds the record the browse should stand on next. The
// target is worked out inside the table's area and set only after that area has been left.
void browse_delete(Browse b) {
  const HWND list = b.list();
  const int row = list_view_first_selected(list);
  const int record = b.record_of_row(row);
  if (row == 0 || record == 0) return;
  int landed = 0;
  {
    const BrowseArea area(b);
    if (!area) return;
    // A read-only table cannot lose a record: the key is refused without a word.
    if (xb::db_info(1).as_bool() && xb::db_info(129).as_bool()) return;
    const bool locking = locked_editing(b.lock().as_bool());
    xb::db_goto(record);
    // A record already marked is left alone, and the browse does not move.
    if (xb::deleted()) return;
    bool done = true;
    if (locking) {
      done = xb::call("NETDELETE").as_bool();
      if (done) xb::db_runlock();
    } else {
      xb::db_delete();
    }
    if (!done) {
      stop_box(lock_text(), ui_text(Slot::msg_delete_record, 2, "Delete Record"));
      return;
    }
    // With SET DELETED on, the deleted record drops out of view and the browse moves to the one
    // after it. With it off the record still shows, so the step is taken back: deleting 5 in
    // record order lands on 6 or on 5. Past the end, the last record is taken.
    xb::db_skip(1);
    if (xb::eof()) {
      xb::db_go_bottom();
    } else if (!xb::set_deleted()) {
      xb::db_skip(-1);
    }
    landed = xb::rec_no();
  }
  browse_set_value(b, landed, row);
}

// Edits the selected row cell by cell from the remembered column, until the last column is done or
// an edit is cancelled. The column is kept in a slot between calls, so the next call resumes where
// this one stopped.
void process_in_place_kbd_edit(Browse b) {
  const HWND list = b.list();
  const int row = list_view_first_selected(list);
  if (row == 0) return;
  const auto images = xb::Array::of(b.row_images());
  const int first = images && !images->empty() ? 2 : 1;
  const auto columns = xb::Array::of(b.columns());
  const int count = columns ? static_cast<int>(columns->size()) : 0;
  // A different row starts again at the first editable column.
  if (row != slot_int(Slot::kbd_edit_row)) {
    slot(Slot::kbd_edit_row) = row;
    slot(Slot::kbd_edit_col) = first;
  }
  const Control c = b.control();
  for (;;) {
    int col = slot_int(Slot::kbd_edit_col);
    // Catches a column left over from a browse with more columns, and column 1 where row images
    // fill it.
    if (col < first || col > count) col = first;
    slot(Slot::kbd_edit_col) = col;
    // The cell into view, and its rectangle into the cell slots.
    const RECT cell = scroll_cell_into_view(list, row - 1, col);
    slot(Slot::this_cell_row_index) = row;
    slot(Slot::this_cell_col_index) = col;
    // The cell's rectangle is relative to the list, so the control's place on the form is added: a
    // list at row 40 with a cell top of 54 gives 94.
    slot(Slot::this_cell_row) = c.row().as_int() + cell.top;
    slot(Slot::this_cell_col) = c.col().as_int() + cell.left;
    slot(Slot::this_cell_width) = cell.right - cell.left;
    slot(Slot::this_cell_height) = cell.bottom - cell.top;
    // Cleared first because browse_in_place_edit has early returns that leave the slot alone;
    // those then count as "go on to the next column".
    slot(Slot::in_place_edit_cancelled) = false;
    browse_in_place_edit(b, false);
    // The cell slots hold only for the time of one edit, and are cleared so that later code does
    // not take them for a current cell.
    for (Slot s : {Slot::this_cell_row_index, Slot::this_cell_col_index, Slot::this_cell_row,
                   Slot::this_cell_col, Slot::this_cell_width, Slot::this_cell_height})
      slot(s) = 0;
    slot(Slot::this_index) = 0;
    slot(Slot::this_event_type) = "";
    // After a cancel the column is kept, so the next call opens the same cell; only a cancel in
    // the last column goes back to the first.
    if (slot(Slot::in_place_edit_cancelled).as_bool()) {
      if (col == count) {
        slot(Slot::kbd_edit_col) = first;
        // A large negative distance scrolls the list all the way back to the left, where the first
        // column is.
        SendMessageA(list, LVM_SCROLL, -10000, 0);
      }
      return;
    }
    if (col >= count) {
      slot(Slot::kbd_edit_col) = first;
      SendMessageA(list, LVM_SCROLL, -10000, 0);
      return;
    }
    slot(Slot::kbd_edit_col) = col + 1;
  }
}

// The entry for an edit asked for from outside: it needs a selected row unless a record is to be
// appended, and leaves a read-only table alone. With INPLACE .F. and no MDI client it does
// nothing.
void browse_edit(Browse b, bool append, const xb::Value& in_place) {
  if (!append && list_view_first_selected(b.list()) == 0) return;
  {
    const BrowseArea area(b);
    if (!area) return;
    if (xb::db_info(1).as_bool() && xb::db_info(129).as_bool()) return;
  }
  // An omitted INPLACE counts as .T..
  if (in_place.is_nil() || in_place.as_bool() || slot(Slot::mdi_client).as_int() != 0)
    browse_in_place_edit(b, append);
}

namespace {

Control browse_of_list(const xb::Value& list) { return control_of_list(to_handle<HWND>(list)); }

// A browse is given either by its control index, as a number in the third argument, or by control
// name and form name in the first two.
Control browse_named(xb::Args a) {
  if (a.count() >= 3 && a[2].is_number()) return Control(static_cast<int>(a[2].as_int()));
  return control_named(a[0].as_string(), a[1].as_string());
}

xb::Value browse_edit_export(xb::Args a) {
  if (const Control c = browse_of_list(a[0]); is_browse(c))
    browse_edit(Browse(c), a[5].as_bool(), a.count() > 6 ? a[6] : xb::Value());
  return {};
}

xb::Value browse_in_place_edit_export(xb::Args a) {
  if (const Control c = browse_of_list(a[0]); is_browse(c))
    browse_in_place_edit(Browse(c), a[5].as_bool());
  return {};
}

// The last argument is accepted so that callers may pass it, but is not used.
xb::Value in_place_save_export(int index, std::string_view field, std::string_view alias,
                               const xb::Value& value, bool lock, std::string_view kind,
                               const xb::Value& pairs, const xb::Value&) {
  return in_place_save(index, std::string(field), std::string(alias), value, lock,
                       std::string(kind), pairs);
}

void process_kbd_edit_export(int index) {
  if (const Control c(index); is_browse(c)) process_in_place_kbd_edit(Browse(c));
}

xb::Value append_export(xb::Args a) {
  if (const Control c = browse_named(a); is_browse(c)) browse_in_place_append(Browse(c));
  return {};
}

xb::Value delete_export(xb::Args a) {
  if (const Control c = browse_named(a); is_browse(c)) browse_delete(Browse(c));
  return {};
}

}  // namespace

// The names by which xb::call and programs reach these functions. The Enter handler above calls
// _INPLACEEDITOK through this table, so renaming the entry breaks saving without a compile error.
const xb::Exports browse_editing_exports{
    xb::raw("_BROWSEEDIT", browse_edit_export),
    xb::raw("_BROWSEINPLACEEDIT", browse_in_place_edit_export),
    xb::function<in_place_edit_ok>("_INPLACEEDITOK"),
    xb::function<in_place_save_export>("_INPLACEEDITSAVE"),
    xb::function<process_kbd_edit_export>("PROCESSINPLACEKBDEDIT"),
    xb::raw("_BROWSEINPLACEAPPEND", append_export),
    xb::raw("_BROWSEDELETE", delete_export),
};

}  // namespace velmora
