// The keyed-store classes, for the classes built on them.
#pragma once

#include "xbase/class.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// TQvlData, the general keyed store.
const xb::Class& qvl_data_class();
/// A new TQvlData whose string keys are upper-cased.
xb::Value new_upper_store();

}  // namespace velmora
