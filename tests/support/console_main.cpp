// The main function of the Windows test programs that run as one process, with no display.
#include <gtest/gtest.h>

#include "velmora/test/report.hpp"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  velmora::test::report_to_standard_output_only();
  return RUN_ALL_TESTS();
}
