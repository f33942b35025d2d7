// A display server that takes the connection and never answers: an X display on a TCP port that
// accepts and stays silent, and a Wayland socket that does the same. The start gives up after its
// bound with the failure line, the reason on standard error and status 1; a request to stop while
// it waits ends the program at once, with status 0 and nothing written, and leaves nothing
// waiting on the server.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sstream>
#include <string>

#include "e2e/harness/program_run.h"
#include "e2e/harness/program_test.h"
#include "e2e/harness/silent_server.h"

namespace zz::e2e {
namespace {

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
