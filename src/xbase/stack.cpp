#include "xbase/stack.hpp"

#include <cctype>

#include "xbase/block.hpp"

namespace xb {
namespace detail {
const Frame* innermost_frame = nullptr;
}  // namespace detail

namespace {

const Frame* frame_at(int level) noexcept {
  const Frame* f = detail::innermost_frame;
  for (; f && level > 0; --level) f = f->caller;
  return level < 0 ? nullptr : f;
}
}  // namespace

const Frame* top_frame() noexcept { return detail::innermost_frame; }

std::string procedure_name(const std::source_location& where) {
  // function_name() is a C++ signature such as "void app::open_tables(int)": keep the last
  // identifier before the parameter list.
  std::string_view sig = where.function_name();
  if (auto paren = sig.find('('); paren != std::string_view::npos) sig = sig.substr(0, paren);
  if (auto colon = sig.rfind("::"); colon != std::string_view::npos) sig = sig.substr(colon + 2);
  if (auto space = sig.rfind(' '); space != std::string_view::npos) sig = sig.substr(space + 1);
  std::string name(sig);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "APP_MAIN" ? "MAIN" : name;
}

Procedure::Procedure(std::source_location where) : name_(procedure_name(where)) {
  const std::string_view file = module_name(where.file_name());
  const int line = static_cast<int>(where.line());
  // A frame of that name without a place is the one the start-up pushed for the function.
  if (auto* top = const_cast<Frame*>(detail::innermost_frame);
      top && top->line == 0 && top->name == name_) {
    top->file = file;
    top->line = line;
  } else {
    scope_.emplace(name_, file, line);
  }
}

std::string_view module_name(const char* file) noexcept {
  const std::string_view path(file ? file : "");
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

CallSite::CallSite(const std::source_location& where) : name_(procedure_name(where)) {
  const std::string_view file = module_name(where.file_name());
  const int line = static_cast<int>(where.line());
  // Frames belong to the scopes that pushed them; only the innermost one is moved here.
  if (auto* top = const_cast<Frame*>(detail::innermost_frame); top && top->name == name_) {
    top->file = file;
    top->line = line;
  } else {
    pushed_.emplace(name_, file, line);
  }
}

std::string_view proc_name(int level) noexcept {
  const Frame* f = frame_at(level);
  return f ? f->name : std::string_view();
}
int proc_line(int level) noexcept {
  const Frame* f = frame_at(level);
  return f ? f->line : 0;
}
std::string_view proc_file(int level) noexcept {
  const Frame* f = frame_at(level);
  return f ? f->file : std::string_view();
}

namespace detail {
Value eval_block(BlockData& b, Args args) {
  // Keeps the block alive while it runs: it may drop the last other reference to itself.
  Shared<BlockData> keep = Shared<BlockData>::share(&b);
  return b.eval(args);
}
}  // namespace detail

}  // namespace xb
