/*
 * Runs one session. The constructor brings up the X server, a client on its display and, when
 * asked, Weston. StartProgram launches the program on the X display or as Weston's client.
 * WaitForScreen polls screenshots, and WaitForSplash and StartTitle build the start of a card on
 * it. Members are initialised in declaration order, so client_ connects only after server_ is
 * made.
 */
#include "e2e/harness/program_session.h"

#include "e2e/harness/program_target.h"

namespace zz::e2e {

ProgramSession::ProgramSession(std::string programPath, const SessionOptions& options)
    : programPath_(std::move(programPath)),
      options_(options),
      server_(options.server),
      client_(server_.display()) {
  if (options.onWeston)
    weston_ = std::make_unique<WestonCompositor>(server_.display(), server_.width(), server_.height());
}

void ProgramSession::StartProgram() {
  if (!weston_) {
    // Without Weston the program gets the X server's display directly.
    program_ = std::make_unique<ProgramRun>(programPath_, server_.display(), options_.program);
    return;
  }
  ProgramStart start = options_.program;
  Environment compositor = weston_->ClientEnvironment();
  // map::merge moves only the names start.environment lacks; names it already has are left as they
  // are.
  start.environment.merge(compositor);  // the test's own changes stand
  // With no display given, the program starts without DISPLAY, apart from what the merged
  // environment sets.
  program_ = std::make_unique<ProgramRun>(programPath_, std::nullopt, start);
}

ChildProcess& ProgramSession::StartDesktopHelper(const std::vector<std::string>& arguments,
                                                 const Environment& environment) {
  ChildOptions options;
  options.arguments = arguments;
  // No accessibility bus: it would outlive the test's session bus.
  options.environment = {{"DISPLAY", server_.display()}, {"NO_AT_BRIDGE", "1"}};
  for (const auto& [name, value] : environment) options.environment[name] = value;
  options.standardOutput = helperOutput_.descriptor();
  options.standardError = helperOutput_.descriptor();
  options.ownGroup = true;
  // Each helper is held by a unique_ptr, so the reference returned stays valid as the vector
  // grows.
  return *helpers_.emplace_back(std::make_unique<ChildProcess>(options));
}

std::optional<ScreenImage> ProgramSession::WaitForScreen(
    const std::function<bool(const ScreenImage&)>& condition, std::chrono::milliseconds deadline) {
  std::optional<ScreenImage> found;
  WaitUntil(
      [&] {
        // Every poll keeps its screen in lastScreen_, so after a failed wait it holds the last
        // screen read.
        lastScreen_ = client_.Capture();
        if (condition(*lastScreen_)) found = lastScreen_;
        // The wait stops early once a started program is no longer running; before StartProgram,
        // program_ is null and only the deadline ends it.
        return found.has_value() || (program_ && !program_->Running());
      },
      deadline);
  return found;
}

std::optional<ScreenImage> ProgramSession::WaitForSplash(
    const std::function<bool(const ScreenImage&)>& shown) {
  auto splash = WaitForScreen(shown, kStartDeadline);
  // Wine, without a window manager, gives its window no X focus of its own.
  const auto keysReachIt = [&] {
    return UnderWine() ? client_.KeysReachAClientWindow() : client_.ClientWindowHasFocus();
  };
  // The focus wait has WaitUntil's default deadline, counted after the splash's own
  // kStartDeadline.
  if (!splash || !WaitUntil(keysReachIt)) return std::nullopt;
  return splash;
}

std::optional<ScreenImage> ProgramSession::StartTitle() {
  if (!WaitForSplash()) return std::nullopt;
  client_.Tap("space");
  return WaitForScreen(InitialCardShown);
}

}  // namespace zz::e2e
