/*
 * Runs the program on a dummy Xorg desktop of several outputs side by side, telling it by
 * environment which monitor is the fill and which the key. PrepareDesktop places the outputs
 * before the first capture, and StartCardInWhite begins with WaitForSplashAndBlackKey.
 */
#include "e2e/harness/key_and_fill.h"

#include "e2e/harness/two_monitors.h"

namespace zz::e2e {

Environment KeyAndFill::ProgramEnvironment() const {
  return {{"ZIZEZED_DISPLAY", std::to_string(Desktop().fill)},
          {"ZIZEZED_KEY_DISPLAY", std::to_string(Desktop().key)}};
}

SessionOptions KeyAndFill::Options() const {
  // The server is as wide as all outputs in a row: three outputs make it three times kOutputWidth
  // wide and one output high.
  return {.server = {.kind = XServerKind::dummyXorg,
                     .width = Desktop().outputs * kOutputWidth,
                     .height = kOutputHeight},
          .program = {.environment = ProgramEnvironment()}};
}

void KeyAndFill::PrepareDesktop() {
  const std::string monitors = PlaceOutputs(display(), Desktop().outputs);
  for (int n = 0; n < Desktop().outputs; ++n) ASSERT_TRUE(Listed(monitors, OutputPlace(n))) << monitors;
  // The width check shows that xrandr spread the outputs over the whole screen.
  desktop_ = session().Capture();
  ASSERT_EQ(desktop_.width(), Desktop().outputs * kOutputWidth);
}

std::string KeyAndFill::Xrandr(std::vector<std::string> arguments) {
  return e2e::Xrandr(display(), std::move(arguments));
}

std::optional<ScreenImage> KeyAndFill::WaitForSplashAndBlackKey() {
  return session().WaitForSplash(
      [&](const ScreenImage& s) { return SplashShownOn(s, fill()) && AllBlack(s, key()); });
}

std::optional<ScreenImage> KeyAndFill::StartCardInWhite() {
  if (!WaitForSplashAndBlackKey()) return std::nullopt;
  keys().Tap("space");
  // The command keys are the title's: the operator presses them once the card is there.
  if (!WaitUntil([&] { return InitialCardShown(keys().Capture(fill())); }, kStartDeadline))
    return std::nullopt;
  keys().Chord({"Control_L"}, "1");
  keys().Chord({"Control_L"}, "c");  // yellow
  keys().Chord({"Control_L"}, "c");  // white
  keys().Chord({"Control_L"}, "1");
  // The subtitle band of the fill monitor, from its layer 1 top down to the card's bottom.
  const Rect subtitle{fill().left, fill().top + kLayer1Top, fill().right, fill().top + kCardBottom};
  return session().WaitForScreen([&](const ScreenImage& s) {
    return s.Count(kWhite, subtitle) > 0 && s.Count(kLightBlue, subtitle) == 0 &&
           EdgesInColour(s, fill(), kBlack) && KeyShowsTheFill(s, fill(), key());
  });
}

}  // namespace zz::e2e
