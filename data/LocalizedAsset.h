#pragma once
// Swaps a picture for the current language's own: the texture of an interface image
// (engine::Image) or of a mesh renderer's material is replaced by the per-language texture of
// the same name, "Languages/Assets/" + code + "/" + name. Runs when created and after every
// change of language.

#include "engine/core/Component.h"

namespace data {

class LocalizedAsset : public engine::Component {
 public:
  engine::Ref<engine::Component> localizeTarget;  // an Image or a MeshRenderer

  void awake() override { LocalizeAsset(); }
  void LocalizeAsset() { LocalizeAsset(localizeTarget); }
  void LocalizeAsset(const engine::Ref<engine::Component>& target);

  static void reflect(engine::Reflector<LocalizedAsset>& r);
};

}  // namespace data
