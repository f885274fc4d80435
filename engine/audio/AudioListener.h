#pragma once
// The ears of the scene, usually on the main camera: sounds placed in the world are heard
// from its position and facing. Without one, the listener stands at the origin facing +z.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
