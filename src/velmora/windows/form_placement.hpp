// The placement of the system's dialog boxes.
#pragma once

namespace velmora {

/// Destroys the icon that dialog boxes were given (at the end of the program).
void destroy_dialog_box_icon();

}  // namespace velmora
