// The toolkit's own message boxes: the message-box family's when it is linked in, else plain
// system-modal, topmost boxes.
#pragma once

#include <string>

namespace velmora {

void message_stop(const std::string& text);
bool message_yes_no(const std::string& text, const std::string& title);
void message_info(const std::string& text, const std::string& title);

}  // namespace velmora
