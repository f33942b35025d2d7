// X servers started with -displayfd pick a free display number themselves and write it to that
// descriptor once they accept clients: no race with other servers for a number.
#pragma once

#include <chrono>
#include <string>

namespace zz::e2e {

// Reads the number the server writes to `descriptor`; returns "" when the server ends (the pipe
// closes) or the deadline passes first.
std::string ReadDisplayNumber(int descriptor, std::chrono::milliseconds deadline);

// The end of a server's log, for the message that says why it did not come up.
std::string LastLines(const std::string& text);

}  // namespace zz::e2e
