#include "engine/core/Assert.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  // Straight to stderr: the log may be silenced by a test, and this line must be seen.
  fmt::print(stderr, "Programming error at {}:{}: {} (the check \"{}\" failed)\n", file, line, message,
             condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine
