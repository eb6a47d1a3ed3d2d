// SET values by number, with their true defaults.
#pragma once

#include "xbase/value.hpp"

namespace xb {

/// The SET numbers this layer knows.
enum class SetId : int {
  Exact = 1, Fixed = 2, Decimals = 3, DateFormat = 4, Epoch = 5, Path = 6, Default = 7,
  Exclusive = 8, SoftSeek = 9, Unique = 10, Deleted = 11, Cancel = 12, Debug = 13,
  Typeahead = 14, Color = 15, Cursor = 16, Console = 17, Alternate = 18, AltFile = 19,
  Device = 20, Extra = 21, ExtraFile = 22, Printer = 23, PrintFile = 24, Margin = 25,
  Bell = 26, Confirm = 27, Escape = 28, Insert = 29, Exit = 30, Intensity = 31,
  ScoreBoard = 32, Delimiters = 33, DelimChars = 34, Wrap = 35, Message = 36, MCenter = 37,
  ScrollBreak = 38, EventMask = 39, VideoMode = 40, MBlockSize = 41, MFileExt = 42,
  StrictRead = 43, Optimize = 44, AutOpen = 45, AutOrder = 46, AutoShare = 47,
  Language = 100, IdleRepeat = 101, FileCase = 102, DirCase = 103, DirSeparator = 104,
  DbFlockAim = 106, TrimFileName = 107, Hardcommit = 108, ForceOpt = 109, DbCodepage = 110,
  OsCodepage = 111, TimeFormat = 112, DbFlush = 113, Codepage = 114,
};

/// SET(n): the current value.
Value set_value(SetId id);
/// SET(n, v): changes it and returns the old value. Switching the century rewrites the date
/// format.
Value set_value(SetId id, Value v);

// Typed reads of the SETs that code consults often.
bool set_exact() noexcept;
bool set_deleted() noexcept;
bool set_exclusive() noexcept;
bool set_softseek() noexcept;
bool set_century() noexcept;
int set_decimals() noexcept;
int set_epoch() noexcept;
std::string_view set_date_format() noexcept;

}  // namespace xb
