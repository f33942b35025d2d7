#include "screen/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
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

// The variables are the only way to place the card and its key and to turn the control on, and the
// text is read in a terminal.
TEST(CommandLine, TheHelpNamesTheVariablesOfTheMonitorsAndTheControlInLinesOfATerminal) {
  const std::string help = HelpText();
  for (const char* variable :
       {"ZIZEZED_DISPLAY names", "ZIZEZED_KEY_DISPLAY names a second monitor for a mixer",
        "ZIZEZED_CONTROL=PORT lets a control surface", "ZIZEZED_CONTROL=ADDRESS:PORT listens there",
        "ZIZEZED_CONTROL_TOKEN (at least 16 characters)"})
    EXPECT_NE(help.find(variable), std::string::npos) << variable << " in:\n" << help;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << line;
}

TEST(CommandLine, TheVersionIsTheProgramsNameAndItsVersionOnOneLine) {
  EXPECT_TRUE(std::regex_match(VersionText(), std::regex("zizezed [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << VersionText();
}

}  // namespace
}  // namespace zz
