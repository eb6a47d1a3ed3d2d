/*
 * Checks the order in which run_program() starts a program, runs its body and shuts it down. The
 * procedures append their names to one shared log, which the tests compare with the expected
 * sequence. The log, the switches, the error block and the error level outlive a test, so SetUp
 * and TearDown put them back. The procedures and native steps are registered once and run again
 * for each program.
 */
#include "xbase/startup.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/reentry.hpp"
#include "xbase/statics.hpp"

namespace xb {
namespace {

// The procedures write what ran into the log; the switches make them quit or fail.
std::vector<std::string> steps;
// When false, ERRORSYS leaves no block behind, and an error takes the default path: a message on
// stderr and exit code 1.
bool install_error_block = true;
// When true, EXIT_A sets level 5 and quits, which keeps EXIT_B from running.
bool exit_quits = false;

void errorsys() {
  steps.push_back("ERRORSYS");
  if (install_error_block) set_error_block(Block([](Args) { return Value(0); }));
}
void init_a() { steps.push_back("INIT_A"); }
void clip_init() { steps.push_back("CLIPINIT"); }
void init_b() { steps.push_back("INIT_B"); }
void exit_a() {
  steps.push_back("EXIT_A");
  if (exit_quits) {
    set_error_level(5);
    quit();
  }
}
void exit_b() { steps.push_back("EXIT_B"); }

// CLIPINIT registers after INIT_A and still runs first.
const Exports exports{
    function<errorsys>("ERRORSYS"),        init_procedure<init_a>("T_INIT_A"),
    init_procedure<clip_init>("CLIPINIT"), init_procedure<init_b>("T_INIT_B"),
    exit_procedure<exit_a>("T_EXIT_A"),    exit_procedure<exit_b>("T_EXIT_B"),
};

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    steps.clear();
    install_error_block = true;
    exit_quits = false;
    saved_ = error_block();
    // Added steps stay registered for the whole process. The static's initializer runs once, so
    // later tests do not add them again and double the log entries.
    static const bool added = [] {
      add_native_init([] { steps.push_back("NATIVE"); });
      add_shutdown([] { steps.push_back("CLOSE_FIRST"); });
      // Shutdown steps run last added first, so this one throws before CLOSE_FIRST gets its turn.
      add_shutdown([] {
        steps.push_back("CLOSE_SECOND");
        throw std::runtime_error("a failing step stops no other");
      });
      return true;
    }();
    (void)added;
  }
  void TearDown() override {
    set_error_block(saved_);
    set_error_level(0);
  }
  // The steps that ran, without the common start.
  static std::vector<std::string> after_start() {
    const std::vector<std::string> start{"ERRORSYS", "NATIVE", "CLIPINIT", "INIT_A", "INIT_B"};
    EXPECT_GE(steps.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), steps.begin()));
    return {steps.begin() + static_cast<long>(start.size()), steps.end()};
  }

 private:
  Value saved_;
};

TEST_F(Startup, RunsEverythingInOrderAndEndsWithErrorLevel) {
  const int code = run_program([] {
    steps.push_back("MAIN");
    set_error_level(3);
  });
  EXPECT_EQ(code, 3);
  EXPECT_EQ(after_start(),
            (std::vector<std::string>{"MAIN", "EXIT_A", "EXIT_B", "CLOSE_SECOND", "CLOSE_FIRST"}));
  // after_start() compares from the front of the log, so the first program's steps must go.
  steps.clear();
  run_program([] {});  // a second program runs its EXIT procedures again
  EXPECT_EQ(after_start(),
            (std::vector<std::string>{"EXIT_A", "EXIT_B", "CLOSE_SECOND", "CLOSE_FIRST"}));
}

TEST_F(Startup, QuitRunsTheExitProceduresWhereItIsAsked) {
  struct Unwound {
    ~Unwound() { steps.push_back("UNWOUND"); }
  };
  // The EXIT procedures run inside the quit call, before the stack unwinds, which is why UNWOUND
  // comes after EXIT_B. The shutdown steps follow the unwinding.
  const int code = run_program([] {
    Unwound u;
    set_error_level(2);
    call("__QUIT");
    steps.push_back("NOT REACHED");
  });
  EXPECT_EQ(code, 2);
  EXPECT_EQ(after_start(), (std::vector<std::string>{"EXIT_A", "EXIT_B", "UNWOUND", "CLOSE_SECOND",
                                                     "CLOSE_FIRST"}));
}

TEST_F(Startup, AnExitProcedureThatQuitsEndsTheProgramThere) {
  exit_quits = true;
  EXPECT_EQ(run_program([] {}), 5);
  // The quit drops the remaining EXIT procedures but not the shutdown steps, and its level 5
  // becomes the exit code.
  EXPECT_EQ(after_start(), (std::vector<std::string>{"EXIT_A", "CLOSE_SECOND", "CLOSE_FIRST"}));
}

TEST_F(Startup, ErrorsAndBreaksEndTheProgram) {
  install_error_block = false;
  ::testing::internal::CaptureStderr();
  const int code = run_program([] { argument_error(1081, "+"); });
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Error BASE/1081 Argument error: +"),
            std::string::npos);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(after_start(),
            (std::vector<std::string>{"EXIT_A", "EXIT_B", "CLOSE_SECOND", "CLOSE_FIRST"}));

  // Start from 0 again, so that the codes below come from their own programs.
  set_error_level(0);
  // A break with no sequence around it ends the program without changing the exit code.
  EXPECT_EQ(run_program([] { break_sequence(7); }), 0);
  // A quit held by a guarded callback that nobody rethrew is dropped at the end.
  EXPECT_EQ(run_program([] {
              ReentryGuard guard;
              guard.run([] { quit(); });
            }),
            0);
  EXPECT_EQ(pending_request(), Request::None);
}

TEST(Statics, TheListShowsLiveValuesInOrder) {
  // Other static variables may be registered already, so positions are counted from here. They
  // start at 1: first is before + 1.
  const std::size_t before = static_count();
  {
    StaticVariable first(1);
    StaticVariable second(Value::array({1, 2}));
    EXPECT_EQ(static_count(), before + 2);
    first = "changed";
    // The list reads the variable itself, so the assignment shows. Leaving the scope takes both
    // entries out again.
    EXPECT_EQ(static_value(before + 1).as_string(), "changed");
    EXPECT_TRUE(call("__DBGVMVARSGET", call("__DBGVMVARSLIST"), before + 2).identical(*second));
    EXPECT_EQ(call("__DBGVMVARSLEN").as_int(), static_cast<long long>(before + 2));
  }
  EXPECT_EQ(static_count(), before);
  EXPECT_TRUE(static_value(before + 1).is_nil());
}

}  // namespace
}  // namespace xb
