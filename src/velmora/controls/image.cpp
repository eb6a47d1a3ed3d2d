// Images ("IMAGE", a bitmap static shown through the picture loader) and image-list objects
// ("IMAGELIST"), with the picture functions that measure and save pictures.
#include <commctrl.h>

#include "controlcore/control_definition.hpp"
#include "controls/family_steps.hpp"
#include "core/color.hpp"
#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/registry.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "graphics/pictures.hpp"
#include "velmora/images.hpp"
#include "windows/event_info.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

// Makes the empty static window; show_image fills it later. A size of -1 (not given) becomes 0
// here, since the picture sets the final size.
HWND create_image(HWND parent, int id, int x, int y, int width, int height, bool clickable,
                  bool mouse_events, bool invisible) {
  DWORD style = WS_CHILD | SS_BITMAP;
  // Without SS_NOTIFY a static control sends no click notifications and lets the mouse through to
  // its parent, so hover needs the style as much as clicks do.
  if (clickable || mouse_events) style |= SS_NOTIFY;
  if (!invisible) style |= WS_VISIBLE;
  const HWND h = CreateWindowExA(
      0, "Static", "", style, x, y, std::max(width, 0), std::max(height, 0), parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), program_instance(), nullptr);
  if (h && mouse_events) subclass_hover_window(h);
  return h;
}

// type_info2 holds the double-click handler, put there by define_image. Windows sends STN_CLICKED
// for the first press of a double click, so both handlers run then.
Answer image_command(Control c, WPARAM wparam, LPARAM) {
  if (HIWORD(wparam) == STN_CLICKED) run_control_event(c.on_click(), c, "");
  if (HIWORD(wparam) == STN_DBLCLK) run_control_event(c.type_info2(), c, "");
  return 0;
}

const ControlKindRegistration image_kind{ControlKind{.types = {"IMAGE"}, .command = image_command}};
const ControlKindRegistration image_list_kind{ControlKind{.types = {"IMAGELIST"}}};

// Gives 0 x 0 when the handle is not a bitmap, which add_picture then refuses as a wrong size.
SIZE bitmap_size(HBITMAP b) {
  BITMAP info{};
  return GetObjectA(b, sizeof(info), &info) ? SIZE{info.bmWidth, info.bmHeight} : SIZE{0, 0};
}

// True as soon as one pixel is not fully opaque. Only a 32-bit DIB section can say so: for other
// bitmaps bmBits is null or there is no alpha byte, and the answer is false.
bool picture_has_alpha(std::string_view picture) {
  const HBITMAP b = load_resource_image(picture);
  if (!b) return false;
  BITMAP info{};
  bool alpha = false;
  if (GetObjectA(b, sizeof(info), &info) && info.bmBitsPixel == 32 && info.bmBits) {
    const auto* pixels = static_cast<const std::uint8_t*>(info.bmBits);
    const std::size_t count = static_cast<std::size_t>(info.bmWidthBytes) * info.bmHeight;
    // Pixels lie as blue, green, red, alpha, so the alpha bytes are at 3, 7, 11 and so on; 32-bit
    // rows have no padding to step over.
    for (std::size_t i = 3; i < count && !alpha; i += 4) alpha = pixels[i] != 255;
  }
  DeleteObject(b);
  return alpha;
}

// Shows the picture of an image entry: rendered to its size, stretched, fitted or on its
// background; without STRETCH the window then takes the picture's size.
void show_image(Control c, HWND h) {
  const xb::Value alpha = c.type_record();
  // on_dbl_click holds whether an alpha option was given, not a handler. It is tested first, so
  // that the picture is not loaded just to look for alpha when none was asked for.
  const bool with_alpha = c.on_dbl_click().as_bool() && picture_has_alpha(c.picture().as_string());
  // The arguments go by position, in the meaning define_image gave the fields: requested width and
  // height, stretch, transparent, background colour or -1, adjust.
  xb::Value args[] = {handle_value(h), c.picture(),
                      c.range_min(),   c.range_max(),
                      c.value(),       c.type_info1(),
                      c.type_info3(),  c.caption(),
                      with_alpha,      alpha.is_nil() ? xb::Value(255) : alpha};
  const xb::Value bitmap = xb::call("C_SETPICTURE", xb::Args(args, 10));
  c.gdi_handle() = bitmap;
  // The window's actual size goes back into the entry, replacing the -1 of a size that was not
  // given. The rectangle is in screen coordinates, so just its differences are used.
  if (c.value().as_int() != 1) {
    RECT r{};
    GetWindowRect(h, &r);
    c.width() = r.right - r.left;
    c.height() = r.bottom - r.top;
  }
}

}  // namespace

void define_image(const ImageOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEIMAGE", caller);
  auto d = ControlDefinition::begin(CommonRequest{
      .type = "IMAGE", .name = o.name, .parent = o.parent, .row = o.row, .col = o.col});
  if (!d) return;
  // Zero and negative sizes both become -1, the mark for a size taken from the picture.
  const int width = o.width > 0 ? o.width : -1, height = o.height > 0 ? o.height : -1;
  // A value outside 0 to 255 counts as opaque: 128 stays 128, while -5 and 300 both become 255.
  const int alpha = o.alpha ? (*o.alpha < 0 || *o.alpha > 255 ? 255 : *o.alpha) : 255;
  const int id = o.dialog_id != 0 ? o.dialog_id : new_command_id();
  // A tooltip alone also makes the image clickable, because the static control sees the mouse only
  // with SS_NOTIFY.
  const bool clickable = o.on_click.given() || o.on_dbl_click.value().is_block() ||
                         o.on_context.value().is_block() || !o.tooltip.empty();
  const bool mouse = o.on_mouse_hover.value().is_block() || o.on_mouse_leave.value().is_block();
  const HWND h = create_image(d->parent_window(), id, d->col(), d->row(), width, height, clickable,
                              mouse, o.invisible);
  d->register_entry(handle_value(h), width, height, nullptr);
  const Control c = d->entry();
  c.id() = id;
  c.on_click() = o.on_click.or_empty_text();
  // The entry has general fields, reused here for image options. show_image, image_command and
  // label_events read them back under the same mapping, so a field moved here must move there too.
  c.value() = o.stretch ? 1 : 0;
  c.type_info1() = o.transparent ? 1 : 0;
  // Leave and hover handlers sit in the focus fields, where the subclass shared with labels looks
  // for them.
  c.on_lost_focus() = o.on_mouse_leave.or_empty_text();
  c.on_got_focus() = o.on_mouse_hover.or_empty_text();
  c.on_change() = o.on_context.or_empty_text();
  c.on_dbl_click() = o.alpha.has_value();
  c.type_info2() = o.on_dbl_click.or_empty_text();
  const auto back = to_color(o.back_color);
  c.type_info3() = back ? static_cast<long long>(back->ref) : -1;
  c.picture() = o.picture;
  c.range_min() = width;
  c.range_max() = height;
  c.caption() = o.adjust ? 1 : 0;
  c.tool_tip() = o.tooltip;
  c.visible() = !o.invisible;
  c.help_id() = o.help_id;
  c.gdi_handle() = 0;
  // Stays nil without an alpha option; show_image then passes 255.
  c.type_record() = o.alpha ? xb::Value(alpha) : xb::Value();
  c.cargo() = "";
  d->finish(h, o.tooltip);
  // For a dialog template the picture is left to init_dialog_image, which is handed the dialog's
  // own window.
  if (!building_dialog_template()) show_image(c, h);
  run_on_init(o.on_init, c);
}

namespace {

HIMAGELIST list_of(Control c) { return to_handle<HIMAGELIST>(c.handle()); }

// Adds a picture of `count` images side by side; a picture of another size is refused.
int add_picture(HIMAGELIST list, const std::string& picture, const std::string& mask, int width,
                int height, int count, std::optional<COLORREF> mask_colour) {
  const HBITMAP bitmap = load_picture_scaled(picture, -1, -1);
  if (!bitmap) return -1;
  const SIZE size = bitmap_size(bitmap);
  int index = -1;
  // The bitmap must fit exactly: three images of 24 x 24 need one of 72 x 24. Otherwise the index
  // stays -1.
  if (size.cx == width * count && size.cy == height) {
    if (mask_colour) {
      // Pixels of the mask colour become transparent; no mask picture is used on this path.
      index = ImageList_AddMasked(list, bitmap, *mask_colour);
    } else {
      // A mask that cannot be loaded is passed as null, and the picture is still added, without a
      // mask.
      const HBITMAP mask_bitmap = mask.empty() ? nullptr : load_picture_scaled(mask, -1, -1);
      index = ImageList_Add(list, bitmap, mask_bitmap);
      if (mask_bitmap) DeleteObject(mask_bitmap);
    }
  }
  // The image list keeps its own copy of the pixels, so the loaded bitmaps are released whether or
  // not the add worked.
  DeleteObject(bitmap);
  return index;
}

}  // namespace

void define_image_list(const ImageListOptions& o, Caller caller) {
  const ApiFrame frame("_DEFINEIMAGELIST", caller);
  std::optional<std::string> parent = o.parent;
  // Inside an open window definition that window is the parent, whatever parent was passed.
  if (slot(Slot::define_window_open).as_bool())
    parent = slot(Slot::define_form_name).to_std_string();
  auto d = ControlDefinition::begin(
      CommonRequest{.type = "IMAGELIST", .name = o.name, .parent = parent});
  if (!d) return;
  const int width = o.image_width.value_or(24), height = o.image_height.value_or(24);
  // An explicit count wins, then the number of pictures, then 10.
  const int count = o.initial_count != 0
                        ? o.initial_count
                        : (o.pictures.empty() ? 10 : static_cast<int>(o.pictures.size()));
  // The count is both the initial capacity and the step by which the list grows.
  const HIMAGELIST list =
      ImageList_Create(width, height, ILC_COLOR32 | (o.mask ? ILC_MASK : 0), count, count);
  track_resource_add(handle_value(list).as_int(), "IMAGELIST");
  d->register_entry(handle_value(list), width, height, nullptr);
  const Control c = d->entry();
  c.id() = random_control_id();
  c.value() = count;
  c.row() = 0;
  c.col() = 0;
  c.visible() = true;
  // An image list has no window, so there is no handle or tooltip to finish with; its handle field
  // holds the HIMAGELIST.
  d->finish(nullptr, "");
  // Black is the mask colour when none is given.
  const auto mask_colour =
      to_color(o.mask_color.is_nil() ? xb::Value::array({0, 0, 0}) : o.mask_color);
  for (std::size_t n = 0; n < o.pictures.size(); ++n) {
    const std::string mask = n < o.masks.size() ? o.masks[n] : std::string();
    // The colour serves only when no mask pictures were given at all. With a shorter list of
    // masks, the pictures past its end go in with no mask.
    const bool masked_by_colour = o.mask && o.masks.empty();
    if (add_picture(list, o.pictures[n], o.mask ? mask : std::string(), width, height, count,
                    masked_by_colour ? std::optional<COLORREF>(mask_colour ? mask_colour->ref : 0)
                                     : std::nullopt) < 0) {
      fatal_error("Image: " + o.pictures[n] + " is not added. Check image size.");
      return;
    }
  }
}

namespace {

// Returns the index of the new image, or -1 when the control is not in use, the picture cannot be
// loaded or its size differs from the list's image size.
long long add_image_to_list(std::string_view control, std::string_view form,
                            std::string_view picture, const std::optional<std::string>& mask) {
  const Control c = control_named(control, form);
  if (!c.in_use()) return -1;
  return add_picture(list_of(c), std::string(picture), mask.value_or(""),
                     static_cast<int>(c.width().as_int()), static_cast<int>(c.height().as_int()), 1,
                     std::nullopt);
}

// Masks by colour in every case: a colour that is not RGB is replaced by black (0), not by "no
// mask".
long long add_masked_image_to_list(std::string_view control, std::string_view form,
                                   std::string_view picture, const xb::Value& colour) {
  const Control c = control_named(control, form);
  if (!c.in_use()) return -1;
  const auto mask = is_rgb(colour) ? to_color(colour) : std::nullopt;
  return add_picture(list_of(c), std::string(picture), "", static_cast<int>(c.width().as_int()),
                     static_cast<int>(c.height().as_int()), 1, mask ? mask->ref : 0);
}

void image_list_set_bk_color(std::string_view control, std::string_view form,
                             const xb::Value& colour) {
  const Control c = control_named(control, form);
  const auto rgb = is_rgb(colour) ? to_color(colour) : std::nullopt;
  if (c.in_use()) ImageList_SetBkColor(list_of(c), rgb ? rgb->ref : 0);
}

// Repaints the parent where an image of the list's size was drawn at col, row. TRUE erases the
// background first, and UpdateWindow paints at once instead of waiting for the next WM_PAINT.
void erase_image(std::string_view control, std::string_view form, int col, int row) {
  const Control c = control_named(control, form);
  if (!c.in_use()) return;
  const HWND window = to_handle<HWND>(c.parent_handle());
  RECT r{col, row, col + static_cast<int>(c.width().as_int()),
         row + static_cast<int>(c.height().as_int())};
  InvalidateRect(window, &r, TRUE);
  UpdateWindow(window);
}

void begin_drag_image(std::string_view control, std::string_view form, int index, int col,
                      int row) {
  const Control c = control_named(control, form);
  if (!c.in_use()) return;
  slot(Slot::drag_image_form) = c.parent_handle();
  // BeginDrag must come before DragEnter, which shows the image it prepared. The hot spot 0, 0
  // puts the image's upper left corner at the pointer.
  ImageList_BeginDrag(list_of(c), index, 0, 0);
  ImageList_DragEnter(to_handle<HWND>(c.parent_handle()), col, row);
}

void init_dialog_image(std::string_view, HWND h, int index) {
  const Control c(index);
  if (!c.in_use()) return;
  show_image(c, h);
  // Last, because show_image reads the entry and writes the bitmap and size into it.
  free_entry_for_template(c);
}

// Takes a bitmap handle or a picture name and returns width, height and bits per pixel, or 0, 0, 4
// when there is no bitmap. A handle stays the caller's; only a bitmap loaded here is deleted.
xb::Value bmp_size(const xb::Value& picture) {
  HBITMAP bitmap = picture.is_number() ? to_handle<HBITMAP>(picture) : nullptr;
  bool own = false;
  if (!bitmap && picture.is_string()) {
    bitmap = load_resource_image(picture.as_string());
    if (!bitmap) bitmap = load_picture_scaled(picture.as_string(), -1, -1);
    own = bitmap != nullptr;
  }
  BITMAP info{};
  xb::Value result = xb::Value::array({0, 0, 4});
  if (bitmap && GetObjectA(bitmap, sizeof(info), &info))
    result = xb::Value::array({info.bmWidth, info.bmHeight, info.bmBitsPixel});
  if (own) DeleteObject(bitmap);
  return result;
}

// Arguments: bitmap handle or picture name, file name, type (default "bmp"), quality (default
// 100), and an optional array of width and height, without which the bitmap's own size is used.
bool save_image(xb::Args a) {
  HBITMAP bitmap = a[0].is_number() ? to_handle<HBITMAP>(a[0]) : nullptr;
  bool own = false;
  if (!bitmap && a[0].is_string()) {
    bitmap = load_picture_scaled(a[0].as_string(), -1, -1);
    own = bitmap != nullptr;
  }
  // A number may be a handle of another kind, or none at all; these are refused before anything is
  // written.
  if (!bitmap || GetObjectType(bitmap) != OBJ_BITMAP) return false;
  const std::string type = a[2].is_string() ? xb::lower(a[2].as_string()) : "bmp";
  const int quality = a[3].is_number() ? static_cast<int>(a[3].as_int()) : 100;
  SIZE size = bitmap_size(bitmap);
  if (const xb::ArrayData* s = a[4].array_data(); s && s->items.size() >= 2)
    size = {static_cast<LONG>(s->items[0].as_int()), static_cast<LONG>(s->items[1].as_int())};
  // The type becomes a MIME name: "PNG" gives "image/png", and "jpg" must turn into "image/jpeg".
  const bool saved = save_bitmap_to_file(
      bitmap, a[1].to_std_string(), static_cast<int>(size.cx), static_cast<int>(size.cy),
      "image/" + (type == "jpg" ? std::string("jpeg") : type), quality);
  if (own) DeleteObject(bitmap);
  return saved;
}

}  // namespace

const xb::Exports image_exports{
    definer<define_image>("_DEFINEIMAGE"),
    definer<define_image_list>("_DEFINEIMAGELIST"),
    xb::function<init_dialog_image>("INITDIALOGIMAGE"),
    xb::function<add_image_to_list>("_ADDIMAGETOIMAGELIST"),
    xb::function<add_masked_image_to_list>("_ADDIMAGEMASKEDTOIMAGELIST"),
    xb::function<image_list_set_bk_color>("_IMAGELISTSETBKCOLOR"),
    xb::function<erase_image>("_ERASEIMAGE"),
    xb::function<begin_drag_image>("_BEGINDRAGIMAGE"),
    xb::function<bmp_size>("BMPSIZE"),
    xb::raw("HASALPHA",
            [](xb::Args a) {
              return xb::Value(a[0].is_string() && picture_has_alpha(a[0].as_string()));
            }),
    xb::raw("QVL_SAVEIMAGE", [](xb::Args a) { return xb::Value(save_image(a)); }),
};

}  // namespace velmora
