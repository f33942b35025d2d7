/*
 * Starts a private weston child process with its own runtime folder and socket, writing its output
 * to a temporary log file. The constructor returns only once the socket exists. If start-up fails,
 * everything made so far is torn down and the log's contents go into the exception.
 * ClientEnvironment then points clients at that socket.
 */
#include "e2e/harness/weston_compositor.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "e2e/harness/polling.h"

namespace zz::e2e {

namespace {

constexpr std::chrono::milliseconds kStartDeadline{20000};

bool SocketExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

WestonCompositor::WestonCompositor(const std::optional<std::string>& xDisplay, int width, int height)
    : runtimeFolder_(MakePrivateFolder("zizezed-wayland")) {
  ChildOptions options;
  // No configuration file of the machine's user, no screen lock, the desktop shell.
  options.arguments = {"/usr/bin/weston", "--no-config", "--idle-time=0", "--socket=" + socket_};
  if (xDisplay) {
    options.arguments.push_back("--backend=x11-backend.so");
    options.arguments.push_back("--width=" + std::to_string(width));
    options.arguments.push_back("--height=" + std::to_string(height));
  } else {
    options.arguments.push_back("--backend=headless-backend.so");
  }
  options.environment = {{"DISPLAY", xDisplay},
                         {"XDG_RUNTIME_DIR", runtimeFolder_},
                         {"WAYLAND_DISPLAY", std::nullopt},
                         {"WAYLAND_SOCKET", std::nullopt}};
  options.standardOutput = log_.descriptor();
  options.standardError = log_.descriptor();
  process_ = std::make_unique<ChildProcess>(options);
  const std::string socket = runtimeFolder_ + "/" + socket_;
  // The wait also ends when weston exits, so a crash fails quickly. The second Running check tells
  // an exit apart from the socket appearing.
  if (!WaitUntil([&] { return SocketExists(socket) || !process_->Running(); }, kStartDeadline) ||
      !process_->Running()) {
    // The folder is removed here by hand because the destructor does not run when the constructor
    // throws.
    process_.reset();
    std::filesystem::remove_all(runtimeFolder_);
    throw std::runtime_error("weston did not come up:\n" + log_.Contents());
  }
}

WestonCompositor::~WestonCompositor() {
  // The process is stopped before its runtime folder is removed.
  process_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(runtimeFolder_, ignored);
}

Environment WestonCompositor::ClientEnvironment() const {
  return {{"DISPLAY", std::nullopt}, {"XDG_RUNTIME_DIR", runtimeFolder_}, {"WAYLAND_DISPLAY", socket_}};
}

}  // namespace zz::e2e
