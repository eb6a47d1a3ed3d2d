// The OLE automation object: an xBase object over an IDispatch pointer. A message becomes a
// call of the member of that name (a property is read when it has no arguments, "_NAME" writes
// it), and values cross as VARIANTs.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include "xbase/value.hpp"

namespace velmora {

/// A new automation object holding a reference to the dispatch pointer; NIL for null.
xb::Value ole_object(IDispatch* dispatch);
/// The dispatch pointer of an automation object (no reference taken); null for other values.
IDispatch* ole_dispatch(const xb::Value& object);

/// A VARIANT's value (references followed); a dispatch pointer becomes an automation object.
xb::Value from_variant(const VARIANT& v);
/// A value as a new VARIANT (a string as a BSTR the caller clears).
VARIANT to_variant(const xb::Value& v);
/// Writes a value back through a by-reference VARIANT of a plain type (I2, I4, R4, R8, whole-day
/// DATE, BOOL); other types are left alone.
void write_back(VARIANT& target, const xb::Value& value);

}  // namespace velmora
