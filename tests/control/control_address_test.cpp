#include "control/control_address.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

// Exactly 16 characters, the shortest accepted length; the 15-character token is refused.
constexpr const char* kToken = "0123456789abcdef";

struct AddressCase {
  const char* value;
  const char* token;
  const char* described;  // DescribeControlAddress, or the start of the refusal's line
  // Whether the read must give a ControlRefusal rather than an address.
  bool refused;
};

TEST(ControlAddress, ReadsTheVariables) {
  // Ports 0 and 65536 fall outside 1..65535. The escape byte in the last value is echoed as "?",
  // so the refusal line carries no control byte.
  const AddressCase cases[] = {
      {"", "", "off", false},
      {"", "short", "off", false},  // off: the token is not looked at
      {"8600", "", "127.0.0.1 and [::1] port 8600", false},
      {"8600", kToken, "127.0.0.1 and [::1] port 8600, with a token", false},
      {"65535", "", "127.0.0.1 and [::1] port 65535", false},
      {"0.0.0.0:8600", kToken, "0.0.0.0 port 8600, with a token", false},
      {"[::]:8600", kToken, "[::] port 8600, with a token", false},
      {"[fe80::1]:80", kToken, "[fe80::1] port 80, with a token", false},
      {"0.0.0.0:8600", "", "ZIZEZED_CONTROL=0.0.0.0:8600: listening beyond the loopback needs", true},
      {"8600", "0123456789abcde", "ZIZEZED_CONTROL_TOKEN is shorter than 16", true},
      {"8600", "0123456789 abcdef", "ZIZEZED_CONTROL_TOKEN holds spaces", true},
      {"0", "", "ZIZEZED_CONTROL=0: not a port", true},
      {"65536", "", "ZIZEZED_CONTROL=65536: not a port", true},
      {"86a0", "", "ZIZEZED_CONTROL=86a0: not a port", true},
      {"-1", "", "ZIZEZED_CONTROL=-1: not a port", true},
      {"localhost:8600", kToken, "ZIZEZED_CONTROL=localhost:8600: the address is neither", true},
      {"::1:8600", kToken, "ZIZEZED_CONTROL=::1:8600: the address is neither", true},
      {"1.2.3:8600", kToken, "ZIZEZED_CONTROL=1.2.3:8600: the address", true},
      {"0.0.0.0:", kToken, "ZIZEZED_CONTROL=0.0.0.0:: the port", true},
      {"0.0.0.0:99999", kToken, "ZIZEZED_CONTROL=0.0.0.0:99999: the port", true},
      {"\x1b[2J:1", kToken, "ZIZEZED_CONTROL=?[2J:1: the address", true},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " / " + c.token);
    const ControlAddress address = ReadControlAddress(c.value, c.token);
    if (c.refused) {
      ASSERT_TRUE(std::holds_alternative<ControlRefusal>(address));
      const std::string& line = std::get<ControlRefusal>(address).line;
      // rfind(prefix, 0) == 0 checks that the line starts with the expected text, and the line
      // must hold no newline.
      EXPECT_EQ(line.rfind(c.described, 0), 0u) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos);
    } else {
      EXPECT_FALSE(std::holds_alternative<ControlRefusal>(address));
      EXPECT_EQ(DescribeControlAddress(address), c.described);
    }
  }
}

// A bare port gives loopbackOnly with both hosts. The IPv6 host is stored without its brackets, as
// "::".
TEST(ControlAddress, ABarePortIsTheLoopbackAloneAndAnAddressCarriesTheToken) {
  const auto loopback = std::get<ControlListen>(ReadControlAddress("8600", ""));
  EXPECT_TRUE(loopback.loopbackOnly);
  EXPECT_EQ(loopback.hosts, (std::vector<std::string>{"127.0.0.1", "::1"}));
  const auto wide = std::get<ControlListen>(ReadControlAddress("[::]:9000", kToken));
  EXPECT_FALSE(wide.loopbackOnly);
  EXPECT_EQ(wide.hosts, std::vector<std::string>{"::"});
  EXPECT_EQ(wide.port, 9000);
  EXPECT_EQ(wide.token, kToken);
}

}  // namespace
}  // namespace zz
