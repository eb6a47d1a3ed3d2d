// The Windows side of the core: paths, versions, the shell, input waits, drawing and dropped
// files, under Wine.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/file_names.hpp"
#include "core/input.hpp"
#include "core/names_list.hpp"
#include "core/platform.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/shell.hpp"
#include "core/startup.hpp"
#include "core/system_wrappers.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

std::string temp_file(const char* name) { return temp_directory() + name; }

// Reads in binary mode, so that CR LF pairs come back byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class CoreWin : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is installed once and stays for the whole process, while the tracker is emptied
    // before each test, so that counts of tracked handles start from zero.
    if (!registry_installed()) install_registry(make_registry());
    resource_tracker().clear();
  }
};

TEST_F(CoreWin, FoldersAndTheProgramsOwnPath) {
  EXPECT_FALSE(system_directory().empty());
  // temp_file joins a name straight onto this folder, so the trailing backslash has to be there.
  EXPECT_EQ(temp_directory().back(), '\\');
  EXPECT_EQ(xb::call("GETCURRENTFOLDER").as_string(), current_folder());
  const std::string path = program_path();
  EXPECT_TRUE(path.ends_with(".exe")) << path;
  // The folder comes without a trailing backslash, which is why the two parts are joined with one
  // here and in the next check.
  EXPECT_EQ(program_folder() + "\\" + file_no_path(path), path);
  EXPECT_EQ(beside_program("ErrorLog.htm"), program_folder() + "\\ErrorLog.htm");
  EXPECT_FALSE(special_folder(CSIDL_APPDATA).empty());
}

TEST_F(CoreWin, VersionsAreNamedAndMissingRegistryValuesDoNotFail) {
  const xb::Array v = *xb::Array::of(xb::call("WINVERSION"));
  // The sizes are asserted, not just expected, because the elements are indexed right after.
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NE(v[0].as_string(), "Unknown Operating System");
  EXPECT_FALSE(v[2].as_string().empty());
  const xb::Array w = *xb::Array::of(xb::call("WINDOWSVERSION"));
  ASSERT_EQ(w.size(), 3u);
  EXPECT_TRUE(w[2].as_string().starts_with("Build ")) << w[2].as_string();
  const xb::Array dll = *xb::Array::of(xb::call("GETDLLVERSION", "comctl32.dll"));
  EXPECT_GE(dll[0].as_int(), 5);
}

TEST_F(CoreWin, CompactAndShortPaths) {
  const std::string shorter = compact_path("C:\\a\\b.txt", xb::Value(20));
  ASSERT_EQ(shorter.size(), 21u);  // the path, its zero and blanks: nMax + 1 characters
  // The path has 10 characters, so its zero sits at index 10 and the blanks fill indexes 11 to 20.
  EXPECT_EQ(shorter.substr(0, 11), std::string("C:\\a\\b.txt") + '\0');
  EXPECT_EQ(shorter.find_first_not_of(' ', 11), std::string::npos);
  // 3 + 60 + 1 + 40 + 4 = 108 characters, far over the limit of 30, so the path has to be
  // shortened with an ellipsis.
  const std::string long_path =
      "C:\\" + std::string(60, 'x') + "\\" + std::string(40, 'y') + ".txt";
  const std::string compacted = compact_path(long_path, xb::Value(30));
  EXPECT_NE(compacted.find("..."), std::string::npos) << compacted;
  // The zero lies at index 30 or before, so at most 30 characters show. A result with no zero
  // fails too, since npos is the largest size_t.
  EXPECT_LT(compacted.find('\0'), 31u);

  const std::string missing = temp_file("no such file here.txt");
  EXPECT_EQ(xb::call("_GETSHORTPATHNAME", missing).as_string(), missing);
  const std::string existing = temp_file("a rather long file name for short.txt");
  // The unnamed stream is destroyed at the end of this statement, so the file is written and
  // closed before its short name is asked for.
  std::ofstream(existing) << "x";
  const std::string s = short_path_name(existing);
  EXPECT_FALSE(s.empty());
  // The test asks whether the name still leads to the file and not what it looks like, so it
  // doesn't depend on the volume making 8.3 names.
  EXPECT_EQ(GetFileAttributesA(s.c_str()) == INVALID_FILE_ATTRIBUTES, false) << s;
  DeleteFileA(existing.c_str());
}

TEST_F(CoreWin, NewFileStartsWithTheMark) {
  const std::string file = temp_file("velmora_mark.ini");
  const xb::Value h = create_file_with_mark(file);
  ASSERT_FALSE(h.is_nil());
  // The caller owns the returned handle and closes it before the file is read back and deleted.
  CloseHandle(to_handle<HANDLE>(h));
  // Five bytes in all: the UTF-8 byte order mark, then one empty line.
  EXPECT_EQ(read_all(file), "\xEF\xBB\xBF\r\n");
  DeleteFileA(file.c_str());
  EXPECT_TRUE(create_file_with_mark("Z:\\no\\such\\folder\\x.ini").is_nil());
}

TEST_F(CoreWin, HelpCommandsMap) {
  EXPECT_EQ(help_command(0), static_cast<unsigned>(HELP_FINDER));
  EXPECT_EQ(help_command(1), static_cast<unsigned>(HELP_CONTEXT));
  EXPECT_EQ(help_command(2), static_cast<unsigned>(HELP_CONTEXTPOPUP));
  EXPECT_EQ(help_command(3), static_cast<unsigned>(HELP_FORCEFILE));
  EXPECT_EQ(help_command(4), static_cast<unsigned>(HELP_QUIT));
  // 7 stands for the numbers beyond the five mapped above, which fall back to the contents page.
  EXPECT_EQ(help_command(7), static_cast<unsigned>(HELP_CONTENTS));
}

// Counts the timer's ticks. It lives outside the test because a timer procedure gets no pointer of
// the caller's.
int nested_calls = 0;

// Closes the About box, and runs the program's own code inside the box's loop, where a second
// box must not open.
void CALLBACK close_about_box(HWND, UINT, UINT_PTR id, DWORD) {
  // The timer goes first: it would otherwise tick again while a box's loop runs, and the count
  // would pass 1.
  KillTimer(nullptr, id);
  ++nested_calls;
  xb::call("SHELLABOUT", "Second", "must not open");  // returns at once: one is open
  // The box is looked for by the system's dialog class and then as this thread's active window.
  // The close is posted, not sent, so that this callback returns to the box's loop before the box
  // goes away.
  if (HWND box = FindWindowA("#32770", nullptr)) PostMessageA(box, WM_CLOSE, 0, 0);
  if (HWND box = GetActiveWindow()) PostMessageA(box, WM_CLOSE, 0, 0);
}

TEST_F(CoreWin, OneAboutBoxAtATime) {
  nested_calls = 0;
  // Without a window the tick is dispatched by whatever loop the thread runs, here the About box's
  // own. It must be set before the call below, which does not return until the box is closed.
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, close_about_box);
  ASSERT_NE(timer, 0u);
  xb::call("SHELLABOUT", "About", "Velmora");
  EXPECT_EQ(nested_calls, 1);
  // The mark that a box is open is back to 0, so a later call can open one again.
  EXPECT_EQ(global_get("_QVL_ShellAbout").as_int(), 0);
}

TEST_F(CoreWin, InkeyGuiEndsOnTimeKeyClickAndQuit) {
  EXPECT_EQ(inkey_gui(10), 0);
  // The key is posted before the wait begins, so the call finds it already in the thread's queue.
  PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(inkey_gui(0), 'A');
  PostQuitMessage(0);
  EXPECT_EQ(inkey_gui(100000), 0);  // the WM_QUIT ends the wait and is swallowed
  // Its timer is gone: no tick of it arrives later.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_TIMER);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  // A WM_QUIT left in the queue could end the message loop of a later test in this process.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(CoreWin, DrawingWrappersAndTheTracker) {
  // -1 has all 32 bits set, so its high word is 0xFFFF, read as unsigned. 65536 is 0x10000, whose
  // low word is 0.
  EXPECT_EQ(xb::call("HIWORD", -1).as_int(), 65535);
  EXPECT_EQ(xb::call("LOWORD", 65536).as_int(), 0);
  EXPECT_EQ(xb::call("MEMORYSTATUS", 7).as_int(), 0);
  EXPECT_GT(xb::call("MEMORYSTATUS", 1).as_int(), 0);

  const xb::Value brush = xb::call("CREATESOLIDBRUSH", 255, 0, 0);
  ASSERT_EQ(resource_tracker().size(), 1u);
  EXPECT_EQ(resource_tracker().entries()[0].handle, brush.as_int());
  EXPECT_EQ(resource_tracker().entries()[0].type, "BRUSH");

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  EXPECT_EQ(
      xb::call("FILLRECT", handle_value(memory), xb::Value::array({0, 0, 5, 5}), brush).as_int(),
      0);  // memory device contexts are refused
  // The rectangle is passed here as four numbers and above as one array; FILLRECT takes both
  // forms.
  EXPECT_NE(xb::call("FILLRECT", handle_value(screen), 0, 0, 5, 5, brush).as_int(), 0);
  DeleteDC(memory);
  const xb::Array metric = *xb::Array::of(xb::call("GETTEXTMETRIC", handle_value(screen)));
  EXPECT_GT(metric[0].as_int(), 0);
  ReleaseDC(nullptr, screen);
  // Even without a device context an array comes back, with nil in it. item counts from one, so
  // item(1) is the place that metric[0] reads above.
  EXPECT_TRUE(xb::Array::of(xb::call("GETTEXTMETRIC", 0))->item(1).is_nil());

  // A popup without a border has a client area as large as the window, which is why the right edge
  // below is exactly 40.
  HWND window = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr,
                              nullptr, nullptr);
  const xb::Value painted = xb::call("PAINTBKGND", handle_value(window));
  EXPECT_EQ(painted.as_int(), COLOR_BTNFACE + 1);  // the system colour brush, tracked too
  EXPECT_EQ(resource_tracker().size(), 2u);
  const xb::Array rect = *xb::Array::of(xb::call("_GETCLIENTRECT", handle_value(window)));
  EXPECT_EQ(rect[2].as_int(), 40);
  DestroyWindow(window);
  DeleteObject(to_handle<HGDIOBJ>(brush));
}

TEST_F(CoreWin, ClientRectOfANonWindowIsAnArgumentError) {
  // catch_errors turns the raised error into an Outcome. Its error is read only after broke is
  // known to be true.
  const xb::Outcome out = xb::catch_errors([] { xb::call("_GETCLIENTRECT", 0); });
  ASSERT_TRUE(out.broke);
  const xb::ErrorInfo e = xb::error_info(out.error);
  EXPECT_EQ(e.gen_code, xb::EG_ARG);
  EXPECT_EQ(e.sub_code, 0);
  EXPECT_EQ(e.description, "Velmora Err.");
  EXPECT_EQ(e.operation, "_GETCLIENTRECT");
  EXPECT_EQ(xb::Array::of(e.args)->size(), 1u);
}

// A drop block built by hand, as the shell builds it: names are never cut.
TEST_F(CoreWin, DroppedFilesArriveAtTheirFullLength) {
  // 3 + 300 + 4 = 307 characters, more than MAX_PATH, so a fixed buffer of that size would cut the
  // name.
  const std::string a = "C:\\" + std::string(300, 'n') + ".txt";
  const std::string b = "C:\\short.txt";
  // The header, the first name with its zero, then the second name with two zeros: one ends the
  // name, the other ends the list.
  const std::size_t size = sizeof(DROPFILES) + a.size() + 1 + b.size() + 2;
  // GHND fills the block with zeros. That supplies the list's last zero, which no copy below
  // writes, and leaves fWide at 0, meaning the names are ANSI.
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  char* names = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
  std::memcpy(names, a.c_str(), a.size() + 1);
  std::memcpy(names + a.size() + 1, b.c_str(), b.size() + 1);
  GlobalUnlock(memory);
  const xb::Array files = *xb::Array::of(xb::call("DRAGQUERYFILES", handle_value(memory)));
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].as_string(), a);
  EXPECT_EQ(files[1].as_string(), b);
  GlobalFree(memory);
}

TEST_F(CoreWin, ResourceModuleRing) {
  EXPECT_EQ(xb::call("GETRESOURCES").as_int(), handle_value(GetModuleHandleA(nullptr)).as_int());
  const HINSTANCE dll = select_resource_module(xb::Value("comctl32.dll"));
  ASSERT_NE(dll, nullptr);
  EXPECT_EQ(resource_module(), dll);
  // A full turn of the ring replaces the oldest module, the current one stays usable.
  for (int i = 0; i < 256; ++i) select_resource_module(xb::Value("comctl32.dll"));
  EXPECT_NE(resource_module(), nullptr);
  EXPECT_EQ(select_resource_module(xb::Value("no-such-resources.dll")), nullptr);
  EXPECT_EQ(resource_module(), program_instance());  // a failed load: the program's own
  // A module can also be chosen by its handle, passed as a number. INT_PTR keeps the pointer's
  // full width on the way.
  select_resource_module(xb::Value(static_cast<long long>(reinterpret_cast<INT_PTR>(dll))));
  EXPECT_EQ(resource_module(), dll);
  xb::call("FREERESOURCES");
  EXPECT_EQ(resource_module(), program_instance());
  xb::call("FREERESOURCES");  // nothing left to free
  EXPECT_EQ(xb::call("GETRESOURCES").as_int(), handle_value(GetModuleHandleA(nullptr)).as_int());
  const std::string file = temp_file("velmora_rc.bin");
  EXPECT_EQ(xb::call("RCDATATOFILE", "NO_SUCH_RESOURCE", file).as_int(), -1);
  // A missing resource is found out before the target is created, so no empty file is left behind.
  EXPECT_EQ(GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(CoreWin, TheAlertsStopIconIsInTheProgram) {
  HANDLE icon = LoadImageA(GetModuleHandleA(nullptr), "ZZZ_B_STOP64", IMAGE_ICON, 64, 64, 0);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon), &info));
  BITMAP bm{};
  GetObjectA(info.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 64);
  // GetIconInfo makes new copies of both bitmaps, so they are deleted separately from the icon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(static_cast<HICON>(icon));
}

TEST_F(CoreWin, SecondCreationOfTheMutexFindsItRunning) {
  // The process id keeps the name apart from that of another test run on the same machine.
  const std::string name = "C:_velmora_test_" + std::to_string(GetCurrentProcessId());
  EXPECT_FALSE(is_exe_running(name));
  // A mutex vanishes with its last handle, so this holds only because the first call leaves its
  // handle open.
  EXPECT_TRUE(is_exe_running(name));
}

}  // namespace
}  // namespace velmora
