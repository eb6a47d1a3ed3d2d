/*
 * Works out what a masked or numeric box should show after an edit, and which number its text
 * stands for, using strings alone and no window. The two filters take the text as it is after the
 * keystroke, plus the caret, and return a MaskOutcome whose text is set when the box is to be
 * rewritten; writing is left to the caller. Numbers are read by stripping the text and rounding to
 * the picture's decimals. Carets are 0-based offsets but loop positions are 1-based, so a caret
 * equal to p lies just after character p.
 */
#include "controls/text_masks.hpp"

#include <algorithm>
#include <cmath>

#include "xbase/codepage.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

bool is_alpha(char c) { return xb::current_codepage().is_alpha(static_cast<unsigned char>(c)); }
bool is_digit(char c) { return xb::current_codepage().is_digit(static_cast<unsigned char>(c)); }
char to_upper(char c) {
  return static_cast<char>(xb::current_codepage().upper(static_cast<unsigned char>(c)));
}

// Counts the nines after the point: "9999.99" gives 2, a picture without a point 0.
int picture_decimals(std::string_view edit_picture) {
  const auto point = edit_picture.find('.');
  if (point == std::string_view::npos) return 0;
  return static_cast<int>(std::count(edit_picture.begin() + static_cast<std::ptrdiff_t>(point),
                                     edit_picture.end(), '9'));
}

// An opening bracket or a closing "DB" marks a negative amount, so "(12.50)" reads as -12.5.
bool reads_negative(std::string_view text) {
  const std::string_view t = xb::all_trim(text);
  return (!t.empty() && t.front() == '(') || (t.size() >= 2 && t.substr(t.size() - 2) == "DB");
}

xb::Value rounded_number(std::string kept, std::string_view text, std::string_view picture) {
  if (reads_negative(text)) kept.insert(kept.begin(), '-');
  return xb::round(xb::val(kept), picture_decimals(picture));
}

// 1-based position of the first occurrence, 0 when none.
std::size_t first_at(std::string_view text, char c) {
  const auto p = text.find(c);
  return p == std::string_view::npos ? 0 : p + 1;
}

// A blank fits all the typed positions, which is what lets a deleted character leave a gap. Any
// other mask character accepts everything here, as apply_char_mask writes it as a literal.
bool mask_accepts(char mk, char ch) {
  switch (mk) {
    case 'A': return is_alpha(ch) || ch == ' ';
    case 'N':
    case '!': return is_alpha(ch) || is_digit(ch) || ch == ' ';
    case '9': return is_digit(ch) || ch == ' ';
    case ' ': return ch == ' ';
    default: return true;
  }
}

bool is_mask_position(char mk) {
  return mk == 'A' || mk == 'N' || mk == '!' || mk == '9' || mk == ' ';
}

}  // namespace

// "$9,999.99" becomes "99999.99": the symbol turns into a digit place and the comma disappears.
std::string numeric_edit_picture(std::string_view mask) {
  std::string picture;
  for (const char c : mask) {
    if (c == '9' || c == '.') picture += c;
    if (c == '$' || c == '*') picture += '9';
  }
  return picture;
}

xb::Value number_from_text(std::string_view text, std::string_view edit_picture) {
  std::string kept;
  for (const char c : text)
    if (is_digit(c) || c == '.' || c == '-') kept += c;
  return rounded_number(std::move(kept), text, edit_picture);
}

// Points are dropped as thousands separators and the comma becomes the decimal point: "1.234,50"
// is read as 1234.5.
xb::Value number_from_european_text(std::string_view text, std::string_view edit_picture) {
  std::string kept;
  for (const char c : text) {
    if (is_digit(c) || c == '-') kept += c;
    if (c == ',') kept += '.';
  }
  return rounded_number(std::move(kept), text, edit_picture);
}

std::optional<xb::Value> masked_box_number(std::string_view text, std::string_view display_picture,
                                           std::string_view edit_picture) {
  if (display_picture.find('E') == std::string_view::npos)
    return number_from_text(text, edit_picture);
  // Positions count from 1, so 0 means absent. In "1.234,50" the comma comes later than the point
  // and is taken as the decimal separator.
  const std::size_t point = first_at(text, '.');
  const std::size_t comma = first_at(text, ',');
  if (display_picture.find('.') != std::string_view::npos) {
    if (point > comma) return number_from_text(text, edit_picture);
    if (comma > point) return number_from_european_text(text, edit_picture);
    // Reached only when the text has neither separator; the caller then leaves the box's text
    // alone.
    return std::nullopt;
  }
  // The picture has no decimals, so a point can only separate thousands.
  if (point != 0) return number_from_european_text(text, edit_picture);
  return number_from_text(text, edit_picture);
}

// Compares just the overlapping part, so a short text can fit. An "X" in that part means no fit,
// and so does an empty text or mask.
bool text_fits_mask(std::string_view text, std::string_view mask) {
  if (text.empty() || mask.empty()) return false;
  const std::size_t n = std::min(text.size(), mask.size());
  for (std::size_t p = 0; p < n; ++p) {
    if (mask[p] == 'X') return false;
    if (!mask_accepts(mask[p], text[p])) return false;
  }
  return true;
}

MaskOutcome apply_char_mask(std::string_view mask, std::string_view window_text, int caret,
                            bool numeric) {
  std::string text(window_text);
  // Noted now because a number that equals zero loses its minus when it is formatted again below.
  const bool negative_zero = !xb::trim_left(text).empty() && xb::trim_left(text).front() == '-' &&
                             xb::val(text).as_double() == 0;
  int separators = 0;
  bool starts_with_separator = false;
  std::size_t sign_position = 0;
  if (numeric) {
    separators = static_cast<int>(std::count(text.begin(), text.end(), '.') +
                                  std::count(text.begin(), text.end(), ','));
    starts_with_separator = !text.empty() && (text.front() == '.' || text.front() == ',');
    const auto first = text.find_first_not_of(' ');
    sign_position = first == std::string::npos ? 0 : first + 1;
  }
  const std::string before = text;
  const auto at_caret = static_cast<std::size_t>(std::max(caret, 0));
  // The character just right of the caret, which is the one a typed character pushed along.
  const char displaced = at_caret < text.size() ? text[at_caret] : ' ';

  if (text.size() < mask.size()) {
    // A character was deleted: a blank keeps the positions where the mask needs that.
    const std::size_t cut = std::min(at_caret, text.size());
    // Deleting the "2" from "12/34" under "99/99" leaves "1/34" with the caret at 1. That does not
    // fit, but "1 /34" does, so the blank goes in.
    const std::string left = text.substr(0, cut);
    const std::string right = text.substr(cut);
    if (text_fits_mask(left + " " + right, mask) && !text_fits_mask(left + right, mask))
      text = left + " " + right;
  } else if (text.size() > mask.size() && at_caret < text.size()) {
    text.erase(at_caret, 1);  // typing overwrites the character it pushed right
  }

  std::string result;
  result.reserve(mask.size());
  bool invalid = false;
  for (std::size_t p = 1; p <= mask.size(); ++p) {
    const char mk = mask[p - 1];
    const char ch = p <= text.size() ? text[p - 1] : ' ';
    if (mk == 'X') {
      result += ch;
    } else if (!is_mask_position(mk)) {
      result += mk;
    } else if (mask_accepts(mk, ch) || (numeric && mk == '9' && ch == '-' && p == sign_position)) {
      result += mk == '!' && !is_digit(ch) ? to_upper(ch) : ch;
    } else if (p == at_caret) {
      // A refused character gives way to the one it displaced. Typing "a" before "12/34" gives
      // "a12/34", then "a2/34", and here the "1" comes back.
      result += displaced;
      invalid = true;
    } else {
      result += ' ';
    }
  }

  MaskOutcome out;
  if (result != before) out.text = result;
  // A second separator was typed: the number is formatted afresh and the caret goes just behind
  // the decimal point.
  if (numeric && separators > 1) {
    const std::size_t point = first_at(result, '.');
    std::string formatted = xb::transform(number_from_text(result, mask), mask);
    if (negative_zero && !formatted.empty()) formatted = "-" + formatted.substr(1);
    out.text = formatted;
    out.caret = static_cast<int>(point);
    return out;
  }
  if (starts_with_separator) {
    out.caret = static_cast<int>(first_at(result, '.'));
    return out;
  }
  int at = invalid ? caret - 1 : caret;
  const int start = at;
  // Steps the caret over literals: after the second digit of "12/34" it moves from 2 to 3, past
  // the slash, and stops before the "3".
  for (int k = 1; k <= static_cast<int>(result.size()); ++k) {
    const int position = start + k;
    if (position < 1) break;
    const auto q = static_cast<std::size_t>(position);
    if (q > result.size() || q > mask.size()) break;
    const char c = result[q - 1];
    const char mk = mask[q - 1];
    if (mk == 'X' || is_digit(c) || is_alpha(c) || (c == ' ' && mk != ' ')) break;
    at = start + k;
  }
  out.caret = std::max(at, 0);
  return out;
}

// Keeps digits, separators and a minus that is the first non-blank character. "12a3" with the
// caret at 3 becomes "123" with the caret at 2.
MaskOutcome filter_number_text(std::string_view text, int caret) {
  const auto first = text.find_first_not_of(' ');
  const std::size_t sign_position = first == std::string_view::npos ? 0 : first + 1;
  std::string result;
  bool dropped = false;
  for (std::size_t p = 1; p <= text.size(); ++p) {
    const char c = text[p - 1];
    if (is_digit(c) || (c == '-' && p == sign_position) ||
        ((c == '.' || c == ',') && result.find('.') == std::string::npos))
      result += c;
    else
      dropped = true;
  }
  MaskOutcome out;
  if (result != text) out.text = result;
  out.caret = std::max(dropped ? caret - 1 : caret, 0);
  return out;
}

// Separators stay as they are and act as literals in the mask.
std::string date_mask(std::string_view date_format) {
  std::string mask(date_format);
  for (char& c : mask)
    if (c == 'y' || c == 'Y' || c == 'm' || c == 'M' || c == 'd' || c == 'D') c = '9';
  return mask;
}

}  // namespace velmora
