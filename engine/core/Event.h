#pragma once
// A class-wide event: handlers subscribe and unsubscribe; raising calls the current subscribers.
// A handler added while the event is being raised first hears the next raise; one removed while
// it is being raised is not called after its removal.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token subscribe(Handler handler) {
    const Token token = nextToken_++;
    handlers_.push_back({token, std::make_shared<Handler>(std::move(handler))});
    return token;
  }

  void unsubscribe(Token token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }

  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }

  void raise(Args... args) {
    const auto snapshot = handlers_;
    for (const Entry& e : snapshot) {
      if (!isSubscribed(e.token)) continue;
      (*e.handler)(args...);
    }
  }

 private:
  struct Entry {
    Token token;
    std::shared_ptr<Handler> handler;
  };
  bool isSubscribed(Token token) const {
    for (const Entry& e : handlers_)
      if (e.token == token) return true;
    return false;
  }
  std::vector<Entry> handlers_;
  Token nextToken_ = 1;
};

// Unsubscribes when it goes out of scope: a component keeps one per event it listens to.
// A copy is empty (a template copy subscribes for itself when it is enabled), so a component
// holding subscriptions stays copyable.
template <typename... Args>
class Subscription {
 public:
  Subscription() = default;
  Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
      : event_(&event), token_(event.subscribe(std::move(handler))) {}
  ~Subscription() { reset(); }
  Subscription(Subscription&& o) noexcept : event_(std::exchange(o.event_, nullptr)), token_(o.token_) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      event_ = std::exchange(o.event_, nullptr);
      token_ = o.token_;
    }
    return *this;
  }
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription& o) {
    if (this != &o) reset();
    return *this;
  }
  void reset() {
    if (event_) event_->unsubscribe(token_);
    event_ = nullptr;
  }
  bool active() const { return event_ != nullptr; }

 private:
  Event<Args...>* event_ = nullptr;
  typename Event<Args...>::Token token_ = 0;
};

}  // namespace engine
