// Rich-edit boxes ("RICHEDIT", type record 0): the definer, the library and window, streaming
// from and to files, field binding through temporary files, and the character format.
#include <windows.h>

#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "controlcore/control_definition.hpp"
#include "controls/rich_edit_box.hpp"
#include "controls/rich_edit_library.hpp"
#include "controls/rich_edit_stream.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/registry.hpp"
#include "core/shell.hpp"
#include "core/win32.hpp"
#include "velmora/rich_edit.hpp"
#include "windows/event_info.hpp"
#include "windows/events_command.hpp"
#include "windows/virtual_form.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/files.hpp"
#include "xbase/workarea.hpp"

namespace velmora {
namespace {

// The plain box's stream formats by number, with the text mode asked for after loading.
struct PlainFormat {
  // The same flags go to EM_STREAMIN and EM_STREAMOUT, so a file saved under one type number is to
  // be loaded under that number again.
  WPARAM flags;
  // Read only by stream_in, which turns it into the text mode; stream_out takes the flags alone.
  bool rich;
};

// Numbers outside 2 to 6, 1 among them, fall to ANSI text. For the UTF types the code page is
// packed into the flags by with_code_page. The numbering is not that of extended_format, which
// serves the extended box: 2 means RTF here but UTF-8 text there.
PlainFormat plain_format(int type) {
  switch (type) {
    case 2: return {SF_RTF, true};
    case 3: return {SF_TEXT | SF_UNICODE, false};
    case 4: return {with_code_page(SF_TEXT, CP_UTF8), false};
    case 5: return {with_code_page(SF_RTF, CP_UTF8), true};
    case 6: return {with_code_page(SF_TEXT, CP_UTF7), false};
    default: return {SF_TEXT, false};
  }
}

bool stream_in(HWND box, const std::string& file, int type) {
  const PlainFormat f = plain_format(type);
  const bool ok = stream_in_file(box, file, f.flags);
  SendMessageA(box, EM_SETTEXTMODE,
               (f.rich ? TM_RICHTEXT : TM_PLAINTEXT) | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
  // The answer is that of the load alone; the result of the mode message is not looked at.
  return ok;
}

bool stream_out(HWND box, const std::string& file, int type) {
  return stream_out_file(box, file, plain_format(type).flags);
}

HWND init_rich_edit_box(const BoxWindow& w) {
  const char* window_class = plain_rich_edit_class();
  // Without a class name there is nothing to create, so null goes back just as it does when
  // CreateWindowExA fails.
  if (!window_class) return nullptr;
  const HWND h =
      CreateWindowExA(WS_EX_CLIENTEDGE, window_class, "", rich_box_style(w), w.col, w.row, w.width,
                      w.height, w.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(w.id)),
                      GetModuleHandleA(nullptr), nullptr);
  if (!h) return nullptr;
  SendMessageA(h, EM_EXLIMITTEXT, 0, w.max_length);
  // A rich-edit control sends none of these notifications until its event mask asks for them. The
  // change, scroll, drop and selection cases of rich_edit_command and rich_edit_notify depend on
  // this line. ENM_LINK is not asked for, as the link event belongs to the extended box.
  SendMessageA(h, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SCROLL | ENM_DRAGDROPDONE | ENM_SELCHANGE);
  return h;
}

// SETFONTRTF: the selection's format with the given effects, applied to all text (mode < 0),
// the selection (0) or the selection and word (> 0).
bool set_font_rtf(HWND box, int mode, std::string_view face, int size, bool bold, bool italic,
                  COLORREF color, bool underline, bool strike_out, DWORD mask) {
  CHARFORMAT2A format{};
  format.cbSize = sizeof format;
  // Reading the selection's format first fills the whole structure, so the height and face that
  // are not overwritten below go back as they were. The message answers with the mask of the
  // attributes it reports, which becomes the mask to apply when the caller passes 0.
  const auto current = static_cast<DWORD>(
      SendMessageA(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
  format.dwMask = mask > 0 ? mask : current;
  // The effects are replaced, not merged with those just read. With only bold true the field holds
  // CFE_BOLD alone, so italic is switched off wherever the mask covers it.
  format.dwEffects = (bold ? CFE_BOLD : 0) | (italic ? CFE_ITALIC : 0) |
                     (underline ? CFE_UNDERLINE : 0) | (strike_out ? CFE_STRIKEOUT : 0);
  // Heights are in twips, 20 to the point: size 12 becomes 240. Size 0 keeps the height read
  // above.
  if (size != 0) format.yHeight = size * 20;
  format.crTextColor = color;
  if (!face.empty()) {
    // LF_FACESIZE is 32 with the terminator, so a name of 40 characters is cut to 31.
    const std::size_t n = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
    std::memcpy(format.szFaceName, face.data(), n);
    format.szFaceName[n] = '\0';
  }
  const WPARAM where = mode < 0 ? SCF_ALL : mode == 0 ? SCF_SELECTION : SCF_SELECTION | SCF_WORD;
  return SendMessageA(box, EM_SETCHARFORMAT, where, reinterpret_cast<LPARAM>(&format)) != 0;
}

bool get_auto_font(HWND box) {
  return (SendMessageA(box, EM_GETLANGOPTIONS, 0, 0) & IMF_AUTOFONT) != 0;
}

bool set_auto_font(HWND box, bool on) {
  // The options are read, changed in one bit and written back, since the set message replaces them
  // all and would otherwise clear the unrelated ones.
  auto options = static_cast<DWORD>(SendMessageA(box, EM_GETLANGOPTIONS, 0, 0));
  options = on ? (options | IMF_AUTOFONT) : (options & ~static_cast<DWORD>(IMF_AUTOFONT));
  return SendMessageA(box, EM_SETLANGOPTIONS, 0, options) != 0;
}

// SETBKGNDCOLOR: true when the previous background colour was not black (what the message
// answers).
bool set_background_color(HWND box, bool use_color, int red, int green, int blue) {
  // With a nonzero wParam the control takes the system's window colour and ignores the lParam.
  const LRESULT previous = use_color ? SendMessageA(box, EM_SETBKGNDCOLOR, 0, RGB(red, green, blue))
                                     : SendMessageA(box, EM_SETBKGNDCOLOR, 1, 0);
  return previous != 0;
}

// Control(0) stands for "no such box", and callers test in_use() on the result. The type test
// keeps a control of another kind with that name from being sent rich-edit messages.
Control rich_control(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  return c.in_use() && c.type().as_string() == "RICHEDIT" ? c : Control(0);
}

HWND box_of(Control c) { return to_handle<HWND>(c.handle()); }

// A rich box's file transfers default to RTF, which the value functions read back whole.
constexpr int rtf = 2;

bool data_open(std::string_view control, std::string_view form, const std::string& file,
               std::optional<int> type) {
  const Control c = rich_control(control, form);
  if (!c.in_use()) return false;
  // The caption remembers the file for data_save. It is set before the load, so it names the new
  // file even when the load fails.
  c.caption() = file;
  return stream_in(box_of(c), file, type.value_or(rtf));
}

bool data_save(std::string_view control, std::string_view form, std::optional<std::string> file,
               std::optional<int> type) {
  const Control c = rich_control(control, form);
  if (!c.in_use()) return false;
  // An absent or empty name saves to the file in the caption. Saving under another name leaves the
  // caption unchanged.
  const std::string target = file && !file->empty() ? *file : c.caption().to_std_string();
  return stream_out(box_of(c), target, type.value_or(rtf));
}

std::string new_transfer_file() { return xb::temp_file(temp_directory(), "txt"); }

xb::Value data_set_value(std::string_view control, std::string_view form, const xb::Value& value,
                         std::optional<int> type) {
  const Control c = rich_control(control, form);
  const std::string file = new_transfer_file();
  // The given value is returned on every path, so the result does not tell whether the box took
  // it.
  if (!c.in_use() || file.empty()) return value;
  if (xb::write_file(file, value.as_string()))
    data_open(control, form, file, type);  // the control's file becomes the temporary name
  std::filesystem::remove(file);
  return value;
}

// The result is the file's bytes in the chosen format: by default the RTF source, not the visible
// text. It is an empty value when the control is not found, no temporary name is available, or the
// transfer fails.
xb::Value data_get_value(std::string_view control, std::string_view form, std::optional<int> type) {
  const Control c = rich_control(control, form);
  const std::string file = new_transfer_file();
  if (!c.in_use() || file.empty()) return {};
  xb::Value text;
  if (stream_out(box_of(c), file, type.value_or(rtf)))
    if (auto bytes = xb::read_file(file)) text = xb::Value(*bytes);
  std::filesystem::remove(file);
  return text;
}

// Stores the content into the bound field; a failed transfer leaves the field as it was.
void database_save(std::string_view control, std::string_view form, std::optional<int> type) {
  const Control c = rich_control(control, form);
  const std::string file = new_transfer_file();
  if (!c.in_use() || file.empty()) return;
  const std::string field = c.page_map().is_string() ? c.page_map().to_std_string() : "";
  // Only a name with an alias is written, such as "CUST->NOTES"; a box with no bound field passes
  // through here without storing anything.
  if (stream_out(box_of(c), file, type.value_or(rtf)) && field.find("->") != std::string::npos) {
    if (auto bytes = xb::read_file(file)) assign_bound_field(field, xb::Value::memo(*bytes));
  }
  std::filesystem::remove(file);
}

Answer rich_edit_command(Control c, WPARAM wparam, LPARAM) {
  // Type record 1 marks the extended box. Both kinds share these handlers but keep some event
  // blocks in different fields, so the record must be read before a field is chosen.
  const bool extended = c.type_record().as_int() == 1;
  switch (HIWORD(wparam)) {
    case EN_CHANGE: run_control_event(c.on_change(), c, "CONTROL_ONCHANGE"); break;
    case EN_SETFOCUS:
      bring_control_into_view(first_window(c), to_handle<HWND>(c.parent_handle()));
      run_control_event(c.on_got_focus(), c, "");
      break;
    case EN_KILLFOCUS: run_control_event(c.on_lost_focus(), c, ""); break;
    // The plain definer stores the scroll block in on_click, the extended one in range_max. This
    // choice and the two definers have to change together.
    case EN_VSCROLL: run_control_event(extended ? c.range_max() : c.on_click(), c, ""); break;
    default: break;
  }
  return 0;
}

// The change and selection blocks run with This set to the control.
void run_direct(const xb::Value& block, Control c) { run_control_event(block, c, ""); }

Answer rich_edit_notify(Control c, NMHDR& header) {
  const bool extended = c.type_record().as_int() == 1;
  switch (header.code) {
    case EN_MSGFILTER:
    case EN_DRAGDROPDONE: run_direct(c.on_change(), c); break;
    case EN_SELCHANGE:
      // The plain box keeps its selection block in on_dbl_click. The extended box leaves that
      // field empty and uses type_info3, so each kind has one selection block to run.
      run_direct(c.on_dbl_click(), c);
      if (extended) run_control_event(c.type_info3(), c, "");
      break;
    case EN_LINK: {
      // The cast holds only for this notification, whose structure begins with the NMHDR that was
      // passed.
      const auto& link = reinterpret_cast<ENLINK&>(header);
      // EN_LINK arrives for several mouse messages over a link; acting on the button's release
      // alone runs the block once per click.
      if (extended && link.msg == WM_LBUTTONUP) {
        // The link's character range is published for the time the block runs and zeroed
        // afterwards, so code running later does not take an old range for a new click.
        slot(Slot::link_cp_min) = static_cast<long long>(link.chrg.cpMin);
        slot(Slot::link_cp_max) = static_cast<long long>(link.chrg.cpMax);
        run_control_event(c.range_min(), c, "");
        slot(Slot::link_cp_min) = 0;
        slot(Slot::link_cp_max) = 0;
      }
      break;
    }
    default: break;
  }
  // For EN_MSGFILTER zero tells the control to go on and process the key or mouse message; a
  // nonzero answer would swallow it.
  return 0;
}

// Constructing this object registers the handlers for the type name "RICHEDIT", so one
// registration serves both kinds of box.
const ControlKindRegistration rich_edit_kind{ControlKind{
    .types = {"RICHEDIT"},
    .command = rich_edit_command,
    .notify = rich_edit_notify,
}};

}  // namespace

// A mode above 0 reads the selection, any other the control's default format. Callers take the
// result by position: face, points, bold, italic, colour, underline, strikeout, character set.
xb::Value get_font_rtf(HWND box, int mode) {
  CHARFORMAT2A format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  SendMessageA(box, EM_GETCHARFORMAT, mode > 0 ? SCF_SELECTION : SCF_DEFAULT,
               reinterpret_cast<LPARAM>(&format));
  return xb::Value::array(
      {std::string_view(format.szFaceName), format.yHeight / 20, (format.dwEffects & CFE_BOLD) != 0,
       (format.dwEffects & CFE_ITALIC) != 0, static_cast<long long>(format.crTextColor),
       (format.dwEffects & CFE_UNDERLINE) != 0, (format.dwEffects & CFE_STRIKEOUT) != 0,
       static_cast<int>(format.bCharSet)});
}

void define_rich_edit_box(const RichEditOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINERICHEDITBOX", caller);
  std::string value = o.value;
  // An empty field name means an unbound box. A name that is given must contain '>', as in
  // "CUST->NOTES", and is checked before any window is made.
  if (!o.field.empty() && o.field.find('>') == std::string::npos) {
    fatal_error("Control: " + o.name + " Of " +
                o.parent.value_or(slot(Slot::define_form_name).to_std_string()) +
                " : You must specify a fully qualified field name.");
    return;
  }
  // The content of a bound field, when there is one, takes precedence over the value option.
  if (auto v = bound_field_value(o.field)) value = v->to_std_string();
  // A box lacking either coordinate is placed as a band, and its entry then records the form's
  // split box as container.
  const bool band = !o.col || !o.row;
  auto d = begin_rich_box(o);
  if (!d) return;
  const int width = o.width.value_or(120);
  const int height = o.height.value_or(240);
  const BoxWindow w{.parent = nullptr,
                    .id = 0,
                    .col = d->col(),
                    .row = d->row(),
                    .width = width,
                    .height = height,
                    .max_length = o.max_length.value_or(64738),
                    .read_only = o.read_only,
                    .invisible = o.invisible,
                    .no_tab_stop = o.no_tab_stop,
                    .no_h_scroll = o.no_h_scroll,
                    .no_v_scroll = o.no_v_scroll};
  const HWND h = place_rich_box(*d, band, o.break_band, w, init_rich_edit_box);
  const HFONT font = d->apply_font(h);
  if (!band) {
    const std::optional<Color> font_color = to_color(o.font_color);
    // The last argument, mask 0, makes set_font_rtf apply the attributes the box itself reports. A
    // font colour given as an array formats all text, otherwise only the selection is formatted.
    set_font_rtf(h, o.font_color.is_array() ? -1 : 0, d->font().face, d->font().size, o.bold,
                 o.italic, font_color ? colorref(*font_color) : 0, o.underline, o.strike_out, 0);
  }
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = 0;
  // The general event fields are reused: this one holds the vertical-scroll block and on_dbl_click
  // the selection block, which is where rich_edit_command and rich_edit_notify look for them.
  c.on_click() = o.on_v_scroll.or_empty_text();
  c.page_map() = o.field;
  c.value() = xb::Value();
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = o.font_color;
  c.on_dbl_click() = o.on_select.or_empty_text();
  c.type_info3() = 0;
  c.container_handle() = band ? d->form().split_box() : xb::Value(0);
  c.tool_tip() = o.tooltip;
  c.visible() = !o.invisible;
  c.help_id() = o.help_id;
  // Record 0 sends the shared handlers down their plain-box branches.
  c.type_record() = 0;
  c.cargo() = "";
  if (const std::optional<Color> back = to_color(o.back_color))
    set_background_color(h, true, GetRValue(back->ref), GetGValue(back->ref), GetBValue(back->ref));
  // A file that does not exist raises no error and leaves the caption empty. Type 1 falls to the
  // default of plain_format, ANSI text, and 2 is RTF.
  if (!o.file.empty() && std::filesystem::exists(o.file)) {
    stream_in(h, o.file, o.plain_text ? 1 : 2);
    c.caption() = o.file;
  } else {
    c.caption() = "";
  }
  d->finish(h, o.tooltip);
  // This has to come after the entry is registered, because data_set_value finds the box by name.
  // It also follows the file load, so a nonempty value replaces what the file brought in, and it
  // is streamed as RTF.
  if (!value.empty()) data_set_value(o.name, d->form_name(), xb::Value(value), rtf);
}

namespace {

// The two unnamed values hold places in the callers' argument list and are ignored. The structure
// is filled by position, so these arguments must stay in the order of BoxWindow's members.
HWND init_rich_edit_box_export(HWND parent, int id, int col, int row, int width, int height,
                               const xb::Value&, const xb::Value&, int max_length, bool read_only,
                               bool invisible, bool no_tab_stop, bool no_h_scroll,
                               bool no_v_scroll) {
  return init_rich_edit_box(BoxWindow{parent, id, col, row, width, height, max_length, read_only,
                                      invisible, no_tab_stop, no_h_scroll, no_v_scroll});
}

bool set_font_rtf_export(HWND box, int mode, std::string_view face, int size, bool bold,
                         bool italic, long long color, bool underline, bool strike_out,
                         long long mask) {
  return set_font_rtf(box, mode, face, size, bold, italic, static_cast<COLORREF>(color), underline,
                      strike_out, static_cast<DWORD>(mask));
}

bool stream_in_export(HWND box, std::string_view file, int type) {
  return stream_in(box, std::string(file), type);
}
bool stream_out_export(HWND box, std::string_view file, int type) {
  return stream_out(box, std::string(file), type);
}

}  // namespace

// Applications call by these names, so a renamed entry breaks them even though the C++ still
// builds. The "_DATA" functions take control and form names, while most of the others take a
// window handle.
const xb::Exports rich_edit_exports{
    definer<define_rich_edit_box>("_DEFINERICHEDITBOX"),
    xb::function<init_rich_edit_box_export>("INITRICHEDITBOX"),
    xb::function<unload_plain_rich_edit_library>("UNLOADRICHEDITLIB"),
    xb::function<stream_in_export>("STREAMIN"),
    xb::function<stream_out_export>("STREAMOUT"),
    xb::function<set_font_rtf_export>("SETFONTRTF"),
    xb::function<get_auto_font>("GETAUTOFONTRTF"),
    xb::function<set_auto_font>("SETAUTOFONTRTF"),
    xb::function<set_background_color>("SETBKGNDCOLOR"),
    xb::function<data_open>("_DATARICHEDITBOXOPEN"),
    xb::function<data_save>("_DATARICHEDITBOXSAVE"),
    xb::function<data_set_value>("_DATARICHEDITBOXSETVALUE"),
    xb::function<data_get_value>("_DATARICHEDITBOXGETVALUE"),
    xb::function<database_save>("_DATABASERICHEDITBOXSAVE"),
};

}  // namespace velmora
