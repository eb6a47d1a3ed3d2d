// The frame of every browse function that moves the table: the browse's work area is selected
// for the call, and afterwards its record and the selected work area are what they were.
#pragma once

#include <string>

#include "dataviews/browse.hpp"

namespace velmora {

class BrowseArea {
 public:
  explicit BrowseArea(Browse b);
  BrowseArea(const BrowseArea&) = delete;
  BrowseArea& operator=(const BrowseArea&) = delete;
  ~BrowseArea();

  /// Whether the browse's alias is open (nothing is done otherwise).
  explicit operator bool() const noexcept { return area_ != 0; }
  /// The browse's record when the call began.
  int record() const noexcept { return record_; }

 private:
  std::string previous_alias_;
  int area_ = 0;
  int record_ = 0;
};

/// Selects the alias when it is open, else the lowest free work area (RESTOREWORKAREA).
void restore_work_area(const std::string& alias);

}  // namespace velmora
