// The start screen: the studio's badge and the game's title grow in over the start animation,
// then the main menu opens.

#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animation.h"
#include "menus/TOLVStartLoading.h"

namespace content {

void buildStartScene(engine::World& world) {
  engine::Object& canvas = menu::menuCanvas(world, menu::kNight);
  menu::backdrop(world, canvas.transform());

  engine::Object& logo = ui::element(world, "Logo", canvas.transform(), {0.5f, 0.58f}, {0, 0}, {900, 300});
  ui::panel(logo, menu::kCard);
  engine::Object& badge = ui::element(world, "Badge", logo.transform(), {0.5f, 1.0f}, {0, -24}, {220, 70});
  ui::panel(badge, menu::kGo);
  ui::label(badge, "TOLV", 44, menu::kInk);
  ui::label(ui::element(world, "Name", logo.transform(), {0.5f, 0.5f}, {0, -10}, {880, 90}),
            "BICYCLE TRAFFIC RIDE", 64, menu::kGold);
  ui::label(ui::element(world, "Tagline", logo.transform(), {0.5f, 0.0f}, {0, 30}, {880, 50}),
            "Ride the endless road. Mind the traffic.", 28, menu::kInk);

  // The start animation: the logo grows in over the loader's animation time.
  auto* grow = logo.addComponent<engine::Animation>();
  engine::AnimationClip clip{.name = "StartLogo"};
  for (auto channel : {engine::AnimatedChannel::ScaleX, engine::AnimatedChannel::ScaleY})
    clip.add("", channel, engine::AnimationCurve::smooth({{0.0f, 0.6f}, {0.7f, 1.05f}, {1.0f, 1.0f}}));
  grow->addClip(std::move(clip));

  engine::Object& loader = world.createObject("StartLoading");
  auto* start = loader.addComponent<menus::TOLVStartLoading>();
  start->SceneToLoad = "MainMenu";
  start->AnimationTime = 1.0f;
}

}  // namespace content
