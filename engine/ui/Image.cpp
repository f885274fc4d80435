/*
 * Turns an image into mesh geometry by its type: one quad, up to nine for a sliced sprite, or a
 * cut quad or a fan for a partial fill. When no special case applies, as for a sliced image
 * without a usable sprite or a completed fill, paint draws the whole rectangle. Straight fills cut
 * rectangle and texture by the same fraction, so the picture is revealed, not squeezed. For
 * pointer hits the sprite's alpha can be looked up.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/UiMesh.h"

namespace engine {

namespace {

// A point on the edge of the square (-1..1)² in the direction of `degrees`.
Vec2 squareEdge(float degrees) {
  const float r = glm::radians(degrees);
  const Vec2 d{std::cos(r), std::sin(r)};
  // Dividing by the larger component puts that one at ±1: 30° gives (0.87, 0.5), then (1, 0.58).
  return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

void paintRadial(UiMesh& mesh, const PaintContext& ctx, const Image& img, Color c) {
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  const float start = kStart[std::clamp(img.fillOrigin, 0, 3)];
  // Angles grow counterclockwise with y up, so a clockwise fill has a negative sweep.
  const float sweep = 360.0f * std::clamp(img.fillAmount, 0.0f, 1.0f) * (img.fillClockwise ? -1.0f : 1.0f);
  std::vector<float> angles{start};
  // The square's corners lie at 45° + k·90°; each one swept over is a point of the polygon.
  const float dir = sweep < 0.0f ? -1.0f : 1.0f;
  // The first corner strictly past the start in the sweep's direction: from -90° it is -45°
  // counterclockwise and -135° clockwise.
  float corner = dir > 0 ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f + 90.0f
                         : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f - 90.0f;
  // Strictly less, so a corner at the very end of the sweep is not added twice: an eighth from
  // -90° ends at -45°, which the push after the loop adds.
  while ((corner - start) * dir < std::fabs(sweep)) {
    angles.push_back(corner);
    corner += 90.0f * dir;
  }
  angles.push_back(start + sweep);

  const Rect& r = ctx.rect;
  auto toLocal = [&](Vec2 q) {
    return Vec2{r.x + (q.x + 1.0f) * 0.5f * r.width, r.y + (q.y + 1.0f) * 0.5f * r.height};
  };
  auto toUv = [](Vec2 q) { return (q + 1.0f) * 0.5f; };
  // The centre leads as the hub of the fan; the edge points follow in sweep order.
  std::vector<Vec2> points{toLocal({0.0f, 0.0f})}, uvs{{0.5f, 0.5f}};
  for (float a : angles) {
    const Vec2 q = squareEdge(a);
    points.push_back(toLocal(q));
    uvs.push_back(toUv(q));
  }
  mesh.fan(ctx.toScreen, points, uvs, c, img.sprite ? UiPaint::Picture : UiPaint::Plain, img.sprite);
}

// Nine quads: the corners at their own size, the edges stretched one way, the middle both ways.
void paintSliced(UiMesh& mesh, const PaintContext& ctx, const Image& img, Color c) {
  // Needs a sprite of positive width and height, which paint checks, as the margins are divided by
  // them.
  const Rect& r = ctx.rect;
  const float w = static_cast<float>(img.sprite->width()), h = static_cast<float>(img.sprite->height());
  const float s = img.borderScale > 0.0f && std::isfinite(img.borderScale) ? img.borderScale : 1.0f;
  auto margin = [](float v, float limit) { return std::isfinite(v) ? std::clamp(v, 0.0f, limit) : 0.0f; };
  const float left = margin(img.border.x, w), bottom = margin(img.border.y, h);
  // Limited to what the opposite margin leaves: on a 32-pixel sprite, left 20 and right 20 become
  // 20 and 12.
  const float right = margin(img.border.z, w - left), top = margin(img.border.w, h - bottom);
  // Margins wider than the rectangle shrink together, so opposite corners meet in the middle.
  const float fitX = left + right > 0.0f ? std::min(1.0f, std::fabs(r.width) / ((left + right) * s)) : 1.0f;
  const float fitY = bottom + top > 0.0f ? std::min(1.0f, std::fabs(r.height) / ((bottom + top) * s)) : 1.0f;
  // A 30-unit width with 20-pixel margins at scale 1 has fitX 0.75, so both borders draw 15 wide;
  // the texture cuts below keep their full 20 pixels.
  const float xs[4] = {r.x, r.x + left * s * fitX, r.x + r.width - right * s * fitX, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom * s * fitY, r.y + r.height - top * s * fitY, r.y + r.height};
  const float us[4] = {0.0f, left / w, 1.0f - right / w, 1.0f};
  const float vs[4] = {0.0f, bottom / h, 1.0f - top / h, 1.0f};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // Zero margins or a squeezed-out middle can leave empty cells.
      if (local.width <= 0.0f || local.height <= 0.0f) continue;
      mesh.quad(ctx.toScreen, local, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c,
                UiPaint::Picture, img.sprite);
    }
}

}  // namespace

void Image::paint(UiMesh& mesh, const PaintContext& ctx) {
  const Color c = drawColor(ctx.alpha);
  const UiPaint paintKind = sprite ? UiPaint::Picture : UiPaint::Plain;
  Rect local = ctx.rect;
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  if (type == ImageType::Sliced && sprite && sprite->width() > 0 && sprite->height() > 0) {
    paintSliced(mesh, ctx, *this, c);
    return;
  }
  if (type == ImageType::Filled) {
    const float f = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    if (f <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
      if (f < 1.0f) {
        paintRadial(mesh, ctx, *this, c);
        return;
      }
    } else if (fillMethod == FillMethod::Horizontal) {
      const float w = local.width * f;
      // Filling from the far side moves the start first, while local.width is still the full one:
      // 200 wide at 0.25 shifts by 150 and starts the texture at 0.75.
      if (fillOrigin == 1) local.x += local.width - w, uv.x = 1.0f - f;
      local.width = w;
      uv.width = f;
    } else {
      const float h = local.height * f;
      if (fillOrigin == 1) local.y += local.height - h, uv.y = 1.0f - f;
      local.height = h;
      uv.height = f;
    }
  }
  mesh.quad(ctx.toScreen, local, uv, c, paintKind, sprite);
}

bool Image::hitAt(Vec2 local, const Rect& rect) const {
  if (alphaHitTestMinimumThreshold <= 0.0f || !sprite || rect.width <= 0.0f || rect.height <= 0.0f)
    return true;
  const Vec2 uv{(local.x - rect.x) / rect.width, (local.y - rect.y) / rect.height};
  // A point on the far edge has uv 1, which lands one past the last column, hence the clamp.
  const int x =
      std::clamp(static_cast<int>(uv.x * static_cast<float>(sprite->width())), 0, sprite->width() - 1);
  const int y =
      std::clamp(static_cast<int>(uv.y * static_cast<float>(sprite->height())), 0, sprite->height() - 1);
  return sprite->pixel(x, y).a >= alphaHitTestMinimumThreshold;
}

void Image::reflect(Reflector<Image>& r) {
  r.base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("type", &Image::type)
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
      .field("border", &Image::border)
      .field("borderScale", &Image::borderScale);
}

}  // namespace engine
