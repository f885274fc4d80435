#pragma once
// What a control does when it fires: calls bound in scene data (a named operation on a target
// object, made through engine::OperationBinding) and listeners added by code. A binding without
// an argument of its own receives the control's new value (a toggle's flag, a slider's number,
// a drop-down's index, a field's text).
//
// The bindings read as a list of target references, so a control's reflected action is remapped
// when a template is copied: a dialog's button bound to the dialog's own handler calls the
// copy's handler, not the template's.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/OperationBinding.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

// One bound call: the target object (the reference part) with the operation and its argument.
struct BoundCall : ObjectRef {
  BoundCall() = default;
  BoundCall(ObjectRef target, std::string op, Value arg)
      : ObjectRef(std::move(target)), operation(std::move(op)), argument(std::move(arg)) {}
  std::string operation;
  Value argument;

  OperationBinding binding() const { return OperationBinding{*this, operation, argument}; }
};

template <typename... A>
class UiAction {
 public:
  using Listener = std::function<void(A...)>;
  using value_type = BoundCall;

  void bind(ObjectRef target, std::string operation, Value argument = {}) {
    bindings_.emplace_back(std::move(target), std::move(operation), std::move(argument));
  }
  const std::vector<BoundCall>& bindings() const { return bindings_; }
  std::vector<BoundCall>& bindings() { return bindings_; }
  void removeAllBindings() { bindings_.clear(); }
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Iteration over the bindings, as the template copier and the field reader walk them.
  auto begin() { return bindings_.begin(); }
  auto end() { return bindings_.end(); }
  auto begin() const { return bindings_.begin(); }
  auto end() const { return bindings_.end(); }
  std::size_t size() const { return bindings_.size(); }

  void invoke(A... args) const {
    // Copies: a call may add or remove listeners or bindings of this very control.
    const std::vector<BoundCall> calls = bindings_;
    const std::vector<Listener> listeners = listeners_;
    for (const BoundCall& b : calls) {
      OperationBinding call = b.binding();
      if constexpr (sizeof...(A) == 1) {
        if (std::holds_alternative<std::monostate>(call.argument)) call.argument = toValue(args...);
      }
      call.invoke();
    }
    for (const Listener& l : listeners)
      if (l) l(args...);
  }

 private:
  template <typename T>
  static Value toValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
      return Value(v);
    else if constexpr (std::is_integral_v<T>)
      return Value(static_cast<int>(v));
    else if constexpr (std::is_floating_point_v<T>)
      return Value(static_cast<float>(v));
    else
      return Value(std::string(v));
  }

  std::vector<BoundCall> bindings_;
  std::vector<Listener> listeners_;
};

}  // namespace engine
