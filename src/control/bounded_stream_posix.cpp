/*
 * Implements the stream's system calls with POSIX sockets. poll waits for readiness, and recv and
 * send are retried when a signal interrupts them. send passes MSG_NOSIGNAL, so writing to a peer
 * that has gone returns an error instead of raising SIGPIPE.
 */
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "control/bounded_stream.h"

namespace zz {

bool BoundedStream::WaitUntil(Ready ready, std::chrono::milliseconds timeout) const {
  pollfd watched{sock_, static_cast<short>(ready == Ready::read ? POLLIN : POLLOUT), 0};
  // The end time is fixed once, so a retry after an interrupting signal waits only for the time
  // that remains.
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // A remainder already past is clamped to zero, making poll check readiness without blocking.
    const int got = poll(&watched, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    // A timeout (0) or an error other than EINTR both answer false.
    if (got >= 0 || errno != EINTR) return got > 0;
  }
}

ssize_t BoundedStream::Receive(char* ptr, std::size_t size) {
  ssize_t got;
  do {
    got = recv(sock_, ptr, size, 0);
  } while (got < 0 && errno == EINTR);
  return got;
}

ssize_t BoundedStream::Send(const char* ptr, std::size_t size) {
  ssize_t sent;
  do {
    sent = send(sock_, ptr, size, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent;
}

void BoundedStream::ShutdownAndClose() {
  shutdown(sock_, SHUT_RDWR);
  close(sock_);
}

}  // namespace zz
