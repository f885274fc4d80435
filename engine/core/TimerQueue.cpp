/*
 * Keeps delayed calls in reusable slots, with a min-heap of small nodes ordering them by due time
 * and an index from owner and operation name to slots. Cancelling frees the slot but leaves its
 * node in the heap; runDue recognises such a node by its generation and drops it. While runDue is
 * going, new nodes collect in deferred_ and join the heap at the end, so one pass runs a repeating
 * call at most once.
 */
#include "engine/core/TimerQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

std::uint32_t TimerQueue::allocate() {
  if (!free_.empty()) {
    const std::uint32_t s = free_.back();
    free_.pop_back();
    return s;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

void TimerQueue::release(std::uint32_t slot) {
  Slot& s = slots_[slot];
  s.used = false;
  s.owner.reset();
  s.operation = nullptr;
  ++s.generation;  // heap nodes of the old use are now stale
  free_.push_back(slot);
  --live_;
}

void TimerQueue::schedule(Component& owner, const OperationInfo& operation, double due, double period) {
  const std::uint32_t slot = allocate();
  Slot& s = slots_[slot];
  s.owner = lifelineOf(&owner);
  s.operation = &operation;
  s.period = period;
  s.used = true;
  ++live_;
  index_[&owner][operation.name].push_back(slot);
  const Node node{due, nextOrder_++, slot, s.generation};
  if (running_)
    deferred_.push_back(node);
  else
    heap_.push(node);
}

void TimerQueue::forget(const Component* owner, const std::string& name, std::uint32_t slot) {
  auto byOwner = index_.find(owner);
  if (byOwner == index_.end()) return;
  auto byName = byOwner->second.find(name);
  if (byName == byOwner->second.end()) return;
  std::erase(byName->second, slot);
  // Empty entries are removed because pending only asks whether the key exists.
  if (byName->second.empty()) byOwner->second.erase(byName);
  if (byOwner->second.empty()) index_.erase(byOwner);
}

void TimerQueue::cancel(const Component& owner, std::string_view operation) {
  auto byOwner = index_.find(&owner);
  if (byOwner == index_.end()) return;
  auto byName = byOwner->second.find(std::string(operation));
  if (byName == byOwner->second.end()) return;
  // release leaves index_ alone, so the list being walked stays intact; its entry is erased once
  // afterwards.
  for (std::uint32_t slot : byName->second) release(slot);
  byOwner->second.erase(byName);
  if (byOwner->second.empty()) index_.erase(byOwner);
}

void TimerQueue::cancelAll(const Component& owner) {
  auto byOwner = index_.find(&owner);
  if (byOwner == index_.end()) return;
  for (auto& [name, slotList] : byOwner->second)
    for (std::uint32_t slot : slotList) release(slot);
  index_.erase(byOwner);
}

bool TimerQueue::pending(const Component& owner, std::string_view operation) const {
  auto byOwner = index_.find(&owner);
  if (byOwner == index_.end()) return false;
  return byOwner->second.contains(std::string(operation));
}

bool TimerQueue::pending(const Component& owner) const { return index_.contains(&owner); }

void TimerQueue::runDue(double now) {
  // Frame times are floats: a call due at 0.5 s fires on the frame whose clock reads 0.4999999.
  now += kDueSlack;
  running_ = true;
  while (!heap_.empty() && heap_.top().due <= now) {
    const Node node = heap_.top();
    heap_.pop();
    // The operation may schedule calls and so grow slots_, which would leave s dangling;
    // everything needed later is copied out before op->call.
    Slot& s = slots_[node.slot];
    if (!s.used || s.generation != node.generation) continue;  // cancelled
    Component* owner = s.owner ? s.owner->component : nullptr;
    const OperationInfo* op = s.operation;
    if (!owner) {  // the component is gone; its calls go with it
      release(node.slot);
      continue;
    }
    // A call due at 1.0 with period 0.5 that runs at 1.2 comes next at 1.5, not 1.7. After a long
    // stall the missed repetitions catch up one per frame.
    if (s.period >= 0.0) {
      // The next repetition keeps the rhythm even if this frame came late.
      deferred_.push_back(
          Node{std::max(node.due + s.period, node.due), nextOrder_++, node.slot, s.generation});
    } else {
      // A one-off call is forgotten before it runs, so inside the operation pending no longer
      // counts it and the operation may schedule itself again.
      forget(owner, op->name, node.slot);
      release(node.slot);
    }
    try {
      op->call(*owner, {});
    } catch (const std::exception& e) {
      Log::error("{}.{} failed: {}", owner->type().name, op->name, e.what());
    }
  }
  running_ = false;
  for (const Node& n : deferred_) heap_.push(n);
  deferred_.clear();
}

}  // namespace engine
