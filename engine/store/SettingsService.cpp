/*
 * Decides at engine setup how the run's settings are kept, from the configured data folder and the
 * state of its lock. An empty folder gives a memory store, a folder held by another run gives a
 * read-only one, and otherwise the folder is opened for writing. The lock comes first because the
 * choice of store reads its state.
 */
#include "engine/store/SettingsService.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

DataFolderLock lockFolder(const EngineConfig& config) {
  if (config.dataDir.empty()) return {};
  DataFolderLock lock = DataFolderLock::take(config.dataDir);
  // Only a warning: openStore turns away TakenByAnother alone, so with Unavailable the folder is
  // still opened for writing.
  if (lock.state() == DataFolderLock::State::Unavailable) {
    Log::warning(
        "Data folder {}: no lock could be taken ({}); another copy of the game would "
        "not be noticed",
        config.dataDir, lock.detail());
  }
  return lock;
}

SettingsStore openStore(const EngineConfig& config, const DataFolderLock& lock) {
  if (config.dataDir.empty()) {
    Log::warning("No data folder was given: progress is kept in memory for this run only");
    return SettingsStore();
  }
  if (lock.state() == DataFolderLock::State::TakenByAnother) {
    Log::error("The game is already running on the data folder {} ({}); this run saves nothing",
               config.dataDir, lock.detail());
    return SettingsStore::readOnly(config.dataDir);
  }
  return SettingsStore(config.dataDir);
}

}  // namespace

SettingsService::SettingsService(const EngineConfig& config)
    : lock_(lockFolder(config)), store_(openStore(config, lock_)) {}

SettingsService& SettingsService::install(Engine& engine) {
  // A repeated install returns the first service, so the folder is not locked and opened again.
  if (auto* existing = engine.system<SettingsService>()) return *existing;
  return engine.addSystem(std::make_unique<SettingsService>(engine.config()));
}

SettingsStore& SettingsService::of(Engine& engine) {
  auto* service = engine.system<SettingsService>();
  if (!service) {
    // A set-up mistake, never bad data: stop loudly rather than lose the player's progress.
    Log::error("The settings service was not installed on this engine");
    std::abort();
  }
  return service->store();
}

}  // namespace engine
