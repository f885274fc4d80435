/*
 * Fills three notice dialogues with text from the settings in force and gives their buttons
 * actions. Buttons are wired in awake() and texts filled in start(), and every button action ends
 * in close(). Text and button references that are unset are skipped, so a dialogue may lack some
 * of them.
 */
#include "ads/NoticeHandlers.h"

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace ads {

namespace {

// The notice values of the settings in force; empty ones without an ad layer.
const DialogueSettings& dialogueSettings() {
  // Static, so the reference returned without an ad layer stays valid after the call.
  static const DialogueSettings none;
  return AdInitializer::intance != nullptr ? AdInitializer::intance->settings().dialogues : none;
}

void fill(engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

// Sets the time scale to 1 outright instead of restoring an earlier value, then destroys the whole
// dialogue object; callers do nothing further afterwards.
void NoticeDialogue::close() {
  time().timeScale = 1.0f;
  world().destroy(object());
}

void PrivacyPolicyHandler::reflect(engine::Reflector<PrivacyPolicyHandler>& r) {
  r.field("Text", &PrivacyPolicyHandler::Text)
      .field("DoneButton", &PrivacyPolicyHandler::DoneButton)
      .field("PrivacyButton", &PrivacyPolicyHandler::PrivacyButton)
      .operation("Done", &PrivacyPolicyHandler::Done)
      .operation("PrivacyButtonPress", &PrivacyPolicyHandler::PrivacyButtonPress);
}

void PrivacyPolicyHandler::awake() {
  wire(DoneButton, &PrivacyPolicyHandler::Done);
  wire(PrivacyButton, &PrivacyPolicyHandler::PrivacyButtonPress);
}

void PrivacyPolicyHandler::start() { fill(Text, dialogueSettings().PrivacyDialogueText); }

void PrivacyPolicyHandler::Done() { close(); }

// Opens the page first and closes last, since close() destroys the object this handler sits on.
void PrivacyPolicyHandler::PrivacyButtonPress() {
  AdInitializer::PrivacyPolicyButtonPress();
  close();
}

void InformationDialogueHandler::reflect(engine::Reflector<InformationDialogueHandler>& r) {
  r.field("Text", &InformationDialogueHandler::Text)
      .field("Heading", &InformationDialogueHandler::Heading)
      .field("DoneButton", &InformationDialogueHandler::DoneButton)
      .operation("DoneInformation", &InformationDialogueHandler::DoneInformation);
}

void InformationDialogueHandler::awake() { wire(DoneButton, &InformationDialogueHandler::DoneInformation); }

// Text and heading are filled independently; a dialogue without a heading still gets its text.
void InformationDialogueHandler::start() {
  fill(Text, dialogueSettings().InformationDialogueText);
  fill(Heading, dialogueSettings().InformationDialogueHeading);
}

void InformationDialogueHandler::DoneInformation() { close(); }

void UpdateDialogueHandler::reflect(engine::Reflector<UpdateDialogueHandler>& r) {
  r.field("UpdateText", &UpdateDialogueHandler::UpdateText)
      .field("NotNowButton", &UpdateDialogueHandler::NotNowButton)
      .field("UpdateButton", &UpdateDialogueHandler::UpdateButton)
      .operation("Done", &UpdateDialogueHandler::Done)
      .operation("NotNowButtonPressed", &UpdateDialogueHandler::NotNowButtonPressed)
      .operation("UpdateButtonPress", &UpdateDialogueHandler::UpdateButtonPress);
}

void UpdateDialogueHandler::awake() {
  wire(NotNowButton, &UpdateDialogueHandler::NotNowButtonPressed);
  wire(UpdateButton, &UpdateDialogueHandler::UpdateButtonPress);
}

void UpdateDialogueHandler::start() { fill(UpdateText, dialogueSettings().UpdateDialogueText); }

// Same effect as the not-now button; awake() wires no button to it, so it is reached through its
// reflected name or a direct call.
void UpdateDialogueHandler::Done() { close(); }
void UpdateDialogueHandler::NotNowButtonPressed() { close(); }

// Uses the same static call as the rating dialogue's rate button, so a change there affects both.
// Nothing is reported to the rating rules from here.
void UpdateDialogueHandler::UpdateButtonPress() {
  AdInitializer::RateUsButtonPress();
  close();
}

}  // namespace ads
