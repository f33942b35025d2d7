// clang-format off
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
// clang-format on

#include "process/process_readings.h"

namespace zz {
namespace {

std::optional<uint64_t> ResidentBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return std::nullopt;
  return static_cast<uint64_t>(counters.WorkingSetSize);
}

// A process always holds a few handles: a count of none is a system that does not count them
// (Wine answers so).
std::optional<uint64_t> OpenDescriptors() {
  DWORD handles = 0;
  if (!GetProcessHandleCount(GetCurrentProcess(), &handles) || handles == 0) return std::nullopt;
  return handles;
}

// Windows lists the threads of every process at once: this process's are those it owns.
std::optional<uint64_t> Threads() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
  const DWORD self = GetCurrentProcessId();
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  uint64_t threads = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == self) ++threads;
  }
  CloseHandle(snapshot);
  if (threads == 0) return std::nullopt;  // this thread at least: the list was not read
  return threads;
}

}  // namespace

ProcessReadings ReadProcess() {
  return {ResidentBytes(), OpenDescriptors(), Threads()};
}

}  // namespace zz
