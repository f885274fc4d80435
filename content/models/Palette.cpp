/*
 * Hands out materials by shading kind and colour, creating one at the first request and returning
 * the same pointer afterwards. ModelBuilder depends on this, as it merges pieces by comparing
 * material pointers.
 */
#include "content/models/Palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {
namespace {

int byte(float channel) { return static_cast<int>(std::lround(channel * 255.0f)); }

// These values index kNames in get(), so both must keep the same order.
enum Kind { kPaint, kGlow, kAdditive };

}  // namespace

std::string colorKey(engine::Color c) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  for (float channel : {c.r, c.g, c.b, c.a}) {
    // Clamping keeps both hex digits inside the table. A byte of 226 becomes "e2": 14, then 2.
    const int v = std::clamp(byte(channel), 0, 255);
    key += kHex[v >> 4];
    key += kHex[v & 15];
  }
  return key;
}

std::shared_ptr<engine::Material> Palette::paint(engine::Color color) { return get(color, kPaint); }
std::shared_ptr<engine::Material> Palette::glow(engine::Color color) { return get(color, kGlow); }
std::shared_ptr<engine::Material> Palette::additive(engine::Color color) { return get(color, kAdditive); }

std::shared_ptr<engine::Material> Palette::get(engine::Color color, int kind) {
  const Key key{kind, byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  // Inserts an empty pointer for a new key; filling it through the reference stores the material.
  // Colours that round to the same bytes share one.
  auto& slot = materials_[key];
  if (slot) return slot;
  switch (kind) {
    case kGlow: slot = std::make_shared<engine::Material>(color, engine::Shading::Unlit); break;
    case kAdditive:
      slot = std::make_shared<engine::Material>(color, engine::Shading::Unlit, engine::BlendMode::Additive);
      break;
    default: slot = std::make_shared<engine::Material>(color); break;
  }
  static constexpr const char* kNames[] = {"Paint", "Glow", "Additive"};
  // Element 0 is the kind, so red starts at 1. Alpha is part of the key but not of the name.
  slot->name = std::string(kNames[kind]) + "_" + std::to_string(std::get<1>(key)) + "_" +
               std::to_string(std::get<2>(key)) + "_" + std::to_string(std::get<3>(key));
  return slot;
}

}  // namespace content
