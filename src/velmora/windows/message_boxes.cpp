/*
 * Shows stop, yes/no and information messages, each through the form hook of the same name when
 * one is set and otherwise through box(), the shared MessageBoxA fallback.
 */
#include "windows/message_boxes.hpp"

#include <windows.h>

#include "windows/form_hooks.hpp"

namespace velmora {
namespace {

int box(const std::string& text, const std::string& title, UINT type) {
  return MessageBoxA(GetActiveWindow(), text.c_str(), title.c_str(),
                     type | MB_SYSTEMMODAL | MB_TOPMOST);
}

}  // namespace

void message_stop(const std::string& text) {
  if (form_hooks().message_stop) return form_hooks().message_stop(text);
  box(text, "", MB_OK | MB_ICONSTOP);
}

bool message_yes_no(const std::string& text, const std::string& title) {
  if (form_hooks().message_yes_no) return form_hooks().message_yes_no(text, title);
  // Only IDYES counts as yes; a box that cannot open returns 0 and reads as no.
  return box(text, title, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void message_info(const std::string& text, const std::string& title) {
  if (form_hooks().message_info) return form_hooks().message_info(text, title);
  box(text, title, MB_OK | MB_ICONINFORMATION);
}

}  // namespace velmora
