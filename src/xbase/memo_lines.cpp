// MLCOUNT and MEMOLINE: a text cut into lines of a width, wrapped at words.
#include <algorithm>

#include "xbase/exports.hpp"
#include "xbase/text.hpp"

namespace xb {
namespace {

constexpr char soft_return = static_cast<char>(0x8D);

struct Layout {
  int width;
  int tab;
  bool wrap;
};

Layout layout_of(int width, int tab, bool wrap) noexcept {
  const int w = width < 1 ? 79 : std::min(width, 65535);
  return {w, std::clamp(tab, 1, w), wrap};
}

/// One line: text[begin, end), and where the next line starts.
struct Line {
  std::size_t begin, end, next;
};

/// The length of the line end at i (CR LF, LF, or a lone CR), 0 when there is none.
std::size_t line_end_at(std::string_view text, std::size_t i) noexcept {
  if (text[i] == '\n') return 1;
  if (text[i] != '\r') return 0;
  return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

/// A soft return (0x8D LF, left by an editor's wrapping) reads as one blank.
bool soft_break_at(std::string_view text, std::size_t i) noexcept {
  return text[i] == soft_return && i + 1 < text.size() && text[i + 1] == '\n';
}

int advance(int column, char c, const Layout& l) noexcept {
  return c == '\t' ? (column / l.tab + 1) * l.tab : column + 1;
}

Line next_line(std::string_view text, std::size_t pos, const Layout& l) noexcept {
  int column = 0;
  std::size_t last_blank = std::string_view::npos;
  for (std::size_t i = pos; i < text.size(); ++i) {
    if (const std::size_t eol = line_end_at(text, i)) return {pos, i, i + eol};
    const bool blank = text[i] == ' ' || text[i] == '\t' || soft_break_at(text, i);
    const int after = advance(column, text[i], l);
    if (after > l.width) {
      if (!l.wrap) {
        std::size_t j = i;
        while (j < text.size() && !line_end_at(text, j)) ++j;
        return {pos, i, j < text.size() ? j + line_end_at(text, j) : j};
      }
      if (blank) return {pos, i, i + (soft_break_at(text, i) ? 2 : 1)};
      if (last_blank != std::string_view::npos)
        return {pos, last_blank, last_blank + (soft_break_at(text, last_blank) ? 2 : 1)};
      return {pos, i, i};
    }
    if (blank) last_blank = i;
    if (soft_break_at(text, i)) ++i;
    column = after;
  }
  return {pos, text.size(), text.size()};
}

/// The columns of a line as MEMOLINE shows them: tabs and soft returns as blanks, filled up.
std::string render(std::string_view text, const Line& line, const Layout& l) {
  std::string out;
  for (std::size_t i = line.begin; i < line.end; ++i) {
    if (text[i] == '\t') {
      out.append(
          static_cast<std::size_t>(advance(static_cast<int>(out.size()), '\t', l)) - out.size(),
          ' ');
    } else if (soft_break_at(text, i)) {
      out += ' ';
      ++i;
    } else {
      out += text[i];
    }
  }
  out.resize(static_cast<std::size_t>(l.width), ' ');
  return out;
}

}  // namespace

std::size_t memo_line_count(std::string_view text, int width, int tab, bool wrap) {
  const Layout l = layout_of(width, tab, wrap);
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos = next_line(text, pos, l).next) ++count;
  return count;
}

std::string memo_line(std::string_view text, int width, std::size_t line, int tab, bool wrap) {
  const Layout l = layout_of(width, tab, wrap);
  std::size_t pos = 0;
  for (std::size_t n = 1; pos < text.size(); ++n) {
    const Line current = next_line(text, pos, l);
    if (n == line) return render(text, current, l);
    pos = current.next;
  }
  return std::string(static_cast<std::size_t>(l.width), ' ');
}

namespace {

std::int64_t mlcount(std::string_view text, std::optional<int> width, std::optional<int> tab,
                     std::optional<bool> wrap) {
  return static_cast<std::int64_t>(
      memo_line_count(text, width.value_or(79), tab.value_or(4), wrap.value_or(true)));
}

std::string memoline(std::string_view text, std::optional<int> width,
                     std::optional<std::int64_t> line, std::optional<int> tab,
                     std::optional<bool> wrap) {
  const std::int64_t n = line.value_or(1);
  return memo_line(text, width.value_or(79), n < 1 ? 1 : static_cast<std::size_t>(n),
                   tab.value_or(4), wrap.value_or(true));
}

}  // namespace

const Exports exports{
    function<mlcount>("MLCOUNT"),
    function<memoline>("MEMOLINE"),
};

}  // namespace xb
