/*
 * Keeps a material's named textures, colours and floats in three maps. Setters create an entry on
 * first use, while getters look up and fall back to a default, so reading adds no names. The maps'
 * transparent comparator finds a string_view without building a string; writing through operator[]
 * needs a real one.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Texture> Material::texture(std::string_view n) const {
  const auto it = textures_.find(n);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTexture(std::string_view n, std::shared_ptr<Texture> t) {
  // Replaces the picture alone: an offset or scale set earlier under this name stays.
  textures_[std::string(n)].texture = std::move(t);
}

Vec2 Material::textureOffset(std::string_view n) const {
  const auto it = textures_.find(n);
  return it == textures_.end() ? Vec2(0.0f) : it->second.offset;
}

void Material::setTextureOffset(std::string_view n, Vec2 offset) {
  textures_[std::string(n)].offset = offset;
}

Vec2 Material::textureScale(std::string_view n) const {
  const auto it = textures_.find(n);
  return it == textures_.end() ? Vec2(1.0f) : it->second.scale;
}

void Material::setTextureScale(std::string_view n, Vec2 scale) { textures_[std::string(n)].scale = scale; }

Color Material::getColor(std::string_view n) const {
  if (n == kColor) return color;
  const auto it = colors_.find(n);
  return it == colors_.end() ? Color::black() : it->second;
}

void Material::setColor(std::string_view n, Color c) {
  // "_Color" goes to the public field and not into colors_, so both ways of reaching it agree.
  if (n == kColor) {
    color = c;
    return;
  }
  colors_[std::string(n)] = c;
}

bool Material::hasColor(std::string_view n) const { return n == kColor || colors_.contains(n); }

float Material::getFloat(std::string_view n) const {
  const auto it = floats_.find(n);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::setFloat(std::string_view n, float v) { floats_[std::string(n)] = v; }

bool Material::hasFloat(std::string_view n) const { return floats_.contains(n); }

}  // namespace engine
