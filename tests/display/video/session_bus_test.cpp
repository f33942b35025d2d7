/*
 * Checks SessionBusThere, which is given a bus address and a runtime folder. A non-empty address
 * is enough on its own. With no address, the folder must hold a socket named bus.
 */
#include "display/video/session_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "support/scratch_dir.h"

namespace zz {
namespace {

// A runtime folder as the user's session has it: the bus's socket listening in it.
class ListeningSocket {
 public:
  // bound_ becomes true only when both bind and listen succeed, and the test asserts it before
  // relying on the socket.
  explicit ListeningSocket(const std::string& path) : descriptor_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ = bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
             listen(descriptor_, 1) == 0;
  }
  ~ListeningSocket() { close(descriptor_); }
  bool bound() const { return bound_; }

 private:
  int descriptor_;
  bool bound_ = false;
};

TEST(SessionBus, ThereWhenItsAddressIsGivenOrItsSocketIsInTheRuntimeFolder) {
  const test::ScratchDir withSocket, withFile, empty;
  // The socket lives as long as bus, so it stays listening through every check below.
  const ListeningSocket bus((withSocket.path() / "bus").string());
  ASSERT_TRUE(bus.bound());
  withFile.Write("bus", "not a socket");

  // A non-empty address counts even when the folder is null or holds no bus.
  EXPECT_TRUE(SessionBusThere("unix:path=/run/user/1000/bus", nullptr));
  EXPECT_TRUE(SessionBusThere("unix:path=/run/user/1000/bus", empty.path().c_str()));
  EXPECT_TRUE(SessionBusThere(nullptr, withSocket.path().c_str()));
  EXPECT_TRUE(SessionBusThere("", withSocket.path().c_str()));

  // An empty address counts as none. The folder's bus must then be a socket: a plain file, an
  // empty folder or a missing folder is not enough.
  EXPECT_FALSE(SessionBusThere(nullptr, nullptr));
  EXPECT_FALSE(SessionBusThere("", ""));
  EXPECT_FALSE(SessionBusThere(nullptr, empty.path().c_str()));
  EXPECT_FALSE(SessionBusThere(nullptr, withFile.path().c_str()));
  EXPECT_FALSE(SessionBusThere(nullptr, (empty.path() / "gone").c_str()));
}

}  // namespace
}  // namespace zz
