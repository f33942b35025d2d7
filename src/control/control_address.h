// Where the card's HTTP control listens, read from ZIZEZED_CONTROL and ZIZEZED_CONTROL_TOKEN: off,
// a port on the loopback addresses alone, or an address of the operator's choice, which then needs
// a token.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zz {

// A token shorter than this is refused: guessing it over the network must stay out of reach.
constexpr std::size_t kMinimumTokenLength = 16;

struct ControlOff {};

struct ControlListen {
  // The addresses to bind, in order: 127.0.0.1 and ::1 for a bare port, else the one given
  // (an IPv6 address without its brackets).
  std::vector<std::string> hosts;
  uint16_t port = 0;
  bool loopbackOnly = false;
  std::string token;  // empty: no token asked
};

// Why the control cannot start as asked: one line for the operator, without its line feed.
struct ControlRefusal {
  std::string line;
};

using ControlAddress = std::variant<ControlOff, ControlListen, ControlRefusal>;

// value and token are the variables' values (empty when unset). A token is used wherever one is
// given; an address other than a bare port requires it.
ControlAddress ReadControlAddress(std::string_view value, std::string_view token);

// "127.0.0.1 and [::1] port 8600", "0.0.0.0 port 8600" or "off", for --check.
std::string DescribeControlAddress(const ControlAddress& address);

}  // namespace zz
