/*
 * Gives tests a listening socket that accepts clients and never replies, either on a loopback TCP
 * port for an X display or on a Unix socket in a private folder. Each derived constructor creates
 * the socket and hands its descriptor to SilentServer, which throws if socket() failed; the
 * derived constructor then binds and listens itself. WaitForClient accepts one connection into
 * accepted_, and WaitForClientGone then drains that connection until end of file. The destructor
 * closes both descriptors.
 */
#include "e2e/harness/silent_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zz::e2e {

namespace {

bool Readable(int descriptor, std::chrono::milliseconds deadline) {
  pollfd socket{descriptor, POLLIN, 0};
  // A negative time left is clamped to 0 so that poll returns at once instead of treating the
  // negative timeout as "wait forever".
  return poll(&socket, 1, static_cast<int>(std::max<long long>(deadline.count(), 0))) == 1;
}

}  // namespace

SilentServer::SilentServer(int listening) : listening_(listening) {
  if (listening_ < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
}

SilentServer::~SilentServer() {
  if (accepted_ >= 0) close(accepted_);
  close(listening_);
}

bool SilentServer::WaitForClient(std::chrono::milliseconds deadline) {
  // A deadline of zero or less returns false without polling or accepting.
  if (deadline.count() <= 0 || !Readable(listening_, deadline)) return false;
  accepted_ = accept(listening_, nullptr, nullptr);
  return accepted_ >= 0;
}

bool SilentServer::ClientCame() {
  // A zero timeout checks without waiting, and the pending connection stays in the backlog because
  // nothing accepts it here.
  return Readable(listening_, std::chrono::milliseconds(0));
}

bool SilentServer::WaitForClientGone(std::chrono::milliseconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  char bytes[256];
  while (true) {
    // The time left is rounded up, so a remainder of 0.4 ms still polls for 1 ms rather than
    // ending early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Readable(accepted_, left)) return false;
    // A read of 0 (end of file) or an error counts as the client being gone. Any bytes the client
    // sent are discarded, and the loop waits again on the time that remains.
    if (read(accepted_, bytes, sizeof bytes) <= 0) return true;
  }
}

SilentXServer::SilentXServer() : SilentServer(socket(AF_INET, SOCK_STREAM, 0)) {
  // Tries display numbers 400 to 999, which are ports 6400 to 6999, and keeps the first that binds
  // and listens; number_ keeps that value for display().
  for (number_ = 400; number_ < 1000; ++number_) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(6000 + number_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        listen(listening_, 4) == 0)
      return;
  }
  throw std::runtime_error("no free X display port");
}

SilentCompositor::SilentCompositor()
    : SilentServer(socket(AF_UNIX, SOCK_STREAM, 0)), folder_("zizezed-silent") {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying at most size-1 bytes into the zeroed address leaves its last byte as a terminator.
  std::strncpy(address.sun_path, path().c_str(), sizeof address.sun_path - 1);
  if (bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listening_, 4) != 0)
    throw std::runtime_error("cannot listen on " + path());
}

}  // namespace zz::e2e
