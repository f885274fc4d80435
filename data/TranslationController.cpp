/*
 * Stores the player's language choice, switches the language data and pushes the new texts to the
 * active text objects. The choice is kept as two settings, a language code and a toggle index,
 * written by separate handlers and read together when the choice is applied again. Every switch
 * goes through ChangeLanguageTo, which refreshes texts only after the language data has changed.
 */
#include "data/TranslationController.h"

#include "core/StoreKeys.h"
#include "data/LanguageService.h"
#include "data/TextTranslator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldText.h"

namespace data {

void TranslationController::start() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  if (store.getInt(core::StoreKeys::ForFirstTime) != 0) return;
  // The flag is stored before the bar appears, so a player who quits during the delay will not get
  // the bar on the next start.
  store.setInt(core::StoreKeys::ForFirstTime, kFirstRunShown);
  // The method is named by a string, so renaming it means changing this call and the entry in
  // reflect as well.
  invoke("ShowTranslationBar", kTranslationBarDelay);
}

void TranslationController::ShowTranslationBar() {
  if (TranslationBar) TranslationBar->setActive(true);
}

void TranslationController::HideTranslationBar() {
  if (TranslationBar) TranslationBar->setActive(false);
}

void TranslationController::ChangeLanguageTo(std::string newLanguage) {
  try {
    LanguageService::of(engine()).language().SwitchLanguage(newLanguage);
  } catch (const std::exception&) {
    return;  // broken language data, already logged: the texts stay as they are
  }
  // Inactive texts refresh when they are enabled again.
  const auto refresh = [](engine::Component& text) {
    if (!text.isActiveAndEnabled()) return;
    // The translators are found through the text's own object; one placed on another object is not
    // reached from here.
    for (TextTranslator* translator : text.object().getComponents<TextTranslator>()) translator->UpdateText();
  };
  for (engine::Text* text : world().findObjectsOfType<engine::Text>()) refresh(*text);
  for (engine::WorldText* text : world().findObjectsOfType<engine::WorldText>()) refresh(*text);
}

void TranslationController::TranslationClick(std::string lan) {
  // The code is stored before the switch is tried, so the choice is kept, and the blackout shown,
  // even when ChangeLanguageTo returns early on broken data.
  engine::SettingsService::of(engine()).setString(core::StoreKeys::LanguageText, lan);
  ChangeLanguageTo(lan);
  if (blackout) blackout->setActive(true);
}

void TranslationController::TranslationSound(int Num) {
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::LanguageSound, Num);
}

void TranslationController::ResetLanguages() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  const int index = store.getInt(core::StoreKeys::LanguageSound);
  // The language is applied before the menu is looked at, so a missing list or an index out of
  // range costs only the toggle and the scrolling.
  ChangeLanguageTo(store.getString(core::StoreKeys::LanguageText));
  if (!LanguageContentTrans) return;
  engine::Transform& list = LanguageContentTrans->transform();
  // A stored index the menu has no toggle for (an older menu) leaves the list as it is.
  if (index < 0 || static_cast<std::size_t>(index) >= list.childCount()) {
    engine::Log::error("No language toggle number {} under {}", index, LanguageContentTrans->name());
    return;
  }
  if (auto* toggle = list.child(static_cast<std::size_t>(index))->object().getComponent<engine::Toggle>())
    toggle->setIsOn(true);
  // Indices count from 0, so the fifth toggle is the first to move the list: index 3 leaves it
  // alone, index 4 sets x to -800 and keeps y and z.
  if (index >= 4) {
    engine::Vec3 at = list.position();
    at.x = kScrolledListX;
    list.setPosition(at);
  }
}

void TranslationController::OnEnble() {
  // Switching to "EN" first gives a fallback: if the switch to the stored code then throws, the
  // texts keep what this call put there.
  ChangeLanguageTo("EN");
  ResetLanguages();
}

void TranslationController::reflect(engine::Reflector<TranslationController>& r) {
  r.field("blackout", &TranslationController::blackout)
      .field("LanguageContentTrans", &TranslationController::LanguageContentTrans)
      .field("TranslationBar", &TranslationController::TranslationBar)
      .operation("ChangeLanguageTo", &TranslationController::ChangeLanguageTo)
      .operation("TranslationClick", &TranslationController::TranslationClick)
      .operation("TranslationSound", &TranslationController::TranslationSound)
      .operation("ShowTranslationBar", &TranslationController::ShowTranslationBar)
      .operation("HideTranslationBar", &TranslationController::HideTranslationBar)
      .operation("ResetLanguages", &TranslationController::ResetLanguages)
      .operation("OnEnble", &TranslationController::OnEnble)
      .operation("PlayNationalSounds", &TranslationController::PlayNationalSounds);
}

}  // namespace data
