#include "xbase/startup.hpp"

#include <cstdio>
#include <exception>
#include <vector>

#include "case_insensitive.hpp"
#include "xbase/error.hpp"
#include "xbase/reentry.hpp"
#include "xbase/symbols.hpp"

namespace xb {
namespace {

struct Program {
  std::vector<std::function<void()>> native_init;
  std::vector<std::function<void()>> shutdown;
  bool exit_done = false;
};

Program& program() {
  static Program p;  // native steps register during static initialisation
  return p;
}

void run_errorsys() {
  if (const Symbol* s = find_symbol("ERRORSYS"); s && s->function) call(*s, Args{});
}

void run_native_init() {
  const auto steps = program().native_init;  // a step may add another
  for (const auto& step : steps) step();
}

// The end of the program, whichever way it came: EXIT procedures (unless quitting ran them),
// then the shut-down steps. Quitting or breaking inside an EXIT procedure ends them there.
void finish() {
  try {
    run_exit_procedures();
  } catch (const Quit& q) {
    set_error_level(q.exit_code);
  } catch (...) {
    // A BREAK or a failure ends the EXIT procedures as a quit does; the program ends anyway.
  }
  const auto steps = program().shutdown;  // a step may add another
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    try {
      (*it)();
    } catch (const Quit& q) {
      set_error_level(q.exit_code);
    } catch (...) {
      // A failing step must not keep the others from closing their files.
    }
  }
  std::fflush(nullptr);
}

}  // namespace

void add_native_init(std::function<void()> step) {
  program().native_init.push_back(std::move(step));
}

void add_shutdown(std::function<void()> step) { program().shutdown.push_back(std::move(step)); }

void run_init_procedures() {
  const std::vector<const Symbol*> inits = procedures(Symbol::Kind::Init);
  auto is_clipinit = [](const Symbol* s) {
    return detail::CaseInsensitiveEqual{}(s->name, "CLIPINIT");
  };
  for (const Symbol* s : inits)
    if (is_clipinit(s)) call(*s, Args{});
  for (const Symbol* s : inits)
    if (!is_clipinit(s)) call(*s, Args{});
}

void run_exit_procedures() {
  Program& p = program();
  if (p.exit_done) return;
  p.exit_done = true;
  for (const Symbol* s : procedures(Symbol::Kind::Exit)) call(*s, Args{});
}

int run_program(const std::function<void()>& main) {
  program().exit_done = false;
  try {
    run_errorsys();
    run_native_init();
    run_init_procedures();
    main();
  } catch (const Quit& q) {
    set_error_level(q.exit_code);
  } catch (const Break&) {
    // BREAK with no sequence to land in ends the program.
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Unrecoverable error: %s\n", e.what());
    set_error_level(1);
  } catch (...) {
    std::fputs("Unrecoverable error\n", stderr);
    set_error_level(1);
  }
  clear_request();  // nothing is left to unwind
  finish();
  return error_level();
}

}  // namespace xb
