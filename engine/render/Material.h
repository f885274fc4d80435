#pragma once
// How a surface looks: a colour (with alpha), an optional texture with offset and scale (the
// scrolling road moves the offset), lit or unlit, and how it blends: opaque, transparent or
// additive. Named parameters as the game's components address them: colours ("_Color"),
// textures ("_MainTex") and floats ("_Rotation" of a sky).
//
// A sky material (shading Sky) paints the background of cameras that clear to the sky: a
// gradient from "_GroundColor" through "_HorizonColor" to "_SkyColor", multiplied by an optional
// panorama texture (equirectangular), turned about the vertical axis by "_Rotation" degrees.
//
// Materials are shared by the renderers that use them; change a shared one and all follow.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

enum class Shading { Lit, Unlit, Sky };
enum class BlendMode { Opaque, Transparent, Additive };

class Material {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";
  static constexpr std::string_view kColor = "_Color";
  static constexpr std::string_view kRotation = "_Rotation";

  Material() = default;
  explicit Material(Color c, Shading s = Shading::Lit, BlendMode b = BlendMode::Opaque)
      : shading(s), blend(b), color(c) {}

  std::string name;
  Shading shading = Shading::Lit;
  BlendMode blend = BlendMode::Opaque;
  Color color;            // multiplies the texture; alpha counts unless opaque
  bool twoSided = false;  // draw back faces too (flat cut-outs, leaves)

  // The texture drawn is "_MainTex"; other names are kept for components that store them.
  std::shared_ptr<Texture> mainTexture() const { return texture(kMainTexture); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture(kMainTexture, std::move(t)); }
  std::shared_ptr<Texture> texture(std::string_view name) const;
  void setTexture(std::string_view name, std::shared_ptr<Texture> t);
  Vec2 textureOffset(std::string_view name = kMainTexture) const;  // texture repeats per unit
  void setTextureOffset(std::string_view name, Vec2 offset);
  Vec2 textureScale(std::string_view name = kMainTexture) const;
  void setTextureScale(std::string_view name, Vec2 scale);

  // "_Color" is `color`; other colour names are kept by name (sky colours).
  Color getColor(std::string_view name) const;
  void setColor(std::string_view name, Color c);
  bool hasColor(std::string_view name) const;
  // Absent floats read 0.
  float getFloat(std::string_view name) const;
  void setFloat(std::string_view name, float v);
  bool hasFloat(std::string_view name) const;

 private:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vec2 offset{0.0f};
    Vec2 scale{1.0f};
  };
  std::map<std::string, TextureSlot, std::less<>> textures_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
