/*
 * Keeps a mesh of glyph quads in step with a text component's fields. Each frame lateUpdate
 * compares the fields, the font in use and the state of its atlas with the values recorded at the
 * last build, and calls rebuild only on a difference. rebuild measures the block, places the
 * glyphs, moves the anchor point to the object's origin, hands mesh and material to the renderer
 * and records the values it used. Colour and atlas texture go to the material outside that
 * comparison, so recolouring needs no new layout. awake has to run first to supply the renderer.
 */
#include "engine/ui/WorldText.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void WorldText::awake() {
  // A copied template brings its own renderer along; a new text makes one.
  MeshRenderer* r = object().getComponent<MeshRenderer>();
  if (!r) r = object().addComponent<MeshRenderer>();
  renderer_ = r;
}

void WorldText::lateUpdate() {
  UiSystem* ui = engine().system<UiSystem>();
  if (!ui) {
    if (!warned_)
      Log::warning("3D text on {}: the engine has no interface system; the text is not drawn",
                   object().name());
    warned_ = true;
    return;
  }
  MeshRenderer* r = renderer_.get();
  if (!r) return;
  std::shared_ptr<Font> f = font ? font : ui->currentFont();
  if (!f) return;
  const bool same = built_ && builtFont_ == f.get() && builtText_ == text && builtSize_ == fontSize &&
                    builtRaster_ == rasterSize && builtCharacterSize_ == characterSize &&
                    builtSpacing_ == lineSpacing && builtAnchor_ == anchor && builtAlignment_ == alignment &&
                    builtGeneration_ == f->atlas().generation() &&
                    builtAtlasSize_ == f->atlas().size();  // a grown atlas moves every glyph's UVs
  if (!same) rebuild(*ui);
  if (material_) {
    material_->color = color;
    material_->setMainTexture(ui->worldAtlas(f));
  }
}

void WorldText::rebuild(UiSystem& ui) {
  std::shared_ptr<Font> f = font ? font : ui.currentFont();
  const int raster = std::clamp(rasterSize, 8, 256);
  FontFace* face = f->face(raster);
  // Nothing is recorded on this way out, so the next lateUpdate tries again.
  if (!face) return;
  const TextAnchor lineAnchor = alignment == TextAlignment::Left     ? TextAnchor::UpperLeft
                                : alignment == TextAlignment::Center ? TextAnchor::UpperCenter
                                                                     : TextAnchor::UpperRight;
  const std::u32string chars = decodeUtf8(text);
  // Read before the layouts, which can make the atlas start afresh and so void the slots handed
  // out earlier.
  std::uint64_t generation = f->atlas().generation();
  // Measure, then lay out in the measured block so lines align within it.
  TextLayoutResult measured =
      layoutText(*face, chars, TextLayoutOptions{Vec2(0.0f), lineAnchor, false, lineSpacing});
  TextLayoutResult laid =
      layoutText(*face, chars, TextLayoutOptions{measured.size, lineAnchor, false, lineSpacing});
  if (generation != f->atlas().generation()) {  // the atlas started afresh: lay out once more
    generation = f->atlas().generation();
    laid = layoutText(*face, chars, TextLayoutOptions{measured.size, lineAnchor, false, lineSpacing});
  }

  // With fontSize 13, characterSize 1 and a face line height of 65 pixels this is 1.3 / 65 = 0.02
  // metres per pixel. A fontSize of 0 or less counts as 1.
  const float metresPerPixel = static_cast<float>(std::max(fontSize, 1)) * characterSize * 0.1f /
                               static_cast<float>(face->lineHeight());
  const Vec2 frac = anchorFraction(anchor);
  // For a 200 by 60 block and a fraction of (0.5, 0.5) the origin is (100, 30), and subtracting it
  // from each corner centres the block on the object.
  const Vec2 origin = measured.size * frac;
  // Taken after the last layout, because adding glyphs can grow the atlas.
  const float atlasSize = static_cast<float>(f->atlas().size());
  auto mesh = mesh_ ? mesh_ : std::make_shared<Mesh>();
  mesh->name = "3D text";
  mesh->changesOften = true;
  mesh->vertices.clear();
  mesh->indices.clear();
  for (const LaidGlyph& g : laid.glyphs) {
    const Rect q = g.quad;
    // The atlas keeps rows from the top; the texture made of it keeps them from the bottom.
    const float u0 = static_cast<float>(g.slot.x) / atlasSize,
                u1 = static_cast<float>(g.slot.x + g.slot.width) / atlasSize;
    // In a 512 pixel atlas a slot at y 128 with height 64 gives vTop 0.75 and vBottom 0.625.
    const float vTop = 1.0f - static_cast<float>(g.slot.y) / atlasSize;
    const float vBottom = 1.0f - static_cast<float>(g.slot.y + g.slot.height) / atlasSize;
    const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
    const Vec2 corners[4] = {
        {q.x, q.y}, {q.x + q.width, q.y}, {q.x + q.width, q.y + q.height}, {q.x, q.y + q.height}};
    const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = (corners[i] - origin) * metresPerPixel;
      mesh->vertices.push_back(Vertex{Vec3(p.x, p.y, 0.0f), Vec3(0.0f, 0.0f, -1.0f), uvs[i]});
    }
    // Clockwise as seen from the front (from -z, looking along +z).
    mesh->indices.insert(mesh->indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
  }
  mesh->markChanged();
  mesh_ = mesh;
  if (!material_) {
    material_ = std::make_shared<Material>(color, Shading::Unlit, BlendMode::Transparent);
    material_->name = "3D text";
    material_->twoSided = true;
  }
  if (MeshRenderer* r = renderer_.get()) {
    r->mesh = mesh_;
    r->setSharedMaterial(material_, 0);
  }
  size_ = measured.size * metresPerPixel;
  built_ = true;
  builtText_ = text;
  builtFont_ = f.get();
  builtSize_ = fontSize;
  // The field itself is kept, not the clamped raster: for a rasterSize of 300 a stored 256 would
  // never compare equal, and the mesh would be rebuilt every frame.
  builtRaster_ = rasterSize;
  builtCharacterSize_ = characterSize;
  builtSpacing_ = lineSpacing;
  builtAnchor_ = anchor;
  builtAlignment_ = alignment;
  // If the repeated layout restarts the atlas again, this older value differs from the atlas's and
  // the next lateUpdate rebuilds.
  builtGeneration_ = generation;
  builtAtlasSize_ = f->atlas().size();
}

void WorldText::reflect(Reflector<WorldText>& r) {
  r.field("text", &WorldText::text)
      .field("font", &WorldText::font)
      .field("color", &WorldText::color)
      .field("fontSize", &WorldText::fontSize)
      .field("characterSize", &WorldText::characterSize)
      .field("anchor", &WorldText::anchor)
      .field("alignment", &WorldText::alignment)
      .field("lineSpacing", &WorldText::lineSpacing)
      .field("rasterSize", &WorldText::rasterSize);
}

}  // namespace engine
