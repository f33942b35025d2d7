// The session bus as the program finds it. With none (a bare kiosk: no bus address, no socket in
// the runtime folder) it starts no bus daemon and writes nothing into its home. With one, found
// by its address or in the runtime folder, its request that the screen be kept on is seen on the
// bus under the program's name and a reason an operator reads, and is let go when it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

constexpr const char* kProgramName = "zizezed";
constexpr const char* kInhibitReason = "A live title card is on air";

// The processes whose environment holds the entry, such as HOME=<a test's own home>: whatever the
// program left behind carries its environment.
std::vector<pid_t> ProcessesWith(const std::string& entry) {
  std::vector<pid_t> found;
  for (const auto& process : std::filesystem::directory_iterator("/proc")) {
    const std::string name = process.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(process.path() / "environ", std::ios::binary);
    const std::string environment((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (("\0" + environment).find(std::string("\0", 1) + entry + '\0') != std::string::npos)
      found.push_back(std::stoi(name));
  }
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += line + "\n";
  return joined;
}

class SessionBusMissing : public ProgramTest {
 protected:
  SessionOptions Options() const override {
    SessionOptions options;
    options.program.environment = {{"HOME", home_.path()},
                                   {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                                   {"XDG_RUNTIME_DIR", runtime_.path()}};
    return options;
  }
  void TearDown() override {
    ProgramTest::TearDown();
    // What a failed run started must not outlive the test.
    for (const pid_t left : ProcessesWith("HOME=" + home_.path())) kill(left, SIGKILL);
  }

  TempFolder home_{"zizezed-home"};
  TempFolder runtime_{"zizezed-runtime"};
};

TEST_F(SessionBusMissing, NoBusDaemonIsStartedAndNothingIsWritten) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  EndWithEscape();
  EXPECT_EQ(Joined(home_.Entries()), "") << "written into the home folder";
  EXPECT_EQ(Joined(runtime_.Entries()), "") << "written into the runtime folder";
  EXPECT_TRUE(ProcessesWith("HOME=" + home_.path()).empty()) << "a process of the run is still there";
}

// One message as dbus-monitor prints it: a header line, then one line for each argument.
struct BusMessage {
  std::string header;
  std::vector<std::string> strings;  // the string arguments, in order

  std::string Field(const std::string& name) const {
    const std::size_t start = header.find(" " + name + "=");
    if (start == std::string::npos) return "";
    const std::size_t value = start + name.size() + 2;
    return header.substr(value, header.find_first_of(" ;", value) - value);
  }
  bool Is(const std::string& member) const { return Field("member") == member; }
};

std::vector<BusMessage> ParseMonitor(const std::string& output) {
  std::vector<BusMessage> messages;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(" ")) {
      messages.push_back({line, {}});
    } else if (!messages.empty() && line.find("string \"") != std::string::npos) {
      const std::size_t start = line.find('"') + 1;
      messages.back().strings.push_back(line.substr(start, line.rfind('"') - start));
    }
  }
  return messages;
}

struct BusPlace {
  const char* name;
  bool byAddress;  // else by the socket in the runtime folder alone
};

std::ostream& operator<<(std::ostream& out, const BusPlace& place) {
  return out << place.name;
}

class SessionBus : public ProgramTest, public testing::WithParamInterface<BusPlace> {
 protected:
  SessionOptions Options() const override {
    SessionOptions options;
    options.program.environment = {{"HOME", home_.path()}, {"XDG_RUNTIME_DIR", runtime_.path()}};
    options.program.environment["DBUS_SESSION_BUS_ADDRESS"] =
        GetParam().byAddress ? std::optional<std::string>(Address()) : std::nullopt;
    return options;
  }

  // The desktop's session bus, and a monitor on it from before the program starts.
  void PrepareDesktop() override {
    session().StartDesktopHelper({"/usr/bin/dbus-daemon", "--session", "--nofork", "--address=" + Address()});
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(runtime_.path() + "/bus"); }, kStartDeadline))
        << session().HelperOutput();
    ChildOptions options;
    options.arguments = {"/usr/bin/dbus-monitor", "--session"};
    options.environment = {{"DBUS_SESSION_BUS_ADDRESS", Address()}};
    options.standardOutput = monitorOutput_.descriptor();
    monitor_ = std::make_unique<ChildProcess>(options);
    // A monitor is told that it lost its own name once it listens.
    ASSERT_TRUE(WaitUntil([&] { return OnBus("NameLost").has_value(); }, kStartDeadline)) << Monitored();
  }

  std::string Address() const { return "unix:path=" + runtime_.path() + "/bus"; }
  std::string Monitored() const { return "the bus saw:\n" + monitorOutput_.Contents(); }
  // The first message the monitor saw that is wanted.
  std::optional<BusMessage> OnBus(const std::function<bool(const BusMessage&)>& wanted) const {
    for (const BusMessage& message : ParseMonitor(monitorOutput_.Contents())) {
      if (wanted(message)) return message;
    }
    return std::nullopt;
  }
  std::optional<BusMessage> OnBus(const std::string& member) const {
    return OnBus([&](const BusMessage& m) { return m.Is(member); });
  }

  TempFolder home_{"zizezed-home"};
  TempFolder runtime_{"zizezed-runtime"};
  TempFile monitorOutput_{"zizezed-bus"};
  std::unique_ptr<ChildProcess> monitor_;
};

TEST_P(SessionBus, TheScreenIsKeptOnUnderTheProgramsNameAndLetGoAtTheEnd) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  std::optional<BusMessage> inhibit;
  ASSERT_TRUE(WaitUntil([&] { return (inhibit = OnBus("Inhibit")).has_value(); })) << Monitored();
  EXPECT_EQ(inhibit->Field("interface"), "org.freedesktop.ScreenSaver");
  EXPECT_EQ(inhibit->strings, (std::vector<std::string>{kProgramName, kInhibitReason})) << Monitored();
  const std::string program = inhibit->Field("sender");
  const auto letGo = [&](const BusMessage& m) {
    return (m.Is("UnInhibit") && m.Field("sender") == program) ||
           (m.Is("NameOwnerChanged") && m.strings == std::vector<std::string>{program, program, ""});
  };
  EXPECT_FALSE(OnBus(letGo)) << "let go while the card is up: " << Monitored();

  EndWithEscape();
  EXPECT_TRUE(WaitUntil([&] { return OnBus(letGo).has_value(); })) << "not let go: " << Monitored();
  EXPECT_EQ(Joined(home_.Entries()), "") << "written into the home folder";
}

INSTANTIATE_TEST_SUITE_P(Found, SessionBus,
                         testing::Values(BusPlace{"by_its_address", true},
                                         BusPlace{"in_the_runtime_folder", false}),
                         [](const testing::TestParamInfo<BusPlace>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zz::e2e
