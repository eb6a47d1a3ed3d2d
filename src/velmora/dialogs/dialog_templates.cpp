#include "dialogs/dialog_templates.hpp"

#include <windows.h>

#include <cstring>
#include <string>

namespace velmora {
namespace {

// Little-endian fields appended one after the other; the words end DWORD-aligned.
class TemplateWriter {
 public:
  void word(std::uint16_t w) { append(&w, sizeof w); }
  void dword(std::uint32_t d) { append(&d, sizeof d); }
  void byte(std::uint8_t b) { append(&b, 1); }
  /// A text in UTF-16 from the ANSI code page, NUL included.
  void text(const std::string& ansi) {
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), n);
    append(wide.data(), wide.size() * sizeof(wchar_t));
  }
  void align_dword() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  std::vector<std::uint32_t> words() const {
    std::vector<std::uint32_t> out((bytes_.size() + 3) / 4, 0);
    std::memcpy(out.data(), bytes_.data(), bytes_.size());
    return out;
  }

 private:
  void append(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<std::uint8_t> bytes_;
};

// Pixels to dialog units of the system's base units.
struct Units {
  int x_base;
  int y_base;
  std::uint16_t x(const xb::Value& v) const {
    return static_cast<std::uint16_t>(MulDiv(static_cast<int>(v.as_int()), 4, x_base));
  }
  std::uint16_t y(const xb::Value& v) const {
    return static_cast<std::uint16_t>(MulDiv(static_cast<int>(v.as_int()), 8, y_base));
  }
};

const Units& base_units() {
  static const Units units = [] {
    const LONG b = GetDialogBaseUnits();
    return Units{LOWORD(b), HIWORD(b)};
  }();
  return units;
}

std::string text_of(const xb::Array& a, std::size_t n) { return a.item(n).to_std_string(); }
std::uint32_t number_of(const xb::Array& a, std::size_t n) {
  return static_cast<std::uint32_t>(a.item(n).as_int());
}

void write_item(TemplateWriter& w, const xb::Array& item, const Units& u) {
  w.align_dword();
  w.dword(number_of(item, 11));
  w.dword(number_of(item, 5));
  w.dword(number_of(item, 4));
  w.word(u.x(item.item(6)));
  w.word(u.y(item.item(7)));
  w.word(u.x(item.item(8)));
  w.word(u.y(item.item(9)));
  w.dword(number_of(item, 1) & 0xFFFFU);
  w.text(text_of(item, 3));
  w.text(text_of(item, 10));
  w.word(0);
}

}  // namespace

std::vector<std::uint32_t> dialog_template(const xb::Array& dialog, const xb::Array& items) {
  const Units& u = base_units();
  const std::uint32_t style = number_of(dialog, 4);
  TemplateWriter w;
  w.word(1);
  w.word(0xFFFF);
  w.dword(0);
  w.dword(number_of(dialog, 5));
  w.dword(style);
  w.word(static_cast<std::uint16_t>(items.size()));
  w.word(u.x(dialog.item(6)));
  w.word(u.y(dialog.item(7)));
  w.word(u.x(dialog.item(8)));
  w.word(u.y(dialog.item(9)));
  w.word(0);
  w.word(0);
  w.text(text_of(dialog, 10));
  if (style & DS_SETFONT) {
    w.word(static_cast<std::uint16_t>(dialog.item(12).as_int()));
    w.word(dialog.item(13).as_bool() ? FW_BOLD : FW_NORMAL);
    w.byte(dialog.item(14).as_bool() ? 1 : 0);
    w.byte(0);
    w.text(text_of(dialog, 11));
  }
  for (std::size_t i = 0; i < items.size(); ++i)
    if (const auto item = xb::Array::of(items[i])) write_item(w, *item, u);
  w.align_dword();
  w.word(0);
  return w.words();
}

}  // namespace velmora
