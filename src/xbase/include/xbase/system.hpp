// The system the program runs on, the program itself, and a few services: random numbers,
// waiting, base64 and calls made from an array.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/args.hpp"

namespace xb {

/// OS(): "Windows 10 10.0.19045", or the native system's name and release.
std::string os_name();
/// VERSION(): the name and version of this run-time layer.
std::string runtime_version();
/// HB_COMPILER(): the C++ compiler that built it, with its version and bit width.
std::string compiler_name();

/// The Windows version tests; all false on other systems. HB_OSISWIN10 is true on 10 and 11.
bool os_is_win95();
bool os_is_win98();
bool os_is_winnt();
bool os_is_winxp();
bool os_is_winxp_or_later();
bool os_is_winvista();
bool os_is_winvista_or_later();
bool os_is_win10();

/// HB_PROGNAME(): the executable's full path.
std::string program_name();
/// HB_ARGV(n): 0 the program as started, then the arguments; "" past the end.
std::string program_argument(std::size_t n);
/// HB_ARGC(): the number of arguments after the program.
std::size_t argument_count();
/// GETENV(name): the variable's value, or nothing.
std::optional<std::string> environment_variable(std::string_view name);

/// HB_RANDOMINT(low, high): a whole number from low to high inclusive (either order).
std::int64_t random_integer(std::int64_t low, std::int64_t high);
/// HB_RANDOM(low, high): a number in [low, high).
double random_number(double low = 0, double high = 1);

/// HB_IDLESLEEP(seconds): waits; nothing happens for zero or less.
void idle_sleep(double seconds);

/// HB_BASE64ENCODE: standard base64 with padding, on one line.
std::string base64_encode(std::string_view bytes);
/// HB_BASE64DECODE: characters outside the base64 alphabet (line breaks, blanks) are skipped;
/// decoding stops at the first "=".
std::string base64_decode(std::string_view text);

/// HB_EXECFROMARRAY: runs a function (by name or symbol), a block, or a message to an object,
/// with the elements of an array as arguments; see the function for the forms it takes.
Value exec_from_array(Args args);

}  // namespace xb
