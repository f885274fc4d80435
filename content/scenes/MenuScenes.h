#pragma once
// The scenes around the ride: the start screen, the loading scene, the main menu's first
// screen and the screens the garage, store and ad test fill in later, with the pieces they
// share (camera, canvas, title, buttons).

#include <string>

#include "engine/core/World.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace content {

class ArtKit;

inline constexpr const char* kStartSceneName = "StartScreen";

void buildStartScene(engine::World& world);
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

inline constexpr engine::Color kInk = engine::Color::white();
inline constexpr engine::Color kGold = engine::Color::bytes(255, 214, 90);
inline constexpr engine::Color kNight = engine::Color::bytes(18, 26, 44);
inline constexpr engine::Color kCard = engine::Color::bytes(34, 44, 70, 240);
inline constexpr engine::Color kCardOpaque = engine::Color::bytes(34, 44, 70);
inline constexpr engine::Color kGo = engine::Color::bytes(46, 170, 90);
inline constexpr engine::Color kStop = engine::Color::bytes(210, 60, 60);

// A camera that clears to `background` (a menu has nothing in 3D) and a 1280 × 720 canvas;
// returns the canvas object (named "Canvas").
engine::Object& menuCanvas(engine::World& world, engine::Color background);
// The road-and-sky backdrop every menu screen stands on.
void backdrop(engine::World& world, engine::Transform& canvas);
// A big title at the top of `parent`.
engine::Text& title(engine::World& world, engine::Transform& parent, const std::string& text,
                    float y = -60.0f);
// A button with a caption, bound to `operation` on `target` (none: wired by code).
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
