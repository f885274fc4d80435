/*
 * Paints the interface's pictures by laying distance shapes over one another on a ShapePainter,
 * back to front, so the order of the fills decides what covers what. The functions at the end are
 * the way in: each picks a drawing, which sets up a painter of the right size, fills it and turns
 * it into a named texture with finish. Coordinates are picture pixels with y running upwards. The
 * logo takes a longer path, in which letters become strokes, strokes become placed shapes with
 * boxes, and those are merged into one distance that is painted several times. No result is kept
 * here, so a caller that wants to share a picture has to hold on to it.
 */
#include "content/scenes/UiPictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/models/Environment.h"
#include "content/scenes/ShapePainter.h"

namespace content::ui {
namespace {

using engine::Color;
using engine::Vec2;
namespace sh = shape;

constexpr Color kOutline = Color::bytes(20, 26, 44);
constexpr Color kGoldLight = Color::bytes(255, 226, 100);
constexpr Color kGoldDark = Color::bytes(226, 150, 30);

Color grey(float v, float a = 1.0f) { return {v, v, v, a}; }

Color mix(Color a, Color b, float t) {
  // Callers count on this clamp: the sky gradient passes negative shares below the horizon, and
  // the logo's gold passes shares above 1 near the letter tops.
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Points round an ellipse from `from` to `to` degrees (counter-clockwise when to > from).
std::vector<Vec2> arc(Vec2 centre, Vec2 radii, float from, float to, int steps = 14) {
  std::vector<Vec2> out;
  // Both ends are included, so 14 steps give 15 points and an arc joins exactly to the straight
  // lines before and after it. At least one step is needed, since the step count is the divisor.
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
    out.push_back(centre + Vec2(std::cos(a) * radii.x, std::sin(a) * radii.y));
  }
  return out;
}

// ---- faces ------------------------------------------------------------------------------

constexpr int kFacePixels = 96;

// Lip, rim and corner sizes are fixed pixels. The corner radius of 24 and the 8-pixel lip both fit
// inside the 30-pixel kFaceBorder, so slicing keeps them unstretched; anything made larger than
// that border would distort on wide buttons.
std::shared_ptr<engine::Texture> drawFace(Face face) {
  ShapePainter p(kFacePixels, kFacePixels);
  const float s = static_cast<float>(kFacePixels);
  const Vec2 c(s * 0.5f);
  constexpr float kRadius = 24.0f;
  switch (face) {
    case Face::Card:
      // A light rim round a slightly darker body: the tint shows as the body, the rim a shade lighter.
      p.fill(sh::box(c, c - Vec2(1.0f), kRadius), grey(1.0f));
      // The half size and the radius both shrink by 3 against the fill below, which keeps the rim
      // equally wide along the sides and round the corners.
      p.fill(sh::box(c, c - Vec2(4.0f), kRadius - 3.0f), grey(0.86f));
      break;
    case Face::Button:
    case Face::ButtonPressed: {
      // A face standing on a darker lip; pressed, the face sinks onto the lip.
      const bool down = face == Face::ButtonPressed;
      // The lip is the strip of the darker base left showing under the face. Raised, the face
      // covers y 9 to 95 over a base of 1 to 95, so 8 pixels show; pressed, it starts at 3 and
      // only 2 show.
      const float lip = down ? 2.0f : 8.0f;
      p.fill(sh::box(c, c - Vec2(1.0f), kRadius), grey(0.55f));
      // Moving the centre up by half the lip and cutting the half height by the same amount keeps
      // the top edge at 95 in both states, so only the lower edge moves on a press.
      const Vec2 faceCentre(c.x, c.y + lip * 0.5f);
      const Vec2 faceHalf(c.x - 1.0f, c.y - 1.0f - lip * 0.5f);
      const float top = down ? 0.80f : 1.0f, bottom = down ? 0.72f : 0.86f;
      p.fill(sh::box(faceCentre, faceHalf, kRadius - 1.0f),
             [&](Vec2 q) { return grey(bottom + (top - bottom) * (q.y / s)); });
      // A soft highlight along the top of a raised face.
      if (!down) p.fill(sh::box({c.x, s - 14.0f}, {c.x - 20.0f, 3.0f}, 3.0f), Color{1.0f, 1.0f, 1.0f, 0.35f});
      break;
    }
    case Face::ButtonDisabled:
      // Flat and grey whatever its tint, so it never reads as a choice.
      p.fill(sh::box(c, c - Vec2(1.0f), kRadius), grey(0.45f));
      p.fill(sh::box(c, c - Vec2(4.0f), kRadius - 3.0f), grey(0.55f));
      break;
  }
  // Indexed by the enum's value, so the names must stay in the order of Face, and a new face needs
  // a name here as well as a case above.
  static const char* const kNames[] = {"UiCard", "UiButton", "UiButtonPressed", "UiButtonDisabled"};
  return p.finish(kNames[static_cast<int>(face)]);
}

// ---- icons ------------------------------------------------------------------------------

constexpr float kLine = 6.0f;  // outline width, pixels

Distance gear() {
  Distance d = sh::circle({64, 64}, 36);
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(45.0f * static_cast<float>(i));
    const Vec2 dir(std::cos(a), std::sin(a));
    // Each tooth starts 30 pixels from the centre, inside the disc of radius 36, so the union has
    // no gap at its root and the outline runs round the whole gear as one shape.
    d = sh::unite(d, sh::segment(Vec2(64.0f) + dir * 30.0f, Vec2(64.0f) + dir * 48.0f, 9.0f));
  }
  return sh::subtract(d, sh::circle({64, 64}, 15));
}

Distance speaker() {
  // The box reaches x 46 and the cone begins at 36; the overlap makes them a single shape with no
  // outline between them.
  return sh::unite(sh::box({34, 64}, {12, 16}, 3),
                   sh::polygon({{36, 50}, {62, 26}, {62, 102}, {36, 78}}, 3.0f));
}

// All coordinates are written for a 128-pixel square centred on 64, 64. They don't scale, so a
// different kIconPixels would need the shapes redrawn.
void drawIcon(ShapePainter& p, Icon icon) {
  switch (icon) {
    case Icon::Coins: {
      // The back coin's outline is made by hand, as a dark disc 6 pixels larger under the gold
      // one. The front coin comes later and covers part of both.
      p.fill(sh::circle({70, 58}, 44 + kLine), kOutline);  // the coin behind
      p.fill(sh::circle({70, 58}, 44), kGoldDark);
      p.outlined(sh::circle({56, 72}, 44), kGoldLight, kLine, kOutline);
      p.fill(sh::ring({56, 72}, 33, 5), kGoldDark);
      p.fill(sh::box({56, 72}, {7, 18}, 4), kGoldDark);
      break;
    }
    case Icon::Diamonds: {
      const Distance gem = sh::polygon({{64, 14}, {116, 78}, {96, 106}, {32, 106}, {12, 78}}, 2.0f);
      p.outlined(gem, Color::bytes(90, 210, 250), kLine, kOutline);
      // The facets are laid over the outlined gem using its own corner points, so they must change
      // together with the polygon above.
      p.fill(sh::polygon({{32, 106}, {96, 106}, {116, 78}, {12, 78}}), Color::bytes(170, 240, 255));
      p.fill(sh::stroke({{12, 78}, {116, 78}}, 2.0f), Color::bytes(40, 140, 200));
      p.fill(sh::stroke({{44, 78}, {64, 14}, {84, 78}}, 2.0f), Color::bytes(40, 140, 200));
      p.fill(sh::stroke({{44, 78}, {54, 106}}, 2.0f), Color::bytes(40, 140, 200));
      p.fill(sh::stroke({{84, 78}, {74, 106}}, 2.0f), Color::bytes(40, 140, 200));
      break;
    }
    case Icon::Lock: {
      // The box removes everything from y 8 to 72, leaving the upper half of the ring as an arch.
      // The legs stand at x 38 and 90, which is 64 minus and plus the ring's radius of 26, and
      // reach up to 74 to overlap the arch.
      const Distance shackle = sh::subtract(sh::ring({64, 72}, 26, 12), sh::box({64, 40}, {60, 32}));
      const Distance legs = sh::unite(sh::box({38, 66}, {6, 8}), sh::box({90, 66}, {6, 8}));
      p.outlined(sh::unite(shackle, legs), Color::bytes(200, 206, 220), kLine, kOutline);
      // Painted after the shackle so that the body, whose top is at 72, hides the lower ends of
      // the legs.
      p.outlined(sh::box({64, 42}, {40, 30}, 8), kGoldLight, kLine, kOutline);
      p.fill(sh::unite(sh::circle({64, 48}, 8), sh::box({64, 34}, {4, 10}, 2)), kOutline);
      break;
    }
    case Icon::Sound:
    case Icon::SoundOff: {
      p.outlined(speaker(), Color::white(), kLine, kOutline);
      if (icon == Icon::Sound) {
        // Two waves spreading from the cone, clear of it and of each other.
        for (float r : {28.0f, 46.0f}) {
          // The box keeps only the part of the ring from x 70 onwards, right of the cone's edge at
          // 62. Its half height grows with the radius, 21 for the inner wave and 34.5 for the
          // outer, so both open at a similar angle.
          const Distance wave = sh::intersect(sh::ring({54, 64}, r, 8), sh::box({99, 64}, {29, r * 0.75f}));
          p.outlined(wave, Color::white(), kLine, kOutline);
        }
      } else {
        const Distance cross =
            sh::unite(sh::segment({78, 44}, {112, 84}, 6), sh::segment({78, 84}, {112, 44}, 6));
        p.outlined(cross, Color::bytes(240, 80, 70), kLine, kOutline);
      }
      break;
    }
    case Icon::Settings: p.outlined(gear(), Color::bytes(220, 226, 240), kLine, kOutline); break;
    case Icon::Back: {
      const Distance arrow =
          sh::unite(sh::stroke({{92, 96}, {44, 64}, {92, 32}}, 11), sh::segment({48, 64}, {108, 64}, 11));
      p.outlined(arrow, Color::white(), kLine, kOutline);
      break;
    }
    case Icon::Play:
      p.outlined(sh::polygon({{40, 22}, {40, 106}, {104, 64}}, 8.0f), Color::white(), kLine, kOutline);
      break;
    case Icon::Store: {
      // Cutting the ring between y 40 and 80 leaves the upper arch. The bag is painted next and
      // its top edge at 82 covers the cut ends.
      const Distance handle = sh::subtract(sh::ring({64, 80}, 22, 9), sh::box({64, 60}, {60, 20}));
      p.outlined(handle, Color::bytes(200, 206, 220), kLine, kOutline);
      p.outlined(sh::polygon({{22, 82}, {106, 82}, {98, 16}, {30, 16}}, 4.0f), Color::bytes(80, 190, 120),
                 kLine, kOutline);
      p.fill(sh::box({64, 46}, {22, 4}, 2), Color::bytes(40, 120, 70));
      break;
    }
    case Icon::Gift: {
      const Distance bow = sh::unite(sh::ring({48, 96}, 13, 9), sh::ring({80, 96}, 13, 9));
      p.outlined(bow, Color::bytes(250, 210, 80), kLine, kOutline);
      p.outlined(sh::box({64, 48}, {40, 32}, 5), Color::bytes(230, 70, 80), kLine, kOutline);
      p.outlined(sh::box({64, 82}, {46, 9}, 4), Color::bytes(240, 90, 100), kLine, kOutline);
      // The ribbon comes last because it runs from y 20 to 92, across both the box and the lid.
      p.fill(sh::box({64, 56}, {8, 36}), Color::bytes(250, 210, 80));
      break;
    }
    case Icon::Pointer: {
      // A wide head and a short shaft, gold with the dark outline: it reads over sky and road.
      const Distance arrow =
          sh::unite(sh::polygon({{62, 14}, {116, 64}, {62, 114}}, 4.0f), sh::box({36, 64}, {26, 17}, 4));
      p.outlined(arrow, kGoldLight, kLine, kOutline);
      break;
    }
  }
}

// ---- logo -------------------------------------------------------------------------------

// Letters as strokes in a box one unit high; each with its advance.
struct Letter {
  std::vector<std::vector<Vec2>> strokes;
  // The share of the letter height to move on by, before the gap that word adds between letters.
  float advance;
};

// Only the capitals listed here have a shape. Any other character, lower case included, becomes a
// blank 0.4 wide, so new logo text may need new letters first.
Letter letter(char c) {
  auto join = [](std::vector<Vec2> a, const std::vector<Vec2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  switch (c) {
    case 'A': return {{{{0, 0}, {0.31f, 1}, {0.62f, 0}}, {{0.12f, 0.34f}, {0.5f, 0.34f}}}, 0.74f};
    case 'B':
      // Each bowl is one continuous line: the upper arc is centred at 0.765 with radius 0.235, so
      // it starts at the top, 1, and ends at 0.53, the height where the lower bowl also closes.
      return {{join(join({{0.3f, 0.53f}, {0, 0.53f}, {0, 1}, {0.3f, 1}},
                         arc({0.3f, 0.765f}, {0.25f, 0.235f}, 90, -90)),
                    {}),
               join(join({{0, 0.53f}, {0, 0}, {0.32f, 0}}, arc({0.32f, 0.265f}, {0.27f, 0.265f}, -90, 90)),
                    {{0.3f, 0.53f}})},
              0.7f};
    // Runs counter-clockwise from 50 to 310 degrees by way of the left side, which leaves the
    // opening on the right.
    case 'C': return {{arc({0.36f, 0.5f}, {0.36f, 0.5f}, 50, 310, 20)}, 0.7f};
    case 'D':
      return {{join({{0.2f, 0}, {0, 0}, {0, 1}, {0.2f, 1}}, arc({0.2f, 0.5f}, {0.4f, 0.5f}, 90, -90, 18))},
              0.72f};
    case 'E': return {{{{0.52f, 1}, {0, 1}, {0, 0}, {0.52f, 0}}, {{0, 0.52f}, {0.42f, 0.52f}}}, 0.64f};
    case 'F': return {{{{0.52f, 1}, {0, 1}, {0, 0}}, {{0, 0.52f}, {0.42f, 0.52f}}}, 0.62f};
    case 'I': return {{{{0, 0}, {0, 1}}}, 0.22f};
    case 'L': return {{{{0, 1}, {0, 0}, {0.5f, 0}}}, 0.6f};
    case 'R':
      return {
          {join(join({{0, 0}, {0, 1}, {0.3f, 1}}, arc({0.3f, 0.75f}, {0.26f, 0.25f}, 90, -90)), {{0, 0.5f}}),
           {{0.28f, 0.5f}, {0.56f, 0}}},
          0.7f};
    case 'T': return {{{{0, 1}, {0.62f, 1}}, {{0.31f, 1}, {0.31f, 0}}}, 0.68f};
    case 'Y': return {{{{0, 1}, {0.31f, 0.5f}, {0.62f, 1}}, {{0.31f, 0.5f}, {0.31f, 0}}}, 0.7f};
    default: return {{}, 0.4f};  // a space
  }
}

// A word's strokes placed at `origin` (its baseline's left end, pixels), `height` pixels high,
// leaning forward by `lean`; returns the word's box (min, max) in `lo`, `hi`.
struct Stroke {
  Distance shape;
  // Used to skip strokes far from a point. Whoever tests against it must add the weight, as
  // strokesShape does.
  Vec2 lo, hi;  // its line's box, pixels, without its weight
  float weight;
};

std::vector<Stroke> word(const std::string& text, Vec2 origin, float height, float weight, float lean,
                         Vec2& lo, Vec2& hi) {
  std::vector<Stroke> out;
  float x = origin.x;
  // The box starts inside out so the first point sets both corners. Text without any strokes
  // leaves it that way, so it is only meaningful once a letter has been drawn.
  lo = Vec2(1e9f);
  hi = Vec2(-1e9f);
  for (char c : text) {
    const Letter l = letter(c);
    for (const auto& s : l.strokes) {
      if (s.empty()) continue;
      std::vector<Vec2> pts;
      Vec2 slo(1e9f), shi(-1e9f);
      for (Vec2 q : s) {
        // The lean shifts a point sideways in proportion to its height above the baseline: with
        // 0.14 at 170 pixels, the foot of a letter stays put and its top moves 23.8 pixels to the
        // right.
        const Vec2 px(x + (q.x + q.y * lean) * height, origin.y + q.y * height);
        pts.push_back(px);
        slo = glm::min(slo, px);
        shi = glm::max(shi, px);
      }
      lo = glm::min(lo, slo);
      hi = glm::max(hi, shi);
      out.push_back({sh::stroke(pts, weight), slo, shi, weight});
    }
    // The gap of 0.16 is repeated in wordWidth; the two must stay equal or centred words drift off
    // centre.
    x += (l.advance + 0.16f) * height;
  }
  return out;
}

// The width of a word in pixels at `height`, without its last gap.
float wordWidth(const std::string& text, float height) {
  float w = 0.0f;
  for (char c : text) w += (letter(c).advance + 0.16f) * height;
  // For "BICYCLE" the advances sum to 4.26 and the six gaps to 0.96, so at 170 pixels the width is
  // 5.22 * 170 = 887.4. The lean is not counted. Empty text gives a small negative width.
  return w - 0.16f * height;
}

// The union of a word's strokes grown by `grow`; each stroke is measured only near its own box,
// so the long logo is quick to draw.
Distance strokesShape(const std::vector<Stroke>& strokes, float grow, Vec2 offset = {0, 0}) {
  // The strokes are captured by reference, so the vector must outlive the returned shape. The
  // offset and grow are copied.
  return [&strokes, grow, offset](Vec2 q) {
    // Taking the offset off the sample point moves the drawn shape by plus the offset.
    const Vec2 at = q - offset;
    float d = 1e9f;
    for (const auto& s : strokes) {
      // The 2 extra pixels keep the distance true just outside the edge, where smoothing needs it.
      // Farther out a stroke is skipped and the result may be far too large, so this shape is only
      // good for filling near its edge, not for measuring.
      const float reach = s.weight + grow + 2.0f;
      if (at.x < s.lo.x - reach || at.x > s.hi.x + reach || at.y < s.lo.y - reach || at.y > s.hi.y + reach)
        continue;
      d = std::min(d, s.shape(at));
    }
    return d - grow;
  };
}

void paintStrokes(ShapePainter& p, const std::vector<Stroke>& strokes, Vec2 lo, Vec2 hi, float grow,
                  Color color, Vec2 offset = {0, 0}) {
  // The box from word leaves out the stroke weight, so the 40 pixels must cover it and the soft
  // edge; the heaviest strokes here weigh 20. A box that is too tight would cut the letters off.
  const float pad = grow + 40.0f;
  p.fillWithin(strokesShape(strokes, grow, offset), color, lo + offset - Vec2(pad), hi + offset + Vec2(pad));
}

std::shared_ptr<engine::Texture> drawLogo() {
  const int w = static_cast<int>(kLogoPixels.x), h = static_cast<int>(kLogoPixels.y);
  ShapePainter p(w, h);
  const float cx = kLogoPixels.x * 0.5f;

  // The ribbon under the name, with folded ends.
  const float ribbonY = 92.0f, ribbonH = 64.0f;
  // The tails are painted before the band, so the band, from x 182 to 842, covers their inner
  // parts. They sit 18 pixels lower than it, which gives the folded look.
  for (float side : {-1.0f, 1.0f}) {
    const float x = cx + side * 330.0f;
    p.outlined(sh::polygon({{x - 70, ribbonY - ribbonH * 0.5f - 18},
                            {x + 70, ribbonY - ribbonH * 0.5f - 18},
                            {x + 70 + side * 0, ribbonY + ribbonH * 0.5f - 18},
                            {x - 70, ribbonY + ribbonH * 0.5f - 18}}),
               Color::bytes(150, 30, 40), 6.0f, kOutline);
    // Multiplying by side mirrors the point: the left one has its tip at x 92 and its base at 122,
    // the right one its tip at 932 and its base at 902.
    const float tip = cx + side * 420.0f;
    p.fill(sh::polygon({{tip, ribbonY - 18},
                        {tip - side * 30, ribbonY - ribbonH * 0.5f - 18},
                        {tip - side * 30, ribbonY + ribbonH * 0.5f - 18}}),
           Color::bytes(150, 30, 40));
  }
  p.outlined(sh::box({cx, ribbonY}, {330, ribbonH * 0.5f}, 6), Color::bytes(220, 50, 55), 6.0f, kOutline);
  p.fill(sh::box({cx, ribbonY + ribbonH * 0.5f - 9}, {322, 4}, 2), Color{1, 1, 1, 0.25f});

  // "TRAFFIC RIDE" in white on the ribbon.
  {
    const float height = 38.0f;
    const std::string text = "TRAFFIC RIDE";
    Vec2 lo, hi;
    // Half the letter height below the ribbon's middle puts the baseline at 73, so the text is
    // centred vertically. The 4 pixels to the left make up for the lean, which wordWidth leaves
    // out.
    const auto strokes = word(text, {cx - wordWidth(text, height) * 0.5f - 4.0f, ribbonY - height * 0.5f},
                              height, 5.0f, 0.12f, lo, hi);
    paintStrokes(p, strokes, lo, hi, 0.0f, Color::white());
  }

  // "BICYCLE" in big gold letters: a drop shadow, a dark outline, a gold body lit from above.
  {
    const float height = 170.0f;
    const std::string text = "BICYCLE";
    const float baseline = 170.0f;
    Vec2 lo, hi;
    const auto strokes =
        word(text, {cx - wordWidth(text, height) * 0.5f - 16.0f, baseline}, height, 20.0f, 0.14f, lo, hi);
    // The three layers share one list of strokes and differ in grow: the shadow is widest and
    // shifted right and down, the outline extends 12 pixels beyond the body, and the body goes on
    // top. Another order would bury the gold.
    paintStrokes(p, strokes, lo, hi, 14.0f, Color{0.0f, 0.0f, 0.05f, 0.45f}, {8.0f, -10.0f});
    paintStrokes(p, strokes, lo, hi, 12.0f, kOutline);
    const Distance body = strokesShape(strokes, 0.0f);
    // The letters' top edge, y 340. The shine below is a band from y 298 to 342, cut to the body
    // shrunk by 10 pixels so that it never touches the letters' edges.
    const float top = baseline + height;
    // The factor 1.2 brings the lightest gold in at five sixths of the height, about y 312; mix
    // holds it steady above that and keeps the dark gold below the baseline.
    p.fillWithin(
        body, [&](Vec2 q) { return mix(kGoldDark, kGoldLight, (q.y - baseline) / height * 1.2f); },
        lo - Vec2(40.0f), hi + Vec2(40.0f));
    // A thin shine along the upper half of each letter.
    p.fillWithin(sh::intersect(sh::grow(body, -10.0f), sh::box({cx, top - 20}, {500, 22})),
                 Color{1, 1, 1, 0.35f}, {lo.x - 30.0f, top - 50}, {hi.x + 30.0f, top + 10});
  }
  return p.finish("Logo");
}

// ---- garage pictures --------------------------------------------------------------------

constexpr int kThumbW = static_cast<int>(kThumbnailPixels.x), kThumbH = static_cast<int>(kThumbnailPixels.y);
constexpr float kHorizon = 54.0f;  // pixels from the bottom

void skyAndGround(ShapePainter& p, Color top, Color horizon, Color ground) {
  // The sky is filled over the whole picture, and its gradient runs over the 58 pixels from the
  // horizon at 54 to the top at 112. The ground then covers the part below.
  p.fill(sh::box({kThumbW * 0.5f, kThumbH * 0.5f}, {kThumbW * 0.5f, kThumbH * 0.5f}),
         [&](Vec2 q) { return mix(horizon, top, (q.y - kHorizon) / (kThumbH - kHorizon)); });
  p.fill(sh::box({kThumbW * 0.5f, kHorizon * 0.5f}, {kThumbW * 0.5f, kHorizon * 0.5f}), ground);
}

// The road running away to the horizon, its lane line dashed.
void road(ShapePainter& p, Color asphalt, Color kerb) {
  const float cx = kThumbW * 0.5f;
  // The verge is a slightly wider road under the asphalt: 8 pixels show on each side at the bottom
  // and 1 at the horizon, so it narrows with distance.
  p.fill(sh::polygon({{cx - 72, 0}, {cx + 72, 0}, {cx + 6, kHorizon}, {cx - 6, kHorizon}}), kerb);
  p.fill(sh::polygon({{cx - 64, 0}, {cx + 64, 0}, {cx + 5, kHorizon}, {cx - 5, kHorizon}}), asphalt);
  for (float y0 : {4.0f, 24.0f, 40.0f}) {
    // Each dash covers 35 percent of what is left up to the horizon, so dashes shorten with
    // distance: 4 to 21.5, 24 to 34.5, then 40 to 44.9. Their weight shrinks too, from about 2.35
    // to about 1.
    const float y1 = y0 + (kHorizon - y0) * 0.35f;
    p.fill(sh::segment({cx, y0}, {cx, y1}, 2.0f * (1.0f - y0 / kHorizon) + 0.5f), Color::white());
  }
}

std::shared_ptr<engine::Texture> drawEnvironment(int index) {
  const auto looks = environmentLooks();
  // An index below 0 takes the first look and one above 2 the third, so there must be at least
  // three looks. The reference points into the local above, which has to live as long as it is
  // used.
  const EnvironmentLook& look = looks[static_cast<std::size_t>(std::clamp(index, 0, 2))];
  ShapePainter p(kThumbW, kThumbH);
  skyAndGround(p, look.sky.sky, look.sky.horizon, look.road.outerColor);
  switch (look.kind) {
    case EnvironmentKind::City: {
      // A skyline of blocks with lit windows.
      const float xs[] = {8, 34, 58, 128, 150, 174};
      const float hs[] = {40, 26, 48, 44, 30, 52};
      const Color paints[] = {Color::bytes(150, 160, 180), Color::bytes(200, 170, 140),
                              Color::bytes(120, 140, 170), Color::bytes(190, 150, 130),
                              Color::bytes(160, 170, 190), Color::bytes(130, 130, 160)};
      for (int i = 0; i < 6; ++i) {
        p.fill(sh::box({xs[i], kHorizon + hs[i] * 0.5f}, {11, hs[i] * 0.5f}), paints[i]);
        // Rows start 6 pixels above the ground and stop short of the roof: a block 26 high has its
        // limit at y 76, so it gets rows at 60 and 69.
        for (float y = kHorizon + 6; y < kHorizon + hs[i] - 4; y += 9)
          for (float dx : {-5.0f, 5.0f})
            p.fill(sh::box({xs[i] + dx, y}, {2, 2.5f}), Color::bytes(255, 230, 150));
      }
      break;
    }
    case EnvironmentKind::Countryside:
      // Both hills are circles centred below the horizon, with tops at y 84. Their lower parts
      // spill over the ground, and the road painted afterwards covers the middle.
      p.fill(sh::circle({30, kHorizon - 40}, 70), Color::bytes(110, 170, 90));
      p.fill(sh::circle({170, kHorizon - 60}, 90), Color::bytes(96, 156, 80));
      for (float x : {24.0f, 44.0f, 150.0f, 172.0f}) {
        p.fill(sh::box({x, kHorizon + 8}, {2, 8}), Color::bytes(100, 70, 40));
        p.fill(sh::circle({x, kHorizon + 20}, 9), Color::bytes(60, 130, 60));
      }
      break;
    case EnvironmentKind::SnowyMountain:
      for (auto [x, top] : {std::pair{40.0f, 50.0f}, std::pair{150.0f, 56.0f}, std::pair{96.0f, 40.0f}}) {
        p.fill(sh::polygon({{x - 60, kHorizon}, {x, kHorizon + top}, {x + 60, kHorizon}}),
               Color::bytes(120, 130, 160));
        // The cap begins at 70 percent of the height, where the slope is 60 * 0.3 = 18 pixels to
        // each side, so its corners lie exactly on the mountain's edges. Change the 0.7, the 18 or
        // the 60 alone and the snow no longer fits.
        p.fill(sh::polygon(
                   {{x - 18, kHorizon + top * 0.7f}, {x, kHorizon + top}, {x + 18, kHorizon + top * 0.7f}}),
               Color::white());
      }
      for (float x : {20.0f, 40.0f, 156.0f, 176.0f})
        p.fill(sh::polygon({{x - 8, kHorizon + 2}, {x, kHorizon + 26}, {x + 8, kHorizon + 2}}),
               Color::bytes(40, 90, 70));
      break;
  }
  // Drawn after the scenery so that hills and mountain feet never lie across the road.
  road(p, look.road.asphalt, look.road.vergeColor);
  return p.finish("Environment" + std::to_string(index));
}

Distance cloud(Vec2 at, float size) {
  // All four parts reach down to exactly one size below the centre, which gives the cloud a level
  // base: at size 18 and y 84 that base is at 66.
  return sh::unite(sh::unite(sh::circle(at, size), sh::circle(at + Vec2(-size, -size * 0.3f), size * 0.7f)),
                   sh::unite(sh::circle(at + Vec2(size, -size * 0.35f), size * 0.65f),
                             sh::box(at + Vec2(0, -size * 0.55f), {size * 1.5f, size * 0.45f}, size * 0.4f)));
}

std::shared_ptr<engine::Texture> drawWeather(int index) {
  ShapePainter p(kThumbW, kThumbH);
  // Keeps the index within the four-entry colour tables below, so a negative one draws weather 0
  // and one above 3 draws weather 3.
  const int w = std::clamp(index, 0, 3);
  const Color skies[] = {Color::bytes(80, 160, 240), Color::bytes(170, 180, 190), Color::bytes(70, 84, 110),
                         Color::bytes(140, 160, 190)};
  const Color horizons[] = {Color::bytes(200, 230, 250), Color::bytes(215, 220, 225),
                            Color::bytes(110, 120, 140), Color::bytes(220, 230, 240)};
  const Color grounds[] = {Color::bytes(110, 170, 90), Color::bytes(130, 150, 130), Color::bytes(70, 100, 70),
                           Color::bytes(240, 244, 250)};
  skyAndGround(p, skies[w], horizons[w], grounds[w]);
  road(p, Color::bytes(66, 68, 74), Color::bytes(180, 180, 180));
  const Vec2 sky(kThumbW * 0.5f, 84.0f);
  switch (w) {
    case 0:
      for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        const Vec2 d(std::cos(a), std::sin(a));
        // Rays start 22 pixels from the centre while the disc has radius 16, which leaves a ring
        // of sky between them.
        p.fill(sh::segment(sky + d * 22.0f, sky + d * 30.0f, 2.5f), Color::bytes(255, 220, 80));
      }
      p.fill(sh::circle(sky, 16), Color::bytes(255, 214, 70));
      break;
    case 1:
      // The bands are 10 pixels wider than the picture on each side, so their rounded ends fall
      // outside it. They come after the road, and being partly clear they veil it as well.
      for (float y : {30.0f, 48.0f, 66.0f, 84.0f})
        p.fill(sh::box({kThumbW * 0.5f, y}, {kThumbW * 0.5f + 10, 5}, 5), Color{1, 1, 1, 0.45f});
      break;
    case 2:
      for (int i = 0; i < 14; ++i) {
        // Multiplying and taking the remainder scatters the drops without random numbers, so the
        // picture comes out the same every time. Drop 1 starts at x 83, y 53 and drop 3 at x 49, y
        // 19.
        const float x = 30.0f + static_cast<float>((i * 53) % 140),
                    y = 16.0f + static_cast<float>((i * 37) % 54);
        p.fill(sh::segment({x, y}, {x - 4, y - 12}, 1.4f), Color::bytes(170, 200, 255));
      }
      // Painted over the rain, so drops that begin above the cloud's base at y 66 seem to fall out
      // of it.
      p.fill(cloud(sky, 18), Color::bytes(150, 160, 180));
      // The bolt starts at y 74, inside the cloud, and ends at 36, so it must be painted after the
      // cloud to show its upper part.
      p.fill(sh::polygon({{sky.x + 4, sky.y - 10},
                          {sky.x - 6, sky.y - 30},
                          {sky.x + 2, sky.y - 30},
                          {sky.x - 6, sky.y - 48},
                          {sky.x + 12, sky.y - 24},
                          {sky.x + 4, sky.y - 24}}),
             Color::bytes(255, 230, 90));
      break;
    // After the clamp only 3 gets here. Flakes are scattered in the same repeatable way as the
    // rain, with x from 14 to 177 and y from 12 to 67.
    default:
      p.fill(cloud(sky, 18), Color::bytes(235, 240, 250));
      for (int i = 0; i < 16; ++i) {
        const float x = 14.0f + static_cast<float>((i * 61) % 164),
                    y = 12.0f + static_cast<float>((i * 29) % 56);
        p.fill(sh::circle({x, y}, 2.6f), Color::white());
      }
      break;
  }
  return p.finish("Weather" + std::to_string(w));
}

}  // namespace

std::shared_ptr<engine::Texture> facePicture(Face face) { return drawFace(face); }

std::shared_ptr<engine::Texture> iconPicture(Icon icon) {
  ShapePainter p(kIconPixels, kIconPixels);
  drawIcon(p, icon);
  // In the order of Icon, whose value is the index; adding or moving an icon means changing this
  // list to match.
  static const char* const kNames[] = {"IconCoins",    "IconDiamonds", "IconLock",   "IconSound",
                                       "IconSoundOff", "IconSettings", "IconBack",   "IconPlay",
                                       "IconStore",    "IconGift",     "IconPointer"};
  return p.finish(kNames[static_cast<int>(icon)]);
}

std::shared_ptr<engine::Texture> logoPicture() { return drawLogo(); }
std::shared_ptr<engine::Texture> environmentPicture(int environment) { return drawEnvironment(environment); }
std::shared_ptr<engine::Texture> weatherPicture(int weather) { return drawWeather(weather); }

}  // namespace content::ui
