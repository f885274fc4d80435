#pragma once
// A small string-keyed table for the readers' trees.
//
// Element nodes and JSON objects hold a handful of keys, so a flat array searched in order is the
// fastest table; a hash index is added once a table grows, so that hostile documents with
// thousands of distinct attributes or keys stay linear to read. Storing under a key that is
// already present replaces its value, as a hash table does. Iteration order is insertion order,
// which callers must not rely on: the trees' tables are unordered by contract.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace data {

// SecondCapacity: the room made when a second key arrives. Tables that usually hold several
// keys once they hold two (elements with attributes) skip the steps in between.
template <typename Value, std::size_t SecondCapacity = 2>
class KeyTable {
 public:
  using Item = std::pair<std::string, Value>;

  Value* find(std::string_view key) {
    const std::size_t at = indexOf(key);
    return at == npos ? nullptr : &items_[at].second;
  }
  const Value* find(std::string_view key) const {
    const std::size_t at = indexOf(key);
    return at == npos ? nullptr : &items_[at].second;
  }

  // Stores value under key, replacing what was there. Returns the stored value.
  Value& assign(std::string_view key, Value&& value) {
    const std::size_t at = indexOf(key);
    if (at != npos) {
      // Move the old value out before it dies: its destruction must not see a half-written slot.
      Value old = std::exchange(items_[at].second, std::move(value));
      return items_[at].second;
    }
    return append(std::string(key), std::move(value));
  }

  // Adds a key known to be absent (the caller looked it up first), its value made in place.
  template <typename... Args>
  Value& append(std::string&& key, Args&&... valueArgs) {
    // One key is the common case and gets an exact fit.
    if (items_.size() == 1 && items_.capacity() < SecondCapacity) items_.reserve(SecondCapacity);
    items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                        std::forward_as_tuple(std::forward<Args>(valueArgs)...));
    if (index_) {
      index_->emplace(items_.back().first, static_cast<std::uint32_t>(items_.size() - 1));
    } else if (items_.size() > kLinearLimit) {
      buildIndex();
    }
    return items_.back().second;
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  static constexpr std::size_t kLinearLimit = 8;

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>>;

  std::size_t indexOf(std::string_view key) const {
    if (index_) {
      const auto it = index_->find(key);
      return it == index_->end() ? npos : it->second;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].first == key) return i;
    }
    return npos;
  }

  void buildIndex() {
    index_ = std::make_unique<Index>();
    index_->reserve(items_.size() * 2);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      index_->emplace(items_[i].first, static_cast<std::uint32_t>(i));
    }
  }

  std::vector<Item> items_;
  std::unique_ptr<Index> index_;
};

}  // namespace data
