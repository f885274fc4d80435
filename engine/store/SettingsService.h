#pragma once
// The settings store as an engine service: one store per run, opened in the engine's data
// folder when the engine is set up, reached by components as SettingsService::of(engine()).
// An engine without a data folder keeps its settings in memory (tools, some tests).

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"

namespace engine {

class SettingsService final : public System {
 public:
  explicit SettingsService(const EngineConfig& config);
  // A service over a store made elsewhere (tests that reopen a store file).
  explicit SettingsService(SettingsStore store) : store_(std::move(store)) {}

  SettingsStore& store() { return store_; }

  // Adds the service to `engine` if it has none. Call while setting the engine up.
  static SettingsService& install(Engine& engine);
  // The engine's store. The service must have been installed (a set-up mistake otherwise).
  static SettingsStore& of(Engine& engine);

 private:
  SettingsStore store_;
};

}  // namespace engine
