// What the date families offer to C++ callers beyond their exported functions.
#pragma once

#include <windows.h>

#include <string_view>

namespace velmora {

/// Sizes a month calendar to its minimum size (wide enough for its today label), 6 pixels
/// larger each way with a border, and moves it to the position, keeping its Z order.
void size_month_calendar(HWND calendar, int col, int row, bool border);
/// The year (1), month (2) or day (3) of a calendar's selected date.
int month_calendar_part(HWND calendar, int part);

/// Sets a time picker from "hh:mm:ss".
bool set_time_pick_text(HWND picker, std::string_view text);
/// The year, month or day of a date picker's value; -1 when it holds none.
int date_pick_year(HWND picker);
int date_pick_month(HWND picker);
int date_pick_day(HWND picker);

}  // namespace velmora
