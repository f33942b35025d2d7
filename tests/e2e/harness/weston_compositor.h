// A private Weston compositor for one test: on the X11 backend, its output a window on a test's
// Xvfb screen (keys sent to that screen reach Weston's seat), or headless, without any input
// seat. Its runtime folder and socket are its own; everything is gone when the object is.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "e2e/harness/child_process.h"
#include "e2e/harness/temp_file.h"

namespace zz::e2e {

class WestonCompositor {
 public:
  // On the X server `xDisplay` with an output of width x height, or headless without one.
  // Throws when the compositor does not come up.
  WestonCompositor(const std::optional<std::string>& xDisplay, int width, int height);
  ~WestonCompositor();
  WestonCompositor(const WestonCompositor&) = delete;
  WestonCompositor& operator=(const WestonCompositor&) = delete;

  // What a Wayland client needs to find this compositor, and no X display.
  Environment ClientEnvironment() const;

 private:
  std::string runtimeFolder_;
  std::string socket_ = "zizezed-wayland";
  TempFile log_{"zizezed-weston"};
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace zz::e2e
