#include "engine/ui/PictureOpacity.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

bool PictureOpacity::opaque(const std::shared_ptr<const Texture>& picture) {
  if (!picture) return false;
  // Now and then forget pictures that are gone, so a long run does not keep their entries.
  if (++lookups_ % 4096 == 0) std::erase_if(known_, [](const auto& e) { return e.second.picture.expired(); });
  Known& k = known_[picture.get()];
  if (k.picture.lock() == picture && k.version == picture->version()) return k.opaque;
  const std::vector<std::uint8_t>& rgba = picture->bytes();
  bool all = !rgba.empty();
  for (std::size_t i = 3; all && i < rgba.size(); i += 4) all = rgba[i] == 255;
  k = Known{picture, picture->version(), all};
  return all;
}

}  // namespace engine
