// Menus: the main menu bar, context, tray, drop-down and control menus, declared as blocks of
// popups and items that become "POPUP" and "MENU" entries of the control registry, and what
// the application does with them afterwards.
#include "velmora/menus.hpp"

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "bars/menu_items.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "graphics/fonts.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/form_hooks.hpp"
#include "windows/form_lookup.hpp"
#include "windows/message_loop.hpp"
#include "windows/popup_menu.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

constexpr int max_levels = 255;

// The two top-level fonts: set by the first top-level popup given a font, kept for good.
HFONT bar_font = nullptr;
HFONT root_popup_font = nullptr;

// The popups of the menu being defined, whose pictures are set at its end.
std::vector<int>& defined_popups() {
  static std::vector<int> popups;
  return popups;
}

// Every root menu of a kind other than the bar, with the window of its form: freed with it.
std::unordered_map<HMENU, HWND>& owned_roots() {
  static std::unordered_map<HMENU, HWND> roots;
  return roots;
}

char kind_letter() {
  const std::string_view kind = slot(Slot::define_menu_kind).as_string();
  if (kind == "MAIN" || kind == "CONTEXT" || kind == "OWNCONTEXT" || kind == "NOTIFY" ||
      kind == "DROPDOWN")
    return kind.front();
  return 0;
}

bool is_main() { return kind_letter() == 'M'; }

// The nesting state of the menu being defined: the main menu's slots or the shared ones.
struct Definition {
  Slot level, popups, captions, form_name, form, root;
};
Definition definition() {
  if (is_main())
    return {Slot::define_main_menu_level,    Slot::define_main_menu_popups,
            Slot::define_main_menu_captions, Slot::define_main_menu_form_name,
            Slot::define_main_menu_form,     Slot::define_main_menu};
  return {Slot::define_context_menu_level,    Slot::define_context_menu_popups,
          Slot::define_context_menu_captions, Slot::define_context_menu_form_name,
          Slot::define_context_menu_form,     Slot::define_context_menu};
}

int level() { return static_cast<int>(slot(definition().level).as_int()); }

xb::Value& popup_at(int n) {
  xb::Value& list = slot(definition().popups);
  if (!list.is_array()) list = xb::Value::array(max_levels);
  return (*xb::Array::of(list))[static_cast<std::size_t>(n - 1)];
}
xb::Value& caption_at(int n) {
  xb::Value& list = slot(definition().captions);
  if (!list.is_array()) list = xb::Value::array(max_levels);
  return (*xb::Array::of(list))[static_cast<std::size_t>(n - 1)];
}

HMENU root_menu() { return to_handle<HMENU>(slot(definition().root)); }
// The menu that items go to: the innermost popup, or the root at level 0.
HMENU current_menu() {
  const int n = level();
  if (n > 0) return to_handle<HMENU>(popup_at(n));
  return root_menu();
}

HFONT font_of(const xb::Value& font) {
  if (font.is_string()) return named_font_handle(font.as_string());
  return font.is_number() ? to_handle<HFONT>(font) : nullptr;
}

int popup_kind() {
  switch (kind_letter()) {
    case 'C': return kind_context_popup;
    case 'N': return kind_notify_popup;
    default: return kind_own_popup;
  }
}

std::string form_name_default(const std::optional<std::string>& form) {
  return form ? *form : slot(Slot::define_form_name).to_std_string();
}

// Every entry answers to its name, the "Dummy..." ones too.
void register_name(Control c, std::string_view form) {
  names_list_set(control_key(form, c.name().as_string()), c.index());
  run_object_hook(ObjectHook::ControlInit, c.index());
}

}  // namespace

namespace {

// The identifiers the control entries hold, kept up to date by reading only the entries that
// were added or filled again since the last draw: a menu of thousands of items does not read
// the whole registry for each item. Once an entry is freed (and may be filled again with
// another identifier) everything is read again.
class TakenIds {
 public:
  bool taken(int id) {
    catch_up();
    const auto it = owner_.find(id);
    if (it == owner_.end()) return false;
    const Control c(it->second);
    if (it->second <= Control::count() && c.id().is_number() && c.id().as_int() == id) return true;
    owner_.erase(it);
    return false;
  }

 private:
  void catch_up() {
    const int n = Control::count();
    if (n < seen_ || Control::frees() != frees_) reset();
    frees_ = Control::frees();
    // Free entries below the high-water mark are filled lowest first.
    while (!free_.empty() && free_.front() <= n && Control(free_.front()).in_use()) {
      note(free_.front());
      free_.erase(free_.begin());
    }
    for (int i = seen_ + 1; i <= n; ++i) {
      if (Control(i).in_use())
        note(i);
      else
        free_.push_back(i);
    }
    seen_ = n;
  }
  void note(int index) {
    const xb::Value& id = Control(index).id();
    if (id.is_number()) owner_[static_cast<int>(id.as_int())] = index;
  }
  void reset() {
    owner_.clear();
    free_.clear();
    seen_ = 0;
  }

  std::unordered_map<int, int> owner_;
  std::vector<int> free_;
  int seen_ = 0;
  std::uint64_t frees_ = 0;
};

TakenIds& taken_ids() {
  static TakenIds ids;
  return ids;
}

}  // namespace

int new_menu_id() {
  // Never 1 or 2 (Enter and Escape of dialog keys), never a low word of 0.
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> draw(IDCANCEL + 1, 65535);
  for (;;) {
    const int id = draw(random);
    if (!taken_ids().taken(id)) return id;
  }
}

// --- the start functions ---------------------------------------------------------------------

void define_main_menu(const std::optional<std::string>& form) {
  const std::string name = form_name_default(form);
  const HWND window = form_handle(name);
  if (!window) return;
  slot(Slot::define_menu_kind) = "MAIN";
  defined_popups().clear();
  slot(Slot::define_main_menu_form_name) = name;
  slot(Slot::define_main_menu_form) = handle_value(window);
  slot(Slot::define_main_menu) = handle_value(CreateMenu());
  slot(Slot::define_main_menu_level) = 0;
}

namespace {

void start_context_kind(std::string_view kind, const std::string& form) {
  slot(Slot::define_context_menu) = 0;
  slot(Slot::define_context_menu_form) = 0;
  slot(Slot::define_context_menu_level) = 0;
  slot(Slot::define_context_menu_form_name) = "";
  slot(Slot::define_main_menu_level) = 0;
  const HWND window = form_handle(form);
  if (!window) return;
  slot(Slot::define_menu_kind) = kind;
  defined_popups().clear();
  slot(Slot::define_context_menu_form) = handle_value(window);
  slot(Slot::define_context_menu_form_name) = form;
  HMENU root = CreatePopupMenu();
  owned_roots()[root] = window;
  slot(Slot::define_context_menu) = handle_value(root);
}

}  // namespace

void define_context_menu(const std::optional<std::string>& form) {
  start_context_kind("CONTEXT", form_name_default(form));
}

void define_notify_menu(const std::optional<std::string>& form) {
  start_context_kind("NOTIFY", form_name_default(form));
}

void define_dropdown_menu(std::string_view button, const std::optional<std::string>& form) {
  const std::string name = form_name_default(form);
  const Control c = control_named(button, name);
  if (!c.in_use()) {
    fatal_error("Control: " + std::string(button) + " Of " + name + " Not defined.");
    return;
  }
  start_context_kind("DROPDOWN", name);
  slot(Slot::define_context_menu_controls) = c.index();
}

void define_control_context_menu(const xb::Value& controls,
                                 const std::optional<std::string>& form) {
  const std::string name = form_name_default(form);
  auto index_of = [&](const xb::Value& control) {
    const Control c = control_named(control.as_string(), name);
    if (!c.in_use())
      fatal_error("Control: " + control.to_std_string() + " Of " + name + " Not defined.");
    return c.index();
  };
  xb::Value indexes;
  if (auto list = xb::Array::of(controls)) {
    xb::Array found;
    for (const xb::Value& control : *list) found.push_back(index_of(control));
    indexes = found;
  } else {
    indexes = index_of(controls);
  }
  start_context_kind("OWNCONTEXT", name);
  slot(Slot::define_context_menu_controls) = indexes;
}

// --- popups, items, separators ---------------------------------------------------------------

void define_menu_popup(const MenuPopupOptions& o) {
  const char letter = kind_letter();
  if (letter == 0) {
    fatal_error("Menu type incorrect.");
    return;
  }
  const HFONT font = font_of(o.font);
  HFONT& top_font = letter == 'M' ? bar_font : root_popup_font;
  if (level() == 0 && font && !top_font) top_font = font;
  const Definition d = definition();
  const int n = level() + 1;
  if (n > max_levels) {
    fatal_error("Menu type incorrect.");
    return;
  }
  slot(d.level) = n;
  const HMENU popup = CreatePopupMenu();
  popup_at(n) = handle_value(popup);
  caption_at(n) = o.caption;
  if (n > 1)
    append_menu_popup(to_handle<HMENU>(popup_at(n - 1)), popup, o.caption,
                      letter == 'M' ? kind_bar_break : popup_kind(), font);
  const std::string form = slot(d.form_name).to_std_string();
  const HMENU root = root_menu();
  const xb::Value form_window = slot(d.form);
  const Control c = Control::allocate();
  c.deleted() = false;
  c.type() = "POPUP";
  c.name() = o.name.empty() ? "DummyPopupName" + std::to_string(c.index()) : o.name;
  c.handle() = handle_value(popup);
  c.parent_handle() = form_window;
  c.id() = n;
  c.page_map() = handle_value(root);
  c.type_info1() = form;
  c.type_info3() = handle_value(popup);
  c.picture() = o.picture.empty() ? xb::Value() : xb::Value(o.picture);
  c.caption() = o.caption;
  c.visible() = true;
  c.enabled() = true;
  c.gdi_handle() = 0;
  c.type_record() = 0;
  register_name(c, form);
  defined_popups().push_back(c.index());
}

void end_menu_popup() {
  const char letter = kind_letter();
  if (letter == 0) {
    fatal_error("Menu type incorrect.");
    return;
  }
  const Definition d = definition();
  const int n = level() - 1;
  if (n < 0) return;
  slot(d.level) = n;
  if (n > 0) return;
  const auto popup = to_handle<HMENU>(popup_at(1));
  const std::string caption = caption_at(1).to_std_string();
  if (letter == 'M')
    append_menu_popup(root_menu(), popup, caption, kind_column_break, bar_font);
  else
    append_menu_popup(root_menu(), popup, caption, popup_kind(), root_popup_font);
}

void define_menu_item(const MenuItemOptions& o, Caller) {
  const char letter = kind_letter();
  if (letter == 0) {
    fatal_error("Menu type incorrect.");
    return;
  }
  const HFONT font = font_of(o.font);
  int kind = letter == 'M' ? kind_main_item : (level() > 0 ? kind_popup_item : kind_root_item);
  if (o.line_break) kind = o.bar_break ? kind_bar_break : kind_column_break;
  const int id = new_menu_id();
  const HMENU target = current_menu();
  const auto command = static_cast<UINT>(id);
  HBITMAP bitmap = nullptr;
  if (o.caption != "-") {
    append_menu_string(target, id, o.caption, kind);
    if (!o.picture.empty())
      bitmap = set_menu_item_bitmaps(target, command, o.picture, "", true);
    else if (!o.icon.empty())
      bitmap = set_menu_item_icon(target, command, o.icon, true);
    if (!o.check_picture.empty()) set_menu_item_check_marks(target, command, o.check_picture, "");
    if (font) set_menu_item_font(target, command, font);
  }
  const Definition d = definition();
  const std::string form = slot(d.form_name).to_std_string();
  const xb::Value form_window = slot(d.form);
  const xb::Value root = handle_value(letter == 'M' ? target : root_menu());
  const Control c = Control::allocate();
  c.deleted() = false;
  c.type() = "MENU";
  c.name() = o.name.empty() ? "DummyMenuName" + std::to_string(c.index()) : o.name;
  c.handle() = o.caption == "-" && owner_drawn_menus() ? xb::Value() : handle_value(target);
  c.parent_handle() = form_window;
  c.id() = id;
  c.on_click() = o.action.or_empty_text();
  c.page_map() = root;
  c.value() = o.message.is_nil() ? xb::Value() : o.message;
  c.picture() = "";
  c.caption() = o.caption;
  c.visible() = true;
  c.enabled() = !o.disabled;
  c.gdi_handle() = handle_value(bitmap);
  c.type_record() = letter == 'M' ? 0 : 1;
  register_name(c, form);
  if (o.caption == "-") return;
  if (o.checked) CheckMenuItem(target, command, MF_BYCOMMAND | MF_CHECKED);
  if (o.disabled) EnableMenuItem(target, command, MF_BYCOMMAND | MF_GRAYED);
  if (o.default_item) SetMenuDefaultItem(target, command, FALSE);
}

void define_separator() {
  if (kind_letter() == 0) {
    fatal_error("Menu type incorrect.");
    return;
  }
  append_menu_separator(current_menu());
  if (owner_drawn_menus()) define_menu_item({.caption = "-"});
}

namespace {

// Slot 86: {control window, menu, control index, enabled} per window of a control.
void add_control_context_entry(HWND window, HMENU menu, int control) {
  xb::Value& list = slot(Slot::control_context_menus);
  if (!list.is_array()) list = xb::Value::array();
  xb::Array::of(list)->push_back(
      xb::Value::array({handle_value(window), handle_value(menu), control, true}));
}

void attach_control_context(HMENU root) {
  const xb::Value targets = slot(Slot::define_context_menu_controls);
  std::vector<int> indexes;
  if (auto list = xb::Array::of(targets)) {
    for (const xb::Value& v : *list) indexes.push_back(static_cast<int>(v.as_int()));
  } else {
    indexes.push_back(static_cast<int>(targets.as_int()));
  }
  for (const int index : indexes) {
    const Control c(index);
    if (auto windows = xb::Array::of(c.handle())) {
      for (const xb::Value& h : *windows)
        add_control_context_entry(to_handle<HWND>(h), root, index);
      continue;
    }
    const HWND window = to_handle<HWND>(c.handle());
    add_control_context_entry(window, root, index);
    // A static control lets a right click pass to its form unless it notifies.
    const std::string_view type = c.type().as_string();
    if (type == "IMAGE" || type == "LABEL")
      SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | SS_NOTIFY);
  }
}

// Pictures of this menu's popups, now that each popup is an item of its parent.
void set_popup_pictures(HMENU root) {
  for (const int i : defined_popups()) {
    const Control c(i);
    if (!c.in_use() || c.type().as_string() != "POPUP" || !c.picture().is_string() ||
        to_handle<HMENU>(c.page_map()) != root || c.gdi_handle().as_int() != 0)
      continue;
    const std::string picture = c.picture().to_std_string();
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(to_handle<HMENU>(c.handle())));
    const HBITMAP bitmap = set_menu_item_bitmaps(root, id, picture, "", true);
    Control(i).gdi_handle() = handle_value(bitmap);
  }
}

}  // namespace

void end_menu() {
  const char letter = kind_letter();
  const HMENU root = root_menu();
  switch (letter) {
    case 'M': SetMenu(to_handle<HWND>(slot(Slot::define_main_menu_form)), root); break;
    case 'C':
    case 'N': {
      const Form f = form_named(slot(Slot::define_context_menu_form_name).as_string());
      if (f.in_use()) (letter == 'C' ? f.context_menu() : f.notify_menu()) = handle_value(root);
      break;
    }
    case 'D':
      Control(static_cast<int>(slot(Slot::define_context_menu_controls).as_int())).range_max() =
          handle_value(root);
      break;
    case 'O': attach_control_context(root); break;
    default: return;
  }
  set_popup_pictures(root);
}

// --- after definition ------------------------------------------------------------------------

namespace {

struct MenuIds {
  xb::Value menu;
  xb::Value id;
};

MenuIds menu_ids(std::string_view item, std::string_view form) {
  const Control c = control_named(item, form);
  if (!c.in_use()) return {};
  const std::string_view type = c.type().as_string();
  if (type == "MENU") return {c.page_map(), c.id()};
  if (type == "POPUP") return {c.page_map(), c.handle()};
  return {c.page_map(), {}};
}

HMENU menu_of(const MenuIds& ids) { return to_handle<HMENU>(ids.menu); }
UINT id_of(const MenuIds& ids) { return static_cast<UINT>(ids.id.as_int()); }

}  // namespace

xb::Value get_menu_ids(std::string_view item, std::string_view form) {
  const MenuIds ids = menu_ids(item, form);
  return xb::Value::array({ids.menu, ids.id});
}

void check_menu_item(std::string_view item, std::string_view form, bool checked) {
  const MenuIds ids = menu_ids(item, form);
  CheckMenuItem(menu_of(ids), id_of(ids), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void enable_menu_item(std::string_view item, std::string_view form, bool enabled) {
  const MenuIds ids = menu_ids(item, form);
  EnableMenuItem(menu_of(ids), id_of(ids), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  if (const Control c = control_named(item, form); c.in_use()) c.enabled() = enabled;
}

bool is_menu_item_checked(std::string_view item, std::string_view form) {
  const MenuIds ids = menu_ids(item, form);
  const UINT state = GetMenuState(menu_of(ids), id_of(ids), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}

bool is_menu_item_enabled(std::string_view item, std::string_view form) {
  const MenuIds ids = menu_ids(item, form);
  const UINT state = GetMenuState(menu_of(ids), id_of(ids), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void set_menu_item_caption_by_name(std::string_view item, std::string_view form,
                                   std::string_view caption) {
  const Control c = control_named(item, form);
  if (!c.in_use()) return;
  const MenuIds ids = menu_ids(item, form);
  if (menu_item_record(menu_of(ids), id_of(ids))) {
    set_menu_item_caption(menu_of(ids), id_of(ids), caption);
  } else {
    // A plain item shows its text itself.
    const std::string text(caption);
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(text.c_str());
    SetMenuItemInfoA(menu_of(ids), id_of(ids), FALSE, &info);
  }
  c.caption() = caption;
  if (HWND bar = to_handle<HWND>(c.parent_handle()); GetMenu(bar) == menu_of(ids)) DrawMenuBar(bar);
}

namespace {

void default_menu_item(std::string_view item, std::string_view form) {
  const MenuIds ids = menu_ids(item, form);
  SetMenuDefaultItem(menu_of(ids), id_of(ids), FALSE);
}

xb::Value get_menu_item_caption(std::string_view item, std::string_view form) {
  const MenuIds ids = menu_ids(item, form);
  if (!owner_drawn_menus()) return {};
  return menu_item_caption(menu_of(ids), id_of(ids));
}

xb::Value set_menu_item_caption_export(std::string_view item, std::string_view form,
                                       std::string_view caption) {
  const MenuIds ids = menu_ids(item, form);
  if (!owner_drawn_menus()) return {};
  std::string old = set_menu_item_caption(menu_of(ids), id_of(ids), caption);
  if (const Control c = control_named(item, form); c.in_use()) c.caption() = caption;
  return old;
}

// The entry keeps the new bitmap; the one it held before goes.
void replace_entry_bitmap(Control c, HBITMAP bitmap) {
  if (!c.in_use()) return;
  if (c.gdi_handle().as_int() != 0) DeleteObject(to_handle<HGDIOBJ>(c.gdi_handle()));
  c.gdi_handle() = handle_value(bitmap);
}

void set_menu_item_bitmap(std::string_view item, std::string_view form, std::string_view pic) {
  const MenuIds ids = menu_ids(item, form);
  const HBITMAP bitmap = set_menu_item_bitmaps(menu_of(ids), id_of(ids), pic, "", true);
  replace_entry_bitmap(control_named(item, form), bitmap);
}

void set_menu_item_icon_by_name(std::string_view item, std::string_view form,
                                std::string_view icon) {
  const MenuIds ids = menu_ids(item, form);
  const HBITMAP bitmap = set_menu_item_icon(menu_of(ids), id_of(ids), icon, true);
  replace_entry_bitmap(control_named(item, form), bitmap);
}

void set_menu_item_font_by_name(std::string_view item, std::string_view form,
                                const xb::Value& font) {
  const MenuIds ids = menu_ids(item, form);
  set_menu_item_font(menu_of(ids), id_of(ids), font_of(font));
}

// The form whose names list an inserted or modified item joins: the item's own form.
std::string form_of_item(std::string_view form) { return std::string(form); }

// An item that must exist: the definition error names it otherwise.
Control existing_item(std::string_view item, std::string_view form) {
  const Control c = control_named(item, form);
  if (!c.in_use())
    fatal_error("Control: " + std::string(item) + " Of " + std::string(form) + " Not defined.");
  return c;
}

void insert_menu_item(std::string_view item, std::string_view form, std::string_view caption,
                      const xb::Value& action, const std::optional<std::string>& new_name,
                      const std::optional<std::string>& picture) {
  const Control before = existing_item(item, form);
  if (!before.in_use()) return;
  const MenuIds ids = menu_ids(item, form);
  const int id = new_menu_id();
  const HMENU menu = menu_of(ids);
  const std::string text(caption);
  const xb::Value parent = before.parent_handle();
  if (owner_drawn_menus() && menu_item_record(menu, id_of(ids))) {
    // An owner-drawn menu gets an owner-drawn item, with a record of its own.
    auto record = std::make_unique<MenuItemRecord>();
    record->id = record->id_copy = id;
    record->caption = text.substr(0, 256);
    record->kind = kind_popup_item;
    if (InsertMenuA(menu, id_of(ids), MF_BYCOMMAND | MF_OWNERDRAW, static_cast<UINT_PTR>(id),
                    reinterpret_cast<LPCSTR>(record.get()))) {
      [[maybe_unused]] MenuItemRecord* held = record.release();  // the item holds it
    }
  } else {
    InsertMenuA(menu, id_of(ids), MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(id),
                text.c_str());
  }
  HBITMAP bitmap = nullptr;
  if (picture && !picture->empty())
    bitmap = set_menu_item_bitmaps(menu, static_cast<UINT>(id), *picture, "", true);
  const Control c = Control::allocate();
  c.deleted() = false;
  c.type() = "MENU";
  c.name() =
      new_name ? xb::Value(*new_name) : xb::Value("DummyMenuName" + std::to_string(c.index()));
  c.handle() = ids.menu;
  c.page_map() = ids.menu;
  c.parent_handle() = parent;
  c.id() = id;
  c.on_click() = action.is_nil() ? xb::Value("") : action;
  c.caption() = caption;
  c.picture() = "";
  c.visible() = true;
  c.enabled() = true;
  c.gdi_handle() = handle_value(bitmap);
  c.type_record() = 0;
  register_name(c, form_of_item(form));
}

void modify_menu_item(std::string_view item, std::string_view form, std::string_view caption,
                      const xb::Value& action, const std::optional<std::string>& new_name,
                      const std::optional<std::string>& picture) {
  const Control c = existing_item(item, form);
  if (!c.in_use()) return;
  const MenuIds ids = menu_ids(item, form);
  const HMENU menu = menu_of(ids);
  if (MenuItemRecord* record = menu_item_record(menu, id_of(ids))) {
    record->caption = std::string(caption.substr(0, 256));
    DrawMenuBar(to_handle<HWND>(c.parent_handle()));
  } else {
    const std::string text(caption);
    ModifyMenuA(menu, id_of(ids), MF_BYCOMMAND | MF_STRING, id_of(ids), text.c_str());
  }
  if (picture && !picture->empty())
    replace_entry_bitmap(c, set_menu_item_bitmaps(menu, id_of(ids), *picture, "", true));
  if (new_name && c.name().as_string() != *new_name) {
    // The entry answers to its new name only.
    names_list_delete(control_key(form, c.name().as_string()));
    names_list_set(control_key(form_of_item(form), *new_name), c.index());
    c.name() = *new_name;
  }
  c.on_click() = action.is_nil() ? xb::Value("") : action;
  c.caption() = caption;
}

void remove_menu_item(std::string_view item, std::string_view form) {
  const MenuIds ids = menu_ids(item, form);
  RemoveMenu(menu_of(ids), id_of(ids), MF_BYCOMMAND);
}

void show_context_menu(const std::optional<std::string>& form, std::optional<int> row,
                       std::optional<int> col) {
  const std::string name = form.value_or("");
  const Form f = form_named(name);
  const HWND window = f.in_use() ? to_handle<HWND>(f.handle())
                                 : to_handle<HWND>(slot(Slot::define_context_menu_form));
  if (!window) {
    fatal_error("Context Menu is not defined.");
    return;
  }
  int y = row.value_or(0);
  int x = col.value_or(0);
  if (x == 0 && y == 0) {
    POINT p{};
    GetCursorPos(&p);
    x = p.x;
    y = p.y;
  }
  track_popup_menu(to_handle<HMENU>(slot(Slot::define_context_menu)), x, y, window, false);
  do_events();
}

void show_control_context_menu(std::string_view control, std::string_view form, bool on) {
  const Control c = control_named(control, form);
  auto list = xb::Array::of(slot(Slot::control_context_menus));
  if (!c.in_use() || !list) return;
  for (xb::Value& entry : *list)
    if (auto e = xb::Array::of(entry);
        e && e->size() >= 4 && owns_window(c, to_handle<HWND>((*e)[0])))
      (*e)[3] = on;
}

// --- native wrappers -------------------------------------------------------------------------

HMENU create_menu() { return CreateMenu(); }
HMENU create_popup_menu(const xb::Value&) { return CreatePopupMenu(); }
bool insert_menu_item_native(HMENU menu, int before, int id, std::string_view caption) {
  const std::string text(caption);
  return InsertMenuA(menu, static_cast<UINT>(before), MF_BYCOMMAND | MF_STRING,
                     static_cast<UINT_PTR>(id), text.c_str()) != 0;
}
bool modify_menu_item_native(HMENU menu, int id, int new_id, std::string_view caption) {
  const std::string text(caption);
  return ModifyMenuA(menu, static_cast<UINT>(id), MF_BYCOMMAND | MF_STRING,
                     static_cast<UINT_PTR>(new_id), text.c_str()) != 0;
}
bool remove_menu_item_native(HMENU menu, int id) {
  return RemoveMenu(menu, static_cast<UINT>(id), MF_BYCOMMAND) != 0;
}
bool set_menu_native(HWND window, HMENU menu) { return SetMenu(window, menu) != 0; }
bool set_menu_default_item(HMENU menu, int id) {
  return SetMenuDefaultItem(menu, static_cast<UINT>(id), FALSE) != 0;
}
int x_check_menu_item(HMENU menu, int id) {
  return static_cast<int>(CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | MF_CHECKED));
}
int x_uncheck_menu_item(HMENU menu, int id) {
  return static_cast<int>(CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | MF_UNCHECKED));
}
int x_enable_menu_item(HMENU menu, int id) {
  return EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | MF_ENABLED);
}
int x_disable_menu_item(HMENU menu, int id) {
  return EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | MF_GRAYED);
}
bool x_get_menu_check_state(HMENU menu, int id) {
  const UINT state = GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
}
bool x_get_menu_enabled_state(HMENU menu, int id) {
  const UINT state = GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}
bool x_disable_close_button(HWND window, bool enable) {
  return EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE,
                        MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED)) != -1;
}
void track_popup_menu_export(HMENU menu, int x, int y, HWND window, std::optional<bool> post_null) {
  track_popup_menu(menu, x, y, window, post_null.value_or(false));
}
bool close_menu() { return EndMenu() != 0; }
HMENU get_menu(HWND window) { return GetMenu(window); }
HMENU get_system_menu(HWND window) { return GetSystemMenu(window, FALSE); }
bool is_menu(HMENU menu) { return IsMenu(menu) != 0; }
bool destroy_menu(HMENU menu) { return DestroyMenu(menu) != 0; }
int get_menu_item_count(HMENU menu) { return GetMenuItemCount(menu); }
HMENU load_menu(const xb::Value& instance, const xb::Value& name) {
  const HINSTANCE module =
      instance.is_number() ? to_handle<HINSTANCE>(instance) : resource_module();
  if (name.is_number())
    return LoadMenuA(module, MAKEINTRESOURCEA(static_cast<WORD>(name.as_int())));
  const std::string text = name.to_std_string();
  return LoadMenuA(module, text.c_str());
}

// --- the family ------------------------------------------------------------------------------

// A menu item's command, from its menu or through an accelerator (high word 1): items outside
// the bar close their menu first.
Answer menu_command(Control c, WPARAM wparam, LPARAM lparam) {
  if (HIWORD(wparam) > 1 || lparam != 0) return std::nullopt;
  if (c.type_record().as_int() == 1) EndMenu();
  run_control_event(c.on_click(), c, "");
  return 0;
}

// The entry's own menu, with the item records and the list entries that point to it, goes
// with the form: another form may later get the same handle numbers.
void erase_menu_entry(Control c) {
  const auto root = to_handle<HMENU>(c.page_map());
  auto& roots = owned_roots();
  if (auto it = roots.find(root); it != roots.end()) {
    roots.erase(it);
    if (auto list = xb::Array::of(slot(Slot::control_context_menus))) {
      auto& items = list->items();
      items.erase(std::remove_if(items.begin(), items.end(),
                                 [&](const xb::Value& e) {
                                   auto entry = xb::Array::of(e);
                                   return entry && entry->size() >= 2 &&
                                          to_handle<HMENU>((*entry)[1]) == root;
                                 }),
                  items.end());
    }
    free_menu_tree(root);
    DestroyMenu(root);
  } else if (IsMenu(root) && c.type().as_string() == "POPUP" && c.id().as_int() == 1) {
    // A popup of the bar: its records go now, the menus with the window.
    free_menu_tree(to_handle<HMENU>(c.handle()));
  }
}

const ControlKindRegistration menu_kind{ControlKind{
    .types = {"MENU", "POPUP"},
    .erase = erase_menu_entry,
    .command_by_id = menu_command,
}};

void check_menu_item_export(std::string_view item, std::string_view form) {
  check_menu_item(item, form, true);
}
void uncheck_menu_item_export(std::string_view item, std::string_view form) {
  check_menu_item(item, form, false);
}
void enable_menu_item_export(std::string_view item, std::string_view form) {
  enable_menu_item(item, form, true);
}
void disable_menu_item_export(std::string_view item, std::string_view form) {
  enable_menu_item(item, form, false);
}

const bool hooked = [] {
  form_hooks().measure_menu_item = measure_menu_item;
  form_hooks().draw_menu_item = draw_menu_item;
  form_hooks().before_controls_released = [] {
    if (!owner_drawn_menus()) return;
    for (int i = 1; i <= Form::count(); ++i)
      if (const Form f(i); f.in_use() && f.type().as_string() == "A")
        if (HMENU bar = GetMenu(to_handle<HWND>(f.handle()))) free_menu_tree(bar);
  };
  return true;
}();

}  // namespace

const xb::Exports menu_exports{
    xb::function<define_main_menu>("_DEFINEMAINMENU"),
    xb::function<define_context_menu>("_DEFINECONTEXTMENU"),
    xb::function<define_notify_menu>("_DEFINENOTIFYMENU"),
    xb::function<define_dropdown_menu>("_DEFINEDROPDOWNMENU"),
    xb::function<define_control_context_menu>("_DEFINECONTROLCONTEXTMENU"),
    xb::raw("_DEFINEMENUPOPUP",
            [](xb::Args a) {
              define_menu_popup({.caption = a[0].to_std_string(),
                                 .name = a[1].is_string() ? a[1].to_std_string() : "",
                                 .picture = a[2].is_string() ? a[2].to_std_string() : "",
                                 .font = a[3]});
              return xb::Value();
            }),
    xb::function<end_menu_popup>("_ENDMENUPOPUP"),
    definer<define_menu_item>("_DEFINEMENUITEM"),
    xb::function<define_separator>("_DEFINESEPARATOR"),
    xb::function<end_menu>("_ENDMENU"),
    xb::function<get_menu_ids>("_GETMENUIDS"),
    xb::function<check_menu_item_export>("_CHECKMENUITEM"),
    xb::function<uncheck_menu_item_export>("_UNCHECKMENUITEM"),
    xb::function<enable_menu_item_export>("_ENABLEMENUITEM"),
    xb::function<disable_menu_item_export>("_DISABLEMENUITEM"),
    xb::function<default_menu_item>("_DEFAULTMENUITEM"),
    xb::function<is_menu_item_checked>("_ISMENUITEMCHECKED"),
    xb::function<is_menu_item_enabled>("_ISMENUITEMENABLED"),
    xb::function<get_menu_item_caption>("_GETMENUITEMCAPTION"),
    xb::function<set_menu_item_caption_export>("_SETMENUITEMCAPTION"),
    xb::function<set_menu_item_bitmap>("_SETMENUITEMBITMAP"),
    xb::function<set_menu_item_icon_by_name>("_SETMENUITEMICON"),
    xb::function<set_menu_item_font_by_name>("_SETMENUITEMFONT"),
    xb::function<insert_menu_item>("_INSERTMENUITEM"),
    xb::function<modify_menu_item>("_MODIFYMENUITEM"),
    xb::function<remove_menu_item>("_REMOVEMENUITEM"),
    xb::function<show_context_menu>("_SHOWCONTEXTMENU"),
    xb::function<show_control_context_menu>("_SHOWCONTROLCONTEXTMENU"),
    xb::function<create_menu>("CREATEMENU"),
    xb::function<create_popup_menu>("CREATEPOPUPMENU"),
    xb::function<insert_menu_item_native>("INSERTMENUITEM"),
    xb::function<modify_menu_item_native>("MODIFYMENUITEM"),
    xb::function<remove_menu_item_native>("REMOVEMENUITEM"),
    xb::function<set_menu_native>("SETMENU"),
    xb::function<set_menu_default_item>("SETMENUDEFAULTITEM"),
    xb::function<x_check_menu_item>("XCHECKMENUITEM"),
    xb::function<x_uncheck_menu_item>("XUNCHECKMENUITEM"),
    xb::function<x_enable_menu_item>("XENABLEMENUITEM"),
    xb::function<x_disable_menu_item>("XDISABLEMENUITEM"),
    xb::function<x_get_menu_check_state>("XGETMENUCHECKSTATE"),
    xb::function<x_get_menu_enabled_state>("XGETMENUENABLEDSTATE"),
    xb::function<x_disable_close_button>("XDISABLECLOSEBUTTON"),
    xb::function<track_popup_menu_export>("TRACKPOPUPMENU"),
    xb::function<close_menu>("_CLOSEMENU"),
    xb::function<get_menu>("GETMENU"),
    xb::function<get_system_menu>("GETSYSTEMMENU"),
    xb::function<is_menu>("ISMENU"),
    xb::function<destroy_menu>("DESTROYMENU"),
    xb::function<get_menu_item_count>("GETMENUITEMCOUNT"),
    xb::function<load_menu>("LOADMENU"),
};

}  // namespace velmora
