#pragma once
// Keeps a garage list's chosen item at the centre: when the choice stored under `key` changes
// (a tap on an unlocked item, a purchase), the list slides to it on the next frame. A tap on a
// locked item stores nothing, so the purchase dialogue keeps the item it was opened for.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/ContentHandler.h"

namespace menus {

class SlideToStoredChoice : public engine::Component {
 public:
  engine::Ref<ContentHandler> content;
  std::string key;  // the settings-store key of the list's choice

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<SlideToStoredChoice>& r);

 private:
  int shown_ = 0;  // the choice the list was last slid to
};

}  // namespace menus
