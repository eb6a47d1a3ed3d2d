// The editing engine of a get box, apart from its window: a value formatted into an edit
// buffer through a picture, every key filtered and placed by the picture's template, and the
// buffer read back into a value. Tested natively by key sequences.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// A picture split into its functions and template (the parsed form `_GETPICTUREDATA` gives).
struct GetPicture {
  std::string functions;    ///< the "@" part without "S<n>" and "Z", upper-cased; empty for "@"
  std::string mask;         ///< the template, derived from the value when the picture has none
  bool zero_blank = false;  ///< Z: a zero number shows blanks
  int display_width = 0;    ///< S<n>, else 0
};

/// Splits a picture for a value of the given kind.
GetPicture parse_get_picture(const xb::Value& value, std::string_view picture);

/// The text an edited date holds digits of but no valid date (ISBADDATE's rule).
bool get_buffer_is_bad_date(std::string_view buffer, std::string_view functions);

/// One Get: its value, buffer and cursor. Positions are 1-based, as the Get class counts.
class GetEngine {
 public:
  GetEngine(xb::Value value, std::string_view picture, bool no_minus = false);

  // --- state -------------------------------------------------------------------------------
  const xb::Value& value() const noexcept { return value_; }
  const std::string& buffer() const noexcept { return buffer_; }
  const GetPicture& picture() const noexcept { return pic_; }
  int pos() const noexcept { return pos_; }
  void set_pos(int pos) noexcept { pos_ = pos; }
  char type() const noexcept { return type_; }
  bool changed() const noexcept { return changed_; }
  void set_changed(bool changed) noexcept { changed_ = changed; }
  bool clear() const noexcept { return clear_; }
  void set_clear(bool clear) noexcept { clear_ = clear; }
  bool edited() const noexcept { return edited_; }
  bool rejected() const noexcept { return rejected_; }
  bool type_out() const noexcept { return type_out_; }
  bool bad_date() const noexcept { return bad_date_; }
  void set_bad_date(bool bad) noexcept { bad_date_ = bad; }
  bool minus() const noexcept { return minus_; }
  void set_minus(bool minus) noexcept { minus_ = minus; }
  int dec_pos() const noexcept { return dec_pos_; }
  const std::string& original() const noexcept { return original_; }
  void set_original(std::string buffer) { original_ = std::move(buffer); }
  const xb::Value& initial() const noexcept { return initial_; }

  // --- value -------------------------------------------------------------------------------
  /// Takes the value in at a focus gain: `Original`, `Initial`, buffer, cursor, flags.
  void set_focus();
  /// Sets a new value as the toolkit does on a value set or a refresh; `Initial` follows, so
  /// that an undo never brings back another record's value.
  void set_value(const xb::Value& value);
  /// Writes the value read from the buffer back (Assign).
  void assign();
  /// The buffer read back into a value (UnTransform).
  xb::Value untransform() const { return untransform(buffer_); }
  xb::Value untransform(std::string_view buffer) const;
  /// Re-formats the buffer from the value (UpdateBuffer).
  void update_buffer();
  /// Re-formats from the value, first editable position, edit flags cleared (Reset).
  void reset();
  /// Puts `Initial` back (Undo).
  void undo();
  /// The value formatted for editing (PutMask).
  std::string put_mask(const xb::Value& value, bool editing) const;

  // --- picture -----------------------------------------------------------------------------
  bool is_editable(int pos) const;
  int first_editable() const;
  int last_editable() const;
  /// The accepted form of a typed character, or nothing (Input).
  std::optional<char> input(char ch);

  // --- moves and edits ---------------------------------------------------------------------
  void home();
  void end();
  void left();
  void right();
  void to_dec_pos();
  void insert(char ch);
  void overstrike(char ch);
  void back_space();
  void delete_char();
  void del_end();
  void delete_all();

  /// A typed printable character as the get box takes it: the first key of a number (or of a
  /// "K" picture) clears the field, "." and "," jump to the decimals, other characters go in
  /// by the Insert toggle. `first_key` is the box's first-key flag, updated here.
  void type_character(char ch, bool insert_mode, int& first_key);
  /// Escape: an edit is undone back to `Original`; false when there was nothing to undo (the
  /// box then moves on).
  bool escape();
  /// Ctrl+Up (+1) and Ctrl+Down (-1): the next or previous day or number, a logical flipped.
  void step(int direction);
  /// What Ctrl+C, Ctrl+X and Ctrl+Insert put on the clipboard for a 0-based selection: nothing
  /// for a password box, whose buffer must not leave it.
  std::optional<std::string> copy_text(int start, int end, bool password) const;

 private:
  void parse();
  std::optional<char> accept(char ch);
  void compute_dec_pos();
  void shift_left_from(int pos);
  int run_end(int pos) const;

  xb::Value value_;
  xb::Value initial_;
  std::string picture_text_;
  GetPicture pic_;
  std::string buffer_;
  std::string original_;
  char type_ = 'U';
  int pos_ = 0;
  int dec_pos_ = 0;
  bool no_minus_ = false;
  bool pic_complex_ = false;
  bool changed_ = false;
  bool clear_ = false;
  bool edited_ = false;
  bool rejected_ = false;
  bool type_out_ = false;
  bool bad_date_ = false;
  bool minus_ = false;
};

}  // namespace velmora
