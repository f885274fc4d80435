// The loading scene: a black cover lifts off a loading screen with a progress bar, the
// percentage, a spinning wheel and rotating riding tips, while the stored scene is built.

#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/ASyncSceneLoader.h"
#include "menus/LoadCustomSceneOnStart.h"
#include "menus/LoadingAnimationSelector.h"
#include "menus/PLW_UIFade.h"
#include "menus/RandomHelp.h"

namespace content {
namespace {

using engine::Color;

// Adds the CanvasGroup before the PLW_UIFade so the fade can be pointed at it; both belong to `o`,
// and the returned reference lives only as long as they do. `alpha` is just the starting value: 0
// for the loading screen, 1 for the black cover and the tip.
menus::PLW_UIFade& fadeGroup(engine::Object& o, float alpha, bool blocksRaycasts) {
  auto* group = o.addComponent<engine::CanvasGroup>();
  group->alpha = alpha;
  group->blocksRaycasts = blocksRaycasts;
  auto* fade = o.addComponent<menus::PLW_UIFade>();
  fade->Canvas_Group = group;
  return *fade;
}

// A wheel of spokes turning once a second: the one loading animation of this screen.
void spinner(engine::World& world, engine::Transform& parent) {
  engine::Object& selector =
      ui::element(world, "LoadingAnimations", parent, {0.5f, 0.5f}, {0, 90}, {140, 140});
  selector.addComponent<menus::LoadingAnimationSelector>();
  engine::Object& wheel = ui::element(world, "Wheel", selector.transform(), {0.5f, 0.5f}, {0, 0}, {140, 140});
  // The tag comes from the selector's own constant, so the wheel and the component on its parent
  // cannot drift apart in spelling.
  wheel.setTag(std::string(menus::LoadingAnimationSelector::kIconTag));
  // Each spoke is a 140-wide bar through the hub, so it reaches the rim on both sides: four bars
  // at 0, 45, 90 and 135 degrees look like eight arms. A fifth at 180 would lie exactly over the
  // first.
  for (int i = 0; i < 4; ++i) {
    auto& spoke = ui::element(world, "Spoke", wheel.transform(), {0.5f, 0.5f}, {0, 0}, {140, 10});
    spoke.transform().setLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
    // One gold spoke breaks the symmetry. With all of them alike the wheel would look the same
    // after every 45 degrees and its turning would be hard to read.
    ui::panel(spoke, i == 0 ? menu::kGold : Color::bytes(220, 226, 240)).raycastTarget = false;
  }
  auto& hub = ui::element(world, "Hub", wheel.transform(), {0.5f, 0.5f}, {0, 0}, {34, 34});
  ui::panel(hub, menu::kGold).raycastTarget = false;
  auto* turn = wheel.addComponent<engine::Animation>();
  engine::AnimationClip clip{.name = "Spin", .wrapMode = engine::WrapMode::Loop};
  // A full turn ends in the pose it began with, so the loop has no visible jump, and linear keys
  // keep the speed even: at 0.25 s the wheel stands at -90 degrees.
  clip.add("", engine::AnimatedChannel::RotationZ,
           engine::AnimationCurve::linear({{0.0f, 0.0f}, {1.0f, -360.0f}}));
  turn->addClip(std::move(clip));
}

}  // namespace

// Creates the loader first, then hands it each piece as it is built: the screen's fade, the bar,
// the percentage text and the cover's fade. A new widget that the loader drives needs the same
// assignment here.
void buildLoadingScene(engine::World& world) {
  engine::Object& canvas = menu::menuCanvas(world, Color::black());
  engine::Object& loaderObject = world.createObject("SceneLoader");
  auto* loader = loaderObject.addComponent<menus::ASyncSceneLoader>();
  loaderObject.addComponent<menus::LoadCustomSceneOnStart>()->Loader = loader;

  engine::Object& screen = ui::fullScreen(world, "LoadingScreen", canvas.transform());
  loader->LoadingScreen = &fadeGroup(screen, 0.0f, true);
  ui::panel(screen, menu::kNight);
  menu::translate(menu::title(world, screen.transform(), "LOADING", -80.0f), "LOADING_TITLE");
  spinner(world, screen.transform());

  engine::Object& track =
      ui::element(world, "ProgressTrack", screen.transform(), {0.5f, 0.5f}, {0, -60}, {720, 34});
  ui::panel(track, Color::bytes(255, 255, 255, 40));
  // 712 by 26 inside a 720 by 34 track leaves a rim of 4 units on each side.
  engine::Object& bar =
      ui::element(world, "ProgressFill", track.transform(), {0.5f, 0.5f}, {0, 0}, {712, 26});
  engine::Image& fill = ui::panel(bar, menu::kGo);
  // A filled image keeps its size and shows only a share of itself, so progress changes fillAmount
  // and not the layout: 0.5 shows 356 of the 712 units.
  fill.type = engine::ImageType::Filled;
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  loader->LoadingScaleImage = bar;
  engine::Object& percent =
      ui::element(world, "Percentage", screen.transform(), {0.5f, 0.5f}, {0, -120}, {300, 60});
  loader->LoadingPercentage = &ui::label(percent, "0", 40, menu::kInk);
  // A child of the number, so it moves along with it, while the text given to the loader starts as
  // a bare 0 without the sign.
  ui::label(ui::element(world, "PercentSign", percent.transform(), {1.0f, 0.5f}, {-70, 0}, {60, 60}), "%", 32,
            menu::kInk);

  engine::Object& tip = ui::element(world, "Tip", screen.transform(), {0.5f, 0.0f}, {0, 70}, {1100, 70});
  ui::label(tip, "", 30, menu::kInk);
  fadeGroup(tip, 1.0f, false);
  auto* tips = tip.addComponent<menus::RandomHelp>();
  // The tips in the language of the moment; a switch cannot happen while the screen shows.
  tips->texts = {
      menu::textOf(world, "TIP_STEER", "Tilt to steer, or use A / D, the arrows or a gamepad's stick."),
      menu::textOf(world, "TIP_CLOSE_CALL", "Pass close to traffic for close-call points."),
      menu::textOf(world, "TIP_COINS", "Coins buy new bicycles and places in the garage."),
      menu::textOf(world, "TIP_NITROUS", "Nitrous refills while you ride: save it for an open road."),
      menu::textOf(world, "TIP_MAGNET", "A magnet pulls in every coin near the road."),
      menu::textOf(world, "TIP_CRASH", "Touching a vehicle ends the ride."),
      menu::textOf(world, "TIP_GAMEPAD", "Gamepad: stick steers, d-pad rides and brakes, Start pauses."),
  };
  tips->DelayPerText = 3.0f;

  // Made after the loading screen under the same canvas, so it is drawn over it. Neither its image
  // nor its group takes the pointer.
  engine::Object& black = ui::fullScreen(world, "BlackGui", canvas.transform());
  ui::panel(black, Color::black()).raycastTarget = false;
  loader->BlackGui = &fadeGroup(black, 1.0f, false);
}

}  // namespace content
