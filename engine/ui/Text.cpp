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

namespace {
// Glyphs that sit next to each other on a line, and the box they cover together (pixels).
struct GlyphRun {
  std::size_t first = 0, count = 0;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void add(const Rect& q) {
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x + q.width), y1 = std::max(y1, q.y + q.height);
    ++count;
  }
};

// Runs of at most `maxWidth` pixels, so a long line packs into the atlas's shelves like a few
// short words.
std::vector<GlyphRun> glyphRuns(const std::vector<LaidGlyph>& glyphs, float maxWidth) {
  std::vector<GlyphRun> runs;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Rect& q = glyphs[i].quad;
    const bool fits = !runs.empty() && q.y < runs.back().y1 && q.y + q.height > runs.back().y0 &&
                      std::max(runs.back().x1, q.x + q.width) - std::min(runs.back().x0, q.x) <= maxWidth;
    if (!fits) runs.push_back(GlyphRun{i});
    runs.back().add(q);
  }
  return runs;
}
}  // namespace

bool Text::makeWhole(Font& f, const TextLayoutResult& layout) {
  if (layout.glyphs.size() < 2) return false;  // one glyph is one quad already
  constexpr float kPieceWidth = 256.0f;
  const std::vector<GlyphRun> runs = glyphRuns(layout.glyphs, kPieceWidth);
  if (runs.size() * 2 > layout.glyphs.size()) return false;  // would save little
  GlyphAtlas& atlas = f.atlas();
  const std::uint64_t generation = atlas.generation();
  Whole made{true, generation, {}};
  std::vector<std::uint8_t> cover;
  for (const GlyphRun& run : runs) {
    const int w = static_cast<int>(run.x1 - run.x0), h = static_cast<int>(run.y1 - run.y0);
    if (w <= 0 || h <= 0 || h > 512) return false;
    // Glyphs sit on whole pixels; where they overlap, coverage adds up as drawing one over the
    // other in the same colour would.
    cover.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (std::size_t k = run.first; k < run.first + run.count; ++k) {
      const LaidGlyph& g = layout.glyphs[k];
      const int gx = static_cast<int>(g.quad.x - run.x0);
      const int top = static_cast<int>(run.y1 - (g.quad.y + g.quad.height));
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
    // Only in room the atlas has: the glyphs themselves are what it grows for. Slots taken
    // before a later piece finds no room stay unused until the atlas starts afresh.
    const std::optional<AtlasSlot> slot = atlas.allocate(w, h, false);
    if (!slot || atlas.generation() != generation) return false;
    atlas.write(*slot, cover.data(), w);
    made.pieces.push_back({*slot, Rect{run.x0, run.y0, static_cast<float>(w), static_cast<float>(h)}});
  }
  whole_ = std::move(made);
  return true;
}

void Text::paint(UiMesh& mesh, const PaintContext& ctx) {
  const std::shared_ptr<Font>& f = font ? font : ctx.defaultFont;
  if (!f || text.empty()) return;
  const Affine2& m = ctx.toScreen;
  const float ppu = m.scaleX();
  if (ppu <= 0.0f) return;
  const int px = textPixelSize(fontSize, ppu);
  // Lay out in pixels of the size drawn, then bring the glyphs back to own units.
  const float toUnits = 1.0f / ppu;
  const Vec2 box = ctx.rect.size() / toUnits;
  const TextLayoutResult* layout = layoutFor(*f, px, Vec2(std::round(box.x), std::round(box.y)));
  if (!layout) return;
  const Color c = drawColor(ctx.alpha);
  // The box's corner moved onto the nearest pixel: the glyphs lie whole pixels from it.
  Vec2 origin{ctx.rect.x, ctx.rect.y};
  const bool onPixels = m.axisAligned() && m.a != 0.0f && m.d != 0.0f;
  if (onPixels) {
    const Vec2 corner = m.apply(origin);
    origin += Vec2{(std::round(corner.x) - corner.x) / m.a, (std::round(corner.y) - corner.y) / m.d};
  }
  auto place = [&](const Rect& q) {
    return Rect{origin.x + q.x * toUnits, origin.y + q.y * toUnits, q.width * toUnits, q.height * toUnits};
  };
  // A text that keeps changing (a clock, a counter, a pulsing caption) stays a quad per glyph:
  // its pictures would only fill the atlas.
  constexpr int kSteady = 120;
  if (whole_.made && whole_.generation != f->atlas().generation()) whole_.made = false;
  if (!whole_.made && ++steadyPaints_ == kSteady) makeWhole(*f, *layout);
  const int atlasSize = f->atlas().size();
  // The pictures only where their texels land one to one on pixels: turned or squeezed,
  // filtering across the glyphs' shared edges would soften them unlike the glyphs one by one.
  const Vec2 unit = m.applyVector({toUnits, toUnits});
  if (whole_.made && onPixels && std::fabs(unit.x - 1.0f) < 1e-4f && std::fabs(unit.y - 1.0f) < 1e-4f) {
    for (const Piece& p : whole_.pieces)
      mesh.quad(m, place(p.quad), atlasUv(p.slot, atlasSize), c, UiPaint::Glyph, nullptr, f);
    return;
  }
  for (const LaidGlyph& g : layout->glyphs)
    mesh.quad(m, place(g.quad), atlasUv(g.slot, atlasSize), c, UiPaint::Glyph, nullptr, f);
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
