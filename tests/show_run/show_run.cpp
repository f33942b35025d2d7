// The show-length run: the real program for minutes or hours on a desktop that changes under it
// (see show_desktop.h), driven by a seeded operator and control surface, its process watched once
// a second and its screen read back every few seconds, each change of the desktop timed until the
// card is right again. It writes samples.csv, checks.csv, events.csv and run.json into the run's
// folder, then has report.py judge and plot them.
//   zizezed_show_run PROGRAM MINUTES FOLDER SEED
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness/child_process.h"
#include "e2e/harness/key_desktop.h"
#include "e2e/harness/png_file.h"
#include "e2e/harness/polling.h"
#include "e2e/harness/title_screens.h"
#include "show_run/card_model.h"
#include "show_run/control_client.h"
#include "show_run/operator_actions.h"
#include "show_run/process_watch.h"
#include "show_run/screen_checks.h"
#include "show_run/show_desktop.h"
#include "support/loopback_connection.h"

namespace zz::show {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The screen read back this often between the operator's actions.
constexpr auto kCheckEvery = 3s;
// The whole schedule of events once in three minutes, again and again in a longer run.
constexpr double kScheduleSeconds = 180;
// Seconds kept free after a shortened schedule, so that the last event has time to finish before
// the run ends.
constexpr double kLastEventRoom = 15;
// How long a change of the desktop may take to show the card right before the event fails: far
// beyond the second it is judged by, so that the report can say how long it took.
constexpr auto kRecoveryDeadline = 30s;
// How long the card's state may take to show what the keys sent.
constexpr auto kKeysDeadline = 15s;
// Notifications and the saver: how long the screen is watched for anything over the card.
constexpr auto kNotificationWatch = 5s;
// The saver's timeout plus four seconds, 5 + 4 = 9 s, so the watch spans the moment the saver
// would blank.
constexpr auto kSaverWatch = std::chrono::seconds(ShowDesktop::kSaverTimeoutSeconds + 4);
// How long the idle connections are held before the main loop closes them.
constexpr auto kIdleHeld = 10s;
constexpr int kIdleConnections = 64;
constexpr double kWarmupMinutes = 5;
// At most this many failure screens are written in one run.
constexpr int kScreensSaved = 20;

// The wall-clock start in UTC, for run.json.
std::string Now() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
  return text;
}

// The source's commit for run.json: whatever git wrote within ten seconds, with trailing line
// breaks stripped.
std::string Commit() {
  e2e::TempFile output("zizezed-show-git");
  e2e::ChildOptions options;
  options.arguments = {"/usr/bin/git", "-C", ZZ_SOURCE_DIR, "rev-parse", "HEAD"};
  options.standardOutput = output.descriptor();
  e2e::ChildProcess git(options);
  git.WaitForEnd(10s);
  std::string commit = output.Contents();
  while (!commit.empty() && commit.back() == '\n') commit.pop_back();
  return commit;
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
  // A field with none of those characters is written as it is. Otherwise quotes are doubled and
  // line breaks become spaces, so each row stays on one line: a"b,c becomes "a""b,c".
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c == '\n' ? ' ' : c;
  }
  return quoted + "\"";
}

// Only the splash's first and last lines are looked for, and each needs at least one pixel of its
// colour in its band.
bool SplashOn(const e2e::ScreenImage& screen, e2e::Rect monitor) {
  for (const auto& line : {e2e::kSplashLines.front(), e2e::kSplashLines.back()}) {
    const e2e::Rect band{monitor.left, monitor.top + line.y, monitor.right,
                         monitor.top + line.y + e2e::kSplashBandHeight};
    if (screen.Count(line.colour, band) == 0) return false;
  }
  return true;
}

struct EventOutcome {
  double recoveredSeconds = -1;  // none when it never showed right
  bool ok = false;
};

class ShowRun {
 public:
  // port_ is declared before control_, so FreePort's port is set before the client is built on it.
  ShowRun(std::string program, double minutes, std::string folder, uint32_t seed)
      : program_(std::move(program)),
        minutes_(minutes),
        folder_(std::move(folder)),
        seed_(seed),
        port_(FreePort()),
        control_(port_) {}

  int Run();

 private:
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
  bool ProgramRunning() { return desktop_->session().program().Running(); }
  void Say(const std::string& line) { std::cout << "show_run: " << line << std::endl; }

  bool StartCard();
  bool SyncWithCard();
  void CheckRound();
  void RecordChecks(const std::vector<CheckResult>& results);
  // The screen a failure saw, for people to look at; the first few of a run.
  void SaveScreen(const e2e::ScreenImage& screen);
  // Reads the screen until the card is right, from `since`; the time it took, or -1.
  double WaitUntilRight(Clock::time_point since);
  // Watches the screen for the whole time; returns the longest stretch the card was not right.
  double WatchScreen(std::chrono::milliseconds duration, bool& rightAtEnd);
  void RunEvent(std::size_t index);
  void RecordEvent(const std::string& name, double startedAt, const EventOutcome& outcome);
  EventOutcome Recovery(Clock::time_point since);
  EventOutcome SecondStart();
  EventOutcome ControlBurst();
  EventOutcome IdleConnections();
  void WriteRunJson();
  int Finish();

  std::string program_;
  double minutes_;
  std::string folder_;
  uint32_t seed_;
  uint16_t port_;
  ControlClient control_;
  CardModel model_;
  std::unique_ptr<ShowDesktop> desktop_;
  std::unique_ptr<ProcessWatch> watch_;
  std::unique_ptr<OperatorActions> operator_;
  Clock::time_point started_;
  std::string startedIso_;
  std::ofstream checks_;
  std::ofstream events_;
  int failedChecks_ = 0;
  int failedEvents_ = 0;
  Clock::time_point idleUntil_;
  std::string lastFailure_;
  int savedScreens_ = 0;
  std::vector<double> hostLoads_;
};

// The card starts at the splash: the fill must show it with the key all black before SPACE is
// tapped. The model is filled from the card only once the card says it has left the splash.
bool ShowRun::StartCard() {
  auto& session = desktop_->session();
  const Monitors monitors = desktop_->monitors();
  const auto splash = session.WaitForSplash([&](const e2e::ScreenImage& s) {
    return SplashOn(s, *monitors.fill) && e2e::AllBlack(s, *monitors.key);
  });
  if (!splash) {
    Say("no splash on the card's monitor with a black key; the program says:\n" +
        session.program().StandardError());
    return false;
  }
  desktop_->keys().Tap("space");
  if (!e2e::WaitUntil(
          [&] {
            const auto card = control_.Get("/api/card");
            return card && !(*card)["splash"].get<bool>();
          },
          e2e::kStartDeadline)) {
    Say("SPACE did not start the card");
    return false;
  }
  const auto tables = control_.Get("/api/tables");
  const auto card = control_.Get("/api/card");
  if (!tables || !card) return false;
  model_.SetTables(*tables);
  model_.Reset(*card);
  return true;
}

// Polls the card until the model matches it; on timeout, records one driven-state failure with the
// difference, or with the fact that the card did not answer.
bool ShowRun::SyncWithCard() {
  std::optional<Json> shown;
  if (e2e::WaitUntil(
          [&] {
            shown = control_.Get("/api/card");
            return shown && model_.Matches(*shown);
          },
          kKeysDeadline))
    return true;
  const std::string difference = shown ? CardDifference(model_.card(), *shown) : "the card did not answer";
  RecordChecks({{"driven-state", false, "the keys sent are not the card's: " + difference}});
  // Go on from the card as it is, so that one lost key is one failure, not every check after it.
  if (shown) model_.Reset(*shown);
  return false;
}

void ShowRun::RecordChecks(const std::vector<CheckResult>& results) {
  // All rows of one round carry the same time; the flush keeps the rows written if the run dies.
  const double at = Seconds();
  for (const CheckResult& r : results) {
    checks_ << at << ',' << r.check << ',' << (r.ok ? 1 : 0) << ',' << CsvField(r.detail) << '\n';
    if (!r.ok) {
      ++failedChecks_;
      Say("check failed at " + std::to_string(at) + " s: " + r.check + ": " + r.detail);
    }
  }
  checks_ << std::flush;
}

void ShowRun::CheckRound() {
  const e2e::ScreenImage screen = desktop_->session().Capture();
  const auto results = CheckScreen(screen, model_, desktop_->monitors());
  RecordChecks(results);
  // Only a round with a failure leaves a screen behind.
  if (!AllOk(results)) SaveScreen(screen);
}

void ShowRun::SaveScreen(const e2e::ScreenImage& screen) {
  if (savedScreens_ >= kScreensSaved) return;
  ++savedScreens_;
  std::ostringstream name;
  name << folder_ << "/screen-" << static_cast<int>(Seconds()) << "s.png";
  e2e::WritePng(screen, name.str());
}

// Succeeds when all checks pass, which includes a round with no checks at all while the fill is
// off, and stops early if the program ends. On failure it puts the first failing check and
// xrandr's monitor list into lastFailure_ for the event's log line, and records the last round's
// results.
double ShowRun::WaitUntilRight(Clock::time_point since) {
  std::vector<CheckResult> last;
  const bool right = e2e::WaitUntil(
      [&] {
        last = CheckScreen(desktop_->session().Capture(), model_, desktop_->monitors());
        return AllOk(last) || !ProgramRunning();
      },
      kRecoveryDeadline);
  // The time counts from `since`, not from the first capture.
  if (right && ProgramRunning()) return std::chrono::duration<double>(Clock::now() - since).count();
  SaveScreen(desktop_->session().Capture());
  lastFailure_ = ProgramRunning() ? FirstFailure(last) + "; monitors: " + desktop_->Xrandr({"--listmonitors"})
                                  : "the program ended";
  RecordChecks(last);
  return -1;
}

// Runs for the whole duration even while all is right. A stretch runs from its first wrong capture
// to its latest one: wrong at 1.0, 1.2 and 1.4 s and right at 1.6 s gives 0.4 s. Only the first
// wrong round is saved and recorded.
double ShowRun::WatchScreen(std::chrono::milliseconds duration, bool& rightAtEnd) {
  const auto end = Clock::now() + duration;
  double longestWrong = 0;
  bool wrong = false;
  Clock::time_point wrongSince;
  std::vector<CheckResult> firstWrong;
  e2e::ScreenImage firstScreen{0, 0, {}};
  while (Clock::now() < end && ProgramRunning()) {
    const e2e::ScreenImage screen = desktop_->session().Capture();
    const auto results = CheckScreen(screen, model_, desktop_->monitors());
    const auto now = Clock::now();
    if (AllOk(results)) {
      wrong = false;
    } else {
      if (!wrong) wrongSince = now;
      wrong = true;
      if (firstWrong.empty()) {
        firstWrong = results;
        firstScreen = screen;
      }
      longestWrong = std::max(longestWrong, std::chrono::duration<double>(now - wrongSince).count());
    }
    std::this_thread::sleep_for(e2e::kPollInterval);
  }
  // Judged by the last capture alone.
  rightAtEnd = !wrong && ProgramRunning();
  if (!firstWrong.empty()) {
    SaveScreen(firstScreen);
    lastFailure_ = FirstFailure(firstWrong);
    RecordChecks(firstWrong);
  }
  return longestWrong;
}

EventOutcome ShowRun::Recovery(Clock::time_point since) {
  const double took = WaitUntilRight(since);
  return {took, took >= 0};
}

void ShowRun::RecordEvent(const std::string& name, double startedAt, const EventOutcome& outcome) {
  // Samples come once a second, so the window is widened by a second on each side to catch the
  // sample that covers the event.
  const auto longest = watch_->LongestPassBetween(startedAt - 1, Seconds() + 1);
  std::ostringstream row;
  row << startedAt << ',' << name << ',';
  if (longest) row << *longest;
  row << ',';
  // An event that never came right leaves this field empty, while the log line below still prints
  // -1.
  if (outcome.recoveredSeconds >= 0) row << outcome.recoveredSeconds;
  row << ',' << (outcome.ok ? 1 : 0) << '\n';
  events_ << row.str() << std::flush;
  std::ostringstream said;
  said << "event " << name << " at " << startedAt << " s: " << (outcome.ok ? "ok" : "FAILED")
       << ", right again after " << outcome.recoveredSeconds << " s";
  if (!outcome.ok) {
    ++failedEvents_;
    said << " (" << lastFailure_ << ")";
  }
  Say(said.str());
}

// A second program on the same display must end by itself with a non-zero status, and the first
// card must be right afterwards.
EventOutcome ShowRun::SecondStart() {
  e2e::ProgramStart start = desktop_->ProgramStartOptions();
  start.environment["ZIZEZED_CONTROL"] = std::nullopt;  // refused for its monitor, not its port
  e2e::ProgramRun second(program_, desktop_->display(), start);
  const auto since = Clock::now();
  // A start that does not end in time fails the event without the screen being looked at.
  if (!second.WaitForEnd(e2e::kStartDeadline)) {
    lastFailure_ = "a second start did not end";
    return {-1, false};
  }
  EventOutcome outcome = Recovery(since);
  if (second.exitStatus() == 0) {
    lastFailure_ = "a second start ended with status 0";
    outcome.ok = false;
  }
  return outcome;
}

EventOutcome ShowRun::ControlBurst() {
  std::string failure;
  // The burst's seed moves with the run's time, so one burst differs from the next within a run.
  const int failed = control_.Burst(4, 25, seed_ + static_cast<uint32_t>(Seconds()), failure);
  const auto since = Clock::now();
  const auto card = control_.Get("/api/card");
  // The burst changed the card behind the model, so the model takes the card as it now is before
  // the screen is judged.
  if (card) model_.Reset(*card);
  EventOutcome outcome = Recovery(since);
  if (failed > 0 || !card) {
    lastFailure_ = std::to_string(failed) + " requests of the burst failed: " + failure;
    outcome.ok = false;
  }
  return outcome;
}

EventOutcome ShowRun::IdleConnections() {
  // The connections stay open after the event; the main loop closes them once idleUntil_ has
  // passed, and the operator works beside them until then.
  const int opened = control_.OpenIdle(kIdleConnections);
  idleUntil_ = Clock::now() + kIdleHeld;
  const auto since = Clock::now();
  // The card must still answer while every idle connection is held.
  const auto card = control_.Get("/api/card");
  EventOutcome outcome = Recovery(since);
  if (opened != kIdleConnections || !card) {
    lastFailure_ = std::to_string(opened) + " idle connections opened; the card " +
                   (card ? "answered" : "did not answer beside them");
    outcome.ok = false;
  }
  return outcome;
}

void ShowRun::RunEvent(std::size_t index) {
  const double at = Seconds();
  // Performs the act, then times the recovery from just after it.
  auto change = [&](const std::function<void()>& act) {
    act();
    return Recovery(Clock::now());
  };
  switch (index) {
    case 0: {
      desktop_->FillOutputOff();
      // The card waits out of sight while its output is off; then it comes back.
      std::this_thread::sleep_for(2s);
      // Taken before the output comes back, so the event also fails if the program ended while its
      // output was off.
      const bool running = ProgramRunning();
      EventOutcome outcome = change([&] { desktop_->FillOutputOn(); });
      if (!running) outcome.ok = false;
      RecordEvent("output-off", at, outcome);
      break;
    }
    case 1:
      // Two rows: the way back is timed from its own start.
      RecordEvent("mode-800x600", at, change([&] { desktop_->FillMode("800x600"); }));
      RecordEvent("mode-back", Seconds(), change([&] { desktop_->FillMode("1024x768"); }));
      break;
    case 2:
      RecordEvent("key-output-off", at, [&] {
        // With the key off, its checks are skipped, so this part judges the fill alone; the event
        // passes only if both halves pass.
        EventOutcome fillAlone = change([&] { desktop_->KeyOutputOff(); });
        std::this_thread::sleep_for(2s);
        EventOutcome outcome = change([&] { desktop_->KeyOutputOn(); });
        outcome.ok = outcome.ok && fillAlone.ok;
        return outcome;
      }());
      break;
    case 3:
      RecordEvent("notification", at, [&] {
        desktop_->Notify("Software updates", "12 updates are ready to install on this machine");
        bool rightAtEnd = false;
        const double wrong = WatchScreen(kNotificationWatch, rightAtEnd);
        // For this event the recovered-seconds column holds the longest wrong stretch.
        return EventOutcome{wrong, rightAtEnd && wrong == 0};
      }());
      break;
    case 4:
      RecordEvent("mode-59.94", at, change([&] { desktop_->FillMode(ShowDesktop::kMode5994); }));
      RecordEvent("mode-59.94-back", Seconds(), change([&] { desktop_->FillMode("1024x768"); }));
      break;
    case 5:
      RecordEvent("wm-restart", at, change([&] {
                    if (!desktop_->RestartWindowManager()) Say("openbox did not come back");
                  }));
      break;
    case 6:
      RecordEvent("second-start", at, SecondStart());
      break;
    case 7:
      RecordEvent("compositor-stop", at, change([&] { desktop_->StopCompositor(); }));
      RecordEvent("compositor-start", Seconds(), change([&] {
                    if (!desktop_->StartCompositor()) Say("picom did not come back");
                  }));
      break;
    case 8:
      RecordEvent("control-burst", at, ControlBurst());
      break;
    case 9:
      RecordEvent("screensaver-timeout", at, [&] {
        // No key for longer than the saver's timeout: the card must stay on air.
        bool rightAtEnd = false;
        const double wrong = WatchScreen(kSaverWatch, rightAtEnd);
        // The saver's own state is added to the failure, to tell whether it blanked.
        if (!rightAtEnd || wrong > 0) lastFailure_ += "; xscreensaver: " + desktop_->SaverState();
        return EventOutcome{wrong, rightAtEnd && wrong == 0};
      }());
      break;
    default:
      RecordEvent("idle-connections", at, IdleConnections());
      break;
  }
}

// The ten numbered cases and the default.
constexpr std::size_t kEvents = 11;

void ShowRun::WriteRunJson() {
  if (watch_) hostLoads_ = watch_->HostLoads();
  // Runs under 15 minutes warm up for a third of their length, so 9 minutes give 3; longer runs
  // warm up for 5 minutes.
  const double warmup = minutes_ < 15 ? minutes_ / 3 : kWarmupMinutes;
  Json run = {{"minutes", minutes_},      {"commit", Commit()}, {"started", startedIso_},
              {"warmup_minutes", warmup}, {"seed", seed_},      {"host_load", hostLoads_}};
  // The file is rewritten whole each time, so the last write holds the final host loads.
  std::ofstream(folder_ + "/run.json") << run.dump(2) << '\n';
}

int ShowRun::Run() {
  std::filesystem::create_directories(folder_);
  // The CSV headers are written before anything can fail, so a run that stops early still leaves
  // readable files.
  checks_.open(folder_ + "/checks.csv");
  checks_ << "seconds,check,ok,detail\n" << std::flush;
  events_.open(folder_ + "/events.csv");
  events_ << "seconds,event,longest_pass_ms,recovered_seconds,ok\n" << std::flush;

  desktop_ = std::make_unique<ShowDesktop>(program_, port_, folder_);
  startedIso_ = Now();
  desktop_->session().StartProgram();
  // Taken after the program starts, so every time in the files counts from its start, as the
  // samples do.
  started_ = Clock::now();
  watch_ = std::make_unique<ProcessWatch>(desktop_->session().program().pid(), port_, started_,
                                          folder_ + "/samples.csv");
  // Written at once, so a run that ends at the card's start still has a run.json.
  WriteRunJson();
  if (!StartCard()) return Finish();
  operator_ = std::make_unique<OperatorActions>(desktop_->keys(), control_, model_, seed_);
  // Each rehearsed key is synced with the card; the rehearsal's time comes out of the room the
  // schedule has below.
  operator_->Rehearse([&] { SyncWithCard(); });
  Say("the card is on air; " + std::to_string(minutes_) + " minutes, seed " + std::to_string(seed_));

  const auto end =
      started_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(minutes_ * 60));
  // The whole schedule in its three minutes, or in what is left of a shorter run after the
  // rehearsal, with room for the last event.
  const double left = std::chrono::duration<double>(end - Clock::now()).count();
  // For example, a 4-minute run with 30 s gone by here leaves 210 s, so the schedule is min(180,
  // 195) = 180 s, the spacing is 180 / 11 ≈ 16.4 s and the first event comes ≈ 8.2 s in. When
  // under 15 s are left, the spacing is zero and the events follow one another without pause.
  const double schedule = std::min(kScheduleSeconds, left - kLastEventRoom);
  const auto spacing = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(std::max(schedule, 0.0) / static_cast<double>(kEvents)));
  auto nextEvent = Clock::now() + spacing / 2;
  auto nextCheck = Clock::now();
  std::size_t event = 0;
  // Each turn does one thing, in this order of precedence: closing held idle connections when they
  // are due, an event, a screen check, or one operator action synced with the card.
  while (Clock::now() < end && ProgramRunning()) {
    if (control_.HoldsIdle() && Clock::now() >= idleUntil_) control_.CloseIdle();
    if (Clock::now() >= nextEvent) {
      // After the first eleven events the schedule starts over.
      RunEvent(event % kEvents);
      ++event;
      // Advanced from the planned time, not from the event's end, so after a long event the next
      // one runs at once if it is already due.
      nextEvent += spacing;
      continue;
    }
    if (Clock::now() >= nextCheck) {
      CheckRound();
      nextCheck = Clock::now() + kCheckEvery;
      continue;
    }
    operator_->Next();
    SyncWithCard();
  }
  // Connections still held when the run ends are closed.
  control_.CloseIdle();
  if (event < kEvents)
    Say("the run was too short for every event: " + std::to_string(event) + " of " + std::to_string(kEvents));
  return Finish();
}

int ShowRun::Finish() {
  // The run passes only with no failed check or event, a program still alive at the end that ESC
  // ends with status 0, and report.py exiting 0 when that script exists.
  bool good = failedChecks_ == 0 && failedEvents_ == 0;
  auto& session = desktop_->session();
  if (!ProgramRunning()) {
    Say("the program ended during the run (status " +
        (session.program().exitStatus() ? std::to_string(*session.program().exitStatus()) : "none") +
        ", signal " + std::to_string(session.program().endingSignal()) + "):\n" +
        session.program().StandardError());
    good = false;
  } else {
    // The last sample is of the card on air, not of a program ending.
    WriteRunJson();
    // Stopping the watch here keeps the program's shutdown out of the samples and the host loads.
    watch_.reset();
    desktop_->keys().Tap("Escape");
    if (!session.program().WaitForEnd(e2e::kDefaultDeadline) || session.program().exitStatus() != 0) {
      Say("ESC did not end the program with status 0");
      good = false;
    }
  }
  // Written again for a program that ended early; resetting a watch that is already stopped does
  // nothing.
  WriteRunJson();
  watch_.reset();
  Say(std::to_string(failedChecks_) + " checks and " + std::to_string(failedEvents_) + " events failed");
  const std::string report = std::string(ZZ_SOURCE_DIR) + "/tests/show_run/report.py";
  if (std::filesystem::exists(report)) {
    e2e::ChildOptions options;
    options.arguments = {"/usr/bin/python3", report, folder_};
    e2e::ChildProcess judge(options);
    if (!judge.WaitForEnd(std::chrono::minutes(5)) || judge.exitStatus() != 0) {
      Say("the report's judgement failed");
      good = false;
    }
  } else {
    Say("no report.py yet: the run is not judged beyond its checks and events");
  }
  Say(good ? "PASSED" : "FAILED");
  return good ? 0 : 1;
}

}  // namespace
}  // namespace zz::show

// A wrong argument count exits with 2, a failed run with 1, and any exception, such as a MINUTES
// or SEED that does not parse, also with 1.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: zizezed_show_run PROGRAM MINUTES FOLDER SEED\n");
    return 2;
  }
  try {
    zz::show::ShowRun run(argv[1], std::stod(argv[2]), argv[3], static_cast<uint32_t>(std::stoul(argv[4])));
    return run.Run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "show_run: %s\n", failure.what());
    return 1;
  }
}
