#pragma once
// Whether a picture is opaque everywhere (every pixel's alpha 255), remembered per picture and
// version so a menu's icons are looked at once, not every frame. An opaque picture under an
// opaque tint hides what lies below it: the interface then draws it without blending and
// leaves out what it covers.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Texture;

class PictureOpacity {
 public:
  bool opaque(const std::shared_ptr<const Texture>& picture);

 private:
  struct Known {
    std::weak_ptr<const Texture> picture;
    std::uint64_t version = 0;
    bool opaque = false;
  };
  std::unordered_map<const Texture*, Known> known_;
  int lookups_ = 0;
};

}  // namespace engine
