#pragma once
// Shows the text of one interface key, in the current language, in the text of its object (a
// canvas engine::Text, or an engine::WorldText such as the ride's 3D button captions): when
// enabled, when asked (UpdateText) and after every change of language.

#include "engine/core/Component.h"

#include <string>

namespace data {

class TextTranslator : public engine::Component {
 public:
  std::string KEY;

  void onEnable() override { UpdateText(); }
  void UpdateText();
  // The scene notice of a switch; the code's name is not needed.
  void ChangedLanguage(std::string codeName);

  static void reflect(engine::Reflector<TextTranslator>& r);
};

}  // namespace data
