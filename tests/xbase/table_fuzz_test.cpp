// The inputs the fuzzers found, replayed: each once made a reader crash, hang or write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/table_exercise.hpp"
#include "table_fixture.hpp"

namespace xb::testing {
namespace {

class TableFuzzFindings : public TableTest {};

// The answers given for damaged files are not compared with anything: an input passes when
// exercise() comes back without failing the test.
TEST_F(TableFuzzFindings, DamagedFilesGiveErrorsOnly) {
  // The folder is set at build time through a macro.
  const std::filesystem::path found = VELMORA_FUZZ_FOUND;
  int replayed = 0;
  for (const char* kind : {"dbf", "memo", "ntx"}) {
    // A kind without findings may have no folder, and directory_iterator would throw on a missing
    // one.
    if (!std::filesystem::exists(found / kind)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(found / kind)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string data((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      fuzz::exercise(kind, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(),
                     path(kind));
      ++replayed;
    }
  }
  // Without this the test would pass even if the folder were misplaced and nothing had been
  // replayed.
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace xb::testing
