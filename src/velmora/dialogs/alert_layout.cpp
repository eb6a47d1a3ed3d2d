#include "dialogs/alert_layout.hpp"

#include <algorithm>

namespace velmora {
namespace {

double button_factor(const AlertMeasures& m) {
  if (!m.coloured_buttons && m.win10 && m.buttons > 2) return 1.1;
  return m.buttons > 1 ? 2 : 3;
}

double message_column(int icon_size) {
  if (icon_size <= 0) return 19.2;
  if (icon_size == 32) return 70;
  if (icon_size == 64) return 95;
  return 91.875;
}

double icon_column(int icon_size) {
  const double divisor = icon_size == 48 ? 1.7 : icon_size == 32 ? 1.4 : 2;
  return 32 / divisor;
}

}  // namespace

AlertLayout alert_layout(const AlertMeasures& m) {
  AlertLayout l;
  const int h = m.line_height;
  const int p = m.padding;
  const bool scrolled = m.lines > m.max_lines;
  l.max_lines = m.max_lines;
  l.button_width = static_cast<int>(m.option_width + 22 * button_factor(m));
  l.button_height = p + h + p;
  l.client_width = std::max(102 + m.text_width, 64 + (l.button_width + 10) * m.buttons - 22) +
                   (m.icon_size > 48 ? 8 : 0);
  l.window_width = l.client_width + m.frame_width + (scrolled ? 48 : 0);
  if (l.window_width > m.work_width) {
    l.overflow = l.window_width - m.work_width;
    l.window_width = m.work_width;
  }
  const auto shown = [&] { return std::min(l.max_lines, m.lines); };
  const double frame_part = m.win10 ? m.frame_height / 2.5 : m.frame_height;
  l.client_height = (shown() + (m.lines == 1 ? 4 : 3)) * h + p + l.button_height + m.frame_height;
  l.window_height = static_cast<int>(l.client_height + m.caption_height + 10 + frame_part);
  if (m.frame_fix) {
    l.window_width += 10;
    l.window_height += 10;
  }
  // Fewer lines until the window fits the work area.
  if (l.window_height > m.work_height && h > 0) {
    const int k = (l.window_height - m.work_height + h - 1) / h;
    l.max_lines = std::max(1, l.max_lines - k);
    l.window_height -= k * h;
    l.client_height -= k * h;
  }
  const double r = m.row_start > 0 ? m.row_start : h;
  l.message_col = message_column(m.icon_size);
  l.edit_box = m.lines > l.max_lines;
  const double cw = l.client_width;
  if (l.edit_box) {
    const double scale = m.lines < l.max_lines + 5 ? 0.9 : 1;
    l.message.push_back({r + m.frame_height, l.message_col,
                         cw - l.message_col + 32 * scale - l.overflow,
                         static_cast<double>(h * l.max_lines + m.frame_height)});
  } else if (m.lines > 1) {
    for (int n = 1; n <= m.lines; ++n)
      l.message.push_back({r * n + m.frame_height, l.message_col,
                           cw - l.message_col - m.frame_width - 8 - l.overflow,
                           static_cast<double>(h)});
  } else {
    l.message.push_back({r + m.frame_height, l.message_col, cw - l.message_col - m.frame_width - 8,
                         static_cast<double>(std::max(h, m.icon_size))});
  }
  l.icon = {r + m.frame_height, icon_column(m.icon_size), static_cast<double>(m.icon_size),
            static_cast<double>(m.icon_size)};
  // From the last button back to the first, leftwards from the right edge.
  const double button_row =
      l.client_height + 10 + m.frame_height / (m.win10 ? 2.5 : 0.9) - h - l.button_height;
  l.button.resize(static_cast<std::size_t>(m.buttons));
  for (int k = 1; k <= m.buttons; ++k) {
    const double col = cw - l.overflow + (scrolled ? 48 : 0) + (m.win10 ? 0 : m.frame_width / 2.0) -
                       (l.button_width + 10) * k;
    l.button[static_cast<std::size_t>(m.buttons - k)] = {
        button_row, col, static_cast<double>(l.button_width), static_cast<double>(l.button_height)};
  }
  return l;
}

}  // namespace velmora
