// A registry and a platform of the test's own: a program in a fresh folder, a fake machine,
// and display hooks that print what would be shown on stderr (death tests read it there).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/core_hooks.hpp"
#include "core/platform.hpp"
#include "core/registry.hpp"
#include "xbase/set.hpp"

namespace velmora::testing {

inline std::filesystem::path& program_dir() {
  static std::filesystem::path dir;
  return dir;
}

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::size_t count_of(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora_core_XXXXXX";
    program_dir() = mkdtemp(pattern);
    install_registry(make_registry());
    xb::set_value(xb::SetId::Eol, "\r\n");  // the line end of the Windows build
    PlatformHooks& p = platform();
    p.program_path = [] { return (program_dir() / "prog.exe").string(); };
    p.machine_name = [] { return std::string("HOST"); };
    p.user_name = [] { return std::string("ANN"); };
    p.system_facts = [] { return SystemFacts{.memory_total_mb = 512, .current_drive = "C:"}; };
    p.plain_message_box = [](const std::string& text, const std::string& title) {
      std::fprintf(stderr, "BOX[%s]{%s}\n", title.c_str(), text.c_str());
    };
    p.exit_process = [](int code) {
      std::fflush(stderr);
      std::_Exit(code);
    };
    CoreHooks& e = core_hooks();
    e = CoreHooks{};
    e.message_stop = [](const std::string& text, const std::string& title) {
      std::fprintf(stderr, "STOP[%s]{%s}\n", title.c_str(), text.c_str());
    };
  }
  void TearDown() override { std::filesystem::remove_all(program_dir()); }

  std::filesystem::path file(std::string_view name) const { return program_dir() / name; }
};

}  // namespace velmora::testing
