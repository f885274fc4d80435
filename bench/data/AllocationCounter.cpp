/*
 * Replaces the global operator new and delete so that heap blocks are tallied as they come and go.
 * Allocations pass through noteAllocation and frees through release, and both work on the same
 * atomic totals. startCounting sets the baseline that countedSoFar subtracts. Sizes come from
 * malloc_usable_size, so a block adds and later removes the same figure without a header of its
 * own.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
namespace {

// The one place this executable keeps process-wide state: operator new has nowhere else to count.
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};
std::atomic<std::size_t> baseBytes{0};

void noteAllocation(void* p) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // fetch_add returns the total before the addition, so the size is added again: 100 live and a
  // 24-byte block give 124.
  const std::size_t live =
      liveBytes.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  std::size_t peak = peakBytes.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once another thread has stored one at least
  // as high.
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

void noteRelease(void* p) {
  if (p) liveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}

void* allocate(std::size_t size) {
  // malloc(0) may return null, which would pass for failure here.
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  noteAllocation(p);
  return p;
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
  const std::size_t a = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment: 100 at 64 becomes 128.
  void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
  if (!p) throw std::bad_alloc();
  noteAllocation(p);
  return p;
}

void release(void* p) {
  // Must come before the free, while the block's size can still be asked.
  noteRelease(p);
  std::free(p);
}

}  // namespace

void startCounting() {
  allocations.store(0);
  // liveBytes itself is not reset, since blocks allocated earlier may still be freed during the
  // measurement.
  baseBytes.store(liveBytes.load());
  peakBytes.store(liveBytes.load());
}

AllocationStats countedSoFar() {
  return AllocationStats{allocations.load(), peakBytes.load() - baseBytes.load()};
}

void* countedMalloc(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  // Failure goes back as null, uncounted and without throwing, as a malloc replacement's callers
  // expect.
  if (p) noteAllocation(p);
  return p;
}

void countedFree(void* p) { release(p); }

}  // namespace bench

void* operator new(std::size_t size) { return bench::allocate(size); }
void* operator new[](std::size_t size) { return bench::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the program.
  try {
    return bench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) { return bench::allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return bench::allocateAligned(size, align); }
void operator delete(void* p) noexcept { bench::release(p); }
void operator delete[](void* p) noexcept { bench::release(p); }
void operator delete(void* p, std::size_t) noexcept { bench::release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::release(p); }
void operator delete(void* p, std::align_val_t) noexcept { bench::release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { bench::release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { bench::release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { bench::release(p); }
