#include "core/platform.hpp"

#include <cstdlib>

#include "core/file_names.hpp"
#include "xbase/error.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace velmora {

PlatformHooks& platform() noexcept {
  static PlatformHooks hooks;
  return hooks;
}

std::string program_path() {
  return platform().program_path ? platform().program_path() : std::string();
}

std::string program_folder() { return file_path(program_path()); }

std::string beside_program(std::string_view name) {
  return program_folder() + xb::set_value(xb::SetId::DirSeparator).to_std_string() +
         std::string(name);
}

void close_work_areas() noexcept {
  if (!xb::function_exists("DBCLOSEALL")) return;
  try {
    xb::catch_errors([] { xb::call("DBCLOSEALL"); });
  } catch (...) {
    // Quitting from inside the close: the process ends all the same.
  }
}

void end_process(int code) {
  close_work_areas();
  if (platform().exit_process) platform().exit_process(code);
  std::_Exit(code);
}

}  // namespace velmora
