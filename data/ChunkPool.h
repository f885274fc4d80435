#pragma once
// Storage for the many small records of a document tree: items are made in place, in chunks that
// never move, so a record's address stays valid until the pool dies, and freeing a whole tree is
// a walk over a few chunks rather than one free per record.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace data {

template <typename T>
class ChunkPool {
 public:
  template <typename... Args>
  T& make(Args&&... args) {
    if (chunks_.empty() || chunks_.back().size() == chunks_.back().capacity()) addChunk();
    return chunks_.back().emplace_back(std::forward<Args>(args)...);
  }

 private:
  static constexpr std::size_t kFirstChunk = 32;
  static constexpr std::size_t kLargestChunk = 8192;

  void addChunk() {
    // Small documents stay small; large ones soon get large chunks.
    const std::size_t size =
        chunks_.empty() ? kFirstChunk : std::min(chunks_.back().capacity() * 2, kLargestChunk);
    chunks_.emplace_back().reserve(size);
  }

  // A chunk is filled up to its reserved capacity and never beyond, so it never reallocates.
  std::vector<std::vector<T>> chunks_;
};

}  // namespace data
