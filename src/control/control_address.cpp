/*
 * Turns the two environment values into one of three outcomes: off when the address is empty, a
 * listen on both loopback addresses for a bare port, or a listen on one checked IPv4 or bracketed
 * IPv6 address that requires a token. The token is checked first, for length and printable
 * characters, whatever the address. Each refusal is one line, and the value it echoes is clipped
 * and stripped of control bytes. DescribeControlAddress renders the result back as text,
 * bracketing any host that holds a colon.
 */
#include "control/control_address.h"

#include <algorithm>
#include <charconv>

#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

namespace zz {
namespace {

// A value from the environment said back within one line: no control bytes, and not too long.
std::string Echo(std::string_view value) {
  constexpr std::size_t kLongest = 64;
  std::string echo;
  // Bytes outside printable ASCII, any UTF-8 byte included, become '?'; a 70-byte value keeps its
  // first 64 and gains "...".
  for (const char c : value.substr(0, kLongest)) echo += (c >= 0x20 && c <= 0x7E) ? c : '?';
  if (value.size() > kLongest) echo += "...";
  return echo;
}

bool ReadPort(std::string_view text, uint16_t* port) {
  // At most five digits keeps from_chars within an unsigned before the range check: "65536" passes
  // here but fails below, and "08600" reads as 8600.
  if (text.empty() || text.size() > 5) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  unsigned value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value == 0 || value > 65535) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

bool IsAddress(int family, const std::string& text) {
  // Sixteen bytes hold either family's result; only a return of 1 counts as an address.
  unsigned char bytes[16];
  return inet_pton(family, text.c_str(), bytes) == 1;
}

// The token travels in a header: printable characters without spaces.
bool TokenCharactersFit(std::string_view token) {
  return std::all_of(token.begin(), token.end(), [](char c) { return c > 0x20 && c <= 0x7E; });
}

ControlRefusal Refuse(std::string_view value, std::string_view why) {
  return {"ZIZEZED_CONTROL=" + Echo(value) + ": " + std::string(why)};
}

}  // namespace

ControlAddress ReadControlAddress(std::string_view value, std::string_view token) {
  if (value.empty()) return ControlOff{};
  // An empty token passes both checks here; it is refused later, and only for an address other
  // than a bare port.
  if (!token.empty() && token.size() < kMinimumTokenLength) {
    return ControlRefusal{"ZIZEZED_CONTROL_TOKEN is shorter than " + std::to_string(kMinimumTokenLength) +
                          " characters"};
  }
  if (!TokenCharactersFit(token)) {
    return ControlRefusal{"ZIZEZED_CONTROL_TOKEN holds spaces or characters that are not printable"};
  }
  ControlListen listen;
  listen.token = std::string(token);
  if (ReadPort(value, &listen.port)) {
    listen.hosts = {"127.0.0.1", "::1"};
    listen.loopbackOnly = true;
    return listen;
  }
  // rfind takes the last colon, so "[::1]:8600" splits into "[::1]" and "8600", while an
  // unbracketed "::1:8600" gives host "::1", which fails as IPv4.
  const std::size_t colon = value.rfind(':');
  if (colon == std::string_view::npos) {
    return Refuse(value, "not a port (1 to 65535) nor ADDRESS:PORT");
  }
  std::string_view host = value.substr(0, colon);
  int family = AF_INET;
  // Only brackets select IPv6.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    family = AF_INET6;
  }
  if (!IsAddress(family, std::string(host))) {
    return Refuse(value, "the address is neither an IPv4 address nor an IPv6 one in brackets");
  }
  if (!ReadPort(value.substr(colon + 1), &listen.port)) {
    return Refuse(value, "the port is not a number from 1 to 65535");
  }
  // Checked after address and port, so a malformed address is reported before a missing token.
  if (token.empty()) {
    return Refuse(value, "listening beyond the loopback needs ZIZEZED_CONTROL_TOKEN (at least " +
                             std::to_string(kMinimumTokenLength) + " characters)");
  }
  listen.hosts = {std::string(host)};
  return listen;
}

std::string DescribeControlAddress(const ControlAddress& address) {
  const auto* listen = std::get_if<ControlListen>(&address);
  if (listen == nullptr) return "off";
  std::string text;
  for (const std::string& host : listen->hosts) {
    if (!text.empty()) text += " and ";
    // An IPv6 host is bracketed again, as in "[::1] port 8600".
    text += host.find(':') != std::string::npos ? "[" + host + "]" : host;
  }
  text += " port " + std::to_string(listen->port);
  if (!listen->token.empty()) text += ", with a token";
  return text;
}

}  // namespace zz
