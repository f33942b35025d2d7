// --help and --version answer on standard output and end, and ask nothing of the display: on a
// display server that takes the connection and never answers, a program that connected would wait
// there, show nothing and end with status 1. Any other argument still starts the card.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/program_run.h"
#include "e2e/harness/program_test.h"
#include "e2e/harness/silent_server.h"

namespace zz::e2e {
namespace {

TEST(CommandLineAnswers, HelpAndVersionAnswerOnStandardOutputWithoutTheDisplay) {
  const struct {
    const char* option;
    std::string start;  // of standard output
    std::string end;
  } cases[] = {
      {"--help", "Usage: zizezed [--check | --help | --version]\n", "See zizezed(1).\n"},
      {"--version", "zizezed " ZZ_PROJECT_VERSION "\n", "zizezed " ZZ_PROJECT_VERSION "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    SilentXServer server;
    ProgramRun run(ProgramPath(), server.display(), {.arguments = {c.option}});
    ASSERT_TRUE(run.WaitForEnd(kStartDeadline)) << "still running";
    EXPECT_EQ(run.exitStatus(), 0) << "signal " << run.endingSignal() << "; " << run.StandardError();
    const std::string output = run.StandardOutput();
    EXPECT_EQ(output.rfind(c.start, 0), 0u) << output;
    EXPECT_TRUE(output.ends_with(c.end)) << output;
    EXPECT_EQ(run.StandardError(), "");
    EXPECT_FALSE(server.ClientCame()) << "the program connected to the display";
  }
}

// What a launcher passes (a desktop entry's field code left in, a file) means nothing to the card.
class CommandLineOtherArguments : public ProgramTest {
 protected:
  SessionOptions Options() const override { return {.program = {.arguments = {"%F", "-h", "--HELP"}}}; }
};

TEST_F(CommandLineOtherArguments, StillStartTheCard) {
  ASSERT_TRUE(session().StartTitle()) << Seen() << program().StandardError();
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
