#pragma once
// The game's one set of paints. Every model asks the palette for its materials, so two models
// painted the same colour share one material and the renderer draws them together.
// Colours are named once here; looks (bicycle frames, car bodies) pick from them.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace content {

namespace colors {
using engine::Color;
// Rubber, metal and plastic.
inline constexpr Color tyre = Color::bytes(34, 34, 38);
inline constexpr Color rim = Color::bytes(196, 200, 208);
inline constexpr Color chrome = Color::bytes(225, 228, 235);
inline constexpr Color darkMetal = Color::bytes(70, 72, 80);
inline constexpr Color plastic = Color::bytes(48, 50, 56);
inline constexpr Color saddle = Color::bytes(40, 36, 34);
// Bright paints for frames, cars and jerseys.
inline constexpr Color red = Color::bytes(226, 52, 48);
inline constexpr Color orange = Color::bytes(250, 140, 30);
inline constexpr Color yellow = Color::bytes(252, 206, 40);
inline constexpr Color lime = Color::bytes(140, 210, 60);
inline constexpr Color teal = Color::bytes(30, 180, 170);
inline constexpr Color blue = Color::bytes(40, 110, 220);
inline constexpr Color navy = Color::bytes(32, 48, 110);
inline constexpr Color purple = Color::bytes(140, 70, 200);
inline constexpr Color pink = Color::bytes(240, 110, 160);
inline constexpr Color white = Color::bytes(240, 240, 236);
inline constexpr Color mint = Color::bytes(150, 225, 200);
inline constexpr Color cream = Color::bytes(245, 230, 196);
// The rider.
inline constexpr Color skin = Color::bytes(240, 192, 150);
inline constexpr Color denim = Color::bytes(50, 70, 120);
inline constexpr Color shoe = Color::bytes(30, 30, 30);
// Glass and lamps.
inline constexpr Color glass = Color::bytes(70, 110, 150);
inline constexpr Color vehicleGlass = Color::bytes(44, 62, 88);
inline constexpr Color headLamp = Color::bytes(255, 250, 215);
inline constexpr Color brakeLamp = Color::bytes(255, 30, 30);
inline constexpr Color indicatorLamp = Color::bytes(255, 160, 0);
inline constexpr Color sirenLamp = Color::bytes(40, 110, 255);
inline constexpr Color windowLit = Color::bytes(255, 226, 140);
inline constexpr Color gaugeFace = Color::bytes(245, 245, 240);
inline constexpr Color needle = Color::bytes(230, 30, 30);
// Nature.
inline constexpr Color bark = Color::bytes(110, 74, 46);
inline constexpr Color leaf = Color::bytes(86, 170, 62);
inline constexpr Color leafDark = Color::bytes(52, 132, 58);
inline constexpr Color pine = Color::bytes(30, 100, 70);
inline constexpr Color snow = Color::bytes(245, 248, 255);
inline constexpr Color rock = Color::bytes(128, 124, 120);
inline constexpr Color grass = Color::bytes(104, 176, 70);
inline constexpr Color mountain = Color::bytes(112, 128, 150);
// Road and town.
inline constexpr Color kerb = Color::bytes(190, 190, 186);
inline constexpr Color pavement = Color::bytes(168, 164, 158);
inline constexpr Color concrete = Color::bytes(150, 150, 150);
inline constexpr Color tunnelWall = Color::bytes(150, 142, 128);
inline constexpr Color wood = Color::bytes(160, 112, 64);
inline constexpr Color brick = Color::bytes(190, 90, 60);
inline constexpr Color roof = Color::bytes(90, 60, 60);
inline constexpr Color gold = Color::bytes(255, 196, 30);
inline constexpr Color goldDark = Color::bytes(220, 150, 20);
inline constexpr Color flame = Color::bytes(255, 120, 20);
}  // namespace colors

// "rrggbbaa" in hex: names models painted with a look's colours.
std::string colorKey(engine::Color color);

class Palette {
 public:
  // A lit, opaque paint of this colour: one material per colour for the whole game.
  std::shared_ptr<engine::Material> paint(engine::Color color);
  // Unlit: lamps, lit windows, gauge faces; they glow the same by day and night.
  std::shared_ptr<engine::Material> glow(engine::Color color);
  // Additive, unlit: flames and sparks.
  std::shared_ptr<engine::Material> additive(engine::Color color);
  // A lit material showing a texture; made once per name by `make`.
  template <typename Make>
  std::shared_ptr<engine::Material> textured(const std::string& name, Make&& make) {
    auto& slot = textured_[name];
    if (!slot) slot = make();
    return slot;
  }

  std::size_t materialCount() const { return materials_.size() + textured_.size(); }

 private:
  using Key = std::tuple<int, int, int, int, int>;  // shading kind, rgba bytes
  std::shared_ptr<engine::Material> get(engine::Color color, int kind);
  std::map<Key, std::shared_ptr<engine::Material>> materials_;
  std::map<std::string, std::shared_ptr<engine::Material>> textured_;
};

}  // namespace content
