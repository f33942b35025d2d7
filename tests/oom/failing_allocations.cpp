/*
 * Injects allocation failures for out-of-memory tests: global operator new and SDL's malloc,
 * calloc and realloc all pass through one countdown, FailHere, which a FailingAllocations arms on
 * construction and disarms on destruction. The SDL hooks are installed once and stay in place,
 * passing straight through while disarmed, and frees always go to the allocator underneath.
 */
#include "oom/failing_allocations.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace zz::test {
namespace {

std::atomic<bool> failing{false};
std::atomic<long> allowedLeft{0};
std::atomic<long> failed{0};

bool FailHere() {
  // fetch_sub returns the count before it decrements, so with allowed 2 the first two calls see 2
  // and 1 and succeed, the third sees 0 and fails, and so does every later call while armed.
  if (!failing.load() || allowedLeft.fetch_sub(1) > 0) return false;
  ++failed;
  return true;
}

SDL_malloc_func sdlMalloc = nullptr;
SDL_calloc_func sdlCalloc = nullptr;
SDL_realloc_func sdlRealloc = nullptr;
SDL_free_func sdlFree = nullptr;

void* FailingMalloc(size_t size) {
  return FailHere() ? nullptr : sdlMalloc(size);
}
void* FailingCalloc(size_t count, size_t size) {
  return FailHere() ? nullptr : sdlCalloc(count, size);
}
void* FailingRealloc(void* memory, size_t size) {
  return FailHere() ? nullptr : sdlRealloc(memory, size);
}

// SDL's own functions stay underneath, so memory taken before or after is freed alike.
void WrapSdlAllocator() {
  if (sdlMalloc != nullptr) return;
  SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
  SDL_SetMemoryFunctions(&FailingMalloc, &FailingCalloc, &FailingRealloc, sdlFree);
}

void* Allocate(std::size_t size) {
  if (FailHere()) throw std::bad_alloc();
  // Size 0 still takes one byte, so each new returns a distinct non-null pointer that std::free in
  // the deletes below can release.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

FailingAllocations::FailingAllocations(long allowed) {
  WrapSdlAllocator();
  allowedLeft.store(allowed);
  failing.store(true);
}

FailingAllocations::~FailingAllocations() {
  failing.store(false);
}

// The count is never reset, so callers compare it before and after a section.
long FailingAllocations::failures() {
  return failed.load();
}

}  // namespace zz::test

void* operator new(std::size_t size) {
  return zz::test::Allocate(size);
}
void* operator new[](std::size_t size) {
  return zz::test::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return zz::test::Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
