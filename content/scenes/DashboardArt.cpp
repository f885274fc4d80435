/*
 * Paints the dashboard's textures pixel by pixel and hands them out through the kit. Each public
 * function builds a key from its arguments and passes the kit a lambda that calls the matching
 * draw function. The draw functions start from a clear texture and sample at pixel centres, with y
 * growing upwards. Most work out how many pixels a sample lies inside the shape, skip it at zero
 * or less and use the first pixel of depth as alpha, which smooths the edge; the two glows use a
 * falloff instead.
 */
#include "content/scenes/DashboardArt.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace content::dash {
namespace {

using engine::Color;

constexpr float kPi = 3.14159265f;

// Sides are raised to at least 2 pixels, so the draw functions read the size back from the texture
// instead of trusting their arguments. Clamping keeps the opposite edge from bleeding in when the
// picture is filtered.
TexturePtr blank(int width, int height, const char* name) {
  auto t = std::make_shared<engine::Texture>(std::max(2, width), std::max(2, height), Color::clear());
  t->wrap = engine::TextureWrap::Clamp;
  t->name = name;
  return t;
}

// How far (pixels) a point lies inside a rounded rectangle; negative outside.
float insideRounded(float px, float py, float w, float h, float corner) {
  // dx and dy tell how far the point reaches into the strips next to the sides, and are 0 between
  // them. Both are positive only in a corner square, where the distance to the corner's circle
  // counts. With w 100, h 60 and corner 10, the point (2, 2) gives dx = dy = 8 and 10 - 11.3 =
  // -1.3, outside; (50, 3) gives 3, its distance to the nearest side.
  const float dx = std::max({corner - px, px - (w - corner), 0.0f});
  const float dy = std::max({corner - py, py - (h - corner), 0.0f});
  if (dx > 0.0f && dy > 0.0f) return corner - std::sqrt(dx * dx + dy * dy);
  return std::min({px, py, w - px, h - py});
}

TexturePtr drawRoundedPanel(int width, int height, float cornerRadius, Color fill, Color rim,
                            float rimWidth) {
  TexturePtr t = blank(width, height, "DashPanel");
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  // A radius above half the shorter side would make the corner squares overlap; at the limit the
  // short sides become half circles.
  const float corner = std::min({cornerRadius, w * 0.5f, h * 0.5f});
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      const float inside =
          insideRounded(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, w, h, corner);
      if (inside <= 0.0f) continue;
      Color c = inside < rimWidth ? rim : fill;
      // Fades the outermost pixel: a sample 0.5 inside keeps half its alpha, and from 1 pixel
      // inwards the colour is at full strength.
      c.a *= std::min(1.0f, inside);
      t->setPixel(x, y, c);
    }
  return t;
}

TexturePtr drawSoftGlow(int width, int height, Color color) {
  TexturePtr t = blank(width, height, "DashGlow");
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // Both axes run from -1 to 1 whatever the size, so the circle d = 1 becomes an ellipse that
      // touches the sides of an oblong picture.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(t->width()) * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(t->height()) * 2.0f - 1.0f;
      const float d = std::sqrt(u * u + v * v);
      if (d >= 1.0f) continue;
      // Squared so that the glow thins out gently at the rim: halfway out a quarter of the alpha
      // is left.
      const float fall = (1.0f - d) * (1.0f - d);
      t->setPixel(x, y, color.withAlpha(color.a * fall));
    }
  return t;
}

TexturePtr drawEdgeGlow(int width, int height, Color color, bool fromLeft) {
  TexturePtr t = blank(width, height, "DashEdgeGlow");
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(t->width());
      if (!fromLeft) u = 1.0f - u;
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(t->height()) * 2.0f - 1.0f;
      const float across = (1.0f - u) * (1.0f - u);
      // The fourth power keeps the middle nearly even and drops late: 0.94 at v = 0.5, but 0.34 at
      // v = 0.9.
      const float along = 1.0f - v * v * v * v;  // fades out at both ends
      t->setPixel(x, y, color.withAlpha(color.a * across * along));
    }
  return t;
}

TexturePtr drawArrowLamp(int width, int height, Color color, bool pointsLeft) {
  TexturePtr t = blank(width, height, "DashArrow");
  const float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  const float headLength = w * 0.55f;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      float px = static_cast<float>(x) + 0.5f;
      // The shape below is worked out pointing left; mirroring the sample turns it to the right.
      if (!pointsLeft) px = w - px;
      const float py = static_cast<float>(y) + 0.5f;
      const float fromMiddle = std::abs(py - h * 0.5f);
      float inside;
      if (px < headLength) {
        // The head: its half height grows from the tip.
        const float halfHeight = h * 0.5f * px / headLength;
        inside = std::min(halfHeight - fromMiddle, px);
      } else {
        // The stem is 40% of the height, centred, and ends at the side away from the tip. At 100
        // by 60 the head widens to a half height of 30 at x = 55, where the stem goes on with 12.
        inside = std::min(h * 0.2f - fromMiddle, w - px);
      }
      if (inside <= 0.0f) continue;
      t->setPixel(x, y, color.withAlpha(color.a * std::min(1.0f, inside)));
    }
  return t;
}

TexturePtr drawWiperSymbol(int size, Color color) {
  TexturePtr t = blank(size, size, "DashWiperSymbol");
  const float s = static_cast<float>(t->width());
  const float line = s * 0.05f;  // stroke half width, pixels
  // The glass: a trapezoid, wider at the top, drawn as an outline.
  const float bottom = s * 0.16f, top = s * 0.84f, bottomHalf = s * 0.3f, topHalf = s * 0.44f;
  // The blade: from a pivot on the bottom edge, leaning right across the glass.
  const float pivotX = s * 0.5f - s * 0.12f, pivotY = bottom;
  // The blade's direction as a unit vector, 40 degrees from the vertical; sine goes to x and
  // cosine to y because the angle is measured from straight up.
  const float bx = std::sin(40.0f * kPi / 180.0f), by = std::cos(40.0f * kPi / 180.0f);
  // Keeps the tip inside the glass: at size 100 the blade is 64.6 long and ends near (79.5, 65.5),
  // where the glass's right side is near 90.
  const float bladeLength = (top - bottom) * 0.95f;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float share = std::clamp((py - bottom) / (top - bottom), 0.0f, 1.0f);
      const float half = bottomHalf + (topHalf - bottomHalf) * share;
      const float sideDistance = std::abs(std::abs(px - s * 0.5f) - half);
      const float withinHeight = py >= bottom - line && py <= top + line ? 1.0f : 0.0f;
      // The nearest of the sides, the bottom and the top decides. Beyond the sides, s is added to
      // the distance from the bottom and top lines, so these stop at the corners instead of
      // running across the picture.
      const float edge =
          withinHeight > 0.0f
              ? line - std::min({sideDistance,
                                 std::abs(py - bottom) + (std::abs(px - s * 0.5f) > half ? s : 0.0f),
                                 std::abs(py - top) + (std::abs(px - s * 0.5f) > half ? s : 0.0f)})
              : -1.0f;
      // The nearest point on the blade; clamping it to the blade's length gives round ends.
      const float along = std::clamp((px - pivotX) * bx + (py - pivotY) * by, 0.0f, bladeLength);
      const float ex = px - pivotX - bx * along, ey = py - pivotY - by * along;
      const float blade = line * 1.3f - std::sqrt(ex * ex + ey * ey);
      // The larger value wins, which joins the outline and the blade into one shape without
      // darkening where they cross.
      const float inside = std::max(edge, blade);
      if (inside <= 0.0f) continue;
      t->setPixel(x, y, color.withAlpha(color.a * std::min(1.0f, inside)));
    }
  return t;
}

TexturePtr drawFanScale(int size, float halfArc, float tickStep) {
  TexturePtr t = blank(size, size, "DashFanScale");
  const float s = static_cast<float>(t->width());
  const float outer = s * 0.96f, inner = s * 0.78f;  // the band, pixels from the pivot
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      const float px = static_cast<float>(x) + 0.5f - s * 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const float r = std::sqrt(px * px + py * py);
      const float angle = std::atan2(px, py) * 180.0f / kPi;  // 0 straight up, positive to the right
      // Lets samples through down to 0.9 of the inner radius, because the ticks reach that far;
      // the band's own limit is tested below.
      if (r > outer || r < inner * 0.9f || std::abs(angle) > halfArc) continue;
      // Ticks stand out of the band's inner edge; the band itself goes green, amber, red.
      const float fromStart = angle + halfArc;
      // Degrees to the nearest tick, counted from the band's left end. With halfArc 30 and
      // tickStep 10, an angle of 7 is 37 from the start, and the nearest tick, at 40, is 3 away.
      // Both arguments are divisors and must not be 0.
      const float tickDistance = std::abs(fromStart - tickStep * std::round(fromStart / tickStep));
      // Turned from degrees into arc length in pixels, so a tick is equally wide at its inner and
      // outer end.
      const bool tick = tickDistance * kPi / 180.0f * r < s * 0.012f;
      if (r < inner && !tick) continue;
      // Runs from 0 at the left end to 1 at the right. With halfArc 30 the band turns amber at 6
      // degrees and red at 21.
      const float share = fromStart / (2.0f * halfArc);
      Color c = tick            ? Color::bytes(240, 244, 250)
                : share < 0.6f  ? Color::bytes(70, 200, 120)
                : share < 0.85f ? Color::bytes(255, 190, 60)
                                : Color::bytes(240, 80, 60);
      c.a = std::min({1.0f, outer - r, (halfArc - std::abs(angle)) * kPi / 180.0f * r});
      t->setPixel(x, y, c);
    }
  return t;
}

}  // namespace

// Each picture is kept by the kit under a name made of everything it is drawn from.

TexturePtr roundedPanel(ArtKit& kit, int width, int height, float cornerRadius, Color fill, Color rim,
                        float rimWidth) {
  // The lambda captures the parameters by reference, so the kit has to run it before this call
  // returns. A new parameter that changes the drawing belongs in the key as well, or two different
  // panels would share one picture.
  return kit.picture(fmt::format("Dash/Panel/{}x{}/{}/{}/{}/{}", width, height, cornerRadius, colorKey(fill),
                                 colorKey(rim), rimWidth),
                     [&] { return drawRoundedPanel(width, height, cornerRadius, fill, rim, rimWidth); });
}

TexturePtr softGlow(ArtKit& kit, int width, int height, Color color) {
  return kit.picture(fmt::format("Dash/Glow/{}x{}/{}", width, height, colorKey(color)),
                     [&] { return drawSoftGlow(width, height, color); });
}

TexturePtr edgeGlow(ArtKit& kit, int width, int height, Color color, bool fromLeft) {
  // The side is part of the key because the left and right glow are otherwise drawn from the same
  // values.
  return kit.picture(fmt::format("Dash/EdgeGlow/{}x{}/{}/{}", width, height, colorKey(color), fromLeft),
                     [&] { return drawEdgeGlow(width, height, color, fromLeft); });
}

TexturePtr arrowLamp(ArtKit& kit, int width, int height, Color color, bool pointsLeft) {
  return kit.picture(fmt::format("Dash/Arrow/{}x{}/{}/{}", width, height, colorKey(color), pointsLeft),
                     [&] { return drawArrowLamp(width, height, color, pointsLeft); });
}

TexturePtr wiperSymbol(ArtKit& kit, int size, Color color) {
  return kit.picture(fmt::format("Dash/Wiper/{}/{}", size, colorKey(color)),
                     [&] { return drawWiperSymbol(size, color); });
}

TexturePtr fanScale(ArtKit& kit, int size, float halfArc, float tickStep) {
  return kit.picture(fmt::format("Dash/FanScale/{}/{}/{}", size, halfArc, tickStep),
                     [&] { return drawFanScale(size, halfArc, tickStep); });
}

}  // namespace content::dash
