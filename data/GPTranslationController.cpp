#include "data/GPTranslationController.h"

#include "core/StoreKeys.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"

namespace data {

void GPTranslationController::start() {
  const int index = engine::SettingsService::of(engine()).getInt(core::StoreKeys::IsEnglishLanguage);
  // A stored index without a font keeps the texts' fonts rather than reading past the list.
  if (index < 0 || static_cast<std::size_t>(index) >= Fonts.size()) {
    engine::Log::error("GPTranslationController on \"{}\" has no font number {} ({} fonts)", object().name(),
                       index, Fonts.size());
    return;
  }
  for (const engine::Ref<engine::Text>& text : Texts) {
    if (text) text->font = Fonts[static_cast<std::size_t>(index)];
  }
}

void GPTranslationController::reflect(engine::Reflector<GPTranslationController>& r) {
  r.field("Fonts", &GPTranslationController::Fonts).field("Texts", &GPTranslationController::Texts);
}

}  // namespace data
