/*
 * Carries the quality level between the drop-down, the settings store and the render system.
 * applyStoredQualityLevel needs no drop-down and works from the store alone; the component first
 * shows the stored level and then, through SetValue, stores and applies what the drop-down holds.
 */
#include "menus/QualitySettingsDropDown.h"

#include <algorithm>

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"

namespace menus {
namespace {

void apply(engine::Engine& engine, int level) {
  // Without a render system the level is simply not applied.
  if (auto* render = engine.system<engine::RenderSystem>()) render->setQualityLevel(level);
}

}  // namespace

void applyStoredQualityLevel(engine::Engine& engine) {
  const engine::SettingsStore& store = engine::SettingsService::of(engine);
  if (!store.hasKey(core::StoreKeys::QualityLevel)) return;  // not chosen yet: the drop-down decides
  const int stored = store.getInt(core::StoreKeys::QualityLevel);
  // A stored -2 becomes 0, and a number above the highest level becomes that level. Only the
  // applied level is corrected; the store keeps its number.
  const int level = std::clamp(stored, 0, engine::kHighestQualityLevel);
  if (level != stored)
    engine::Log::warning("The stored quality level {} does not exist; using {}", stored, level);
  apply(engine, level);
}

void QualitySettingsDropDown::reflect(engine::Reflector<QualitySettingsDropDown>& r) {
  r.field("Quality", &QualitySettingsDropDown::Quality)
      .operation("SetInitialValue", &QualitySettingsDropDown::SetInitialValue)
      .operation("SetValue", &QualitySettingsDropDown::SetValue)
      .operation("ResetToDefault", &QualitySettingsDropDown::ResetToDefault);
}

void QualitySettingsDropDown::start() {
  Quality = object().getComponent<engine::Dropdown>();
  if (!Quality) engine::Log::warning("QualitySettingsDropDown on \"{}\" has no drop-down", object().name());
  // The order matters: SetValue writes the drop-down's value to the store, so calling it first
  // would overwrite the player's level before it had been shown.
  SetInitialValue();
  SetValue();
}

void QualitySettingsDropDown::SetInitialValue() {
  // Silent: the drop-down's own call would store the value before it was read.
  if (Quality)
    Quality->setValue(engine::SettingsService::of(engine()).getInt(core::StoreKeys::QualityLevel), false);
}

void QualitySettingsDropDown::SetValue() {
  if (!Quality) return;
  const int level = Quality->value();
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::QualityLevel, level);
  apply(engine(), level);
}

void QualitySettingsDropDown::ResetToDefault() {
  // Changed silently, so that the store and the renderer are updated once, by the SetValue below.
  if (Quality) Quality->setValue(1, false);
  SetValue();
}

}  // namespace menus
