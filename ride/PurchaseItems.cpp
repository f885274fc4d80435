/*
 * Runs a store panel whose buttons are scene objects hit by a ray from Cam. A press only gives
 * feedback; the action runs on release, for the object under the pointer at that moment. A
 * purchase checks the stock limit, takes coins from the shared wallet, raises the count in the
 * settings store and redraws from the result. The object names "BuyNitrous", "BuyMagnet" and
 * "BackBtn" tie a hit to its action, so renaming one in the scene disconnects its button.
 */
#include "ride/PurchaseItems.h"

#include "core/StoreKeys.h"
#include "core/TotalCoins.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/SettingsService.h"
#include "sound/SoundController.h"

namespace ride {
namespace {

// Changes the renderer's first material; an unbound renderer or an empty material slot is skipped.
void setTexture(const engine::Ref<engine::MeshRenderer>& renderer,
                const std::shared_ptr<engine::Texture>& texture) {
  if (!renderer) return;
  if (engine::Material* m = renderer->material(0)) m->setMainTexture(texture);
}

}  // namespace

void PurchaseItems::reflect(engine::Reflector<PurchaseItems>& r) {
  r.field("MagnetPower1", &PurchaseItems::MagnetPower1)
      .field("MagnetPower2", &PurchaseItems::MagnetPower2)
      .field("MagnetPower3", &PurchaseItems::MagnetPower3)
      .field("MagnetPower4", &PurchaseItems::MagnetPower4)
      .field("BuyNitrousRender", &PurchaseItems::BuyNitrousRender)
      .field("BuyMagnetRender", &PurchaseItems::BuyMagnetRender)
      .field("BackRender", &PurchaseItems::BackRender)
      .field("BuyNitrousTexture", &PurchaseItems::BuyNitrousTexture)
      .field("BuyMagnetTexture", &PurchaseItems::BuyMagnetTexture)
      .field("BackTexture", &PurchaseItems::BackTexture)
      .field("NitrousCost", &PurchaseItems::NitrousCost)
      .field("MagnetCost", &PurchaseItems::MagnetCost)
      .field("Cam", &PurchaseItems::Cam)
      .field("NitrousCountTxt", &PurchaseItems::NitrousCountTxt)
      .field("mainmenu", &PurchaseItems::mainmenu)
      .field("Storemenu", &PurchaseItems::Storemenu)
      .field("hitObjName", &PurchaseItems::hitObjName);
}

void PurchaseItems::start() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  if (NitrousCountTxt) NitrousCountTxt->text = std::to_string(store.getInt(core::StoreKeys::NitrousCount));
  showMagnetBar(store.getInt(core::StoreKeys::MagnetCount));
}

void PurchaseItems::showMagnetBar(int count) {
  if (count < 0 || count > kMaxMagnet) return;  // anything else leaves the bar as it is
  const engine::ObjectRef* segments[] = {&MagnetPower1, &MagnetPower2, &MagnetPower3, &MagnetPower4};
  // A count of 2 lights the first two segments and hides the other two; 0 hides all four.
  for (int i = 0; i < kMaxMagnet; ++i)
    if (*segments[i]) (*segments[i])->setActive(i < count);
}

// Returns the name of the object under a screen point. A missing camera, missing physics and a ray
// that hits nothing all give an empty string, which update() treats as no button.
std::string PurchaseItems::pick(engine::Vec2 screenPoint) {
  auto* physics = engine().system<engine::PhysicsWorld>();
  if (!Cam || !physics) return {};
  engine::RaycastHit hit;
  if (!physics->raycast(Cam->screenPointToRay(screenPoint), hit)) return {};
  engine::Object* o = hit.object();
  return o ? o->name() : std::string();
}

void PurchaseItems::update() {
  const engine::Input& in = input();
  // Release is handled before press, so if both fall in one frame the pressed texture is the one
  // left showing.
  if (in.getMouseButtonUp(0)) {
    // All three buttons go back to normal whatever was hit, so one whose press was dragged away
    // does not stay down.
    setTexture(BuyNitrousRender, BuyNitrousTexture[0]);
    setTexture(BuyMagnetRender, BuyMagnetTexture[0]);
    setTexture(BackRender, BackTexture[0]);
    const std::string name = pick(in.mousePosition());
    if (!name.empty()) {
      hitObjName = name;
      release(name);
    }
  }
  if (in.getMouseButtonDown(0)) {
    const std::string name = pick(in.mousePosition());
    if (!name.empty()) press(name);
  }
}

void PurchaseItems::release(const std::string& name) {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  // Without a wallet both purchases do nothing, while the back button still works.
  core::TotalCoins* wallet = core::TotalCoins::staticInstance.get();
  // The order of the tests matters: the limit is checked before deductCoins() runs, so at 100
  // charges the condition fails and no coins are taken.
  if (name == "BuyNitrous") {
    // Paid first, so no charge is ever handed out unpaid.
    if (wallet && store.getInt(core::StoreKeys::NitrousCount) < kMaxNitrous &&
        wallet->deductCoins(NitrousCost)) {
      // The read-out takes the count returned by the store, so no separate tally has to be kept in
      // step.
      const int stock = store.addInt(core::StoreKeys::NitrousCount, 1, kMaxNitrous).value;
      if (NitrousCountTxt) NitrousCountTxt->text = std::to_string(stock);
    }
  } else if (name == "BackBtn") {
    if (mainmenu) mainmenu->setActive(true);
    if (Storemenu) Storemenu->setActive(false);
  } else if (name == "BuyMagnet") {
    engine::Log::info("hit Obj");
    if (wallet && store.getInt(core::StoreKeys::MagnetCount) < kMaxMagnet &&
        wallet->deductCoins(MagnetCost)) {
      engine::Log::info("Magnet activated");
      // With 3 upgrades stored, a paid purchase makes 4 and the whole bar lights up.
      showMagnetBar(store.addInt(core::StoreKeys::MagnetCount, 1, kMaxMagnet).value);
    }
  }
}

// Feedback only: neither the stored counts nor the wallet change here.
void PurchaseItems::press(const std::string& name) {
  auto* sounds = sound::SoundController::Static.get();
  if (name == "BuyNitrous") {
    if (sounds) sounds->PlayClickSound();
    setTexture(BuyNitrousRender, BuyNitrousTexture[1]);
  } else if (name == "BackBtn") {
    setTexture(BackRender, BackTexture[1]);
  } else if (name == "BuyMagnet") {
    if (sounds) sounds->PlayClickSound();
    setTexture(BuyMagnetRender, BuyMagnetTexture[1]);
  }
}

}  // namespace ride
