// The power-up store panel of the "Store" scene: nitrous charges and magnet upgrades bought with
// coins through three 3D buttons picked by a ray from the store's camera, the stock of nitrous,
// the four-segment magnet bar and the wallet's balance.

#include <cmath>
#include <vector>

#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiPictures.h"
#include "core/TotalCoins.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldText.h"
#include "ride/PurchaseItems.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec3;

// A rounded slab in the interface's card colour: the panel the store's buttons stand on.
void card(engine::World& world, engine::Transform& parent, const std::string& name, Vec3 at,
          engine::Vec2 size, float radius, Color color) {
  std::vector<engine::Vec2> outline;
  constexpr int kCornerSteps = 6;
  const engine::Vec2 half = size * 0.5f - engine::Vec2(radius);
  const engine::Vec2 corners[] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kCornerSteps; ++i) {
      const float a = (static_cast<float>(c) + static_cast<float>(i) / kCornerSteps) * 1.5707964f;
      outline.push_back(corners[c] + radius * engine::Vec2(std::cos(a), std::sin(a)));
    }
  engine::Object& o = world.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.addComponent<engine::MeshRenderer>(engine::meshes::shared(engine::meshes::extrude(outline, 0.2f)),
                                       std::make_shared<engine::Material>(color, engine::Shading::Unlit));
}

engine::WorldText& label(engine::World& world, engine::Transform& parent, const std::string& text, Vec3 at,
                         Color color, float characterSize = 0.5f) {
  engine::Object& o = world.createObject("Label", &parent);
  o.transform().setLocalPosition(at);
  auto* t = o.addComponent<engine::WorldText>();
  t->text = text;
  t->color = color;
  t->fontSize = 10;
  t->characterSize = characterSize;
  t->anchor = engine::TextAnchor::MiddleCenter;
  t->alignment = engine::TextAlignment::Center;
  return *t;
}

// A 3D button: a box the store's ray finds by name, with its two faces.
engine::MeshRenderer& button(engine::World& world, engine::Transform& parent, const std::string& name,
                             Vec3 at, Vec3 size, const ride::PurchaseItems::TexturePair& faces, Color tint,
                             const std::string& caption) {
  engine::Object& b = world.createObject(name, &parent);
  b.transform().setLocalPosition(at);
  // Transparent, so the rounded face's clear corners show the card behind.
  auto material =
      std::make_shared<engine::Material>(tint, engine::Shading::Unlit, engine::BlendMode::Transparent);
  material->setMainTexture(faces[0]);
  auto* r = b.addComponent<engine::MeshRenderer>(engine::meshes::shared(engine::meshes::box(size)), material);
  b.addComponent<engine::BoxCollider>()->setSize(size);
  label(world, b.transform(), caption, {0.0f, 0.0f, -size.z * 0.5f - 0.05f}, Color::white(), 0.42f);
  return *r;
}

}  // namespace

void buildPowerUpStore(engine::World& world, engine::Camera& camera, engine::Object* mainmenu) {
  engine::Object& panel = world.createObject("PowerUpStore");
  panel.transform().setPosition(camera.transform().position() + Vec3(0.0f, -0.6f, 12.0f));
  auto* store = panel.addComponent<ride::PurchaseItems>();
  store->Cam = &camera;
  store->Storemenu = panel;
  store->mainmenu = mainmenu;
  // The interface's rounded faces, tinted per button; the pressed face reads as pushed in.
  const ride::PurchaseItems::TexturePair faces{ui::facePicture(ui::Face::Button),
                                               ui::facePicture(ui::Face::ButtonPressed)};
  store->BuyNitrousTexture = store->BuyMagnetTexture = store->BackTexture = faces;
  card(world, panel.transform(), "Card", {0.0f, -0.05f, 0.45f}, {11.4f, 7.4f}, 0.5f, menu::kCardOpaque);

  const Vec3 big{4.2f, 1.6f, 0.4f};
  store->BuyNitrousRender = &button(world, panel.transform(), "BuyNitrous", {-2.6f, -0.4f, 0.0f}, big, faces,
                                    Color::bytes(40, 130, 220), "NITROUS  200");  // the ride's nitrous blue
  store->BuyMagnetRender = &button(world, panel.transform(), "BuyMagnet", {2.6f, -0.4f, 0.0f}, big, faces,
                                   Color::bytes(150, 80, 200), "MAGNET  1000");
  store->BackRender = &button(world, panel.transform(), "BackBtn", {0.0f, -2.9f, 0.0f}, {2.6f, 1.0f, 0.4f},
                              faces, menu::kStop, "BACK");  // red leaves, as on every screen

  store->NitrousCountTxt =
      &label(world, panel.transform(), "0", {-2.6f, 1.2f, 0.0f}, Color::bytes(120, 200, 255), 0.9f);
  label(world, panel.transform(), "charges", {-2.6f, 0.55f, 0.0f}, Color::white(), 0.35f);
  auto segment = [&](int i) -> engine::ObjectRef {
    // An empty slot under each segment, so the bar shows how many upgrades are left to buy.
    const Vec3 at{1.25f + 0.9f * static_cast<float>(i), 1.1f, 0.0f};
    engine::Object& slot = world.createObject("MagnetSlot" + std::to_string(i + 1), &panel.transform());
    slot.transform().setLocalPosition(at + Vec3(0.0f, 0.0f, 0.15f));
    slot.addComponent<engine::MeshRenderer>(
        engine::meshes::shared(engine::meshes::box({0.8f, 0.55f, 0.1f})),
        std::make_shared<engine::Material>(Color::bytes(20, 26, 42), engine::Shading::Unlit));
    engine::Object& s = world.createObject("MagnetPower" + std::to_string(i + 1), &panel.transform());
    s.transform().setLocalPosition(at);
    s.addComponent<engine::MeshRenderer>(
        engine::meshes::shared(engine::meshes::box({0.75f, 0.5f, 0.2f})),
        std::make_shared<engine::Material>(Color::bytes(255, 214, 90), engine::Shading::Unlit));
    return s.ref();
  };
  store->MagnetPower1 = segment(0);
  store->MagnetPower2 = segment(1);
  store->MagnetPower3 = segment(2);
  store->MagnetPower4 = segment(3);
  label(world, panel.transform(), "magnet upgrades", {2.6f, 0.55f, 0.0f}, Color::white(), 0.35f);

  auto* wallet = panel.addComponent<core::TotalCoins>();
  wallet->coinsTxt =
      &label(world, panel.transform(), "0", {0.0f, 2.7f, 0.0f}, Color::bytes(255, 214, 90), 0.8f);
  label(world, panel.transform(), "coins", {0.0f, 2.1f, 0.0f}, Color::white(), 0.35f);
}

}  // namespace content
