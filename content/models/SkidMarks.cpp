#include "content/models/SkidMarks.h"

#include <algorithm>
#include <cmath>

#include "bicycle/bike_sound.h"
#include "bicycle/skidMarks.h"
#include "bicycle/skidMarksDestroy.h"
#include "content/sounds/BikeSounds.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

constexpr float kWidth = 0.08f;   // metres: a BMX tyre's contact patch smeared as it slides
constexpr float kLength = 0.24f;  // metres: longer than a step's travel while braking hard
constexpr float kBehind = 0.02f;  // metres the strip reaches past its own mark

// Rubber across the strip: solid in the middle, soft at the edges, with lengthwise streaks where
// the tread's grains dragged; both ends taper so overlapping marks blend into one streak.
std::shared_ptr<engine::Texture> rubberPicture() {
  constexpr int kAcross = 16, kAlong = 32;
  auto t = std::make_shared<engine::Texture>(kAcross, kAlong, engine::Color::clear());
  t->name = "SkidMark";
  t->wrap = engine::TextureWrap::Clamp;
  for (int x = 0; x < kAcross; ++x) {
    const float u = (static_cast<float>(x) + 0.5f) / kAcross * 2.0f - 1.0f;  // -1..1 across
    const float edge = 1.0f - std::pow(std::fabs(u), 3.0f);
    const float streak = 0.8f + 0.2f * std::cos(static_cast<float>(x) * 2.4f);
    for (int y = 0; y < kAlong; ++y) {
      const float v = (static_cast<float>(y) + 0.5f) / kAlong;  // 0..1 along
      const float ends = std::clamp(std::min(v, 1.0f - v) / 0.18f, 0.0f, 1.0f);
      const float a = std::clamp(edge * streak * (0.55f + 0.45f * ends), 0.0f, 1.0f);
      t->setPixel(x, y, engine::Color(1.0f, 1.0f, 1.0f, a));
    }
  }
  return t;
}

}  // namespace

engine::Object& buildSkidMarkTemplate(engine::World& world, ArtKit& kit) {
  engine::Object& holder = world.createObject("SkidMarkTemplates");
  holder.setActive(false);
  engine::Object& mark = world.createObject("SkidMark", &holder.transform());
  mark.addComponent<bicycle::skidMarksDestroy>();
  engine::Object& strip = world.createObject(bicycle::skidMarksDestroy::kMeshName, &mark.transform());
  const Model& model = kit.model("SkidMark", [&](ModelBuilder& b) {
    // Unlit: near-black rubber looks the same in the sun, and a long skid's hundreds of marks
    // cost less shaded plainly.
    auto rubber = std::make_shared<engine::Material>(engine::Color(0.07f, 0.065f, 0.06f, kSkidMarkAlpha),
                                                     engine::Shading::Unlit, engine::BlendMode::Transparent);
    rubber->name = "SkidMark";
    rubber->setMainTexture(kit.picture("SkidMark", rubberPicture));
    b.add(engine::meshes::plane(kWidth, kLength), place({0, 0, kLength * 0.5f - kBehind}), rubber);
  });
  attachModel(strip, model);
  return mark;
}

void addSkidFeedback(engine::World& world, ArtKit& kit, engine::Object& bike) {
  bike.addComponent<bicycle::bike_sound>()->skid = skidClip();
  bike.addComponent<bicycle::skidMarks>()->skidMarkDecal = buildSkidMarkTemplate(world, kit).ref();
}

}  // namespace content
