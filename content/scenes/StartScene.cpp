// The start screen: over the live street with the chosen bicycle, the studio's badge and the
// game's logo grow in over the start animation, then the main menu opens.

#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiKit.h"
#include "engine/anim/Animation.h"
#include "menus/TOLVStartLoading.h"

namespace content {

void buildStartScene(engine::World& world) {
  ArtKit kit;  // the street's models keep their meshes after the kit is gone
  buildStartScene(world, kit);
}

void buildStartScene(engine::World& world, ArtKit& kit) {
  engine::Object& canvas = menu::menuCanvas(world, menu::kNight);
  buildMenuBackdrop(world, kit);

  // The logo stands in the sky above the bicycle, clear of the street.
  engine::Object& logo = ui::element(world, "Logo", canvas.transform(), {0.5f, 1.0f}, {0, -58}, {760, 380});
  engine::Object& badge = ui::element(world, "Badge", logo.transform(), {0.5f, 1.0f}, {0, 0}, {170, 54});
  ui::card(badge, menu::kGo);
  ui::label(badge, "TOLV", 34, menu::kInk);
  menu::logo(world, logo.transform(), {0.5f, 1.0f}, {0, -56}, 620);

  engine::Object& tagline =
      ui::element(world, "Tagline", canvas.transform(), {0.5f, 0.0f}, {0, ui::style::kMargin}, {760, 56});
  ui::card(tagline, menu::kCard);
  ui::label(tagline, "Ride the endless road. Mind the traffic.", ui::style::kBodySize, menu::kInk);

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
