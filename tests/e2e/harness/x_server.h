// A private X server for one test: it picks a free display number itself, is ready for clients
// when the constructor returns, and is gone, with its files, when the object is. Two kinds: Xvfb,
// one virtual screen, and Xorg on its dummy driver, whose virtual outputs DUMMY0, DUMMY1... are
// RandR outputs that xrandr places side by side (Xvfb has one RandR output, and Xephyr shows
// monitors through Xinerama, which SDL does not read).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "e2e/harness/child_process.h"

namespace zz::e2e {

// The screen the tests show the program on, unless a test needs another.
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

enum class XServerKind { xvfb, dummyXorg };

struct XServerOptions {
  XServerKind kind = XServerKind::xvfb;
  // The screen: Xvfb's one screen, or the most Xorg's outputs may span (every output off but
  // DUMMY0 at first).
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  int depth = 24;  // 24 or 30 bits (Xvfb)
};

// The server cannot run on this machine (Xorg, not root, no console to share): a limit of the
// machine, not of the program under test.
class XServerUnavailable : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

class XServer {
 public:
  // Throws XServerUnavailable when Xorg does not come up, std::runtime_error when a server is not
  // installed or Xvfb does not come up.
  explicit XServer(const XServerOptions& options = {});
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }  // e.g. ":3"
  int width() const { return options_.width; }
  int height() const { return options_.height; }
  // The server's process, for a test that freezes it (SIGSTOP) and lets it go on (SIGCONT).
  pid_t pid() const { return process_->pid(); }

 private:
  // Starts the server with its output into `output`; returns its display number, or "" when it
  // ends or does not accept clients in time.
  std::string Start(int output);

  XServerOptions options_;
  std::string folder_;  // its output, and Xorg's configuration and log
  std::string display_;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace zz::e2e
