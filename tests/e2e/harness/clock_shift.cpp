// Preloaded into the program by the clock's end-to-end tests (clock_shift.h): SDL's millisecond
// readings shifted to the start the test asks for, and what the process saw of its clocks written
// down. SDL's own calls to its clock inside the library are not reached, and need not be: the
// program's reading is the one it keeps in 32 bits.
#include "e2e/harness/clock_shift.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>

namespace zz::e2e {
namespace {

using Ticks = uint64_t (*)();

constexpr uint64_t kWrap = uint64_t{1} << 32;

class ClockShift {
 public:
  uint64_t Reading() {
    const std::lock_guard lock(mutex_);
    const uint64_t own = real_();
    if (!offset_) {
      const char* start = std::getenv(kTicksStartVariable);
      offset_ = start != nullptr ? std::strtoull(start, nullptr, 10) - own : 0;
    }
    const uint64_t reading = own + *offset_;
    if (!last_) {
      Write(kFirstReadingLine, reading);
    } else if (static_cast<uint32_t>(reading) < static_cast<uint32_t>(*last_)) {
      if (!wrapped_) Write(kWrappedLine, reading);
      wrapped_ = true;
    }
    last_ = reading;
    // Through libc's time(), or libfaketime's when the test preloads it first.
    const int64_t wall = std::time(nullptr);
    if (!wall_ || wall - *wall_ > kWallClockJumpSeconds || *wall_ - wall > kWallClockJumpSeconds)
      Write(kWallClockLine, static_cast<uint64_t>(wall));
    wall_ = wall;
    return reading;
  }

 private:
  static void Write(const char* word, uint64_t value) {
    const char* path = std::getenv(kClockReportVariable);
    if (path == nullptr) return;
    const std::string line = std::string(word) + " " + std::to_string(value) + "\n";
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    // One short line in one append: a reader sees it whole or not at all.
    [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
    close(fd);
  }

  std::mutex mutex_;
  Ticks real_ = reinterpret_cast<Ticks>(dlsym(RTLD_NEXT, "SDL_GetTicks64"));
  std::optional<uint64_t> offset_;
  std::optional<uint64_t> last_;
  bool wrapped_ = false;
  std::optional<int64_t> wall_;
};

ClockShift& Shift() {
  static ClockShift shift;
  return shift;
}

}  // namespace
}  // namespace zz::e2e

extern "C" {

__attribute__((visibility("default"))) uint64_t SDL_GetTicks64() {
  return zz::e2e::Shift().Reading();
}

// The older 32-bit reading, shifted alike, should the program ever read it.
__attribute__((visibility("default"))) uint32_t SDL_GetTicks() {
  return static_cast<uint32_t>(zz::e2e::Shift().Reading());
}
}
