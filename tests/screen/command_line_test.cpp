#include "screen/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace zz {
namespace {

TEST(CommandLine, TheFirstOptionItKnowsChoosesAndEverythingElseIsIgnored) {
  const struct {
    std::vector<const char*> arguments;
    Command command;
  } cases[] = {
      {{}, Command::showCard},
      {{"--help"}, Command::help},
      {{"--version"}, Command::version},
      {{"--check"}, Command::check},
      // What a launcher may pass, and near misses: the card, as ever.
      {{"%F", "-h", "--HELP", "--check=1", "help", "--versions", ""}, Command::showCard},
      {{"/tmp/title.txt", "--check"}, Command::check},
      {{"--version", "--help"}, Command::version},
      {{"--check", "--help"}, Command::check},
      {{nullptr, "--help"}, Command::help},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(ReadCommandLine(c.arguments), c.command);
  }
}

TEST(CommandLine, TheVersionIsTheProgramsNameAndItsVersionOnOneLine) {
  EXPECT_TRUE(std::regex_match(VersionText(), std::regex("zizezed [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << VersionText();
}

}  // namespace
}  // namespace zz
