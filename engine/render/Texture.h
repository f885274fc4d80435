#pragma once
// A picture for materials: RGBA pixels, 8 bits a channel, rows from the bottom up (as GL wants
// them). Loaded from PNG bytes (packed resources) or made by code (generated art, tests).
// The renderer uploads a texture when first drawn and again after `markChanged`.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  Texture(int width, int height, Color fill = Color::white());

  // Null (with an error logged naming `name`) when the bytes are not a readable picture.
  static std::shared_ptr<Texture> fromPng(std::span<const std::uint8_t> bytes, std::string name);
  static std::shared_ptr<Texture> fromFile(const std::filesystem::path& path);
  // From RGBA pixels in memory whose rows run top down, `pitch` bytes apart (a rendered text
  // surface's rows are wider than width × 4). Null, with an error, when the sizes do not fit.
  static std::shared_ptr<Texture> fromRgbaRows(int width, int height, std::span<const std::uint8_t> pixels,
                                               std::size_t pitch, std::string name);

  std::string name;
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
  // False: always sampled at its smoothest whatever the quality level (glyphs, whose small
  // letters break up without mipmaps).
  bool followsQuality = true;

  int width() const { return width_; }
  int height() const { return height_; }
  // x from the left, y from the bottom; out-of-range reads give transparent black and writes
  // are ignored.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  const std::vector<std::uint8_t>& bytes() const { return rgba_; }
  // RGBA rows from the bottom up, for filling in bulk; call markChanged after editing a
  // texture that was already drawn.
  std::vector<std::uint8_t>& mutableBytes() { return rgba_; }

  void markChanged() { ++version_; }
  std::uint64_t version() const { return version_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> rgba_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
