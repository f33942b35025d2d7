/*
 * Implements the stream's system calls with Winsock: one WSAPoll for readiness, and recv and send
 * taking int lengths. There is no retry on interruption here.
 */
#include <algorithm>
#include <climits>

#include "control/bounded_stream.h"

namespace zz {

bool BoundedStream::WaitUntil(Ready ready, std::chrono::milliseconds timeout) const {
  WSAPOLLFD watched{sock_, static_cast<SHORT>(ready == Ready::read ? POLLRDNORM : POLLWRNORM), 0};
  return WSAPoll(&watched, 1, static_cast<INT>(std::max<long long>(timeout.count(), 0))) > 0;
}

ssize_t BoundedStream::Receive(char* ptr, std::size_t size) {
  // Sizes over INT_MAX are clamped because Winsock takes an int length; the caller sees a short
  // read.
  return recv(sock_, ptr, static_cast<int>(std::min<std::size_t>(size, INT_MAX)), 0);
}

ssize_t BoundedStream::Send(const char* ptr, std::size_t size) {
  return send(sock_, ptr, static_cast<int>(std::min<std::size_t>(size, INT_MAX)), 0);
}

void BoundedStream::ShutdownAndClose() {
  shutdown(sock_, SD_BOTH);
  closesocket(sock_);
}

}  // namespace zz
