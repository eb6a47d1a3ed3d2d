// Folders, the Windows version, short and compact paths, the shell's About box and launching,
// and the help engine.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/windows_version.hpp"
#include "xbase/args.hpp"

namespace velmora {

/// The system folder, the temporary folder (with its trailing backslash), the current folder
/// and the Windows folder; "" on failure.
std::string system_directory();
std::string temp_directory();
std::string current_folder();
std::string windows_directory();
/// A special folder by its CSIDL number; "" when there is none.
std::string special_folder(int csidl);
bool create_folder(std::string_view path);
bool change_folder(std::string_view path);
bool remove_folder(std::string_view path);

/// WINVERSION and WINDOWSVERSION of the system the program runs on.
WinVersion win_version();
WindowsVersion windows_version_now();
/// GETDLLVERSION: {major, minor, build}, {0, 0, 0} on any failure.
std::array<int, 3> dll_version(std::string_view dll);

/// SHELLEXECUTE: the shell's result (32 or less is a failure), after a second in which the
/// program stays responsive.
int shell_execute(HWND hwnd, const xb::Value& operation, std::string_view file,
                  const xb::Value& parameters, const xb::Value& directory, int show);
/// SHELLABOUT: at most one About box at a time; a given icon is destroyed after the box.
void shell_about_once(std::string_view title, std::string_view text, const xb::Value& icon);
/// The WinHelp command of WINHELP's command number (0 finder, 1 context, 2 context pop-up,
/// 3 force file, 4 quit, anything else the contents).
unsigned help_command(int command) noexcept;

/// ShellExecuteEx: the started process's handle (the caller closes it), null on failure.
HANDLE shell_execute_process(HWND hwnd, std::string_view operation, std::string_view file,
                             std::string_view parameters, std::string_view directory, int show);
/// Runs a command line and waits for its end: the exit code, or -1 when it did not start. While
/// it runs, `keep_waiting` (when given) is asked every 100 ms; answering false ends the program
/// and gives -2.
int run_and_wait(std::string_view command, int show,
                 const std::function<bool()>& keep_waiting = {});
/// Runs a command line without a window and answers what it wrote to its standard output and
/// error; the exit code goes to `exit_code`.
std::string run_with_output(std::string_view command, int* exit_code = nullptr);
/// Creates a shell link (.lnk) to a target.
bool create_shell_link(std::string_view link, std::string_view target,
                       std::string_view arguments = {}, std::string_view description = {},
                       std::string_view folder = {});

/// _GETCOMPACTPATH: the path shortened to `max` characters (63 when not a number), padded to
/// max + 1 characters after its terminating zero; the path itself when that fails.
std::string compact_path(std::string_view path, const xb::Value& max);
/// _GETSHORTPATHNAME: the short form, or the path itself when there is none.
std::string short_path_name(std::string_view path);
/// QVL_CREATEFILE_UTF16LE_BOM: a new file that starts with the UTF-8 mark and a line end;
/// its handle, or NIL.
xb::Value create_file_with_mark(std::string_view file);

}  // namespace velmora
