// Windows dialog boxes: from the program's dialog resources or from templates built in memory,
// with dialog procedures that are the application's xBase functions, and the calls on their
// items.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "core/resource_module.hpp"
#include "core/win32.hpp"
#include "dialogs/dialog_templates.hpp"
#include "xbase/array.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"

namespace velmora {
namespace {

// The application's procedure, found by name at its first message and kept.
INT_PTR call_procedure(const char* name, const xb::Symbol*& kept, HWND dialog, UINT message,
                       WPARAM wparam, LPARAM lparam) {
  xb::ReentryGuard guard;
  return guard.run(
      [&]() -> INT_PTR {
        if (!kept) kept = xb::find_symbol(name);
        xb::Value args[] = {handle_value(dialog), static_cast<long long>(message),
                            static_cast<long long>(wparam), static_cast<long long>(lparam)};
        // A procedure the application lacks raises the run time's undefined-function error.
        const xb::Value answer = kept && xb::function_exists(name)
                                     ? xb::call(*kept, xb::Args(args, 4))
                                     : xb::call(name, xb::Args(args, 4));
        return answer.is_number() ? static_cast<INT_PTR>(answer.as_int()) : 0;
      },
      INT_PTR{0});
}

INT_PTR CALLBACK modeless_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  static const xb::Symbol* kept = nullptr;
  return call_procedure("DIALOGPROC", kept, dialog, message, wparam, lparam);
}

INT_PTR CALLBACK modal_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  static const xb::Symbol* kept = nullptr;
  return call_procedure("MODALDIALOGPROC", kept, dialog, message, wparam, lparam);
}

HWND owner_of(const xb::Value& owner) { return to_handle<HWND>(owner); }

xb::Value create_dialog_template(const xb::Value& owner, const xb::Value& dialog,
                                 const xb::Value& items) {
  const auto description = xb::Array::of(dialog);
  if (!description) return 0;
  const auto item_arrays = xb::Array::of(items);
  const std::vector<std::uint32_t> words =
      dialog_template(*description, item_arrays ? *item_arrays : xb::Array());
  const auto* tmpl = reinterpret_cast<LPCDLGTEMPLATEA>(words.data());
  if (description->item(3).as_bool()) {
    const INT_PTR result =
        DialogBoxIndirectParamA(resource_module(), tmpl, owner_of(owner), modal_procedure, 0);
    xb::rethrow_pending();
    return static_cast<long long>(result);
  }
  const HWND h =
      CreateDialogIndirectParamA(resource_module(), tmpl, owner_of(owner), modeless_procedure, 0);
  xb::rethrow_pending();
  return handle_value(h);
}

long long dialog_box(const xb::Value& owner, int resource) {
  const INT_PTR result = DialogBoxParamA(resource_module(), MAKEINTRESOURCEA(resource),
                                         owner_of(owner), modal_procedure, 0);
  xb::rethrow_pending();
  return result;
}

HWND create_dialog(const xb::Value& owner, int resource) {
  const HWND h = CreateDialogParamA(resource_module(), MAKEINTRESOURCEA(resource), owner_of(owner),
                                    modeless_procedure, 0);
  xb::rethrow_pending();
  return h;
}

HWND dialog_item_handle(HWND dialog, int id) { return GetDlgItem(dialog, id); }
int dialog_item_id(HWND window) { return GetDlgCtrlID(window); }
bool end_dialog(HWND dialog, long long result) {
  return EndDialog(dialog, static_cast<INT_PTR>(result)) != FALSE;
}
bool check_dialog_button(int id, HWND dialog) {
  return CheckDlgButton(dialog, id, BST_CHECKED) != FALSE;
}
bool uncheck_dialog_button(int id, HWND dialog) {
  return CheckDlgButton(dialog, id, BST_UNCHECKED) != FALSE;
}
bool is_dialog_button_checked(HWND dialog, int id) {
  return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}
bool check_radio_button(HWND dialog, int first, int last, int check) {
  return CheckRadioButton(dialog, first, last, check) != FALSE;
}
bool set_dialog_item_text(HWND dialog, int id, std::string_view text) {
  return SetDlgItemTextA(dialog, id, std::string(text).c_str()) != FALSE;
}
bool set_dialog_item_int(HWND dialog, int id, double value, const xb::Value& is_signed) {
  const bool with_sign = is_signed.is_logical() && is_signed.as_bool();
  const auto n = static_cast<long long>(value);
  return SetDlgItemInt(dialog, id, static_cast<UINT>(n), with_sign ? TRUE : FALSE) != FALSE;
}

std::string dialog_item_text(HWND dialog, int id, int max) {
  if (max <= 0) return "";
  std::string text(static_cast<std::size_t>(max), '\0');
  const UINT n = GetDlgItemTextA(dialog, id, text.data(), max);
  text.resize(n);
  return text;
}

std::string edit_text(HWND dialog, int id) {
  const HWND item = GetDlgItem(dialog, id);
  const int length = GetWindowTextLengthA(item);
  return dialog_item_text(dialog, id, length + 1);
}

int units_to_pixels_x(int units) { return MulDiv(units, LOWORD(GetDialogBaseUnits()), 4); }
int units_to_pixels_y(int units) { return MulDiv(units, HIWORD(GetDialogBaseUnits()), 8); }

bool init_ex_common_controls(int group) {
  INITCOMMONCONTROLSEX controls{sizeof controls, 0};
  controls.dwICC = group == 2   ? ICC_TREEVIEW_CLASSES
                   : group == 3 ? ICC_INTERNET_CLASSES
                                : ICC_DATE_CLASSES;
  return InitCommonControlsEx(&controls) != FALSE;
}

void add_dialog_pages(HWND tab, const xb::Value& captions, int value) {
  const auto list = xb::Array::of(captions);
  if (!list) return;
  for (std::size_t i = list->size(); i-- > 0;) {
    std::string caption((*list)[i].as_string());
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(value - 1), 0);
  SetFocus(tab);
}

}  // namespace

const xb::Exports resource_dialog_exports{
    xb::function<create_dialog_template>("CREATEDLGTEMPLATE"),
    xb::function<dialog_box>("DIALOGBOX"),
    xb::function<create_dialog>("CREATEDLG"),
    xb::function<dialog_item_handle>("GETDIALOGITEMHANDLE"),
    xb::function<dialog_item_id>("GETDIALOGITEMID"),
    xb::function<end_dialog>("ENDDIALOG"),
    xb::function<check_dialog_button>("CHECKDLGBUTTON"),
    xb::function<uncheck_dialog_button>("UNCHECKDLGBUTTON"),
    xb::function<is_dialog_button_checked>("ISDLGBUTTONCHECKED"),
    xb::function<check_radio_button>("CHECKRADIOBUTTON"),
    xb::function<set_dialog_item_text>("SETDIALOGITEMTEXT"),
    xb::function<set_dialog_item_int>("SETDIALOGITEMINT"),
    xb::function<dialog_item_text>("GETDIALOGITEMTEXT"),
    xb::function<edit_text>("GETEDITTEXT"),
    xb::function<units_to_pixels_x>("UNITSTOPIXELSX"),
    xb::function<units_to_pixels_y>("UNITSTOPIXELSY"),
    xb::function<init_ex_common_controls>("INITEXCOMMONCONTROLS"),
    xb::function<add_dialog_pages>("ADDDIALOGPAGES"),
};

}  // namespace velmora
