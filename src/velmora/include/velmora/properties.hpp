// Properties and methods of forms and controls by name, from C++: DOMETHOD, GETPROPERTY and
// SETPROPERTY with the arguments they take from xBase, the form's name first.
//   do_method("Form_1", "Center");
//   set_property("Form_1", "Save", "Caption", "&Save");
#pragma once

#include "xbase/args.hpp"
#include "xbase/symbols.hpp"
#include "xbase/value.hpp"

namespace velmora {

/// DOMETHOD: runs a method of a form ("Form_1", "Center") or of a control ("Form_1", "Grid_1",
/// "AddItem", ...). Called by name, so that an application's own DOMETHOD is the one run.
template <class... Arguments>
xb::Value do_method(const Arguments&... arguments) {
  xb::Value values[] = {xb::Value(arguments)...};
  return xb::call("DOMETHOD", xb::Args(values, sizeof...(Arguments)));
}

/// GETPROPERTY: a property of a form or a control.
template <class... Arguments>
xb::Value get_property(const Arguments&... arguments) {
  xb::Value values[] = {xb::Value(arguments)...};
  return xb::call("GETPROPERTY", xb::Args(values, sizeof...(Arguments)));
}

/// SETPROPERTY: sets a property of a form or a control, the value last.
template <class... Arguments>
xb::Value set_property(const Arguments&... arguments) {
  xb::Value values[] = {xb::Value(arguments)...};
  return xb::call("SETPROPERTY", xb::Args(values, sizeof...(Arguments)));
}

}  // namespace velmora
