// The session bus, through which desktops take a request not to blank or lock the screen. SDL
// sends one as its video starts; it goes out under the program's name and the reason an operator
// reads in the desktop's list of what holds the screen saver off. Where there is no session bus,
// libdbus would start one for the X display: a bus daemon that outlives the program, and its
// address written under the home folder. Windows has no session bus: only the start of the other
// systems asks for it (session_bus_posix.cpp).
#pragma once

namespace zz {

// Whether a session bus is there to be reached without starting one: its address is given, or the
// user's runtime folder holds its socket (where libdbus looks when no address is given).
bool SessionBusThere(const char* address, const char* runtimeFolder);

// Before SDL's video starts: names the program and its reason for the screen-saver request, and
// where no session bus is there, keeps the bus from being started.
void PrepareSessionBus();

}  // namespace zz
