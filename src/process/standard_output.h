// Standard output, where a script reads what the program answers: the failure line, the answers of
// the command line, the graphics device told to the program that started this one to ask it.
// Every writer holds to one rule: the text is written whole, and a write that fails is said on
// standard error and makes the run's status 1, so that a script never takes a cut answer for a
// whole one.
#pragma once

#include <string_view>

namespace zz {

// Writes the text whole on standard output; false, said on standard error, when it cannot.
bool WriteStandardOutput(std::string_view text);

}  // namespace zz
