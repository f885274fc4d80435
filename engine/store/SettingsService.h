#pragma once
// The settings store as an engine service: one store per run, opened in the engine's data
// folder when the engine is set up, reached by components as SettingsService::of(engine()).
// An engine without a data folder keeps its settings in memory (tools, some tests).
//
// The service takes the data folder's lock first. When another run holds it, the game is
// already running there: this run shows the saved progress but writes nothing to the folder,
// and `folderInUse` says so, for the executables to refuse to go on.

#include "engine/core/Engine.h"
#include "engine/store/DataFolderLock.h"
#include "engine/store/SettingsStore.h"

namespace engine {

class SettingsService final : public System {
 public:
  explicit SettingsService(const EngineConfig& config);
  // A service over a store made elsewhere (tests that reopen a store file).
  explicit SettingsService(SettingsStore store) : store_(std::move(store)) {}

  SettingsStore& store() { return store_; }
  // True when another run holds the data folder (see above).
  bool folderInUse() const { return lock_.state() == DataFolderLock::State::TakenByAnother; }

  // Adds the service to `engine` if it has none. Call while setting the engine up.
  static SettingsService& install(Engine& engine);
  // The engine's store. The service must have been installed (a set-up mistake otherwise).
  static SettingsStore& of(Engine& engine);

 private:
  DataFolderLock lock_;  // declared first: taken before the store opens, let go after it closes
  SettingsStore store_;
};

}  // namespace engine
