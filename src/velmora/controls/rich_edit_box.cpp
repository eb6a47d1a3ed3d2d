// Extended rich-edit boxes ("RICHEDIT", type record 1): rich text with multi-level undo, links,
// a ready-made edit menu, and the functions on text, selection, format, search, clipboard and
// files that applications call by the box's handle.
#include <windows.h>

#include <commdlg.h>
#include <richedit.h>
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "controlcore/control_definition.hpp"
#include "controls/rich_edit_box.hpp"
#include "controls/rich_edit_library.hpp"
#include "controls/rich_edit_stream.hpp"
#include "core/color.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/subclass.hpp"
#include "core/win32.hpp"
#include "velmora/rich_edit.hpp"
#include "windows/events.hpp"
#include "windows/message_loop.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/memvar.hpp"

namespace velmora {

// TRUE lets the user undo the replacement. An empty text deletes the selection, and with a bare
// caret the text is simply inserted; add_text_and_select uses both.
void replace_selection(HWND box, const std::string& text) {
  SendMessageA(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

// Both widths are in pixels and share one lParam, left in the low 16 bits and right in the high
// 16.
void set_margins(HWND box, int left, int right) {
  SendMessageA(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}

namespace {

// ---- streaming ---------------------------------------------------------------------------

WPARAM extended_format(int type, bool selection) {
  // RTF is the starting value, so type 4, the default of the callers, and any number not listed
  // below end up as RTF.
  WPARAM f = SF_RTF;
  switch (type) {
    case 1: f = SF_TEXT; break;
    case 2: f = with_code_page(SF_TEXT, CP_UTF8); break;
    case 3: f = SF_TEXT | SF_UNICODE; break;
    case 5: f = with_code_page(SF_RTF, CP_UTF8); break;
    default: break;
  }
  // With the selection flag a load replaces only the selected text and a save writes only that
  // text.
  return selection ? (f | SFF_SELECTION) : f;
}

bool rich_stream_in(HWND box, std::string_view file, bool selection, std::optional<int> type) {
  return stream_in_file(box, std::string(file), extended_format(type.value_or(4), selection),
                        /*sequential=*/true);
}

bool rich_stream_out(HWND box, std::string_view file, bool selection, std::optional<int> type) {
  return stream_out_file(box, std::string(file), extended_format(type.value_or(4), selection));
}

// ---- text and selection ------------------------------------------------------------------

CHARRANGE selection_of(HWND box) {
  CHARRANGE r{};
  SendMessageA(box, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
  return r;
}

// Equal ends place the caret without selecting. An end of -1 reaches to the end of the text, so 0
// and -1 select everything.
void select_range(HWND box, LONG start, LONG end) {
  CHARRANGE r{start, end};
  SendMessageA(box, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

xb::Value range_value(LONG start, LONG end) {
  return xb::Value::array({static_cast<long long>(start), static_cast<long long>(end)});
}

// Items count from 1. A value that is not an array gives 0 for every item, so set_sel_range called
// with one puts the caret at the start.
LONG range_item(const xb::Value& range, std::size_t n) {
  const auto a = xb::Array::of(range);
  return a ? static_cast<LONG>(a->item(n).as_int()) : 0;
}

void set_sel_range(HWND box, const xb::Value& range) {
  select_range(box, range_item(range, 1), range_item(range, 2));
}
xb::Value get_sel_range(HWND box) {
  const CHARRANGE r = selection_of(box);
  return range_value(r.cpMin, r.cpMax);
}

void set_text(HWND box, bool selection, std::string_view text) {
  SETTEXTEX how{static_cast<DWORD>(selection ? ST_SELECTION : ST_DEFAULT), CP_ACP};
  // The message needs a terminated string, which a string_view does not promise, hence the copy.
  // Text that begins as RTF is read as RTF by EM_SETTEXTEX, and rtf_load_resource_file relies on
  // that.
  const std::string copy(text);
  SendMessageA(box, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how),
               reinterpret_cast<LPARAM>(copy.c_str()));
}

// The buffer is sized from the text, so a long memo is read whole.
std::string get_text(HWND box, bool selection) { return rich_text(box, selection); }

int get_text_length(HWND box) {
  // Characters are counted, not bytes, which is the unit of selection positions; get_text_range
  // and show_edit_menu compare the two directly.
  GETTEXTLENGTHEX length{GTL_NUMCHARS, CP_ACP};
  return static_cast<int>(
      SendMessageA(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

std::string get_text_range(HWND box, const xb::Value& range) {
  LONG start = range_item(range, 1);
  LONG end = range_item(range, 2);
  const LONG length = get_text_length(box);
  // A negative or too large end means the end of the text. This must precede the clamp of start,
  // which needs an upper bound of at least 0. In a text of 10 characters the range {4, -1} becomes
  // 4 to 10.
  if (end < 0 || end > length) end = length;
  start = std::clamp<LONG>(start, 0, end);
  // Two bytes are allowed for each character, as the ANSI text may be double-byte, and one for the
  // terminator: 13 bytes for 6 characters.
  std::vector<char> buffer(2 * static_cast<std::size_t>(end - start) + 1);
  TEXTRANGEA request{{start, end}, buffer.data()};
  const LRESULT n = SendMessageA(box, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&request));
  // The string is cut to the count the message answers, so the unused rest of the buffer does not
  // get into it.
  return std::string(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

void set_caret_pos(HWND box, int pos) { select_range(box, pos, pos); }
// When text is selected, its higher end counts as the caret, whichever way the selection was made.
int get_caret_pos(HWND box) { return static_cast<int>(selection_of(box).cpMax); }
void select_all(HWND box) { select_range(box, 0, -1); }
void unselect_all(HWND box) {
  // The selection collapses to its end, which keeps the position get_caret_pos reports.
  const LONG caret = selection_of(box).cpMax;
  select_range(box, caret, caret);
}

// ---- search and replace ------------------------------------------------------------------

/// The next match from the selection: down from its end, or up from its start; {-1, -1} none.
CHARRANGE find_match(HWND box, const std::string& text, bool down, bool match_case,
                     bool whole_word) {
  const CHARRANGE sel = selection_of(box);
  FINDTEXTEXA find{};
  // Starting beyond the selection keeps a match that is already selected from being found again.
  // With 5 to 8 selected, a search down covers 8 to the end (-1), and a search up runs from 5 back
  // to 0.
  find.chrg = down ? CHARRANGE{sel.cpMax, -1} : CHARRANGE{sel.cpMin, 0};
  find.lpstrText = text.c_str();
  WPARAM flags =
      (down ? FR_DOWN : 0) | (match_case ? FR_MATCHCASE : 0) | (whole_word ? FR_WHOLEWORD : 0);
  if (SendMessageA(box, EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&find)) < 0) return {-1, -1};
  // chrgText is the range of the match; chrg is only the range searched.
  return find.chrgText;
}

xb::Value find_text(HWND box, std::string_view text, std::optional<bool> down, bool match_case,
                    bool whole_word, std::optional<bool> select) {
  CHARRANGE found = find_match(box, std::string(text), down.value_or(true), match_case, whole_word);
  // Without selecting, the caret goes behind the match and the returned range collapses too: a
  // match at 5 to 8 gives {8, 8}. No match stays {-1, -1} either way.
  if (!select.value_or(true)) found.cpMin = found.cpMax;
  select_range(box, found.cpMin, found.cpMax);
  return range_value(found.cpMin, found.cpMax);
}

// One step of a replace: the whole match after the selection's start is replaced, and the next
// match is selected.
xb::Value replace_step(HWND box, const std::string& find, std::string_view replacement,
                       bool match_case, bool whole_word) {
  const CHARRANGE sel = selection_of(box);
  // Collapsing to the start lets the search find a match that is itself selected, as the previous
  // step leaves it. Searching from the selection's end would skip that match.
  select_range(box, sel.cpMin, sel.cpMin);
  const CHARRANGE match = find_match(box, find, true, match_case, whole_word);
  // The pair {-1, -1} is the sign that nothing was replaced; replace_all_text ends its loop on it.
  if (match.cpMin < 0) {
    select_range(box, -1, -1);
    return range_value(-1, -1);
  }
  select_range(box, match.cpMin, match.cpMax);
  set_text(box, true, replacement);
  // The search goes on from the selection left by the insertion. In "cat cat" with "cat" to "dog",
  // the first step replaces 0 to 3 and returns {4, 7} selected; the second replaces that match and
  // returns {-1, -1}.
  return find_text(box, find, true, match_case, whole_word, true);
}

// Without lSelect the caret stands at the start of the next match, so that the next replace
// takes that match too.
void leave_caret(HWND box, const xb::Value& next, std::optional<bool> select) {
  if (select.value_or(true)) return;
  const LONG start = range_item(next, 1);
  if (start >= 0) select_range(box, start, start);
}

// The whole match is always replaced; lSelect governs only the final selection.
xb::Value replace_text(HWND box, std::string_view find, std::string_view replacement,
                       bool match_case, bool whole_word, std::optional<bool> select) {
  const xb::Value next = replace_step(box, std::string(find), replacement, match_case, whole_word);
  leave_caret(box, next, select);
  // The returned range is the whole next match, even when leave_caret has reduced the selection to
  // a caret.
  return next;
}

xb::Value replace_all_text(HWND box, std::string_view find, std::string_view replacement,
                           bool match_case, bool whole_word, std::optional<bool> select) {
  const std::string pattern(find);
  // The starting value only has to differ from -1 so that the loop is entered. Replacing begins at
  // the start of the current selection and does not wrap round, so earlier matches stay.
  xb::Value result = range_value(0, 0);
  while (range_item(result, 1) != -1) {
    result = replace_step(box, pattern, replacement, match_case, whole_word);
    // Pending messages are handled between steps, which keeps the program responding during a long
    // replace. Each step reads the selection afresh, so a handler that moves it also moves the
    // place where the next step begins.
    do_events();
  }
  leave_caret(box, result, select);
  return result;
}

void add_text_and_select(HWND box, int pos, std::string_view text) {
  const std::string copy(text);
  // The end of the text is found by asking for position -1 and reading back where the caret
  // landed. Doing so before and after the append gives the bounds of the added text.
  set_caret_pos(box, -1);
  const LONG start = get_caret_pos(box);
  replace_selection(box, copy);
  set_caret_pos(box, -1);
  const LONG end = get_caret_pos(box);
  // A negative position, or one past the end, leaves the text where it was appended and selects
  // it.
  if (pos <= -1 || pos > end) {
    select_range(box, start, -1);
    return;
  }
  // Otherwise the appended text is taken out and inserted at the wanted place. Adding "abc" at 4
  // to a text of 10 characters appends it at 10 to 13, deletes that range, inserts at 4 and
  // selects 4 to 7.
  select_range(box, start, end);
  replace_selection(box, "");
  set_caret_pos(box, pos);
  replace_selection(box, copy);
  select_range(box, pos, pos + static_cast<LONG>(copy.size()));
}

// ---- character and paragraph format ------------------------------------------------------

void put_face(CHARFORMAT2A& f, std::string_view face) {
  // At most 31 characters fit beside the terminator; longer names are cut.
  const std::size_t n = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
  std::memcpy(f.szFaceName, face.data(), n);
  f.szFaceName[n] = '\0';
}

void set_effect(CHARFORMAT2A& f, const xb::Value& v, DWORD mask, DWORD effect) {
  // Three states come from one value: true sets the effect, false clears it, since the mask names
  // it while its bit stays 0, and anything that is not logical leaves it as it is.
  if (!v.is_logical()) return;
  f.dwMask |= mask;
  if (v.as_bool()) f.dwEffects |= effect;
}

// A colour {r,g,b} sets it, -1 the automatic colour, anything else leaves it.
template <class Set>
void set_color(CHARFORMAT2A& f, const xb::Value& v, DWORD mask, DWORD automatic, Set put) {
  if (v.is_array()) {
    f.dwMask |= mask;
    // An array that to_color cannot turn into a colour counts as black.
    put(to_color(v).value_or(black).ref);
  } else if (v.is_number() && v.as_int() == -1) {
    f.dwMask |= mask;
    f.dwEffects |= automatic;
  }
}

// The arguments are face, size, bold, italic, underline, strikeout, text colour, back colour,
// script and link. The structure starts with an empty mask and each usable argument adds its own
// bit, so an omitted one leaves that attribute of the selection alone.
bool set_font(HWND box, xb::Args a) {
  CHARFORMAT2A f{};
  f.cbSize = sizeof f;
  if (a[0].is_string()) {
    f.dwMask |= CFM_FACE;
    put_face(f, a[0].as_string());
  }
  if (a[1].is_number() && a[1].as_int() != 0) {
    f.dwMask |= CFM_SIZE;
    // The size is multiplied before it is truncated, so half points survive: 10.5 becomes 210
    // twips.
    f.yHeight = static_cast<LONG>(a[1].as_double() * 20);
  }
  set_effect(f, a[2], CFM_BOLD, CFE_BOLD);
  set_effect(f, a[3], CFM_ITALIC, CFE_ITALIC);
  set_effect(f, a[4], CFM_UNDERLINE, CFE_UNDERLINE);
  set_effect(f, a[5], CFM_STRIKEOUT, CFE_STRIKEOUT);
  set_color(f, a[6], CFM_COLOR, CFE_AUTOCOLOR, [&](COLORREF c) { f.crTextColor = c; });
  set_color(f, a[7], CFM_BACKCOLOR, CFE_AUTOBACKCOLOR, [&](COLORREF c) { f.crBackColor = c; });
  if (a[8].is_number()) {
    // Both mask bits are set for any number, so 0 returns the text to the normal line, 1 makes it
    // subscript and 2 superscript.
    f.dwMask |= CFM_SUBSCRIPT | CFM_SUPERSCRIPT;
    if (a[8].as_int() == 1) f.dwEffects |= CFE_SUBSCRIPT;
    if (a[8].as_int() == 2) f.dwEffects |= CFE_SUPERSCRIPT;
  }
  set_effect(f, a[9], CFM_LINK, CFE_LINK);
  return SendMessageA(box, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f)) != 0;
}

// Results are written back into the caller's arguments in the order set_font takes them, so the
// two lists have to be changed together.
void get_font(HWND box, xb::Args a) {
  CHARFORMAT2A f{};
  f.cbSize = sizeof f;
  f.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
             CFM_COLOR | CFM_BACKCOLOR | CFM_SUBSCRIPT | CFM_SUPERSCRIPT | CFM_LINK;
  SendMessageA(box, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
  auto has = [&](DWORD e) { return (f.dwEffects & e) != 0; };
  a.assign(0, xb::Value(std::string_view(f.szFaceName)));
  // Twips become whole points by integer division, 240 giving 12.
  a.assign(1, xb::Value(f.yHeight / 20));
  a.assign(2, has(CFE_BOLD));
  a.assign(3, has(CFE_ITALIC));
  a.assign(4, has(CFE_UNDERLINE));
  a.assign(5, has(CFE_STRIKEOUT));
  a.assign(6, color_to_array(Color{f.crTextColor}));
  a.assign(7, color_to_array(Color{f.crBackColor}));
  // The same numbers as in set_font: 2 superscript, 1 subscript, 0 neither.
  a.assign(8, has(CFE_SUPERSCRIPT) ? 2 : has(CFE_SUBSCRIPT) ? 1 : 0);
  a.assign(9, has(CFE_LINK));
}

// Position plus one is the number applications use: 1 is no numbering, 2 a bullet, 3 arabic
// figures. set_para_format and numbering_number both read this table, so a reordering changes the
// meaning of callers' numbers in both directions.
constexpr std::array<WORD, 8> numbering_codes{0,           PFN_BULLET,   PFN_ARABIC,  PFN_LCLETTER,
                                              PFN_LCROMAN, PFN_UCLETTER, PFN_UCROMAN, 7};

// Style 1 has no case of its own; it and every unlisted number give the single closing
// parenthesis. numbering_style_number is the reverse and must list the same pairs.
WORD numbering_style(int n) {
  switch (n) {
    case 2: return PFNS_PARENS;
    case 3: return PFNS_PERIOD;
    case 4: return PFNS_PLAIN;
    case 5: return PFNS_NONUMBER;
    case 6: return PFNS_NEWNUMBER;
    default: return PFNS_PAREN;
  }
}

// An inch is 1440 twips or 25.4 mm. The result is truncated: 10 mm gives 566 twips, which
// twips_to_mm turns back into about 9.98.
LONG mm_to_twips(double mm) { return static_cast<LONG>(mm * 1440 / 25.4); }
double twips_to_mm(LONG twips) { return twips * 25.4 / 1440; }

// The arguments are alignment, numbering, numbering style, first number, offset, line spacing and
// start indent. As in set_font, only attributes whose mask bit is set are changed. The first three
// use 0 for "leave alone", the others anything that is not a number.
void set_para_format(HWND box, xb::Args a) {
  PARAFORMAT2 p{};
  p.cbSize = sizeof p;
  auto n = [&](std::size_t i) { return static_cast<int>(a[i].as_int()); };
  if (const int align = n(0); align != 0) {
    p.dwMask |= PFM_ALIGNMENT;
    // Numbers 1 to 4 are passed on as the PFA_ codes themselves; any other nonzero number aligns
    // left.
    p.wAlignment = static_cast<WORD>(align >= 1 && align <= 4 ? align : PFA_LEFT);
  }
  if (const int numbering = n(1); numbering != 0) {
    p.dwMask |= PFM_NUMBERING;
    // Number 1 maps to code 0 and so removes the numbering, while number 0 never gets here. The
    // range test also guards the table index.
    p.wNumbering = numbering >= 1 && numbering <= 8 ? numbering_codes[numbering - 1] : 0;
  }
  if (const int style = n(2); style != 0) {
    p.dwMask |= PFM_NUMBERINGSTYLE;
    p.wNumberingStyle = numbering_style(style);
  }
  if (a[3].is_number()) {
    p.dwMask |= PFM_NUMBERINGSTART;
    p.wNumberingStart = static_cast<WORD>(n(3));
  }
  if (a[4].is_number()) {
    p.dwMask |= PFM_OFFSET;
    p.dxOffset = mm_to_twips(a[4].as_double());
  }
  // Zero and negative spacings are ignored.
  if (a[5].is_number() && a[5].as_double() > 0) {
    p.dwMask |= PFM_LINESPACING;
    // Under rule 5 the spacing is counted in twentieths of a line, so 1.5 lines are sent as 30;
    // line_spacing turns 30 back into 1.5.
    p.bLineSpacingRule = 5;
    p.dyLineSpacing = static_cast<LONG>(a[5].as_double() * 20);
  }
  if (a[6].is_number()) {
    p.dwMask |= PFM_STARTINDENT;
    p.dxStartIndent = mm_to_twips(a[6].as_double());
  }
  SendMessageA(box, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&p));
}

int numbering_number(WORD code) {
  for (std::size_t i = 0; i < numbering_codes.size(); ++i)
    if (numbering_codes[i] == code) return static_cast<int>(i) + 1;
  // A code outside the table gives 0, which set_para_format takes as "leave alone", so a value
  // read here can be handed back to it.
  return 0;
}

int numbering_style_number(WORD style) {
  switch (style) {
    case PFNS_PAREN: return 1;
    case PFNS_PARENS: return 2;
    case PFNS_PERIOD: return 3;
    case PFNS_PLAIN: return 4;
    case PFNS_NONUMBER: return 5;
    case PFNS_NEWNUMBER: return 6;
    default: return 0;
  }
}

// Rules 0 to 2 are fixed spacings of one, one and a half and two lines. The other known rules take
// their amount from dyLineSpacing.
double line_spacing(const PARAFORMAT2& p) {
  switch (p.bLineSpacingRule) {
    case 0: return 1;
    case 1: return 1.5;
    case 2: return 2;
    case 3:
    // These two rules measure in twips, not lines. The negative sign tells them apart: 240 twips
    // come back as -240, while a positive result is a number of lines.
    case 4: return -p.dyLineSpacing;
    case 5: return p.dyLineSpacing * 0.05;
    default: return 0;
  }
}

// Values go back into the caller's arguments in the order and units of set_para_format, with
// lengths in millimetres.
void get_para_format(HWND box, xb::Args a) {
  PARAFORMAT2 p{};
  p.cbSize = sizeof p;
  p.dwMask = PFM_ALIGNMENT | PFM_NUMBERING | PFM_NUMBERINGSTYLE | PFM_NUMBERINGSTART | PFM_OFFSET |
             PFM_LINESPACING | PFM_STARTINDENT;
  SendMessageA(box, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&p));
  // An alignment outside the four known codes is reported as 0, the number that set_para_format
  // ignores.
  a.assign(0, p.wAlignment >= 1 && p.wAlignment <= 4 ? static_cast<int>(p.wAlignment) : 0);
  a.assign(1, numbering_number(p.wNumbering));
  a.assign(2, numbering_style_number(p.wNumberingStyle));
  a.assign(3, static_cast<int>(p.wNumberingStart));
  a.assign(4, twips_to_mm(p.dxOffset));
  a.assign(5, line_spacing(p));
  a.assign(6, twips_to_mm(p.dxStartIndent));
}

// ---- modes, colours, zoom, rectangles ----------------------------------------------------

void set_rtf_text_mode(HWND box, std::optional<bool> rich) {
  SendMessageA(
      box, EM_SETTEXTMODE,
      (rich.value_or(true) ? TM_RICHTEXT : TM_PLAINTEXT) | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
}
bool is_rtf_text_mode(HWND box) {
  // The mode is a set of combined flags that also holds the undo and code page bits, so one bit is
  // tested instead of comparing the whole value.
  return (SendMessageA(box, EM_GETTEXTMODE, 0, 0) & TM_RICHTEXT) != 0;
}
void set_auto_url_detect(HWND box, std::optional<bool> on) {
  // An omitted argument switches detection on. Detected addresses get the link effect, which is
  // what makes EN_LINK arrive for typed text.
  SendMessageA(box, EM_AUTOURLDETECT, on.value_or(true) ? TRUE : FALSE, 0);
}
bool get_auto_url_detect(HWND box) { return SendMessageA(box, EM_GETAUTOURLDETECT, 0, 0) != 0; }

void set_box_background(HWND box, const xb::Value& color) {
  // An array sets that colour, with white for one that cannot be converted. Any other value goes
  // back to the system's window colour through wParam 1.
  if (color.is_array())
    SendMessageA(box, EM_SETBKGNDCOLOR, 0, to_color(color).value_or(white).ref);
  else
    SendMessageA(box, EM_SETBKGNDCOLOR, 1, 0);
}

// The zoom is a ratio, so 3 and 2 show the text at 150 percent; 0 and 0 switch zooming off.
bool set_zoom(HWND box, int numerator, int denominator) {
  return SendMessageA(box, EM_SETZOOM, numerator, denominator) != 0;
}
// Both halves of the ratio come back through the caller's reference arguments, 0 and 0 standing
// for no zoom.
void get_zoom(HWND box, xb::Ref numerator, xb::Ref denominator) {
  int n = 0, d = 0;
  SendMessageA(box, EM_GETZOOM, reinterpret_cast<WPARAM>(&n), reinterpret_cast<LPARAM>(&d));
  numerator.set(n);
  denominator.set(d);
}

xb::Value get_rect(HWND box) {
  RECT r{};
  SendMessageA(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return xb::Value::array({static_cast<long long>(r.left), static_cast<long long>(r.top),
                           static_cast<long long>(r.right), static_cast<long long>(r.bottom)});
}
void set_rect(HWND box, const xb::Value& rect) {
  RECT r{range_item(rect, 1), range_item(rect, 2), range_item(rect, 3), range_item(rect, 4)};
  SendMessageA(box, EM_SETRECT, 1, reinterpret_cast<LPARAM>(&r));
}

xb::Value pos_from_char(HWND box, int n) {
  POINTL p{};
  SendMessageA(box, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), n);
  RECT client{};
  GetClientRect(box, &client);
  // A character scrolled out of view has no useful screen place and is reported as {-1, -1}. The
  // test uses client coordinates, so it has to come before the conversion to the screen.
  if (p.x < 0 || p.y < 0 || p.x > client.right || p.y > client.bottom)
    return xb::Value::array({-1, -1});
  POINT screen{p.x, p.y};
  ClientToScreen(box, &screen);
  // The vertical position comes first, then the horizontal: row and column, not x and y.
  return xb::Value::array({static_cast<long long>(screen.y), static_cast<long long>(screen.x)});
}

// ---- clipboard and undo ------------------------------------------------------------------

void sel_copy(HWND box) { SendMessageA(box, WM_COPY, 0, 0); }
void sel_paste(HWND box) { SendMessageA(box, WM_PASTE, 0, 0); }
void sel_cut(HWND box) { SendMessageA(box, WM_CUT, 0, 0); }
void sel_clear(HWND box) { SendMessageA(box, WM_CLEAR, 0, 0); }
void change_undo(HWND box) { SendMessageA(box, EM_UNDO, 0, 0); }
void change_redo(HWND box) { SendMessageA(box, EM_REDO, 0, 0); }
void clear_undo_buffer(HWND box) { SendMessageA(box, EM_EMPTYUNDOBUFFER, 0, 0); }
bool can_paste(HWND box) { return SendMessageA(box, EM_CANPASTE, 0, 0) != 0; }
bool can_undo(HWND box) { return SendMessageA(box, EM_CANUNDO, 0, 0) != 0; }
bool can_redo(HWND box) { return SendMessageA(box, EM_CANREDO, 0, 0) != 0; }

void paste_special(HWND box, const xb::Value& format) {
  // A string is the name of a registered clipboard format; registering a name that already exists
  // answers its existing number. Anything else is taken as the format number itself.
  const UINT f = format.is_string() ? RegisterClipboardFormatA(format.to_std_string().c_str())
                                    : static_cast<UINT>(format.as_int());
  SendMessageA(box, EM_PASTESPECIAL, f, 0);
}

// ---- files and resources -----------------------------------------------------------------

bool rtf_load_resource_file(HWND box, std::string_view name, bool selection) {
  const std::string n(name);
  const HMODULE module = resource_module();
  const HRSRC found = FindResourceA(module, n.c_str(), "RTF");
  // False with the box untouched lets load_file go on to a file on disk.
  if (!found) return false;
  const HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  if (!bytes) return false;
  const std::size_t size = SizeofResource(module, found);
  // Resource data need not end in a zero byte, so the length stops at the first zero or at the
  // resource's size, whichever comes first.
  set_text(box, selection, std::string_view(bytes, strnlen(bytes, size)));
  return true;
}

bool load_file(HWND box, std::string_view file, bool selection, std::optional<int> type) {
  // A resource of that name wins over a file of the same name, and the type number then plays no
  // part.
  if (rtf_load_resource_file(box, file, selection)) return true;
  return rich_stream_in(box, file, selection, type);
}

bool save_file(HWND box, std::string_view file, bool selection, std::optional<int> type) {
  return rich_stream_out(box, file, selection, type);
}

// ---- rendering and printing --------------------------------------------------------------

int format_range(HWND box, HDC dc, int left, int top, int right, int bottom,
                 const xb::Value& range) {
  FORMATRANGE f{};
  // The same device context is drawn on and measured for, so line breaks follow the device that
  // receives the page.
  f.hdc = f.hdcTarget = dc;
  // The rectangle is in twips, which is why rtf_print converts its millimetres first. The page and
  // the area to fill are the same here.
  f.rc = f.rcPage = RECT{left, top, right, bottom};
  f.chrg = CHARRANGE{range_item(range, 1), range_item(range, 2)};
  const auto next =
      static_cast<int>(SendMessageA(box, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&f)));
  // The control caches layout data while formatting; this second call frees it. The return value
  // is the position of the first character that did not fit, where the next page starts.
  SendMessageA(box, EM_FORMATRANGE, FALSE, 0);
  return next;
}

// 1440 / 25.4, the factor of mm_to_twips: the default margin of 20 mm becomes 1133 twips.
constexpr double twips_per_mm = 56.69291338582678;

// The print state lives in an array in a public variable shared with the print functions called
// below. Elements count from 1, and without the array every read gives an empty value.
xb::Value vospra(std::size_t n) {
  const auto state = xb::Array::of(xb::memvar_get("_QVL_VOSPRA"));
  return state ? state->item(n) : xb::Value();
}
void set_vospra(std::size_t n, xb::Value v) {
  // The store is dropped when there is no array or it is shorter than n, so the array does not
  // grow here.
  if (const auto state = xb::Array::of(xb::memvar_get("_QVL_VOSPRA")); state && state->size() >= n)
    (*state)[n - 1] = std::move(v);
}

// Prints a range page by page through the print library; a page that renders nothing ends the
// job, so margins wider than the page never print pages for ever.
void rtf_print(HWND box, const xb::Value& range, std::optional<double> left,
               std::optional<double> top, std::optional<double> right, std::optional<double> bottom,
               const xb::Value& on_page) {
  const int length = get_text_length(box);
  const auto printer = xb::Array::of(vospra(2));
  const HDC printer_dc = printer ? to_handle<HDC>(printer->item(1)) : nullptr;
  // HORZSIZE and VERTSIZE are in millimetres, the unit of the margins. On a page 210 mm wide a
  // right margin of 20 puts the right edge at 190 mm, or 10771 twips.
  const double page_width = GetDeviceCaps(printer_dc, HORZSIZE);
  const double page_height = GetDeviceCaps(printer_dc, VERTSIZE);
  const int l = static_cast<int>(left.value_or(20) * twips_per_mm);
  const int t = static_cast<int>(top.value_or(20) * twips_per_mm);
  const int r = static_cast<int>((page_width - right.value_or(20)) * twips_per_mm);
  const int b = static_cast<int>((page_height - bottom.value_or(20)) * twips_per_mm);
  // Without a range array the whole text is printed. An end of -1, or one past the text, is
  // brought back to the length so that the loop below can reach it.
  LONG next = range.is_array() ? range_item(range, 1) : 0;
  LONG end = range.is_array() ? range_item(range, 2) : -1;
  if (end == -1 || end > length) end = length;
  set_vospra(21, xb::call("_QVL_PRINTER_SETJOBNAME"));
  const bool preview = vospra(23).as_bool();
  if (preview) {
    set_vospra(18, 0);
    // In a preview element 19 is replaced by each new page, so its starting value is kept in 20
    // and passed to every page start.
    set_vospra(20, vospra(19));
  } else {
    set_vospra(26, xb::call("_QVL_PRINTER_STARTDOC", vospra(19), vospra(21)));
  }
  set_vospra(27, "");
  while (next < end) {
    if (preview) {
      set_vospra(18, vospra(18).as_int() + 1);
      set_vospra(19, xb::call("_QVL_PRINTER_STARTPAGE_PREVIEW", vospra(20)));
    } else {
      xb::call("_QVL_PRINTER_STARTPAGE", vospra(19));
    }
    // The caller's block runs after the page is opened and before the text is drawn, so it can put
    // headers or the like on that same page.
    if (const auto block = xb::Block::of(on_page)) block->eval({});
    // Element 19 is read again for each page, since the preview branch has just changed it.
    const LONG rendered =
        format_range(box, to_handle<HDC>(vospra(19)), l, t, r, b, range_value(next, end));
    do_events();
    xb::call(preview ? "_QVL_PRINTER_ENDPAGE_PREVIEW" : "_QVL_PRINTER_ENDPAGE", vospra(19));
    // The test comes after the page has been ended, so the page start and end calls stay paired
    // even when the job stops here.
    if (rendered <= next) break;
    next = rendered;
  }
  if (preview)
    xb::call("_QVL_PRINTER_SHOWPREVIEW");
  else
    xb::call("_QVL_PRINTER_ENDDOC", vospra(19));
}

// ---- the window, the edit menu and the definer -------------------------------------------

HWND init_rich_edit_box_ex(const BoxWindow& w) {
  // The library registers the window class, so it must be loaded before CreateWindowExA asks for
  // "RichEdit20A".
  if (!load_extended_rich_edit_library()) return nullptr;
  const HWND h =
      CreateWindowExA(WS_EX_CLIENTEDGE, "RichEdit20A", "", rich_box_style(w), w.col, w.row, w.width,
                      w.height, w.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(w.id)),
                      GetModuleHandleA(nullptr), nullptr);
  if (!h) return nullptr;
  // -1 asks for no practical limit: the largest limit, which every version reads as such.
  SendMessageA(h, EM_LIMITTEXT, w.max_length < 0 ? 0x7FFFFFFF : static_cast<WPARAM>(w.max_length),
               0);
  // Compared with the plain box this mask adds links, and key and mouse events, which arrive as
  // EN_MSGFILTER. Without ENM_LINK the link block of rich_edit_notify would not run.
  SendMessageA(h, EM_SETEVENTMASK, 0,
               ENM_CHANGE | ENM_SCROLL | ENM_KEYEVENTS | ENM_MOUSEEVENTS | ENM_REQUESTRESIZE |
                   ENM_SELCHANGE | ENM_PROTECTED | ENM_LINK);
  SendMessageA(h, EM_SETTYPOGRAPHYOPTIONS, TO_ADVANCEDTYPOGRAPHY, TO_ADVANCEDTYPOGRAPHY);
  RegisterClipboardFormatA("Rich Text Format");
  RegisterClipboardFormatA("RichEdit Text and Objects");
  return h;
}

// The action is the word menu_click compares with; it is not shown to the user.
struct MenuItem {
  const char* name;
  const char* action;
};
// The order is shared with the texts of ensure_menu_texts and the enabled array of show_edit_menu,
// both matched by position. A new item needs a place in all three and a branch in menu_click.
constexpr std::array<MenuItem, 6> edit_menu{{{"mnuEditUndo", "UNDO"},
                                             {"mnuEditCut", "CUT"},
                                             {"mnuEditCopy", "COPY"},
                                             {"mnuEditPaste", "PASTE"},
                                             {"mnuEditDelete", "DEL"},
                                             {"mnuEditSelAll", "SELALL"}}};

void ensure_menu_texts() {
  // An array already in the global is kept, so the texts are built once for all boxes and ones
  // stored there beforehand stay in use.
  if (xb::Array::of(global_get("_QVL_aRichEditMenu"))) return;
  xb::Array texts;
  for (const char* t : {"&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"})
    texts.push_back(xb::Value(xb::expand_macros(t)));
  global_set("_QVL_aRichEditMenu", texts.value());
}

void menu_click(std::string_view action) {
  // The box is found through the slot that show_edit_menu fills just before the call. Outside that
  // time the slot holds 0, and a control not in use makes this do nothing.
  const Control c(static_cast<int>(slot(Slot::context_menu_control).as_int()));
  if (!c.in_use()) return;
  const HWND box = to_handle<HWND>(c.handle());
  if (action == "UNDO") change_undo(box);
  if (action == "CUT") sel_cut(box);
  if (action == "COPY") sel_copy(box);
  if (action == "PASTE") sel_paste(box);
  if (action == "DEL") sel_clear(box);
  if (action == "SELALL") select_all(box);
}

// The items are enabled on the menu being opened, from the state of its own box.
void show_edit_menu(HWND box, Control c, POINT at) {
  const auto texts = xb::Array::of(global_get("_QVL_aRichEditMenu"));
  if (!texts) return;
  const CHARRANGE sel = selection_of(box);
  // Cut, copy and delete need selected text, so they share this one condition.
  const bool has_selection = sel.cpMin != sel.cpMax;
  // A full selection also takes in the final paragraph mark, one more than the text length: with
  // 10 characters it runs from 0 to 11, and "Select All" is then greyed.
  const bool all = sel.cpMin == 0 && sel.cpMax == get_text_length(box) + 1;
  const std::array<bool, 6> enabled{can_undo(box),  has_selection, has_selection,
                                    can_paste(box), has_selection, !all};
  const HMENU menu = CreatePopupMenu();
  for (std::size_t i = 0; i < edit_menu.size(); ++i) {
    // Separators go before Cut and before Select All. They have the id 0, while the items use
    // their position plus one, so 0 stays free to mean that nothing was chosen.
    if (i == 1 || i == 5) AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    const std::string text = texts->item(i + 1).to_std_string();
    AppendMenuA(menu, MF_STRING | (enabled[i] ? MF_ENABLED : MF_GRAYED), i + 1, text.c_str());
  }
  // The pair -1, -1 means the menu was asked for from the keyboard, without a mouse position; it
  // then opens at the box's top left corner.
  if (at.x == -1 && at.y == -1) {
    at = {0, 0};
    ClientToScreen(box, &at);
  }
  // TPM_RETURNCMD hands the chosen id back here instead of sending WM_COMMAND, so the ids cannot
  // clash with those of the form's controls.
  const auto chosen = static_cast<std::size_t>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, at.x, at.y, 0, box, nullptr));
  DestroyMenu(menu);
  if (chosen == 0) return;
  // The slot carries the control's index through the call by name, which takes only the action,
  // and is cleared as soon as the action returns.
  slot(Slot::context_menu_control) = c.index();
  xb::call("RICHEDITBOX_MNUEDIT_CLICK", edit_menu[chosen - 1].action);
  slot(Slot::context_menu_control) = 0;
}

LRESULT edit_menu_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, std::uintptr_t) {
  if (message == WM_CONTEXTMENU) {
    // A window that belongs to no registered control falls through to the next procedure, as do
    // all other messages. Returning 0 after the menu keeps a second one from being opened.
    if (const Control c = control_owning_window(hwnd); c.in_use()) {
      show_edit_menu(hwnd, c, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    }
  }
  return call_next_procedure(hwnd, message, wparam, lparam);
}

}  // namespace

void define_rich_edit_box_ex(const RichEditBoxOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINERICHEDITBOXEX", caller);
  // The name of the form being defined is used only while a definition is open; otherwise the name
  // in the error text is empty.
  const std::string parent_name = o.parent.value_or(
      slot(Slot::define_window_open).as_bool() ? slot(Slot::define_form_name).to_std_string()
                                               : std::string());
  std::string value = o.value;
  if (o.field) {
    // Here a missing field, not an empty name, means unbound. A field that is given needs '>' in
    // it, so an empty name is refused as well.
    if (o.field->find('>') == std::string::npos) {
      fatal_error("Control: " + o.name + " Of " + parent_name +
                      " : You must specify a fully qualified field name.",
                  false);
      return;
    }
    if (auto v = bound_field_value(*o.field)) value = v->to_std_string();
  }
  const bool band = !o.col || !o.row;
  auto d = begin_rich_box(o);
  if (!d) return;
  const int width = o.width.value_or(120);
  const int height = o.height.value_or(240);
  // A missing limit and a limit of 0 both become -1, which init_rich_edit_box_ex turns into the
  // largest limit the control takes.
  const int max_length = o.max_length.value_or(-1) == 0 ? -1 : o.max_length.value_or(-1);
  const HWND h = place_rich_box(*d, band, o.break_band,
                                BoxWindow{.col = d->col(),
                                          .row = d->row(),
                                          .width = width,
                                          .height = height,
                                          .max_length = max_length,
                                          .read_only = o.read_only,
                                          .invisible = o.invisible,
                                          .no_tab_stop = o.no_tab_stop,
                                          .no_h_scroll = o.no_h_scroll,
                                          .no_v_scroll = o.no_v_scroll},
                                init_rich_edit_box_ex);
  const HFONT font = d->apply_font(h);
  // The value is set directly as window text, with no temporary file as in the plain box, so the
  // caption can stay empty.
  if (!value.empty()) SetWindowTextA(h, value.c_str());
  set_rtf_text_mode(h, true);
  set_auto_url_detect(h, true);
  d->register_entry(handle_value(h), width, height, font);
  const Control c = d->entry();
  c.id() = 0;
  c.on_click() = "";
  c.page_map() = o.field ? xb::Value(*o.field) : xb::Value();
  c.value() = xb::Value();
  c.on_lost_focus() = o.on_lost_focus.or_empty_text();
  c.on_got_focus() = o.on_got_focus.or_empty_text();
  c.on_change() = o.on_change.or_empty_text();
  c.back_color() = o.back_color;
  c.font_color() = xb::Value();
  // Left empty because EN_SELCHANGE runs this field and then type_info3 for an extended box; the
  // selection block belongs in the second.
  c.on_dbl_click() = "";
  c.type_info3() = o.on_select.or_empty_text();
  c.container_handle() = band ? d->form().split_box() : xb::Value(0);
  c.tool_tip() = o.tooltip;
  // rich_edit_notify takes the link block from range_min, and rich_edit_command the scroll block
  // from range_max. Neither field holds a range in this kind of box.
  c.range_min() = o.on_link.or_empty_text();
  c.range_max() = o.on_v_scroll.or_empty_text();
  c.caption() = "";
  c.visible() = !o.invisible;
  c.help_id() = o.help_id;
  // Record 1 is what makes the shared handlers read type_info3, range_min and range_max; with 0
  // the link, selection and scroll blocks would not run.
  c.type_record() = 1;
  c.cargo() = "";
  if (o.back_color.is_array()) set_box_background(h, o.back_color);
  d->finish(h, o.tooltip);
  // Only a bound box joins the form's data controls, and only after its entry is complete.
  if (o.field) join_data_controls(d->form(), c);
  ensure_menu_texts();
  // The subclass gives the box its context menu. The menu texts are prepared first, as
  // show_edit_menu shows nothing without them.
  if (h) subclass_window(h, edit_menu_procedure);
}

namespace {

// Two unnamed values are accepted and ignored, and the rest fill BoxWindow by position, so the
// order of both lists must agree.
HWND init_rich_edit_box_ex_export(HWND parent, int id, int col, int row, int width, int height,
                                  const xb::Value&, const xb::Value&, int max_length,
                                  bool read_only, bool invisible, bool no_tab_stop,
                                  bool no_h_scroll, bool no_v_scroll) {
  return init_rich_edit_box_ex(BoxWindow{parent, id, col, row, width, height, max_length, read_only,
                                         invisible, no_tab_stop, no_h_scroll, no_v_scroll});
}

// The first argument is the box's handle. from(1) moves the rest down by one, so the face that is
// the caller's second argument is item 0 in set_font; the three wrappers below do the same.
xb::Value set_font_export(xb::Args a) { return set_font(to_handle<HWND>(a[0]), a.from(1)); }
xb::Value get_font_export(xb::Args a) {
  get_font(to_handle<HWND>(a[0]), a.from(1));
  return {};
}
xb::Value set_para_export(xb::Args a) {
  set_para_format(to_handle<HWND>(a[0]), a.from(1));
  return {};
}
xb::Value get_para_export(xb::Args a) {
  get_para_format(to_handle<HWND>(a[0]), a.from(1));
  return {};
}

}  // namespace

// The four raw entries get the argument list itself, because they tell omitted values from given
// ones by type or write results back into the caller's arguments. RICHEDITBOX_MNUEDIT_CLICK must
// keep its name, since show_edit_menu reaches menu_click through it.
const xb::Exports rich_edit_box_exports{
    definer<define_rich_edit_box_ex>("_DEFINERICHEDITBOXEX"),
    xb::function<init_rich_edit_box_ex_export>("INITRICHEDITBOXEX"),
    xb::function<unload_extended_rich_edit_library>("UNLOADRICHEDITEXLIB"),
    xb::function<rich_stream_in>("RICHEDITBOX_STREAMIN"),
    xb::function<rich_stream_out>("RICHEDITBOX_STREAMOUT"),
    xb::function<rtf_load_resource_file>("RICHEDITBOX_RTFLOADRESOURCEFILE"),
    xb::function<set_rtf_text_mode>("RICHEDITBOX_SETRTFTEXTMODE"),
    xb::function<is_rtf_text_mode>("RICHEDITBOX_ISRTFTEXTMODE"),
    xb::function<set_auto_url_detect>("RICHEDITBOX_SETAUTOURLDETECT"),
    xb::function<get_auto_url_detect>("RICHEDITBOX_GETAUTOURLDETECT"),
    xb::function<set_box_background>("RICHEDITBOX_SETBKGNDCOLOR"),
    xb::function<set_zoom>("RICHEDITBOX_SETZOOM"),
    xb::function<get_zoom>("RICHEDITBOX_GETZOOM"),
    xb::raw("RICHEDITBOX_SETFONT", set_font_export),
    xb::raw("RICHEDITBOX_GETFONT", get_font_export),
    xb::raw("RICHEDITBOX_SETPARAFORMAT", set_para_export),
    xb::raw("RICHEDITBOX_GETPARAFORMAT", get_para_export),
    xb::function<set_sel_range>("RICHEDITBOX_SETSELRANGE"),
    xb::function<get_sel_range>("RICHEDITBOX_GETSELRANGE"),
    xb::function<set_text>("RICHEDITBOX_SETTEXT"),
    xb::function<get_text>("RICHEDITBOX_GETTEXT"),
    xb::function<get_text_length>("RICHEDITBOX_GETTEXTLENGTH"),
    xb::function<get_text_range>("RICHEDITBOX_GETTEXTRANGE"),
    xb::function<find_text>("RICHEDITBOX_FINDTEXT"),
    xb::function<sel_copy>("RICHEDITBOX_SELCOPY"),
    xb::function<sel_paste>("RICHEDITBOX_SELPASTE"),
    xb::function<sel_cut>("RICHEDITBOX_SELCUT"),
    xb::function<sel_clear>("RICHEDITBOX_SELCLEAR"),
    xb::function<change_undo>("RICHEDITBOX_CHANGEUNDO"),
    xb::function<change_redo>("RICHEDITBOX_CHANGEREDO"),
    xb::function<clear_undo_buffer>("RICHEDITBOX_CLEARUNDOBUFFER"),
    xb::function<can_paste>("RICHEDITBOX_CANPASTE"),
    xb::function<can_undo>("RICHEDITBOX_CANUNDO"),
    xb::function<can_redo>("RICHEDITBOX_CANREDO"),
    xb::function<get_rect>("RICHEDITBOX_GETRECT"),
    xb::function<set_rect>("RICHEDITBOX_SETRECT"),
    xb::function<paste_special>("RICHEDITBOX_PASTESPECIAL"),
    xb::function<format_range>("RICHEDITBOX_FORMATRANGE"),
    xb::function<pos_from_char>("RICHEDITBOX_POSFROMCHAR"),
    xb::function<set_caret_pos>("RICHEDITBOX_SETCARETPOS"),
    xb::function<get_caret_pos>("RICHEDITBOX_GETCARETPOS"),
    xb::function<select_all>("RICHEDITBOX_SELECTALL"),
    xb::function<unselect_all>("RICHEDITBOX_UNSELECTALL"),
    xb::function<replace_text>("RICHEDITBOX_REPLACETEXT"),
    xb::function<replace_all_text>("RICHEDITBOX_REPLACEALLTEXT"),
    xb::function<add_text_and_select>("RICHEDITBOX_ADDTEXTANDSELECT"),
    xb::function<load_file>("RICHEDITBOX_LOADFILE"),
    xb::function<save_file>("RICHEDITBOX_SAVEFILE"),
    xb::function<rtf_print>("RICHEDITBOX_RTFPRINT"),
    xb::function<menu_click>("RICHEDITBOX_MNUEDIT_CLICK"),
};

}  // namespace velmora
