#pragma once
// The settings panel's sound switch and its three quality buttons. The switch is stored
// inverted under "SoundOn" (0 = on) and reaches every sound of the game through the mixer
// groups; the sources of the scene at start are also set to full volume or to 0.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Toggle.h"

namespace menus {

class SettingController : public engine::Component {
 public:
  engine::ObjectRef SOn;                                         // shown while sound is on
  engine::ObjectRef SOff;                                        // shown while sound is off
  std::vector<engine::Ref<engine::AudioSource>> audioSourceArr;  // the scene's sources at start
  bool isSoundOn = true;
  engine::ObjectRef AudioListenerGO;  // kept for the scene data; unused
  engine::ObjectRef BlackOut;         // shown when a quality button is pressed
  // The switch when it is a toggle (optional): kept on exactly while the sound is on, so its
  // own on and off pictures agree with the stored switch from the first frame.
  engine::Ref<engine::Toggle> SoundToggle;

  void start() override;
  // The sound switch (its button, or its toggle's change): on becomes off and off becomes on,
  // stored at once.
  void SoundController();
  // 0 "Simple" (level 0), 1 "Beautiful" (level 3), 2 "Fantastic" (level 5), for this run only;
  // other numbers do nothing.
  void SetQualitySettings(int num);

  static void reflect(engine::Reflector<SettingController>& r);

 private:
  void setVolumes(float volume);
  void showIndicators(bool on);
};

}  // namespace menus
