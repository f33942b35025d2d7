// Raw connections to a server on the loopback, for what an HTTP client library will not send: a
// head alone, a body never finished, a connection that says nothing.
#pragma once

#include <cstdint>
#include <string>

namespace zz {

// A port on the loopback that was free a moment ago, for a program's control to bind; 0 when none
// could be had.
uint16_t FreePort();

// A connected socket to 127.0.0.1 on the port, or -1; the caller closes it.
int ConnectToLoopback(uint16_t port);

// Sends `head` as it is on a connection of its own and returns the answer's status line ("no
// connection" when none could be made).
std::string StatusLineOf(uint16_t port, const std::string& head);

}  // namespace zz
