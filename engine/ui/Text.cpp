#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace engine {

int textPixelSize(int fontSize, float pixelsPerUnit) {
  const float px = static_cast<float>(fontSize) * pixelsPerUnit;
  if (!std::isfinite(px)) return 1;
  return std::clamp(static_cast<int>(std::lround(px)), 1, Font::kMaxPixelSize);
}

const TextLayoutResult* Text::layoutFor(Font& f, int pixelSize, Vec2 box) {
  FontFace* face = f.face(pixelSize);
  if (!face) return nullptr;
  LaidOutText& c = cache_;
  const TextLayoutOptions options{box, alignment, wrap, lineSpacing};
  if (c.holds(text, f, pixelSize, options)) return &c.layout;
  steadyPaints_ = 0;
  whole_.made = false;
  const std::u32string chars = decodeUtf8(text);
  std::uint64_t before = f.atlas().generation();
  c.layout = layoutText(*face, chars, options);
  // A full atlas started afresh while laying out: the slots found before that are gone.
  if (before != f.atlas().generation()) {
    before = f.atlas().generation();
    c.layout = layoutText(*face, chars, options);
    if (before != f.atlas().generation()) c.layout = {};
  }
  c.text = text;
  c.font = &f;
  c.pixelSize = pixelSize;
  c.options = options;
  c.generation = f.atlas().generation();
  return &c.layout;
}

Vec2 Text::preferredSize(Font* defaultFont, float pixelsPerUnit) {
  Font* f = font ? font.get() : defaultFont;
  if (!f || pixelsPerUnit <= 0.0f) return Vec2(0.0f);
  const int px = textPixelSize(fontSize, pixelsPerUnit);
  FontFace* face = f->face(px);
  if (!face) return Vec2(0.0f);
  const TextLayoutResult r =
      layoutText(*face, decodeUtf8(text), TextLayoutOptions{Vec2(0.0f), alignment, false, lineSpacing});
  return r.size / pixelsPerUnit;
}

bool Text::makeWhole(Font& f, const TextLayoutResult& layout) {
  if (layout.glyphs.size() < 2) return false;  // one glyph is one quad already
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const LaidGlyph& g : layout.glyphs) {
    x0 = std::min(x0, g.quad.x), y0 = std::min(y0, g.quad.y);
    x1 = std::max(x1, g.quad.x + g.quad.width), y1 = std::max(y1, g.quad.y + g.quad.height);
  }
  const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
  if (w <= 0 || h <= 0 || w * h > 512 * 512) return false;
  GlyphAtlas& atlas = f.atlas();
  const std::uint64_t generation = atlas.generation();
  // Glyphs sit on whole pixels; where they overlap, coverage adds up as drawing one over the
  // other in the same colour would.
  std::vector<std::uint8_t> cover(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  for (const LaidGlyph& g : layout.glyphs) {
    const int gx = static_cast<int>(g.quad.x - x0), top = static_cast<int>(y1 - (g.quad.y + g.quad.height));
    for (int r = 0; r < g.slot.height; ++r)
      for (int c = 0; c < g.slot.width; ++c) {
        const unsigned a =
            atlas.pixels()[static_cast<std::size_t>(g.slot.y + r) * static_cast<std::size_t>(atlas.size()) +
                           static_cast<std::size_t>(g.slot.x + c)];
        std::uint8_t& out = cover[static_cast<std::size_t>(top + r) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(gx + c)];
        out = static_cast<std::uint8_t>(out + a - (out * a + 127) / 255);
      }
  }
  // Only in room the atlas has: the glyphs themselves are what it grows for.
  const std::optional<AtlasSlot> slot = atlas.allocate(w, h, false);
  if (!slot || atlas.generation() != generation) return false;
  atlas.write(*slot, cover.data(), w);
  whole_ = Whole{true, generation, *slot, Rect{x0, y0, static_cast<float>(w), static_cast<float>(h)}};
  return true;
}

void Text::paint(UiMesh& mesh, const PaintContext& ctx) {
  const std::shared_ptr<Font>& f = font ? font : ctx.defaultFont;
  if (!f || text.empty()) return;
  const float ppu = ctx.toScreen.scaleX();
  if (ppu <= 0.0f) return;
  const int px = textPixelSize(fontSize, ppu);
  // Lay out in pixels of the size drawn, then bring the glyphs back to own units.
  const float toUnits = 1.0f / ppu;
  const Vec2 box = ctx.rect.size() / toUnits;
  const TextLayoutResult* layout = layoutFor(*f, px, Vec2(std::round(box.x), std::round(box.y)));
  if (!layout) return;
  const Color c = drawColor(ctx.alpha);
  // A text that keeps changing (a clock, a counter, a pulsing caption) stays a quad per glyph:
  // its pictures would only fill the atlas.
  constexpr int kSteady = 120;
  if (whole_.made && whole_.generation != f->atlas().generation()) whole_.made = false;
  if (!whole_.made && ++steadyPaints_ == kSteady) makeWhole(*f, *layout);
  const int atlasSize = f->atlas().size();
  if (whole_.made) {
    const Rect& q = whole_.quad;
    const Rect local{ctx.rect.x + q.x * toUnits, ctx.rect.y + q.y * toUnits, q.width * toUnits,
                     q.height * toUnits};
    // Only where its texels land on whole pixels: between pixels, filtering across the glyphs'
    // shared edges would soften them unlike the glyphs drawn one by one.
    const Vec2 corner = ctx.toScreen.apply({local.x, local.y});
    const Vec2 span = ctx.toScreen.apply({local.x + local.width, local.y + local.height}) - corner;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (ctx.toScreen.axisAligned() && whole(corner.x) && whole(corner.y) &&
        std::fabs(span.x - q.width) < 1e-3f && std::fabs(span.y - q.height) < 1e-3f) {
      mesh.quad(ctx.toScreen, local, atlasUv(whole_.slot, atlasSize), c, UiPaint::Glyph, nullptr, f);
      return;
    }
  }
  for (const LaidGlyph& g : layout->glyphs) {
    const Rect local{ctx.rect.x + g.quad.x * toUnits, ctx.rect.y + g.quad.y * toUnits, g.quad.width * toUnits,
                     g.quad.height * toUnits};
    mesh.quad(ctx.toScreen, local, atlasUv(g.slot, atlasSize), c, UiPaint::Glyph, nullptr, f);
  }
}

void Text::reflect(Reflector<Text>& r) {
  r.base<Graphic>()
      .field("text", &Text::text)
      .field("font", &Text::font)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("lineSpacing", &Text::lineSpacing);
}

}  // namespace engine
