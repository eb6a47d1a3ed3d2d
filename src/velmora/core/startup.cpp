// The toolkit takes over both ends of the process: before the application's main function it
// installs the error handler, starts COM, the common controls and GDI+, creates the registry
// with its defaults and makes EVENTS the listener; at the other end it ends the process itself
// as soon as the run time begins to quit.
#include "core/startup.hpp"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/core_hooks.hpp"
#include "core/error_handler.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/native_init.hpp"
#include "core/platform.hpp"
#include "core/registry.hpp"
#include "core/start_time.hpp"
#include "core/texts.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/dates.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/memvar.hpp"
#include "xbase/set.hpp"
#include "xbase/stack.hpp"
#include "xbase/startup.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

bool os_call(const char* name) { return xb::call(name).as_bool(); }

// The object layer's six hooks call their functions by name: the application may put its own
// function in the way.
xb::Value hook_calling(const char* function) {
  return xb::Block([function](xb::Args args) { return xb::call(function, args); });
}

xb::Value object_hook_defaults() {
  return xb::Value::array({hook_calling("DO_ONWNDINIT"), hook_calling("DO_ONWNDRELEASE"),
                           hook_calling("DO_ONCTLINIT"), hook_calling("DO_ONCTLRELEASE"),
                           hook_calling("DO_ONWNDLAUNCH"), hook_calling("DO_ONCTLLAUNCH"), false});
}

// The slots whose defaults are computed at start-up, in the order their readers need.
void compute_defaults(COLORREF highlight_text, COLORREF highlight) {
  slot(Slot::win_xp) = os_call("OS_ISWINXP");
  slot(Slot::is_win_xp_or_later) = os_call("OS_ISWINXP_OR_LATER");
  slot(Slot::themed) = is_themed();
  slot(Slot::frame_size_fix) =
      xb::call("HB_COMPILER").as_string().find("7.7") != std::string_view::npos;
  slot(Slot::grid_sel_cell_font_color) = color_to_array(Color{highlight_text});
  slot(Slot::grid_sel_cell_back_color) = color_to_array(Color{highlight});
  const SystemFont font = system_message_font();
  slot(Slot::default_font_name) =
      slot(Slot::is_win_xp_or_later).as_bool() ? font.face : std::string("MS Sans Serif");
  slot(Slot::default_font_size) = std::max(9, font.size);
  slot(Slot::version) = qvl_version();
  slot(Slot::obj_hooks) = object_hook_defaults();
  slot(Slot::drag_list_msg) = 0;
  slot(Slot::drag_list_msg) = static_cast<long long>(RegisterWindowMessageA(DRAGLISTMSGSTRING));
  slot(Slot::find_msg_id) = static_cast<long long>(RegisterWindowMessageA("commdlg_FindReplace"));
}

// INIT: the registry, its defaults, the texts, the listener, the running-copy test, the log.
void init() {
  const COLORREF highlight_text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  note_start_time();
  xb::Array sysdata = make_registry();
  xb::declare_public("_QVL_SYSDATA");
  xb::memvar_set("_QVL_SYSDATA", sysdata);
  install_registry(sysdata);
  compute_defaults(highlight_text, highlight);
  init_code_page();
  init_messages();
  if (core_hooks().reset_global_listener) core_hooks().reset_global_listener();
  std::string mutex_name = program_path();
  std::replace(mutex_name.begin(), mutex_name.end(), '\\', '_');
  slot(Slot::exe_already_running) = is_exe_running(mutex_name);
  set_error_log_file(slot(Slot::error_log_file).as_string());
  xb::set_value(xb::SetId::Delimiters, true);
}

void errorsys() {
  xb::set_error_block(xb::Block([](xb::Args args) {
    // The block's own level, so that the handler finds the failing function two levels up.
    const xb::FrameScope frame("(b)ERRORSYS");
    return xb::call("DEFERROR", args);
  }));
  // The run time's own log of its internal errors, and the line it adds to every entry.
  xb::set_value(xb::SetId::OutLog, beside_program("error.log"));
  xb::set_value(xb::SetId::OutLogInfo, velmora_version(0));
}

void clipinit() {
  if (os_call("OS_ISWIN95") || os_call("OS_ISWIN98")) {
    const std::string text = "The " + program_path() + " file\r\n" +
                             "expects a newer version of Windows.\r\n" +
                             "Upgrade your Windows version.";
    MessageBoxA(nullptr, text.c_str(), "Error Starting Program",
                MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST);
    end_process(1);
  }
  init();
}

// The first EXIT procedure ends the process where the quit was asked for; the work areas are
// written out first, since the run time's own shut-down never runs.
void clipexit() { end_process(xb::error_level()); }

std::string default_font_face() {
  return slot(Slot::is_win_xp_or_later).as_bool() ? system_message_font().face
                                                  : std::string("MS Sans Serif");
}

void gt_sys() {}

}  // namespace

bool is_exe_running(const std::string& name) {
  // The handle stays open for the life of the process: later copies see the mutex through it.
  const HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
  return mutex && GetLastError() == ERROR_ALREADY_EXISTS;
}

void start_toolkit() {
  errorsys();
  native_init();
  xb::run_init_procedures();
}

int run_application(void (*main)()) {
  xb::add_native_init(native_init);
  // The application's main function is MAIN on the call stack, so that the error log names it
  // even where its own calls push no frame.
  return xb::run_program([main] {
    const xb::FrameScope frame("MAIN");
    main();
  });
}

const xb::Exports startup_exports{
    xb::function<errorsys>("ERRORSYS"),
    xb::init_procedure<clipinit>("CLIPINIT"),
    xb::exit_procedure<clipexit>("CLIPEXIT"),
    xb::function<init>("INIT"),
    xb::function<default_font_face>("_GETSYSFONT"),
    xb::function<is_exe_running>("ISEXERUNNING"),
    xb::function<gt_sys>("HB_GTSYS"),
};

}  // namespace velmora
