#include "e2e/dummy_xorg_server.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "e2e/display_number.h"
#include "e2e/temp_file.h"

namespace zz::e2e {

namespace {

constexpr std::chrono::milliseconds kStartDeadline{15000};
constexpr const char* kXorg = "/usr/lib/xorg/Xorg";
constexpr const char* kDummyDriver = "/usr/lib/xorg/modules/drivers/dummy_drv.so";

// No input devices (XTest's own keyboard is all the tests use, and the machine's real ones stay
// with their owner), and no switching of the console it shares.
std::string Configuration(int width, int height) {
  const std::string size = std::to_string(width) + " " + std::to_string(height);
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

std::string PrivateDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zizezed-xorg-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("xorg: mkdtemp failed");
  return pattern;
}

}  // namespace

DummyXorgServer::DummyXorgServer(int width, int height) {
  if (access(kXorg, X_OK) != 0 || access(kDummyDriver, R_OK) != 0)
    throw std::runtime_error("Xorg or its dummy driver is not installed (scripts/install-deps test)");
  directory_ = PrivateDirectory();
  const std::string configuration = directory_ + "/xorg.conf";
  std::ofstream(configuration) << Configuration(width, height);
  mkdir((directory_ + "/xorg.conf.d").c_str(), 0700);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("xorg: pipe failed");
  TempFile errors("zizezed-xorg");
  ChildOptions options;
  // -retro gives the root window its weave, so a test can tell the desktop from a black window;
  // -sharevts and -novtswitch leave the console as it is; -noreset keeps xrandr's layout when the
  // last client leaves.
  options.arguments = {kXorg,
                       "-displayfd",
                       std::to_string(ends[1]),
                       "-config",
                       configuration,
                       "-configdir",
                       directory_ + "/xorg.conf.d",
                       "-logfile",
                       directory_ + "/xorg.log",
                       "-nolisten",
                       "tcp",
                       "-noreset",
                       "-retro",
                       "-sharevts",
                       "-novtswitch"};
  options.keptOpen = ends[1];
  options.standardOutput = errors.descriptor();
  options.standardError = errors.descriptor();
  process_ = std::make_unique<ChildProcess>(options);
  close(ends[1]);
  const std::string number = ReadDisplayNumber(ends[0], kStartDeadline);
  close(ends[0]);
  if (number.empty()) {
    process_.reset();
    std::filesystem::remove_all(directory_);
    throw XorgUnavailable("Xorg did not come up:\n" + LastLines(errors.Contents()));
  }
  display_ = ":" + number;
}

DummyXorgServer::~DummyXorgServer() {
  process_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

}  // namespace zz::e2e
