/*
 * Runs X command-line tools with DISPLAY set to a test's display and returns their trimmed
 * standard output; the xdotool helpers keep only the first line of it. Output goes to a temporary
 * file that is read after the tool ends or is stopped.
 */
#include "e2e/harness/x_tool.h"

#include <chrono>

#include "e2e/harness/child_process.h"
#include "e2e/harness/temp_file.h"

namespace zz::e2e {

std::string RunXTool(const std::string& display, std::vector<std::string> arguments) {
  TempFile output("zizezed-tool");
  ChildOptions options;
  options.arguments = std::move(arguments);
  options.environment = {{"DISPLAY", display}};
  options.standardOutput = output.descriptor();
  ChildProcess tool(options);
  // A tool still running after ten seconds is stopped, and whatever it wrote until then is still
  // returned.
  if (!tool.WaitForEnd(std::chrono::seconds(10))) tool.Stop();
  std::string text = output.Contents();
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string VisibleWindowOf(const std::string& display, pid_t pid) {
  const std::string found =
      RunXTool(display, {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
  // With a single line find gives npos and substr keeps the whole text.
  return found.substr(0, found.find('\n'));
}

std::string WindowNamed(const std::string& display, const std::string& name) {
  // xdotool takes the name as a regular expression.
  const std::string found = RunXTool(display, {"/usr/bin/xdotool", "search", "--name", "^" + name + "$"});
  return found.substr(0, found.find('\n'));
}

pid_t FocusedPid(const std::string& display) {
  const std::string pid = RunXTool(display, {"/usr/bin/xdotool", "getwindowfocus", "getwindowpid"});
  // Empty output gives -1; any other output is read as a number by std::stoi.
  return pid.empty() ? -1 : std::stoi(pid);
}

}  // namespace zz::e2e
