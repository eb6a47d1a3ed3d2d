/*
 * Holds the SET values of the program, with a table of what each one accepts and starts from.
 * State is one static object, loaded from the defaults on first use; SET reads and writes it
 * through set_value, and C++ code reads it through the small set_ functions. A new value passes
 * through accepted first, and one that does not fit leaves the old in place. Two settings involve
 * more than their slot: the codepage lives in the codepage module, and the century flag has to
 * follow the year in the date format.
 */
#include "xbase/set.hpp"

#include <array>
#include <cctype>
#include <string>

#include "xbase/codepage.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"

namespace xb {
namespace {

/// What a SET holds, and so what it accepts.
enum class Kind : std::uint8_t {
  None,     // no SET has this number
  Logical,  // .T./.F., also "ON"/"OFF"
  Count,    // a number, not negative
  Number,   // any number
  Text,     // any string
};

struct Entry {
  Kind kind = Kind::None;
  Value initial;
};

// Ids index the tables directly, hence the arrays of highest_set + 1 entries.
constexpr int highest_set = 117;

#ifdef _WIN32
constexpr std::string_view platform_eol = "\r\n";
constexpr std::string_view platform_dir_separator = "\\";
constexpr bool platform_eof_mark = true;
#else
constexpr std::string_view platform_eol = "\n";
constexpr std::string_view platform_dir_separator = "/";
constexpr bool platform_eof_mark = false;
#endif

using Table = std::array<Entry, highest_set + 1>;

Table make_defaults() {
  Table t;
  // An id without an entry here stays Kind::None, and known then rejects it. The initial values
  // are loaded without passing through accepted, so each has to fit its kind as written.
  auto def = [&t](SetId id, Kind k, Value v) { t[static_cast<int>(id)] = {k, std::move(v)}; };
  const Kind L = Kind::Logical, C = Kind::Count, N = Kind::Number, T = Kind::Text;
  def(SetId::Exact, L, false);
  def(SetId::Fixed, L, false);
  def(SetId::Decimals, C, 2);
  def(SetId::DateFormat, T, "mm/dd/yy");
  def(SetId::Epoch, C, 1900);
  def(SetId::Path, T, "");
  def(SetId::Default, T, "");
  def(SetId::Exclusive, L, true);
  def(SetId::SoftSeek, L, false);
  def(SetId::Unique, L, false);
  def(SetId::Deleted, L, false);
  def(SetId::Cancel, L, true);
  def(SetId::Debug, L, false);
  def(SetId::Typeahead, C, 50);
  def(SetId::Color, T, "W/N,N/W,N/N,N/N,N/W");
  def(SetId::Cursor, C, 1);
  def(SetId::Console, L, true);
  def(SetId::Alternate, L, false);
  def(SetId::AltFile, T, "");
  def(SetId::Device, T, "SCREEN");
  def(SetId::Extra, L, false);
  def(SetId::ExtraFile, T, "");
  def(SetId::Printer, L, false);
  def(SetId::PrintFile, T, "PRN");
  def(SetId::Margin, C, 0);
  def(SetId::Bell, L, false);
  def(SetId::Confirm, L, false);
  def(SetId::Escape, L, true);
  def(SetId::Insert, L, false);
  def(SetId::Exit, L, false);
  def(SetId::Intensity, L, true);
  def(SetId::ScoreBoard, L, true);
  def(SetId::Delimiters, L, false);
  def(SetId::DelimChars, T, "::");
  def(SetId::Wrap, L, false);
  def(SetId::Message, C, 0);
  def(SetId::MCenter, L, false);
  def(SetId::ScrollBreak, L, true);
  def(SetId::EventMask, C, 128);
  def(SetId::VideoMode, C, 0);
  def(SetId::MBlockSize, C, 0);
  def(SetId::MFileExt, T, "");
  def(SetId::StrictRead, L, false);
  def(SetId::Optimize, L, true);
  def(SetId::AutOpen, L, true);
  def(SetId::AutOrder, C, 0);
  def(SetId::AutoShare, C, 0);
  def(SetId::Language, T, "EN");
  def(SetId::IdleRepeat, L, true);
  def(SetId::FileCase, N, 0);
  def(SetId::DirCase, N, 0);
  def(SetId::DirSeparator, T, platform_dir_separator);
  def(SetId::Eof, L, platform_eof_mark);
  def(SetId::Hardcommit, L, true);
  def(SetId::ForceOpt, L, false);
  def(SetId::DbFlockScheme, C, 0);
  def(SetId::DefExtensions, L, true);
  def(SetId::Eol, T, platform_eol);
  def(SetId::TrimFileName, L, false);
  def(SetId::OutLog, T, "hb_out.log");
  def(SetId::OutLogInfo, T, "");
  def(SetId::Codepage, T, "EN");
  def(SetId::OsCodepage, T, "");
  def(SetId::TimeFormat, T, "hh:mm:ss.fff");
  def(SetId::DbCodepage, T, "");
  return t;
}

const Table& defaults() {
  static const Table t = make_defaults();
  return t;
}

struct State {
  std::array<Value, highest_set + 1> values;
  // True when the date format has a year of at least four digits. Code that changes either one has
  // to keep the two together.
  bool century = false;
};

void load_defaults(State& s) {
  const Table& d = defaults();
  for (int i = 0; i <= highest_set; ++i) s.values[i] = d[i].initial;
  // Matches the two-digit year of the default date format; a default with four would need true
  // here.
  s.century = false;
}

State& state() {
  static State s = [] {
    State fresh;
    load_defaults(fresh);
    return fresh;
  }();
  return s;
}

// Does no range check, so the id has to be one that known accepts.
const Value& current(SetId id) noexcept { return state().values[static_cast<int>(id)]; }

// Only `s` is put in upper case, so `word` has to be given in capitals.
bool equals_word(std::string_view s, std::string_view word) noexcept {
  if (s.size() != word.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(s[i])) != word[i]) return false;
  return true;
}

/// The logical a SET takes from v: .T./.F. or "ON"/"OFF"; nothing for anything else.
std::optional<bool> logical_of(const Value& v) noexcept {
  if (v.is_logical()) return v.as_bool();
  if (v.is_string()) {
    if (equals_word(v.as_string(), "ON")) return true;
    if (equals_word(v.as_string(), "OFF")) return false;
  }
  return std::nullopt;
}

/// The length of the first run of 'y' or 'Y' and where it starts.
std::pair<std::size_t, std::size_t> year_run(std::string_view format) noexcept {
  // Setting bit 0x20 turns 'Y' into 'y', so both cases match. "mm/dd/yy" gives start 6 and length
  // 2; a format without a year gives its own size and length 0.
  std::size_t start = 0;
  while (start < format.size() && (format[start] | 0x20) != 'y') ++start;
  std::size_t end = start;
  while (end < format.size() && (format[end] | 0x20) == 'y') ++end;
  return {start, end - start};
}

/// The value a SET would take from v, or nothing when v does not fit it.
std::optional<Value> accepted(Kind kind, const Value& v) {
  switch (kind) {
    case Kind::Logical:
      if (auto b = logical_of(v)) return Value(*b);
      return std::nullopt;
    case Kind::Count:
    case Kind::Number:
      if (!v.is_number()) return std::nullopt;
      // Tested on the double, so -0.5 is refused too, before the conversion to an integer could
      // hide its sign. Whatever the error handler answers is not used, and the SET keeps its
      // value.
      if (kind == Kind::Count && v.as_double() < 0) {
        argument_error(2020, "SET", Value::array({v}));
        return std::nullopt;
      }
      return Value(v.as_int());
    case Kind::Text:
      if (!v.is_string()) return std::nullopt;
      return Value(v.as_string());
    case Kind::None: break;
  }
  return std::nullopt;
}

bool known(SetId id) noexcept {
  const int n = static_cast<int>(id);
  // The range is tested before the table is indexed, because set_function casts any number it is
  // given to a SetId.
  return n >= 0 && n <= highest_set && defaults()[n].kind != Kind::None;
}

}  // namespace

Value set_value(SetId id) {
  if (!known(id)) return {};
  // Asked of the codepage module, because the slot in the table is not updated when another
  // codepage is selected.
  if (id == SetId::Codepage) return Value(current_codepage().name());
  return current(id);
}

Value set_value(SetId id, const Value& v) {
  if (!known(id)) return {};
  // Read before anything changes: callers get the previous value whether or not the new one is
  // taken.
  Value old = set_value(id);
  std::optional<Value> next = accepted(defaults()[static_cast<int>(id)].kind, v);
  if (!next) return old;
  State& s = state();
  if (id == SetId::Codepage) {
    select_codepage(next->as_string());
    return old;
  }
  // Has to come before the next line moves the text away. "dd.mm.yyyy" has a run of 4 and turns
  // the century on.
  if (id == SetId::DateFormat) s.century = year_run(next->as_string()).second >= 4;
  s.values[static_cast<int>(id)] = std::move(*next);
  return old;
}

bool set_exact() noexcept { return current(SetId::Exact).as_bool(); }
bool set_fixed() noexcept { return current(SetId::Fixed).as_bool(); }
bool set_deleted() noexcept { return current(SetId::Deleted).as_bool(); }
bool set_exclusive() noexcept { return current(SetId::Exclusive).as_bool(); }
bool set_softseek() noexcept { return current(SetId::SoftSeek).as_bool(); }
bool set_century() noexcept { return state().century; }
int set_decimals() noexcept { return static_cast<int>(current(SetId::Decimals).as_int()); }
int set_epoch() noexcept { return static_cast<int>(current(SetId::Epoch).as_int()); }
// The view refers to the text of the stored value, so a caller that goes on to change the format
// needs a copy first, as set_century makes.
std::string_view set_date_format() noexcept { return current(SetId::DateFormat).as_string(); }
std::string_view set_time_format() noexcept { return current(SetId::TimeFormat).as_string(); }
std::string_view set_eol() noexcept { return current(SetId::Eol).as_string(); }

bool set_century(bool on) {
  State& s = state();
  const bool was = s.century;
  std::string format(set_date_format());
  auto [start, length] = year_run(format);
  if (on && length > 0 && length < 4) {
    // Repeats the letter already there, keeping its case: "mm/dd/yy" gets 4 - 2 = 2 more at
    // position 6 and becomes "mm/dd/yyyy". Switching off erases from position 8 and restores it.
    format.insert(start, 4 - length, format[start]);
  } else if (!on && length > 2) {
    format.erase(start + 2, length - 2);
  }
  s.values[static_cast<int>(SetId::DateFormat)] = Value(format);
  // Set even when the format has no year to widen or shorten.
  s.century = on;
  return was;
}

Value set_function(Args args) {
  if (!args[0].is_number()) return {};
  const auto id = static_cast<SetId>(args[0].as_int());
  // The count of arguments, not their values, tells reading from writing, so this is exported raw.
  // A second argument that does not fit still answers the current value.
  if (args.count() < 2) return set_value(id);
  return set_value(id, args[1]);
}

void reset_sets() {
  load_defaults(state());
  // Reloading the table does not reach the codepage module, so its default is selected separately
  // and has to agree with the entry in make_defaults.
  select_codepage("EN");
}

namespace {

/// __SETCENTURY([on]): a logical or "ON"/"OFF" switches; anything else only answers.
bool set_century_function(const Value& on) {
  // Switching answers the previous state, as SET does.
  if (auto b = logical_of(on)) return set_century(*b);
  return set_century();
}

}  // namespace

const Exports exports{
    raw("SET", set_function),
    function<set_century_function>("__SETCENTURY"),
};

}  // namespace xb
