// Closing and destroying forms, and the end of the program.
#include <shellapi.h>

#include <string>

#include "core/control_kind.hpp"
#include "core/control_registry.hpp"
#include "core/core_hooks.hpp"
#include "core/definer.hpp"
#include "core/fatal.hpp"
#include "core/names_list.hpp"
#include "core/object_hooks.hpp"
#include "core/platform.hpp"
#include "core/resource_module.hpp"
#include "core/resource_tracker.hpp"
#include "core/win32.hpp"
#include "velmora/forms.hpp"
#include "windows/activation.hpp"
#include "windows/control_colors.hpp"
#include "windows/event_info.hpp"
#include "windows/events.hpp"
#include "windows/form_class.hpp"
#include "windows/form_hooks.hpp"
#include "windows/form_placement.hpp"
#include "windows/form_release.hpp"
#include "windows/message_boxes.hpp"
#include "windows/static_report.hpp"
#include "windows/window_properties.hpp"
#include "xbase/array.hpp"
#include "xbase/error.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// Takes forms from a close request to the end of their registry entry, and the program to its
// exit. release_window checks the request and posts WM_CLOSE with lParam 1; on_close asks, runs
// the events and destroys the window; on_destroy then clears what belonged to the form and frees
// the entry. Closing a main form goes to release_all_windows instead, which releases forms,
// controls and shared resources in turn and ends the process. The slots for the event type, the
// interactive-close mode and the releasing flag tie these steps together.
HWND window_of(Form f) { return to_handle<HWND>(f.handle()); }

void close_all_tables() {
  // Errors are caught so that a table that fails to close does not stop the shutdown.
  xb::catch_errors([] { xb::call("DBCLOSEALL"); });
}

bool in_on_release() { return slot(Slot::this_event_type).as_string() == "WINDOW_RELEASE"; }

constexpr const char* release_in_release =
    "Release a window in its own ON RELEASE procedure or release the Main Window in any ON "
    "RELEASE procedure is not allowed.";

bool escape_in_edit(Form f) {
  // GetKeyState gives a negative value while the key is down.
  if (GetKeyState(VK_ESCAPE) >= 0) return false;
  // The focus must be in an edit control of this very form; one in another form does not hold up
  // the close.
  const Control focused = control_of_window(GetFocus());
  return focused.in_use() && focused.type().as_string().find("EDIT") != std::string_view::npos &&
         focused.parent_handle().as_int() == f.handle().as_int();
}

// WM_CLOSE: whether and how the form closes.
Answer on_close(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  // Escape held in an edit box refuses an interactive close; a close by code (lParam 1) is how
  // Escape cancels a multi-line input box, so it is not refused.
  if (m.lparam != 1 && f.index() != 0 && escape_in_edit(f)) return 1;
  if (f.index() == 0) return std::nullopt;
  const xb::Value allowed =
      run_window_event(f.on_interactive_close(), f, "WINDOW_ONINTERACTIVECLOSE");
  // Only a block that returns a logical false keeps the form open; NIL or another type lets it
  // close. This is tested for closes by code as well.
  if (allowed.is_logical() && !allowed.as_bool() && f.on_interactive_close().is_block()) return 1;
  const bool main = f.type().as_string() == "A";
  // lParam 1 marks a close by code, which skips the question to the user.
  if (m.lparam != 1 && !interactive_close_confirmed(main)) return 1;
  // Such a form is only hidden: its window, controls and entry stay, and no release event runs.
  if (!f.auto_release().as_bool()) {
    hide_window(f);
    return 1;
  }
  if (main) release_all_windows();
  if (f.on_release().is_block()) {
    // Set before the block runs and cleared at the end of on_destroy, so it covers the whole
    // release.
    slot(Slot::window_releasing) = true;
    run_window_event(f.on_release(), f, "WINDOW_RELEASE");
  }
  run_object_hook(ObjectHook::FormRelease, f.index());
  on_hide_focus_management(f);
  // DestroyWindow sends WM_DESTROY before it returns, so on_destroy has freed the entry by then.
  // Whatever needs the form has to come before this line.
  DestroyWindow(m.hwnd);
  return 0;
}

}  // namespace

std::string basic_text(int n) {
  // Without a text array in the slot the result is an empty string.
  auto texts = xb::Array::of(slot(Slot::msg_basic));
  return texts ? texts->item(static_cast<std::size_t>(n)).to_std_string() : std::string();
}

BOOL CALLBACK collect_qvl_property(HWND, LPSTR name, HANDLE, ULONG_PTR list) {
  // A property can be named by an atom instead of a string. Its high word is then 0, and reading
  // it as text would be an invalid access.
  if (HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 && _strnicmp(name, "QVL_", 4) == 0)
    reinterpret_cast<std::vector<std::string>*>(list)->push_back(name);
  return TRUE;
}

bool interactive_close_confirmed(bool main_form) {
  // Mode 0 refuses with a message, 1 closes without asking, 2 asks for every form and 3 asks only
  // for a main form. In mode 3 a child form therefore closes with no question.
  const auto mode = slot(Slot::interactive_close).as_int();
  if (mode == 0) {
    message_stop(basic_text(3));
    return false;
  }
  if ((mode == 2 || (mode == 3 && main_form)) && !message_yes_no(basic_text(1), basic_text(2)))
    return false;
  return true;
}

void remove_qvl_properties(HWND hwnd) {
  // The names are copied first and removed after the enumeration has ended, so the property list
  // does not change while it is being walked.
  std::vector<std::string> names;
  EnumPropsExA(hwnd, collect_qvl_property, reinterpret_cast<LPARAM>(&names));
  for (const std::string& name : names) remove_window_property(hwnd, name);
}

void erase_form_controls(Form f) {
  const std::int64_t handle = f.handle().as_int();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use() || c.parent_handle().as_int() != handle) continue;
    if (c.type().as_string() == "MESSAGEBAR") {
      release_control(c);  // whatever its name
    } else {
      erase_control(c, f);
    }
  }
}

void close_form_tooltip(Form f) {
  // IsWindow is false for a null handle or a tooltip already gone, so nothing is sent then.
  if (HWND tooltip = to_handle<HWND>(f.tool_tip_handle()); IsWindow(tooltip))
    SendMessageA(tooltip, WM_SYSCOMMAND, SC_CLOSE, 0);
}

namespace {

// WM_DESTROY: the form's controls, brush, tooltip, key, activation and entry go.
Answer on_destroy(const Message& m) {
  const Form f = form_of_window(m.hwnd);
  if (f.index() == 0) return std::nullopt;
  remove_qvl_properties(m.hwnd);
  erase_form_controls(f);
  delete_class_brush(m.hwnd, to_handle<HBRUSH>(f.brush()));
  close_form_tooltip(f);
  // The key is built from the form's name, so this has to happen before the entry is freed.
  names_list_delete(form_key(f.name().as_string()));
  // Panels and split children have no activation of their own, and a form never activated
  // has no loop waiting for it: only the end of a real activation ends a loop.
  const auto id = f.activate_id().as_int();
  const std::string_view type = f.type().as_string();
  const bool own_activation = f.active().as_bool() && type != "P" && type != "X";
  // Identifier 0 has no counter: the end of this one form ends its message loop.
  if (own_activation && id == 0) {
    PostQuitMessage(0);
  } else if (own_activation) {
    const std::string key = "_QVL_ACTIVATE_" + std::to_string(id);
    // Forms sharing an identifier share a counter. With two of them, the first to go leaves 1 and
    // the loop runs on; the second leaves 0, which ends the loop and deletes the key.
    const int left = names_list_get(key) - 1;
    names_list_set(key, left);
    if (left <= 0) {
      PostQuitMessage(0);
      names_list_delete(key);
    }
  }
  // Freed last, because the steps above read the brush, tooltip, name, type and activation from
  // the entry.
  f.free();
  slot(Slot::window_releasing) = false;
  return 0;
}

Answer on_query_end_session(const Message&) {
  // No ON RELEASE runs, but the tables are written out before the process ends.
  close_all_tables();
  xb::call("__QUIT");
  return std::nullopt;
}

const EventBranch close_branch{WM_CLOSE, on_close};
const EventBranch destroy_branch{WM_DESTROY, on_destroy};
const EventBranch end_session_branch{WM_QUERYENDSESSION, on_query_end_session};

void free_form_resources(Form f) {
  if (!f.notify_icon().as_string().empty()) {
    // Emptied at once, so a second call for this form does not try to remove the icon again.
    f.notify_icon() = "";
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = window_of(f);
    Shell_NotifyIconA(NIM_DELETE, &data);
  }
  delete_class_brush(window_of(f), to_handle<HBRUSH>(f.brush()));
  if (auto extra = xb::Array::of(f.extra())) {
    if (HICON icon = to_handle<HICON>(extra->item(1)); icon) {
      // The tracker is told of each deletion, so that check_resources does not count the handle as
      // still open.
      track_resource_delete(extra->item(1).as_int());
      DestroyIcon(icon);
    }
    if (extra->item(3).as_int() != 0) {
      track_resource_delete(extra->item(3).as_int());
      DeleteObject(to_handle<HGDIOBJ>(extra->item(3)));
    }
  }
}

}  // namespace

void release_window(std::string_view name, Caller caller) {
  const ApiFrame frame("_RELEASEWINDOW", caller);
  // The mode is put back through done() on every way out, the failed checks included.
  const xb::Value saved_mode = slot(Slot::interactive_close);
  slot(Slot::interactive_close) = 1;
  const std::string text(name);
  const Form f = form_named(name);
  auto done = [&] { slot(Slot::interactive_close) = saved_mode; };
  if (!f.in_use()) return fatal_error("Window: " + text + " is not defined."), done();
  if (!f.active().as_bool()) return fatal_error("Window: " + text + " is not active."), done();
  // A form's own ON RELEASE may release other forms but not itself; the main form is refused from
  // within any ON RELEASE.
  if (in_on_release() && slot(Slot::this_index).as_int() == f.index())
    return fatal_error(release_in_release), done();
  const std::string_view type = f.type().as_string();
  if (type == "A") {
    if (in_on_release()) return fatal_error(release_in_release), done();
    // Restored first because release_all_windows normally ends the process and does not come back.
    done();
    release_all_windows();
  }
  if (type == "P") {
    fatal_error("Release a PANEL window is not allowed (It wiil be released via its parent).");
    return done();
  }
  const HWND h = window_of(f);
  // Windows destroys owned windows together with their owner, so forms owned by this one are
  // handed to the main window and survive it. A modal form that is not the active modal one skips
  // this.
  if (!(type == "M" && slot(Slot::active_modal).as_int() != f.handle().as_int())) {
    for (int i = 1; i <= Form::count(); ++i) {
      const Form other(i);
      if (other.in_use() && GetWindow(window_of(other), GW_OWNER) == h)
        SetWindowLongPtrA(window_of(other), GWLP_HWNDPARENT,
                          static_cast<LONG_PTR>(slot(Slot::main_window).as_int()));
    }
  }
  // A disabled form is enabled again before its close is handled.
  EnableWindow(h, TRUE);
  // The message is only queued, so it is handled after the saved mode is back. lParam 1, not the
  // mode, is what then spares the user the question.
  PostMessageA(h, WM_CLOSE, 0, 1);
  done();
}

void release_all_windows() {
  // After a run-time error (inside ON RELEASE, say) the error handler's own release must go on.
  if (in_on_release() && xb::error_level() == 0) {
    fatal_error(release_in_release);
    return;
  }
  // Taken before any handler runs. After an error the release events and hooks are skipped, but
  // the resources are still freed.
  const bool clean = xb::error_level() == 0;
  for (int i = 1; i <= Form::count(); ++i) {
    const Form f(i);
    // Forms that were defined but never activated get no release event here.
    if (!f.in_use() || !f.active().as_bool()) continue;
    if (clean) {
      run_window_event(f.on_release(), f, "WINDOW_RELEASE");
      run_object_hook(ObjectHook::FormRelease, f.index());
    }
    free_form_resources(f);
  }
  const FormHooks& hooks = form_hooks();
  // Runs while the controls still exist; release_libraries below waits until they are gone.
  if (hooks.before_controls_released) hooks.before_controls_released();
  destroy_dialog_box_icon();
  for (int i = 1; i <= Control::count(); ++i) {
    const Control c(i);
    if (!c.in_use()) continue;
    const std::string_view type = c.type().as_string();
    // Hotkeys are unregistered by window and identifier. Other controls use their kind's shut_down
    // if it has one, or else are erased when they have a name.
    if (type == "HOTKEY") {
      UnregisterHotKey(to_handle<HWND>(c.parent_handle()), static_cast<int>(c.id().as_int()));
    } else if (const ControlKind& kind = kind_of(c); kind.shut_down) {
      kind.shut_down(c);
    } else if (!c.name().as_string().empty()) {
      erase_control(c, Form(form_index_of_handle(c.parent_handle())));
    }
  }
  if (hooks.release_libraries) hooks.release_libraries();
  free_color_brushes();
  free_resources();
  close_all_tables();
  // Checked only after everything above has been freed, so what is reported is what was left over.
  if (xb::set_value(xb::SetId::Debug).as_bool()) {
    check_resources();
    check_static();
  }
  // The level is read again here, since a release handler may have raised an error after `clean`
  // was taken.
  if (xb::error_level() == 0) xb::call("__QUIT");
  // A failed run ends with its error level, never with 0.
  end_process(xb::error_level());
}

namespace {
// The error handler releases everything through this after showing an error.
const bool release_hook_installed = (core_hooks().release_all_windows = release_all_windows, true);
}  // namespace

namespace {
void release_window_by_name(std::string_view name) {
  // Marks the call as coming from xBase code for the ApiFrame in release_window.
  release_window(name, Caller{.from_xbase = true});
}
}  // namespace

const xb::Exports form_release_exports{
    xb::function<release_window_by_name>("_RELEASEWINDOW"),
    xb::function<release_all_windows>("RELEASEALLWINDOWS"),
};

}  // namespace velmora
