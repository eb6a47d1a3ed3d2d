// Folders, the Windows version, short and compact paths, the shell's About box and launching,
// and the help engine.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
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

/// _GETCOMPACTPATH: the path shortened to `max` characters (63 when not a number), padded to
/// max + 1 characters after its terminating zero; the path itself when that fails.
std::string compact_path(std::string_view path, const xb::Value& max);
/// _GETSHORTPATHNAME: the short form, or the path itself when there is none.
std::string short_path_name(std::string_view path);
/// QVL_CREATEFILE_UTF16LE_BOM: a new file that starts with the UTF-8 mark and a line end;
/// its handle, or NIL.
xb::Value create_file_with_mark(std::string_view file);

}  // namespace velmora
