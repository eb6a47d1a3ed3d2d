// Velmora: the one header an application includes.
//
//   #include <velmora/velmora.hpp>
//   using namespace velmora;
//
//   void app_main() {
//     define_window({.name = "Form_1", .title = "Hello", .width = 640, .height = 480, .main =
//     true}); end_window(); activate_window({"Form_1"});
//   }
#pragma once

#include "velmora/action.hpp"
#include "velmora/alerts.hpp"
#include "velmora/browse.hpp"
#include "velmora/buttons.hpp"
#include "velmora/check_boxes.hpp"
#include "velmora/check_labels.hpp"
#include "velmora/color.hpp"
#include "velmora/combo_boxes.hpp"
#include "velmora/date_controls.hpp"
#include "velmora/edit_boxes.hpp"
#include "velmora/fonts.hpp"
#include "velmora/forms.hpp"
#include "velmora/get_boxes.hpp"
#include "velmora/grids.hpp"
#include "velmora/images.hpp"
#include "velmora/labels.hpp"
#include "velmora/list_boxes.hpp"
#include "velmora/menus.hpp"
#include "velmora/message_boxes.hpp"
#include "velmora/owner_buttons.hpp"
#include "velmora/printing.hpp"
#include "velmora/progress_wheel.hpp"
#include "velmora/properties.hpp"
#include "velmora/radio_groups.hpp"
#include "velmora/rich_edit.hpp"
#include "velmora/status_bar.hpp"
#include "velmora/tabs.hpp"
#include "velmora/text_boxes.hpp"
#include "velmora/toolbars.hpp"
#include "velmora/trees.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/dates.hpp"
#include "xbase/error.hpp"
#include "xbase/expr.hpp"
#include "xbase/memvar.hpp"
#include "xbase/set.hpp"
#include "xbase/stack.hpp"
#include "xbase/symbols.hpp"
#include "xbase/value.hpp"
#include "xbase/workarea.hpp"

/// The application's main function (MAIN); the library supplies WinMain and the start-up.
void app_main();
