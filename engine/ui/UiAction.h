#pragma once
// What a control does when it fires: calls bound in scene data (a named operation on a target
// object) and listeners added by code. A binding without an argument of its own receives the
// control's new value (a toggle's flag, a slider's number, a drop-down's index, a field's text).

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/OperationBinding.h"

namespace engine {

template <typename... A>
class UiAction {
 public:
  using Listener = std::function<void(A...)>;

  std::vector<OperationBinding> bindings;

  void bind(ObjectRef target, std::string operation, Value argument = {}) {
    bindings.push_back(OperationBinding{std::move(target), std::move(operation), std::move(argument)});
  }
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void invoke(A... args) const {
    // Copies: a call may add or remove listeners or bindings of this very control.
    const std::vector<OperationBinding> calls = bindings;
    const std::vector<Listener> listeners = listeners_;
    for (const OperationBinding& b : calls) {
      if constexpr (sizeof...(A) == 1) {
        if (std::holds_alternative<std::monostate>(b.argument)) {
          OperationBinding withValue = b;
          withValue.argument = toValue(args...);
          withValue.invoke();
          continue;
        }
      }
      b.invoke();
    }
    for (const Listener& l : listeners)
      if (l) l(args...);
  }

 private:
  template <typename T>
  static Value toValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return Value(v);
    else if constexpr (std::is_integral_v<T>) return Value(static_cast<int>(v));
    else if constexpr (std::is_floating_point_v<T>) return Value(static_cast<float>(v));
    else return Value(std::string(v));
  }

  std::vector<Listener> listeners_;
};

}  // namespace engine
