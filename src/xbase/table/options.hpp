// Options structs filled from positional arguments: member i takes argument i when it was
// passed and is not NIL, so the struct's defaults stand for missing arguments.
#pragma once

#include <boost/pfr.hpp>
#include <type_traits>

#include "xbase/exports.hpp"

namespace xb::table {

template <class Options>
Options options_from(Args args) {
  Options o{};
  std::size_t i = 0;
  boost::pfr::for_each_field(o, [&](auto& member) {
    using M = std::remove_cvref_t<decltype(member)>;
    if (args.has(i)) member = Param<M>::get(args, i);
    ++i;
  });
  return o;
}

}  // namespace xb::table
