/*
 * Plays a clip when the control on the same object is used. start finds the control, subscribes to
 * its click or change event and builds the audio source; each event then ends in the ProduceSound
 * without parameters, which plays that source.
 */
#include "menus/ButtonClickSound.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace menus {

void ButtonClickSound::reflect(engine::Reflector<ButtonClickSound>& r) {
  // The cast in the last entry picks the overload without parameters, since the bare name could
  // mean three functions.
  r.field("Clip", &ButtonClickSound::Clip)
      .field("Mixer", &ButtonClickSound::Mixer)
      .field("Audio", &ButtonClickSound::Audio)
      .operation("ProduceSound", static_cast<void (ButtonClickSound::*)()>(&ButtonClickSound::ProduceSound));
}

void ButtonClickSound::start() {
  // The listeners hold a reference, not this component: a control that outlives it stays quiet.
  engine::Ref<ButtonClickSound> self(this);
  // Only the first kind found is wired, in this order, so an object with both a button and a
  // toggle sounds on the button's click alone.
  if (auto* b = object().getComponent<engine::Button>()) {
    b->onClick.addListener([self] {
      if (self) self->ProduceSound();
    });
  } else if (auto* d = object().getComponent<engine::Dropdown>()) {
    d->onValueChanged.addListener([self](int) {
      if (self) self->ProduceSound();
    });
  } else if (auto* s = object().getComponent<engine::Slider>()) {
    s->onValueChanged.addListener([self](float v) {
      if (self) self->ProduceSound(v);
    });
  } else if (auto* t = object().getComponent<engine::Toggle>()) {
    t->onValueChanged.addListener([self](bool on) {
      if (self) self->ProduceSound(on);
    });
  } else {
    engine::Log::warning("ButtonClickSound on \"{}\" has no control to click", object().name());
  }
  // Added even when no control was found, so ProduceSound still works when called as an operation.
  auto* source = object().addComponent<engine::AudioSource>();
  source->clip = Clip;
  // A blend of 0 plays the click flat, equally loud wherever the object stands.
  source->spatialBlend = 0.0f;
  source->mixerGroup = Mixer;
  source->playOnAwake = false;
  Audio = source;
}

void ButtonClickSound::ProduceSound() {
  if (Audio) Audio->play();
}
// This overload and the next ignore the value; they only match what the slider and toggle
// listeners pass on.
void ButtonClickSound::ProduceSound(float) { ProduceSound(); }
void ButtonClickSound::ProduceSound(bool) { ProduceSound(); }

}  // namespace menus
