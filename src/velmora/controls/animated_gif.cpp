// Animated GIFs ("ANIGIF"): the file is split into one GIF per frame in the process's own
// folder, a picture window shows one frame at a time, and a timer of the form advances the
// frames with each frame's own delay. The player is an object of the class TGIF.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/gif_blocks.hpp"
#include "controls/private_files.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/native_init.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "windows/hot_keys.hpp"
#include "windows/message_loop.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/class.hpp"
#include "xbase/exports.hpp"
#include "xbase/files.hpp"

namespace velmora {
namespace {

const xb::Class& gif_class();

xb::Value& ivar(const xb::Value& self, std::string_view name) {
  static xb::Value none;
  xb::ObjectData* o = self.object_data();
  if (!o) return none = xb::Value();
  const std::size_t at = o->cls().slot(name);
  return at == xb::Class::npos ? (none = xb::Value()) : o->ivars[at];
}

std::string text_of(const xb::Value& self, std::string_view name) {
  return ivar(self, name).to_std_string();
}

// --- the picture window ---------------------------------------------------------------------

// A frame file drawn to the window's size on its background colour.
HBITMAP frame_bitmap(const std::string& file, int width, int height, COLORREF background) {
  const std::wstring wide(file.begin(), file.end());
  void* image = nullptr;
  if (gdip_create_bitmap_from_file(wide.c_str(), &image) != 0 || !image) return nullptr;
  HBITMAP natural = nullptr;
  gdip_create_hbitmap_from_bitmap(image, &natural,
                                  0xFF000000 | (GetRValue(background) << 16) |
                                      (GetGValue(background) << 8) | GetBValue(background));
  gdip_dispose_image(image);
  if (!natural) return nullptr;
  BITMAP info{};
  GetObject(natural, sizeof info, &info);
  const HDC screen = GetDC(nullptr);
  const HBITMAP sized = CreateCompatibleBitmap(screen, std::max(1, width), std::max(1, height));
  const HDC from = CreateCompatibleDC(screen);
  const HDC to = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  const HGDIOBJ old_from = SelectObject(from, natural);
  const HGDIOBJ old_to = SelectObject(to, sized);
  SetStretchBltMode(to, COLORONCOLOR);
  StretchBlt(to, 0, 0, width, height, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(from, old_from);
  SelectObject(to, old_to);
  DeleteDC(from);
  DeleteDC(to);
  DeleteObject(natural);
  return sized;
}

void show_picture(HWND window, const std::string& file, COLORREF background) {
  RECT r{};
  GetClientRect(window, &r);
  const HBITMAP bitmap = file.empty() ? nullptr : frame_bitmap(file, r.right, r.bottom, background);
  const auto old = reinterpret_cast<HBITMAP>(
      SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  if (old && old != bitmap) DeleteObject(old);
}

Control gif_entry(const xb::Value& self) {
  return control_named(text_of(self, "CCONTROLNAME"), text_of(self, "CPARENTNAME"));
}

HWND picture_of(const xb::Value& self) {
  const Control c = gif_entry(self);
  return c.in_use() ? to_handle<HWND>(c.handle()) : nullptr;
}

COLORREF background_of(const xb::Value& self) {
  const Control c = gif_entry(self);
  const auto color = c.in_use() ? to_color(c.back_color()) : std::nullopt;
  return color ? color->ref : GetSysColor(COLOR_BTNFACE);
}

// --- splitting ------------------------------------------------------------------------------

bool read_from_stream(std::string_view file, xb::Ref data) {
  const auto bytes = xb::read_file(file);
  if (!bytes || bytes->empty()) return false;
  data.set(xb::Value(*bytes));
  return true;
}

int frame_delay(std::string_view block, std::optional<int> multiplier) {
  return gif_frame_delay(block, multiplier.value_or(10));
}

int next_load_number() {
  static int loads = 0;
  return ++loads;
}

std::string frame_name(const std::string& file, int load, std::size_t frame) {
  char number[8];
  std::snprintf(number, sizeof number, "%04u", static_cast<unsigned>(frame % 10000));
  return private_folder() + std::filesystem::path(file).stem().string() + "_frame_" +
         std::to_string(load) + "_" + number + ".gif";
}

void erase_files(const xb::Value& list) {
  if (const auto files = xb::Array::of(list))
    for (const xb::Value& f : *files)
      if (f.is_string() && !f.as_string().empty()) DeleteFileA(f.to_std_string().c_str());
}

// LOADGIF: one file a frame; a frame that cannot be written ends the load with .F. (and the
// frames written so far are erased again).
bool load_gif(std::string_view file, xb::Ref frames, xb::Ref, const xb::Value& gif) {
  const int load = next_load_number();
  xb::Array delays;
  ivar(gif, "ADELAY") = delays.value();
  const auto bytes = xb::read_file(file);
  if (!bytes || bytes->empty()) return false;
  const auto split = split_gif(*bytes);
  if (!split) return false;
  const int multiplier =
      ivar(gif, "NDELAY").is_number() ? static_cast<int>(ivar(gif, "NDELAY").as_int()) : 10;
  xb::Array names;
  std::string bytes_of_frame;
  for (std::size_t f = 0; f < split->frames.size(); ++f) {
    const std::string name = frame_name(std::string(file), load, f + 1);
    gif_frame_file(*split, f, bytes_of_frame);
    if (!write_private_file(name, bytes_of_frame)) {
      erase_files(names.value());
      return false;
    }
    names.push_back(xb::Value(name));
    delays.push_back(split->frames[f].delay * multiplier);
    do_events();
  }
  frames.set(names.value());
  return true;
}

// --- the timer ------------------------------------------------------------------------------

Control timer_of(const xb::Value& self) {
  return control_named(text_of(self, "CTIMER"), text_of(self, "CPARENTNAME"));
}

void set_timer(Control timer, bool enabled, std::optional<int> interval = std::nullopt) {
  if (!timer.in_use()) return;
  const HWND form = to_handle<HWND>(timer.parent_handle());
  const auto id = static_cast<UINT_PTR>(timer.id().as_int());
  if (interval) timer.value() = *interval;
  timer.enabled() = enabled;
  if (enabled)
    SetTimer(form, id, static_cast<UINT>(std::max<long long>(1, timer.value().as_int())), nullptr);
  else
    KillTimer(form, id);
}

int total_frames(const xb::Value& self) {
  const auto frames = xb::Array::of(ivar(self, "APICTDATA"));
  return frames ? static_cast<int>(frames->size()) : 0;
}

int delay_of(const xb::Value& self, int frame) {
  const auto delays = xb::Array::of(ivar(self, "ADELAY"));
  return delays ? static_cast<int>(delays->item(static_cast<std::size_t>(frame)).as_int()) : 0;
}

void show_frame(const xb::Value& self, int frame) {
  const auto frames = xb::Array::of(ivar(self, "APICTDATA"));
  if (!frames) return;
  ivar(self, "NCURRENTFRAME") = frame;
  if (const HWND w = picture_of(self))
    show_picture(w, frames->item(static_cast<std::size_t>(frame)).to_std_string(),
                 background_of(self));
}

// The timer is made when there is more than one frame and none exists yet.
void ensure_timer(const xb::Value& self) {
  if (total_frames(self) <= 1 || timer_of(self).in_use()) return;
  define_timer(text_of(self, "CTIMER"), ivar(self, "CPARENTNAME"), std::max(1, delay_of(self, 1)),
               xb::Block([player = self] { xb::send(player, "PLAYGIF"); }).value(), false);
}

// --- the methods ----------------------------------------------------------------------------

xb::Value gif_play_gif(const xb::Value& self) {
  int next = static_cast<int>(ivar(self, "NCURRENTFRAME").as_int()) + 1;
  if (next > total_frames(self)) next = 1;
  show_frame(self, next);
  set_timer(timer_of(self), true, std::max(1, delay_of(self, next)));
  return {};
}

xb::Value gif_play(const xb::Value& self) {
  if (total_frames(self) > 1) set_timer(timer_of(self), true);
  return {};
}

xb::Value gif_stop(const xb::Value& self) {
  if (total_frames(self) > 1) set_timer(timer_of(self), false);
  return {};
}

bool gif_is_running(const xb::Value& self) {
  const Control t = timer_of(self);
  return total_frames(self) > 1 && t.in_use() && t.enabled().as_bool();
}

xb::Value gif_update(const xb::Value& self) {
  const Control c = gif_entry(self);
  if (!c.in_use()) return {};
  MoveWindow(to_handle<HWND>(c.handle()), static_cast<int>(c.col().as_int()),
             static_cast<int>(c.row().as_int()), static_cast<int>(c.width().as_int()),
             static_cast<int>(c.height().as_int()), TRUE);
  show_frame(self, static_cast<int>(std::max<long long>(1, ivar(self, "NCURRENTFRAME").as_int())));
  return {};
}

// A resource GIF is extracted again, and the new frames are loaded before the old ones go.
xb::Value gif_restart(const xb::Value& self) {
  gif_stop(self);
  const Control c = gif_entry(self);
  std::string file = text_of(self, "CFILENAME");
  std::string extracted;
  if (c.in_use() && c.picture().is_string() && !c.picture().as_string().empty()) {
    const xb::Value data = resource_to_string(c.picture(), "GIF");
    if (data.is_string()) extracted = new_private_file("resource", "gif", data.as_string());
    if (!extracted.empty()) file = extracted;
  }
  const xb::Value old = ivar(self, "APICTDATA");
  xb::Value frames = xb::make_reference();
  xb::Value unused = xb::make_reference();
  xb::Value args[4] = {xb::Value(file), frames, unused, self};
  const bool loaded =
      load_gif(file, xb::Ref(xb::Args(args, 4), 1), xb::Ref(xb::Args(args, 4), 2), self);
  if (!extracted.empty()) DeleteFileA(extracted.c_str());
  if (!loaded) return false;
  erase_files(old);
  ivar(self, "APICTDATA") = frames.deref();
  ivar(self, "NTOTALFRAMES") = total_frames(self);
  show_frame(self, 1);
  ensure_timer(self);
  gif_update(self);
  gif_play(self);
  return true;
}

xb::Value gif_end(const xb::Value& self) {
  gif_stop(self);
  erase_files(ivar(self, "APICTDATA"));
  ivar(self, "APICTDATA") = xb::Value::array();
  if (const Control t = timer_of(self); t.in_use()) release_control(t);
  return {};
}

std::string random_suffix() { return std::to_string(random_control_id()); }

xb::Value gif_new(const xb::Value& self, xb::Args a) {
  const std::string file = a[0].to_std_string();
  auto n = [&](std::size_t i, int fallback) {
    return a.has(i) ? static_cast<int>(a[i].as_int()) : fallback;
  };
  const std::string suffix = random_suffix();
  const std::string control = a[7].to_std_string();
  const std::string parent =
      a.has(8) ? a[8].to_std_string() : slot(Slot::define_form_name).to_std_string();
  ivar(self, "HGIF") = control + suffix;
  ivar(self, "CFILENAME") = file;
  ivar(self, "CPARENTNAME") = parent;
  ivar(self, "CCONTROLNAME") = control;
  ivar(self, "NDELAY") = n(5, 10);
  ivar(self, "CTIMER") = "tgif_tmr_" + suffix;
  xb::Value frames = xb::make_reference();
  xb::Value unused = xb::make_reference();
  xb::Value args[4] = {xb::Value(file), frames, unused, self};
  if (load_gif(file, xb::Ref(xb::Args(args, 4), 1), xb::Ref(xb::Args(args, 4), 2), self))
    ivar(self, "APICTDATA") = frames.deref();
  else
    ivar(self, "APICTDATA") = xb::Value::array({""});
  ivar(self, "NTOTALFRAMES") = total_frames(self);
  ivar(self, "NCURRENTFRAME") = 1;
  // One frame (or none): the picture is the GIF itself.
  if (const HWND w = picture_of(self)) {
    if (total_frames(self) > 1)
      show_frame(self, 1);
    else
      show_picture(w, file, background_of(self));
  }
  ensure_timer(self);
  return self;
}

const xb::Class& gif_class() {
  static const xb::Class& c = xb::ClassBuilder("TGIF")
                                  .data("HGIF", "")
                                  .data("CFILENAME", "")
                                  .data("CPARENTNAME", "")
                                  .data("CCONTROLNAME", "")
                                  .data("APICTDATA", [] { return xb::Value::array(); })
                                  .data("AIMAGEDATA", [] { return xb::Value::array(); })
                                  .data("NTOTALFRAMES", xb::Value(0))
                                  .data("NCURRENTFRAME", xb::Value(0))
                                  .data("NDELAY", xb::Value(10))
                                  .data("ADELAY", [] { return xb::Value::array(); })
                                  .data("CTIMER", "")
                                  .method("NEW", gif_new)
                                  .method<gif_play_gif>("PLAYGIF")
                                  .method<gif_play>("PLAY")
                                  .method<gif_update>("UPDATE")
                                  .method<gif_stop>("STOP")
                                  .method<gif_restart>("RESTARTGIF")
                                  .method<gif_restart>("RESTART")
                                  .method<gif_is_running>("ISRUNNING")
                                  .method<gif_end>("END")
                                  .build();
  return c;
}

// Releasing the control's entry ends its player: frames, timer and picture go.
void erase_gif(Control c) {
  const xb::Value gif = c.id();
  if (gif.is_object()) gif_end(gif);
  const auto old = reinterpret_cast<HBITMAP>(
      SendMessageA(to_handle<HWND>(c.handle()), STM_SETIMAGE, IMAGE_BITMAP, 0));
  if (old) DeleteObject(old);
}

const ControlKindRegistration gif_kind{ControlKind{.types = {"ANIGIF"}, .erase = erase_gif}};

}  // namespace

/// DEFINE ANIGIF: defines an animated GIF and answers its player.
xb::Value define_ani_gif(std::string_view name, const std::optional<std::string>& parent,
                         const xb::Value& picture, int row, int col, std::optional<int> width,
                         std::optional<int> height, std::optional<int> delay,
                         const xb::Value& back_color) {
  const std::string form = slot(Slot::define_window_open).as_bool()
                               ? slot(Slot::define_form_name).to_std_string()
                               : parent.value_or("");
  const Form f = form_named(form);
  if (!f.in_use()) return fatal_error("Window: " + form + " is not defined.");
  if (is_control_defined(name, form))
    return fatal_error("Control: " + std::string(name) + " Of " + form + " Already defined.");
  if (!picture.is_string())
    return fatal_error("Control: " + std::string(name) + " Of " + form +
                       " PICTURE Property Invalid Type.");
  if (picture.as_string().empty())
    return fatal_error("Control: " + std::string(name) + " Of " + form +
                       " PICTURE Can't Be Empty.");
  std::string file = picture.to_std_string();
  std::string resource;
  std::string extracted;
  if (!std::filesystem::exists(file)) {
    const xb::Value data = resource_to_string(picture, "GIF");
    if (data.is_string() && !data.as_string().empty())
      extracted = new_private_file("resource", "gif", data.as_string());
    if (!extracted.empty()) {
      resource = file;
      file = extracted;
    }
  }
  const int w = width.value_or(100), h = height.value_or(100);
  const HWND window =
      CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_BITMAP, col, row, w, h,
                      to_handle<HWND>(f.handle()), nullptr, GetModuleHandleA(nullptr), nullptr);
  const Control c = Control::allocate();
  names_list_set(control_key(form, name), c.index());
  c.deleted() = false;
  c.type() = "ANIGIF";
  c.name() = std::string(name);
  c.handle() = handle_value(window);
  c.parent_handle() = f.handle();
  c.value() = 0;
  c.back_color() = back_color;
  c.row() = row;
  c.col() = col;
  c.width() = w;
  c.height() = h;
  c.type_info3() = delay.value_or(10);
  c.container_row() = -1;
  c.container_col() = -1;
  c.picture() = resource;
  c.caption() = file;
  c.type_record() = 0;
  c.visible() = true;
  c.enabled() = true;
  c.cargo() = "";
  const xb::Value gif = gif_class().instantiate();
  c.id() = gif;
  xb::send(gif, "NEW", xb::Value(file), row, col, h, w, delay.value_or(10), back_color,
           std::string(name), form);
  if (!extracted.empty()) DeleteFileA(extracted.c_str());
  return gif;
}

namespace {

// The named animated GIF of the form (not merely its first).
void release_ani_gif(std::string_view control, std::string_view form) {
  const Control c = control_named(control, form);
  if (!c.in_use() || c.type().as_string() != "ANIGIF") return;
  if (c.id().is_object()) gif_end(c.id());
  xb::call("_ERASEGIFDEF", std::string(form), c.index());
}

void erase_gif_definition(std::string_view form, int index) {
  if (index <= 0 || index > Control::count()) return;
  const Control c(index);
  names_list_delete(control_key(form, c.name().as_string()));
  const HWND window = to_handle<HWND>(c.handle());
  const auto old = reinterpret_cast<HBITMAP>(SendMessageA(window, STM_SETIMAGE, IMAGE_BITMAP, 0));
  if (old) DeleteObject(old);
  if (IsWindow(window)) DestroyWindow(window);
  c.free();
}

xb::Value gif_play_export(const xb::Value& gif) { return gif_play(gif); }
xb::Value gif_stop_export(const xb::Value& gif) { return gif_stop(gif); }

}  // namespace

const xb::Exports animated_gif_exports{
    xb::function<define_ani_gif>("_DEFINEANIGIF"),
    xb::function<release_ani_gif>("_RELEASEANIGIF"),
    xb::function<erase_gif_definition>("_ERASEGIFDEF"),
    xb::class_function<gif_class>("TGIF"),
    xb::function<load_gif>("LOADGIF"),
    xb::function<read_from_stream>("READFROMSTREAM"),
    xb::function<frame_delay>("GETFRAMEDELAY"),
    xb::function<gif_play_export>("GIFPLAY"),
    xb::function<gif_stop_export>("GIFSTOP"),
    xb::function<gif_is_running>("GIFISRUNNING"),
};

}  // namespace velmora
