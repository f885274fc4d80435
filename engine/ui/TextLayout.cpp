#include "engine/ui/TextLayout.h"

#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

namespace {

struct Line {
  std::size_t begin = 0, end = 0;  // characters [begin, end)
  float width = 0.0f;
};

float advanceOf(FontFace& face, char32_t c, char32_t previous) {
  const Glyph* g = face.glyph(c);
  if (!g) return 0.0f;
  return static_cast<float>(g->advance + (previous ? face.kerning(previous, c) : 0));
}

float widthOf(FontFace& face, std::u32string_view text, std::size_t begin, std::size_t end) {
  float w = 0.0f;
  char32_t prev = 0;
  for (std::size_t i = begin; i < end; ++i) {
    w += advanceOf(face, text[i], prev);
    prev = text[i];
  }
  return w;
}

std::vector<Line> breakLines(FontFace& face, std::u32string_view text, const TextLayoutSpec& spec) {
  std::vector<Line> lines;
  const bool wrap = spec.wrap && spec.box.x > 0.0f;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t stop = text.find(U'\n', start);
    if (stop == std::u32string_view::npos) stop = text.size();
    // One paragraph, broken into lines that fit.
    std::size_t lineStart = start;
    while (true) {
      float w = 0.0f;
      char32_t prev = 0;
      std::size_t i = lineStart, lastSpace = std::u32string_view::npos;
      for (; i < stop; ++i) {
        const float next = w + advanceOf(face, text[i], prev);
        if (wrap && next > spec.box.x && i > lineStart && text[i] != U' ') break;
        if (text[i] == U' ') lastSpace = i;
        w = next;
        prev = text[i];
      }
      if (i >= stop) {
        lines.push_back({lineStart, stop, widthOf(face, text, lineStart, stop)});
        break;
      }
      // Break at the last space when there is one on this line, else inside the word.
      std::size_t cut = (lastSpace != std::u32string_view::npos && lastSpace > lineStart) ? lastSpace : i;
      std::size_t lineEnd = cut;
      while (lineEnd > lineStart && text[lineEnd - 1] == U' ') --lineEnd;
      lines.push_back({lineStart, lineEnd, widthOf(face, text, lineStart, lineEnd)});
      lineStart = cut;
      while (lineStart < stop && text[lineStart] == U' ') ++lineStart;
      if (lineStart >= stop) break;
    }
    start = stop + 1;
  }
  return lines;
}

}  // namespace

Rect atlasUv(const AtlasSlot& slot, int atlasSize) {
  const float s = static_cast<float>(atlasSize);
  return {static_cast<float>(slot.x) / s, static_cast<float>(slot.y + slot.height) / s,
          static_cast<float>(slot.width) / s, -static_cast<float>(slot.height) / s};
}

TextLayoutResult layoutText(FontFace& face, std::u32string_view text, const TextLayoutSpec& spec) {
  TextLayoutResult out;
  if (text.empty()) return out;
  const std::vector<Line> lines = breakLines(face, text, spec);
  const float lineHeight = static_cast<float>(face.lineHeight()) * (spec.lineSpacing > 0.0f ? spec.lineSpacing : 1.0f);
  const float total = static_cast<float>(face.ascent() + face.descent()) + lineHeight * static_cast<float>(lines.size() - 1);
  const Vec2 frac = anchorFraction(spec.alignment);
  // From the box's top down to the first line's top.
  const float topGap = (spec.box.y - total) * (1.0f - frac.y);
  float widest = 0.0f;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    widest = std::max(widest, line.width);
    const float baseline =
        std::round(spec.box.y - topGap - static_cast<float>(face.ascent()) - lineHeight * static_cast<float>(li));
    float pen = std::round((spec.box.x - line.width) * frac.x);
    char32_t prev = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = text[i];
      const Glyph* g = face.glyph(c);
      if (!g) continue;
      if (prev) pen += static_cast<float>(face.kerning(prev, c));
      if (g->drawn) {
        const Rect quad{pen + static_cast<float>(g->left), baseline + static_cast<float>(g->top - g->slot.height),
                        static_cast<float>(g->slot.width), static_cast<float>(g->slot.height)};
        out.glyphs.push_back({quad, g->slot});
      }
      pen += static_cast<float>(g->advance);
      prev = c;
    }
  }
  out.lines = static_cast<int>(lines.size());
  out.size = {widest, total};
  return out;
}

}  // namespace engine
