/*
 * Wraps one socket as an httplib stream whose reads stop at a byte budget and an overall deadline.
 * The reads go through a 4096-byte block buffer. read serves buffered bytes first. Only when the
 * buffer is empty does it ask is_readable whether the budget and deadline allow another system
 * read. The per-system WaitUntil, Receive, Send and ShutdownAndClose do the socket work; the
 * address lookups are shared between systems.
 */
#include "control/bounded_stream.h"

#include <algorithm>
#include <cstring>

namespace zz {
namespace {

// The numeric address and port of a socket's end, as getpeername or getsockname give it.
template <typename Name>
void AddressOf(socket_t sock, Name name, std::string& ip, int& port) {
  // sockaddr_storage is large enough for either an IPv4 or an IPv6 address, so one buffer serves
  // both families.
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  // On any failure ip and port are left as the caller passed them.
  if (name(sock, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  char host[NI_MAXHOST] = {};
  if (getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, nullptr, 0,
                  NI_NUMERICHOST) != 0) {
    return;
  }
  ip = host;
  // Only the two internet families carry a port; for any other family only ip is set.
  if (address.ss_family == AF_INET) {
    port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
  } else if (address.ss_family == AF_INET6) {
    port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
  }
}

}  // namespace

bool BoundedStream::is_readable() const {
  // Bytes already in the buffer cost no system call and no budget, so they are readable at once.
  if (used_ < buffered_) return true;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(bounds_.readDeadline -
                                                                          std::chrono::steady_clock::now());
  // A passed deadline, or a budget fully taken, refuses the read without waiting.
  if (left.count() <= 0 || ReadRoom() == 0) return false;
  // Waits for the shorter of the per-read timeout and what is left of the deadline: with 300 ms
  // left and a 5 s timeout, it waits 300 ms.
  return WaitUntil(Ready::read, std::min(left, bounds_.readTimeout));
}

bool BoundedStream::is_writable() const {
  return WaitUntil(Ready::write, bounds_.writeTimeout);
}

ssize_t BoundedStream::read(char* ptr, size_t size) {
  if (used_ < buffered_) {
    const std::size_t n = std::min(size, buffered_ - used_);
    std::memcpy(ptr, buffer_.data() + used_, n);
    used_ += n;
    return static_cast<ssize_t>(n);
  }
  if (!is_readable()) return -1;
  // A request at least as large as the buffer reads straight into the caller's memory, still
  // capped by the budget.
  if (size >= buffer_.size()) {
    const ssize_t got = Receive(ptr, std::min(size, ReadRoom()));
    if (got > 0) taken_ += static_cast<std::size_t>(got);
    return got;
  }
  // Refills the buffer with no more than the budget has left. A result of zero or less is returned
  // as it is, leaving the buffer empty.
  const ssize_t got = Receive(buffer_.data(), std::min(buffer_.size(), ReadRoom()));
  if (got <= 0) return got;
  taken_ += static_cast<std::size_t>(got);
  buffered_ = static_cast<std::size_t>(got);
  // If 100 bytes arrive and the caller asked for 1, one byte is copied and used_ becomes 1. The
  // other 99 are served by the next calls without touching the socket.
  used_ = std::min(size, buffered_);
  std::memcpy(ptr, buffer_.data(), used_);
  return static_cast<ssize_t>(used_);
}

ssize_t BoundedStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  return Send(ptr, size);
}

void BoundedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  AddressOf(sock_, getpeername, ip, port);
}

void BoundedStream::get_local_ip_and_port(std::string& ip, int& port) const {
  AddressOf(sock_, getsockname, ip, port);
}

void BoundedStream::Close() {
  // Closing twice is harmless: the socket is marked invalid after the first close.
  if (sock_ == INVALID_SOCKET) return;
  ShutdownAndClose();
  sock_ = INVALID_SOCKET;
}

}  // namespace zz
