// The power-up store panel of the "Store" scene: nitrous charges and magnet upgrades bought with
// coins through three 3D buttons picked by a ray from the store's camera, the stock of nitrous,
// the four-segment magnet bar and the wallet's balance.

#include <array>
#include <cstdint>
#include <vector>

#include "content/scenes/MenuScenes.h"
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

std::shared_ptr<engine::Texture> flat(Color c, const std::string& name) {
  // A small face with a lighter rim, so a pressed button reads as pushed in.
  constexpr int kSize = 16;
  std::vector<std::uint8_t> px(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool rim = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
      const float k = rim ? 1.25f : 1.0f;
      std::uint8_t* p = &px[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = static_cast<std::uint8_t>(std::min(255.0f, c.r * 255.0f * k));
      p[1] = static_cast<std::uint8_t>(std::min(255.0f, c.g * 255.0f * k));
      p[2] = static_cast<std::uint8_t>(std::min(255.0f, c.b * 255.0f * k));
      p[3] = 255;
    }
  return engine::Texture::fromRgbaRows(kSize, kSize, px, kSize * 4, name);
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
                             Vec3 at, Vec3 size, const ride::PurchaseItems::TexturePair& faces,
                             const std::string& caption) {
  engine::Object& b = world.createObject(name, &parent);
  b.transform().setLocalPosition(at);
  auto material = std::make_shared<engine::Material>(Color::white(), engine::Shading::Unlit);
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
  store->BuyNitrousTexture = {flat(Color::bytes(40, 130, 220), "BuyNitrous"),
                              flat(Color::bytes(20, 70, 130), "BuyNitrousDown")};
  store->BuyMagnetTexture = {flat(Color::bytes(210, 60, 60), "BuyMagnet"),
                             flat(Color::bytes(120, 30, 30), "BuyMagnetDown")};
  store->BackTexture = {flat(Color::bytes(90, 96, 110), "Back"), flat(Color::bytes(50, 54, 64), "BackDown")};

  const Vec3 big{4.2f, 1.6f, 0.4f};
  store->BuyNitrousRender = &button(world, panel.transform(), "BuyNitrous", {-2.6f, -0.4f, 0.0f}, big,
                                    store->BuyNitrousTexture, "NITROUS  200");
  store->BuyMagnetRender = &button(world, panel.transform(), "BuyMagnet", {2.6f, -0.4f, 0.0f}, big,
                                   store->BuyMagnetTexture, "MAGNET  1000");
  store->BackRender = &button(world, panel.transform(), "BackBtn", {0.0f, -2.9f, 0.0f}, {2.6f, 1.0f, 0.4f},
                              store->BackTexture, "BACK");

  store->NitrousCountTxt =
      &label(world, panel.transform(), "0", {-2.6f, 1.2f, 0.0f}, Color::bytes(120, 200, 255), 0.9f);
  label(world, panel.transform(), "charges", {-2.6f, 0.55f, 0.0f}, Color::white(), 0.35f);
  auto segment = [&](int i) -> engine::ObjectRef {
    engine::Object& s = world.createObject("MagnetPower" + std::to_string(i + 1), &panel.transform());
    s.transform().setLocalPosition({1.25f + 0.9f * static_cast<float>(i), 1.1f, 0.0f});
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
