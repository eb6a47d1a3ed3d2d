// A virtual-size form with 30 edit boxes: the wheel, the scroll bar, Tab and Shift+Tab keep
// the focused box in view; a right click after scrolling opens the form's menu at the pointer.
#include "windows/virtual_form.hpp"
#include "forms_fixture.hpp"
#include "windows/events.hpp"
#include "xbase/array.hpp"

namespace velmora {
namespace {

constexpr int boxes = 30;
constexpr int spacing = 45;

// Edit boxes of a family the test stands in for: they bring themselves into view when they get
// the focus, as every family's focus notification does.
Answer test_edit_command(Control c, WPARAM wparam, LPARAM) {
  if (HIWORD(wparam) == EN_SETFOCUS)
    bring_control_into_view(first_window(c), to_handle<HWND>(c.parent_handle()));
  return 0;
}
const ControlKindRegistration test_edit_kind{
    ControlKind{.types = {"TESTEDIT"}, .command = test_edit_command}};

class VirtualForm : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    slot(Slot::extended_navigation) = true;
    define_window({.name = "Main",
                   .title = "Virtual",
                   .col = 20,
                   .row = 20,
                   .width = 360,
                   .height = 400,
                   .main = true,
                   .virtual_height = 1500});
    end_window();
    form_ = form_named("Main");
    for (int i = 0; i < boxes; ++i) add_box(i);
    menu_ = CreatePopupMenu();
    AppendMenuA(menu_, MF_STRING, 100, "Item");
    form_.context_menu() = handle_value(menu_);
    slot(Slot::context_menu_enabled) = true;
    activate_window({"Main"}, true);
  }
  void TearDown() override { DestroyMenu(menu_); }

  void add_box(int i) {
    const HWND form = form_window("Main");
    const int row = 10 + i * spacing;
    const HWND edit = CreateWindowExA(
        WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 20, row, 200, 24, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + i)), nullptr, nullptr);
    const Control c = Control::allocate();
    c.deleted() = false;
    c.type() = "TESTEDIT";
    c.name() = "Box" + std::to_string(i);
    c.handle() = handle_value(edit);
    c.parent_handle() = handle_value(form);
    c.id() = 1000 + i;
    c.row() = row;
    c.col() = 20;
    c.width() = 200;
    c.height() = 24;
    c.container_row() = -1;
    c.container_col() = -1;
    c.visible() = true;
    c.enabled() = true;
    edits_.push_back(edit);
  }

  int position() const { return GetScrollPos(form_window("Main"), SB_VERT); }

  // Whether the window lies wholly inside the form's client area on the screen.
  static bool shown(HWND control) {
    RECT client{}, box{};
    const HWND form = GetParent(control);
    GetClientRect(form, &client);
    MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
    GetWindowRect(control, &box);
    return box.top >= client.top && box.bottom <= client.bottom;
  }

  // Every box stands at its row less the scroll position.
  bool laid_out_at(int pos) const {
    for (int i = 0; i < boxes; ++i) {
      RECT r{};
      GetWindowRect(edits_[static_cast<std::size_t>(i)], &r);
      POINT p{r.left, r.top};
      ScreenToClient(form_window("Main"), &p);
      if (p.y != 10 + i * spacing - pos) return false;
    }
    return true;
  }

  Form form_{0};
  HMENU menu_ = nullptr;
  std::vector<HWND> edits_;
};

TEST_F(VirtualForm, TabAndShiftTabKeepTheFocusedBoxInView) {
  SetFocus(edits_[0]);
  ASSERT_TRUE(run_until([&] { return test::has_focus(edits_[0]); }));
  for (int i = 1; i < boxes; ++i) {
    send_keys({VK_TAB});
    ASSERT_TRUE(run_until([&] { return GetFocus() == edits_[static_cast<std::size_t>(i)]; })) << i;
    run_until([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_TRUE(shown(edits_[static_cast<std::size_t>(i)])) << "box " << i << " at " << position();
    EXPECT_TRUE(laid_out_at(position()));
  }
  EXPECT_GT(position(), 0);
  for (int i = boxes - 2; i >= 0; --i) {
    send_keys({VK_SHIFT, VK_TAB});
    ASSERT_TRUE(run_until([&] { return GetFocus() == edits_[static_cast<std::size_t>(i)]; })) << i;
    run_until([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_TRUE(shown(edits_[static_cast<std::size_t>(i)])) << "box " << i << " at " << position();
  }
  EXPECT_TRUE(laid_out_at(position()));
}

TEST_F(VirtualForm, WheelAndScrollBarMoveTheControlsTheBarAllows) {
  SetFocus(edits_[0]);
  ASSERT_TRUE(run_until([&] { return test::has_focus(edits_[0]); }));
  const int maximum = 1500 - 400;
  // A wheel turn backward: a page down of 20.
  RECT r{};
  GetWindowRect(form_window("Main"), &r);
  SetCursorPos(r.left + 300, r.top + 200);
  mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA), 0);
  ASSERT_TRUE(run_until([&] { return position() == 20; }));
  EXPECT_TRUE(laid_out_at(20));
  // A fast backward turn is no forward one.
  mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-6 * WHEEL_DELTA), 0);
  ASSERT_TRUE(run_until([&] { return position() == 40; }));
  mouse_event(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA, 0);
  ASSERT_TRUE(run_until([&] { return position() == 20; }));
  // The thumb dragged to the end, then a line down: the controls follow the bar.
  SendMessageA(form_window("Main"), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, maximum), 0);
  EXPECT_EQ(position(), maximum);
  EXPECT_TRUE(laid_out_at(maximum));
  // Page up at the top asks for -20: the bar stays at 0, and so do the controls.
  SendMessageA(form_window("Main"), WM_VSCROLL, SB_TOP, 0);
  SendMessageA(form_window("Main"), WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(position(), 0);
  EXPECT_TRUE(laid_out_at(0));
  // After the wheel took the focused box out of view, Tab brings the next one in.
  SendMessageA(form_window("Main"), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 800), 0);
  EXPECT_FALSE(shown(edits_[0]));
  send_keys({VK_TAB});
  ASSERT_TRUE(run_until([&] { return GetFocus() == edits_[1]; }));
  run_until([] { return false; }, std::chrono::milliseconds(30));
  EXPECT_TRUE(shown(edits_[1]));
}

TEST_F(VirtualForm, ARightClickAfterScrollingOpensTheMenuAtThePointer) {
  SendMessageA(form_window("Main"), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 300), 0);
  ASSERT_EQ(position(), 300);
  // Between two boxes, on the form itself.
  POINT at{260, 100};
  ClientToScreen(form_window("Main"), &at);
  RECT menu_rect{};
  const Script script({{[] { return FindWindowA("#32768", nullptr) != nullptr; },
                        [&] {
                          GetWindowRect(FindWindowA("#32768", nullptr), &menu_rect);
                          send_keys({VK_ESCAPE});
                        }}});
  SetCursorPos(at.x, at.y);
  mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
  ASSERT_TRUE(run_until([&] { return script.done(); }));
  EXPECT_NEAR(menu_rect.left, at.x, 2);
  EXPECT_NEAR(menu_rect.top, at.y, 2);
  // The position kept for the application is in the form's own coordinates.
  EXPECT_EQ(slot(Slot::mouse_row).as_int(), at.y + 300);
  EXPECT_EQ(slot(Slot::mouse_col).as_int(), at.x);
}

}  // namespace
}  // namespace velmora
