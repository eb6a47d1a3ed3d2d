// What the fuzzers do with a damaged table, memo or index, and the regression test replays:
// open it and use it every way a reader does. A damaged file must give errors, never a crash,
// a hang or a write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace xb::fuzz {

/// Writes `data` as a table (kind "dbf"), as the memo file of a small valid table ("memo": the
/// first byte chooses DBT or FPT, the rest is the file), or as an NTX index ("ntx"), in
/// `folder`, and exercises it.
void exercise(const std::string& kind, const std::uint8_t* data, std::size_t size,
              const std::string& folder);

}  // namespace xb::fuzz
