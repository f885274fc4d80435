/*
 * Builds RGBA pictures from a plain fill, encoded image bytes, a file or raw memory rows, and
 * reads and writes single pixels. Storage runs bottom row first, so both importers turn top-down
 * input over on the way in. A file goes through the same decoding as bytes in memory. Input that
 * fails a check is logged and gives null, so callers must test the result.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::uint8_t toByte(float v) {
  // Clamping first keeps out-of-range colours from wrapping in the byte; rounding takes 0.5 to
  // 127.5 and so to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel; the buffer is sized from the clamped
// members, which are declared before it.
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  // The fill's bytes once, not once a pixel: pictures drawn in code start from a fill.
  const std::uint8_t bytes[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
  for (std::size_t i = 0; i < rgba_.size(); i += 4)
    std::copy_n(bytes, 4, rgba_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::shared_ptr<Texture> Texture::fromPng(std::span<const std::uint8_t> bytes, std::string name) {
  // Refuse pictures a phone could not hold rather than trying to allocate them.
  constexpr int kLargest = 8192;
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so an oversized picture is refused before its pixels are decoded. The
  // length check protects the cast to int.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
      !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) || w <= 0 ||
      h <= 0 || w > kLargest || h > kLargest) {
    Log::error("Texture \"{}\" is not a readable picture ({} bytes)", name, bytes.size());
    return nullptr;
  }
  stbi_set_flip_vertically_on_load_thread(1);
  // The final 4 forces RGBA output whatever channels the file has, which the copy below relies on.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  // Reset before the failure check, so later decodes on this thread are not flipped either way.
  stbi_set_flip_vertically_on_load_thread(0);
  if (!pixels) {
    Log::error("Texture \"{}\" could not be decoded: {}", name, stbi_failure_reason());
    return nullptr;
  }
  auto t = std::make_shared<Texture>(w, h);
  std::copy(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, t->rgba_.begin());
  stbi_image_free(pixels);
  t->name = std::move(name);
  return t;
}

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("Texture file \"{}\" could not be opened", path.string());
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return fromPng(bytes, path.stem().string());
}

std::shared_ptr<Texture> Texture::fromRgbaRows(int width, int height, std::span<const std::uint8_t> pixels,
                                               std::size_t pitch, std::string name) {
  const std::size_t row = static_cast<std::size_t>(std::max(width, 0)) * 4;
  // The last row needs no padding: width 2, height 3 and pitch 12 need 12 * 2 + 8 = 32 bytes, not
  // 36.
  if (width <= 0 || height <= 0 || pitch < row ||
      pixels.size() < pitch * static_cast<std::size_t>(height - 1) + row) {
    Log::error("Texture \"{}\" of {}x{} pixels does not fit its {} bytes (row pitch {})", name, width, height,
               pixels.size(), pitch);
    return nullptr;
  }
  auto t = std::make_shared<Texture>(width, height);
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.data() + pitch * static_cast<std::size_t>(height - 1 - y), row,
                t->rgba_.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  t->name = std::move(name);
  return t;
}

Color Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  return Color::bytes(rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]);
}

void Texture::setPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // In a picture 4 wide, x 1 and y 2 start at byte (2 * 4 + 1) * 4 = 36. The version stays as it
  // was, so an already drawn texture still needs markChanged.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  rgba_[i] = toByte(c.r);
  rgba_[i + 1] = toByte(c.g);
  rgba_[i + 2] = toByte(c.b);
  rgba_[i + 3] = toByte(c.a);
}

}  // namespace engine
