/*
 * Polls the ad layer every frame and turns what is pending there into dialogues. Three watchers
 * each test one notice flag, clear it and let showDialogue() make the copy; the fourth passes a
 * pending launch rating request back to the layer to show. The flags belong to the layer, so of
 * several watchers of one kind only the first to update shows the notice.
 */
#include "ads/NoticeWatchers.h"

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace ads {

engine::Object* showDialogue(engine::Component& owner, engine::ObjectRef& dialogue,
                             const engine::ObjectRef& fallback) {
  // Writes the fallback into the caller's field, which keeps it from then on.
  if (!dialogue) dialogue = fallback;
  if (!dialogue) {
    engine::Log::error("\"{}\" has no dialogue to show", owner.object().name());
    return nullptr;
  }
  engine::Object* copy = owner.world().instantiate(*dialogue);
  // Activated explicitly, so the copy shows even if its template is kept inactive.
  if (copy != nullptr) copy->setActive(true);
  return copy;
}

void PrivacyPolicyCheck::reflect(engine::Reflector<PrivacyPolicyCheck>& r) {
  r.field("PrivacyDialogue", &PrivacyPolicyCheck::PrivacyDialogue)
      .field("PrivacyDialogueInstance", &PrivacyPolicyCheck::PrivacyDialogueInstance);
}

void PrivacyPolicyCheck::update() {
  AdLayer* layer = AdInitializer::intance;
  if (layer == nullptr || !layer->notices().WillShowPrivacyDialogue) return;
  // Cleared before showing: a missing template is then logged once instead of every frame, and the
  // notice is dropped for this run.
  layer->notices().WillShowPrivacyDialogue = false;
  PrivacyDialogueInstance = showDialogue(*this, PrivacyDialogue, layer->templates.PrivacyDialogue);
}

void InformationDialogueCheck::reflect(engine::Reflector<InformationDialogueCheck>& r) {
  r.field("InformationDialogue", &InformationDialogueCheck::InformationDialogue)
      .field("InformationDialogueInstance", &InformationDialogueCheck::InformationDialogueInstance);
}

void InformationDialogueCheck::update() {
  AdLayer* layer = AdInitializer::intance;
  if (layer == nullptr || !layer->notices().WillShowInformationDialogue) return;
  layer->notices().WillShowInformationDialogue = false;
  InformationDialogueInstance =
      showDialogue(*this, InformationDialogue, layer->templates.InformationDialogue);
}

void UpdateDialogueShowTest::reflect(engine::Reflector<UpdateDialogueShowTest>& r) {
  r.field("UpdateDialogue", &UpdateDialogueShowTest::UpdateDialogue)
      .field("UpdateDialogueInstance", &UpdateDialogueShowTest::UpdateDialogueInstance);
}

// The flag already accounts for version and skip count, so neither is tested again here.
void UpdateDialogueShowTest::update() {
  AdLayer* layer = AdInitializer::intance;
  if (layer == nullptr || !layer->notices().WillShowUpdateDialogueOnMainMenu) return;
  layer->notices().WillShowUpdateDialogueOnMainMenu = false;
  UpdateDialogueInstance = showDialogue(*this, UpdateDialogue, layer->templates.UpdateDialogue);
}

void RatingLaunchRequestCheck::update() {
  AdLayer* layer = AdInitializer::intance;
  if (layer == nullptr || layer->launchRequest() == RatingDialogueType::None) return;
  // Taken before clearing, which would lose the kind; clearing before the show keeps the next
  // frame from asking again.
  const RatingDialogueType type = layer->launchRequest();
  layer->clearLaunchRequest();
  layer->ShowRatingUnconditionaly(type);
}

}  // namespace ads
