#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "xbase/exports.hpp"
#include "xbase/workarea.hpp"

namespace xb {
namespace {

long long now_ms() {
  timespec ts = {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

}  // namespace

int inkey(std::optional<double> seconds) {
  // Without a console only a terminal on standard input can bring keys; otherwise the call is
  // the timed wait it is used for. No argument only looks; 0 waits for a key.
  const bool terminal = isatty(STDIN_FILENO) != 0;
  const double wait = seconds.value_or(-1);
  if (wait == 0 && !terminal) return 0;
  const long long until = wait > 0 ? now_ms() + static_cast<long long>(wait * 1000) : 0;
  for (;;) {
    const long long left = wait > 0 ? until - now_ms() : wait == 0 ? 1000 : 0;
    if (left <= 0 && wait != 0 && !(wait < 0 && terminal)) return 0;
    if (!terminal) {
      usleep(static_cast<useconds_t>(left * 1000));
      continue;
    }
    pollfd p = {STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::max(0LL, left))) > 0) {
      unsigned char c = 0;
      if (read(STDIN_FILENO, &c, 1) == 1) return c;
    }
    if (wait < 0) return 0;
  }
}

namespace {
int inkey_export(std::optional<double> seconds) { return inkey(seconds); }
}  // namespace

const xb::Exports exports{
    xb::function<inkey_export>("INKEY"),
};

}  // namespace xb
