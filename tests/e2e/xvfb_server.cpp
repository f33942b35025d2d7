#include "e2e/xvfb_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "e2e/display_number.h"
#include "e2e/temp_file.h"

namespace zz::e2e {

namespace {

constexpr std::chrono::milliseconds kStartDeadline{15000};

}  // namespace

XvfbServer::XvfbServer(int width, int height, int depth) : width_(width), height_(height) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("xvfb: pipe failed");
  TempFile log("zizezed-xvfb");
  ChildOptions options;
  // -retro gives the root window its weave, so any part of the screen the program leaves
  // uncovered shows up in the read-back; -displayfd picks a free display without races. Without
  // -noreset the server would forget its added modes whenever its last client leaves.
  options.arguments = {"/usr/bin/Xvfb",
                       "-displayfd",
                       std::to_string(ends[1]),
                       "-screen",
                       "0",
                       std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth),
                       "-nolisten",
                       "tcp",
                       "-retro",
                       "-noreset"};
  options.keptOpen = ends[1];
  options.standardOutput = log.descriptor();
  options.standardError = log.descriptor();
  process_ = std::make_unique<ChildProcess>(options);
  close(ends[1]);
  const std::string number = ReadDisplayNumber(ends[0], kStartDeadline);
  close(ends[0]);
  if (number.empty()) {
    process_.reset();
    throw std::runtime_error("Xvfb did not come up:\n" + LastLines(log.Contents()));
  }
  display_ = ":" + number;
}

XvfbServer::~XvfbServer() = default;

}  // namespace zz::e2e
