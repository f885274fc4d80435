/*
 * Paints each icon into a new 64 × 64 texture, shape by shape. A shape is a yes-or-no test on
 * pixel centres, so edges are hard and a later shape replaces the colours of an earlier one: the
 * order of the calls is the order from back to front. Painter holds the texture while it is
 * painted, and done names it and hands it out. Nothing is cached, so a caller that needs an icon
 * often should keep the pointer.
 */
#include "content/scenes/ProductIcons.h"

#include <cmath>
#include <functional>

namespace content::icons {
namespace {

using engine::Color;
// One pixel is 1/64, about 0.016, of the picture; a line thinner than that can slip between pixel
// centres and leave gaps.
constexpr int kSize = 64;

// Paints every pixel whose centre `inside` accepts (coordinates 0..1, y up).
struct Painter {
  std::shared_ptr<engine::Texture> t = std::make_shared<engine::Texture>(kSize, kSize, Color::clear());
  void fill(Color c, const std::function<bool(float, float)>& inside) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // The half pixel keeps shapes symmetric about 0.5: columns 0 and 63 get u = 0.008 and
        // 0.992, equally far from the middle.
        const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
        if (inside(u, v)) t->setPixel(x, y, c);
      }
  }
  void circle(Color c, float cx, float cy, float r) {
    fill(c, [=](float u, float v) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r; });
  }
  // `r` is the outer radius and the width `w` grows inwards: r = 0.45 with w = 0.1 paints
  // distances from 0.35 to 0.45.
  void ring(Color c, float cx, float cy, float r, float w) {
    fill(c, [=](float u, float v) {
      const float d = std::sqrt((u - cx) * (u - cx) + (v - cy) * (v - cy));
      return d <= r && d >= r - w;
    });
  }
  // Needs x0 <= x1 and y0 <= y1; swapped corners paint nothing.
  void box(Color c, float x0, float y0, float x1, float y1) {
    fill(c, [=](float u, float v) { return u >= x0 && u <= x1 && v >= y0 && v <= y1; });
  }
  std::shared_ptr<engine::Texture> done(std::string_view name) {
    t->name = std::string(name);
    return t;
  }
};

const Color kGold = Color::bytes(255, 204, 64);
const Color kGoldDark = Color::bytes(214, 150, 30);
const Color kWhite = Color::bytes(250, 250, 250);

}  // namespace

std::shared_ptr<engine::Texture> coin() {
  Painter p;
  p.circle(kGoldDark, 0.5f, 0.5f, 0.42f);
  p.circle(kGold, 0.5f, 0.5f, 0.34f);
  p.box(kGoldDark, 0.45f, 0.3f, 0.55f, 0.7f);
  return p.done("icon coin");
}

std::shared_ptr<engine::Texture> diamond() {
  Painter p;
  // The factor 1.3 makes the stone narrower than it is high: it reaches 0.42 up and down but only
  // 0.42 / 1.3 = 0.32 to each side.
  p.fill(Color::bytes(90, 200, 255),
         [](float u, float v) { return std::abs(u - 0.5f) * 1.3f + std::abs(v - 0.5f) <= 0.42f; });
  p.fill(Color::bytes(200, 240, 255),
         [](float u, float v) { return std::abs(u - 0.42f) + std::abs(v - 0.6f) <= 0.1f; });
  return p.done("icon diamond");
}

// The name must match exactly, capitals and spaces included, or the product falls through to the
// gift box.
std::shared_ptr<engine::Texture> product(std::string_view name) {
  Painter p;
  if (name == "Nitrous Pack") {  // a blue bottle with a white band
    p.box(Color::bytes(40, 110, 230), 0.3f, 0.1f, 0.7f, 0.7f);
    // The circle is as wide as the body, 0.3 to 0.7, and centred on its top edge, which rounds the
    // shoulders.
    p.circle(Color::bytes(40, 110, 230), 0.5f, 0.7f, 0.2f);
    p.box(Color::bytes(120, 120, 130), 0.43f, 0.82f, 0.57f, 0.95f);
    p.box(kWhite, 0.3f, 0.35f, 0.7f, 0.45f);
  } else if (name == "Magnet Time") {  // a red horseshoe magnet with silver tips
    // The lower half of a ring, carried on upwards by two straight legs. Both use the distances
    // 0.18 to 0.38 from the middle, so they join without a step at v = 0.45.
    p.fill(Color::bytes(220, 50, 50), [](float u, float v) {
      const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.45f) * (v - 0.45f));
      return (v <= 0.45f && d <= 0.38f && d >= 0.18f) ||
             (v > 0.45f && v < 0.8f && std::abs(u - 0.5f) >= 0.18f && std::abs(u - 0.5f) <= 0.38f);
    });
    p.box(Color::bytes(210, 210, 220), 0.12f, 0.8f, 0.32f, 0.92f);
    p.box(Color::bytes(210, 210, 220), 0.68f, 0.8f, 0.88f, 0.92f);
  } else if (name == "Coin Doubler") {  // two coins, one over the other
    p.circle(kGoldDark, 0.38f, 0.4f, 0.3f);
    p.circle(kGold, 0.38f, 0.4f, 0.24f);
    p.circle(kGoldDark, 0.62f, 0.6f, 0.3f);
    p.circle(kGold, 0.62f, 0.6f, 0.24f);
  } else if (name == "Sunset Paint") {  // a wheel in sunset orange
    p.ring(Color::bytes(255, 120, 40), 0.5f, 0.5f, 0.44f, 0.1f);
    p.circle(Color::bytes(255, 170, 60), 0.5f, 0.5f, 0.1f);
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * 3.14159f / 3.0f;
      // Spokes at 0, 60 and so on up to 300 degrees. The sine test keeps a strip 0.05 wide along
      // the angle, the cosine test keeps its outward half, and 0.16 is 0.4 squared, which ends the
      // spoke inside the rim (0.34 to 0.44).
      p.fill(Color::bytes(255, 120, 40), [a](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        return std::abs(x * std::sin(a) - y * std::cos(a)) < 0.025f &&
               x * std::cos(a) + y * std::sin(a) > 0.0f && x * x + y * y < 0.16f;
      });
    }
  } else if (name == "No Banner") {  // a banner strip under a red "no" sign
    p.box(Color::bytes(230, 230, 235), 0.12f, 0.4f, 0.88f, 0.6f);
    p.ring(Color::bytes(220, 40, 40), 0.5f, 0.5f, 0.45f, 0.1f);
    // The bar follows u + v = 1, from top left to bottom right, and stops at radius 0.4, within
    // the ring's band.
    p.fill(Color::bytes(220, 40, 40), [](float u, float v) {
      return std::abs((u - 0.5f) + (v - 0.5f)) < 0.06f &&
             (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.16f;
    });
  } else {  // a gift box: the starter bundle and anything unnamed
    p.box(Color::bytes(150, 80, 220), 0.14f, 0.1f, 0.86f, 0.66f);
    p.box(Color::bytes(180, 110, 240), 0.1f, 0.6f, 0.9f, 0.76f);
    p.box(kGold, 0.44f, 0.1f, 0.56f, 0.76f);
    p.circle(kGold, 0.4f, 0.84f, 0.09f);
    p.circle(kGold, 0.6f, 0.84f, 0.09f);
  }
  return p.done("icon " + std::string(name));
}

}  // namespace content::icons
