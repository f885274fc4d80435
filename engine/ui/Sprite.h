#pragma once
// A picture for interface images: RGBA pixels, 8 bits a channel, rows from the bottom up.
// Loaded from PNG (or any picture stb_image reads) bytes, or made by code. The interface
// uploads it when first drawn and again after `markChanged`.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace engine {

class Sprite {
 public:
  Sprite(int width, int height, Color fill = Color::white());

  // Null (with an error logged naming `name`) when the bytes are not a readable picture.
  static std::shared_ptr<Sprite> fromBytes(std::span<const std::uint8_t> bytes, std::string name);

  std::string name;
  bool smooth = true;  // linear filtering; off for pixel art

  int width() const { return width_; }
  int height() const { return height_; }
  // x from the left, y from the bottom; outside reads transparent black, writes are ignored.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  // Alpha at a point given in 0..1 of the picture (nearest pixel), 0 outside.
  float alphaAt(Vec2 uv) const;
  const std::vector<std::uint8_t>& bytes() const { return rgba_; }

  void markChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
