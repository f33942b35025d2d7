#include "e2e/harness/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "e2e/harness/temp_file.h"

namespace zz::e2e {

namespace {

constexpr std::chrono::milliseconds kStartDeadline{15000};
constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXorg = "/usr/lib/xorg/Xorg";
constexpr const char* kDummyDriver = "/usr/lib/xorg/modules/drivers/dummy_drv.so";

// No input devices (XTest's own keyboard is all the tests use, and the machine's real ones stay
// with their owner), and no switching of the console it shares.
std::string DummyConfiguration(const XServerOptions& options) {
  const std::string size = std::to_string(options.width) + " " + std::to_string(options.height);
  return "Section \"ServerFlags\"\n"
         "  Option \"AutoAddDevices\" \"false\"\n"
         "  Option \"AutoEnableDevices\" \"false\"\n"
         "  Option \"DontVTSwitch\" \"true\"\n"
         "EndSection\n"
         "Section \"Device\"\n"
         "  Identifier \"dummy\"\n"
         "  Driver \"dummy\"\n"
         "  VideoRam 256000\n"
         "EndSection\n"
         "Section \"Screen\"\n"
         "  Identifier \"screen\"\n"
         "  Device \"dummy\"\n"
         "  DefaultDepth 24\n"
         "  SubSection \"Display\"\n"
         "    Depth 24\n"
         "    Virtual " +
         size +
         "\n"
         "  EndSubSection\n"
         "EndSection\n";
}

std::vector<std::string> XvfbArguments(const XServerOptions& options) {
  const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x" +
                             std::to_string(options.depth);
  return {kXvfb, "-screen", "0", screen};
}

// Xorg reads only the configuration written here, in an empty configuration folder of its own;
// -sharevts and -novtswitch leave the console as it is.
std::vector<std::string> DummyXorgArguments(const XServerOptions& options, const std::string& folder) {
  const std::string configuration = folder + "/xorg.conf";
  std::ofstream(configuration) << DummyConfiguration(options);
  std::error_code failed;  // then Xorg says what it misses
  std::filesystem::create_directory(folder + "/xorg.conf.d", failed);
  return {kXorg,
          "-config",
          configuration,
          "-configdir",
          folder + "/xorg.conf.d",
          "-logfile",
          folder + "/xorg.log",
          "-sharevts",
          "-novtswitch"};
}

// -displayfd makes the server pick a free display number and write it to that descriptor once it
// accepts clients: no race with other servers for a number. -retro gives the root window its
// weave, so any part of the screen the program leaves uncovered shows up in the read-back; without
// -noreset the server would forget its added modes and layout whenever its last client leaves.
std::vector<std::string> Arguments(const XServerOptions& options, const std::string& folder, int numberOut) {
  std::vector<std::string> arguments =
      options.kind == XServerKind::xvfb ? XvfbArguments(options) : DummyXorgArguments(options, folder);
  arguments.insert(arguments.end(),
                   {"-displayfd", std::to_string(numberOut), "-nolisten", "tcp", "-retro", "-noreset"});
  return arguments;
}

// The number the server writes to `descriptor`; "" when the server ends (the pipe closes) or the
// deadline passes first.
std::string ReadDisplayNumber(int descriptor) {
  const auto end = std::chrono::steady_clock::now() + kStartDeadline;
  std::string number;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd request{descriptor, POLLIN, 0};
    if (poll(&request, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    if (read(descriptor, &c, 1) != 1) return "";
    if (c == '\n') return number;
    number += c;
  }
}

// The end of the server's output, for the message that says why it did not come up.
std::string LastLines(const std::string& text) {
  constexpr std::size_t kTail = 2000;
  return text.size() <= kTail ? text : text.substr(text.size() - kTail);
}

}  // namespace

XServer::XServer(const XServerOptions& options) : options_(options) {
  if (options.kind == XServerKind::dummyXorg && (access(kXorg, X_OK) != 0 || access(kDummyDriver, R_OK) != 0))
    throw std::runtime_error("Xorg or its dummy driver is not installed (scripts/install-deps test)");
  folder_ = MakePrivateFolder("zizezed-x");
  TempFile output("zizezed-x-output");
  const std::string number = Start(output.descriptor());
  if (number.empty()) {
    process_.reset();
    std::filesystem::remove_all(folder_);
    const std::string why = "the X server did not come up:\n" + LastLines(output.Contents());
    if (options.kind == XServerKind::dummyXorg) throw XServerUnavailable(why);
    throw std::runtime_error(why);
  }
  display_ = ":" + number;
}

std::string XServer::Start(int output) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("x server: pipe failed");
  ChildOptions child;
  child.arguments = Arguments(options_, folder_, ends[1]);
  child.keptOpen = ends[1];
  child.standardOutput = output;
  child.standardError = output;
  process_ = std::make_unique<ChildProcess>(child);
  close(ends[1]);
  const std::string number = ReadDisplayNumber(ends[0]);
  close(ends[0]);
  return number;
}

XServer::~XServer() {
  process_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace zz::e2e
