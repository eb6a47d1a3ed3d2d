/*
 * Finds controls and forms by name or window handle, takes controls out of the registry, and
 * offers both to xBase through the table at the end. A name becomes a key of the names list, and
 * the number found there is checked against the stored name; a handle is searched for in the slot
 * arrays. Releasing has two stages: release_control closes the windows and clears the tab pages,
 * then erase_control frees what the entry owns, deletes its key and frees the entry. A lookup that
 * fails gives index 0.
 */
#include "core/control_registry.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>

#include "core/control_kind.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The handle of every FONT entry: erasing a control that uses one leaves the font alive.
bool is_named_font_handle(std::int64_t handle) {
  const xb::ArrayData* types = slot(Slot::control_type).array_data();
  if (!types) return false;
  for (std::size_t i = 0; i < types->items.size(); ++i)
    if (types->items[i].as_string() == "FONT") {
      // The array counts from 0, control indexes from 1.
      const Control c(static_cast<int>(i + 1));
      if (c.in_use() && c.handle().as_int() == handle) return true;
    }
  return false;
}

void delete_gdi(const xb::Value& handle) {
  // An unset handle, zero or not a number, is passed over, so callers can hand in a slot without
  // testing it.
  if (handle.is_number() && handle.as_int() != 0) DeleteObject(to_handle<HGDIOBJ>(handle));
}

void destroy_image_list(const xb::Value& handle) {
  if (handle.is_number() && handle.as_int() != 0) ImageList_Destroy(to_handle<HIMAGELIST>(handle));
}

// What an entry owns beyond the common slots, by the type families that share a rule.
void erase_owned(Control c, Form f) {
  // A copy of the type, so that the comparisons below do not depend on the slot while nested
  // releases and erasures run.
  const std::string type(c.type().as_string());
  if (type == "HOTKEY") {
    UnregisterHotKey(to_handle<HWND>(c.parent_handle()), static_cast<int>(c.id().as_int()));
  } else if (contains(type, "LABEL") || type == "HYPERLINK") {
    // A blinking label's timer goes with it (also when it was re-typed a hyperlink).
    if (auto record = xb::Array::of(c.type_record()); record && record->item(2).as_bool()) {
      // The timer's name is built from the label's index: label 12 looks for a control named
      // BlinkTimer12 on the same form.
      const int blink = names_list_get(
          control_key(f.name().as_string(), "BlinkTimer" + std::to_string(c.index())));
      // This is a full release, so the timer's own entry goes too, and its erasure ends in the
      // TIMER branch below.
      if (blink > 0) release_control(Control(blink));
    }
  } else if (type == "TIMER") {
    // Nothing else kills an erased timer: it would go on firing under a reused id.
    KillTimer(to_handle<HWND>(c.parent_handle()), static_cast<UINT_PTR>(c.id().as_int()));
  } else if (type == "GETBOX") {
    if (auto windows = xb::Array::of(c.range_min())) {
      delete_gdi(windows->item(4));
      delete_gdi(windows->item(5));
    }
  } else if (type == "BTNTEXT" || type == "BTNNUMTEXT") {
    if (auto parts = xb::Array::of(c.type_info3()))
      for (const xb::Value& h : *parts) delete_gdi(h);
  } else if (type == "TAB") {
    destroy_image_list(c.type_info1());
  } else if (type == "BROWSE") {
    if (auto record = xb::Array::of(c.type_record())) destroy_image_list(record->item(15));
  } else if (contains(type, "GRID")) {
    destroy_image_list(c.range_min());
  } else if (type == "IMAGELIST") {
    destroy_image_list(c.handle());
  } else if (type == "TOOLBUTTON") {
    delete_gdi(c.handle());
  } else if (type == "PAGER") {
    // Children are recognised by having the pager's handle as their parent handle. They are
    // erased, not released: their entries go, but this loop closes no windows.
    const std::int64_t pager = c.handle().as_int();
    for (int i = 1; i <= Control::count(); ++i) {
      const Control child(i);
      // The pager itself is skipped, since erasing it again from here would recurse.
      if (child.in_use() && child.index() != c.index() && child.parent_handle().as_int() == pager)
        erase_control(child, Form(names_list_get(form_key(f.name().as_string()))));
    }
  }
}

// The handle in the GDI-handle slot: an icon of a button, an image list of a themed button,
// check box or extended combo, or a GDI object.
void free_owned_handle(Control c) {
  const xb::Value& h = c.gdi_handle();
  if (!h.is_number() || h.as_int() == 0) return;
  const std::string_view type = c.type().as_string();
  // For these two types a non-zero type record marks the handle as an icon, which has to go
  // through DestroyIcon rather than DeleteObject.
  if ((type == "BUTTON" || type == "OBUTTON") && c.type_record().as_int() != 0) {
    // The icon test comes first because the tests below know only GDI objects and image lists.
    DestroyIcon(to_handle<HICON>(h));
  } else if (GetObjectType(to_handle<HGDIOBJ>(h)) != 0) {
    // GetObjectType returns 0 for a handle that is no GDI object, so an image list falls through
    // to the next branch.
    DeleteObject(to_handle<HGDIOBJ>(h));
  } else if (type == "BUTTON" || type == "CHECKBOX" || type == "COMBO") {
    destroy_image_list(h);
  }
}

// A released control leaves its form's list of data-bound controls.
void leave_data_controls(Control c, Form f) {
  // Form 0 means that no form was found, and there is then no list to clean.
  if (f.index() <= 0 || f.index() > Form::count()) return;
  auto list = xb::Array::of(f.data_controls());
  if (!list) return;
  auto& items = list->items();
  // Removes the control's number wherever it occurs in the list, duplicates included, and keeps
  // the order of the rest.
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&](const xb::Value& n) { return n.as_int() == c.index(); }),
              items.end());
}

}  // namespace

bool same_name(const xb::Value& stored, std::string_view name) noexcept {
  const std::string_view s = stored.as_string();
  // Names of different length cannot match, and the loop below relies on equal lengths when it
  // indexes both.
  if (s.size() != name.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) !=
        std::toupper(static_cast<unsigned char>(name[i])))
      return false;
  return true;
}

namespace {

// GETPROPERTY and the other accessors look controls up by name in loops: the numbers found are
// remembered by upper-case key until the names list changes.
struct ControlLookups {
  std::uint64_t generation = ~std::uint64_t{0};
  std::unordered_map<std::string, int> numbers;
};

// Builds the key in one pass: control "Btn" of form "Main" gives "_MAIN_BTN". Only a to z are
// raised, by subtracting 32, and other bytes stay as they are. The cache is a plain static without
// a lock, so calls must not overlap between threads.
int looked_up(std::string_view control, std::string_view form) {
  static ControlLookups cache;
  std::string key;
  key.reserve(form.size() + control.size() + 2);
  key += '_';
  for (char ch : form) key += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
  key += '_';
  for (char ch : control) key += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
  // This has to come before the search: after a change in the names list a remembered number may
  // belong to another control or to none.
  if (cache.generation != names_list_generation()) {
    cache.numbers.clear();
    cache.generation = names_list_generation();
  }
  if (auto it = cache.numbers.find(key); it != cache.numbers.end()) return it->second;
  const int n = names_list_get(key);
  // Failed lookups are remembered as well, so asking repeatedly for an unknown name searches the
  // names list once per generation.
  cache.numbers.emplace(std::move(key), n);
  return n;
}

}  // namespace

// Form "A_B" and control "B" of form "A" share the key "_A_B": a lookup checks that the number
// it finds is in range and names what was asked for.
Control control_named(std::string_view control, std::string_view form) noexcept {
  // The number may come from the cache, so the range and name are checked on each call. Control 0
  // is the answer for "not found", and callers test the index or in_use.
  const Control c(looked_up(control, form));
  return c.index() > 0 && c.index() <= Control::count() && same_name(c.name(), control)
             ? c
             : Control(0);
}

Form form_named(std::string_view form) noexcept {
  // Form names are looked up in the names list directly, without the cache that controls use.
  const Form f(names_list_get(form_key(form)));
  return f.index() > 0 && f.index() <= Form::count() && same_name(f.name(), form) ? f : Form(0);
}

bool is_control_defined(std::string_view control, std::string_view form) {
  // Quotes are taken off here only; control_named compares the name exactly as it is given, apart
  // from case.
  return control_named(without_quotes(control), without_quotes(form)).in_use();
}

bool is_window_defined(std::string_view form) { return form_named(without_quotes(form)).in_use(); }

// The form comes first here, while is_control_defined and control_named take the control first.
// Both are text, so the compiler does not notice a swap. An empty control name passes without a
// lookup.
bool verify_control_defined(std::string_view form, std::string_view control) {
  if (control.empty() || is_control_defined(control, form)) return true;
  fatal_error("Control: " + std::string(control) + " Of " + std::string(form) + " Not defined.");
  return false;
}

// The entry must stay intact until the last step: the steps before it read its handles, type and
// name, and the key is built from its name and the form's. The windows are not closed here;
// release_control does that before it calls this.
void erase_control(Control c, Form f) {
  // 1. Its own font, unless a DEFINE FONT entry owns it.
  if (c.font_handle().is_number() && c.font_handle().as_int() != 0 &&
      !is_named_font_handle(c.font_handle().as_int()))
    delete_gdi(c.font_handle());
  // 2. Its icon, GDI object or image list, each freed once and by what it really is.
  free_owned_handle(c);
  // 3. The object layer.
  run_object_hook(ObjectHook::ControlRelease, c.index());
  // 4. What its type owns.
  erase_owned(c, f);
  // A copy, so that the second lookup still has the type even if the first erase function changes
  // the slot.
  const std::string type(c.type().as_string());
  // Both halves are asked separately, because the merged kind holds one erase function and the
  // other would not run.
  if (const ControlKind& rows = accessors_of(type); rows.erase) rows.erase(c);
  if (const ControlKind& family = family_kind_of(type); family.erase) family.erase(c);
  leave_data_controls(c, f);
  // 5, 6. The key and the entry.
  names_list_delete(control_key(f.name().as_string(), c.name().as_string()));
  c.free();
}

void close_window(HWND hwnd) {
  // A handle that is null or whose window is already gone ends here, so closing twice does no
  // harm.
  if (!IsWindow(hwnd)) return;
  // SendMessage returns only after the window has handled the command, so the test that follows
  // sees the result.
  SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  // A disabled window ignores the close command: it must not stay on screen without an entry.
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

// The order matters: the windows are closed and the tab pages searched while the entry still holds
// its handles, and the parent handle, which leads to the form, is read before the entry is freed.
void release_control(Control c) {
  const ControlKind& kind = kind_of(c);
  // 1. Its windows.
  if (kind.release) {
    // A release function of the kind replaces the default closing, so it has to deal with all of
    // the control's windows itself.
    kind.release(c);
  } else if (auto windows = xb::Array::of(c.handle())) {
    for (const xb::Value& h : *windows) close_window(to_handle<HWND>(h));
  } else {
    close_window(to_handle<HWND>(c.handle()));
  }
  // 2. It leaves every tab page.
  const xb::Value first = c.handle().is_array() ? xb::Array::of(c.handle())->item(1) : c.handle();
  // Tabs are searched across the whole registry, not just on the control's form.
  for (int i = 1; i <= Control::count(); ++i) {
    const Control tab(i);
    if (!tab.in_use() || tab.type().as_string() != "TAB") continue;
    auto pages = xb::Array::of(tab.page_map());
    if (!pages) continue;
    for (xb::Value& page : *pages) {
      auto entries = xb::Array::of(page);
      if (!entries) continue;
      auto& items = entries->items();
      // A page entry is either a handle or a list of handles. A list matches when its first item
      // is identical to the control's first handle, a number when it has the same value.
      const auto hit = std::find_if(items.begin(), items.end(), [&](const xb::Value& e) {
        if (auto list = xb::Array::of(e)) return list->item(1).identical(first);
        return e.is_number() && e.as_int() == first.as_int();
      });
      // At most one entry is removed from a page, the first that matches.
      if (hit != items.end()) items.erase(hit);
    }
  }
  // 3. The entry.
  erase_control(c, Form(form_index_of_handle(c.parent_handle())));
}

// Derives the type name shown to the user from the stored one, mostly by adding an ending. The
// special cases stand before the general ones, and a type that fits no rule is returned unchanged.
std::string user_control_type(Control c) {
  // An unknown name arrives here as control 0 and gives an empty text.
  if (!c.in_use()) return "";
  const std::string type(c.type().as_string());
  // The same stored type covers two kinds of control; an array in the page map tells the button
  // form from the plain check box.
  if (type == "CHECKBOX" && c.page_map().is_array()) return "CHECKBUTTON";
  if (type == "COMBO") {
    auto record = xb::Array::of(c.type_record());
    return record && record->item(1).as_int() == 1 ? "COMBOBOXEX" : "COMBOBOX";
  }
  // A stored type "TEXT" becomes "TEXTBOX". IMAGELIST has to be excluded, since it contains "LIST"
  // and would otherwise become "IMAGELISTBOX".
  if (contains(type, "TEXT") || contains(type, "EDIT") ||
      (contains(type, "LIST") && type != "IMAGELIST")) {
    if (type == "RICHEDIT") return c.type_record().as_int() == 1 ? "RICHEDITBOXEX" : "RICHEDITBOX";
    return type + "BOX";
  }
  // Only the missing letters are added: "DATEPICK" would give "DATEPICKER", and "MONTHCAL" gives
  // "MONTHCALENDAR".
  if (contains(type, "PICK")) return type + "ER";
  if (contains(type, "MONTHCAL")) return type + "ENDAR";
  if (type == "MESSAGEBAR") return "STATUSBAR";
  if (type == "ITEMMESSAGE") return "STATUSITEM";
  return type;
}

// Compares two handles, either of which may be an array of handles. Positions count from 1 and
// concern only a side that is an array; 0 means a single handle or no match. For x = {10, 20} and
// y = 20 the result is true with positions 2 and 0.
bool compare_handle(const xb::Value& x, const xb::Value& y, int* x_position, int* y_position) {
  int xp = 0, yp = 0;
  bool found = false;
  auto xs = xb::Array::of(x);
  auto ys = xb::Array::of(y);
  if (!xs && !ys) {
    // Two single values must both be numbers, so two empty values do not count as the same handle.
    found = x.is_number() && y.is_number() && x.as_int() == y.as_int();
  } else if (xs && !ys) {
    for (std::size_t i = 0; i < xs->size() && !found; ++i)
      if ((*xs)[i].as_int() == y.as_int()) found = true, xp = static_cast<int>(i + 1);
  } else if (!xs && ys) {
    for (std::size_t j = 0; j < ys->size() && !found; ++j)
      if ((*ys)[j].as_int() == x.as_int()) found = true, yp = static_cast<int>(j + 1);
  } else {
    // The first common handle wins, in the order of x: {10, 20} against {20, 30} gives positions 2
    // and 1. Both loops test found, so the positions are not overwritten later.
    for (std::size_t i = 0; i < xs->size() && !found; ++i)
      for (std::size_t j = 0; j < ys->size() && !found; ++j)
        if ((*xs)[i].as_int() == (*ys)[j].as_int())
          found = true, xp = static_cast<int>(i + 1), yp = static_cast<int>(j + 1);
  }
  // Either pointer may be null when the caller does not need that position.
  if (x_position) *x_position = xp;
  if (y_position) *y_position = yp;
  return found;
}

int random_control_id(int max) {
  // The distribution needs an upper bound of at least 1, so a zero or negative maximum is treated
  // as 1.
  const int limit = std::max(1, max);
  // Seeded once and kept, so that successive calls continue one sequence.
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> draw(1, limit);
  // The slot is read again for each candidate, and an id counts as taken wherever it occurs,
  // whatever form its control is on.
  auto taken = [](int id) {
    const xb::ArrayData* ids = slot(Slot::control_ids).array_data();
    if (!ids) return false;
    return std::any_of(ids->items.begin(), ids->items.end(),
                       [id](const xb::Value& v) { return v.is_number() && v.as_int() == id; });
  };
  // Bounded: a range whose every number is taken would otherwise loop for ever.
  for (int attempt = 0; attempt < 1000000; ++attempt) {
    const int id = draw(random);
    if (!taken(id)) return id;
  }
  // No free number was found within the attempts. As draws start at 1, 0 cannot be mistaken for an
  // id.
  return 0;
}

int form_index_of_handle(const xb::Value& hwnd) noexcept {
  const xb::ArrayData* handles = slot(Slot::form_handles).array_data();
  // Only a number can match. An array of handles gives 0 here, whereas index_by_handle accepts
  // one.
  if (!handles || !hwnd.is_number()) return 0;
  const std::int64_t h = hwnd.as_int();
  for (std::size_t i = 0; i < handles->items.size(); ++i)
    if (handles->items[i].is_number() && handles->items[i].as_int() == h)
      return static_cast<int>(i + 1);
  return 0;
}

namespace {

int get_control_free() { return Control::allocate().index(); }

// Takes index numbers, unlike the release function below, which takes names.
void erase_control_export(int control, int form) { erase_control(Control(control), Form(form)); }

void release_control_export(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  // An unknown name is ignored without an error.
  if (c.in_use()) release_control(c);
}

int get_control_index(std::string_view control, std::string_view form) {
  return control_named(control, form).index();
}

// The accessors of a control's single slots: the slot, or a neutral value when unknown.
template <xb::Value& (Control::*Element)() const>
xb::Value slot_or(std::string_view control, std::string_view form, const xb::Value& neutral) {
  const Control c = control_named(control, form);
  // control_named has already checked the upper bound, so testing for 0 is enough. The result is
  // returned by value, while the element function gives a reference to the slot.
  return c.index() > 0 ? (c.*Element)() : neutral;
}

xb::Value get_control_name(std::string_view c, std::string_view f) {
  return slot_or<&Control::name>(c, f, "");
}
xb::Value get_control_handle(std::string_view c, std::string_view f) {
  const Control control = control_named(c, f);
  // Unlike the other slot accessors, this one treats an unknown name as a fatal error instead of
  // giving a neutral value.
  if (control.index() == 0)
    return fatal_error("Control " + std::string(c) + " Of " + std::string(f) + " Not defined.");
  return control.handle();
}
xb::Value get_control_container_handle(std::string_view c, std::string_view f) {
  return slot_or<&Control::container_handle>(c, f, 0);
}
xb::Value get_control_parent_handle(std::string_view c, std::string_view f) {
  return slot_or<&Control::parent_handle>(c, f, 0);
}
xb::Value get_control_id(std::string_view c, std::string_view f) {
  return slot_or<&Control::id>(c, f, 0);
}
xb::Value get_control_type(std::string_view c, std::string_view f) {
  return slot_or<&Control::type>(c, f, "");
}
xb::Value get_control_value(std::string_view c, std::string_view f) {
  return slot_or<&Control::value>(c, f, {});
}
xb::Value get_control_page_map(std::string_view c, std::string_view f) {
  // The neutral value is an empty array, so a caller can loop over the result without testing its
  // type.
  return slot_or<&Control::page_map>(c, f, xb::Value::array());
}

bool verify_export(std::string_view form, std::string_view control) {
  return verify_control_defined(form, control);
}

std::string user_type_export(std::string_view control, std::string_view form) {
  return user_control_type(control_named(control, form));
}

bool compare_handle_export(const xb::Value& x, const xb::Value& y, xb::Ref x_pos, xb::Ref y_pos) {
  // The positions are collected in local numbers and then written to both references, as 0 when
  // nothing matched.
  int xp = 0, yp = 0;
  const bool found = compare_handle(x, y, &xp, &yp);
  x_pos.set(xp);
  y_pos.set(yp);
  return found;
}

template <Slot HandlesSlot>
int index_by_handle(const xb::Value& hwnd, xb::Ref pos1, xb::Ref pos2) {
  // Both positions are cleared first, so they are 0 on each path that finds nothing, including a
  // slot that holds no array.
  pos1.set(0);
  pos2.set(0);
  auto handles = xb::Array::of(slot(HandlesSlot));
  if (!handles) return 0;
  for (std::size_t i = 0; i < handles->size(); ++i) {
    int xp = 0, yp = 0;
    // The stored entry is the first operand: pos1 is the place within the entry's own handles,
    // pos2 the place within the handles passed in.
    if (compare_handle((*handles)[i], hwnd, &xp, &yp)) {
      pos1.set(xp);
      pos2.set(yp);
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

int form_name_by_handle(const xb::Value& hwnd, xb::Ref name) {
  // The positions are not needed here, so temporary references receive them.
  const int n = index_by_handle<Slot::form_handles>(hwnd, xb::Ref({}, 0), xb::Ref({}, 0));
  name.set(n > 0 ? Form(n).name() : xb::Value(""));
  return n;
}

int control_name_by_handle(const xb::Value& hwnd, xb::Ref control, xb::Ref form) {
  const int n = index_by_handle<Slot::control_handles>(hwnd, xb::Ref({}, 0), xb::Ref({}, 0));
  control.set(n > 0 ? Control(n).name() : xb::Value(""));
  // The form is found through the control's parent handle. When that is not the handle of a form,
  // the form name comes back empty, while the control's name and number are still returned.
  const Form f(n > 0 && Control(n).parent_handle().as_int() != 0
                   ? form_index_of_handle(Control(n).parent_handle())
                   : 0);
  form.set(f.index() > 0 ? f.name() : xb::Value(""));
  return n;
}

// Without an argument the draw runs from 1 to 65536.
int get_id(std::optional<int> max) { return random_control_id(max.value_or(65536)); }

}  // namespace

// The names by which xBase code reaches these functions. The two handle searches are one template,
// instantiated for the form slot and for the control slot.
const xb::Exports control_registry_exports{
    xb::function<get_control_free>("_GETCONTROLFREE"),
    xb::function<erase_control_export>("_ERASECONTROL"),
    xb::function<release_control_export>("_RELEASECONTROL"),
    xb::function<get_control_index>("GETCONTROLINDEX"),
    xb::function<get_control_name>("GETCONTROLNAME"),
    xb::function<get_control_handle>("GETCONTROLHANDLE"),
    xb::function<get_control_container_handle>("GETCONTROLCONTAINERHANDLE"),
    xb::function<get_control_parent_handle>("GETCONTROLPARENTHANDLE"),
    xb::function<get_control_id>("GETCONTROLID"),
    xb::function<get_control_type>("GETCONTROLTYPE"),
    xb::function<get_control_value>("GETCONTROLVALUE"),
    xb::function<get_control_page_map>("GETCONTROLPAGEMAP"),
    xb::function<is_control_defined>("_ISCONTROLDEFINED"),
    xb::function<verify_export>("VERIFYCONTROLDEFINED"),
    xb::function<user_type_export>("GETUSERCONTROLTYPE"),
    xb::function<compare_handle_export>("QVL_COMPAREHANDLE"),
    xb::function<index_by_handle<Slot::form_handles>>("GETFORMINDEXBYHANDLE"),
    xb::function<index_by_handle<Slot::control_handles>>("GETCONTROLINDEXBYHANDLE"),
    xb::function<form_name_by_handle>("GETFORMNAMEBYHANDLE"),
    xb::function<control_name_by_handle>("GETCONTROLNAMEBYHANDLE"),
    xb::function<get_id>("_GETID"),
};

}  // namespace velmora
