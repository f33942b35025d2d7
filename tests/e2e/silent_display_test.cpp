// A display server that takes the connection and never answers: an X display on a TCP port that
// accepts and stays silent, and a Wayland socket that does the same. The start gives up after its
// bound with the failure line, the reason on standard error and status 1; a request to stop while
// it waits ends the program at once, with status 0 and nothing written, and leaves nothing
// waiting on the server.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "e2e/program_run.h"
#include "e2e/program_test.h"
#include "e2e/temp_file.h"

namespace zz::e2e {
namespace {

// A listening socket that takes connections and never writes a byte.
class SilentServer {
 public:
  virtual ~SilentServer() {
    if (accepted_ >= 0) close(accepted_);
    close(listening_);
  }
  // DISPLAY, or none to leave it unset.
  virtual std::optional<std::string> display() const = 0;
  virtual Environment environment() const = 0;

  // Whether a client connected before the deadline.
  bool WaitForClient(std::chrono::milliseconds deadline) {
    if (!Readable(listening_, deadline)) return false;
    accepted_ = accept(listening_, nullptr, nullptr);
    return accepted_ >= 0;
  }
  // Whether the connected client went away (its end closed) before the deadline; whatever it sent
  // is read and dropped.
  bool WaitForClientGone(std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    char bytes[256];
    while (Readable(accepted_,
                    std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()))) {
      if (read(accepted_, bytes, sizeof bytes) <= 0) return true;
    }
    return false;
  }

 protected:
  explicit SilentServer(int listening) : listening_(listening) {
    if (listening_ < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  }
  int listening_;

 private:
  static bool Readable(int descriptor, std::chrono::milliseconds deadline) {
    pollfd socket{descriptor, POLLIN, 0};
    return deadline.count() > 0 && poll(&socket, 1, static_cast<int>(deadline.count())) == 1;
  }
  int accepted_ = -1;
};

// An X display number whose TCP port (6000 + n) on the loopback is free, taken.
class SilentXServer final : public SilentServer {
 public:
  SilentXServer() : SilentServer(socket(AF_INET, SOCK_STREAM, 0)) {
    for (number_ = 400; number_ < 1000; ++number_) {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(6000 + number_));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(listening_, 4) == 0)
        return;
    }
    throw std::runtime_error("no free X display port");
  }
  std::optional<std::string> display() const override { return "127.0.0.1:" + std::to_string(number_); }
  Environment environment() const override { return {}; }

 private:
  int number_ = 0;
};

// A Wayland socket in a private runtime folder, named by its full path, and no X display.
class SilentCompositor final : public SilentServer {
 public:
  SilentCompositor() : SilentServer(socket(AF_UNIX, SOCK_STREAM, 0)), folder_("zizezed-silent") {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path().c_str(), sizeof address.sun_path - 1);
    if (bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening_, 4) != 0)
      throw std::runtime_error("cannot listen on " + path());
  }
  std::optional<std::string> display() const override { return std::nullopt; }
  Environment environment() const override {
    return {{"WAYLAND_DISPLAY", path()}, {"XDG_RUNTIME_DIR", folder_.path()}};
  }

 private:
  std::string path() const { return folder_.path() + "/wayland-silent"; }
  TempFolder folder_;
};

struct Case {
  const char* name;
  std::unique_ptr<SilentServer> (*make)();
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class SilentDisplay : public testing::TestWithParam<Case> {
 protected:
  SilentDisplay() : server_(GetParam().make()) {}

  std::unique_ptr<ProgramRun> Start() {
    return std::make_unique<ProgramRun>(ProgramPath(), server_->display(),
                                        ProgramStart{.environment = server_->environment()});
  }

  std::unique_ptr<SilentServer> server_;
};

TEST_P(SilentDisplay, TheStartEndsWithTheFailureLineAfterItsBound) {
  const auto run = Start();
  ASSERT_TRUE(run->WaitForEnd(kStartDeadline)) << "still waiting for the server";
  EXPECT_EQ(run->exitStatus(), 1) << "signal " << run->endingSignal();
  EXPECT_EQ(run->StandardOutput(), "DXERROR err=NODISPLAY\n");
  const std::string errors = run->StandardError();
  EXPECT_NE(errors.find("did not answer within 5 seconds"), std::string::npos) << errors;
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("zizezed: ", 0), 0u) << "standard error: \"" << errors << "\"";
}

TEST_P(SilentDisplay, ARequestToStopWhileWaitingEndsTheProgramAtOnceAndQuietly) {
  const auto run = Start();
  ASSERT_TRUE(server_->WaitForClient(kStartDeadline)) << "the program never connected";
  ASSERT_EQ(kill(run->pid(), SIGTERM), 0);
  ASSERT_TRUE(run->WaitForEnd(kDefaultDeadline)) << "still running";
  EXPECT_EQ(run->exitStatus(), 0) << "signal " << run->endingSignal();
  EXPECT_EQ(run->StandardOutput(), "");
  EXPECT_EQ(run->StandardError(), "");
  EXPECT_TRUE(server_->WaitForClientGone(kDefaultDeadline)) << "something still waits on the server";
}

INSTANTIATE_TEST_SUITE_P(
    Servers, SilentDisplay,
    testing::Values(Case{"X", [] { return std::unique_ptr<SilentServer>(new SilentXServer); }},
                    Case{"Wayland", [] { return std::unique_ptr<SilentServer>(new SilentCompositor); }}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz::e2e
