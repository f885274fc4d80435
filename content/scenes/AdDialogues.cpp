/*
 * Builds the ad layer's notices and icon as hidden object trees under the layer's kept object and
 * stores them in its templates. The four dialogues follow one path: dialogueRoot makes the canvas,
 * backdrop and card, then heading, body and choice fill the card, and the widgets are handed to a
 * handler on the root. Texts known here get a translation key, while those left empty are handed
 * to the handler to be filled from the settings. The scene's watchers are built apart from this,
 * on an object of their own that needs no layer.
 */
#include "content/scenes/AdDialogues.h"

#include "ads/AdLayer.h"
#include "ads/IconAdHandler.h"
#include "ads/IconAdPosition.h"
#include "ads/NoticeHandlers.h"
#include "ads/NoticeWatchers.h"
#include "ads/RatingDialogueHandler.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace content {
namespace {

using engine::Color;

// Blue for the choices that neither accept nor decline: LATER and READ POLICY.
constexpr Color kLater = Color::bytes(70, 96, 150);

// A hidden dialogue root with its own canvas over every scene, a dimmed backdrop and a card.
// Hidden before anything is added, so nothing of it wakes until a copy is shown.
engine::Object& dialogueRoot(engine::World& world, engine::Object& owner, const char* name, engine::Vec2 card,
                             engine::Object*& cardObject) {
  // Being a child of the owner ties the dialogue's life to the kept object, not to a scene.
  engine::Object& root = world.createObject(name, &owner.transform());
  root.setActive(false);
  auto* canvas = root.addComponent<engine::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 40;  // over the menus, the ride and its exit dialogue
  root.addComponent<engine::RectTransform>();
  engine::Object& dim = ui::fullScreen(world, "Dim", root.transform());
  ui::panel(dim, Color::bytes(0, 0, 0, 170));  // takes the pointer off the screen behind
  // The card hangs under the backdrop, so it is drawn over it. It goes back through the reference
  // parameter because the root is the return value; callers need both, the card for the widgets
  // and the root for the handler.
  cardObject = &ui::element(world, "Card", dim.transform(), {0.5f, 0.5f}, {0, 0}, card);
  ui::panel(*cardObject, menu::kCardOpaque);
  return root;
}

// Hung from the card's top centre. The text is returned so that a caller can either translate it
// or give it to a handler.
engine::Text& heading(engine::World& world, engine::Object& card, const std::string& text) {
  return ui::label(ui::element(world, "Heading", card.transform(), {0.5f, 1.0f}, {0, -28}, {660, 64}), text,
                   42, menu::kGold);
}

// The caller picks the height to suit its card: 110 on the cards 340 and 380 high, 150 on those
// 420 high. Text starts at the top of its box, so a short one stays close under the heading.
engine::Text& body(engine::World& world, engine::Object& card, const std::string& text, float height) {
  engine::Text& t =
      ui::label(ui::element(world, "Text", card.transform(), {0.5f, 1.0f}, {0, -100}, {640, height}), text,
                28, menu::kInk);
  t.alignment = engine::TextAnchor::UpperCenter;
  return t;
}

// x is measured from the card's middle. With three buttons 210 wide at -240, 0 and 240, the edges
// fall at -345..-135, -105..105 and 135..345: gaps of 30, and 25 to spare on each side of a card
// 740 wide.
engine::Button& choice(engine::World& world, engine::Object& card, const char* name, float x, float width,
                       Color color, const std::string& caption, const std::string& key) {
  engine::Object& b = menu::translate(
      menu::button(world, card.transform(), name, {0.5f, 0.0f}, {x, 36}, {width, 80}, color, caption), key);
  // Relies on menu::button putting a Button on the object it returns.
  return *b.getComponent<engine::Button>();
}

engine::Object& ratingDialogue(engine::World& world, engine::Object& owner) {
  engine::Object* card = nullptr;
  engine::Object& root = dialogueRoot(world, owner, "RatingDialogue", {740, 340}, card);
  menu::translate(heading(world, *card, "Enjoying the ride?"), "RATE_TITLE");
  menu::translate(
      body(world, *card, "Give us a rating in the store. It takes a moment and helps a lot!", 110),
      "RATE_QUESTION");
  // The root is still inactive, so the handler does not wake before the buttons below are assigned
  // to it.
  auto* handler = root.addComponent<ads::RatingDialogueHandler>();
  // Declining on the left in red, the wait in the middle, rating on the right in green.
  handler->NotNowButton = &choice(world, *card, "NotNow", -240, 210, menu::kStop, "NOT NOW", "RATE_NOT_NOW");
  handler->RemindMeLatterButton = &choice(world, *card, "Later", 0, 210, kLater, "LATER", "RATE_LATER");
  handler->RateButton = &choice(world, *card, "Rate", 240, 210, menu::kGo, "RATE", "RATE_NOW");
  return root;
}

// Only the heading and captions have translation keys; the message itself is left empty for the
// handler.
engine::Object& updateDialogue(engine::World& world, engine::Object& owner) {
  engine::Object* card = nullptr;
  engine::Object& root = dialogueRoot(world, owner, "UpdateDialogue", {740, 380}, card);
  menu::translate(heading(world, *card, "A new version is out"), "UPDATE_TITLE");
  auto* handler = root.addComponent<ads::UpdateDialogueHandler>();
  handler->UpdateText = &body(world, *card, "", 110);  // the settings' text
  handler->NotNowButton =
      &choice(world, *card, "NotNow", -160, 260, menu::kStop, "NOT NOW", "UPDATE_NOT_NOW");
  handler->UpdateButton = &choice(world, *card, "Update", 160, 260, menu::kGo, "UPDATE", "UPDATE_NOW");
  return root;
}

// There is no declining button here, so nothing is red: one choice opens the policy, the other
// closes the notice.
engine::Object& privacyDialogue(engine::World& world, engine::Object& owner) {
  engine::Object* card = nullptr;
  engine::Object& root = dialogueRoot(world, owner, "PrivacyDialogue", {740, 420}, card);
  menu::translate(heading(world, *card, "Privacy"), "PRIVACY_TITLE");
  auto* handler = root.addComponent<ads::PrivacyPolicyHandler>();
  handler->Text = &body(world, *card, "", 150);  // the settings' text
  handler->PrivacyButton = &choice(world, *card, "Privacy", -160, 260, kLater, "READ POLICY", "PRIVACY_READ");
  handler->DoneButton = &choice(world, *card, "Done", 160, 260, menu::kGo, "OK", "NOTICE_OK");
  return root;
}

// A single centred button, as there is nothing to decide. The heading is handed over too, unlike
// in the other dialogues, where it is fixed.
engine::Object& informationDialogue(engine::World& world, engine::Object& owner) {
  engine::Object* card = nullptr;
  engine::Object& root = dialogueRoot(world, owner, "InformationDialogue", {740, 420}, card);
  auto* handler = root.addComponent<ads::InformationDialogueHandler>();
  handler->Heading = &heading(world, *card, "");  // both texts come from the settings
  handler->Text = &body(world, *card, "", 150);
  handler->DoneButton = &choice(world, *card, "Done", 0, 260, menu::kGo, "OK", "NOTICE_OK");
  return root;
}

// The icon sits at the bottom left unless the scene marks a place with "IconAdPosition".
engine::Object& iconAd(engine::World& world, engine::Object& owner) {
  // Unlike the dialogues, this has no full-screen backdrop, so the screen around the icon still
  // takes the pointer.
  engine::Object& root = world.createObject("IconAdGO", &owner.transform());
  root.setActive(false);
  auto* canvas = root.addComponent<engine::Canvas>();
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  // Lower than the dialogues' 40, so an open notice covers the icon.
  canvas->sortingOrder = 30;
  root.addComponent<engine::RectTransform>()->stretch();
  engine::Object& icon = ui::element(world, "IconAd", root.transform(), {0.0f, 0.0f}, {24, 24}, {128, 128});
  ui::panel(icon, Color::white());
  icon.addComponent<engine::Button>();
  icon.addComponent<ads::IconAdHandler>();
  icon.addComponent<ads::IconAdPosition>();
  return root;
}

}  // namespace

// Without a kept object nothing is built and the templates stay as they were. Each call builds a
// fresh set and repoints the templates, so one call per run is enough.
void buildAdTemplates(engine::World& world, ads::AdLayer& layer) {
  engine::Object* owner = layer.keptObject.get();
  if (owner == nullptr) return;
  layer.templates.RatingDialogue = &ratingDialogue(world, *owner);
  layer.templates.UpdateDialogue = &updateDialogue(world, *owner);
  layer.templates.PrivacyDialogue = &privacyDialogue(world, *owner);
  layer.templates.InformationDialogue = &informationDialogue(world, *owner);
  layer.templates.IconAdGO = &iconAd(world, *owner);
}

// The object has no parent, so it is not kept with the templates; each scene that should show
// notices needs its own call.
void placeNoticeWatchers(engine::World& world) {
  engine::Object& watchers = world.createObject("NoticeWatchers");
  watchers.addComponent<ads::UpdateDialogueShowTest>();
  watchers.addComponent<ads::PrivacyPolicyCheck>();
  watchers.addComponent<ads::InformationDialogueCheck>();
  watchers.addComponent<ads::RatingLaunchRequestCheck>();
}

}  // namespace content
