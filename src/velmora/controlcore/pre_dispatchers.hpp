// The extended rich-edit box and the progress wheel answer their own property names before
// the generic tables do.
#pragma once

#include "xbase/args.hpp"

namespace velmora {

bool set_property_rich_edit(xb::Args args);
bool get_property_rich_edit(xb::Args args, xb::Value& result);
bool do_method_rich_edit(xb::Args args);
bool set_property_progress_wheel(xb::Args args);
bool get_property_progress_wheel(xb::Args args, xb::Value& result);

}  // namespace velmora
