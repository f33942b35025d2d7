// A private Xorg server on the dummy video driver, for tests that need several monitors: unlike
// Xvfb (one RandR output) and Xephyr (monitors through Xinerama, which SDL does not read), its
// virtual outputs DUMMY0, DUMMY1... are RandR outputs that xrandr places side by side. It picks a
// free display number itself, reads only its own configuration, and is gone with the object.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "e2e/child_process.h"

namespace zz::e2e {

// Xorg is installed but cannot run on this machine (not root, no console to share): a limit of
// the machine, not of the program under test.
class XorgUnavailable : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class DummyXorgServer {
 public:
  // Starts Xorg with a screen of up to width x height, every output off but DUMMY0. Throws
  // XorgUnavailable when the server does not come up, std::runtime_error when Xorg or the dummy
  // driver is not installed.
  DummyXorgServer(int width, int height);
  ~DummyXorgServer();
  DummyXorgServer(const DummyXorgServer&) = delete;
  DummyXorgServer& operator=(const DummyXorgServer&) = delete;

  const std::string& display() const { return display_; }  // e.g. ":3"

 private:
  std::string directory_;  // the configuration, its empty configuration directory and the log
  std::string display_;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace zz::e2e
