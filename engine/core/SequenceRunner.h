#pragma once
// Runs the waiting sequences of all components, once per frame, after the updates.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

struct Time;

class SequenceRunner {
 public:
  explicit SequenceRunner(const Time& time) : time_(time) {}

  // Runs `sequence` up to its first wait; keeps it if it is not finished yet.
  SequenceId start(Component& owner, Sequence sequence);
  void stop(SequenceId id);
  void stopAll(const Component& owner);
  // Resumes every sequence whose wait is over; drops those whose owner is gone.
  void step();
  std::size_t running() const { return running_.size(); }

 private:
  struct Running {
    SequenceId id;
    std::shared_ptr<Lifeline> owner;
    Sequence sequence;
    bool stopped = false;
  };
  // Resumes h (and, first, any child it waits on) if its wait is over. True when h finished.
  bool advance(std::coroutine_handle<> h);
  bool resume(Sequence::Handle h);
  void beginWait(Sequence::Handle h);
  bool waitOver(const SequenceWait& w) const;

  const Time& time_;
  std::vector<Running> running_;
  SequenceId nextId_ = 1;
};

}  // namespace engine
