// Errors of the table layer: raised through the error block like every run-time error, with the
// table driver as subsystem; the caller goes on with the block's decision.
#pragma once

#include <string>
#include <string_view>

#include "xbase/error.hpp"

namespace xb::table {

/// The subsystem name of table errors.
inline constexpr std::string_view kSubsystem = "DBFNTX";

/// Sub codes of table errors, one for each thing that can go wrong.
enum SubCode : int {
  kOpenFailed = 1001,
  kCreateFailed = 1004,
  kReadFailed = 1010,
  kWriteFailed = 1011,
  kCorrupt = 1012,
  kDataType = 1020,
  kDataWidth = 1021,
  kUnlocked = 1022,
  kReadOnlyTable = 1025,
  kAppendLockFailed = 1024,
  kBadOrder = 1050,
  kBadKey = 1051,
  kTooManyOrders = 1052,
  kBadStructure = 1053,
  kNoTable = 1054,
};

/// One table error: what the layer hands to the error block.
struct Fault {
  int gen_code = 0;
  int sub_code = 0;
  std::string operation;
  std::string file;
  int os_code = 0;
  bool can_default = true;
  bool can_retry = false;
};

/// Raises a table error; answers true when the error block asked to retry (only when the
/// fault allows it).
bool raise_fault(const Fault& f);

/// The common shapes.
Fault open_fault(std::string_view file, int os_code, std::string_view operation);
Fault corrupt_fault(std::string_view file, std::string_view operation);
Fault read_fault(std::string_view file, int os_code);
Fault write_fault(std::string_view file, int os_code);

}  // namespace xb::table
