// From start to the first painted page: the sample application against a bare Win32 program
// that shows the same list view. Both are started as processes and end once painted.
#include <windows.h>

#include <string>

#include "harness.hpp"
#include "sample_page.hpp"

namespace {

std::string beside_me(const char* name) {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, n);
  return folder.substr(0, folder.find_last_of("\\/") + 1) + name;
}

void run(const std::string& program) {
  STARTUPINFOA startup{sizeof startup};
  PROCESS_INFORMATION process{};
  std::string command = "\"" + program + "\"";
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    ExitProcess(2);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (code != 0) ExitProcess(3);  // a figure of a program that failed means nothing
}

VELMORA_BENCH((velmora::bench::Pair{
    .work = "start to the first painted page (against a bare list-view program)",
    .target = 1.25,
    .figure = [] { run(beside_me("bench_start_app.exe")); },
    .baseline = [] { run(beside_me("bench_bare_list.exe")); },
    .set_up = [] { velmora::bench::make_sample_table(100); }}));

}  // namespace
