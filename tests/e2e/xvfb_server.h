// A private virtual X server for one test: it picks a free display number itself, is ready for
// clients when the constructor returns, and is gone when the object is.
#pragma once

#include <memory>
#include <string>

#include "e2e/child_process.h"

namespace zz::e2e {

class XvfbServer {
 public:
  // Starts `Xvfb` with one screen of width x height at the depth (24 or 30 bits); throws when it
  // does not come up.
  XvfbServer(int width, int height, int depth = 24);
  ~XvfbServer();

  const std::string& display() const { return display_; }  // e.g. ":3"
  int width() const { return width_; }
  int height() const { return height_; }
  // The server's process, for a test that freezes it (SIGSTOP) and lets it go on (SIGCONT).
  pid_t pid() const { return process_->pid(); }

 private:
  int width_;
  int height_;
  std::string display_;
  std::string logPath_;
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace zz::e2e
