/*
 * Stores a picture in memory as four bytes per pixel, row after row from the bottom, and reads or
 * changes it by pixel. Pictures are made with a plain fill or decoded from an image file's bytes
 * by stb_image. Colours are floats outside and bytes inside, so what is read back may differ
 * slightly from what was set. Coordinates off the picture are harmless: reads give a clear colour
 * and writes do nothing.
 */
#include "engine/ui/Sprite.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Rounds to the nearest byte, halves upwards: 0.5 becomes 127.5 and is stored as 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Sprite::Sprite(int width, int height, Color fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  // Widened before multiplying, so a large picture does not overflow int. Sizes below 1 were
  // raised to 1, so there is at least one pixel.
  rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  const std::uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  for (std::size_t i = 0; i < rgba_.size(); i += 4) std::copy(px, px + 4, rgba_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::shared_ptr<Sprite> Sprite::fromBytes(std::span<const std::uint8_t> bytes, std::string name) {
  // stb_image takes the length as an int, so longer data is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Log::error("Interface picture {}: no picture data", name);
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  // Our sprites keep rows bottom-up, as GL wants them.
  stbi_set_flip_vertically_on_load_thread(1);
  // The final 4 asks for RGBA whatever the file holds, which the copy below relies on; `channels`
  // receives the file's own count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  // Reset before the failure check, so both outcomes leave later loads on this thread unflipped.
  stbi_set_flip_vertically_on_load_thread(0);
  if (!data) {
    Log::error("Interface picture {}: not a readable picture ({})", name, stbi_failure_reason());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>(w, h);
  std::copy(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, sprite->rgba_.begin());
  stbi_image_free(data);
  sprite->name = std::move(name);
  return sprite;
}

Color Sprite::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return Color::bytes(rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]);
}

void Sprite::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  rgba_[i] = toByte(c.r);
  rgba_[i + 1] = toByte(c.g);
  rgba_[i + 2] = toByte(c.b);
  rgba_[i + 3] = toByte(c.a);
}

float Sprite::alphaAt(Vec2 uv) const {
  // Written as a negated range test so that NaN, which fails every comparison, is turned away too.
  if (!(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f)) return 0.0f;
  // At uv.x = 1 the product equals the width, one past the last column; with a width of 64, 0.5
  // gives 32 and 1 gives 63.
  const int x = std::min(static_cast<int>(uv.x * static_cast<float>(width_)), width_ - 1);
  const int y = std::min(static_cast<int>(uv.y * static_cast<float>(height_)), height_ - 1);
  return pixel(x, y).a;
}

}  // namespace engine
