#pragma once
// The language menu: one toggle per language under LanguageContentTrans (in menu order), bound
// in the scene to TranslationClick (with the code, "DE") and TranslationSound (with the toggle's
// index); a first-run language bar shown half a second after the very first start and closed by
// its own button (HideTranslationBar); ResetLanguages
// applies the player's stored choice again and shows its toggle.

#include "engine/core/Component.h"

#include <string>

namespace data {

class TranslationController : public engine::Component {
 public:
  static constexpr float kTranslationBarDelay = 0.5f;  // seconds after the first start
  static constexpr int kFirstRunShown = 100;           // "forfirsttime" once the bar was shown
  static constexpr float kScrolledListX = -800.0f;     // world x of the list when a late toggle is picked

  engine::ObjectRef blackout;              // shown after a language is picked
  engine::ObjectRef LanguageContentTrans;  // its children are the language toggles
  engine::ObjectRef TranslationBar;        // the first-run language bar

  void start() override;

  void ChangeLanguageTo(std::string newLanguage);
  void TranslationClick(std::string lan);
  void TranslationSound(int Num);
  void ShowTranslationBar();
  void HideTranslationBar();
  void ResetLanguages();
  void OnEnble();
  void PlayNationalSounds() {}

  static void reflect(engine::Reflector<TranslationController>& r);
};

}  // namespace data
