// What a long run watches of its own process: the descriptors it holds open and its resident
// set, and what a test watches: the bytes it has read; read from /proc (Linux).
#pragma once

#include <cstdint>

namespace zz::test {

struct ProcessReading {
  int64_t openFiles = 0;  // not counting the one the reading opens for itself
  int64_t residentBytes = 0;
};

ProcessReading ReadProcess();

// The bytes this process has had from read calls so far (files, pipes and sockets alike: `rchar`
// of /proc/self/io), or -1 when that cannot be read.
int64_t BytesRead();

}  // namespace zz::test
