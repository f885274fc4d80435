#pragma once
// Counts heap allocations of this benchmark executable (operator new is replaced here only):
// how many, and the peak of live bytes, so each reader's cost per input byte can be shown.

#include <cstddef>

namespace bench {

struct AllocationStats {
  std::size_t allocations = 0;
  std::size_t peakBytes = 0;  // above the live bytes at the start of the measurement
};

// Starts a measurement: counts from zero, peak from the bytes live now.
void startCounting();
AllocationStats countedSoFar();

// Allocation functions for libraries with their own hooks (pugixml), counted the same way.
void* countedMalloc(std::size_t size);
void countedFree(void* p);

}  // namespace bench
