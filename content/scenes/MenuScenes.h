#pragma once
// The scenes around the ride: the start screen, the loading scene, the main menu's first
// screen and the screens the garage, store and ad test fill in later, with the pieces they
// share (camera, canvas, title, buttons).

#include <string>

#include "content/scenes/UiKit.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace content {

class ArtKit;

inline constexpr const char* kStartSceneName = "StartScreen";

void buildStartScene(engine::World& world);
// The same with the street's models drawn from the run's shared art kit.
void buildStartScene(engine::World& world, ArtKit& kit);
void buildLoadingScene(engine::World& world);
void buildMainMenuScene(engine::World& world);
// The same with the showroom's bicycles drawn from the run's shared art kit.
void buildMainMenuScene(engine::World& world, ArtKit& kit);
void buildLevelSelectionScene(engine::World& world);
void buildStoreScene(engine::World& world);
void buildProductPurchaseScene(engine::World& world);
void buildAdsTestScene(engine::World& world);
// The power-up store panel of the "Store" scene, in front of `camera`; its back button shows
// `mainmenu`.
void buildPowerUpStore(engine::World& world, engine::Camera& camera, engine::Object* mainmenu);

namespace menu {

// The style sheet's colours (UiKit.h), by their menu names.
inline constexpr engine::Color kInk = ui::style::kInk;
inline constexpr engine::Color kGold = ui::style::kGold;
inline constexpr engine::Color kNight = ui::style::kNight;
inline constexpr engine::Color kCard = ui::style::kCard;
inline constexpr engine::Color kCardOpaque = ui::style::kCardOpaque;
inline constexpr engine::Color kGo = ui::style::kGo;
inline constexpr engine::Color kStop = ui::style::kStop;

// A camera that clears to `background` (a menu has nothing in 3D) and a 1280 × 720 canvas;
// returns the canvas object (named "Canvas").
engine::Object& menuCanvas(engine::World& world, engine::Color background);
// The backdrop of a screen without the live street behind it: the night blue of the menus, with
// the style's dim band over the lower part (a 2D screen in front of the ride's world).
void backdrop(engine::World& world, engine::Transform& canvas);
// The game's logo, `width` canvas units wide (its height follows the picture).
engine::Image& logo(engine::World& world, engine::Transform& parent, engine::Vec2 anchor,
                    engine::Vec2 position, float width);
// A big title at the top of `parent`.
engine::Text& title(engine::World& world, engine::Transform& parent, const std::string& text,
                    float y = -60.0f);
// A button of the style with a caption, bound to `operation` on `target` (none: wired by code).
engine::Object& button(engine::World& world, engine::Transform& parent, const std::string& name,
                       engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color,
                       const std::string& caption, engine::Object* target = nullptr,
                       const std::string& operation = {});

// The language bar at the bottom of `screen`, run by a TranslationController added to
// `controller` (hidden until the first start, or until the controller's ShowTranslationBar).
void languageBar(engine::World& world, engine::Transform& screen, engine::Object& controller);
// Makes a text show the interface key `key` in the current language (its own text stays when
// the language data is broken); for a button, the text of its caption.
engine::Text& translate(engine::Text& text, const std::string& key);
engine::Object& translate(engine::Object& labelled, const std::string& key);
// The text of `key` in the current language now, or `fallback` when the language data is broken
// (texts a component shows by itself, such as the loading tips).
std::string textOf(engine::World& world, const std::string& key, const std::string& fallback);

}  // namespace menu
}  // namespace content
