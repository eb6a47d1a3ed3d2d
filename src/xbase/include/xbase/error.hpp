// Run-time errors. A native that meets an error raises it: the error block is evaluated with a
// new error object and its answer says what happens next (substitute a value, retry, default).
// Only BREAK and quitting unwind, as the C++ exceptions Break and Quit; neither may cross a
// Win32 callback (see ReentryGuard in reentry.hpp).
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "xbase/args.hpp"

namespace xb {

/// The generic error codes (GenCode).
// clang-format off
enum GenCode : int {
  EG_ARG = 1, EG_BOUND = 2, EG_STROVERFLOW = 3, EG_NUMOVERFLOW = 4, EG_ZERODIV = 5,
  EG_NUMERR = 6, EG_SYNTAX = 7, EG_COMPLEXITY = 8, EG_MEM = 11, EG_NOFUNC = 12,
  EG_NOMETHOD = 13, EG_NOVAR = 14, EG_NOALIAS = 15, EG_NOVARMETHOD = 16, EG_BADALIAS = 17,
  EG_DUPALIAS = 18, EG_CREATE = 20, EG_OPEN = 21, EG_CLOSE = 22, EG_READ = 23, EG_WRITE = 24,
  EG_PRINT = 25, EG_UNSUPPORTED = 30, EG_LIMIT = 31, EG_CORRUPTION = 32, EG_DATATYPE = 33,
  EG_DATAWIDTH = 34, EG_NOTABLE = 35, EG_NOORDER = 36, EG_SHARED = 37, EG_UNLOCKED = 38,
  EG_READONLY = 39, EG_APPENDLOCK = 40, EG_LOCK = 41,
};
// clang-format on

/// Severity, as the error object's Severity.
enum Severity : int { ES_WHOCARES = 0, ES_WARNING = 1, ES_ERROR = 2, ES_CATASTROPHIC = 3 };

/// What a raiser fills in; the fields of the error object.
struct ErrorInfo {
  std::string subsystem = "BASE";
  int gen_code = 0;
  int sub_code = 0;
  int os_code = 0;
  int severity = ES_ERROR;
  bool can_default = false;
  bool can_retry = false;
  bool can_substitute = false;
  std::string description;  // empty: the standard text of gen_code
  std::string operation;
  std::string filename;
  Value args;  // an array of the operation's arguments, or NIL
  int tries = 0;
  Value cargo;
};

/// What the error block decided.
struct Recovery {
  enum Action { Default, Retry, Substitute } action = Default;
  Value value;  // the substitute, or the block's answer
};

/// Raises a run-time error and returns the error block's decision. Without an error block,
/// or when the block's answer fits none of the allowed actions, the program quits with the
/// error's message (what the run time does).
Recovery raise(const ErrorInfo& info);
/// Raises an error object again (a retry raises the same object, so its Tries counts up and
/// what the error block wrote into it stays).
Recovery raise_object(const Value& error_object);

/// Runs `attempt` (answering whether it succeeded) until it succeeds; after each failure the
/// error is raised, and the attempt is repeated while the error block answers retry. Answers
/// false when the error block chose the default (or substituted); the caller then does what a
/// default means for it.
template <class Attempt>
bool retry_until(const ErrorInfo& info, Attempt&& attempt);

/// Raises an argument error ("BASE", EG_ARG, with substitution allowed) for `operation` and
/// returns the substitute value: what a run-time function does with arguments it cannot use.
Value argument_error(int sub_code, std::string_view operation, const Value& args = {});

/// BREAK(value): unwinds to the innermost sequence (see `sequence`).
struct Break {
  Value value;
};
/// __QUIT / QUIT: unwinds to the start-up, which runs the EXIT procedures and ends the program.
struct Quit {
  int exit_code = 0;
};

/// BEGIN SEQUENCE ... RECOVER USING v ... END: runs `body`; a BREAK inside it runs `recover`
/// with the break value.
template <class Body, class Recover>
auto sequence(Body&& body, Recover&& recover) -> decltype(body()) {
  try {
    return body();
  } catch (Break& b) {
    return recover(std::move(b.value));
  }
}

/// ERRORBLOCK(): the current error block, and the call that replaces it (returns the old one).
Value error_block();
Value set_error_block(Value block);

/// Installs an error block for its lifetime and puts the previous one back.
class ErrorBlockScope {
 public:
  explicit ErrorBlockScope(Value block) : previous_(set_error_block(std::move(block))) {}
  ErrorBlockScope(const ErrorBlockScope&) = delete;
  ErrorBlockScope& operator=(const ErrorBlockScope&) = delete;
  ~ErrorBlockScope() { set_error_block(std::move(previous_)); }

 private:
  Value previous_;
};

/// What `catch_errors` saw: the body's value, or the BREAK value (the error object when a
/// run-time error stopped the body).
struct Outcome {
  Value value;
  bool broke = false;
  Value error;
};

/// BEGIN SEQUENCE WITH {|e| BREAK(e)}: runs `body` with an error block that unwinds; a run-time
/// error (or a BREAK) inside it ends up in the outcome without reaching the program's handler.
template <class Body>
Outcome catch_errors(Body&& body);

/// ERRORNEW() with the given fields; an object of class ERROR.
Value make_error_object(const ErrorInfo& info);
/// The fields of an error object (any object that answers the messages).
ErrorInfo error_info(const Value& error_object);

/// The standard description of a GenCode ("Argument error", "Zero divisor" ...).
std::string_view gen_code_text(int gen_code) noexcept;
/// The one-line text of an error object: "Error BASE/1340 Zero divisor: /" ("???" stands for
/// a subsystem or subcode of the wrong kind).
std::string error_message(const Value& error_object);

/// Appends an entry to the run time's internal error log, the file of SET 112 (nothing when it
/// is ""): the program, the time, the line of SET 113 and the text. Unrecoverable errors of the
/// run time go there as well as to the standard error stream.
void log_internal_error(std::string_view text, const std::string& program);
void log_internal_error(std::string_view text);

/// BREAK(value): throws Break.
[[noreturn]] void break_sequence(Value value = {});
/// ERRORLEVEL(): the exit code the program will end with; setting it answers the old one.
int error_level() noexcept;
int set_error_level(int code) noexcept;
/// __QUIT(): unwinds to the start-up with the current ERRORLEVEL.
[[noreturn]] void quit();

// --- templates ----------------------------------------------------------------------------

template <class Attempt>
bool retry_until(const ErrorInfo& info, Attempt&& attempt) {
  if (attempt()) return true;
  const Value error = make_error_object(info);
  for (;;) {
    if (raise_object(error).action != Recovery::Retry) return false;
    if (attempt()) return true;
  }
}

namespace detail {
Value breaking_error_block();
}

template <class Body>
Outcome catch_errors(Body&& body) {
  ErrorBlockScope scope(detail::breaking_error_block());
  Outcome out;
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
    } else {
      out.value = Value(body());
    }
  } catch (Break& b) {
    out.broke = true;
    out.error = std::move(b.value);
  }
  return out;
}

}  // namespace xb
