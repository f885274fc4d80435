/*
 * Looks up KEY in the current language and writes the result into the text component on the same
 * object.
 */
#include "data/TextTranslator.h"

#include "data/LanguageService.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace data {

void TextTranslator::UpdateText() {
  auto* text = object().getComponent<engine::Text>();
  // The world text is looked up only when there is no canvas text, so at most one of the two
  // pointers is set.
  auto* worldText = text ? nullptr : object().getComponent<engine::WorldText>();
  if (text == nullptr && worldText == nullptr) {
    engine::Log::error("TextTranslator on \"{}\" has no text to show {}", object().name(), KEY);
    return;
  }
  try {
    (text ? text->text : worldText->text) = LanguageService::of(engine()).language().Get(KEY);
  } catch (const std::exception&) {
    // The language data is broken: the text keeps what it shows, the error is already logged.
  }
}

void TextTranslator::ChangedLanguage(std::string /*codeName*/) {
  // A translator that is inactive or disabled may skip the notice, because onEnable runs the same
  // update later.
  if (isActiveAndEnabled()) UpdateText();
}

void TextTranslator::reflect(engine::Reflector<TextTranslator>& r) {
  r.field("KEY", &TextTranslator::KEY)
      .operation("UpdateText", &TextTranslator::UpdateText)
      .operation("ChangedLanguage", &TextTranslator::ChangedLanguage);
}

}  // namespace data
