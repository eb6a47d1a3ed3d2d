// Virtual-size forms: a form larger than its window, whose controls EVENTS moves when it
// scrolls; and what the sizing branches share.
#pragma once

#include <windows.h>

#include "core/registry.hpp"
#include "windows/scroll_logic.hpp"

namespace velmora {

/// Adds the form's scroll positions to _QVL_nMouseRow / _QVL_nMouseCol where it has a virtual
/// size (_MOUSECOORDCORR).
void mouse_coordinates_corrected(HWND hwnd, Form f);
/// Scrolls a virtual form so that the control whose window gets the focus is visible
/// (VIRTUALCHILDCONTROLFOCUSPROCESS). Families call it from their focus notifications.
void bring_control_into_view(HWND control, HWND form);
/// Sets the form's scroll position (clamped by the bar) and moves its controls there.
void scroll_virtual_form(Form f, int bar, int position);
/// The line and page steps of a scroll range, from _QVL_aScrollStep.
ScrollSteps scroll_steps(int maximum);
/// The notifications of a slider ("SLIDER"): one drag runs ON CHANGE once, line and page moves
/// run its action (_PROCESSSLIDEREVENTS).
void process_slider_events(HWND hwnd, WPARAM wparam);
/// Writes the form's min/max record into a MINMAXINFO (when the record is not empty).
void apply_min_max_info(Form f, LPARAM info);
/// Moves a control to a new stored place, through its family or else its window.
void place_control(Control c, int row, int col, int width, int height);
/// _AUTOADJUST: lays the form's controls out anew in proportion to its new size; `old_size`
/// ({width, height}) replaces the size they were laid out for.
void auto_adjust(HWND hwnd, const xb::Value& old_size = {});

}  // namespace velmora
