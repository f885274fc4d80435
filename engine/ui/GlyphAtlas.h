#pragma once
// The coverage pictures of a font's glyphs, packed on shelves into one 8-bit texture, so every
// text of that font draws in one batch. The atlas grows (doubling, keeping what it holds) up to
// 4096 pixels a side; when even that is full it starts afresh and `generation` moves, telling
// laid-out texts to lay themselves out again.

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct AtlasSlot {
  int x = 0, y = 0;  // pixels, top-left corner, rows from the top
  int width = 0, height = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kMaxSize = 4096;
  explicit GlyphAtlas(int size = 512);

  // Room for a glyph of this size (plus a pixel of padding), or nothing when it cannot fit
  // even after growing (or, with `mayGrow` off, without growing); then the caller may `reset`
  // and try again.
  std::optional<AtlasSlot> allocate(int width, int height, bool mayGrow = true);
  // Copies 8-bit coverage rows (top row first, `pitch` bytes apart) into a slot.
  void write(const AtlasSlot& slot, const std::uint8_t* coverage, int pitch);
  void reset();

  int size() const { return size_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // rows from the top
  std::uint64_t version() const { return version_; }                   // moves on every change
  std::uint64_t generation() const { return generation_; }             // moves when slots are forgotten
  // The atlas as RGBA: white texels whose alpha is the coverage, rows from the top or, with
  // `bottomUp`, from the bottom. `out` is resized to fit.
  void toWhiteRgba(std::vector<std::uint8_t>& out, bool bottomUp) const;

 private:
  bool grow();

  int size_;
  std::vector<std::uint8_t> pixels_;
  int shelfY_ = 0;  // top of the current shelf
  int shelfHeight_ = 0;
  int cursorX_ = 0;
  std::uint64_t version_ = 1;
  std::uint64_t generation_ = 1;
};

}  // namespace engine
