#pragma once
// The garage's hub: the three panels (main menu, bicycles, environments), the coin balance on
// each, the showroom turntable and the two purchase dialogues. The lists report a tapped
// locked item here; the dialogue's buttons finish or cancel its purchase.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/Text.h"

namespace menus {

class ContentHandler;
class ColorManager;
class LoadingSpin;
class MainMenuGarage;

class SelectionMenu : public engine::Component {
 public:
  engine::Ref<engine::Text> totalCoinsMainMenu;
  engine::Ref<engine::Text> totalCoinsEnvoimentSelection;
  engine::Ref<engine::Text> totalCoinsVehicleSelection;
  engine::ObjectRef PurchaseDialogue;
  engine::ObjectRef InsufficentDialogue;
  engine::Ref<engine::Text> purchasePrice;         // the offered item's price on PurchaseDialogue
  engine::ObjectRef SelectedObj;                   // the item last tapped
  engine::Ref<ContentHandler> SelectedObjContent;  // the list it belongs to
  engine::Ref<LoadingSpin> LoadingScript;
  engine::Ref<ColorManager> gamePlayColor;
  engine::ObjectRef BlackOut;  // the overlay each panel change shows
  engine::ObjectRef MainMenu;
  engine::ObjectRef VehicleSelection;
  engine::ObjectRef EnvSelection;
  engine::Ref<MainMenuGarage> mmGarage;
  engine::ObjectRef vehicleSelTransforn;  // the showroom spot
  engine::ObjectRef VehicleSelCamera;
  bool isVehicleSelection = false;  // the vehicle panel is open
  int tCoins = 0;                   // the balance last shown, coins

  void onEnable() override;

  void YES();
  void NO();
  void OK();
  void ResetValues();
  void ResetCoins();
  void ResetDialouges();
  void NextClickVSelectGarage();
  void NextClickESelect();
  void BackClickETV();
  void BackClickVTM();
  void Play();
  void ResetCarForMM();
  void OpenThisLink(std::string url);

  // For the lists: remembers a tapped item and, when it is locked, opens the dialogue that fits
  // the balance; true when it did (the tap selects nothing then).
  bool offerPurchase(engine::Object& item);
  // Only the stored bicycle stands on the showroom spot, turning.
  void showroomStep();
  engine::Object* showroomModel(int index) const;  // null when there is no such model
  engine::Vec3 showroomSpot() const;               // world position, metres

  static void reflect(engine::Reflector<SelectionMenu>& r);

 private:
  void blackOut();
  void showPanel(const engine::ObjectRef& panel);
  void openVehiclePanel();
};

}  // namespace menus
