// What a test watches of its own process beside the readings the program itself takes: the bytes
// it has read, from /proc (Linux).
#pragma once

#include <cstdint>

namespace zz::test {

// The bytes this process has had from read calls so far (files, pipes and sockets alike: `rchar`
// of /proc/self/io), or -1 when that cannot be read.
int64_t BytesRead();

}  // namespace zz::test
