#include "menus/SlideToStoredChoice.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsService.h"

namespace menus {

void SlideToStoredChoice::reflect(engine::Reflector<SlideToStoredChoice>& r) {
  r.field("content", &SlideToStoredChoice::content).field("key", &SlideToStoredChoice::key);
}

// The list slid itself to the stored choice at its own start.
void SlideToStoredChoice::start() { shown_ = engine::SettingsService::of(engine()).getInt(key); }

void SlideToStoredChoice::update() {
  const int stored = engine::SettingsService::of(engine()).getInt(key);
  if (stored == shown_ || !content) return;
  shown_ = stored;
  content->InitContent();
}

}  // namespace menus
