#pragma once
// The player's name: "GUEST" until one is typed. With no name yet the name entry shows; with
// one, the greeting shows it. Confirming stores the typed name ("GUEST" when nothing was typed)
// and closes the side bar the entry sits in.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace menus {

class GuestController : public engine::Component {
 public:
  static constexpr std::string_view kGuest = "GUEST";

  engine::Ref<engine::InputField> InputText;
  engine::Ref<engine::Text> HelloNameText;
  engine::ObjectRef NameField;
  engine::ObjectRef barController;        // holds the side bar's DropBarController
  engine::ObjectRef SelectionController;  // kept for the scene data; unused

  void start() override;
  void InitNameController();
  void NameController();

  static void reflect(engine::Reflector<GuestController>& r);
};

// Keeps an "on" and an "off" object in step with the toggle on the same object.
class TogleHandler : public engine::Component {
 public:
  engine::ObjectRef OnOn;
  engine::ObjectRef OnOff;
  engine::Ref<engine::Toggle> Tog;

  void awake() override;
  void update() override;

  static void reflect(engine::Reflector<TogleHandler>& r);
};

// The chosen level's number after a prefix ("Level 3"), written at start.
class RefreshLevelNoOnStart : public engine::Component {
 public:
  std::string LevelPrefix = "Level ";
  engine::Ref<engine::Text> Label;
  // Added to the stored level before it is shown: levels are stored from 0, and a screen whose
  // level buttons count from 1 gives 1 so the label names the button the player picked.
  int LevelNumberOffset = 0;

  void start() override;

  static void reflect(engine::Reflector<RefreshLevelNoOnStart>& r);
};

}  // namespace menus
