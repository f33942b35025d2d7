// One connection to the control, read within bounds: httplib reads a request's head with no limit
// on its lines and a timeout for each read alone, so a client that kept sending header lines
// would make the server hold ever more of them. This stream gives the request a budget of bytes
// and a deadline for the whole of its reading, and refuses to read past either.
#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

namespace zz {

struct StreamBounds {
  std::chrono::milliseconds readTimeout;   // for each wait for bytes to read
  std::chrono::milliseconds writeTimeout;  // for each wait for room to write
  std::size_t readBudget;                  // bytes read from the connection, all told
  std::chrono::steady_clock::time_point readDeadline;
};

class BoundedStream final : public httplib::Stream {
 public:
  BoundedStream(socket_t sock, const StreamBounds& bounds) : sock_(sock), bounds_(bounds) {}

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  // Writes are bounded by time alone: the events stream writes for as long as its reader stays.
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return sock_; }

  // Ends the connection both ways and closes the socket.
  void Close();

 private:
  enum class Ready { read, write };
  // What each system does its own way (bounded_stream_posix.cpp, bounded_stream_windows.cpp).
  bool WaitUntil(Ready ready, std::chrono::milliseconds timeout) const;
  ssize_t Receive(char* ptr, std::size_t size);
  ssize_t Send(const char* ptr, std::size_t size);
  void ShutdownAndClose();

  std::size_t ReadRoom() const { return bounds_.readBudget - taken_; }

  socket_t sock_;
  StreamBounds bounds_;
  std::size_t taken_ = 0;
  // httplib reads a request's head a byte at a time: the connection is read in blocks like its
  // own stream's, so that a request costs as many system calls, and ends its reads at the same places.
  std::array<char, 4096> buffer_{};
  std::size_t buffered_ = 0;
  std::size_t used_ = 0;
};

}  // namespace zz
