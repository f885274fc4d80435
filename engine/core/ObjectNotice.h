#pragma once
// Calls one hook on every live, enabled component of an object, as the physics and visibility
// notices do. The component list is read first: a handler may add or remove components, destroy
// objects or hide them, and later calls then skip whatever went away. An error in one handler
// ends that call only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine::detail {

template <typename F>
void notifyComponents(Object& object, const char* hook, F&& call) {
  std::vector<std::shared_ptr<Lifeline>> lives;
  lives.reserve(object.components().size());
  for (const auto& c : object.components()) lives.push_back(c->lifeline());
  for (const auto& life : lives) {
    Component* c = life->component;
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      call(*c);
    } catch (const std::exception& e) {
      Log::error("{}.{} on \"{}\" failed: {}", c->type().name, hook, c->object().name(), e.what());
    } catch (...) {
      Log::error("{}.{} on \"{}\" failed", c->type().name, hook, c->object().name());
    }
  }
}

}  // namespace engine::detail
