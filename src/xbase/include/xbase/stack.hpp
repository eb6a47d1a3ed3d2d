// The shadow call stack. C++ has no call levels of its own, so registered functions, blocks and
// the application-facing functions push a frame; PROCNAME, PROCLINE, PROCFILE, the error log and
// the resource tracker read it.
#pragma once

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

namespace xb {

struct Frame {
  std::string_view name;  // as PROCNAME gives it: "MAIN", "_DEFINEWINDOW", "(b)MAIN"
  std::string_view file;
  int line = 0;
  const Frame* caller = nullptr;
};

/// The innermost frame, or null.
const Frame* top_frame() noexcept;

namespace detail {
/// The innermost frame; read through top_frame().
extern const Frame* innermost_frame;
}  // namespace detail

/// Pushes a frame for its lifetime. The name and file must outlive the scope. Inline: every
/// call by name and every block pushes one.
class FrameScope {
 public:
  FrameScope(std::string_view name, std::string_view file = {}, int line = 0) noexcept
      : frame_{name, file, line, detail::innermost_frame} {
    detail::innermost_frame = &frame_;
  }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;
  ~FrameScope() { detail::innermost_frame = frame_.caller; }
  /// Moves the frame's current line (PROCLINE of this level).
  void set_line(int line) noexcept { frame_.line = line; }

 private:
  Frame frame_;
};

/// A frame for an application function, named from the C++ function it is declared in:
/// `xb::Procedure here;` at the top of `void open_tables()` makes a frame "OPEN_TABLES" with the
/// file and line; `app_main` is "MAIN", and takes over the MAIN frame that the start-up pushed.
class Procedure {
 public:
  explicit Procedure(std::source_location where = std::source_location::current());
  Procedure(const Procedure&) = delete;
  Procedure& operator=(const Procedure&) = delete;

 private:
  std::string name_;
  std::optional<FrameScope> scope_;
};

/// The frame of an application function that calls in from C++, at the line of the call. When
/// the innermost frame is already that function's (MAIN, pushed by the start-up), its line and
/// file move to the call; otherwise a frame is pushed for the lifetime of the call site.
class CallSite {
 public:
  explicit CallSite(const std::source_location& where);
  CallSite(const CallSite&) = delete;
  CallSite& operator=(const CallSite&) = delete;

 private:
  std::string name_;
  std::optional<FrameScope> pushed_;
};

/// The module a source file is, as PROCFILE names it: its file name without the folders.
std::string_view module_name(const char* file) noexcept;

/// The xBase name of the C++ function a source location is in ("app_main" gives "MAIN").
std::string procedure_name(const std::source_location& where);

/// PROCNAME(level), PROCLINE(level), PROCFILE(level): level 0 is the innermost frame.
std::string_view proc_name(int level = 0) noexcept;
int proc_line(int level = 0) noexcept;
std::string_view proc_file(int level = 0) noexcept;

}  // namespace xb
