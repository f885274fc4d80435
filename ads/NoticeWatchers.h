#pragma once
// Watchers placed in a scene (the main menu) that show the notices this run decided on: each
// frame, when its notice is due, the watcher clears the decision and shows one copy of its
// dialogue, so a notice appears at most once per run. The launch rating request waits for
// the same place, so it is not lost with the start screen.
//
// A watcher's template is the ad layer's kept one unless the scene gives its own.

#include "engine/core/Component.h"

namespace ads {

class AdLayer;

// Shows one copy of `dialogue` (the layer's `fallback` when unset) at the scene's top level.
engine::Object* showDialogue(engine::Component& owner, engine::ObjectRef& dialogue,
                             const engine::ObjectRef& fallback);

class PrivacyPolicyCheck : public engine::Component {
 public:
  engine::ObjectRef PrivacyDialogue;
  engine::ObjectRef PrivacyDialogueInstance;
  void update() override;
  static void reflect(engine::Reflector<PrivacyPolicyCheck>& r);
};

class InformationDialogueCheck : public engine::Component {
 public:
  engine::ObjectRef InformationDialogue;
  engine::ObjectRef InformationDialogueInstance;
  void update() override;
  static void reflect(engine::Reflector<InformationDialogueCheck>& r);
};

class UpdateDialogueShowTest : public engine::Component {
 public:
  engine::ObjectRef UpdateDialogue;
  engine::ObjectRef UpdateDialogueInstance;
  void update() override;
  static void reflect(engine::Reflector<UpdateDialogueShowTest>& r);
};

// The rating request the launch rules asked for, shown once it reaches this scene.
class RatingLaunchRequestCheck : public engine::Component {
 public:
  void update() override;
};

}  // namespace ads
