// The power-up store's screen and the ad layer's test screen.

#include "ads/AdCallingTest.h"
#include "ads/AdsTestPanel.h"
#include "ads/AdvertisementSettingsReadTest.h"
#include "ads/VexaAdsRewardedButton.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/render/Camera.h"
#include "interface/tweens.h"
#include "menus/BackHandler.h"
#include "menus/StoreBackWhenShown.h"
#include "menus/StoreSceneHandler.h"

namespace content {
namespace {

engine::Object& titledScreen(engine::World& world, const std::string& heading, const std::string& note) {
  engine::Object& canvas = menu::menuCanvas(world, menu::kNight);
  menu::backdrop(world, canvas.transform());
  engine::Object& screen = ui::fullScreen(world, "Screen", canvas.transform());
  menu::title(world, screen.transform(), heading);
  if (note.empty()) return screen;
  engine::Object& card = ui::element(world, "Note", screen.transform(), {0.5f, 0.5f}, {0, 40}, {900, 120});
  ui::card(card, menu::kCard);
  ui::label(card, note, ui::style::kBodySize, menu::kInk);
  return screen;
}

}  // namespace

void buildStoreScene(engine::World& world) {
  // The power-up panel is 3D, in front of the store's camera; the canvas keeps only the title.
  // The panel's own back button is the store's one way back: it shows the object that leaves.
  engine::Object& canvas = menu::menuCanvas(world, menu::kNight);
  engine::Object& screen = ui::fullScreen(world, "Screen", canvas.transform());
  menu::title(world, screen.transform(), "STORE").object().addComponent<interface::tweens>()->buttonTween =
      interface::Tweenbuttons::bringToTop;
  engine::Object& handler = world.createObject("StoreSceneHandler");
  handler.addComponent<menus::StoreSceneHandler>();
  engine::Object& leave = world.createObject("StoreBack");
  leave.setActive(false);
  leave.addComponent<menus::StoreBackWhenShown>();
  engine::Object* cameraObject = world.find("MainCamera");
  if (auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr)
    buildPowerUpStore(world, *camera, &leave);
}

void buildAdsTestScene(engine::World& world) {
  // The ad test panel fills the screen's middle; the way back stays in view below it.
  engine::Object& screen = titledScreen(world, "ADS TEST", "");
  engine::Object& hint =
      ui::element(world, "Hint", screen.transform(), {1.0f, 0.0f}, {-ui::style::kMargin, 24}, {520, 56});
  ui::card(hint, menu::kCard);
  ui::label(hint, "Esc: back to the menu", ui::style::kCaptionSize, menu::kInk);
  world.createObject("BackHandler").addComponent<menus::BackHandler>();
  engine::Object& panel = world.createObject("AdsTestPanel");
  panel.addComponent<ads::AdsTestPanel>();
  panel.addComponent<ads::AdCallingTest>();
  panel.addComponent<ads::AdCallingTestJS>();
  panel.addComponent<ads::VexaAdsRewardedButton>();
  panel.addComponent<ads::AdvertisementSettingsReadTest>();
}

}  // namespace content
