#include "engine/core/SequenceRunner.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

SequenceId SequenceRunner::start(Component& owner, Sequence sequence) {
  if (!sequence.valid()) return 0;
  const SequenceId id = nextId_++;
  if (resume(sequence.handle())) return id;  // finished without waiting
  running_.push_back(Running{id, lifelineOf(&owner), std::move(sequence)});
  return id;
}

void SequenceRunner::stop(SequenceId id) {
  for (Running& r : running_)
    if (r.id == id) r.stopped = true;
}

void SequenceRunner::stopAll(const Component& owner) {
  for (Running& r : running_)
    if (r.owner && r.owner->component == &owner) r.stopped = true;
}

void SequenceRunner::beginWait(Sequence::Handle h) {
  SequenceWait& w = h.promise().wait;
  w.frame = time_.frameCount;
  if (w.kind == SequenceWait::Kind::ScaledSeconds) w.deadline = time_.time + w.seconds;
  if (w.kind == SequenceWait::Kind::RealSeconds) w.deadline = time_.unscaledTime + w.seconds;
}

bool SequenceRunner::waitOver(const SequenceWait& w) const {
  if (time_.frameCount <= w.frame) return false;  // every wait lasts into the next frame
  switch (w.kind) {
    case SequenceWait::Kind::None:
    case SequenceWait::Kind::Frame: return true;
    // A little slack so that 0.1 s waits at 60 fps end on the frame that reaches them.
    case SequenceWait::Kind::ScaledSeconds: return time_.time + 1e-5 >= w.deadline;
    case SequenceWait::Kind::RealSeconds: return time_.unscaledTime + 1e-5 >= w.deadline;
    case SequenceWait::Kind::Condition: return !w.condition || w.condition();
    case SequenceWait::Kind::Child: return false;  // handled by advance
  }
  return true;
}

bool SequenceRunner::resume(Sequence::Handle h) {
  h.promise().wait = {};
  h.resume();
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
      Log::error("A waiting sequence failed and was ended: {}", e.what());
    } catch (...) {
      Log::error("A waiting sequence failed and was ended");
    }
    h.promise().error = nullptr;
    return true;
  }
  if (h.done()) return true;
  SequenceWait& w = h.promise().wait;
  if (w.kind == SequenceWait::Kind::Child) {
    // A nested sequence runs at once up to its own first wait.
    auto child = Sequence::Handle::from_address(w.child.address());
    if (child && !child.done() && !resume(child)) return false;
    return resume(h);  // the child finished straight away: carry on
  }
  beginWait(h);
  return false;
}

bool SequenceRunner::advance(std::coroutine_handle<> raw) {
  auto h = Sequence::Handle::from_address(raw.address());
  SequenceWait& w = h.promise().wait;
  if (w.kind == SequenceWait::Kind::Child) {
    auto child = Sequence::Handle::from_address(w.child.address());
    if (child && !child.done() && !advance(child)) return false;
    return resume(h);
  }
  if (!waitOver(w)) return false;
  return resume(h);
}

void SequenceRunner::step() {
  const std::size_t count = running_.size();  // sequences started during the step wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    Running& r = running_[i];
    if (r.stopped || !r.owner || !r.owner->component) {
      r.stopped = true;
      continue;
    }
    const Sequence::Handle h = r.sequence.handle();
    // The vector may grow while the sequence runs: reach the entry by index afterwards.
    if (advance(h)) running_[i].stopped = true;
  }
  std::erase_if(running_, [](const Running& r) { return r.stopped; });
}

}  // namespace engine
