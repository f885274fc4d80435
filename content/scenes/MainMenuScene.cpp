// The main menu's first screen: the title, the Play button that opens the garage (bicycle, then
// environment and weather, then the ride through the loading scene), the stunt park and the
// level screen, a welcome on the very first visit, and the exit dialogue the back key opens.

#include "bicycle/StuntParkEntrance.h"
#include "content/scenes/AdDialogues.h"
#include "content/scenes/DailyRewardDialogue.h"
#include "content/scenes/EarlierGarage.h"
#include "content/scenes/GaragePanels.h"
#include "content/scenes/MainMenuPanels.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "interface/Motions.h"
#include "menus/ExitButtonMainMenuHandler.h"
#include "menus/FirstTimeSceneLoad.h"
#include "menus/LoadingSpin.h"
#include "menus/MainMenuBackHandler.h"

namespace content {
namespace {

using engine::Color;

// The dialogue's template: hidden in the scene, copied each time the back key opens it.
engine::Object& exitDialogue(engine::World& world, engine::Transform& canvas) {
  engine::Object& dialogue = ui::fullScreen(world, "ExitDialogue", canvas);
  ui::panel(dialogue, Color::bytes(0, 0, 0, 170));  // takes the pointer off the menu behind
  engine::Object& card = ui::element(world, "Card", dialogue.transform(), {0.5f, 0.5f}, {0, 0}, {640, 320});
  ui::panel(card, menu::kCardOpaque);
  menu::translate(
      ui::label(ui::element(world, "Question", card.transform(), {0.5f, 1.0f}, {0, -40}, {600, 80}),
                "Leave the game?", 46, menu::kGold),
      "EXIT_QUESTION");
  auto* handler = dialogue.addComponent<menus::ExitButtonMainMenuHandler>();
  engine::Object& no = menu::translate(
      menu::button(world, card.transform(), "No", {0.5f, 0.0f}, {-150, 50}, {240, 90}, menu::kStop, "NO"),
      "EXIT_NO");
  engine::Object& yes = menu::translate(
      menu::button(world, card.transform(), "Yes", {0.5f, 0.0f}, {150, 50}, {240, 90}, menu::kGo, "YES"),
      "EXIT_YES");
  // The dialogue wires its buttons itself when it is copied (see the handler).
  handler->NoButton = no.getComponent<engine::Button>();
  handler->YesButton = yes.getComponent<engine::Button>();
  dialogue.setActive(false);
  return dialogue;
}

}  // namespace

void buildMainMenuScene(engine::World& world) {
  ArtKit kit;  // the showroom's models keep their meshes after the kit is gone
  buildMainMenuScene(world, kit);
}

void buildMainMenuScene(engine::World& world, ArtKit& kit) {
  engine::Object& canvas = menu::menuCanvas(world, menu::kNight);
  engine::Object& controller = world.createObject("MainMenuController");
  auto* spin = controller.addComponent<menus::LoadingSpin>();

  engine::Object& screen = ui::fullScreen(world, "MainScreen", canvas.transform());
  buildMenuBackdrop(world, kit, {.bicycle = false});  // the garage brings its bicycles and camera
  menu::logo(world, screen.transform(), {0.5f, 1.0f}, {0, -54}, 330);
  engine::Object& play = menu::translate(
      menu::button(world, screen.transform(), "Play", {0.5f, 0.5f}, {0, 20}, {360, 120}, menu::kGo, "PLAY"),
      "MAIN_PLAY");
  // On a dark strip at the foot of the screen, so it reads over the paving.
  engine::Object& hint = ui::element(world, "Hint", screen.transform(), {0.5f, 0.0f}, {0, 16}, {560, 40});
  ui::panel(hint, Color::bytes(0, 0, 0, 120)).raycastTarget = false;
  menu::translate(ui::label(hint, "Esc or gamepad B: leave the game", 22, menu::kInk), "MAIN_EXIT_HINT");

  menu::translate(menu::button(world, screen.transform(), "Language", {1.0f, 1.0f}, {-40, -150}, {200, 56},
                               menu::kCard, "LANGUAGE", &controller, "ShowTranslationBar"),
                  "MAIN_LANGUAGE");

  // Low in the middle, over the hint: the side buttons and the name panel flank the middle
  // higher up, and leave it no room on a tablet's narrower screen.
  engine::Object& welcome =
      ui::element(world, "Welcome", screen.transform(), {0.5f, 0.0f}, {0, 72}, {640, 56});
  ui::panel(welcome, Color::bytes(0, 0, 0, 120)).raycastTarget = false;
  menu::translate(ui::label(welcome, "Welcome, rider! Tap PLAY to start your first ride.", 24, menu::kInk),
                  "MAIN_WELCOME");
  controller.addComponent<menus::FirstTimeSceneLoad>()->OnLoad = welcome;

  engine::Object& garage = buildGarage(world, kit, canvas, screen, *spin);
  play.getComponent<engine::Button>()->onClick.bind(garage.ref(), "NextClickVSelectGarage");
  controller.addComponent<bicycle::StuntParkEntrance>();
  menu::button(world, screen.transform(), "StuntPark", {0.5f, 0.5f}, {0, -96}, {300, 52}, menu::kCard,
               "STUNT PARK", &controller, "OpenStuntPark");
  // The level screen, after the start button's ad (PLAY's garage asks for that ad itself).
  menu::translate(menu::button(world, screen.transform(), "Levels", {0.5f, 0.5f}, {0, -164}, {300, 52},
                               menu::kCard, "LEVELS", &controller, "StartButtonPressed"),
                  "MAIN_LEVELS");
  play.addComponent<interface::ScaleUpDown>();  // the way on: a slow pulse
  menu::mainMenuControls(world, screen.transform(), controller);
  menu::languageBar(world, screen.transform(), controller);  // over the menu's own controls

  engine::Object& loading = ui::fullScreen(world, "LoadingBg", canvas.transform());
  ui::panel(loading, Color::bytes(10, 14, 24, 235));
  menu::translate(ui::label(ui::element(world, "Label", loading.transform(), {0.5f, 0.5f}, {0, 0}, {600, 80}),
                            "Loading…", 44, menu::kInk),
                  "MAIN_LOADING");
  spin->LoadingBg = loading;
  spin->LoadingRawData = {screen, world.find("VehicleSelection"), world.find("EnvSelection")};

  auto* back = controller.addComponent<menus::MainMenuBackHandler>();
  back->ExitDialogue = exitDialogue(world, canvas.transform());
  placeNoticeWatchers(world);  // this run's notices and the launch rating request
  addDailyRewardDialogue(world, canvas.transform());
  // The side column's CLASSIC button opens the classic bus garage on its own balance.
  engine::Object* earlier = addEarlierGarage(world, canvas.transform());
  if (engine::Transform* classic = screen.transform().find("Classic")) {
    if (earlier)
      classic->object().getComponent<engine::Button>()->onClick.addListener([panel = earlier->ref()] {
        if (panel) panel->setActive(true);
      });
    else
      classic->object().setActive(false);
  }
  menu::addClickSounds(canvas);
}

}  // namespace content
