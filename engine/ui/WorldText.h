#pragma once
// A text standing in the 3D world (the ride's coin read-out, the end-of-ride counters, the
// handlebar speed): a flat mesh of glyph quads in its object's x-y plane, readable from a camera
// looking along +z, drawn by the renderer like any other mesh (depth, fog, camera layers).
// The glyphs come from the font's atlas; the text's mesh is rebuilt when the text, its look or
// the atlas changes.
//
// Size: a line of a text of `fontSize` is fontSize × characterSize / 10 metres tall, whatever
// the raster size the glyphs are drawn at.

#include <memory>
#include <string>

#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Font;
class Material;
class Mesh;
class MeshRenderer;
class UiSystem;

enum class TextAlignment { Left, Center, Right };

class WorldText : public Component, public ColorTarget {
 public:
  WorldText() = default;

  Color getColor() const override { return color; }
  void setColor(const Color& c) override { color = c; }

  std::string text;            // UTF-8
  std::shared_ptr<Font> font;  // null: the interface's font for the language
  Color color = Color::white();
  int fontSize = 13;                          // sets the size with characterSize
  float characterSize = 1.0f;                 // metres per 10 font units
  TextAnchor anchor = TextAnchor::UpperLeft;  // which point of the block sits at the object
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1.0f;
  int rasterSize = 64;  // pixels the glyphs are drawn at

  // The block's size, metres (after the last rebuild).
  Vec2 size() const { return size_; }

  void awake() override;
  void lateUpdate() override;

  static void reflect(Reflector<WorldText>& r);

 private:
  void rebuild(UiSystem& ui);

  Ref<MeshRenderer> renderer_;
  std::shared_ptr<Mesh> mesh_;
  std::shared_ptr<Material> material_;
  // What the mesh was built from.
  std::string builtText_;
  const Font* builtFont_ = nullptr;
  int builtSize_ = 0, builtRaster_ = 0;
  float builtCharacterSize_ = 0.0f, builtSpacing_ = 0.0f;
  TextAnchor builtAnchor_ = TextAnchor::UpperLeft;
  TextAlignment builtAlignment_ = TextAlignment::Left;
  std::uint64_t builtGeneration_ = 0;
  int builtAtlasSize_ = 0;  // pixels; the glyphs' UVs were worked out for this size
  bool built_ = false;
  bool warned_ = false;
  Vec2 size_{0.0f};
};

}  // namespace engine
