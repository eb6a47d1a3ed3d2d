// What start-up, growth and reset of the registry are driven from: one row a slot.
#pragma once

#include <climits>
#include <span>

#include "core/slots.hpp"

namespace velmora {

enum class SlotKind : unsigned char {
  Global,       // one value or record for the whole program
  Form,         // a per-form array: element i belongs to form i
  Control,      // a per-control array: element i belongs to control i
  Declaration,  // one pending property of the control being declared
  Reserved,     // no role; keeps its number so that the layout does not shift
};

/// A value as the slot table writes it: the default of a slot, or the value of a per-form or
/// per-control element in a freed entry.
struct SlotValue {
  enum class Kind : unsigned char {
    Nil,
    Text,        // ""
    Logical,     // number: 0 or 1
    Number,      // number
    EmptyArray,  // a new {} of its own
    NilArray,    // a new array of `number` NILs
    Literal,     // a new array of `number` items
    Computed,    // start-up computes it
    Kept,        // a freed entry keeps its element
  };
  /// Items of a literal array that are no numbers.
  enum Literal : int { nil_item = INT_MIN, no_item, yes_item };

  Kind kind = Kind::Nil;
  int number = 0;
  int items[3] = {};
};

struct SlotInfo {
  const char* name;  // null for a reserved slot
  SlotKind kind;
  SlotValue initial;
  SlotValue freed;  // per-form and per-control arrays only
};

/// The 460 rows; row i describes slot i + 1.
std::span<const SlotInfo> slot_table() noexcept;

inline const SlotInfo& slot_info(Slot s) noexcept { return slot_table()[static_cast<int>(s) - 1]; }

}  // namespace velmora
