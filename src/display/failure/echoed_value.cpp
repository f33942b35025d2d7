/*
 * Quotes a value for standard error: it cuts the value at a UTF-8 character's start within
 * kEchoedBytes, escapes quotes, backslashes and control bytes, and adds the full length when cut.
 */
#include "display/failure/echoed_value.h"

#include <cstdio>

namespace zz {
namespace {

bool ContinuesACharacter(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

std::size_t CutAt(std::string_view value) {
  if (value.size() <= kEchoedBytes) return value.size();
  std::size_t cut = kEchoedBytes;
  while (cut > 0 && ContinuesACharacter(static_cast<unsigned char>(value[cut]))) --cut;
  return cut;
}

void AppendEscaped(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (c == '"' || c == '\\') {
    out += '\\';
    out += c;
  } else if (byte < 0x20 || byte == 0x7F) {
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
  } else {
    out += c;
  }
}

}  // namespace

std::string Echoed(std::string_view value) {
  const std::size_t kept = CutAt(value);
  std::string out = "\"";
  for (const char c : value.substr(0, kept)) AppendEscaped(out, c);
  out += '"';
  if (kept < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
  return out;
}

std::string Echoed(const char* value) {
  return Echoed(std::string_view(value != nullptr ? value : ""));
}

}  // namespace zz
