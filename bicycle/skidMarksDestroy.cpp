/*
 * Fades one skid mark through its child's material and has the world remove the mark after a set
 * time.
 */
#include "bicycle/skidMarksDestroy.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace bicycle {

void skidMarksDestroy::reflect(engine::Reflector<skidMarksDestroy>& r) {
  r.field("destoryThisTime", &skidMarksDestroy::destoryThisTime)
      .field("alphaFade", &skidMarksDestroy::alphaFade)
      .field("skidMatGO", &skidMarksDestroy::skidMatGO);
}

void skidMarksDestroy::start() {
  skidMatGO = nullptr;
  for (engine::Transform* child : transform().children())
    if (child->object().name() == kMeshName) {
      skidMatGO = child->object().ref();
      break;
    }
  if (skidMatGO) renderer_ = skidMatGO->getComponent<engine::MeshRenderer>();
  if (!renderer_)
    engine::Log::warning("skidMarksDestroy on \"{}\": no child \"{}\" with a mesh; the mark does not fade",
                         object().name(), kMeshName);
  // Set even when no mesh was found, so a mark that cannot fade still goes away.
  world().destroy(object(), static_cast<float>(destoryThisTime));
}

void skidMarksDestroy::fixedUpdate() {
  engine::MeshRenderer* r = renderer_.get();
  if (!r) return;
  // From alpha 1, 0.001 a step reaches 0 after 1000 steps, which is 20 s at 50 steps a second.
  if (engine::Material* m = r->material()) m->color.a -= alphaFade;
}

}  // namespace bicycle
