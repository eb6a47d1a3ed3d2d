#include "xbase/error.hpp"

#include <fmt/format.h>

#include <cstdio>

#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/class.hpp"
#include "xbase/dates.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"
#include "xbase/reentry.hpp"
#include "xbase/set.hpp"
#include "xbase/symbols.hpp"
#include "xbase/system.hpp"

namespace xb {
namespace {

// An error raised while this many error blocks are already running ends the program: the
// error block itself keeps failing.
constexpr int max_nested_errors = 8;

struct ErrorState {
  Value block;
  int nesting = 0;
  int exit_code = 0;
};

ErrorState& state() {
  static ErrorState s;
  return s;
}

// The fields of an error object, in slot order.
enum Field : std::size_t {
  FieldArgs,
  FieldCanDefault,
  FieldCanRetry,
  FieldCanSubstitute,
  FieldCargo,
  FieldDescription,
  FieldFileName,
  FieldGenCode,
  FieldOperation,
  FieldOsCode,
  FieldSeverity,
  FieldSubCode,
  FieldSubSystem,
  FieldTries,
  field_count
};
constexpr const char* field_names[field_count] = {
    "ARGS",    "CANDEFAULT", "CANRETRY", "CANSUBSTITUTE", "CARGO",   "DESCRIPTION", "FILENAME",
    "GENCODE", "OPERATION",  "OSCODE",   "SEVERITY",      "SUBCODE", "SUBSYSTEM",   "TRIES"};

const Class& error_class() {
  static const Class& c = []() -> const Class& {
    // The values of ERRORNEW(): empty texts, zero codes, no permissions, severity "error".
    const Value initial[field_count] = {Value(), false, false, false,         Value(), "", "",
                                        0,       "",    0,     int(ES_ERROR), 0,       "", 0};
    ClassBuilder b("ERROR");
    for (std::size_t i = 0; i < field_count; ++i) b.data(field_names[i], initial[i]);
    return b.build();
  }();
  return c;
}

// A field of any error object: the data of an ERROR object, or the answer to the message.
Value field(const Value& error, Field f) {
  if (class_of(error) == &error_class()) return error.object_data()->ivars[f];
  if (!has_message(error, field_names[f])) return {};
  return send(error, field_names[f]);
}

void put_field(const Value& error, Field f, Value v) {
  if (class_of(error) == &error_class()) {
    error.object_data()->ivars[f] = std::move(v);
    return;
  }
  Value arg[] = {std::move(v)};
  send(error, std::string("_") + field_names[f], Args(arg, 1));
}

// Decrements the nesting on every way out, BREAK and quitting included.
class NestingScope {
 public:
  NestingScope() noexcept { ++state().nesting; }
  NestingScope(const NestingScope&) = delete;
  NestingScope& operator=(const NestingScope&) = delete;
  ~NestingScope() { --state().nesting; }
};

// What the run time does with an error nobody recovers from: the message, and the end.
[[noreturn]] void unrecoverable(const Value& error, std::string_view why) {
  const std::string text = fmt::format("{}\n({})\n", error_message(error), why);
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  log_internal_error(fmt::format("{} ({})", error_message(error), why));
  set_error_level(1);
  throw Quit{1};
}

Value new_error_object() { return make_error_object(ErrorInfo{.subsystem = {}}); }

Value error_block_function(Args args) {
  if (args.count() > 0 && args[0].is_block()) return set_error_block(args[0]);
  return error_block();
}

Value error_level_function(Args args) {
  if (args.count() > 0 && args[0].is_number())
    return set_error_level(static_cast<int>(args[0].as_int()));
  return error_level();
}

void break_function(Value v) { break_sequence(std::move(v)); }

}  // namespace

std::string_view gen_code_text(int gen_code) noexcept {
  switch (gen_code) {
    case EG_ARG: return "Argument error";
    case EG_BOUND: return "Bound error";
    case EG_STROVERFLOW: return "String overflow";
    case EG_NUMOVERFLOW: return "Numeric overflow";
    case EG_ZERODIV: return "Zero divisor";
    case EG_NUMERR: return "Numeric error";
    case EG_SYNTAX: return "Syntax error";
    case EG_COMPLEXITY: return "FieldOperation too complex";
    case EG_MEM: return "Memory low";
    case EG_NOFUNC: return "Undefined function";
    case EG_NOMETHOD: return "No exported method";
    case EG_NOVAR: return "Variable does not exist";
    case EG_NOALIAS: return "Alias does not exist";
    case EG_NOVARMETHOD: return "No exported variable";
    case EG_BADALIAS: return "Illegal characters in alias";
    case EG_DUPALIAS: return "Alias already in use";
    case EG_CREATE: return "Create error";
    case EG_OPEN: return "Open error";
    case EG_CLOSE: return "Close error";
    case EG_READ: return "Read error";
    case EG_WRITE: return "Write error";
    case EG_PRINT: return "Print error";
    case EG_UNSUPPORTED: return "FieldOperation not supported";
    case EG_LIMIT: return "Limit exceeded";
    case EG_CORRUPTION: return "Corruption detected";
    case EG_DATATYPE: return "Data type error";
    case EG_DATAWIDTH: return "Data width error";
    case EG_NOTABLE: return "Workarea not in use";
    case EG_NOORDER: return "Workarea not indexed";
    case EG_SHARED: return "Exclusive required";
    case EG_UNLOCKED: return "Lock required";
    case EG_READONLY: return "Write not allowed";
    case EG_APPENDLOCK: return "Append lock failed";
    case EG_LOCK: return "Lock Failure";
    default: return "";
  }
}

Value make_error_object(const ErrorInfo& info) {
  Value e = error_class().instantiate();
  std::vector<Value>& f = e.object_data()->ivars;
  f[FieldArgs] = info.args;
  f[FieldCanDefault] = info.can_default;
  f[FieldCanRetry] = info.can_retry;
  f[FieldCanSubstitute] = info.can_substitute;
  f[FieldCargo] = info.cargo;
  f[FieldDescription] =
      info.description.empty() ? Value(gen_code_text(info.gen_code)) : Value(info.description);
  f[FieldFileName] = info.filename;
  f[FieldGenCode] = info.gen_code;
  f[FieldOperation] = info.operation;
  f[FieldOsCode] = info.os_code;
  f[FieldSeverity] = info.severity;
  f[FieldSubCode] = info.sub_code;
  f[FieldSubSystem] = info.subsystem;
  f[FieldTries] = info.tries;
  return e;
}

ErrorInfo error_info(const Value& error) {
  auto text = [&](Field f) { return field(error, f).to_std_string(); };
  auto number = [&](Field f) { return static_cast<int>(field(error, f).as_int()); };
  auto flag = [&](Field f) { return field(error, f).as_bool(); };
  ErrorInfo info;
  info.subsystem = text(FieldSubSystem);
  info.gen_code = number(FieldGenCode);
  info.sub_code = number(FieldSubCode);
  info.os_code = number(FieldOsCode);
  info.severity = number(FieldSeverity);
  info.can_default = flag(FieldCanDefault);
  info.can_retry = flag(FieldCanRetry);
  info.can_substitute = flag(FieldCanSubstitute);
  info.description = text(FieldDescription);
  info.operation = text(FieldOperation);
  info.filename = text(FieldFileName);
  info.args = field(error, FieldArgs);
  info.tries = number(FieldTries);
  info.cargo = field(error, FieldCargo);
  return info;
}

std::string error_message(const Value& error) {
  const Value subsystem = field(error, FieldSubSystem);
  const Value sub_code = field(error, FieldSubCode);
  const Value description = field(error, FieldDescription);
  std::string text = field(error, FieldSeverity).as_int() > ES_WARNING ? "Error " : "Warning ";
  text += subsystem.is_string() ? subsystem.as_string() : "???";
  text += sub_code.is_number() ? fmt::format("/{}", sub_code.as_int()) : "/???";
  if (description.is_string()) {
    text += ' ';
    text += description.as_string();
  }
  const std::string file = field(error, FieldFileName).to_std_string();
  const std::string operation = field(error, FieldOperation).to_std_string();
  if (!file.empty())
    text += ": " + file;
  else if (!operation.empty())
    text += ": " + operation;
  return text;
}

Recovery raise_object(const Value& error) {
  ErrorState& s = state();
  const Value block = s.block;  // the block may replace itself while it runs
  if (!block.is_block()) unrecoverable(error, "no error block");
  if (s.nesting >= max_nested_errors) unrecoverable(error, "too many nested errors");
  const bool can_default = field(error, FieldCanDefault).as_bool();
  const bool can_retry = field(error, FieldCanRetry).as_bool();
  const bool can_substitute = field(error, FieldCanSubstitute).as_bool();
  if (can_retry) put_field(error, FieldTries, field(error, FieldTries).as_int() + 1);

  Value answer;
  {
    NestingScope nesting;
    answer = Block::of(block)->operator()(error);
  }
  rethrow_pending();  // a BREAK or quit that a guarded callback inside the block kept

  if (can_substitute) return {Recovery::Substitute, std::move(answer)};
  if (answer.is_logical()) {
    if (answer.as_bool() && can_retry) return {Recovery::Retry, std::move(answer)};
    if (!answer.as_bool() && can_default) return {Recovery::Default, std::move(answer)};
  }
  unrecoverable(error, "the error block's answer allows no recovery");
}

Recovery raise(const ErrorInfo& info) { return raise_object(make_error_object(info)); }

Value argument_error(int sub_code, std::string_view operation, const Value& args) {
  ErrorInfo e;
  e.gen_code = EG_ARG;
  e.sub_code = sub_code;
  e.operation = std::string(operation);
  e.args = args;
  e.can_substitute = true;
  return raise(e).value;
}

Value error_block() { return state().block; }

Value set_error_block(Value block) { return std::exchange(state().block, std::move(block)); }

void break_sequence(Value value) { throw Break{std::move(value)}; }

int error_level() noexcept { return state().exit_code; }

int set_error_level(int code) noexcept { return std::exchange(state().exit_code, code); }

void quit() {
  // The EXIT procedures run where the quit is asked for: the first of them may end the process
  // there and then, before anything unwinds.
  run_exit_procedures();
  throw Quit{error_level()};
}

namespace detail {
Value breaking_error_block() {
  static const Value block = Block([](Args a) { break_sequence(a[0]); }).value();
  return block;
}
}  // namespace detail

const Exports exports{
    function<new_error_object>("ERRORNEW"),
    raw("ERRORBLOCK", error_block_function),
    function<break_function>("BREAK"),
    raw("ERRORLEVEL", error_level_function),
    function<quit>("__QUIT"),
};

void log_internal_error(std::string_view text, const std::string& program) {
  const std::string file = set_value(SetId::OutLog).to_std_string();
  if (file.empty()) return;
  std::FILE* f = std::fopen(file.c_str(), "ab");
  if (!f) return;
  const std::string eol(set_eol());
  const std::string entry = "Application Internal Error - " + program + eol +
                            "Terminated at: " + dtos(today()) + " " + time_text() + eol +
                            set_value(SetId::OutLogInfo).to_std_string() + eol + std::string(text) +
                            eol;
  std::fwrite(entry.data(), 1, entry.size(), f);
  std::fclose(f);
}

void log_internal_error(std::string_view text) { log_internal_error(text, program_name()); }

}  // namespace xb
