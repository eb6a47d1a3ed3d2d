/*
 * Carries a Fault to the error block as an ErrorInfo and reduces the block's decision to whether
 * to retry. The small builders below fill in a Fault for common failures.
 */
#include "table/fault.hpp"

namespace xb::table {

bool raise_fault(const Fault& f) {
  ErrorInfo e;
  e.subsystem = std::string(kSubsystem);
  e.gen_code = f.gen_code;
  e.sub_code = f.sub_code;
  e.os_code = f.os_code;
  e.operation = f.operation;
  e.filename = f.file;
  e.can_default = f.can_default;
  e.can_retry = f.can_retry;
  return raise(e).action == Recovery::Retry && f.can_retry;
}

// Values follow the member order of Fault; the last two are can_default and can_retry.
Fault open_fault(std::string_view file, int os_code, std::string_view operation) {
  return {EG_OPEN, kOpenFailed, std::string(operation), std::string(file), os_code, true, true};
}

// With can_retry false, raise_fault answers false even if the block asks for a retry.
Fault corrupt_fault(std::string_view file, std::string_view operation) {
  return {EG_CORRUPTION, kCorrupt, std::string(operation), std::string(file), 0, true, false};
}

Fault read_fault(std::string_view file, int os_code) {
  return {EG_READ, kReadFailed, "", std::string(file), os_code, true, true};
}

Fault write_fault(std::string_view file, int os_code) {
  return {EG_WRITE, kWriteFailed, "", std::string(file), os_code, true, true};
}

}  // namespace xb::table
