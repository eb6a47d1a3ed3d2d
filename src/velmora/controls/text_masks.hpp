// The arithmetic of masked and numeric text boxes, apart from their windows: edit pictures,
// the two number parsers, position-by-position masks and the numeric filter. Tested natively
// by key sequences.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xbase/value.hpp"

namespace velmora {

/// The edit picture of a numeric input mask (GETNUMMASK): every "9" and "." kept, every "$"
/// and "*" turned into "9", every other character dropped.
std::string numeric_edit_picture(std::string_view mask);

/// The number in a text with "." as the decimal point (GETNUMFROMTEXT): digits, "." and "-"
/// kept; "(" in front or "DB" at the end make it negative; rounded to the decimals of the
/// edit picture, however wide the number is.
xb::Value number_from_text(std::string_view text, std::string_view edit_picture);
/// The same with "," as the decimal point and "." separating thousands (GETNUMFROMTEXTSP).
xb::Value number_from_european_text(std::string_view text, std::string_view edit_picture);

/// The number a masked numeric box holds, by the parser its display picture chooses; nothing
/// where the European rule finds no separator to go by (the text is then left alone).
std::optional<xb::Value> masked_box_number(std::string_view text, std::string_view display_picture,
                                           std::string_view edit_picture);

/// Whether a text fits a character mask position by position (CHARMASKTEKSTOK).
bool text_fits_mask(std::string_view text, std::string_view mask);

/// What applying a mask after a change gives: the new text (when it must be written) and the
/// caret to set.
struct MaskOutcome {
  std::optional<std::string> text;  ///< the text to write, when it differs
  int caret = 0;                    ///< 0-based caret position
};

/// Applies a character mask to the text of a box after a change (PROCESSCHARMASK). `caret` is
/// the end of the selection as the edit control reports it (just after a typed character).
/// Numeric mode serves masked numeric boxes: a sign at the first position, and a second
/// decimal separator re-formats the number.
MaskOutcome apply_char_mask(std::string_view mask, std::string_view text, int caret, bool numeric);

/// Filters the text of a numeric text box after a change (PROCESSNUMTEXT): digits, a sign at
/// the first non-blank position and one decimal separator stay.
MaskOutcome filter_number_text(std::string_view text, int caret);

/// The character mask of a date box from a date format: each of y, m, d becomes "9".
std::string date_mask(std::string_view date_format);

}  // namespace velmora
