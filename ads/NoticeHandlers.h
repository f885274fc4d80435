#pragma once
// The three notice dialogues on screen, each filled from the advertisement settings when it
// starts: the privacy notice (its text, a button that opens the privacy page), the information
// notice (heading and text) and the update notice (its text, a button that opens the store
// page). Closing any of them gives the game its full speed back and removes the dialogue.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ads {

// Shared by the three: closes the dialogue, and wires a button to an operation of the handler
// (a copy's buttons are its own, so the handler wires them when it is made).
class NoticeDialogue : public engine::Component {
 protected:
  void close();
  template <typename H>
  void wire(engine::Ref<engine::Button>& button, void (H::*operation)()) {
    if (!button) return;
    const engine::Ref<H> self(static_cast<H*>(this));
    button->onClick.addListener([self, operation] {
      if (self) (self.get()->*operation)();
    });
  }
};

class PrivacyPolicyHandler : public NoticeDialogue {
 public:
  engine::Ref<engine::Text> Text;
  engine::Ref<engine::Button> DoneButton;
  engine::Ref<engine::Button> PrivacyButton;

  void awake() override;
  void start() override;
  void Done();
  void PrivacyButtonPress();
  static void reflect(engine::Reflector<PrivacyPolicyHandler>& r);
};

class InformationDialogueHandler : public NoticeDialogue {
 public:
  engine::Ref<engine::Text> Text;
  engine::Ref<engine::Text> Heading;
  engine::Ref<engine::Button> DoneButton;

  void awake() override;
  void start() override;
  void DoneInformation();
  static void reflect(engine::Reflector<InformationDialogueHandler>& r);
};

class UpdateDialogueHandler : public NoticeDialogue {
 public:
  engine::Ref<engine::Text> UpdateText;
  engine::Ref<engine::Button> NotNowButton;
  engine::Ref<engine::Button> UpdateButton;

  void awake() override;
  void start() override;
  void Done();
  void NotNowButtonPressed();
  void UpdateButtonPress();
  static void reflect(engine::Reflector<UpdateDialogueHandler>& r);
};

}  // namespace ads
