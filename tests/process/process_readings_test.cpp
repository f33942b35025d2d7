/*
 * Checks ReadProcess against changes the test makes itself and then undoes.
 */
#include "process/process_readings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zz {
namespace {

// Each reading follows what the process does: memory touched, descriptors opened and closed,
// threads started and ended. Taken as differences, as the test runner holds its own.
TEST(ProcessReadings, FollowMemoryDescriptorsAndThreads) {
  const ProcessReadings before = ReadProcess();
  // Each reading is dereferenced below, so all three must be present here.
  ASSERT_TRUE(before.residentBytes && before.openDescriptors && before.threads);
  EXPECT_GE(*before.openDescriptors, 3u) << "standard input, output and error";
  EXPECT_GE(*before.threads, 1u);

  // 64 MiB, and memset writes every byte so its pages become resident; the check below allows 4
  // MiB less, so it needs at least before plus 60 MiB.
  constexpr std::size_t kTouched = 64 << 20;
  const auto block = std::make_unique<char[]>(kTouched);
  std::memset(block.get(), 1, kTouched);
  std::vector<int> opened;
  for (int i = 0; i < 3; ++i) opened.push_back(open("/dev/null", O_RDONLY | O_CLOEXEC));
  std::mutex mutex;
  std::condition_variable ended;
  bool end = false;
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i) {
    // Each thread blocks on the condition until end is set, so both are still alive when the next
    // reading is taken.
    threads.emplace_back([&] {
      std::unique_lock lock(mutex);
      ended.wait(lock, [&] { return end; });
    });
  }

  const ProcessReadings during = ReadProcess();
  EXPECT_GE(*during.residentBytes, *before.residentBytes + kTouched - (4 << 20));
  EXPECT_EQ(*during.openDescriptors, *before.openDescriptors + 3);
  EXPECT_EQ(*during.threads, *before.threads + 2);
  EXPECT_EQ(block[kTouched - 1], 1);

  {
    // Setting end under the mutex keeps a thread from missing it between testing the predicate and
    // starting to wait.
    const std::lock_guard lock(mutex);
    end = true;
  }
  ended.notify_all();
  for (std::thread& thread : threads) thread.join();
  for (const int fd : opened) close(fd);
  // Threads are joined and descriptors closed first; resident bytes are not compared, as the block
  // is held until the test returns.
  const ProcessReadings after = ReadProcess();
  EXPECT_EQ(*after.openDescriptors, *before.openDescriptors);
  EXPECT_EQ(*after.threads, *before.threads);
}

}  // namespace
}  // namespace zz
