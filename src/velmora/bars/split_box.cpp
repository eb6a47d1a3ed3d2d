#include "bars/split_box.hpp"

#include <commctrl.h>

#include "core/control_registry.hpp"
#include "core/fatal.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "windows/form_hooks.hpp"
#include "xbase/exports.hpp"

namespace velmora {

HWND create_split_box(HWND parent, bool bottom, bool vertical) {
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_COOL_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                RBS_BANDBORDERS | RBS_FIXEDORDER;
  if (bottom) style |= CCS_BOTTOM;
  if (vertical) style |= CCS_VERT;
  HWND box = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME, REBARCLASSNAMEA, nullptr,
                             style, 0, 0, 0, 0, parent, nullptr, program_instance(), nullptr);
  REBARINFO info{};
  info.cbSize = sizeof info;
  SendMessageA(box, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
  return box;
}

void add_split_box_band(HWND child, HWND split_box, int width, bool new_row,
                        const std::string& caption, int min_width, int min_height, bool vertical,
                        int ideal_size) {
  RECT r{};
  GetWindowRect(child, &r);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  std::string text = caption;
  REBARBANDINFOA band{};
  band.cbSize = sizeof band;
  band.fMask = RBBIM_STYLE | RBBIM_TEXT | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
  band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS | RBBS_USECHEVRON;
  if (new_row) band.fStyle |= RBBS_BREAK;
  band.lpText = text.data();
  band.hwndChild = child;
  if (ideal_size != 0) band.fMask |= RBBIM_IDEALSIZE;
  if (!vertical) {
    band.cyMinChild = static_cast<UINT>(min_height != 0 ? min_height : h);
    band.cx = static_cast<UINT>(width);
    if (ideal_size != 0) {
      band.cxIdeal = static_cast<UINT>(min_width);
      band.cxMinChild = static_cast<UINT>(ideal_size);
    } else {
      band.cxMinChild = static_cast<UINT>(min_width);
    }
  } else if (min_width != 0 || min_height != 0) {
    band.cyMinChild = static_cast<UINT>(min_width);
    band.cx = static_cast<UINT>(min_height != 0 ? min_height : h);
    if (ideal_size != 0) {
      band.cxIdeal = static_cast<UINT>(min_height != 0 ? min_height : h);
      band.cxMinChild = static_cast<UINT>(ideal_size);
    } else {
      band.cxMinChild = static_cast<UINT>(min_height != 0 ? min_height : h);
    }
  } else {
    band.cxMinChild = 0;
    band.cyMinChild = static_cast<UINT>(w);
    band.cx = static_cast<UINT>(h);
  }
  SendMessageA(split_box, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}

namespace {

HWND define_split_box(const xb::Value& form, bool bottom, bool vertical) {
  std::string name = form.to_std_string();
  if (slot(Slot::define_window_open).as_bool()) name = slot(Slot::define_form_name).to_std_string();
  if (slot(Slot::tab_defining).as_bool())
    return fatal_error("SPLITBOX cannot be defined inside Tab control."), nullptr;
  const Form f = form_named(name);
  if (!f.in_use()) return fatal_error("Window: " + name + " is not defined."), nullptr;
  if (f.type().as_string() == "X")
    return fatal_error("SplitBox cannot be defined inside SplitChild Windows."), nullptr;
  if (slot(Slot::split_box_defining).as_bool())
    return fatal_error("SplitBox controls cannot be nested."), nullptr;
  slot(Slot::split_box_vertical) = vertical;
  slot(Slot::split_box_defining) = true;
  slot(Slot::split_box_form_name) = name;
  HWND box = create_split_box(to_handle<HWND>(f.handle()), bottom, vertical);
  f.split_box() = handle_value(box);
  return box;
}

void end_split_box() {
  slot(Slot::last_band_type) = "TOOLBAR";
  slot(Slot::split_box_defining) = false;
}

void add_split_box_item(HWND child, HWND split_box, int width, bool new_row,
                        std::string_view caption, int min_width, int min_height, bool vertical,
                        int ideal_size) {
  add_split_box_band(child, split_box, width, new_row, std::string(caption), min_width, min_height,
                     vertical, ideal_size);
}

// A split child's band, and the band count after it.
int add_split_child_band(HWND child, HWND split_box, int width, bool new_row,
                         const std::string& caption, bool vertical) {
  add_split_box_band(child, split_box, width, new_row, caption, 0, 0, vertical, 0);
  return static_cast<int>(SendMessageA(split_box, RB_GETBANDCOUNT, 0, 0));
}

const bool hooked = [] {
  form_hooks().add_split_child_band = add_split_child_band;
  return true;
}();

}  // namespace

const xb::Exports split_box_exports{
    xb::function<define_split_box>("_DEFINESPLITBOX"),
    xb::function<end_split_box>("_ENDSPLITBOX"),
    xb::function<create_split_box>("INITSPLITBOX"),
    xb::function<add_split_box_item>("ADDSPLITBOXITEM"),
};

}  // namespace velmora
