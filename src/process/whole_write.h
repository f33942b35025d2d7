// The one way the program writes on a descriptor of its own: standard error's lines, standard
// output's answers, and the graphics device's answer in the pipe to the program that asked.
#pragma once

#include <string_view>

namespace zz {

// Writes all of `bytes` on the descriptor: a short write goes on with the rest, an interrupted one
// is tried again. False when the descriptor takes no more (closed, full, its reader gone).
// Allocates nothing, so that a signal handler may write too.
bool WriteWhole(int descriptor, std::string_view bytes);

}  // namespace zz
