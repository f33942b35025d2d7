// Signals from outside. Requests to stop: SIGINT, SIGTERM, SIGHUP (the terminal or remote session
// that started the program went away), SIGXCPU (the CPU-time limit, before the hard limit's
// SIGKILL, which would leave the display in full screen), and the console's close on Windows.
// SIGPIPE, SIGUSR1, SIGUSR2 and SIGALRM mean nothing to the program and are ignored, so that a
// stray one cannot take the card off the air.
#pragma once

namespace zz {

void InstallTerminationHandlers();
bool TerminationRequested();

// From a request to stop, the program has two seconds to close its display and end. A display
// server that does not answer (a frozen X server) would hold it for good: at the deadline the
// process ends with status 1, after a line on standard error. Once the display is closed the
// deadline no longer applies.
void EndTerminationDeadline();

}  // namespace zz
