// Memory that runs out on purpose: while a FailingAllocations lives, every allocation of the C++
// heap throws std::bad_alloc and every allocation through SDL's allocator returns null, as they do
// when the address space is used up; the first `allowed` of them still succeed, so that a test can
// make each allocation of a frame in turn the first to fail. Only in the program that links
// failing_allocations.cpp, which replaces the global operator new.
#pragma once

namespace zz::test {

class FailingAllocations {
 public:
  explicit FailingAllocations(long allowed = 0);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // How many allocations failed so far: a test that injected failures where nothing allocated
  // would prove nothing.
  static long failures();
};

}  // namespace zz::test
