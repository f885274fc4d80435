/*
 * Packs rectangles on shelves in a square 8-bit texture that doubles when it runs out of room. A
 * caller takes a slot from allocate, then fills it through write before any reset voids it.
 * Growing keeps the slots' pixel coordinates but changes the side they are divided by for texture
 * coordinates; reset keeps the side and forgets the slots.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

GlyphAtlas::GlyphAtlas(int size) : size_(std::clamp(size, 64, kMaxSize)) {
  pixels_.assign(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_), 0);
}

std::optional<AtlasSlot> GlyphAtlas::allocate(int width, int height, bool mayGrow) {
  const int w = width + 1, h = height + 1;
  if (width <= 0 || height <= 0 || w > kMaxSize || h > kMaxSize) return std::nullopt;
  for (;;) {
    const bool nextShelf = cursorX_ + w > size_;
    // Refused before any cursor moves, so a failed try without growth leaves the open shelf usable
    // for smaller glyphs.
    if (!mayGrow && (w > size_ || (nextShelf ? shelfY_ + shelfHeight_ : shelfY_) + h > size_))
      return std::nullopt;
    if (nextShelf) {
      // In a 64-pixel atlas a 20×10 glyph takes a 21×11 cell, so three fill a shelf (63) and the
      // fourth starts the next at y = 11.
      shelfY_ += shelfHeight_;
      shelfHeight_ = 0;
      cursorX_ = 0;
    }
    if (w <= size_ && shelfY_ + h <= size_) break;
    if (!grow()) return std::nullopt;
  }
  AtlasSlot slot{cursorX_, shelfY_, width, height};
  cursorX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return slot;
}

bool GlyphAtlas::grow() {
  if (size_ >= kMaxSize) return false;
  const int bigger = size_ * 2;
  std::vector<std::uint8_t> next(static_cast<std::size_t>(bigger) * static_cast<std::size_t>(bigger), 0);
  // Row by row, since the distance between rows changes with the side.
  for (int row = 0; row < size_; ++row)
    std::memcpy(&next[static_cast<std::size_t>(row) * static_cast<std::size_t>(bigger)],
                &pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(size_)],
                static_cast<std::size_t>(size_));
  // The shelf being filled may now run on to the new width.
  pixels_ = std::move(next);
  size_ = bigger;
  ++version_;
  return true;
}

void GlyphAtlas::write(const AtlasSlot& slot, const std::uint8_t* coverage, int pitch) {
  for (int row = 0; row < slot.height; ++row)
    std::memcpy(&pixels_[static_cast<std::size_t>(slot.y + row) * static_cast<std::size_t>(size_) +
                         static_cast<std::size_t>(slot.x)],
                coverage + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(slot.width));
  ++version_;
}

void GlyphAtlas::reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfY_ = shelfHeight_ = cursorX_ = 0;
  ++version_;
  ++generation_;
}

void GlyphAtlas::toWhiteRgba(std::vector<std::uint8_t>& out, bool bottomUp) const {
  const auto side = static_cast<std::size_t>(size_);
  out.resize(side * side * 4);
  for (std::size_t y = 0; y < side; ++y) {
    const std::uint8_t* from = &pixels_[(bottomUp ? side - 1 - y : y) * side];
    std::uint8_t* to = &out[y * side * 4];
    for (std::size_t x = 0; x < side; ++x, to += 4) {
      to[0] = to[1] = to[2] = 255;
      to[3] = from[x];
    }
  }
}

}  // namespace engine
