#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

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
  Cache& c = cache_;
  if (c.font == &f && c.pixelSize == pixelSize && c.box == box && c.alignment == alignment &&
      c.wrap == wrap && c.lineSpacing == lineSpacing && c.generation == f.atlas().generation() &&
      c.text == text)
    return &c.layout;
  const std::u32string chars = decodeUtf8(text);
  TextLayoutOptions options{box, alignment, wrap, lineSpacing};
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
  c.box = box;
  c.alignment = alignment;
  c.wrap = wrap;
  c.lineSpacing = lineSpacing;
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
  const int atlasSize = f->atlas().size();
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
