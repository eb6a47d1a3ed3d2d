// The print library's state _QVL_VOSPRA: a PUBLIC array of 27 elements that applications set
// before a document and the preview writes while it runs. The view below gives the elements
// their names; element numbers appear here and nowhere else.
#pragma once

#include <string>

#include "xbase/array.hpp"

namespace velmora {

class PrintState {
 public:
  /// The state, made (with the texts of the current language) when there is none yet.
  static PrintState current();
  /// Whether the state exists already.
  static bool exists() noexcept;

  xb::Value& printer_name() const { return at(1); }
  xb::Value& printer_info() const { return at(2); }
  xb::Value& page_file_base() const { return at(3); }
  xb::Value& preview_page() const { return at(4); }
  xb::Value& preview_scale() const { return at(5); }
  xb::Value& offset_x() const { return at(6); }
  xb::Value& offset_y() const { return at(7); }
  xb::Value& zoom() const { return at(8); }
  xb::Value& scroll_step() const { return at(9); }
  xb::Value& thumb_shift() const { return at(10); }
  xb::Value& thumb_follow() const { return at(11); }
  xb::Value& thumb_scroll() const { return at(12); }
  xb::Value& thumb_page() const { return at(13); }
  xb::Value& copies() const { return at(14); }
  xb::Value& collate() const { return at(15); }
  xb::Value& zoom_bias() const { return at(16); }
  xb::Value& job_file_prefix() const { return at(17); }
  xb::Value& page_count() const { return at(18); }
  xb::Value& dc() const { return at(19); }
  xb::Value& printer_dc() const { return at(20); }
  xb::Value& job_name() const { return at(21); }
  xb::Value& messages() const { return at(22); }
  xb::Value& preview() const { return at(23); }
  xb::Value& no_copies_a() const { return at(24); }
  xb::Value& no_copies_b() const { return at(25); }
  xb::Value& job_id() const { return at(26); }
  xb::Value& job_data_var() const { return at(27); }

  /// Text n (from 1) of the library's texts; "" when there is none.
  std::string text(int n) const;
  /// The job prefix of the page file names ("" for NIL).
  std::string job_prefix() const;
  /// The number a numeric element holds, `fallback` for NIL or another type.
  static long long number_or(const xb::Value& v, long long fallback) noexcept;

  xb::Array array() const { return state_; }

 private:
  explicit PrintState(xb::Array state) : state_(std::move(state)) {}
  xb::Value& at(std::size_t n) const { return state_[n - 1]; }
  xb::Array state_;
};

/// _QVL_PRINTER_INITUSERMESSAGES: a new state with its initial values and the texts of the
/// run time's language (or of the toolkit's override "FI").
void init_print_state();

/// _QVL_PRINTER_SETJOBNAME: the name, or "QVLPrintSys" when none is given.
std::string print_job_name(const xb::Value& name);

}  // namespace velmora
