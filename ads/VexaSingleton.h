#pragma once
// Keeps the rewarded-video network's object alive for the whole run: one object named
// "VexaSingleton", made on first use, survives scene changes; a second copy removes itself.

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"

namespace ads {

class VexaSingleton : public engine::Component {
 public:
  static inline VexaSingleton* instance_ = nullptr;
  static inline const engine::ClassWideState classWide{
      "VexaSingleton",
      {{"instance", [] { return std::string(instance_ ? "set" : "none"); }, [] { instance_ = nullptr; }}}};

  // The one there is, or a new object carrying one.
  static VexaSingleton& Instance(engine::World& world);

  void awake() override;
  void onDestroy() override;
};

}  // namespace ads
