#include "engine/store/SettingsService.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

SettingsStore openStore(const EngineConfig& config) {
  if (config.dataDir.empty()) {
    Log::warning("No data folder was given: progress is kept in memory for this run only");
    return SettingsStore();
  }
  return SettingsStore(config.dataDir);
}

}  // namespace

SettingsService::SettingsService(const EngineConfig& config) : store_(openStore(config)) {}

SettingsService& SettingsService::install(Engine& engine) {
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
