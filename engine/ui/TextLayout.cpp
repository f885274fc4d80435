/*
 * Turns text into positioned glyph quads. layoutText has breakLines cut the text into character
 * ranges, asks visualRuns for the on-screen order of each range, then walks a pen along those
 * runs. A simple run places its characters one by one, a shaped run one picture for the whole
 * stretch. The quads carry atlas slots, so a result is good only for the atlas generation it was
 * made under, which LaidOutText checks before reuse.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {

namespace {

struct Line {
  std::size_t begin = 0, end = 0;  // characters [begin, end)
  float width = 0.0f;
};

// Kerning belongs to a pair and is counted with its later character; a previous of 0 marks the
// start of a stretch and adds none. A character without a glyph takes no room.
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

// Gives at least one line even for empty text, so layoutText can subtract one from the count. A
// newline at the end opens an empty last line, because start may equal the text's size: "a\n"
// gives [0,1) and [2,2).
std::vector<Line> breakLines(FontFace& face, std::u32string_view text, const TextLayoutOptions& options) {
  std::vector<Line> lines;
  const bool wrap = options.wrap && options.box.x > 0.0f;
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
        // The first character is taken even when it is too wide, or the line would never advance.
        // A space does not cause a break and may hang past the edge. With characters 10 pixels
        // wide in a box of 50, "aaa bbb" stops at the second b (60 pixels) and is cut at index 3,
        // giving [0,3) and [4,7).
        if (wrap && next > options.box.x && i > lineStart && text[i] != U' ') break;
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
      // Spaces around the cut go to neither line, so they do not push a centred or right-aligned
      // line off its place.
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

// A stretch of a line drawn one way: simple glyphs, or one shaped picture.
struct Run {
  std::size_t begin = 0, end = 0;
  bool shaped = false;
  Script script;
};

// The line's runs in the order they stand on screen, from the left. Right-to-left letters
// (and the spaces and punctuation between them) form runs shaped right to left; in a line that
// starts right to left, the runs stand in reverse order, so numbers and Latin words inside an
// Arabic sentence still read left to right.
void visualRuns(std::u32string_view text, std::size_t b, std::size_t e, std::vector<Run>& runs) {
  runs.clear();
  bool plain = true;
  for (std::size_t i = b; i < e && plain; ++i)
    plain =
        scriptOf(text[i]).kind != ScriptKind::ShapedRtl && scriptOf(text[i]).kind != ScriptKind::ShapedLtr;
  // Without shaped letters the logical order is already the screen order. An empty line gives no
  // run, yet layoutText still counts its height.
  if (plain) {
    if (e > b) runs.push_back({b, e, false, {}});
    return;
  }
  // Direction of each character: 1 right to left, 0 left to right, -1 not yet known.
  std::vector<int> dir(e - b);
  int paragraph = -1;
  for (std::size_t i = b; i < e; ++i) {
    const ScriptKind k = scriptOf(text[i]).kind;
    dir[i - b] = k == ScriptKind::Neutral ? -1 : k == ScriptKind::ShapedRtl ? 1 : 0;
    if (paragraph < 0 && dir[i - b] >= 0) paragraph = dir[i - b];
  }
  if (paragraph < 0) paragraph = 0;
  // Neutrals between two runs of one direction take it; others take the line's direction.
  for (std::size_t i = 0; i < dir.size();) {
    if (dir[i] >= 0) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < dir.size() && dir[j] < 0) ++j;
    // The character before is already resolved, as the loop goes left to right. Two right-to-left
    // letters, a space and two left-to-right letters start as 1 1 -1 0 0; the space lies between
    // different directions and takes the line's, giving 1 1 1 0 0.
    const int before = i > 0 ? dir[i - 1] : paragraph;
    const int after = j < dir.size() ? dir[j] : paragraph;
    for (std::size_t k = i; k < j; ++k) dir[k] = before == after ? before : paragraph;
    i = j;
  }
  for (std::size_t i = b; i < e;) {
    const int d = dir[i - b];
    const Script first = scriptOf(text[i]);
    const bool shaped = d == 1 || first.kind == ScriptKind::ShapedLtr;
    Run run{i, i + 1, shaped, first};
    std::size_t j = i + 1;
    for (; j < e && dir[j - b] == d; ++j) {
      const Script sj = scriptOf(text[j]);
      // Left-to-right text is split further where shaped and simple letters meet, since they are
      // drawn differently; neutrals stay with the run they follow.
      if (d == 0 && sj.kind != ScriptKind::Neutral && (sj.kind == ScriptKind::ShapedLtr) != shaped) break;
      // A run may open with a space or punctuation, so its script comes from the first letter that
      // has one.
      if (run.script.kind == ScriptKind::Neutral && sj.kind != ScriptKind::Neutral) run.script = sj;
    }
    run.end = j;
    runs.push_back(run);
    i = j;
  }
  // Only the order of the runs turns round; each keeps its character range in logical order, which
  // the shaper is given as it stands.
  if (paragraph == 1) std::reverse(runs.begin(), runs.end());
}

// Must measure as layoutText draws, or aligned lines would be off: a shaped run counts by its
// picture's advance, and one that cannot be shaped counts as 0 and is skipped there too.
float runWidth(FontFace& face, std::u32string_view text, const Run& run) {
  if (!run.shaped) return widthOf(face, text, run.begin, run.end);
  const Glyph* g = face.shapedRun(text.substr(run.begin, run.end - run.begin), run.script);
  return g ? static_cast<float>(g->advance) : 0.0f;
}

}  // namespace

// The height is negative to flip the picture: a slot at y 10, 20 high, in an atlas of 100 starts
// at 0.3 and runs by -0.2 to 0.1.
Rect atlasUv(const AtlasSlot& slot, int atlasSize) {
  const float s = static_cast<float>(atlasSize);
  return {static_cast<float>(slot.x) / s, static_cast<float>(slot.y + slot.height) / s,
          static_cast<float>(slot.width) / s, -static_cast<float>(slot.height) / s};
}

TextLayoutResult layoutText(FontFace& face, std::u32string_view text, const TextLayoutOptions& options) {
  TextLayoutResult out;
  if (text.empty()) return out;
  const std::vector<Line> lines = breakLines(face, text, options);
  const float lineHeight =
      static_cast<float>(face.lineHeight()) * (options.lineSpacing > 0.0f ? options.lineSpacing : 1.0f);
  // Line spacing counts only between lines: ascent 12, descent 4, line height 20 and three lines
  // make 56.
  const float total =
      static_cast<float>(face.ascent() + face.descent()) + lineHeight * static_cast<float>(lines.size() - 1);
  const Vec2 frac = anchorFraction(options.alignment);
  // From the box's top down to the first line's top.
  const float topGap = (options.box.y - total) * (1.0f - frac.y);
  float widest = 0.0f;
  std::vector<Run> runs;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    visualRuns(text, line.begin, line.end, runs);
    float lineWidth = 0.0f;
    for (const Run& r : runs) lineWidth += runWidth(face, text, r);
    widest = std::max(widest, lineWidth);
    // Rounded for each line, so a fractional line height does not add up rounding errors. In a box
    // 100 high, aligned to the top, the numbers above give baselines 88, 68 and 48.
    const float baseline = std::round(options.box.y - topGap - static_cast<float>(face.ascent()) -
                                      lineHeight * static_cast<float>(li));
    // A whole-pixel start keeps the quads on whole pixels, which Text::makeWhole relies on when it
    // turns their offsets into integers.
    float pen = std::round((options.box.x - lineWidth) * frac.x);
    for (const Run& run : runs) {
      if (run.shaped) {
        const Glyph* g = face.shapedRun(text.substr(run.begin, run.end - run.begin), run.script);
        if (!g) continue;
        if (g->drawn) {
          const Rect quad{pen + static_cast<float>(g->left),
                          baseline + static_cast<float>(g->top - g->slot.height),
                          static_cast<float>(g->slot.width), static_cast<float>(g->slot.height)};
          out.glyphs.push_back({quad, g->slot});
        }
        pen += static_cast<float>(g->advance);
        continue;
      }
      // Kerning starts afresh in each run, just as widthOf measured it.
      char32_t prev = 0;
      for (std::size_t i = run.begin; i < run.end; ++i) {
        const char32_t c = text[i];
        const Glyph* g = face.glyph(c);
        if (!g) continue;
        if (prev) pen += static_cast<float>(face.kerning(prev, c));
        if (g->drawn) {
          const Rect quad{pen + static_cast<float>(g->left),
                          baseline + static_cast<float>(g->top - g->slot.height),
                          static_cast<float>(g->slot.width), static_cast<float>(g->slot.height)};
          out.glyphs.push_back({quad, g->slot});
        }
        // Also for glyphs with no picture, which add no quad but still take their room.
        pen += static_cast<float>(g->advance);
        prev = c;
      }
    }
  }
  out.lines = static_cast<int>(lines.size());
  out.size = {widest, total};
  return out;
}

// The generation matters even when the text is the same, because a restarted atlas may have given
// the old slots to other glyphs. A fresh cache has a null font and so never matches.
bool LaidOutText::holds(std::string_view t, const Font& f, int px, const TextLayoutOptions& o) const {
  return font == &f && pixelSize == px && options == o && generation == f.atlas().generation() && text == t;
}

}  // namespace engine
