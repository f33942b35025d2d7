#include "process/termination.h"

#include <atomic>
#include <csignal>

#include "process/report.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zz {

namespace {

// Written from a signal handler (or the console's handler thread on Windows): it must be a
// lock-free atomic to be safe there.
std::atomic<bool> terminationRequested{false};
std::atomic<bool> displayOpening{false};
static_assert(std::atomic<bool>::is_always_lock_free);

#ifdef _WIN32
// Time the main loop gets to finish when the console is closed: Windows ends the process as soon
// as this handler returns from a close, logoff or shutdown event.
constexpr DWORD kCloseGraceMilliseconds = 2000;

extern "C" void OnTerminationSignal(int /*signal*/) {
  terminationRequested.store(true);
}

BOOL WINAPI OnConsoleControl(DWORD event) {
  terminationRequested.store(true);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    Sleep(kCloseGraceMilliseconds);
  }
  return TRUE;
}

#else

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXCPU};
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};
constexpr unsigned kDeadlineSeconds = 2;

extern "C" void OnDeadline(int /*signal*/) {
  Report("the display did not close in time after a request to stop");
  _exit(1);
}

// The alarm is the one timer that reaches a process blocked inside the X library's read. SIGALRM
// is otherwise ignored; a crash after this point sets its own handler and alarm.
void ArmDeadline() {
  struct sigaction action {};
  action.sa_handler = &OnDeadline;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(kDeadlineSeconds);
}

extern "C" void OnTerminationSignal(int /*signal*/) {
  if (!displayOpening.load()) _exit(0);
  if (!terminationRequested.exchange(true)) ArmDeadline();
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

#endif

}  // namespace

void InstallTerminationHandlers() {
#ifdef _WIN32
  SetConsoleCtrlHandler(&OnConsoleControl, TRUE);
  std::signal(SIGINT, &OnTerminationSignal);
  std::signal(SIGTERM, &OnTerminationSignal);
#else
  for (const int signal : kTerminationSignals) Handle(signal, &OnTerminationSignal);
  for (const int signal : kIgnoredSignals) Handle(signal, SIG_IGN);
#endif
}

bool TerminationRequested() {
  return terminationRequested.load();
}

void NoteDisplayOpening() {
  displayOpening.store(true);
}

void EndTerminationDeadline() {
#ifndef _WIN32
  alarm(0);
#endif
}

}  // namespace zz
