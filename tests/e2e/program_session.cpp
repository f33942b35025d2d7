#include "e2e/program_session.h"

#include "e2e/title_screens.h"

namespace zz::e2e {

ProgramSession::ProgramSession(const std::string& programPath, int width, int height,
                               const ProgramStart& start, int depth, const Environment& environment)
    : server_(width, height, depth),
      client_(server_.display()),
      program_(programPath, server_.display(), start, environment) {}

std::optional<ScreenImage> ProgramSession::WaitForScreen(
    const std::function<bool(const ScreenImage&)>& condition, std::chrono::milliseconds deadline) {
  std::optional<ScreenImage> found;
  WaitUntil(
      [&] {
        lastScreen_ = client_.Capture();
        if (condition(*lastScreen_)) found = lastScreen_;
        return found.has_value() || !program_.Running();
      },
      deadline);
  return found;
}

std::optional<ScreenImage> ProgramSession::WaitForSplash() {
  auto splash = WaitForScreen(SplashShown, kStartDeadline);
  if (!splash || !WaitUntil([&] { return client_.ClientWindowHasFocus(); })) return std::nullopt;
  // SDL tells the program of the focus it gained a moment after X does (up to 200 ms), and the
  // keyboard is emptied then: a key sent before that is lost. A splash that comes up quickly (on
  // OpenGL the timing test takes 50 ms, not its full second) is seen before it.
  std::this_thread::sleep_for(kFocusSettle);
  return splash;
}

std::optional<ScreenImage> ProgramSession::StartTitle() {
  if (!WaitForSplash()) return std::nullopt;
  client_.Tap("space");
  return WaitForScreen(InitialCardShown);
}

}  // namespace zz::e2e
