#pragma once
// The three pop-up panels whose buttons are 3D objects picked by a ray from the interface
// camera (up to 500 units) on the frame the pointer is released. Each logs its own name, four
// spaces and the hit object's name, then acts on that name:
//   buyPopUP             "YES" pays `BIKECost` from the wallet and marks the bicycle bought,
//                        "NO" goes back; both show the bicycle menu and hide the pop-up.
//   freeCoinsADpromotion "BACK" goes back; "Download" offers the rewarded video (1000 coins
//                        when watched to the end), when one is ready.
//   InappPurchases       "buy1" to "buy3" log their line (no real-money packs here); "BACK".

#include <string>

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldText.h"

namespace shop {

class RayPickedPopUp : public engine::Component {
 public:
  engine::Ref<engine::Camera> uiCamera;
  // The screen's interface, which would cover the 3D buttons: hidden while the pop-up is up.
  engine::ObjectRef coveringCanvas;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 protected:
  virtual void picked(const std::string& name) = 0;
  virtual bool clickSound() const { return true; }
  // Back to the menu behind the pop-up.
  void backTo(const engine::ObjectRef& menu);
};

class buyPopUP : public RayPickedPopUp {
 public:
  static inline int BIKECost = 0;  // never set by the game: the pop-up costs nothing
  static inline const engine::ClassWideState classWide{"buyPopUP",
                                                       {engine::ClassWideState::field("BIKECost", BIKECost)}};
  engine::Ref<engine::WorldText> costText;
  engine::ObjectRef BIKESelectionMenu;

  void onEnable() override;
  static void reflect(engine::Reflector<buyPopUP>& r);

 private:
  void picked(const std::string& name) override;
  bool clickSound() const override { return false; }
};

class freeCoinsADpromotion : public RayPickedPopUp {
 public:
  static inline bool alreadyGiveFreeCoins = false;  // kept for the scene data; nothing reads it
  engine::ObjectRef showCointainer, notAvailContainer, BIKESelectionMenu;

  static void reflect(engine::Reflector<freeCoinsADpromotion>& r);

 private:
  void picked(const std::string& name) override;
};

class InappPurchases : public RayPickedPopUp {
 public:
  static inline bool alreadyGiveFreeCoins = false;  // kept for the scene data; nothing reads it
  engine::ObjectRef bikeSelectionMenu;

  static void reflect(engine::Reflector<InappPurchases>& r);

 private:
  void picked(const std::string& name) override;
};

}  // namespace shop
