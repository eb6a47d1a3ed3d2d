// WAITWINDOW: a small window with one or more message lines, modal until a key or a click, or
// kept open while work goes on; a long first line runs as a marquee.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/input.hpp"
#include "core/win32.hpp"
#include "dialogs/family_calls.hpp"
#include "graphics/fonts.hpp"
#include "velmora/forms.hpp"
#include "windows/activation.hpp"
#include "windows/hot_keys.hpp"
#include "windows/message_loop.hpp"
#include "windows/window_functions.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/system.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// One fixed name means one wait window at a time: a later call finds the window by this name and
// closes it or rewrites its labels.
constexpr const char* form_name = "_QVL_CHILDWAITWINDOW";

// The marquee: how far it has run and what it shows so far.
struct Marquee {
  std::size_t offset = 0;
  std::string shown;
};
// Shared by the wait window's timer and by xBase callers of EFEITOLABEL, and it outlives the
// window. Closing the window sets it back, or the next marquee would begin in the middle of its
// run.
Marquee marquee;

bool wait_window_exists() { return form_named(form_name).in_use(); }

void release_wait_window() { release_window(form_name, Caller{.from_xbase = true}); }

// Gives back at least one part, even for an empty text. Empty pieces are kept, so "a;;b" split at
// ";" becomes "a", "" and "b", and a blank line in a message keeps its place.
std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + separator.size();
  }
}

// One kind of separator is applied, the first that occurs in the order tried here: "a;b\nc" gives
// the lines "a;b" and "c". CR LF has to be tried before a bare LF, or the lines would keep a
// trailing CR.
std::vector<std::string> texts_of(const xb::Value& message) {
  if (auto list = xb::Array::of(message)) {
    std::vector<std::string> texts;
    for (const xb::Value& v : *list) texts.push_back(xb::value_to_string(v));
    return texts;
  }
  if (message.is_string()) {
    const std::string_view text = message.as_string();
    if (text.find("\r\n") != std::string_view::npos) return split(text, "\r\n");
    if (text.find('\n') != std::string_view::npos) return split(text, "\n");
    if (text.find(';') != std::string_view::npos) return split(text, ";");
    return {std::string(text)};
  }
  return {xb::value_to_string(message)};
}

std::string label_name(std::size_t line) {
  return line == 0 ? std::string("Message") : "Message" + std::to_string(line + 1);
}

SIZE text_size(const std::string& text, const std::string& face, int size) {
  HFONT font = create_scaled_font(FontSpec{.face = face, .size = size});
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE s{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &s);
  // The font must be out of the DC before it is deleted, so the old object goes back first.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return s;
}

// A label that does not exist is skipped. When an open window is given more lines than it was
// defined with, the surplus lines are therefore dropped; when it is given fewer, the remaining
// labels keep their text.
void set_label_text(std::string_view label, const std::string& text) {
  const Control c = control_named(label, form_name);
  if (!c.in_use()) return;
  c.value() = text;
  c.caption() = text;
  SetWindowTextA(first_window(c), text.c_str());
}

// One step of the marquee on the label "Message" of the form of the running event.
void marquee_step(std::string_view text) {
  const Control label = control_named("Message", slot(Slot::this_form_name).as_string());
  if (!label.in_use()) return;
  const HWND h = first_window(label);
  RECT r{};
  GetWindowRect(h, &r);
  const int label_width = r.right - r.left;
  const int shown_width = text_size(marquee.shown, label.font_name().to_std_string(),
                                    static_cast<int>(label.font_size().as_int()))
                              .cx;
  // From here on offset is the position before this step and marquee.offset the one after it. With
  // the text "AB", offsets 0 and 1 append "A" and "B", offset 2 appends nothing, and later steps
  // append blanks until the shown text is wider than the label; then the run starts over with a
  // single blank.
  const std::size_t offset = marquee.offset++;
  if (offset > text.size()) {
    if (shown_width > label_width) marquee = Marquee{};
    marquee.shown += ' ';
  } else {
    if (marquee.offset <= text.size()) marquee.shown += text[marquee.offset - 1];
    // The width was measured before this step's character was added. Once the label was full, one
    // character leaves on the left for the one that came in on the right, which makes the text
    // appear to move.
    if (shown_width >= label_width && !marquee.shown.empty()) marquee.shown.erase(0, 1);
  }
  SetWindowTextA(h, marquee.shown.c_str());
}

void define_wait_window(const std::vector<std::string>& texts, bool no_wait,
                        std::optional<int> width_given, int font_size, const std::string& face,
                        const xb::Value& fore, const xb::Value& back) {
  // Longest by number of characters, not by pixels.
  const auto longest = *std::max_element(
      texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  const int top = xb::os_is_winvista_or_later() ? 4 : 7;
  const int line_height = text_size("A", face, font_size).cy + 8;
  const int computed = width_given.value_or(text_size(longest, face, font_size).cx + 24);
  // The window is twice as wide as the computed or given width, up to 800 pixels or the screen
  // width. A text 300 pixels wide gives 324 and a window of 648; one of 500 gives 524, and 1048 is
  // cut to 800.
  const int width = std::min(2 * computed, std::min(GetSystemMetrics(SM_CXSCREEN), 800));
  int height =
      line_height * static_cast<int>(texts.size()) + 2 * top + GetSystemMetrics(SM_CYFRAME);
  xb::Value back_colour = back;
  if (!back.is_array() && xb::os_is_win10() && slot(Slot::themed).as_bool()) {
    height += 7;
    const COLORREF c = GetSysColor(COLOR_WINDOW);
    back_colour = xb::Value::array({GetRValue(c), GetGValue(c), GetBValue(c)});
  }
  // The slot is put back at the end, so defining and activating this window leaves the caller's
  // modal state as it was.
  const xb::Value saved_modal = slot(Slot::modal_active);
  if (no_wait) {
    slot(Slot::modal_active) = false;
    define_window(WindowOptions{.name = form_name,
                                .width = width,
                                .height = height,
                                .no_sys_menu = true,
                                .no_caption = true,
                                .back_color = back_colour,
                                .child = true},
                  Caller{.from_xbase = true});
  } else {
    define_modal_window(ModalWindowOptions{.name = form_name,
                                           .width = width,
                                           .height = height,
                                           .no_sys_menu = true,
                                           .no_caption = true,
                                           .back_color = back_colour},
                        Caller{.from_xbase = true});
  }
  // The labels take their width from the real client area, so it is read after the window has been
  // defined.
  RECT client{};
  GetClientRect(to_handle<HWND>(form_named(form_name).handle()), &client);
  for (std::size_t i = 0; i < texts.size(); ++i)
    call_with_positions("_DEFINELABEL", 36,
                        {{1, label_name(i)},
                         {2, form_name},
                         {3, 12},
                         {4, top + static_cast<int>(i) * line_height},
                         {5, texts[i]},
                         {6, client.right - 24},
                         {7, line_height},
                         {8, face},
                         {9, font_size},
                         {17, fore},
                         {27, true}});
  // True just when the width was cut by a limit and the caller gave none. The label is emptied
  // first, because the marquee builds up its text from nothing.
  if (!width_given && width < 2 * computed) {
    set_label_text("Message", "");
    const std::string& first = texts[0];
    // The block holds its own copy of the first line, since it runs after texts is gone.
    define_timer("Timer", xb::Value(form_name), 100, xb::Block([first] { marquee_step(first); }),
                 false);
  }
  end_window(Caller{.from_xbase = true});
  center_window(to_handle<HWND>(form_named(form_name).handle()), false);
  activate_window({form_name}, true);
  slot(Slot::modal_active) = saved_modal;
}

}  // namespace

// Without arguments an open window is closed. With a message, a window is defined if there is
// none; if one is open, a no-wait call rewrites its labels and a waiting call leaves it unchanged.
std::string wait_window(xb::Args a) {
  if (a.count() == 0) {
    if (wait_window_exists()) {
      marquee = Marquee{};
      release_wait_window();
    }
    do_events();
    return form_name;
  }
  const std::vector<std::string> texts = texts_of(a[0]);
  const bool no_wait = a[1].as_bool();
  if (wait_window_exists()) {
    if (no_wait)
      for (std::size_t i = 0; i < texts.size(); ++i) set_label_text(label_name(i), texts[i]);
  } else {
    const std::string face =
        a[4].is_string() ? a[4].to_std_string() : slot(Slot::default_font_name).to_std_string();
    const int size = a[3].is_number() ? static_cast<int>(a[3].as_int()) : 10;
    define_wait_window(
        texts, no_wait,
        a[2].is_number() ? std::optional<int>(static_cast<int>(a[2].as_int())) : std::nullopt, size,
        face, a[5], a[6]);
    if (!no_wait) {
      inkey_gui(0);
      // The timer exists just for a marquee, and it has to be looked up while the form is still
      // there, before the release.
      if (control_named("Timer", form_name).in_use()) marquee = Marquee{};
      release_wait_window();
    }
  }
  do_events();
  return form_name;
}

const xb::Exports wait_window_exports{
    xb::raw("WAITWINDOW", [](xb::Args a) { return xb::Value(wait_window(a)); }),
    xb::function<marquee_step>("EFEITOLABEL"),
};

}  // namespace velmora
