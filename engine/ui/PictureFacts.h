#pragma once
// What the interface needs to know of a picture's pixels, looked at once per picture and
// version (not every frame): whether every pixel is fully opaque, and whether all pixels are
// one colour. An opaque picture under an opaque tint hides what lies below it, so it draws
// without blending and what it covers is left out; a one-colour picture draws as a plain
// rectangle of that colour, with no texture to read.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Texture;

struct PictureFact {
  bool opaque = false;   // every pixel's alpha is 255
  bool uniform = false;  // every pixel is `rgba`
  std::uint8_t rgba[4] = {0, 0, 0, 0};
};

class PictureFacts {
 public:
  // Nothing known (all false) for no picture.
  PictureFact of(const std::shared_ptr<const Texture>& picture);

 private:
  struct Known {
    std::weak_ptr<const Texture> picture;
    std::uint64_t version = 0;
    PictureFact fact;
  };
  std::unordered_map<const Texture*, Known> known_;
  int lookups_ = 0;
};

}  // namespace engine
