// Signals from outside. Requests to stop: SIGINT, SIGTERM, SIGHUP (the terminal or remote session
// that started the program went away), SIGXCPU (the CPU-time limit, before the hard limit's
// SIGKILL, which would leave the display in full screen), and the console's close on Windows.
// SIGPIPE, SIGUSR1, SIGUSR2 and SIGALRM mean nothing to the program and are ignored, so that a
// stray one cannot take the card off the air.
#pragma once

namespace zz {

// Until the display begins to open, a request to stop ends the process at once with status 0 and
// nothing written: nothing is on the screen yet, and the start may be waiting on a display server
// that does not answer.
void InstallTerminationHandlers();
bool TerminationRequested();

// From here on a window may be on the screen: a request to stop is noted, for the program to close
// its display and end in order.
void NoteDisplayOpening();

// From a request to stop, the program has two seconds to close its display and end. A display
// server that does not answer (a frozen X server) would hold it for good: at the deadline the
// process ends with status 1, after a line on standard error. Once the display is closed the
// deadline no longer applies.
void EndTerminationDeadline();

}  // namespace zz
