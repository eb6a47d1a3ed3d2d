// The system's common dialogs with plain xBase results: colour, font, folder, and the open and
// save dialogs for files.
#include <windows.h>

#include <commdlg.h>
#include <shlobj.h>

#include <array>
#include <string>
#include <vector>

#include "core/color.hpp"
#include "core/win32.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"

namespace velmora {
namespace {

HWND owner_or_active(const xb::Value& owner) {
  return owner.is_nil() ? GetActiveWindow() : to_handle<HWND>(owner);
}

// --- Colour -----------------------------------------------------------------------------------

using CustomColors = std::array<COLORREF, 16>;

// The custom colours of an array: numbers, or {r, g, b} arrays; the button face for the rest.
CustomColors custom_colors(const xb::Value& given) {
  CustomColors colors;
  colors.fill(GetSysColor(COLOR_BTNFACE));
  if (const auto a = xb::Array::of(given))
    for (std::size_t i = 0; i < colors.size() && i < a->size(); ++i) {
      const xb::Value& v = (*a)[i];
      if (v.is_number()) {
        colors[i] = static_cast<COLORREF>(v.as_int());
      } else if (const auto c = array_to_color(v)) {
        colors[i] = c->ref;
      }
    }
  return colors;
}

xb::Value colors_as_arrays(const CustomColors& colors) {
  xb::Array out;
  for (COLORREF c : colors) out.push_back(color_to_array(Color{c}));
  return out;
}

// The colour chosen, or none; the custom colours as the user left them.
std::optional<COLORREF> choose_color(HWND owner, COLORREF initial, CustomColors& custom,
                                     DWORD flags) {
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = initial;
  cc.lpCustColors = custom.data();
  cc.Flags = flags;
  if (!ChooseColorA(&cc)) return std::nullopt;
  return cc.rgbResult;
}

constexpr DWORD default_color_flags = CC_ANYCOLOR | CC_FULLOPEN | CC_RGBINIT;

long long choose_color_export(xb::Args a) {
  CustomColors custom = custom_colors(a[2]);
  const DWORD flags = a[3].is_number() ? static_cast<DWORD>(a[3].as_int()) : default_color_flags;
  const auto chosen =
      choose_color(owner_or_active(a[0]), static_cast<COLORREF>(a[1].as_int()), custom, flags);
  if (a.is_reference(2)) a.assign(2, colors_as_arrays(custom));
  return chosen ? static_cast<long long>(*chosen) : -1;
}

xb::Value get_color(const xb::Value& initial, const xb::Value& custom_given,
                    const xb::Value& full_open) {
  const auto start = array_to_color(initial);
  CustomColors custom = custom_colors(custom_given);
  const DWORD flags = full_open.is_logical() && !full_open.as_bool()
                          ? CC_RGBINIT | CC_PREVENTFULLOPEN | CC_ANYCOLOR
                          : default_color_flags;
  const auto chosen = choose_color(GetActiveWindow(), start ? start->ref : 0, custom, flags);
  // The caller's array holds the custom colours afterwards, sixteen of them.
  if (const auto a = xb::Array::of(custom_given)) {
    a->resize(custom.size());
    for (std::size_t i = 0; i < custom.size(); ++i) (*a)[i] = color_to_array(Color{custom[i]});
  }
  if (!chosen) return xb::Value::array({xb::Value(), xb::Value(), xb::Value()});
  return color_to_array(Color{*chosen});
}

// --- Font -------------------------------------------------------------------------------------

struct FontChoice {
  std::string face;
  int size = 0;
  bool bold = false;
  bool italic = false;
  COLORREF color = 0;
  bool underline = false;
  bool strikeout = false;
  int charset = 0;
};

int screen_pixels_per_inch() {
  HDC dc = GetDC(GetActiveWindow());
  const int ppi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(GetActiveWindow(), dc);
  return ppi;
}

std::optional<FontChoice> choose_font(const FontChoice& start, DWORD flags) {
  const int ppi = screen_pixels_per_inch();
  LOGFONTA font{};
  // The face buffer holds 31 characters and the NUL.
  lstrcpynA(font.lfFaceName, start.face.c_str(), LF_FACESIZE);
  font.lfHeight = -MulDiv(start.size, ppi, 72);
  font.lfWeight = start.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = start.italic ? 1 : 0;
  font.lfUnderline = start.underline ? 1 : 0;
  font.lfStrikeOut = start.strikeout ? 1 : 0;
  font.lfCharSet = static_cast<BYTE>(start.charset);
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = GetActiveWindow();
  cf.lpLogFont = &font;
  cf.Flags = flags;
  cf.rgbColors = start.color;
  cf.nFontType = SCREEN_FONTTYPE;
  if (!ChooseFontA(&cf)) return std::nullopt;
  return FontChoice{.face = font.lfFaceName,
                    .size = MulDiv(std::abs(font.lfHeight), 72, ppi),
                    .bold = font.lfWeight == FW_BOLD,
                    .italic = font.lfItalic != 0,
                    .color = cf.rgbColors,
                    .underline = font.lfUnderline != 0,
                    .strikeout = font.lfStrikeOut != 0,
                    .charset = font.lfCharSet};
}

xb::Value font_array(const std::optional<FontChoice>& f, xb::Value color) {
  const FontChoice none;
  const FontChoice& c = f ? *f : none;
  return xb::Value::array(
      {c.face, c.size, c.bold, c.italic, std::move(color), c.underline, c.strikeout, c.charset});
}

constexpr DWORD default_font_flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;

xb::Value choose_font_export(xb::Args a) {
  const FontChoice start{
      .face = std::string(a[0].as_string()),
      .size = static_cast<int>(a[1].as_int()),
      .bold = a[2].as_bool(),
      .italic = a[3].as_bool(),
      .color = static_cast<COLORREF>(a[4].as_int()),
      .underline = a[5].as_bool(),
      .strikeout = a[6].as_bool(),
      .charset = a[7].is_nil() ? DEFAULT_CHARSET : static_cast<int>(a[7].as_int())};
  const DWORD flags = a[8].is_number() ? static_cast<DWORD>(a[8].as_int()) : default_font_flags;
  const auto chosen = choose_font(start, flags);
  return font_array(chosen, static_cast<long long>(chosen ? chosen->color : 0));
}

xb::Value get_font(xb::Args a) {
  const auto color = array_to_color(a[4]);
  const FontChoice start{.face = std::string(a[0].as_string()),
                         .size = static_cast<int>(a[1].as_int()),
                         .bold = a[2].as_bool(),
                         .italic = a[3].as_bool(),
                         .color = color ? color->ref : 0,
                         .underline = a[5].as_bool(),
                         .strikeout = a[6].as_bool(),
                         .charset = static_cast<int>(a[7].as_int())};
  const auto chosen = choose_font(start, default_font_flags);
  if (!chosen)
    return font_array(std::nullopt, xb::Value::array({xb::Value(), xb::Value(), xb::Value()}));
  return font_array(chosen, color_to_array(Color{chosen->color}));
}

// --- Folder -----------------------------------------------------------------------------------

struct FolderStart {
  std::string folder;
  std::string owner_title;
};

std::string path_of(LPCITEMIDLIST list) {
  char path[MAX_PATH] = {};
  return list && SHGetPathFromIDListA(list, path) ? std::string(path) : std::string();
}

int CALLBACK folder_callback(HWND dialog, UINT message, LPARAM lparam, LPARAM data) {
  const auto* start = reinterpret_cast<const FolderStart*>(data);
  switch (message) {
    case BFFM_INITIALIZED:
      if (!start->folder.empty()) {
        SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE,
                     reinterpret_cast<LPARAM>(start->folder.c_str()));
        SetWindowTextA(dialog, start->owner_title.c_str());
      }
      break;
    case BFFM_SELCHANGED:
      if (!start->folder.empty()) {
        const std::string path = path_of(reinterpret_cast<LPCITEMIDLIST>(lparam));
        SendMessageA(dialog, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path.c_str()));
      }
      break;
    case BFFM_VALIDATEFAILEDA: MessageBeep(MB_ICONERROR); return 1;  // the dialog stays open
    default: break;
  }
  return 0;
}

std::string browse_for_folder(const xb::Value& owner_given, const xb::Value& title,
                              const xb::Value& flags, const xb::Value& root,
                              const xb::Value& initial) {
  const HWND owner = owner_or_active(owner_given);
  FolderStart start{.folder = std::string(initial.as_string())};
  if (!start.folder.empty()) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(owner)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(owner, text.data(), static_cast<int>(text.size()))));
    start.owner_title = text;
  }
  LPITEMIDLIST root_list = nullptr;
  SHGetSpecialFolderLocation(
      owner, root.is_number() ? static_cast<int>(root.as_int()) : CSIDL_DRIVES, &root_list);
  const std::string caption = title.is_string() ? title.to_std_string() : "Select a Folder";
  char display[MAX_PATH] = {};
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pidlRoot = root_list;
  info.pszDisplayName = display;
  info.lpszTitle = caption.c_str();
  info.ulFlags = static_cast<UINT>(flags.as_int());
  if (!start.folder.empty()) info.ulFlags |= BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
  info.lpfn = folder_callback;
  info.lParam = reinterpret_cast<LPARAM>(&start);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  const std::string path = path_of(chosen);
  if (chosen) CoTaskMemFree(chosen);
  if (root_list) CoTaskMemFree(root_list);
  return path;
}

constexpr long long default_folder_flags = BIF_EDITBOX | BIF_VALIDATE | BIF_NEWDIALOGSTYLE;

std::string get_folder(const xb::Value& title, const xb::Value& initial, const xb::Value& flags,
                       const xb::Value& new_folder_button, const xb::Value& root) {
  long long f = flags.is_number() ? flags.as_int() : default_folder_flags;
  if (new_folder_button.is_logical() && !new_folder_button.as_bool()) f |= BIF_NONEWFOLDERBUTTON;
  return browse_for_folder(xb::Value(), title, f, root, initial);
}

std::string browse_for_folder_export(const xb::Value& root, const xb::Value& flags,
                                     const xb::Value& title, const xb::Value& initial) {
  return browse_for_folder(xb::Value(), title,
                           flags.is_number() ? flags : xb::Value(default_folder_flags), root,
                           initial);
}

// --- Files ------------------------------------------------------------------------------------

// "description NUL mask NUL ... NUL" of {description, mask} pairs.
std::string filter_text(const xb::Value& filters) {
  std::string text;
  if (const auto pairs = xb::Array::of(filters))
    for (std::size_t i = 0; i < pairs->size(); ++i)
      if (const auto pair = xb::Array::of((*pairs)[i])) {
        text += pair->item(1).as_string();
        text += '\0';
        text += pair->item(2).as_string();
        text += '\0';
      }
  text += '\0';
  return text;
}

// The room for the names a multiple choice answers.
constexpr std::size_t file_buffer_size = 64 * 1024;

xb::Value split_selection(std::string_view buffer) {
  std::vector<std::string> parts;
  while (!buffer.empty() && buffer[0] != '\0') {
    const std::size_t end = buffer.find('\0');
    parts.emplace_back(buffer.substr(0, end));
    if (end == std::string_view::npos) break;
    buffer.remove_prefix(end + 1);
  }
  xb::Array names;
  if (parts.size() == 1) names.push_back(xb::Value(parts[0]));
  if (parts.size() > 1) {
    // A drive's root already ends in its separator.
    const std::string folder = parts[0].ends_with('\\') ? parts[0] : parts[0] + "\\";
    for (std::size_t i = 1; i < parts.size(); ++i) names.push_back(xb::Value(folder + parts[i]));
  }
  return names;
}

struct FileDialog {
  std::string filters;
  std::string title;
  std::string folder;
  std::vector<char> buffer = std::vector<char>(file_buffer_size, '\0');
  OPENFILENAMEA ofn{};

  FileDialog(const xb::Value& filter_pairs, const xb::Value& caption, const xb::Value& initial,
             DWORD flags, long long filter_index)
      : filters(filter_text(filter_pairs)),
        title(caption.as_string()),
        folder(initial.as_string()) {
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetActiveWindow();
    ofn.lpstrFilter = filters.size() > 1 ? filters.c_str() : nullptr;
    ofn.nFilterIndex = static_cast<DWORD>(filter_index);
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = caption.is_string() ? title.c_str() : nullptr;
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    ofn.Flags = flags;
  }
};

xb::Value get_file(xb::Args a) {
  const bool multiple = a[3].as_bool();
  DWORD flags = OFN_EXPLORER;
  if (multiple) flags |= OFN_ALLOWMULTISELECT;
  if (a[4].as_bool()) flags |= OFN_NOCHANGEDIR;
  FileDialog d(a[0], a[1], a[2], flags, a[5].is_number() ? a[5].as_int() : 1);
  const bool chosen = GetOpenFileNameA(&d.ofn) != FALSE;
  if (a.is_reference(5)) a.assign(5, static_cast<long long>(d.ofn.nFilterIndex));
  if (!chosen) return multiple ? xb::Value(xb::Array()) : xb::Value("");
  if (!multiple) return xb::Value(std::string(d.buffer.data()));
  return split_selection(std::string_view(d.buffer.data(), d.buffer.size()));
}

xb::Value put_file(xb::Args a) {
  DWORD flags = OFN_EXPLORER;
  if (a[3].as_bool()) flags |= OFN_NOCHANGEDIR;
  if (a[6].as_bool()) flags |= OFN_OVERWRITEPROMPT;
  FileDialog d(a[0], a[1], a[2], flags, a[5].is_number() ? a[5].as_int() : 1);
  const std::string default_name(a[4].as_string());
  lstrcpynA(d.buffer.data(), default_name.c_str(), static_cast<int>(d.buffer.size()));
  d.ofn.lpstrDefExt = "";
  const bool chosen = GetSaveFileNameA(&d.ofn) != FALSE;
  if (a.is_reference(5)) a.assign(5, static_cast<long long>(d.ofn.nFilterIndex));
  return xb::Value(chosen ? std::string(d.buffer.data()) : std::string());
}

}  // namespace

const xb::Exports common_dialog_exports{
    xb::raw("CHOOSECOLOR", [](xb::Args a) { return xb::Value(choose_color_export(a)); }),
    xb::function<get_color>("GETCOLOR"),
    xb::raw("CHOOSEFONT", choose_font_export),
    xb::raw("GETFONT", get_font),
    xb::function<browse_for_folder>("C_BROWSEFORFOLDER"),
    xb::function<get_folder>("GETFOLDER"),
    xb::function<browse_for_folder_export>("BROWSEFORFOLDER"),
    xb::raw("GETFILE", get_file),
    xb::raw("PUTFILE", put_file),
};

}  // namespace velmora
