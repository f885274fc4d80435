#pragma once
// Waiting sequences: multi-step timed behaviour written as C++20 coroutines that resume on the
// main loop.
//
//   engine::Sequence Blink(Light* light) {
//     for (int i = 0; i < 3; ++i) {
//       light->setIntensity(0);
//       co_await engine::waitSeconds(0.2f);   // scaled game time: stands still at time scale 0
//       light->setIntensity(1);
//       co_await engine::nextFrame();
//     }
//   }
//   startSequence(Blink(light));   // on a component
//
// A sequence may also wait for unscaled seconds, for a condition (a finished download), or for
// another sequence it starts with `co_await`. Every wait lasts at least until the next frame.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

using SequenceId = unsigned long long;

struct SequenceWait {
  enum class Kind { None, Frame, ScaledSeconds, RealSeconds, Condition, Child };
  Kind kind = Kind::None;
  double seconds = 0.0;   // for the two second kinds: the duration, turned into a deadline
  double deadline = 0.0;  // on the matching clock, set by the runner when the wait begins
  long long frame = 0;    // frame in which the wait began
  std::function<bool()> condition;
  std::coroutine_handle<> child;  // the nested sequence being awaited
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::exception_ptr error;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { destroy(); }

  Handle handle() const { return handle_; }
  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaiting a sequence inside another runs it as a nested step.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(Handle parent) noexcept {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Child;
    w.child = handle_;
    parent.promise().wait = std::move(w);
  }
  void await_resume() const noexcept {}

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
inline SequenceWait makeWait(SequenceWait::Kind kind, double seconds = 0.0,
                             std::function<bool()> condition = {}) {
  SequenceWait w;
  w.kind = kind;
  w.seconds = seconds;
  w.condition = std::move(condition);
  return w;
}
struct WaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after `seconds` of scaled game time.
inline detail::WaitAwaiter waitSeconds(float seconds) {
  return {detail::makeWait(SequenceWait::Kind::ScaledSeconds, seconds)};
}
// Resumes after `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter waitRealSeconds(float seconds) {
  return {detail::makeWait(SequenceWait::Kind::RealSeconds, seconds)};
}
inline detail::WaitAwaiter nextFrame() { return {detail::makeWait(SequenceWait::Kind::Frame)}; }
// Resumes at the first frame at which `condition` holds.
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {detail::makeWait(SequenceWait::Kind::Condition, 0.0, std::move(condition))};
}

}  // namespace engine
