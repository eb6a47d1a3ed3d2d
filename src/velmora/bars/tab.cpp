// The tab control ("TAB"): a tab strip whose pages hold ordinary controls of its form. Pages are
// declared as a block; switching pages hides every page's windows and shows the selected one's.
#include "velmora/tabs.hpp"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "bars/menu_items.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "graphics/fonts.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

// The names the type record's elements have.
struct TabRecord {
  // These zero-based positions follow the order in which define_tab fills type_record, so both
  // must change together. The strip height starts at 0 there and gets a real value when
  // own_tab_paint first draws a tab.
  static constexpr std::size_t strip_height = 0, has_images = 1, select_blocks = 2, bottom = 3,
                               hot_track = 4, selected_text = 5, other_text = 6, no_transparent = 7;
};

// A control whose record is not an array yields an empty one. rebuild_images and own_tab_paint
// assign through the result without storing it back, so they rely on it sharing its elements with
// type_record.
xb::Array record_of(Control tab) {
  auto r = xb::Array::of(tab.type_record());
  return r ? *r : xb::Array();
}

// A value that is not yet an array is replaced in place by an empty one, so the returned array is
// the one the slot or field holds and a push_back on it needs no store afterwards.
xb::Array array_in(xb::Value& v) {
  if (!v.is_array()) v = xb::Value::array();
  return *xb::Array::of(v);
}

// A single non-empty name is enough, and it is not tried for loading. A value that is no array
// counts as having no images.
bool any_image(const xb::Value& images) {
  if (auto list = xb::Array::of(images))
    for (const xb::Value& v : *list)
      if (v.is_string() && !v.as_string().empty()) return true;
  return false;
}

// The Alt key of a caption: the character after its "&", upper case, when it is 0-9 or A-Z.
int hot_key_of_caption(std::string_view caption) {
  // "&File" gives 70 and "Page &2" gives 50. A caption with no "&", or with it as the last
  // character, gives 0, which the callers take as no hot key. Only the first "&" is looked at.
  const auto amp = caption.find('&');
  if (amp == std::string_view::npos || amp + 1 >= caption.size()) return 0;
  // The cast matters for characters above 127: where char is signed they would be negative, and
  // toupper is undefined for such values.
  const int c = std::toupper(static_cast<unsigned char>(caption[amp + 1]));
  return c >= 48 && c <= 90 ? c : 0;
}

}  // namespace

// --- native functions ------------------------------------------------------------------------

HWND init_tab_control(HWND parent, int id, int col, int row, int width, int height,
                      const std::vector<std::string>& captions, int value, const TabStyle& s) {
  DWORD style = WS_CHILD | WS_VISIBLE | TCS_TOOLTIPS;
  if (s.buttons) style |= TCS_BUTTONS;
  if (s.flat) style |= TCS_FLATBUTTONS;
  if (s.hot_track) style |= TCS_HOTTRACK;
  if (s.vertical) style |= TCS_VERTICAL;
  if (s.bottom) style |= TCS_BOTTOM;
  if (s.multiline) style |= TCS_MULTILINE;
  if (s.owner_draw) style |= TCS_OWNERDRAWFIXED;
  if (!s.no_tab_stop) style |= WS_TABSTOP;
  HWND tab = CreateWindowExA(0, WC_TABCONTROLA, nullptr, style, col, row, width, height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), program_instance(),
                             nullptr);
  // Each caption goes in at index 0 and pushes the others right, so the list is walked backwards:
  // for A, B, C the strip holds C, then B C, then A B C.
  for (auto it = captions.rbegin(); it != captions.rend(); ++it) {
    // pszText wants a writable buffer, so the caption is copied. The copy only has to last for the
    // SendMessageA call.
    std::string text = *it;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  // Pages count from 1 in this code while the tab messages count from 0, hence the - 1 here and
  // the + 1 in tab_current_page.
  SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(value - 1), 0);
  return tab;
}

// The message answers -1 when no tab is selected, so 0 means no current page and valid pages start
// at 1.
int tab_current_page(HWND tab) {
  return static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0)) + 1;
}

namespace {

// Tab i shows image i of the list, or none: a page without a readable picture adds no image,
// so the later pictures keep their own tabs.
HIMAGELIST add_tab_bitmap(HWND tab, const xb::Value& pictures, bool no_transparent) {
  auto list = xb::Array::of(pictures);
  if (!list) return nullptr;
  HIMAGELIST images = nullptr;
  // An index of -1 tells the strip to draw no image, so a page whose picture fails to load keeps
  // that value.
  std::vector<int> image_of_tab(list->size(), -1);
  for (std::size_t i = 0; i < list->size(); ++i) {
    const HBITMAP bitmap = load_picture_bitmap((*list)[i].as_string(), !no_transparent);
    if (!bitmap) continue;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    // The first picture that loads fixes the cell size of the whole list. Creating the list this
    // late also means that a tab without a readable picture returns nullptr and owns nothing.
    if (!images)
      images = ImageList_Create(info.bmWidth, info.bmHeight, ILC_COLOR24 | ILC_MASK, 4, 4);
    // The index comes from the list and not from i: when the second of three pictures cannot be
    // loaded, the tabs get 0, -1 and 1.
    image_of_tab[i] = no_transparent ? ImageList_Add(images, bitmap, nullptr)
                                     : ImageList_AddMasked(images, bitmap, GetPixel(nullptr, 0, 0));
    // The image list keeps its own copy of the pixels, so the loaded bitmap can go at once.
    DeleteObject(bitmap);
  }
  if (!images) return nullptr;
  SendMessageA(tab, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
  for (std::size_t i = 0; i < image_of_tab.size(); ++i) {
    TCITEMA item{};
    item.mask = TCIF_IMAGE;
    item.iImage = image_of_tab[i];
    SendMessageA(tab, TCM_SETITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
  // A tab control does not destroy its image list, so the handle is tracked here. For a registered
  // tab it is kept in type_info1, from where rebuild_images and erase_tab take it off the tracker.
  track_resource_add(handle_value(images).as_int(), "IMAGELIST");
  return images;
}

// --- switching pages -------------------------------------------------------------------------

// Which control each window belongs to, for one switch: a single pass over the registry.
class WindowOwners {
 public:
  // A control made of several windows is entered under its first one only, so lookups must pass
  // that window. try_emplace keeps the lowest control index if two share a handle. The map is a
  // snapshot and should not outlive the switch it was built for.
  WindowOwners() {
    for (int i = 1; i <= Control::count(); ++i) {
      const Control c(i);
      if (!c.in_use()) continue;
      if (auto windows = xb::Array::of(c.handle())) {
        if (!windows->empty()) owners_.try_emplace((*windows)[0].as_int(), i);
      } else if (c.handle().is_number()) {
        owners_.try_emplace(c.handle().as_int(), i);
      }
    }
  }
  // Control 0 stands for a window that no control has; callers test in_use() before reading
  // anything from it.
  Control of(std::int64_t hwnd) const {
    const auto it = owners_.find(hwnd);
    return Control(it == owners_.end() ? 0 : it->second);
  }

 private:
  std::unordered_map<std::int64_t, int> owners_;
};

// The control's own visible flag decides, so a control the program has hidden stays hidden when
// its page comes up. A handle that is neither a control nor a form counts as not shown.
bool shown_on_page(const WindowOwners& owners, std::int64_t hwnd) {
  if (const Control c = owners.of(hwnd); c.in_use()) return c.visible().as_bool();
  // A panel form placed on a page.
  const int form = form_index_of_handle(xb::Value(static_cast<long long>(hwnd)));
  return form > 0 && !Form(form).hidden().as_bool();
}

// A window already as asked is left alone: a switch touches only the pages that change. Its own
// style tells, whether its form shows yet or not.
void show_window(HWND hwnd, int command) {
  const bool shown = (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != (command != SW_HIDE)) ShowWindow(hwnd, command);
}

// A page entry is either one handle or an array of handles that belong to one control, such as the
// group add_tab_control builds for a BROWSE. The windows of a group are shown or hidden together.
void show_windows(const xb::Value& entry, int command) {
  if (auto group = xb::Array::of(entry)) {
    for (const xb::Value& h : *group) show_window(to_handle<HWND>(h), command);
  } else {
    show_window(to_handle<HWND>(entry), command);
  }
}

}  // namespace

// The page to show is read from the strip, so a caller must move the strip's selection first.
// Hiding comes before showing, so windows of two pages do not overlap on screen. With no page
// selected, every page ends up hidden.
void update_tab(Control tab) {
  auto pages = xb::Array::of(tab.page_map());
  if (!pages) return;
  const HWND strip = to_handle<HWND>(tab.handle());
  const int selected = tab_current_page(strip);
  for (std::size_t p = 0; p < pages->size(); ++p) {
    if (static_cast<int>(p) + 1 == selected) continue;
    if (auto page = xb::Array::of((*pages)[p]))
      for (const xb::Value& entry : *page) show_windows(entry, SW_HIDE);
  }
  if (selected >= 1 && static_cast<std::size_t>(selected) <= pages->size()) {
    // Building the map walks the whole registry, so it is done once here and then shared by all
    // entries of the page.
    const WindowOwners owners;
    if (auto page = xb::Array::of((*pages)[static_cast<std::size_t>(selected - 1)]))
      for (const xb::Value& entry : *page) {
        auto group = xb::Array::of(entry);
        // The first window speaks for the group, matching the key WindowOwners stores. An empty
        // group yields 0 and has no windows to act on anyway.
        const std::int64_t first =
            group ? (group->empty() ? 0 : (*group)[0].as_int()) : entry.as_int();
        // SW_SHOWNA shows a window without activating it, so a page switch does not pull the
        // activation away. Entries that should not show are hidden explicitly, since their windows
        // may still be visible from before.
        show_windows(entry, shown_on_page(owners, first) ? SW_SHOWNA : SW_HIDE);
      }
  }
}

namespace {

// In strict mode ON CHANGE is asked first, with the old page, and may refuse the switch; a tab
// without the block always switches.
bool change_refused(Control tab, int old) {
  // Outside strict mode this stops at the first test and the block is not run; the callers then
  // run it after the switch. In strict mode the block runs here, and a false result counts as a
  // refusal.
  return slot(Slot::strict_mode).as_bool() && tab.on_change().is_block() &&
         !run_control_event(tab.on_change(), tab, "CONTROL_ONCHANGE", old);
}

}  // namespace

// The strip moves first, then the change may be refused, and only then are page windows touched. A
// refusal therefore has just the selection to undo.
void select_tab_page(Control tab, int page) {
  if (page < 1) {
    fatal_error("TAB: Wrong Value (only value > 0 is allowed).");
    return;
  }
  const HWND strip = to_handle<HWND>(tab.handle());
  const int old = tab_current_page(strip);
  // The block asked below already finds the new page selected and gets the old one as its
  // argument. TCM_SETCURSEL sends no change notifications, so neither this nor the step back below
  // reaches tab_notify.
  SendMessageA(strip, TCM_SETCURSEL, static_cast<WPARAM>(page - 1), 0);
  if (change_refused(tab, old)) {
    SendMessageA(strip, TCM_SETCURSEL, static_cast<WPARAM>(old - 1), 0);
    return;
  }
  update_tab(tab);
  // In strict mode change_refused has already run the block, and running it here as well would
  // raise the event twice for one switch.
  if (!slot(Slot::strict_mode).as_bool())
    run_control_event(tab.on_change(), tab, "CONTROL_ONCHANGE");
}

namespace {

// Block n selects page n of the tab, found again by its names when it runs.
xb::Value page_select_block(const std::string& tab, const std::string& form, int page) {
  // The names are captured by copy because the block is run long after this call has returned. If
  // the tab has been erased by then, the lookup finds nothing in use and the block does nothing.
  return xb::Block([tab, form, page] {
           if (const Control c = control_named(tab, form); c.in_use()) select_tab_page(c, page);
         })
      .value();
}

xb::Value page_select_blocks(const std::string& tab, const std::string& form, std::size_t pages) {
  // There are at least 16 blocks, because begin_tab asks for them before it knows how many pages
  // will follow: 3 pages give 16 blocks, 20 pages give 20. define_page_hot_keys stops at the
  // shorter list, so spare blocks are not bound.
  xb::Array blocks;
  for (std::size_t n = 1; n <= std::max<std::size_t>(pages, 16); ++n)
    blocks.push_back(page_select_block(tab, form, static_cast<int>(n)));
  return blocks;
}

// The caption at index p is paired with the block at index p, which selects page p + 1. Since the
// pairing goes by position, this has to run again whenever a page is inserted or removed.
void define_page_hot_keys(Control tab, const std::string& form) {
  auto captions = xb::Array::of(tab.caption());
  auto blocks = xb::Array::of(record_of(tab)[TabRecord::select_blocks]);
  if (!captions || !blocks) return;
  for (std::size_t p = 0; p < captions->size() && p < blocks->size(); ++p)
    if (const int key = hot_key_of_caption((*captions)[p].as_string()))
      define_hot_key(xb::Value(form), MOD_ALT, key, (*blocks)[p]);
}

// Image indexes belong to tab positions, so the whole list is made anew after pages shift. The
// strip's items must already match the picture list when this is called, as add_tab_bitmap sets an
// image for each of them in turn.
void rebuild_images(Control tab) {
  xb::Array record = record_of(tab);
  const bool images = any_image(tab.picture());
  record[TabRecord::has_images] = images;
  if (tab.type_info1().as_int() != 0) {
    ImageList_Destroy(to_handle<HIMAGELIST>(tab.type_info1()));
    track_resource_delete(tab.type_info1().as_int());
    // Clearing the field keeps a later rebuild or erase_tab from acting on a handle that has been
    // destroyed, also when the remaining pages have no pictures.
    tab.type_info1() = 0;
  }
  if (images)
    tab.type_info1() = handle_value(add_tab_bitmap(to_handle<HWND>(tab.handle()), tab.picture(),
                                                   record[TabRecord::no_transparent].as_bool()));
}

// The tab's own background: a back colour paints this tab only.
LRESULT tab_erase(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t brush) {
  // Answering 1 tells Windows that the background is done, so the default erase does not paint
  // over it. The brush arrives as the data given to subclass_window and is not freed here; all
  // other messages go on to the next procedure.
  if (message == WM_ERASEBKGND && brush != 0) {
    RECT r{};
    GetClientRect(hwnd, &r);
    FillRect(reinterpret_cast<HDC>(wparam), &r, reinterpret_cast<HBRUSH>(brush));
    return 1;
  }
  return call_next_procedure(hwnd, message, wparam, lparam);
}

}  // namespace

// The registry entry must be complete before this runs: it reads the record, pictures, captions
// and page map. It only hides the pages that are not selected, and leaves the windows of the
// selected page as they are.
void init_dialog_tab(std::string_view form, HWND strip, int index) {
  const Control tab(index);
  if (record_of(tab)[TabRecord::has_images].as_bool())
    tab.type_info1() = handle_value(
        add_tab_bitmap(strip, tab.picture(), record_of(tab)[TabRecord::no_transparent].as_bool()));
  define_page_hot_keys(tab, std::string(form));
  const int value = tab_current_page(strip);
  if (auto pages = xb::Array::of(tab.page_map()))
    for (std::size_t p = 0; p < pages->size(); ++p)
      if (static_cast<int>(p) + 1 != value)
        if (auto page = xb::Array::of((*pages)[p]))
          for (const xb::Value& entry : *page) show_windows(entry, SW_HIDE);
}

// --- the definition block --------------------------------------------------------------------

void begin_tab(const TabOptions& o, Caller caller) {
  const ApiFrame frame("_BEGINTAB", caller);
  // A level above 0 means that a tab block is still open. The slots below hold the state of a
  // single tab, so a second block inside it would overwrite the first.
  if (slot(Slot::tab_level).as_int() > 0) {
    fatal_error("DEFINE TAB Structures can't be nested.");
    return;
  }
  // Outside a window definition an explicit parent wins over the current form name. While a window
  // is being defined, its name replaces even an explicit parent, whereas its font name and size
  // only fill in what the options leave out.
  std::string form = o.parent.value_or(slot(Slot::define_form_name).to_std_string());
  std::optional<std::string> font_name = o.font_name;
  std::optional<int> font_size = o.font_size;
  if (slot(Slot::define_window_open).as_bool()) {
    form = slot(Slot::define_form_name).to_std_string();
    if (!font_name) font_name = slot(Slot::define_font_name).to_std_string();
    if (!font_size) font_size = static_cast<int>(slot(Slot::define_font_size).as_int());
  }
  // The last two of these globals are read back by end_tab, which passes them to define_tab and
  // then deletes them.
  global_set("_QVL_lDialogInMemory", slot(Slot::in_memory_dialog));
  global_set("_QVL_bOnInit", o.on_init.value());
  global_set("_QVL_ActiveTabImage_NoTransparent", o.no_transparent);
  const int level = static_cast<int>(slot(Slot::tab_level).as_int()) + 1;
  slot(Slot::tab_level) = level;
  // The level counts from 1, so level 1 is stored at index 0, and the list grows when it is too
  // short. Entries of other levels are left as they are.
  auto at_level = [level](Slot s, xb::Value v) {
    xb::Array list = array_in(slot(s));
    if (list.size() < static_cast<std::size_t>(level)) list.resize(static_cast<std::size_t>(level));
    list[static_cast<std::size_t>(level - 1)] = std::move(v);
  };
  at_level(Slot::tab_level_parents, form);
  at_level(Slot::tab_level_rows, o.row);
  at_level(Slot::tab_level_cols, o.col);
  slot(Slot::tab_defining) = true;
  slot(Slot::tab_current_page) = 0;
  // New arrays are made rather than old ones cleared, because the previous tab's control may still
  // hold the old ones as its page map, captions and pictures.
  slot(Slot::tab_page_controls) = xb::Value::array();
  slot(Slot::tab_page_captions) = xb::Value::array();
  slot(Slot::tab_current_page_controls) = xb::Value::array();
  slot(Slot::tab_page_images) = xb::Value::array();
  slot(Slot::tab_name) = o.name;
  slot(Slot::tab_parent_form) = form;
  slot(Slot::tab_row) = o.row;
  slot(Slot::tab_col) = o.col;
  slot(Slot::tab_width) = o.width;
  slot(Slot::tab_height) = o.height;
  slot(Slot::tab_value) = o.value.value_or(1) < 1 ? 1 : *o.value;
  slot(Slot::tab_font_name) = font_name ? xb::Value(*font_name) : xb::Value();
  slot(Slot::tab_font_size) = font_size ? xb::Value(*font_size) : xb::Value();
  slot(Slot::tab_tool_tips) = o.tooltip;
  slot(Slot::tab_on_change) = o.on_change.or_empty_text();
  slot(Slot::tab_buttons) = o.buttons;
  slot(Slot::tab_flat) = o.flat;
  slot(Slot::tab_hot_track) = o.hot_track;
  slot(Slot::tab_vertical) = o.vertical;
  slot(Slot::tab_bottom) = o.bottom;
  slot(Slot::tab_no_tab_stop) = o.no_tab_stop;
  slot(Slot::tab_font_bold) = o.bold;
  slot(Slot::tab_font_italic) = o.italic;
  slot(Slot::tab_font_underline) = o.underline;
  slot(Slot::tab_font_strikeout) = o.strike_out;
  slot(Slot::tab_multiline) = o.multiline;
  slot(Slot::tab_colors) = o.colors;
  slot(Slot::tab_dialog_id) = o.dialog_id;
  // The tab does not exist yet at this point. That is no problem, since each block looks the
  // control up by name only when it runs.
  slot(Slot::tab_page_hot_key_blocks) = page_select_blocks(o.name, form, 16);
}

// The caption, image and tooltip of a page are added in the same call, so that page n sits at
// index n - 1 in all three lists. A page without an image still adds an empty name to hold its
// place.
void begin_tab_page(std::string_view caption, std::string_view image, const xb::Value& tooltip) {
  const auto page = slot(Slot::tab_current_page).as_int() + 1;
  slot(Slot::tab_current_page) = page;
  array_in(slot(Slot::tab_page_captions)).push_back(caption);
  array_in(slot(Slot::tab_page_images)).push_back(image);
  xb::Value& tips = slot(Slot::tab_tool_tips);
  if (!tips.is_array()) tips = xb::Value::array();
  xb::Array list = *xb::Array::of(tips);
  // Bringing the list to page - 1 entries first puts this tip at its page's index: on page 3 a
  // list with one tip grows to two, the second empty, and the push makes it three.
  list.items().resize(static_cast<std::size_t>(page - 1), xb::Value(""));
  list.push_back(tooltip.is_string() ? tooltip : xb::Value(""));
}

void end_tab_page() {
  // The finished list is handed over and a new one started. Without the new array, the controls of
  // the next page would land in the list just stored for this one.
  array_in(slot(Slot::tab_page_controls)).push_back(slot(Slot::tab_current_page_controls));
  slot(Slot::tab_current_page_controls) = xb::Value::array();
}

// The slots filled since begin_tab are turned into one set of options, and define_tab does the
// real work. The page lists are complete only after each page has been closed with end_tab_page.
void end_tab() {
  const xb::Value colors = slot(Slot::tab_colors);
  define_tab({.name = slot(Slot::tab_name).to_std_string(),
              .parent = slot(Slot::tab_parent_form).to_std_string(),
              .col = static_cast<int>(slot(Slot::tab_col).as_int()),
              .row = static_cast<int>(slot(Slot::tab_row).as_int()),
              .width = static_cast<int>(slot(Slot::tab_width).as_int()),
              .height = static_cast<int>(slot(Slot::tab_height).as_int()),
              .captions = slot(Slot::tab_page_captions),
              .page_map = slot(Slot::tab_page_controls),
              .value = static_cast<int>(slot(Slot::tab_value).as_int()),
              .font_name = slot(Slot::tab_font_name),
              .font_size = slot(Slot::tab_font_size),
              .tooltips = slot(Slot::tab_tool_tips),
              .on_change = slot(Slot::tab_on_change),
              .buttons = slot(Slot::tab_buttons).as_bool(),
              .flat = slot(Slot::tab_flat).as_bool(),
              .hot_track = slot(Slot::tab_hot_track).as_bool(),
              .vertical = slot(Slot::tab_vertical).as_bool(),
              .bottom = slot(Slot::tab_bottom).as_bool(),
              .no_tab_stop = slot(Slot::tab_no_tab_stop).as_bool(),
              .hot_key_blocks = slot(Slot::tab_page_hot_key_blocks),
              .bold = slot(Slot::tab_font_bold).as_bool(),
              .italic = slot(Slot::tab_font_italic).as_bool(),
              .underline = slot(Slot::tab_font_underline).as_bool(),
              .strike_out = slot(Slot::tab_font_strikeout).as_bool(),
              .images = slot(Slot::tab_page_images),
              .multiline = slot(Slot::tab_multiline).as_bool(),
              .colors = colors,
              .dialog_id = static_cast<int>(slot(Slot::tab_dialog_id).as_int()),
              .on_init = global_get("_QVL_bOnInit"),
              .no_transparent = global_get("_QVL_ActiveTabImage_NoTransparent").as_bool()});
  // Lowering the level is what lets the next begin_tab pass its nesting check, so every begun tab
  // needs its matching end.
  slot(Slot::tab_level) = slot(Slot::tab_level).as_int() - 1;
  slot(Slot::tab_defining) = false;
  global_delete("_QVL_bOnInit");
  global_delete("_QVL_ActiveTabImage_NoTransparent");
}

void define_tab(const DefineTabOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINETAB", caller);
  // Both checks come before any window is made, so a missing form or a name already taken leaves
  // no stray strip behind.
  const Form f = form_named(o.parent);
  if (!f.in_use()) {
    fatal_error("Window: " + (o.parent.empty() ? std::string("Parent") : o.parent) +
                " is not defined.");
    return;
  }
  if (control_named(o.name, o.parent).in_use()) {
    fatal_error("Control: " + o.name + " Of " + o.parent + " Already defined.");
    return;
  }
  std::vector<std::string> captions;
  if (auto list = xb::Array::of(o.captions))
    for (const xb::Value& c : *list) captions.push_back(c.to_std_string());
  // Colours count from 1: the first is the background, the second the text of the selected tab,
  // the third the text of the others. Without a colour array each of them is nil.
  auto colour_at = [&](std::size_t n) {
    auto list = xb::Array::of(o.colors);
    return list ? list->item(n) : xb::Value();
  };
  const xb::Value back = colour_at(1);
  // A readable back colour switches the strip to owner drawing: own_tab_paint then draws the tabs,
  // while tab_erase fills the area around them.
  const bool coloured = array_to_color(back).has_value();
  // Themed common controls do not support vertical tabs, so the style is dropped there unless the
  // tab uses buttons. Without themes the request is kept as it is.
  const bool vertical = o.vertical && !(slot(Slot::themed).as_bool() && !o.buttons);
  const int value = o.value < 1 ? 1 : o.value;
  const HWND strip = init_tab_control(to_handle<HWND>(f.handle()), o.dialog_id, o.col, o.row,
                                      o.width, o.height, captions, value,
                                      {.buttons = o.buttons,
                                       .flat = o.flat,
                                       .hot_track = o.hot_track,
                                       .vertical = vertical,
                                       .bottom = o.bottom,
                                       .multiline = o.multiline,
                                       .owner_draw = coloured,
                                       .no_tab_stop = o.no_tab_stop});
  HBRUSH brush = nullptr;
  if (coloured) {
    // The brush must live as long as the subclass that paints with it, so its handle is kept in
    // the control's gdi_handle below.
    brush = CreateSolidBrush(colorref(*array_to_color(back)));
    subclass_window(strip, tab_erase, reinterpret_cast<std::uintptr_t>(brush));
  }
  FontSpec spec{.face = o.font_name.is_string() ? o.font_name.to_std_string()
                                                : slot(Slot::default_font_name).to_std_string(),
                .size = o.font_size.is_number()
                            ? static_cast<int>(o.font_size.as_int())
                            : static_cast<int>(slot(Slot::default_font_size).as_int()),
                .bold = o.bold,
                .italic = o.italic,
                .underline = o.underline,
                .strike_out = o.strike_out};
  // A font defined under the given name is used as it stands. Otherwise one is made from the spec,
  // with the default face and size filling the gaps. On both paths the control's font fields are
  // set from spec further down.
  HFONT font = o.font_name.is_string() ? named_font_handle(o.font_name.as_string()) : nullptr;
  if (font) {
    font_params(font, spec);
    set_font_handle(strip, font);
  } else {
    font = set_font(strip, spec);
  }
  const Control c = Control::allocate();
  // From here on control_named can find the tab, which the page blocks and the later page
  // functions depend on.
  names_list_set(control_key(o.parent, o.name), c.index());
  c.deleted() = false;
  c.type() = "TAB";
  c.name() = o.name;
  c.handle() = handle_value(strip);
  c.parent_handle() = f.handle();
  c.id() = o.dialog_id;
  c.on_click() = "";
  c.page_map() = o.page_map.is_array() ? o.page_map : xb::Value::array();
  // One list per page, even for pages that hold nothing.
  while (xb::Array::of(c.page_map())->size() < captions.size())
    xb::Array::of(c.page_map())->push_back(xb::Value::array());
  c.value() = value;
  // Zero means no image list. It has to be set before init_dialog_tab, which may store a real
  // handle here.
  c.type_info1() = 0;
  c.on_change() = o.on_change.is_nil() ? xb::Value("") : o.on_change;
  c.back_color() = coloured ? back : xb::Value();
  c.row() = o.row;
  c.col() = o.col;
  c.width() = o.width;
  c.height() = o.height;
  c.picture() = o.images.is_array() ? o.images : xb::Value::array();
  c.font_name() = spec.face;
  c.font_size() = spec.size;
  c.font_attributes() = xb::Value::array({spec.bold, spec.italic, spec.underline, spec.strike_out});
  c.font_handle() = handle_value(font);
  c.tool_tip() = o.tooltips;
  // For a tab this field tells whether it was made with the buttons style.
  c.range_min() = o.buttons;
  c.caption() = o.captions.is_array() ? o.captions : xb::Value::array();
  c.visible() = true;
  c.enabled() = true;
  c.gdi_handle() = handle_value(brush);
  // The elements must stay in the order of TabRecord. When no blocks were passed, as in a direct
  // call, they are made here from the names and the number of captions.
  c.type_record() = xb::Value::array(
      {0, any_image(o.images),
       o.hot_key_blocks.is_array() ? o.hot_key_blocks
                                   : page_select_blocks(o.name, o.parent, captions.size()),
       o.bottom, o.hot_track, colour_at(2), colour_at(3), o.no_transparent});
  c.cargo() = "";
  // This comes after all fields are set, because it reads them back. The hook and the ON INIT
  // block follow, so they see a tab with its images, hot keys and hidden pages in place.
  init_dialog_tab(o.parent, strip, c.index());
  run_object_hook(ObjectHook::ControlInit, c.index());
  if (o.on_init.is_block()) run_control_event(o.on_init, c, "");
}

// --- pages after definition ------------------------------------------------------------------

void add_tab_page(std::string_view tab_name, std::string_view form, int pos,
                  std::string_view caption, std::string_view image, std::string_view tooltip) {
  const Control tab = control_named(tab_name, form);
  if (!tab.in_use()) return;
  const HWND strip = to_handle<HWND>(tab.handle());
  // The message takes a pointer to writable text, so the view is copied into a string, which also
  // makes sure that it ends in a null.
  std::string text(caption);
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = text.data();
  // The new tab starts without an image; rebuild_images below gives every tab its index once the
  // picture list has the new entry.
  item.iImage = -1;
  SendMessageA(strip, TCM_INSERTITEMA, static_cast<WPARAM>(pos - 1),
               reinterpret_cast<LPARAM>(&item));
  // The position is clamped to the list: 9 in a list of three appends at index 3, and 0 goes to
  // the front. std::max comes before the cast, since a negative number made unsigned would become
  // huge and land at the end.
  auto insert = [pos](xb::Value& list_value, xb::Value v) {
    xb::Array list = array_in(list_value);
    auto& items = list.items();
    const auto at =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(pos, 1) - 1), 0, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(v));
  };
  // The page map, captions and pictures take the new page at the same index. If one were skipped,
  // later pages would show the controls, caption or image of a neighbour.
  insert(tab.page_map(), xb::Value::array());
  insert(tab.caption(), xb::Value(caption));
  insert(tab.picture(), xb::Value(image));
  const std::string form_name(form);
  const std::size_t pages = xb::Array::of(tab.caption())->size();
  xb::Array record = record_of(tab);
  // The page count may have outgrown the blocks made at definition, so they are rebuilt to cover
  // every page before the hot keys are bound again.
  record[TabRecord::select_blocks] = page_select_blocks(std::string(tab_name), form_name, pages);
  define_page_hot_keys(tab, form_name);
  rebuild_images(tab);
  if (!tab.tool_tip().is_array()) {
    xb::Array tips;
    // The list first gets one empty tip for each page that was there before: pages already counts
    // the new one, so with 4 pages now it starts with 3 and the insert below makes 4.
    tips.items().resize(pages - 1, xb::Value(""));
    tab.tool_tip() = tips;
  }
  insert(tab.tool_tip(), xb::Value(tooltip));
  update_tab(tab);
}

// An unknown tab or a position outside 1 to the page count leaves everything untouched.
void delete_tab_page(std::string_view tab_name, std::string_view form, int pos) {
  const Control tab = control_named(tab_name, form);
  if (!tab.in_use()) return;
  const HWND strip = to_handle<HWND>(tab.handle());
  auto pages = xb::Array::of(tab.page_map());
  if (!pages || pos < 1 || static_cast<std::size_t>(pos) > pages->size()) return;
  const auto at = static_cast<std::ptrdiff_t>(pos - 1);
  // This page's windows must be hidden now, because once its entry leaves the page map update_tab
  // can no longer reach them. The windows of an unselected page are hidden already.
  if (tab_current_page(strip) == pos)
    if (auto page = xb::Array::of((*pages)[static_cast<std::size_t>(at)]))
      for (const xb::Value& entry : *page) show_windows(entry, SW_HIDE);
  const std::string form_name(form);
  auto captions = xb::Array::of(tab.caption());
  // The keys of all captions are released while the list still has the removed one, since every
  // later page moves down by one. define_page_hot_keys then binds the remaining captions to their
  // new positions.
  if (captions)
    for (const xb::Value& caption : *captions)
      if (const int key = hot_key_of_caption(caption.as_string()))
        xb::call("_RELEASEHOTKEY", form_name, MOD_ALT, key);
  // Each list is checked on its own length, so a tooltip or picture list shorter than the page map
  // is left alone where it has no such entry.
  auto erase_at = [at](const xb::Value& list_value) {
    if (auto list = xb::Array::of(list_value); list && static_cast<std::size_t>(at) < list->size())
      list->items().erase(list->items().begin() + at);
  };
  erase_at(tab.page_map());
  erase_at(tab.caption());
  erase_at(tab.picture());
  erase_at(tab.tool_tip());
  define_page_hot_keys(tab, form_name);
  SendMessageA(strip, TCM_DELETEITEM, static_cast<WPARAM>(at), 0);
  // This runs after the strip has lost its item, so that the remaining tabs and the shortened
  // picture list line up again.
  rebuild_images(tab);
  // The page before it, the last one when it is beyond them; page 1 after the first.
  const int left = static_cast<int>(xb::Array::of(tab.page_map())->size());
  // With five pages, deleting page 3 selects 2, deleting page 5 selects 4 and deleting page 1
  // selects the new page 1. The inner max keeps the upper bound at 1 when no page is left, as
  // clamp needs its bounds in order.
  const int next = std::clamp(pos - 1, 1, std::max(left, 1));
  SendMessageA(strip, TCM_SETCURSEL, static_cast<WPARAM>(next - 1), 0);
  update_tab(tab);
}

// Both controls must already exist on the same form. An unknown one, or a page out of range,
// returns before anything is stored or moved.
void add_tab_control(std::string_view tab_name, std::string_view control, std::string_view form,
                     int page, int row, int col) {
  const Control tab = control_named(tab_name, form);
  const Control c = control_named(control, form);
  if (!tab.in_use() || !c.in_use()) return;
  auto pages = xb::Array::of(tab.page_map());
  if (!pages || page < 1 || static_cast<std::size_t>(page) > pages->size()) return;
  // Normally the control's own handle value is the page entry. A BROWSE whose record has a nonzero
  // first element adds the first two elements as further windows, so that they are switched along
  // with it.
  xb::Value entry = c.handle();
  const std::string type(c.type().as_string());
  if (type == "BROWSE")
    if (auto record = xb::Array::of(c.type_record());
        record && record->size() >= 3 && record->item(1).as_int() != 0)
      entry = xb::Value::array({c.handle(), record->item(1), record->item(2)});
  xb::Array::of((*pages)[static_cast<std::size_t>(page - 1)])->push_back(entry);
  // The tab and form names go into fields that have other uses elsewhere: font_handle and
  // type_record for a slider, range_min and range_max for the kinds below. Code reading these
  // fields has to check the control's type first.
  if (type == "SLIDER") {
    c.font_handle() = xb::Value(tab_name);
    c.type_record() = xb::Value(form);
  } else if (type == "FRAME" || type == "CHECKBOX" || type == "RADIOGROUP" || type == "LABEL") {
    c.range_min() = xb::Value(tab_name);
    c.range_max() = xb::Value(form);
  }
  // The control keeps its row and column relative to the tab, with the tab's origin stored beside
  // them. For a tab at column 10, row 20 and a control at column 5, row 30, the window goes to x
  // 15, y 50 while row() stays 30.
  c.container_row() = tab.row();
  c.container_col() = tab.col();
  const int x = static_cast<int>(tab.col().as_int()) + col;
  const int y = static_cast<int>(tab.row().as_int()) + row;
  c.row() = row;
  c.col() = col;
  if (auto group = xb::Array::of(c.handle())) {
    for (const xb::Value& h : *group)
      SetWindowPos(to_handle<HWND>(h), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  } else {
    SetWindowPos(to_handle<HWND>(c.handle()), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  // This hides the control at once when its page is not the selected one, and otherwise shows it
  // as its visible flag says.
  update_tab(tab);
  if (type == "SPBUTTON" && c.visible().as_bool())
    SetWindowPos(first_window(c), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

// The same rule as in WindowOwners applies, where only the first window of a group is matched, but
// as a direct scan for a single question. An unknown window gives false.
bool is_control_visible_from_handle(HWND hwnd) {
  const auto h = handle_value(hwnd).as_int();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use()) continue;
    if (auto windows = xb::Array::of(c.handle())) {
      if (!windows->empty() && (*windows)[0].as_int() == h) return c.visible().as_bool();
    } else if (c.handle().is_number() && c.handle().as_int() == h) {
      return c.visible().as_bool();
    }
  }
  return false;
}

// An index of 0 means that the handle belongs to no form, which counts as not visible.
bool is_window_visible_from_handle(HWND hwnd) {
  const int form = form_index_of_handle(handle_value(hwnd));
  return form > 0 && !Form(form).hidden().as_bool();
}

// --- owner-drawn tabs ------------------------------------------------------------------------

Control tab_of_window(HWND hwnd) {
  // A window of another kind also yields control 0, so the caller needs only one in_use() test.
  const Control c = control_of_window(hwnd);
  return c.in_use() && c.type().as_string() == "TAB" ? c : Control(0);
}

// The result, 0 to 3, indexes the tables in text_offset: 9 points give 0, 12 give 1, 18 give 2 and
// 24 or more give 3. A further class would need another element in each table.
int size_class(int points) {
  if (points >= 24) return 3;
  if (points >= 18) return 2;
  if (points >= 12) return 1;
  return 0;
}

// The caption's rectangle comes in by reference, and its left edge is moved past the image so that
// the text centres in what remains. When no picture loads, the function returns before that and
// the text keeps the full width.
void draw_tab_image(const DRAWITEMSTRUCT& d, Control tab, int page, COLORREF back, bool selected,
                    RECT& text) {
  auto images = xb::Array::of(tab.picture());
  if (!images || images->empty()) return;
  // A page beyond the end of the list uses the last image: page 5 with three pictures takes the
  // third.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(page), images->size());
  const HBITMAP bitmap = load_picture_bitmap((*images)[n - 1].as_string(), false);
  if (!bitmap) return;
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  constexpr int m = 4;
  text.left += 2 * m + info.bmWidth;
  const RECT& r = d.rcItem;
  const bool bottom = record_of(tab)[TabRecord::bottom].as_bool();
  // For a tab from 2 to 22 and an image 16 high, the centred top is 12 - 8 = 4. A selected tab
  // then draws at 2 and the others at 6, so the image moves up with its raised tab.
  const int centre = (r.top + r.bottom) / 2 - info.bmHeight / 2;
  int x = selected ? r.left + 2 * m : r.left + m;
  int y = selected ? centre - 2 : centre + 2;
  int height = info.bmHeight;
  if (bottom) {
    // With tabs at the bottom the height above is replaced, selected or not. For a lower edge of
    // 22 and an image 16 high it is 2 * (11 - 8) - 5 = 1 in a small font, and -2 from 12 points
    // on.
    const int less = size_class(static_cast<int>(tab.font_size().as_int())) >= 1 ? 8 : 5;
    y = 2 * (r.bottom / 2 - info.bmHeight / 2) - less;
    height = info.bmHeight;
  }
  HDC source = CreateCompatibleDC(d.hDC);
  HGDIOBJ old = SelectObject(source, bitmap);
  // Pixels of the picture that have the tab's background colour are left out, so the fill below
  // shows through them.
  TransparentBlt(d.hDC, x, y, info.bmWidth, height, source, 0, 0, info.bmWidth, info.bmHeight,
                 back);
  // A bitmap cannot be deleted while it is selected into a device context, so the old object goes
  // back before the two deletions.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
}

// The size must be a result of size_class. own_tab_paint subtracts the value for tabs at the
// bottom and adds it for tabs at the top, so the signs of the two pairs of tables read in opposite
// directions.
int text_offset(bool bottom, bool selected, int size) {
  static constexpr int bottom_selected[] = {12, 6, -3, -12};
  static constexpr int bottom_other[] = {8, 0, -8, -18};
  static constexpr int top_selected[] = {-4, 0, 5, 9};
  static constexpr int top_other[] = {0, 4, 8, 14};
  if (bottom) return selected ? bottom_selected[size] : bottom_other[size];
  return selected ? top_selected[size] : top_other[size];
}

}  // namespace

// Returns 0 when the tab was painted and 1 when there is no device context or the window is not a
// registered tab. The fill comes first, then the image, then the text, as each is drawn over the
// one before.
int own_tab_paint(const DRAWITEMSTRUCT& d) {
  const Control tab = tab_of_window(d.hwndItem);
  if (!d.hDC || !tab.in_use()) return 1;
  const int page = static_cast<int>(d.itemID) + 1;
  const bool selected = (d.itemState & ODS_SELECTED) != 0;
  const int size = size_class(static_cast<int>(tab.font_size().as_int()));
  xb::Array record = record_of(tab);
  record[TabRecord::strip_height] = d.rcItem.bottom - d.rcItem.top;
  // The font has to be selected before the metrics are read, because the text height below is that
  // of the selected font.
  HGDIOBJ old_font = SelectObject(d.hDC, to_handle<HFONT>(tab.font_handle()));
  TEXTMETRICA metrics{};
  GetTextMetricsA(d.hDC, &metrics);
  const int old_mode = SetBkMode(d.hDC, TRANSPARENT);
  const COLORREF old_text = SetTextColor(d.hDC, GetSysColor(COLOR_BTNTEXT));
  COLORREF back = GetSysColor(COLOR_BTNFACE);
  if (auto c = array_to_color(tab.back_color())) back = colorref(*c);
  // A page colour from cargo wins over the tab's back colour, which wins over the system face
  // colour. define_tab sets cargo to an empty text, so page colours count only once an array has
  // been stored there.
  if (auto per_page = xb::Array::of(tab.cargo());
      per_page && per_page->size() >= static_cast<std::size_t>(page))
    if (auto c = array_to_color((*per_page)[static_cast<std::size_t>(page - 1)]))
      back = colorref(*c);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(d.hDC, &d.rcItem, brush);
  DeleteObject(brush);
  RECT text{d.rcItem.left, 0, d.rcItem.right - 2, 0};
  // With a lower edge of 21 and a text height of 13 this gives 11 - 3 = 8, and the bottom becomes
  // 21. The offset below then adjusts for tab position, selection and font size.
  text.top = (d.rcItem.bottom + 1) / 2 - (metrics.tmHeight - 10);
  text.bottom = text.top + metrics.tmHeight;
  if (record[TabRecord::has_images].as_bool()) draw_tab_image(d, tab, page, back, selected, text);
  // The selected tab gets a text colour of its own only with hot tracking: the one defined, or
  // else navy on the system face colour and white on any other. Without hot tracking it keeps the
  // button text colour.
  if (selected && record[TabRecord::hot_track].as_bool()) {
    if (auto c = array_to_color(record[TabRecord::selected_text]))
      SetTextColor(d.hDC, colorref(*c));
    else
      SetTextColor(d.hDC, back == GetSysColor(COLOR_BTNFACE) ? RGB(0, 0, 128) : RGB(255, 255, 255));
  } else if (!selected) {
    if (auto c = array_to_color(record[TabRecord::other_text])) SetTextColor(d.hDC, colorref(*c));
  }
  const bool bottom = record[TabRecord::bottom].as_bool();
  const int offset = text_offset(bottom, selected, size);
  if (bottom) {
    // Both edges are doubled, so the rectangle doubles in height too: 8 to 21 with an offset of 12
    // becomes 4 to 30. DrawTextA places a caption at the top of it, so the top edge sets the
    // text's height on the tab.
    text.top = 2 * text.top - offset;
    text.bottom = 2 * text.bottom - offset;
  } else {
    OffsetRect(&text, 0, offset);
  }
  auto captions = xb::Array::of(tab.caption());
  const std::string caption =
      captions ? captions->item(static_cast<std::size_t>(page)).to_std_string() : std::string();
  DrawTextA(d.hDC, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CENTER);
  // The device context belongs to the sender of the draw request, so its font, background mode and
  // text colour are put back as they were.
  SelectObject(d.hDC, old_font);
  SetBkMode(d.hDC, old_mode);
  SetTextColor(d.hDC, old_text);
  return 0;
}

namespace {

// --- the family ------------------------------------------------------------------------------

int changing_from = 0;

// A click sends two notifications: the first still sees the old page and notes it in
// changing_from, the second comes after the strip has moved. Any other code gives nullopt, meaning
// not handled here.
Answer tab_notify(Control tab, NMHDR& header) {
  const HWND strip = to_handle<HWND>(tab.handle());
  if (header.code == static_cast<UINT>(TCN_SELCHANGING)) {
    changing_from = tab_current_page(strip);
    SetFocus(strip);
    return 0;
  }
  if (header.code != static_cast<UINT>(TCN_SELCHANGE)) return std::nullopt;
  // The strip already shows the new tab at this point, so a refusal selects the old one again.
  // Page windows have not been touched yet, so nothing else needs undoing.
  if (change_refused(tab, changing_from)) {
    SendMessageA(strip, TCM_SETCURSEL, static_cast<WPARAM>(changing_from - 1), 0);
    return 0;
  }
  update_tab(tab);
  if (!slot(Slot::strict_mode).as_bool())
    run_control_event(tab.on_change(), tab, "CONTROL_ONCHANGE");
  return 0;
}

Answer tab_draw_item(Control, DRAWITEMSTRUCT& d) { return own_tab_paint(d) == 0 ? 0 : 1; }

xb::Value tab_value(Control tab) { return tab_current_page(to_handle<HWND>(tab.handle())); }
// Setting the value takes the same path as a page hot key, so it raises ON CHANGE and in strict
// mode can be refused. A value below 1 ends in the fatal error of select_tab_page.
void set_tab_value(Control tab, const xb::Value& v) {
  select_tab_page(tab, static_cast<int>(v.as_int()));
}

void erase_tab(Control tab) {
  if (tab.type_info1().as_int() != 0) track_resource_delete(tab.type_info1().as_int());
  remove_subclass(to_handle<HWND>(tab.handle()), tab_erase);
}

// The type text must equal the one define_tab stores in the control. These functions are reached
// through this registration, made when the static object is constructed.
const ControlKindRegistration tab_kind{ControlKind{
    .types = {"TAB"},
    .get_value = tab_value,
    .set_value = set_tab_value,
    .erase = erase_tab,
    .notify = tab_notify,
    .draw_item = tab_draw_item,
}};

// --- exports ---------------------------------------------------------------------------------

xb::Value init_tab_control_export(xb::Args a) {
  // The arguments go by position: 0 to 5 are parent, id, column, row, width and height, 6 the
  // captions, 7 the page and 10 to 17 the styles. Positions 8 and 9 are not read, and a page below
  // 1 is raised to 1.
  std::vector<std::string> captions;
  if (auto list = xb::Array::of(a[6]))
    for (const xb::Value& c : *list) captions.push_back(c.to_std_string());
  return handle_value(
      init_tab_control(to_handle<HWND>(a[0]), static_cast<int>(a[1].as_int()),
                       static_cast<int>(a[2].as_int()), static_cast<int>(a[3].as_int()),
                       static_cast<int>(a[4].as_int()), static_cast<int>(a[5].as_int()), captions,
                       static_cast<int>(std::max<long long>(1, a[7].as_int())),
                       {.buttons = a[10].as_bool(),
                        .flat = a[11].as_bool(),
                        .hot_track = a[12].as_bool(),
                        .vertical = a[13].as_bool(),
                        .bottom = a[14].as_bool(),
                        .multiline = a[15].as_bool(),
                        .owner_draw = a[16].as_bool(),
                        .no_tab_stop = a[17].as_bool()}));
}

// The page passed in counts from 1, but the result is the message's own: the index of the tab
// selected before, counted from 0, or -1.
int tab_set_cur_sel(HWND tab, int page) {
  return static_cast<int>(SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(page - 1), 0));
}
int tab_get_cur_sel(HWND tab) { return tab_current_page(tab); }
// Here and in tab_delete_item the position counts from 0. Only the strip changes; the page map and
// hot keys are handled by add_tab_page and delete_tab_page.
void tab_insert_item(HWND tab, int pos, std::string_view caption) {
  std::string text(caption);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(&item));
}
bool tab_delete_item(HWND tab, int pos) {
  return SendMessageA(tab, TCM_DELETEITEM, static_cast<WPARAM>(pos), 0) != 0;
}
void set_tab_caption(HWND tab, int page, std::string_view caption) {
  std::string text(caption);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  SendMessageA(tab, TCM_SETITEMA, static_cast<WPARAM>(page - 1), reinterpret_cast<LPARAM>(&item));
}
xb::Value add_tab_bitmap_export(HWND tab, const xb::Value& pictures, std::optional<bool> plain) {
  return handle_value(add_tab_bitmap(tab, pictures, plain.value_or(false)));
}
// The point is an array of x and y in screen coordinates; anything shorter, or no array at all,
// gives a null window.
HWND window_from_point(const xb::Value& point) {
  auto p = xb::Array::of(point);
  if (!p || p->size() < 2) return nullptr;
  return WindowFromPoint(
      POINT{static_cast<LONG>((*p)[0].as_int()), static_cast<LONG>((*p)[1].as_int())});
}
// The cursor position is packed into one number, with x in the low word and y in the high word,
// each to be read as signed 16 bits because screen coordinates can be negative.
long long get_message_pos() { return static_cast<long long>(GetMessagePos()); }
void update_tab_export(int index) { update_tab(Control(index)); }
void init_dialog_tab_export(std::string_view form, HWND strip, int index) {
  init_dialog_tab(form, strip, index);
}
// The number is the address that came with WM_DRAWITEM, so it may only be used while that message
// is being handled.
int own_tab_paint_export(const xb::Value& lparam) {
  return own_tab_paint(
      *reinterpret_cast<const DRAWITEMSTRUCT*>(static_cast<INT_PTR>(lparam.as_int())));
}
void begin_tab_page_export(const std::optional<std::string>& caption,
                           const std::optional<std::string>& image, const xb::Value& tooltip) {
  begin_tab_page(caption.value_or(""), image.value_or(""), tooltip);
}
void add_tab_page_export(std::string_view tab, std::string_view form, int pos,
                         const std::optional<std::string>& caption,
                         const std::optional<std::string>& image,
                         const std::optional<std::string>& tooltip) {
  add_tab_page(tab, form, pos, caption.value_or(""), image.value_or(""), tooltip.value_or(""));
}

}  // namespace

const xb::Exports tab_exports{
    definer<begin_tab>("_BEGINTAB"),
    xb::function<begin_tab_page_export>("_BEGINTABPAGE"),
    xb::function<end_tab_page>("_ENDTABPAGE"),
    xb::function<end_tab>("_ENDTAB"),
    definer<define_tab>("_DEFINETAB"),
    xb::function<init_dialog_tab_export>("INITDIALOGTAB"),
    xb::function<update_tab_export>("UPDATETAB"),
    xb::function<add_tab_page_export>("_ADDTABPAGE"),
    xb::function<delete_tab_page>("_DELETETABPAGE"),
    xb::function<add_tab_control>("_ADDTABCONTROL"),
    xb::function<is_control_visible_from_handle>("_ISCONTROLVISIBLEFROMHANDLE"),
    xb::function<is_window_visible_from_handle>("_ISWINDOWVISIBLEFROMHANDLE"),
    xb::function<own_tab_paint_export>("OWNTABPAINT"),
    xb::raw("INITTABCONTROL", init_tab_control_export),
    xb::function<tab_set_cur_sel>("TABCTRL_SETCURSEL"),
    xb::function<tab_get_cur_sel>("TABCTRL_GETCURSEL"),
    xb::function<tab_insert_item>("TABCTRL_INSERTITEM"),
    xb::function<tab_delete_item>("TABCTRL_DELETEITEM"),
    xb::function<set_tab_caption>("SETTABCAPTION"),
    xb::function<add_tab_bitmap_export>("ADDTABBITMAP"),
    xb::function<window_from_point>("WINDOWFROMPOINT"),
    xb::function<get_message_pos>("GETMESSAGEPOS"),
};

}  // namespace velmora
