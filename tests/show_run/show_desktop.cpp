/*
 * Builds the show's desktop and changes it. The constructor's order matters: the session bus comes
 * first, so its address is in the environment before any helper or the program starts. Then come
 * the dummy X server with its outputs and an extra 59.94 Hz mode, then openbox, picom and
 * xscreensaver, each waited on until it is at work, and finally dunst. The output methods drive
 * xrandr and keep `monitors_` matching what they set, and the screen checks read `monitors_` to
 * know where to look.
 */
#include "show_run/show_desktop.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "e2e/harness/key_desktop.h"
#include "e2e/harness/polling.h"
#include "e2e/harness/x_tool.h"

namespace zz::show {

namespace {

using namespace std::chrono_literals;

constexpr e2e::KeyDesktop kDesktop = e2e::kFillAndKey;
// How long the bus, the window manager, the compositor and the saver each get to show that they
// are up.
constexpr std::chrono::milliseconds kHelperDeadline = 20s;

// CVT's 1024x768 timing with its pixel clock set so that the frame rate is 59.94 Hz, the rate of
// the NTSC world's mixers: 63.52 MHz / (1328 x 798).
const std::vector<std::string> kModeline5994 = {"63.52", "1024", "1072", "1176",   "1328",  "768",
                                                "771",   "775",  "798",  "-hsync", "+vsync"};

// The shortest timeout xscreensaver takes; blank mode, nothing that asks for a password.
constexpr const char* kSaverSettings =
    "timeout: 0:00:05\n"
    "mode: blank\n"
    "lock: False\n"
    "fade: False\n"
    "unfade: False\n"
    "splash: False\n";

// A compositing manager holds the selection _NET_WM_CM_S<screen> while it composites.
bool CompositorAtWork(const std::string& display) {
  // Opens a connection of its own; a display that cannot be opened counts as not composited. Only
  // screen 0's selection is asked for.
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return false;
  const Atom selection = XInternAtom(connection, "_NET_WM_CM_S0", False);
  const bool held = XGetSelectionOwner(connection, selection) != None;
  XCloseDisplay(connection);
  return held;
}

// The xrandr position for an output's place: an output whose left edge is at x 1024 gives 1024x0.
std::string OutputRight(int n) {
  return std::to_string(e2e::OutputPlace(n).left) + "x0";
}

}  // namespace

ShowDesktop::ShowDesktop(const std::string& programPath, uint16_t controlPort, const std::string& folder)
    : folder_(folder), port_(controlPort) {
  StartBus();
  // The server's screen is wide enough for every output side by side and one output high.
  e2e::SessionOptions options{.server = {.kind = e2e::XServerKind::dummyXorg,
                                         .width = kDesktop.outputs * e2e::kOutputWidth,
                                         .height = e2e::kOutputHeight}};
  options.program = ProgramStartOptions();
  session_ = std::make_unique<e2e::ProgramSession>(programPath, options);
  e2e::PlaceOutputs(display(), kDesktop.outputs);
  // The mode is defined once on the server and then added to each output, so that FillMode can
  // select it on the fill.
  std::vector<std::string> newMode = {"--newmode", kMode5994};
  newMode.insert(newMode.end(), kModeline5994.begin(), kModeline5994.end());
  Xrandr(newMode);
  for (int n = 0; n < kDesktop.outputs; ++n) Xrandr({"--addmode", e2e::OutputName(n), kMode5994});
  monitors_ = {e2e::OutputPlace(kDesktop.fill), e2e::OutputPlace(kDesktop.key)};

  // A helper that does not come up fails the whole run, with what the helpers printed.
  if (!StartWindowManager()) throw std::runtime_error("openbox did not come up:\n" + HelperOutput());
  if (!StartCompositor()) throw std::runtime_error("picom did not come up:\n" + HelperOutput());
  // The settings go into a temporary home that is given to the saver as HOME, so it reads them and
  // not the user's own.
  saverHome_.Write(".xscreensaver", kSaverSettings);
  session_->StartDesktopHelper({"/usr/bin/xscreensaver", "-no-splash"}, {{"HOME", saverHome_.path()}});
  // The saver counts as up once its command tool answers with anything at all.
  if (!e2e::WaitUntil([&] { return !SaverState().empty(); }, kHelperDeadline))
    throw std::runtime_error("xscreensaver did not come up:\n" + HelperOutput());
  session_->StartDesktopHelper({"/usr/bin/dunst"});
}

// The session, with the program and its helpers, ends before the bus they were given.
ShowDesktop::~ShowDesktop() {
  session_.reset();
  bus_.reset();
}

void ShowDesktop::StartBus() {
  const std::string socket = folder_ + "/session-bus";
  std::error_code ignored;
  // A socket left over from before is removed, so that the wait below sees only this bus's own
  // socket.
  std::filesystem::remove(socket, ignored);
  busAddress_ = "unix:path=" + socket;
  e2e::ChildOptions options;
  options.arguments = {"/usr/bin/dbus-daemon", "--session", "--nofork", "--nosyslog",
                       "--address=" + busAddress_};
  options.ownGroup = true;
  bus_ = std::make_unique<e2e::ChildProcess>(options);
  if (!e2e::WaitUntil([&] { return std::filesystem::exists(socket); }, kHelperDeadline))
    throw std::runtime_error("the session bus did not come up");
  // Every helper and the program find the bus here, as in a desktop session.
  setenv("DBUS_SESSION_BUS_ADDRESS", busAddress_.c_str(), 1);
}

e2e::ProgramStart ShowDesktop::ProgramStartOptions() const {
  // The program is given the fill's and the key's output numbers, the control port and the bus
  // address explicitly.
  return {.environment = {{"ZIZEZED_DISPLAY", std::to_string(kDesktop.fill)},
                          {"ZIZEZED_KEY_DISPLAY", std::to_string(kDesktop.key)},
                          {"ZIZEZED_CONTROL", std::to_string(port_)},
                          {"DBUS_SESSION_BUS_ADDRESS", busAddress_}}};
}

std::string ShowDesktop::Xrandr(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "/usr/bin/xrandr");
  return e2e::RunXTool(display(), std::move(arguments));
}

void ShowDesktop::FillOutputOff() {
  Xrandr({"--output", e2e::OutputName(kDesktop.fill), "--off"});
  // With no fill rectangle, CheckScreen returns no results, so nothing is checked while this
  // output is off.
  monitors_.fill.reset();
}

void ShowDesktop::FillOutputOn() {
  // With the fill's output off, xrandr shrinks the screen and moves the key's output to its left
  // edge: both go back to their places, as a desktop's saved layout would put them.
  Xrandr({"--output", e2e::OutputName(kDesktop.fill), "--mode", fillMode_, "--pos",
          OutputRight(kDesktop.fill), "--primary", "--output", e2e::OutputName(kDesktop.key), "--mode",
          "1024x768", "--pos", OutputRight(kDesktop.key)});
  // Sets the remembered mode again and rebuilds the fill's rectangle from it.
  FillMode(fillMode_);
}

void ShowDesktop::KeyOutputOff() {
  Xrandr({"--output", e2e::OutputName(kDesktop.key), "--off"});
  // The key checks are skipped until KeyOutputOn sets the rectangle again.
  monitors_.key.reset();
}

void ShowDesktop::KeyOutputOn() {
  Xrandr(
      {"--output", e2e::OutputName(kDesktop.key), "--mode", "1024x768", "--pos", OutputRight(kDesktop.key)});
  monitors_.key = e2e::OutputPlace(kDesktop.key);
}

void ShowDesktop::FillMode(const std::string& mode) {
  Xrandr({"--output", e2e::OutputName(kDesktop.fill), "--mode", mode});
  fillMode_ = mode;
  const e2e::Rect place = e2e::OutputPlace(kDesktop.fill);
  // 800x600 covers only the top-left part of the output's place; any other mode, the 59.94 Hz one
  // included, covers the whole place.
  monitors_.fill =
      mode == "800x600" ? e2e::Rect{place.left, place.top, place.left + 800, place.top + 600} : place;
}

bool ShowDesktop::StartWindowManager() {
  // The helper is kept so that RestartWindowManager can stop this one before it starts another.
  windowManager_ = &session_->StartDesktopHelper({"/usr/bin/openbox"});
  return e2e::WaitUntil([&] { return keys().WindowManagerAtWork(); }, kHelperDeadline);
}

bool ShowDesktop::RestartWindowManager() {
  if (windowManager_ != nullptr) windowManager_->Stop();
  return StartWindowManager();
}

void ShowDesktop::StopCompositor() {
  if (compositor_ != nullptr) compositor_->Stop();
  compositor_ = nullptr;
}

bool ShowDesktop::StartCompositor() {
  // No configuration file: picom's defaults, without shadows or fading, on X's own rendering (the
  // dummy driver has no OpenGL of its own).
  compositor_ =
      &session_->StartDesktopHelper({"/usr/bin/picom", "--config", "/dev/null", "--backend", "xrender"});
  // The wait ends early if picom exits; success needs picom both to hold the selection and to be
  // still running.
  return e2e::WaitUntil([&] { return !compositor_->Running() || CompositorAtWork(display()); },
                        kHelperDeadline) &&
         compositor_->Running();
}

void ShowDesktop::Notify(const std::string& summary, const std::string& body) {
  e2e::RunXTool(display(), {"/usr/bin/notify-send", "--expire-time=3000", summary, body});
}

std::string ShowDesktop::SaverState() {
  return e2e::RunXTool(display(), {"/usr/bin/xscreensaver-command", "-time"});
}

}  // namespace zz::show
