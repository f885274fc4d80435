#pragma once
// One button of the level-selection screen: a locked level cannot be picked and shows its
// lock picture; an open one can be picked. Both the button and the toggle on the same object
// (whichever exist) follow the lock.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace menus {

class LevelSelectionButton : public engine::Component {
 public:
  engine::ObjectRef Lock;       // the lock picture, shown while the level is locked
  engine::Ref<engine::Text> t;  // the level's number; shown as built, never changed

  void LockButton();
  void UnlockButton();

  static void reflect(engine::Reflector<LevelSelectionButton>& r);

 private:
  void setOpen(bool open);
};

}  // namespace menus
