// Short words for GUI tests. A test runs in a process of its own, on a display and Wine prefix of
// its own, in an empty folder (tests/support/run-test): what it types or clicks reaches only its
// own windows, and the files it makes are its own.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::test {

using namespace std::chrono_literals;

/// How long pump_until waits by default. The test's watchdog is far longer.
inline constexpr std::chrono::milliseconds default_timeout = 5s;

// Input. Keys and clicks go through the system's input queue, as a user's would, to the window
// that has the focus or lies under the point; the calls then pump this thread's messages.

/// Presses the keys in the order given and releases them in reverse: {VK_CONTROL, 'A'}.
void press_keys(std::initializer_list<WORD> keys);
/// Types the text key by key (with Shift where the keyboard layout needs it).
void type_text(std::string_view text);
/// Whether keys typed now go to this window: it has the focus, in the foreground window. Works for
/// another program's windows too; wait for it with pump_until before typing there.
bool has_focus(HWND window);
/// Clicks the left button at the centre of a window.
void click(HWND window);
/// Clicks the left button at a point of the screen.
void click(POINT screen_point);

// Waiting. A test waits for what it expects, never for a length of time.

/// Pumps this thread's messages until the condition holds or the time runs out, and answers
/// whether it holds. Waits on the message queue between checks.
bool pump_until(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = default_timeout);
/// Dispatches every message that is waiting, and returns.
void pump_pending();

// Modal windows. Set the answer up first, then do what opens the window: the answer is given from
// inside its modal loop.

/// While it lives, answers the next message box of this thread by pressing the button (IDOK,
/// IDNO...), and keeps the box's caption and text.
class MessageBoxAnswer {
 public:
  explicit MessageBoxAnswer(int button);
  ~MessageBoxAnswer();
  MessageBoxAnswer(const MessageBoxAnswer&) = delete;
  MessageBoxAnswer& operator=(const MessageBoxAnswer&) = delete;

  bool answered() const { return answered_; }
  const std::string& caption() const { return caption_; }
  const std::string& text() const { return text_; }

 private:
  friend struct ModalHooks;
  int button_;
  bool answered_ = false;
  std::string caption_;
  std::string text_;
};

/// While it lives, clicks the item with this command identifier in the next popup menu that this
/// thread shows (a context menu, or a menu of the menu bar).
class MenuAnswer {
 public:
  explicit MenuAnswer(UINT command);
  ~MenuAnswer();
  MenuAnswer(const MenuAnswer&) = delete;
  MenuAnswer& operator=(const MenuAnswer&) = delete;

  bool answered() const { return answered_; }

 private:
  friend struct ModalHooks;
  UINT command_;
  bool answered_ = false;
};

// The screen.

/// The colour of a pixel of a window's client area, as drawn on the screen.
COLORREF pixel_at(HWND window, int x, int y);
/// Saves the whole screen, or one window with its frame, as a PNG file.
void save_screenshot(const std::filesystem::path& path, HWND window = nullptr);

// Other programs.

/// Runs a command line to its end in a folder (the current one when empty) and returns its exit
/// code. Pumps this thread's messages while it waits; throws if it cannot start or outlives the
/// timeout.
int run_program(const std::string& command_line, const std::filesystem::path& folder = {},
                std::chrono::milliseconds timeout = 30s);
/// The path of a program that the build puts beside the test program.
std::filesystem::path program_path(std::string_view file_name);
/// The whole content of a file; throws when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// Resources.

/// The number of GDI objects this process holds, for comparing before and after: stock objects may
/// be counted too. Throws where the system gives no count.
int gdi_object_count();
/// Whether gdi_object_count gives a count here (Wine gives none to 32-bit programs).
bool counts_gdi_objects();

// Run-time errors: the words to expect one come with the error layer.

// Windows for the rig's own tests and for fixtures.

/// A visible top-level window that owns what it creates, and is destroyed with it.
class TestWindow {
 public:
  /// A plain window of the given client size, brought to the foreground; `procedure` answers its
  /// messages before DefWindowProc (return true when handled, with the result in `result`).
  using Procedure = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)>;
  explicit TestWindow(int width = 320, int height = 200, Procedure procedure = {});
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND handle() const { return handle_; }
  /// Creates a child control (EDIT, BUTTON...) with its identifier.
  HWND add_child(const char* window_class, const char* text, DWORD style, RECT bounds, int id);

 private:
  static LRESULT CALLBACK window_procedure(HWND, UINT, WPARAM, LPARAM);
  HWND handle_ = nullptr;
  Procedure procedure_;
};

/// The text of a window (WM_GETTEXT, so that it works across processes too).
std::string window_text(HWND window);

}  // namespace velmora::test
