// A second card started by mistake (a double click in a menu) on the monitor that already shows
// one: it opens no window and ends at once, with one line on standard error and status 1, while
// the first card stays on air exactly as it was and keeps the keys; with and without a window
// manager. A card on the other monitor may still be started beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/harness/two_monitors.h"
#include "e2e/harness/window_manager_case.h"
#include "e2e/harness/x_tool.h"

namespace zz::e2e {
namespace {

// The card on the mixer's monitor, in green: neither the desktop's weave nor a bare window.
std::optional<ScreenImage> StartGreenCard(ProgramSession& session) {
  if (!session.WaitForSplash([](const ScreenImage& s) { return SplashShownOn(s, kMixer); }))
    return std::nullopt;
  session.keys().Tap("space");
  session.keys().Chord({"Control_L"}, "b");
  session.keys().Chord({"Control_L"}, "b");
  return session.WaitForScreen([](const ScreenImage& s) { return CoversExactly(s, kMixer, kGreen); });
}

std::unique_ptr<ProgramRun> StartCardOn(const std::string& display, const char* monitor) {
  return std::make_unique<ProgramRun>(ProgramPath(), display,
                                      ProgramStart{.environment = {{"ZIZEZED_DISPLAY", monitor}}});
}

class SecondStart : public TwoMonitors, public testing::WithParamInterface<WindowManagerCase> {
 protected:
  void PrepareDesktop() override {
    TwoMonitors::PrepareDesktop();
    if (HasFatalFailure()) return;
    StartWindowManager(GetParam().command);
  }
};

TEST_P(SecondStart, OnTheSameMonitorItOpensNoWindowAndTheFirstCardStaysAsItWas) {
  const auto card = StartGreenCard(session());
  ASSERT_TRUE(card) << "the first card is not on the mixer's monitor: " << Seen()
                    << program().StandardError();

  const auto second = StartCardOn(display(), "1");
  int changedScreens = 0;  // the first card looked at while the second starts and ends
  WaitUntil(
      [&] {
        if (!(session().Capture() == *card)) ++changedScreens;
        return !second->Running();
      },
      kStartDeadline);
  ASSERT_FALSE(second->Running()) << "the second card is still running";
  EXPECT_EQ(second->exitStatus(), 1) << "ended by signal " << second->endingSignal();
  EXPECT_EQ(second->StandardOutput(), "");
  const std::string said = second->StandardError();
  EXPECT_TRUE(said.ends_with('\n') && std::count(said.begin(), said.end(), '\n') == 1)
      << "not one line on standard error: \"" << said << "\"";
  EXPECT_EQ(changedScreens, 0) << "the screen changed while the second card started";

  keys().Chord({"Control_L"}, "b");
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return CoversExactly(s, kMixer, kBlue); }))
      << "the first card does not take the keys any more: " << Seen();
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Desktops, SecondStart, testing::Values(kNoWindowManager, kOpenbox),
                         WindowManagerName);

using SecondStartOnAnotherMonitor = TwoMonitors;

TEST_F(SecondStartOnAnotherMonitor, BothRunSideBySideAndEachTakesItsKeys) {
  ASSERT_TRUE(StartGreenCard(session())) << Seen() << program().StandardError();
  const WindowId mixerCard = keys().FocusedWindow();

  const auto operatorCard = StartCardOn(display(), "0");
  ASSERT_TRUE(session().WaitForScreen(
      [](const ScreenImage& s) { return SplashShownOn(s, kOperator) && CoversExactly(s, kMixer, kGreen); },
      kStartDeadline))
      << "no splash on the operator's monitor beside the card: " << Seen() << operatorCard->StandardError();
  ASSERT_TRUE(WaitUntil([&] { return keys().ClientWindowHasFocus() && keys().FocusedWindow() != mixerCard; }))
      << "the second card did not take the keyboard";
  keys().Tap("space");
  keys().Chord({"Control_L"}, "b");  // white
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) {
    return EdgesInColour(s, kOperator, kWhite) && CoversExactly(s, kMixer, kGreen);
  })) << Seen();
  keys().Tap("Escape");
  ASSERT_TRUE(operatorCard->WaitForEnd(kDefaultDeadline)) << "the card on the operator's monitor still runs";
  EXPECT_EQ(operatorCard->exitStatus(), 0);
  EXPECT_EQ(operatorCard->StandardOutput() + operatorCard->StandardError(), "");

  keys().Focus(mixerCard);
  keys().Chord({"Control_L"}, "b");
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return CoversExactly(s, kMixer, kBlue); }))
      << Seen();
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
