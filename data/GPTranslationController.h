#pragma once
// Gives a set of interface texts one font at start: Fonts[the "IsEnglishLanguage" font index,
// 0 unless set].

#include "engine/core/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

namespace data {

class GPTranslationController : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Font>> Fonts;
  std::vector<engine::Ref<engine::Text>> Texts;

  void start() override;

  static void reflect(engine::Reflector<GPTranslationController>& r);
};

}  // namespace data
