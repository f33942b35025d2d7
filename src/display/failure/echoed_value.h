// A value from outside (an environment variable, a name a library gives) as a message on standard
// error shows it: in double quotes, control characters, quotes and backslashes escaped, and cut to
// a sensible length with a mark that it was cut, so that the message stays one short line however
// long or strange the value is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zz {

// Values longer than this many bytes are cut (at a character's start, so that no UTF-8 sequence
// is split) and followed by `... (N bytes)`.
constexpr std::size_t kEchoedBytes = 64;

std::string Echoed(std::string_view value);
// For a variable that may be unset: an unset one reads as an empty value.
std::string Echoed(const char* value);

}  // namespace zz
