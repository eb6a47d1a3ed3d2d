// Plain windows for the rig's own tests and for fixtures.
#include <stdexcept>
#include <vector>

#include "velmora/test/support.hpp"

namespace velmora::test {
namespace {

constexpr char window_class[] = "VelmoraTestWindow";

// Registers the class once per process. Its procedure is the system's default one; the constructor
// puts window_procedure in place window by window.
void register_class() {
  static const bool registered = [] {
    WNDCLASSEXA description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = DefWindowProcA;
    description.hInstance = GetModuleHandleA(nullptr);
    description.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    description.lpszClassName = window_class;
    return RegisterClassExA(&description) != 0;
  }();
  if (!registered) throw std::runtime_error("the test window class could not be registered");
}

}  // namespace

// Width and height are those of the client area; AdjustWindowRect grows the rectangle by the
// frame, which moves its left and top below 0, hence the subtractions. The procedure can already
// run before the constructor returns, so whatever it captures must be initialised first.
TestWindow::TestWindow(int width, int height, Procedure procedure)
    : procedure_(std::move(procedure)) {
  register_class();
  RECT frame{0, 0, width, height};
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  AdjustWindowRect(&frame, style, FALSE);
  handle_ = CreateWindowExA(0, window_class, "Velmora test", style, 40, 40,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  if (!handle_) throw std::runtime_error("the test window could not be created");
  // The pointer is stored before the procedure is exchanged, so window_procedure finds its object
  // from the first message on. The messages of the creation itself went to the default procedure.
  // As the address is kept, the object must stay where it is.
  SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrA(handle_, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(&TestWindow::window_procedure));
  ShowWindow(handle_, SW_SHOW);
  SetForegroundWindow(handle_);
  // Sends WM_PAINT directly if something needs painting, without waiting for the queue to run
  // empty.
  UpdateWindow(handle_);
  pump_pending();
}

TestWindow::~TestWindow() {
  // Destroyed while procedure_ is still alive, because the window's last messages go through it.
  DestroyWindow(handle_);
  pump_pending();
}

// The bounds are edges in client coordinates, not a size: {10, 50, 340, 74} gives a control 330
// wide and 24 high. The id travels in the menu parameter, as Windows has it for child windows.
HWND TestWindow::add_child(const char* child_class, const char* text, DWORD style, RECT bounds,
                           int id) {
  HWND child = CreateWindowExA(0, child_class, text, WS_CHILD | WS_VISIBLE | style, bounds.left,
                               bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                               handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
  if (!child) throw std::runtime_error(std::string("cannot create a ") + child_class);
  // A stock font needs no deleting, so nobody has to own it.
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  return child;
}

LRESULT CALLBACK TestWindow::window_procedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  LRESULT result = 0;
  // True from the procedure means that the message is handled and result is the reply; false
  // passes it to the default handling.
  if (self && self->procedure_ && self->procedure_(window, message, wparam, lparam, result)) {
    return result;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// Sends the messages itself because GetWindowText cannot read a control of another process. The
// buffer has one place more for the closing null, which the returned count leaves out.
std::string window_text(HWND window) {
  const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  const auto copied =
      SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  return std::string(text.data(), static_cast<std::size_t>(copied));
}

}  // namespace velmora::test
