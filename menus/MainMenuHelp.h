#pragma once
// The garage's first-run help: the bicycle choice's overlay on the first launch, then, once it
// is dismissed (remembered under "FirstTimeLaunch"), the environment choice's overlay.

#include "engine/core/Component.h"

namespace menus {

class MainMenuHelp : public engine::Component {
 public:
  int FirstTimeLaunch = 0;  // "FirstTimeLaunch" as read at creation
  engine::ObjectRef trainSelectionHelp;
  engine::ObjectRef EnvirmentHelp;

  void awake() override;
  void start() override;
  void showTrainSelectionHelp();
  void hideTrainSelectionHelp();
  void showEnirmentHelp();
  void hideEnirmentHelp();

  static void reflect(engine::Reflector<MainMenuHelp>& r);
};

// The delayed help panel: shown 7 s after start, once per install ("FirstTimeTruck").
class HelpController : public engine::Component {
 public:
  engine::ObjectRef Help;

  void start() override;
  void Show();
  void Hide();

  static void reflect(engine::Reflector<HelpController>& r);
};

}  // namespace menus
