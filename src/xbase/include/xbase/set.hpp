// SET values by number, with their true defaults.
#pragma once

#include <string_view>

#include "xbase/args.hpp"

namespace xb {

/// The SET numbers this layer knows. Numbers the run time leaves unused answer NIL.
enum class SetId : int {
  Exact = 1,
  Fixed = 2,
  Decimals = 3,
  DateFormat = 4,
  Epoch = 5,
  Path = 6,
  Default = 7,
  Exclusive = 8,
  SoftSeek = 9,
  Unique = 10,
  Deleted = 11,
  Cancel = 12,
  Debug = 13,
  Typeahead = 14,
  Color = 15,
  Cursor = 16,
  Console = 17,
  Alternate = 18,
  AltFile = 19,
  Device = 20,
  Extra = 21,
  ExtraFile = 22,
  Printer = 23,
  PrintFile = 24,
  Margin = 25,
  Bell = 26,
  Confirm = 27,
  Escape = 28,
  Insert = 29,
  Exit = 30,
  Intensity = 31,
  ScoreBoard = 32,
  Delimiters = 33,
  DelimChars = 34,
  Wrap = 35,
  Message = 36,
  MCenter = 37,
  ScrollBreak = 38,
  EventMask = 39,
  VideoMode = 40,
  MBlockSize = 41,
  MFileExt = 42,
  StrictRead = 43,
  Optimize = 44,
  AutOpen = 45,
  AutOrder = 46,
  AutoShare = 47,
  Language = 100,
  IdleRepeat = 101,
  FileCase = 102,
  DirCase = 103,
  DirSeparator = 104,
  Eof = 105,
  Hardcommit = 106,
  ForceOpt = 107,
  DbFlockScheme = 108,
  DefExtensions = 109,
  Eol = 110,
  TrimFileName = 111,
  OutLog = 112,
  OutLogInfo = 113,
  Codepage = 114,
  OsCodepage = 115,
  TimeFormat = 116,
  DbCodepage = 117,
  // Older names of the same numbers.
  DbFlush = Hardcommit,
  DbFlockAim = DbFlockScheme,
};

/// SET(n): the current value; NIL for a number no SET has.
Value set_value(SetId id);
/// SET(n, v): changes it and returns the old value. A value of the wrong kind leaves the SET as
/// it was; a logical SET also takes "ON" and "OFF". Setting the date format sets the century
/// flag from it; setting the code page selects it.
Value set_value(SetId id, const Value& v);

// Typed reads of the SETs that code consults often; none allocates.
bool set_exact() noexcept;
bool set_fixed() noexcept;
bool set_deleted() noexcept;
bool set_exclusive() noexcept;
bool set_softseek() noexcept;
bool set_century() noexcept;
int set_decimals() noexcept;
int set_epoch() noexcept;
/// SET DATE FORMAT, e.g. "mm/dd/yy"; valid until the SET changes.
std::string_view set_date_format() noexcept;
/// The time format of HB_TTOC, e.g. "hh:mm:ss.fff"; valid until the SET changes.
std::string_view set_time_format() noexcept;
/// The line end of HB_EOL.
std::string_view set_eol() noexcept;

/// __SETCENTURY(on): switches four-digit years in the date format on or off ("yy" and
/// "yyyy" are rewritten) and returns the previous state.
bool set_century(bool on);

/// SET(n [, v [, open]]) as the run time exports it: the count of arguments decides.
Value set_function(Args args);

/// Puts every SET back to its default (for tests and a restarted run time).
void reset_sets();

}  // namespace xb
