// An MDI frame with a split box and a status bar: children made with Ctrl+N, tiled, Tab inside
// a child, a child that refuses to close, the client kept between the bars, a modal form after.
#include "forms_fixture.hpp"

#include <commctrl.h>

#include "bars/split_box.hpp"
#include "windows/form_lookup.hpp"
#include "windows/hot_keys.hpp"
#include "xbase/array.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Edit boxes and a status bar of families the test stands in for.
const ControlKindRegistration test_edit_kind{ControlKind{.types = {"TESTEDIT"}}};
const ControlKindRegistration test_bar_kind{ControlKind{
    .types = {"TESTBAR"},
    .form_sized = [](Control c) { SendMessageA(first_window(c), WM_SIZE, 0, 0); },
}};

Control register_window(std::string_view type, std::string_view name, HWND hwnd, HWND parent) {
  const Control c = Control::allocate();
  c.deleted() = false;
  c.type() = type;
  c.name() = name;
  c.handle() = handle_value(hwnd);
  c.parent_handle() = handle_value(parent);
  c.id() = GetDlgCtrlID(hwnd);
  c.container_row() = -1;
  c.container_col() = -1;
  c.visible() = true;
  c.enabled() = true;
  return c;
}

class Mdi : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    define_window({.name = "Frame",
                   .title = "Frame",
                   .col = 10,
                   .row = 10,
                   .width = 700,
                   .height = 500,
                   .main = true,
                   .mdi = true});
    set_hot_key_by_name(xb::Value("Frame"), xb::Value("CTRL+N"),
                        xb::Block([this] { new_child(); }));
    end_window();
    const HWND frame = form_window("Frame");
    // A band with a toolbar at the top, a status bar at the bottom.
    xb::call("_DEFINESPLITBOX", "Frame", false, false);
    toolbar_ =
        CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                        WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN, 0,
                        0, 200, 30, frame, nullptr, nullptr, nullptr);
    add_split_box_band(toolbar_, to_handle<HWND>(form_named("Frame").split_box()), 200, false, "");
    xb::call("_ENDSPLITBOX");
    status_ = CreateWindowExA(0, STATUSCLASSNAMEA, "ready", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                              frame, nullptr, nullptr, nullptr);
    register_window("TESTBAR", "StatusBar", status_, frame);
    slot(Slot::message_bar) = handle_value(status_);
    activate_window({"Frame"}, true);
  }

  void new_child() {
    ++made_;
    const bool refuses = made_ == 2;
    define_mdi_child_window(
        {.name = "Doc",
         .title = "Doc " + std::to_string(made_),
         .on_interactive_close = refuses ? Action(xb::Block([] { return false; })) : Action()});
    const HWND child = form_window(slot(Slot::define_form_name).as_string());
    for (int i = 0; i < 2; ++i) {
      const HWND edit = CreateWindowExA(
          WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10 + 40 * i, 150,
          24, child, reinterpret_cast<HMENU>(static_cast<INT_PTR>(2000 + made_ * 10 + i)), nullptr,
          nullptr);
      register_window("TESTEDIT", "Edit" + std::to_string(i), edit, child);
    }
    end_window();
  }

  static std::vector<HWND> children() {
    std::vector<HWND> list;
    const HWND client = to_handle<HWND>(slot(Slot::mdi_client));
    for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) list.push_back(h);
    return list;
  }

  HWND toolbar_ = nullptr;
  HWND status_ = nullptr;
  int made_ = 0;
};

TEST_F(Mdi, ChildrenMadeByKeysTiledTabbedClosedAndTheClientBetweenTheBars) {
  const HWND frame = form_window("Frame");
  ASSERT_TRUE(run_until([&] { return in_front(frame); }));
  for (int i = 1; i <= 3; ++i) {
    send_keys({VK_CONTROL, 'N'});
    ASSERT_TRUE(run_until([&] { return made_ == i; })) << "child " << i;
  }
  ASSERT_EQ(children().size(), 3u);
  EXPECT_EQ(xb::call("GETFORMNAME", "").as_string(), "Doc_3");
  // Tiled vertically the children lie side by side.
  xb::call("_MDIWINDOWSTILE", true);
  std::vector<RECT> rects;
  for (HWND h : children()) {
    RECT r{};
    GetWindowRect(h, &r);
    rects.push_back(r);
  }
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      RECT both{};
      EXPECT_FALSE(IntersectRect(&both, &rects[i], &rects[j])) << i << " and " << j;
    }
  // Tab moves inside the active child.
  const HWND child = active_mdi_child();
  const HWND first = first_window(control_named("Edit0", mdi_child_form_name(child)));
  const HWND second = first_window(control_named("Edit1", mdi_child_form_name(child)));
  SetFocus(first);
  ASSERT_TRUE(run_until([&] { return GetFocus() == first; }));
  send_keys({VK_TAB});
  EXPECT_TRUE(run_until([&] { return GetFocus() == second; }));
  // The second child refuses to close; the others close and end no loop.
  const HWND refusing = form_window("Doc_2");
  SendMessageA(refusing, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(refusing));
  xb::call("_MDICHILDCLOSEALL");
  EXPECT_TRUE(run_until([&] { return children().size() == 1; }));
  EXPECT_TRUE(IsWindow(refusing));
  EXPECT_FALSE(form_named("Doc_1").in_use());
  // Sized anew, the frame keeps its client between the split box and the status bar.
  MoveWindow(frame, 10, 10, 600, 420, TRUE);
  run_until([] { return false; }, std::chrono::milliseconds(50));
  RECT client{}, box{}, status{};
  const HWND mdi_client = to_handle<HWND>(slot(Slot::mdi_client));
  GetWindowRect(mdi_client, &client);
  GetWindowRect(to_handle<HWND>(form_named("Frame").split_box()), &box);
  GetWindowRect(status_, &status);
  EXPECT_EQ(client.top, box.bottom);
  EXPECT_EQ(client.bottom, status.top);
  RECT frame_client{};
  GetClientRect(frame, &frame_client);
  MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&frame_client), 2);
  EXPECT_EQ(status.bottom, frame_client.bottom);
  // A modal form still opens over all of it.
  bool shown = false;
  const Script script(
      {{[] { return visible_and_enabled(to_handle<HWND>(form_named("Ask").handle())); },
        [&] {
          shown = true;
          send_keys({VK_MENU, VK_F4});
        }}});
  define_modal_window({.name = "Ask", .title = "Ask", .width = 250, .height = 120});
  end_window();
  activate_window({"Ask"});
  EXPECT_TRUE(shown);
  EXPECT_FALSE(script.gave_up());
  EXPECT_FALSE(form_named("Ask").in_use());
  EXPECT_TRUE(IsWindowEnabled(frame));
  test::save_screenshot("mdi.png", frame);
}

}  // namespace
}  // namespace velmora
