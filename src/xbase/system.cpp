#include "xbase/system.hpp"

#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "system_os.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/error.hpp"
#include "xbase/exports.hpp"
#include "xbase/object.hpp"

#ifndef VELMORA_XBASE_VERSION
#error "the build passes the version as VELMORA_XBASE_VERSION"
#endif

namespace xb {
namespace {

std::mt19937_64& generator() {
  static std::mt19937_64 g{std::random_device{}()};
  return g;
}

// Asked once: the version cannot change while the program runs.
const std::optional<sys::WindowsVersion>& windows() {
  static const std::optional<sys::WindowsVersion> v = sys::windows_version();
  return v;
}

bool windows_nt_at_least(unsigned major, unsigned minor) {
  const auto& v = windows();
  return v && v->nt && (v->major > major || (v->major == major && v->minor >= minor));
}

bool windows_nt_exactly(unsigned major, unsigned minor) {
  const auto& v = windows();
  return v && v->nt && v->major == major && v->minor == minor;
}

constexpr std::string_view base64_alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64_digit(char c) noexcept {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string os_name() { return sys::os_name(); }

std::string runtime_version() { return "Velmora xBase " VELMORA_XBASE_VERSION; }

std::string compiler_name() {
  const char* bits = sizeof(void*) == 8 ? "64-bit" : "32-bit";
#if defined(__clang__)
  return fmt::format("Clang {}.{}.{} ({})", __clang_major__, __clang_minor__, __clang_patchlevel__,
                     bits);
#elif defined(__GNUC__)
#if defined(__MINGW32__)
  const char* family = "MinGW GNU C++";
#else
  const char* family = "GNU C++";
#endif
  return fmt::format("{} {}.{}.{} ({})", family, __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__,
                     bits);
#else
  return fmt::format("C++ ({})", bits);
#endif
}

bool os_is_win95() {
  const auto& v = windows();
  return v && !v->nt && v->major == 4 && v->minor < 10;
}
bool os_is_win98() {
  const auto& v = windows();
  return v && !v->nt && v->major == 4 && v->minor >= 10 && v->minor < 90;
}
bool os_is_winnt() { return windows() && windows()->nt; }
bool os_is_winxp() { return windows_nt_exactly(5, 1); }
bool os_is_winxp_or_later() { return windows_nt_at_least(5, 1); }
bool os_is_winvista() { return windows_nt_exactly(6, 0); }
bool os_is_winvista_or_later() { return windows_nt_at_least(6, 0); }
bool os_is_win10() { return windows_nt_at_least(10, 0); }

std::string program_name() { return sys::program_path(); }

std::string program_argument(std::size_t n) {
  const std::vector<std::string> args = sys::arguments();
  return n < args.size() ? args[n] : std::string();
}

std::size_t argument_count() {
  const std::size_t n = sys::arguments().size();
  return n > 0 ? n - 1 : 0;
}

std::optional<std::string> environment_variable(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  return sys::environment(std::string(name));
}

std::int64_t random_integer(std::int64_t low, std::int64_t high) {
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<std::int64_t>(low, high)(generator());
}

double random_number(double low, double high) {
  if (!std::isfinite(low) || !std::isfinite(high)) return 0;
  if (low > high) std::swap(low, high);
  if (low == high) return low;
  const double r = std::uniform_real_distribution<double>(low, high)(generator());
  return r < high ? r : low;  // rounding may reach the bound the range excludes
}

void idle_sleep(double seconds) {
  if (!(seconds > 0)) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 1e9)));
}

std::string base64_encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t chunk = 0;
    for (std::size_t k = 0; k < 3; ++k)
      chunk = chunk << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k)
      out += k <= n ? base64_alphabet[chunk >> (18 - 6 * k) & 63] : '=';
  }
  return out;
}

std::string base64_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    const int d = base64_digit(c);
    if (d < 0) continue;
    bits = bits << 6 | static_cast<std::uint32_t>(d);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>(bits >> count & 0xFF);
    }
  }
  return out;
}

// The forms, with aArgs an array of the arguments (optional):
//   HB_EXECFROMARRAY(cName | sSymbol | bBlock, [aArgs])
//   HB_EXECFROMARRAY(oObject, cMessage | sSymbol, [aArgs])
//   HB_EXECFROMARRAY({cName | sSymbol | bBlock, args...})
//   HB_EXECFROMARRAY({oObject, cMessage | sSymbol, args...})
Value exec_from_array(Args args) {
  std::vector<Value> call_args;
  Value target, message;
  auto take = [&](const Value& list, std::size_t from) {
    if (const auto a = Array::of(list))
      for (std::size_t i = from; i < a->size(); ++i) call_args.push_back((*a)[i]);
  };
  if (args.count() == 1 && args[0].is_array()) {
    const Array whole = *Array::of(args[0]);
    target = whole.item(1);
    if (target.is_object()) message = whole.item(2);
    take(args[0], target.is_object() ? 2 : 1);
  } else {
    target = args[0];
    if (target.is_object()) message = args[1];
    take(args[target.is_object() ? 2 : 1], 0);
  }
  const Args pass(call_args.data(), call_args.size());
  if (target.is_object()) {
    if (const Symbol* s = message.as_symbol()) return send(target, s->name, pass);
    if (message.is_string()) return send(target, message.as_string(), pass);
  } else if (const auto block = Block::of(target)) {
    return block->eval(pass);
  } else if (const Symbol* s = target.as_symbol()) {
    return call(*s, pass);
  } else if (target.is_string()) {
    return call(target.as_string(), pass);
  }
  return argument_error(1099, "HB_EXECFROMARRAY", Value::array({args[0], args[1]}));
}

namespace {

Value random_function(Args args) {
  if (args.count() >= 2) return random_number(args[0].as_double(), args[1].as_double());
  if (args.count() == 1) return random_number(0, args[0].as_double());
  return random_number();
}

Value random_integer_function(Args args) {
  if (args.count() >= 2) return random_integer(args[0].as_int(), args[1].as_int());
  if (args.count() == 1) return random_integer(1, args[0].as_int());
  return random_integer(0, 1);
}

void random_seed_function(std::optional<std::int64_t> seed) {
  generator().seed(seed ? static_cast<std::uint64_t>(*seed) : std::random_device{}());
}

std::string getenv_function(std::string_view name, const std::optional<std::string>& fallback) {
  return environment_variable(name).value_or(fallback.value_or(""));
}

std::string argv_function(std::optional<std::int64_t> n) {
  return n && *n < 0 ? std::string() : program_argument(static_cast<std::size_t>(n.value_or(0)));
}

bool multi_threaded() { return false; }

std::string build_date() { return __DATE__ " " __TIME__; }

}  // namespace

const Exports exports{
    function<os_name>("OS"),
    function<runtime_version>("VERSION"),
    function<compiler_name>("HB_COMPILER"),
    function<build_date>("HB_BUILDDATE"),
    function<multi_threaded>("HB_MTVM"),
    function<sys::host_name>("NETNAME"),
    function<sys::user_name>("HB_USERNAME"),
    function<sys::user_language>("HB_USERLANG"),
    function<os_is_win95>("OS_ISWIN95"),
    function<os_is_win98>("OS_ISWIN98"),
    function<os_is_winnt>("OS_ISWINNT"),
    function<os_is_winxp>("OS_ISWINXP"),
    function<os_is_winxp_or_later>("OS_ISWINXP_OR_LATER"),
    function<os_is_winvista>("OS_ISWINVISTA"),
    function<os_is_winvista_or_later>("OS_ISWINVISTA_OR_LATER"),
    function<os_is_win10>("HB_OSISWIN10"),
    function<program_name>("HB_PROGNAME"),
    function<argv_function>("HB_ARGV"),
    function<argument_count>("HB_ARGC"),
    function<getenv_function>("GETENV"),
    function<getenv_function>("HB_GETENV"),
    raw("HB_RANDOM", random_function),
    raw("HB_RANDOMINT", random_integer_function),
    function<random_seed_function>("HB_RANDOMSEED"),
    function<idle_sleep>("HB_IDLESLEEP"),
    function<base64_encode>("HB_BASE64ENCODE"),
    function<base64_decode>("HB_BASE64DECODE"),
    raw("HB_EXECFROMARRAY", exec_from_array),
};

}  // namespace xb
