#pragma once
// Delayed and repeating calls of named operations, per component, in scaled game time.
// Scheduling costs O(log n); cancelling a name costs in proportion to the calls it removes;
// a frame with nothing due costs one comparison.

#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

struct OperationInfo;

class TimerQueue {
 public:
  static constexpr double kDueSlack = 1e-5;  // seconds

  // A call of `operation` on `owner` at game time `due`; repeated every `period` if period >= 0.
  void schedule(Component& owner, const OperationInfo& operation, double due, double period);
  void cancel(const Component& owner, std::string_view operation);
  void cancelAll(const Component& owner);
  bool pending(const Component& owner, std::string_view operation) const;
  bool pending(const Component& owner) const;
  // Runs every call due at or before `now`. Calls scheduled while this runs wait for the next frame.
  void runDue(double now);
  std::size_t size() const { return live_; }

 private:
  struct Slot {
    std::shared_ptr<Lifeline> owner;
    const OperationInfo* operation = nullptr;
    double period = -1.0;
    std::uint32_t generation = 0;
    bool used = false;
  };
  struct Node {
    double due;
    std::uint64_t order;  // calls due at the same time run in the order they were scheduled
    std::uint32_t slot;
    std::uint32_t generation;
    bool operator>(const Node& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  using NameIndex = std::unordered_map<std::string, std::vector<std::uint32_t>>;

  std::uint32_t allocate();
  void release(std::uint32_t slot);
  void forget(const Component* owner, const std::string& name, std::uint32_t slot);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::priority_queue<Node, std::vector<Node>, std::greater<Node>> heap_;
  std::unordered_map<const Component*, NameIndex> index_;
  std::vector<Node> deferred_;
  std::uint64_t nextOrder_ = 0;
  std::size_t live_ = 0;
  bool running_ = false;
};

}  // namespace engine
