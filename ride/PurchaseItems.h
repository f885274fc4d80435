#pragma once
// The power-up store panel: nitrous charges and magnet upgrades bought with coins through 3D
// buttons picked by a ray from the panel's camera.
//
// Reads and writes "NitrousCount" (0..100) and "MagnetCount" (0..4); pays through the wallet.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/WorldText.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace ride {

class PurchaseItems : public engine::Component {
 public:
  static constexpr int kMaxNitrous = 100;
  static constexpr int kMaxMagnet = 4;

  int NitrousCost = 200;  // coins per nitrous charge
  int MagnetCost = 1000;  // coins per magnet upgrade
  engine::Ref<engine::Camera> Cam;
  engine::Ref<engine::WorldText> NitrousCountTxt;
  engine::ObjectRef MagnetPower1, MagnetPower2, MagnetPower3, MagnetPower4;
  engine::Ref<engine::MeshRenderer> BuyNitrousRender, BuyMagnetRender, BackRender;
  using TexturePair = std::array<std::shared_ptr<engine::Texture>, 2>;  // [0] normal, [1] pressed
  TexturePair BuyNitrousTexture, BuyMagnetTexture, BackTexture;
  engine::ObjectRef mainmenu, Storemenu;
  std::string hitObjName;

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<PurchaseItems>& r);

 private:
  void showMagnetBar(int count);
  std::string pick(engine::Vec2 screenPoint);
  void release(const std::string& name);
  void press(const std::string& name);
};

}  // namespace ride
