#pragma once
// On every skid mark: from its creation it fades, losing `alphaFade` of its material's alpha
// in each physics step (the other colour components kept), and it removes itself after
// `destoryThisTime` seconds. So a skid's marks never pile up: at most 30 s worth of physics
// steps of them per skidding wheel. The mark's picture is its child "skidTemplateMesh".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace bicycle {

class skidMarksDestroy : public engine::Component {
 public:
  static constexpr const char* kMeshName = "skidTemplateMesh";

  int destoryThisTime = 30;     // seconds a mark stays
  float alphaFade = 0.001f;     // alpha lost per physics step
  engine::ObjectRef skidMatGO;  // the child "skidTemplateMesh", found at creation

  void start() override;
  void fixedUpdate() override;

  static void reflect(engine::Reflector<skidMarksDestroy>& r);

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace bicycle
