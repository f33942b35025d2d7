// What the system says of this process's use of it: the memory it holds, the descriptors (on
// Windows the handles) it has open and its threads, read anew at each call, each on the system's
// own terms (process_readings_posix.cpp, process_readings_windows.cpp). A reading the system does
// not give is absent rather than a guess.
#pragma once

#include <cstdint>
#include <optional>

namespace zz {

struct ProcessReadings {
  std::optional<uint64_t> residentBytes;  // the resident set; Windows' working set
  std::optional<uint64_t> openDescriptors;
  std::optional<uint64_t> threads;
};

// Costs a few reads of the system's files or calls: for a thread that answers a request, not for
// the card's passes.
ProcessReadings ReadProcess();

}  // namespace zz
