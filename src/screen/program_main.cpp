#include "screen/program_main.h"

#include <memory>
#include <new>
#include <string>
#include <variant>

#include "display/card_display.h"
#include "display/faces.h"
#include "display/platform.h"
#include "process/crash_guard.h"
#include "process/report.h"
#include "process/standard_descriptors.h"
#include "process/standard_output.h"
#include "process/termination.h"
#include "screen/card_control.h"
#include "screen/command_line.h"
#include "screen/failure_line.h"
#include "screen/frame.h"
#include "screen/preflight_report.h"
#include "screen/text_entry.h"
#include "screen/version.h"
#include "title/command_keys.h"

namespace zz {

const std::array<SplashLine, 6> kSplashLines = {{
    {u"Zizezed v" ZZ_VERSION_MAJOR_MINOR, {255, 255, 255}, 50, 50},
    {u"Live title cards for video mixers - zizezed.example", {180, 180, 180}, 50, 100},
    {u"KISS - Keep It Simple Sweety !", {180, 180, 180}, 50, 130},
    {u"using actual Screensize in 60Hz Fullscreen", {180, 180, 180}, 50, 160},
    {u"Press [CTRL]+H for Help", {180, 180, 180}, 50, 220},
    {u"Press SPACE to Start", {180, 180, 180}, 50, 250},
}};

namespace {

// 32 bits per pixel, 60 Hz, one back buffer, at the chosen monitor's desktop size.
constexpr DisplayRequest kDisplayRequest{};

// Long enough to answer a stop request at once, short enough to cost nothing while waiting.
constexpr uint32_t kSplashWaitSliceMs = 100;
constexpr int32_t kSplashResendMs = 1000;

void DrawSplashLines(CardDisplay& display, const std::shared_ptr<SizedFont>& splashFont) {
  display.SetClearColour(0, 0, 0);
  display.StartFrame();
  display.SelectFont(splashFont);
  for (const SplashLine& line : kSplashLines) {
    display.SetDrawColour(line.colour.red, line.colour.green, line.colour.blue);
    display.DrawString(line.text, static_cast<float>(line.x), static_cast<float>(line.y));
  }
  display.Present();
}

void ShowSplash(CardDisplay& display, const std::shared_ptr<SizedFont>& splashFont) {
  display.SetClearColour(0, 0, 0);
  display.StartFrame();
  display.Present();
  // The back buffer is not kept across a present here, so the second frame starts from a fresh
  // black clear: the same picture as drawing over the first.
  DrawSplashLines(display, splashFont);
}

// Waits for input events instead of spinning; the SPACE hit still ends the wait at once. The
// splash is sent again in full when the window system says the screen lost it, and once a second
// anyway, as the card is: a compositor may lose what it was sent while it took the window on,
// without a word to the window.
// With a control, a request to start ends the wait as SPACE does, without typing a space.
bool WaitForSpace(CardDisplay& display, KeyboardLayer& keyboard, Clock& clock,
                  const std::shared_ptr<SizedFont>& splashFont, CardControl* control) {
  uint32_t sent = clock.Milliseconds();
  while (keyboard.KeyHit(kVkSpace) == 0) {
    if (TerminationRequested()) return false;
    if (control != nullptr && control->desk().TakeRequests(nullptr)) break;
    const bool due = MillisecondsBetween(sent, clock.Milliseconds()) >= kSplashResendMs;
    if (display.TakePictureLost() || due) {
      display.ForgetPicture();
      DrawSplashLines(display, splashFont);
      sent = clock.Milliseconds();
    }
    if (control != nullptr) control->PublishPasses(display.passes());
    keyboard.WaitForInput(kSplashWaitSliceMs);
  }
  return true;
}

std::array<std::string, 6> ResolveFontFaces() {
  std::array<std::string, 6> files;
  for (std::size_t i = 0; i < files.size(); ++i) files[i] = ResolveFontFace(kFontFacePaths[i]);
  return files;
}

bool EscapeHit(KeyboardLayer& keyboard) {
  return keyboard.KeyHit(kVkEscape) != 0 || TerminationRequested();
}

}  // namespace

bool RunPass(TitleState& state, CardDisplay& display, KeyboardLayer& keyboard,
             const std::shared_ptr<SizedFont>& helpFont, ControlDesk* control) {
  display.WaitForFrameStart();
  if (EscapeHit(keyboard)) return false;
  try {
    if (control != nullptr) control->TakeRequests(&state);
    ApplyTextEntryAndMovement(state, keyboard);
    ComposeFrame(state, display, helpFont);
    // Only a frame composed whole shows the card: the requests it holds are answered now.
    if (control != nullptr) {
      control->OutputSize(display.width(), display.height());
      control->FramePresented(state);
    }
  } catch (const std::bad_alloc&) {
    // Out of memory outside the display (the text, say): the card stays on and the pass is paced
    // as ever; the next one tries again.
    display.Present();
  }
  return true;
}

namespace {

int RunTitle(CardDisplay& display, KeyboardLayer& keyboard, CardControl* control) {
  TitleState state;
  SetUpTitleState(state, ResolveFontFaces());
  const auto helpFont = LoadHelpFont(state, display);
  keyboard.AddHandler(&CommandKeyHook, &state, 0);
  // A key, where there is one, was black under the splash: from the first card on it is its matte.
  display.StartMatte();
  ControlDesk* desk = control != nullptr ? &control->desk() : nullptr;
  while (RunPass(state, display, keyboard, helpFont, desk)) {
    if (control != nullptr) control->PublishPasses(display.passes());
  }
  return 0;
}

int RunOnDisplay(CardDisplay& display, KeyboardLayer& keyboard, Clock& clock, CardControl* control) {
  display.SetAlphaBlending();
  const auto splashFont = display.LoadFont(ResolveFontFace(kSplashFontPath), kSplashFontSize);
  ShowSplash(display, splashFont);
  if (control != nullptr) control->WakeWaitsOf(keyboard);
  const bool started = WaitForSpace(display, keyboard, clock, splashFont, control);
  // The card's passes are paced by the display, not by a wait for input.
  if (control != nullptr) control->StopWaking();
  if (!started) return 0;
  return RunTitle(display, keyboard, control);
}

// The platform is stopped, and the display closed, when this returns. A monitor the desktop does
// not have, or one another card holds, is said on standard error and ends the run before a window
// opens, with no failure line: standard output stays for display failures.
int RunCard(KeyboardLayer& keyboard, Clock& clock, CardControl* control) {
  auto platform = Platform::Start(clock);
  if (!platform) return ReportDisplayFailure(platform.failure());
  NoteDisplayOpening();
  auto opened = (*platform)->OpenDisplay(kDisplayRequest, keyboard);
  if (!opened) return ReportDisplayFailure(opened.failure());
  return RunOnDisplay(**opened, keyboard, clock, control);
}

// With ZIZEZED_CONTROL unset or empty there is no control at all: nothing listens and no thread
// starts. Otherwise the control is bound before the platform starts, so that an address refused or
// a port in use ends the run before any window opens.
int ShowCard() {
  const ControlAddress address = ControlAddressOfEnvironment();
  if (const auto* refusal = std::get_if<ControlRefusal>(&address)) {
    Report(refusal->line);
    return 1;
  }
  std::unique_ptr<CardControl> control;
  if (const auto* listen = std::get_if<ControlListen>(&address)) {
    std::string refusal;
    control = CardControl::Bind(*listen, &refusal);
    if (!control) {
      Report(refusal);
      return 1;
    }
    control->Start();
  }
  SystemClock clock;
  KeyboardLayer keyboard;
  const int status = RunCard(keyboard, clock, control.get());
  EndTerminationDeadline();
  // The display is closed: the server's threads end (within a second: idle connections time out)
  // before the process does, and each request still waiting is answered that the card is ending.
  control.reset();
  return status;
}

// A script reading the answer must not take a cut one for whole.
int Answer(const std::string& text, int status) {
  return WriteStandardOutput(text) ? status : 1;
}

}  // namespace

int ProgramMain(std::span<const char* const> arguments) {
  // The program's own start asking the graphics device: none of the card's guards are wanted.
  if (AsksGraphicsDevice(arguments)) return AnswerGraphicsDeviceQuestion();
  OpenClosedStandardDescriptors();
  InstallTerminationHandlers();
  InstallCrashGuard();
  switch (ReadCommandLine(arguments)) {
    case Command::help:
      return Answer(HelpText(), 0);
    case Command::version:
      return Answer(VersionText(), 0);
    case Command::check: {
      const PreflightReport report = CheckBeforeShow();
      return Answer(report.text, report.status);
    }
    case Command::showCard:
      break;
  }
  return ShowCard();
}

}  // namespace zz
