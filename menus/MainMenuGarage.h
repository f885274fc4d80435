#pragma once
// The garage's tabs (bicycle, tyres, colour) and the showroom's bicycle models, indexed like
// "SelectedVehicleNum". A tab button shows its panel and turns black; the open tab's button
// cannot be pressed again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace menus {

class ColorContentHandler;
class SelectionMenu;
class TyreContentHandler;

class MainMenuGarage : public engine::Component {
 public:
  static constexpr int kTyreCount = 4;

  std::vector<engine::ObjectRef> CarArr;    // showroom models
  std::vector<engine::ObjectRef> OldTyres;  // the chosen model's wheels, when the tyre tab opens
  engine::ObjectRef BlackOut;
  engine::Ref<engine::Button> CarSelectButton;
  engine::Ref<engine::Button> TyreSelectButton;
  engine::Ref<engine::Button> ColorSelectButton;
  engine::ObjectRef CarSelectController;  // tab panels
  engine::ObjectRef TyreSelectController;
  engine::ObjectRef ColorSelectController;
  int carNumber = 0;
  engine::Ref<TyreContentHandler> TyreContentController;
  engine::Ref<ColorContentHandler> ColorContentController;
  engine::Ref<SelectionMenu> sMenu;

  void start() override;
  void CarSelectClick();
  void TyreSelectClick();
  void ColorSelectClick();
  void ButtonsSetting(bool isCar, bool isTyre, bool isColor);
  void ResetTyres(int cNum, int tNum);

  static void reflect(engine::Reflector<MainMenuGarage>& r);

 private:
  void tabClicked(bool isCar, bool isTyre, bool isColor, const engine::Ref<engine::Button>& button);
};

}  // namespace menus
