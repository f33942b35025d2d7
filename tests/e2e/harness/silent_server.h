// Display servers that take the connection and never answer: an X display on a TCP port of the
// loopback that accepts and stays silent, and a Wayland socket that does the same. A program that
// waits for the server's answer waits on them; one that never connects leaves them untouched.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "e2e/harness/child_process.h"
#include "e2e/harness/temp_file.h"

namespace zz::e2e {

// A listening socket that takes connections and never writes a byte.
class SilentServer {
 public:
  virtual ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  // DISPLAY, or none to leave it unset.
  virtual std::optional<std::string> display() const = 0;
  virtual Environment environment() const = 0;

  // Whether a client connected before the deadline.
  bool WaitForClient(std::chrono::milliseconds deadline);
  // Whether a client has connected and not been taken yet: one that came and went still counts.
  bool ClientCame();
  // Whether the connected client went away (its end closed) before the deadline; whatever it sent
  // is read and dropped.
  bool WaitForClientGone(std::chrono::milliseconds deadline);

 protected:
  explicit SilentServer(int listening);
  int listening_;

 private:
  int accepted_ = -1;
};

// An X display number whose TCP port (6000 + n) on the loopback is free, taken.
class SilentXServer final : public SilentServer {
 public:
  SilentXServer();
  std::optional<std::string> display() const override { return "127.0.0.1:" + std::to_string(number_); }
  Environment environment() const override { return {}; }

 private:
  int number_ = 0;
};

// A Wayland socket in a private runtime folder, named by its full path, and no X display.
class SilentCompositor final : public SilentServer {
 public:
  SilentCompositor();
  std::optional<std::string> display() const override { return std::nullopt; }
  Environment environment() const override {
    return {{"WAYLAND_DISPLAY", path()}, {"XDG_RUNTIME_DIR", folder_.path()}};
  }

 private:
  std::string path() const { return folder_.path() + "/wayland-silent"; }
  TempFolder folder_;
};

}  // namespace zz::e2e
