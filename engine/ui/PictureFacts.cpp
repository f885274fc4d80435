#include "engine/ui/PictureFacts.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

PictureFact PictureFacts::of(const std::shared_ptr<const Texture>& picture) {
  if (!picture) return {};
  // Now and then forget pictures that are gone, so a long run does not keep their entries.
  if (++lookups_ % 4096 == 0) std::erase_if(known_, [](const auto& e) { return e.second.picture.expired(); });
  Known& k = known_[picture.get()];
  if (k.picture.lock() == picture && k.version == picture->version()) return k.fact;
  const std::vector<std::uint8_t>& rgba = picture->bytes();
  PictureFact f;
  if (rgba.size() >= 4) {
    f.opaque = f.uniform = true;
    std::memcpy(f.rgba, rgba.data(), 4);
    for (std::size_t i = 0; i + 3 < rgba.size() && (f.opaque || f.uniform); i += 4) {
      f.opaque = f.opaque && rgba[i + 3] == 255;
      f.uniform = f.uniform && std::memcmp(f.rgba, &rgba[i], 4) == 0;
    }
  }
  k = Known{picture, picture->version(), f};
  return f;
}

}  // namespace engine
