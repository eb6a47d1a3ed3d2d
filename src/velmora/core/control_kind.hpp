// What a control family does, found by its type string. The generic accessors (VALUE, ITEM,
// REFRESH, SHOW, ENABLE, ...) and the event dispatcher look up the kind of a control and call
// it; whatever a kind leaves out falls back to the default. So there is no ladder of type
// comparisons anywhere, and a new family is one new file that registers its kind.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/registry.hpp"
#include "xbase/args.hpp"

namespace velmora {

/// An answer to Windows; nothing means "not mine, go on with the default".
using Answer = std::optional<LRESULT>;

/// A property of a family: its setter and getter (either may be null).
struct Property {
  void (*set)(Control control, const xb::Value& value) = nullptr;
  xb::Value (*get)(Control control) = nullptr;
};
/// A method of a family, with the arguments after the method name.
using Method = xb::Value (*)(Control control, xb::Args args);

/// Moves windows in a batch: positions are collected and applied at once, with one redraw.
class WindowMover {
 public:
  virtual void move(HWND hwnd, int x, int y, int width, int height) = 0;

 protected:
  ~WindowMover() = default;
};

struct ControlKind {
  /// The type strings the kind serves, upper case ("BUTTON"; "GRID", "MULTIGRID").
  std::vector<std::string_view> types;

  // --- the generic accessors --------------------------------------------------------------
  xb::Value (*get_value)(Control) = nullptr;
  void (*set_value)(Control, const xb::Value&) = nullptr;
  /// Re-reads a data-bound control from its field, or refreshes what it shows.
  void (*refresh)(Control) = nullptr;
  /// Writes a data-bound control back to its field.
  void (*save)(Control) = nullptr;
  void (*show)(Control, bool visible) = nullptr;
  void (*enable)(Control, bool enabled) = nullptr;
  void (*move)(Control, int row, int col, int width, int height) = nullptr;
  /// Closes the control's windows when it is released (default: each window is closed).
  void (*release)(Control) = nullptr;
  /// What RELEASEALLWINDOWS does with an entry (default: it is erased when it has a name).
  void (*shut_down)(Control) = nullptr;
  /// Gives the control the focus (default: its first window).
  void (*focus)(Control) = nullptr;
  /// Frees what the entry owns beyond the common slots, before the entry is reset.
  void (*erase)(Control) = nullptr;

  // --- messages the form receives for it ---------------------------------------------------
  /// WM_COMMAND from the control (notification code in HIWORD(wparam)).
  Answer (*command)(Control, WPARAM, LPARAM) = nullptr;
  /// WM_COMMAND that names the entry by its identifier (menu items, tool buttons).
  Answer (*command_by_id)(Control, WPARAM, LPARAM) = nullptr;
  /// Enter (IDOK) or Escape (IDCANCEL) while the control has the focus.
  Answer (*enter)(Control, WPARAM, LPARAM) = nullptr;
  /// WM_NOTIFY from the control.
  Answer (*notify)(Control, NMHDR&) = nullptr;
  /// WM_CTLCOLORxxx for the control.
  Answer (*color)(Control, UINT message, HDC) = nullptr;
  /// WM_DRAWITEM and WM_MEASUREITEM for the control.
  Answer (*draw_item)(Control, DRAWITEMSTRUCT&) = nullptr;
  Answer (*measure_item)(Control, MEASUREITEMSTRUCT&) = nullptr;
  /// WM_VSCROLL / WM_HSCROLL from a scroll bar or track bar of the control.
  Answer (*scroll)(Control, UINT message, WPARAM, HWND bar) = nullptr;
  /// Before the control's own context menu opens (a family enables its items).
  void (*before_context_menu)(Control) = nullptr;
  /// The form was sized: a family re-lays itself out (status bar parts, toolbar size).
  void (*form_sized)(Control) = nullptr;
  /// Places the control's windows at a position of the form without changing its stored one
  /// (a virtual form scrolled); the default moves its first window. Windows move through the
  /// mover, so that all of a form's controls move in one batch.
  void (*arrange)(Control, int row, int col, int width, int height, WindowMover&) = nullptr;

  // --- properties and methods of its own, by upper-case name ----------------------------
  std::vector<std::pair<std::string_view, Property>> properties;
  std::vector<std::pair<std::string_view, Method>> methods;
};

/// Registers a family's kind for its type strings; done once per family, at start-up, by a
/// static object that keeps the kind: `const ControlKindRegistration kind{ControlKind{...}};`.
/// A family fills its messages, its erase and arrange, and the properties and methods of its
/// own; the generic accessors of a type are the control layer's (ControlKindAccessors).
class ControlKindRegistration {
 public:
  explicit ControlKindRegistration(ControlKind kind);
  ControlKindRegistration(const ControlKindRegistration&) = delete;
  ControlKindRegistration& operator=(const ControlKindRegistration&) = delete;

 private:
  ControlKind kind_;
};

/// Registers what the control layer's generic accessors do for some type strings (VALUE, ITEM,
/// REFRESH, SAVE, SHOW, ... and the properties and methods reached through GETPROPERTY,
/// SETPROPERTY and DOMETHOD). It is kept apart from the family's own kind, and `kind_of` merges
/// the two member by member: where both fill a member, the accessors' one is used, and their
/// properties and methods are found before the family's.
class ControlKindAccessors {
 public:
  explicit ControlKindAccessors(ControlKind accessors);
  ControlKindAccessors(const ControlKindAccessors&) = delete;
  ControlKindAccessors& operator=(const ControlKindAccessors&) = delete;

 private:
  ControlKind accessors_;
};

/// The merged kind of a type string; the default kind (all defaults) when none is registered.
const ControlKind& kind_of(std::string_view type) noexcept;
/// The family's own kind, and the control layer's accessors, of a type string, unmerged (for
/// code that must run both, as erase does); the default kind when none is registered.
const ControlKind& family_kind_of(std::string_view type) noexcept;
const ControlKind& accessors_of(std::string_view type) noexcept;
/// The kind of a control, from its type slot.
const ControlKind& kind_of(Control control) noexcept;

/// The control's window, or the first of its windows.
HWND first_window(Control control) noexcept;
/// Whether the window belongs to the control (its window, or one of its windows).
bool owns_window(Control control, HWND hwnd) noexcept;
/// Gives the control the focus through its kind.
void focus_control(Control control);

/// A family's own property or method, or null.
const Property* kind_property(const ControlKind& kind, std::string_view upper_name) noexcept;
const Method* kind_method(const ControlKind& kind, std::string_view upper_name) noexcept;

}  // namespace velmora
