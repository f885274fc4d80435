#pragma once
// A small engine for the interface's components: tweens, an in-memory settings store, time
// moved by hand at 1/60 s.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/SettingsService.h"
#include "engine/tween/Tweener.h"

namespace interface::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class Fixture {
 public:
  Fixture() : store(e.addSystem(std::make_unique<engine::SettingsService>(engine::SettingsStore())).store()) {
    engine::Tweener::install(e);
  }
  void steps(float seconds) {
    for (float t = 0.0f; t < seconds - kFrame / 2; t += kFrame) e.frame(kFrame);
  }
  engine::Object& object(const char* name, engine::Object* parent = nullptr) {
    return e.world().createObject(name, parent ? &parent->transform() : nullptr);
  }

  engine::Engine e{{.seed = 3}};
  engine::SettingsStore& store;
};

}  // namespace interface::test
