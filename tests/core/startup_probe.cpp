// A program started by the start-up tests: it runs the toolkit's real start-up and then does
// what its first argument asks, writing what it sees to the file named by the second.
#include <windows.h>

#include <shellapi.h>

#include <fstream>
#include <string>
#include <thread>

#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "core/resource_tracker.hpp"
#include "core/texts.hpp"
#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/set.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"
#include "xbase/workarea.hpp"

namespace {

std::string argument(int n) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::string out;
  if (n < count) {
    char text[1024] = {};
    WideCharToMultiByte(CP_ACP, 0, args[n], -1, text, sizeof text, nullptr, nullptr);
    out = text;
  }
  LocalFree(args);
  return out;
}

std::string basic_text(int n) {
  return xb::Array::of(velmora::slot(velmora::Slot::msg_basic))->item(n).to_std_string();
}

void write_facts(const std::string& file) {
  using velmora::slot;
  using velmora::Slot;
  std::ofstream out(file, std::ios::binary);
  out << "length=" << velmora::registry().size() << "\n"
      << "log=" << slot(Slot::error_log_file).as_string() << "\n"
      << "running=" << slot(Slot::exe_already_running).as_bool() << "\n"
      << "draglist=" << slot(Slot::drag_list_msg).as_int() << "\n"
      << "font=" << slot(Slot::default_font_name).as_string() << "\n"
      << "size=" << slot(Slot::default_font_size).as_int() << "\n"
      << "since=" << xb::call("TIMEFROMSTART").as_string() << "\n"
      << "delimiters=" << xb::call("SET", 33).as_bool() << "\n";
  velmora::init_messages(xb::Value("DE"));
  out << "german=" << basic_text(2) << "\n";
}

// Reads the stop box's text, then presses its button, from a thread of its own.
void answer_box(std::string file, const char* title) {
  for (int i = 0; i < 200; ++i) {
    if (HWND box = FindWindowA(nullptr, title)) {
      char text[4096] = {};
      GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
      std::ofstream(file, std::ios::binary) << text;
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      return;
    }
    Sleep(50);
  }
}

// Two brushes made from a function of the application and never deleted.
void paint_title() {
  const xb::Procedure here;
  xb::call("CREATESOLIDBRUSH", 255, 0, 0);
  xb::call("CREATESOLIDBRUSH", 0, 255, 0);
}

void open_customers() {
  const xb::Procedure here;
  xb::raise({.subsystem = "DBFNTX",
             .gen_code = xb::EG_OPEN,
             .sub_code = 1001,
             .os_code = 2,
             .description = "Open error",
             .filename = "TEST.DBF"});
}

// A start-up failure shows its box before app_main runs: with the mode "startup-box" a thread
// started with the program answers it.
const bool startup_box_answered = [] {
  if (argument(1) == "startup-box") std::thread(answer_box, argument(2), "Velmora Error").detach();
  return true;
}();

}  // namespace

void app_main() {
  const xb::Procedure here;
  const std::string mode = argument(1);
  const std::string file = argument(2);
  if (mode == "facts") {
    write_facts(file);
  } else if (mode == "hold") {
    // Up and holding its mutex: says so, then waits for the file (20 s at most).
    std::ofstream(file + ".ready") << "ready";
    for (int i = 0; i < 400 && GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
      Sleep(50);
  } else if (mode == "fatal") {
    velmora::global_set("_QVL_ShowError", false);
    velmora::fatal_error("Window: Missing is not defined.");
  } else if (mode == "box") {
    std::thread(answer_box, file, "Program Error").detach();
    open_customers();
  } else if (mode == "leak") {
    xb::set_value(xb::SetId::Debug, true);
    paint_title();
    const xb::Value kept = xb::call("CREATESOLIDBRUSH", 0, 0, 255);
    velmora::track_resource_delete(kept.as_int());  // what the toolkit's delete functions do
    DeleteObject(reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(kept.as_int())));
    xb::call("RELEASEALLWINDOWS");
  } else if (mode == "exclusive") {
    // Holds TEST.DBF exclusively while a second copy tries to open it the same way.
    if (GetFileAttributesA("TEST.DBF") == INVALID_FILE_ATTRIBUTES)
      xb::db_create("TEST", xb::Value::array({xb::Value::array({"DATA", "D", 8, 0})}));
    const bool opened = xb::db_use_area({.file = "TEST", .shared = false});
    std::ofstream(file, std::ios::binary)
        << "opened=" << opened << "\nneterr=" << xb::net_err() << "\n";
    for (int i = 0;
         i < 400 && GetFileAttributesA((file + ".done").c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
      Sleep(50);
  } else if (mode == "level") {
    xb::set_error_level(7);
  }
}
