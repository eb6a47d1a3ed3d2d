/*
 * Formats a typed value through a picture into a text buffer, edits that buffer key by key and
 * turns the text back into a value. The picture is split into functions and a mask, and the mask
 * decides which positions the cursor may rest on and which characters they take. Insert and
 * overstrike pass each key through accept() and input() before touching the buffer; assign() then
 * carries the text into the value, and update_buffer() goes the other way. Cursor positions count
 * from 1, and 0 means that nothing is editable. The type is fixed at construction, so later values
 * must be of that type.
 */
#include "controls/get_engine.hpp"

#include <algorithm>
#include <cctype>

#include "xbase/dates.hpp"
#include "xbase/set.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

bool has(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_alpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Letter "U" stands for the remaining types, for which untransform() gives an empty value.
char type_letter(const xb::Value& v) {
  if (v.is_number()) return 'N';
  if (v.is_date()) return 'D';
  if (v.is_logical()) return 'L';
  if (v.is_string()) return 'C';
  return 'U';
}

// The SET DATE format with each day, month and year letter turned into "9".
std::string date_template() {
  std::string mask(xb::set_date_format());
  // The separators stay, so "mm/dd/yyyy" becomes "99/99/9999" and the cursor skips the slashes.
  for (char& c : mask)
    if (has("yYmMdD", c)) c = '9';
  return mask;
}

// A date text under the "E" function, with its day and month put in the other order.
std::string day_month_swapped(std::string_view text, std::string_view functions) {
  std::string out(text);
  // Works by fixed places: two characters, a separator, two characters, the rest. "31/12/2024"
  // becomes "12/31/2024". Text under five characters is returned as it is, which keeps the substr
  // calls in range.
  if (has(functions, 'E') && out.size() >= 5)
    out = out.substr(3, 2) + out.substr(2, 1) + out.substr(0, 2) + out.substr(5);
  return out;
}

bool is_logical_letter(char c) { return has("YNTF", upper(c)); }

}  // namespace

// Splits the picture at the first blank when it starts with "@", otherwise all of it is the mask.
// "@KS10 !!!!" gives functions "@K", width 10 and mask "!!!!". The value matters only for trimming
// a date's mask and for choosing a default mask.
GetPicture parse_get_picture(const xb::Value& value, std::string_view picture) {
  GetPicture out;
  std::string_view tmpl = picture;
  if (!picture.empty() && picture.front() == '@') {
    const auto blank = picture.find(' ');
    out.functions = xb::upper(picture.substr(0, blank));
    tmpl = blank == std::string_view::npos ? std::string_view{} : picture.substr(blank + 1);
  }
  out.mask = std::string(tmpl);
  if (has(out.functions, 'D')) out.mask = date_template();
  // The width is taken out along with its digits, so they are not read as functions later. An "S"
  // without digits is removed and sets no width.
  if (const auto s = out.functions.find('S'); s != std::string::npos) {
    std::size_t end = s + 1;
    while (end < out.functions.size() && is_digit(out.functions[end])) ++end;
    if (end > s + 1) out.display_width = std::stoi(out.functions.substr(s + 1, end - s - 1));
    out.functions.erase(s, end - s);
  }
  if (const auto z = out.functions.find('Z'); z != std::string::npos) {
    out.zero_blank = true;
    out.functions.erase(z, 1);
  }
  // A lone "@" left after the removals has to become empty, because put_mask() tests for empty
  // functions to choose how it formats.
  if (out.functions == "@") out.functions.clear();
  if (value.is_date()) out.mask = std::string(xb::trim_left(out.mask));
  if (out.mask.empty()) {
    if (value.is_date()) {
      out.mask = date_template();
    } else if (value.is_number()) {
      // Blanks turn into "9" as well, so the leading room in the number's text can be typed into:
      // three blanks and "12.50" give "99999.99".
      for (const char c : xb::str(value)) out.mask += c == '.' || c == ',' ? c : '9';
    } else if (value.is_string() && out.functions == "@9") {
      out.mask.assign(value.as_string().size(), '9');
      out.functions.clear();
    }
  }
  return out;
}

// A date without any digit is blank, not bad. With digits it is bad when ctod() finds no date in
// it, after the swap that the "E" function asks for.
bool get_buffer_is_bad_date(std::string_view buffer, std::string_view functions) {
  if (buffer.find_first_of("0123456789") == std::string_view::npos) return false;
  return xb::ctod(day_month_swapped(buffer, functions)).julian == 0;
}

GetEngine::GetEngine(xb::Value value, std::string_view picture, bool no_minus)
    : value_(std::move(value)), picture_text_(xb::ascii_upper(picture)), no_minus_(no_minus) {
  type_ = type_letter(value_);
  parse();
  // Short text is padded to the mask's length so that each mask position has a character to edit.
  // set_focus() comes after this because it formats the padded value.
  if (type_ == 'C' && !pic_.mask.empty() && value_.as_string().size() < pic_.mask.size())
    value_ = xb::Value(xb::pad_right(value_.as_string(), pic_.mask.size()));
  set_focus();
  original_ = buffer_;
  // set_focus() arms clearing for numbers too; a newly built engine keeps it only under "K".
  if (!has(pic_.functions, 'K')) clear_ = false;
}

// A mask is complex once it holds a character outside the listed six, such as the brackets in
// "(999) 999" or the point in "999.99". Shifting text then stops at the end of the current run,
// see run_end().
void GetEngine::parse() {
  pic_ = parse_get_picture(value_, picture_text_);
  pic_complex_ =
      std::any_of(pic_.mask.begin(), pic_.mask.end(), [](char c) { return !has("!ANX9#", c); });
}

// The place of the decimal separator counted from 1: "123.45" gives 4. Without a separator it is
// one past the end, so "123" gives 4 too. Types other than numbers get 0.
void GetEngine::compute_dec_pos() {
  dec_pos_ = 0;
  if (type_ != 'N') return;
  const char sep = has(pic_.functions, 'E') ? ',' : '.';
  const auto at = buffer_.find(sep);
  dec_pos_ =
      at == std::string::npos ? static_cast<int>(buffer_.size()) + 1 : static_cast<int>(at) + 1;
}

// Starts an edit from the present value. initial_ is the value undo() returns to, and original_
// the text escape() returns to. The buffer has to be filled before the cursor is placed, since the
// editable positions depend on its length.
void GetEngine::set_focus() {
  initial_ = value_;
  parse();
  buffer_ = put_mask(value_, false);
  original_ = buffer_;
  changed_ = false;
  edited_ = false;
  clear_ = type_ == 'N' || has(pic_.functions, 'K');
  pos_ = first_editable();
  type_out_ = pos_ == 0;
  compute_dec_pos();
  minus_ = type_ == 'N' && value_.as_double() < 0;
  bad_date_ = type_ == 'D' && get_buffer_is_bad_date(buffer_, pic_.functions);
}

// Replaces the value and takes it as the new starting point for undo() and escape(), leaving the
// cursor where it is. Unlike set_focus(), it arms clearing only under "K", not for each number.
void GetEngine::set_value(const xb::Value& value) {
  value_ = value;
  if (type_ == 'C' && !pic_.mask.empty() && value_.as_string().size() < pic_.mask.size())
    value_ = xb::Value(xb::pad_right(value_.as_string(), pic_.mask.size()));
  initial_ = value_;
  parse();
  update_buffer();
  original_ = buffer_;
  if (type_ == 'N' && value_.as_double() >= 0) minus_ = false;
  clear_ = has(pic_.functions, 'K');
  changed_ = false;
  edited_ = false;
  bad_date_ = false;
  compute_dec_pos();
}

void GetEngine::assign() { value_ = untransform(); }

void GetEngine::update_buffer() { buffer_ = put_mask(value_, edited_); }

// Redraws from value_, so keys already assigned stay; undo() puts initial_ back first. changed_ is
// left alone here.
void GetEngine::reset() {
  update_buffer();
  pos_ = first_editable();
  clear_ = type_ == 'N' || has(pic_.functions, 'K');
  edited_ = false;
  minus_ = false;
  rejected_ = false;
  type_out_ = pos_ == 0;
}

void GetEngine::undo() {
  value_ = initial_;
  reset();
  changed_ = false;
}

std::string GetEngine::put_mask(const xb::Value& value, bool editing) const {
  std::string mask = pic_.mask;
  // The fill characters are replaced during an edit so that they do not show up in the text being
  // typed.
  if (editing)
    std::replace_if(
        mask.begin(), mask.end(), [](char c) { return c == '*' || c == '$'; }, '9');
  std::string functions = pic_.functions;
  // "B" justifies a number to the left, which would move its digits away from their mask
  // positions.
  std::erase(functions, 'B');
  // An invalid date has no value that could reproduce it, so the typed text is kept for the user
  // to correct instead of being formatted away.
  if (type_ == 'D' && bad_date_) return buffer_;
  std::string text;
  if (functions.empty() && mask.empty())
    text = xb::transform(value);
  else
    text = xb::transform(value, functions.empty() ? mask : functions + " " + mask);
  if (type_ == 'N') {
    const bool negative = value.as_double() < 0;
    // A negative number ends in a bracket here and others in a blank, so the length does not
    // change with the sign. The three blanks below do the same for "CR" and "DB".
    if ((has(functions, '(') || has(functions, ')')) && !negative) text += ' ';
    if ((has(functions, 'C') || has(functions, 'X')) && text.find("CR") == std::string::npos &&
        text.find("DB") == std::string::npos)
      text += "   ";
    // Zero is shown as empty during an edit: "0.00" becomes blanks around the point. delete_all()
    // relies on this to leave room for the first digit.
    if (editing && value.as_double() == 0) std::replace(text.begin(), text.end(), '0', ' ');
  }
  return text;
}

// Under "(999) 999" positions 2 to 4 and 7 to 9 are editable for text. Without a mask, or beyond
// its end, any position within the buffer is.
bool GetEngine::is_editable(int pos) const {
  if (pos < 1) return false;
  if (pic_.mask.empty()) return pos <= static_cast<int>(buffer_.size());
  if (pos > static_cast<int>(pic_.mask.size())) return pos <= static_cast<int>(buffer_.size());
  const char c = pic_.mask[static_cast<std::size_t>(pos - 1)];
  switch (type_) {
    case 'C': return has("!ANX9#LY", c);
    case 'N': return has("9#$*", c);
    case 'D': return c == '9';
    case 'L': return has("LY#", c);
    default: return false;
  }
}

int GetEngine::first_editable() const {
  for (int p = 1; p <= static_cast<int>(buffer_.size()); ++p)
    if (is_editable(p)) return p;
  return 0;
}

int GetEngine::last_editable() const {
  for (int p = static_cast<int>(buffer_.size()); p >= 1; --p)
    if (is_editable(p)) return p;
  return 0;
}

// Returns the character as it should be stored, or nothing when it is refused. The type is checked
// first, then the mask at the cursor. It can also change state: a minus sets minus_, and a comma
// in a number moves the cursor to the decimals and is itself refused.
std::optional<char> GetEngine::input(char ch) {
  switch (type_) {
    case 'N':
      if (ch == '-') {
        if (no_minus_) return std::nullopt;
        minus_ = true;
      } else if (ch == ',') {
        to_dec_pos();
        return std::nullopt;
      } else if (!is_digit(ch) && ch != '.' && ch != '+') {
        return std::nullopt;
      }
      break;
    case 'D':
      if (!is_digit(ch)) return std::nullopt;
      break;
    case 'L':
      if (!is_logical_letter(ch)) return std::nullopt;
      // "T" and "F" are stored as "Y" and "N", before the mask is checked, so they also fit a "Y"
      // position.
      ch = has("YT", upper(ch)) ? 'Y' : 'N';
      break;
    default: break;
  }
  if (has(pic_.functions, '!')) ch = upper(ch);
  if (pic_.mask.empty() || pos_ < 1 || pos_ > static_cast<int>(pic_.mask.size())) return ch;
  switch (const char t = pic_.mask[static_cast<std::size_t>(pos_ - 1)]; t) {
    case 'A': return is_alpha(ch) ? std::optional<char>(ch) : std::nullopt;
    case 'N': return is_alpha(ch) || is_digit(ch) ? std::optional<char>(ch) : std::nullopt;
    case '9': return is_digit(ch) || ch == '-' ? std::optional<char>(ch) : std::nullopt;
    case '#': return is_digit(ch) || has(" .+-", ch) ? std::optional<char>(ch) : std::nullopt;
    case 'L': return is_logical_letter(ch) ? std::optional<char>(upper(ch)) : std::nullopt;
    case 'Y': return has("YN", upper(ch)) ? std::optional<char>(upper(ch)) : std::nullopt;
    case '*': return is_digit(ch) || ch == '-' ? std::optional<char>(ch) : std::nullopt;
    case '!': return upper(ch);
    default: return ch;
  }
}

void GetEngine::home() {
  pos_ = first_editable();
  type_out_ = pos_ == 0;
}

// Goes just behind the last non-blank character, or back to the nearest editable position. In a
// six-character buffer without a mask, "abc" and blanks give position 4. If the cursor is already
// on the last editable position it stays there.
void GetEngine::end() {
  const int last = last_editable();
  int p = static_cast<int>(xb::trim_right(buffer_).size()) + 1;
  while (p > 1 && !is_editable(p)) --p;
  pos_ = pos_ == last || p > last ? last : std::max(p, first_editable());
}

// Skips literals. With nothing editable further on, the cursor stays and type_out_ is raised,
// which back_space() checks by comparing positions. right() mirrors this.
void GetEngine::left() {
  for (int p = pos_ - 1; p >= 1; --p)
    if (is_editable(p)) {
      pos_ = p;
      return;
    }
  type_out_ = true;
}

void GetEngine::right() {
  for (int p = pos_ + 1; p <= static_cast<int>(buffer_.size()); ++p)
    if (is_editable(p)) {
      pos_ = p;
      return;
    }
  type_out_ = true;
}

// Assigning and redrawing lines the typed digits up before the cursor jumps: under "999.99", a 12
// typed from the left becomes " 12.00" with the cursor on 5. Without a separator the cursor goes
// to the last editable position.
void GetEngine::to_dec_pos() {
  if (type_ != 'N') return;
  edited_ = true;
  assign();
  update_buffer();
  compute_dec_pos();
  pos_ = dec_pos_ + 1;
  if (!is_editable(pos_))
    pos_ = dec_pos_ > static_cast<int>(buffer_.size()) ? last_editable() : first_editable();
}

// The last position of the editable run that holds `pos` (the buffer's end for a plain
// template).
int GetEngine::run_end(int pos) const {
  const int size = static_cast<int>(buffer_.size());
  if (!pic_complex_) return std::min(size, std::max(last_editable(), pos));
  // Under "999.99" a start at 1 ends at 3, so shifting the whole digits never moves the point or
  // the decimals.
  int e = pos;
  while (e < size && is_editable(e + 1)) ++e;
  return e;
}

// Removes the character at `pos` and closes the gap within its run, adding a blank at the end so
// the length stays the same. "(123) 456" at 2 becomes "(23 ) 456".
void GetEngine::shift_left_from(int pos) {
  const int e = run_end(pos);
  if (pos < 1 || pos > e) return;
  const auto from = static_cast<std::size_t>(pos - 1);
  const auto count = static_cast<std::size_t>(e) + 1 - static_cast<std::size_t>(pos);
  std::string run = buffer_.substr(from, count);
  // When the character removed is the sign itself, the number no longer counts as negative.
  if (type_ == 'N' && (run.front() == '(' || run.front() == '-')) minus_ = false;
  run = run.substr(1) + ' ';
  buffer_.replace(from, count, run);
}

// The steps Insert and OverStrike share: the character checked at the cursor, the field
// emptied first when the first key clears it.
std::optional<char> GetEngine::accept(char ch) {
  if (type_ == 'N' && !edited_ && clear_) pos_ = first_editable();
  std::optional<char> accepted;
  if (pos_ >= 1 && pos_ <= last_editable()) accepted = input(ch);
  rejected_ = !accepted;
  // The field is emptied only after the key was accepted, so a refused key does not wipe the old
  // value.
  if (accepted && clear_ && pos_ == first_editable()) {
    delete_all();
    clear_ = false;
  }
  return accepted;
}

void GetEngine::insert(char ch) {
  const auto accepted = accept(ch);
  if (!accepted) return;
  const int last = last_editable();
  // The characters from the cursor on move one place right and the last of the stretch drops out:
  // "x" inserted at 2 in "ABCD" gives "AxBC". accept() has made sure that the cursor is at least
  // 1, which the subtractions below need.
  const int e = pic_complex_ ? run_end(pos_) : last;
  const auto from = static_cast<std::size_t>(pos_ - 1);
  const auto count = static_cast<std::size_t>(e) + 1 - static_cast<std::size_t>(pos_);
  std::string run = buffer_.substr(from, count);
  run = std::string(1, *accepted) + run.substr(0, run.size() - 1);
  buffer_.replace(from, count, run);
  changed_ = true;
  edited_ = true;
  right();
  // right() raises type_out_ when the cursor cannot move on; inserting at the last position takes
  // that back, while overstrike() leaves it raised.
  if (type_out_ && pos_ == last) type_out_ = false;
  if (type_ == 'D') bad_date_ = get_buffer_is_bad_date(buffer_, pic_.functions);
}

void GetEngine::overstrike(char ch) {
  const auto accepted = accept(ch);
  if (!accepted) return;
  buffer_[static_cast<std::size_t>(pos_ - 1)] = *accepted;
  changed_ = true;
  edited_ = true;
  right();
  if (type_ == 'D') bad_date_ = get_buffer_is_bad_date(buffer_, pic_.functions);
}

// Deletes only if left() really moved. On the first editable position nothing is removed and
// type_out_ stays raised.
void GetEngine::back_space() {
  const int old = pos_;
  left();
  if (pos_ < old) {
    type_out_ = false;
    delete_char();
  }
}

void GetEngine::delete_char() {
  if (!is_editable(pos_)) return;
  shift_left_from(pos_);
  changed_ = true;
  edited_ = true;
  if (type_ == 'D') bad_date_ = get_buffer_is_bad_date(buffer_, pic_.functions);
}

// Blanks editable positions only: "(123) 456" from 3 keeps the 1, the brackets and the gap. The
// value follows at the next assign().
void GetEngine::del_end() {
  for (int p = pos_; p >= 1 && p <= static_cast<int>(buffer_.size()); ++p)
    if (is_editable(p)) buffer_[static_cast<std::size_t>(p - 1)] = ' ';
  changed_ = true;
  edited_ = true;
}

// Empties the value by type and redraws it in editing form. The cursor and changed_ are left to
// the caller.
void GetEngine::delete_all() {
  edited_ = true;
  switch (type_) {
    case 'N': value_ = xb::Value::number(0); break;
    case 'D': value_ = xb::Value(xb::Date{}); break;
    case 'L': value_ = xb::Value(false); break;
    default: value_ = xb::Value(std::string(value_.as_string().size(), ' ')); break;
  }
  minus_ = false;
  buffer_ = put_mask(value_, true);
}

// Handles one typed key. `first_key` belongs to the caller and has to be kept between calls: at 1,
// with the cursor on the first editable position, a key in a number or a "K" field replaces the
// old content. With " 12.50" under "999.99", overstriking with 7 leaves just the 7 and the point.
void GetEngine::type_character(char ch, bool insert_mode, int& first_key) {
  if (type_ == 'L') pos_ = 1;
  if ((type_ == 'N' || has(pic_.functions, 'K')) && pos_ == first_editable() && first_key == 1) {
    first_key = 0;
    minus_ = false;
    clear_ = true;
  } else {
    first_key = 1;
  }
  // Both separators jump to the decimals here, before the mask could refuse them as characters.
  if (type_ == 'N' && (ch == '.' || ch == ',')) {
    to_dec_pos();
    changed_ = true;
    return;
  }
  if (insert_mode)
    insert(ch);
  else
    overstrike(ch);
  // The value keeps up with each accepted key. After a refused one it stays as it was.
  if (!rejected_) assign();
  if (type_ == 'L') {
    buffer_ = xb::upper(buffer_);
    pos_ = 1;
  }
}

// Puts back the text from the start of the edit and derives the value from it. The result says
// whether there was anything to take back, so it is worked out before the flags are cleared.
bool GetEngine::escape() {
  const bool had_change = changed_ || edited_ || buffer_ != original_;
  if (had_change) {
    buffer_ = original_;
    bad_date_ = false;
    assign();
    if (type_ == 'N' && value_.as_double() >= 0) minus_ = false;
  }
  changed_ = false;
  edited_ = false;
  pos_ = first_editable();
  return had_change;
}

// Adds `direction` as days to a date or as units to a number; a logical value flips whichever way
// it goes. An empty date stays empty, and text is left untouched.
void GetEngine::step(int direction) {
  switch (type_) {
    case 'D':
      if (value_.as_date().julian != 0)
        value_ = xb::Value(xb::Date{value_.as_date().julian + direction});
      break;
    case 'N': value_ = xb::Value::number(value_.as_double() + direction); break;
    case 'L': value_ = xb::Value(!value_.as_bool()); break;
    default: return;
  }
  buffer_ = put_mask(value_, false);
  bad_date_ = false;
  changed_ = true;
}

// `start` counts from 0 and `end` is not included: 2 and 5 on "abcdef" give "cde". Ends beyond the
// buffer are cut to its length. A password field or an empty selection gives nothing.
std::optional<std::string> GetEngine::copy_text(int start, int end, bool password) const {
  if (password || start >= end) return std::nullopt;
  const auto from = static_cast<std::size_t>(std::clamp(start, 0, int(buffer_.size())));
  const auto to = static_cast<std::size_t>(std::clamp(end, 0, int(buffer_.size())));
  return buffer_.substr(from, to - from);
}

xb::Value GetEngine::untransform(std::string_view buffer) const {
  std::string text(buffer);
  switch (type_) {
    case 'C':
      // Under "R" the mask's literals are not part of the value: "123-456" under "999-999" gives
      // "123456", padded to the length of the original text.
      if (has(pic_.functions, 'R')) {
        std::string kept;
        for (std::size_t i = 0; i < text.size(); ++i)
          if (i >= pic_.mask.size() || has("ANX9#!", pic_.mask[i])) kept += text[i];
        text = xb::pad_right(kept, original_.size());
      }
      return xb::Value(text);
    case 'L': {
      const std::string up = xb::upper(text);
      return xb::Value(has(up, 'Y') || has(up, 'T'));
    }
    case 'D': return xb::Value(xb::ctod(day_month_swapped(text, pic_.functions)));
    case 'N': {
      const bool european = has(pic_.functions, 'E');
      // A minus or bracket marks a negative number only if the mask does not contain it as a
      // literal.
      bool negative = (has(pic_.functions, 'X') && xb::trim_right(text).ends_with("DB")) ||
                      (has(text, '-') && !has(pic_.mask, '-')) ||
                      (has(text, '(') && !has(pic_.mask, '('));
      const char point = european ? ',' : '.';
      std::string digits;
      const int first = first_editable();
      const int last = last_editable();
      // The positions come from the engine's own buffer, so the text must be laid out like it.
      // Group separators drop out and the decimal one becomes a point: "1.234,50" under "E" gives
      // "1234.50".
      for (int p = first; p >= 1 && p <= last; ++p) {
        const char c = text[static_cast<std::size_t>(p - 1)];
        if (is_digit(c))
          digits += c;
        else if (c == point)
          digits += '.';
      }
      // With no digits there is nothing to negate, so a lone minus reads as empty text.
      if (digits.empty()) negative = false;
      const xb::Value n = xb::val(negative ? "-" + digits : digits);
      return n;
    }
    default: return xb::Value();
  }
}

}  // namespace velmora
