/*
 * Replaces the picture of an interface image or a mesh renderer with the current language's copy,
 * found through the language service by the name of the texture now in use. When there is no copy,
 * or the language data is broken, the present picture stays.
 */
#include "data/LocalizedAsset.h"

#include "data/LanguageService.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

#include <typeinfo>

namespace data {
namespace {

// The per-language copy of `current`, or null when there is none.
std::shared_ptr<engine::Texture> localized(engine::Engine& engine,
                                           const std::shared_ptr<engine::Texture>& current) {
  // Without a current texture there is no name to look up, so an image or material that has none
  // is left as it is.
  if (!current) return nullptr;
  try {
    return LanguageService::of(engine).GetAsset(current->name);
  } catch (const std::exception&) {
    return nullptr;  // broken language data, already logged: the picture stays
  }
}

}  // namespace

// A null target and an unsupported type are each logged and change nothing.
void LocalizedAsset::LocalizeAsset(const engine::Ref<engine::Component>& target) {
  engine::Component* component = target.get();
  if (component == nullptr) {
    engine::Log::error("LocalizedAsset target is null");
    return;
  }
  // Exact types only: a type derived from these may draw its picture differently.
  if (typeid(*component) == typeid(engine::Image)) {
    auto& image = static_cast<engine::Image&>(*component);
    if (auto texture = localized(engine(), image.sprite)) image.sprite = std::move(texture);
  } else if (typeid(*component) == typeid(engine::MeshRenderer)) {
    auto& renderer = static_cast<engine::MeshRenderer&>(*component);
    // Only the first material is handled, and it has to exist before material(0) is asked for. A
    // renderer without one is passed over with no error line.
    if (renderer.materials.empty() || !renderer.materials.front()) return;
    engine::Material* material = renderer.material(0);
    if (auto texture = localized(engine(), material->mainTexture()))
      material->setMainTexture(std::move(texture));
  } else {
    engine::Log::error("Could not localize this object type: {}", component->type().name);
  }
}

// LocalizeAsset is overloaded, so the cast is needed to pick the form without parameters, which
// works on localizeTarget.
void LocalizedAsset::reflect(engine::Reflector<LocalizedAsset>& r) {
  r.field("localizeTarget", &LocalizedAsset::localizeTarget)
      .operation("LocalizeAsset", static_cast<void (LocalizedAsset::*)()>(&LocalizedAsset::LocalizeAsset));
}

}  // namespace data
