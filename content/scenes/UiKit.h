#pragma once
// The interface kit: the style sheet every screen is built from (colours, type sizes, spacing,
// the rounded panel and button faces with their pressed, disabled and locked looks, the icon
// set), and small helpers for building interface elements in scene data: a rectangle at
// anchors, a panel, a label, an icon. A screen built from these gets the game's look by default.

#include <memory>
#include <string>

#include "content/scenes/UiPictures.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

// The style sheet.
namespace style {
// Colours: text, highlights and the meanings of buttons (green goes on, red leaves).
inline constexpr engine::Color kInk = engine::Color::white();
inline constexpr engine::Color kGold = engine::Color::bytes(255, 214, 90);
inline constexpr engine::Color kNight = engine::Color::bytes(18, 26, 44);
inline constexpr engine::Color kCard = engine::Color::bytes(34, 44, 70, 235);
inline constexpr engine::Color kCardOpaque = engine::Color::bytes(34, 44, 70);
inline constexpr engine::Color kGo = engine::Color::bytes(46, 170, 90);
inline constexpr engine::Color kStop = engine::Color::bytes(210, 60, 60);
inline constexpr engine::Color kNeutral = engine::Color::bytes(64, 96, 160);
inline constexpr engine::Color kShade = engine::Color::bytes(0, 0, 0, 150);  // over locked items
inline constexpr engine::Color kDim = engine::Color::bytes(8, 12, 24, 120);  // over a live backdrop
// Type sizes, canvas units.
inline constexpr int kTitleSize = 60;
inline constexpr int kHeadingSize = 40;
inline constexpr int kBodySize = 28;
inline constexpr int kCaptionSize = 22;
// A button's caption is this share of its height.
inline constexpr float kCaptionShare = 0.42f;
// Spacing, canvas units: from the screen's edges, between neighbours.
inline constexpr float kMargin = 40.0f;
inline constexpr float kGap = 20.0f;
// Corners of panels and buttons, canvas units.
inline constexpr float kCorner = 20.0f;
}  // namespace style

// An element anchored at `anchor` (0..1 of its parent), its pivot there too, `size` canvas units.
engine::Object& element(engine::World& world, const std::string& name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// An element over the whole parent.
engine::Object& fullScreen(engine::World& world, const std::string& name, engine::Transform& parent);
// A plain rectangle of colour (overlays, bars, marks).
engine::Image& panel(engine::Object& o, engine::Color color);
// A panel of the style: rounded corners, a light rim, `color` its body; or another of the
// style's faces (a raised button face for a control that shows its press by other means).
engine::Image& card(engine::Object& o, engine::Color color, Face face = Face::Card);
engine::Text& label(engine::Object& o, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

// The style's picture of a face or an icon, drawn once per world and shared by every image that
// shows it (one picture, one batch).
std::shared_ptr<engine::Texture> picture(engine::World& world, Face face);
std::shared_ptr<engine::Texture> picture(engine::World& world, Icon icon);

// Gives the image on `button` (a Button or Toggle's target) the style's button look in `color`:
// a raised rounded face that sinks while pressed and turns flat grey while disabled.
void styleButton(engine::World& world, engine::Object& button, engine::Color color);
// An icon, `size` canvas units square, not taking the pointer.
engine::Image& icon(engine::World& world, engine::Transform& parent, Icon which, engine::Vec2 anchor,
                    engine::Vec2 position, float size);
// Puts `which` at the left end of a captioned button and moves its caption over to make room
// (in slightly smaller type).
engine::Object& withIcon(engine::World& world, engine::Object& button, Icon which);
// The locked look over an item: a shade and the lock icon at its top; returns the shade.
engine::Object& lockedLook(engine::World& world, engine::Transform& item);

}  // namespace content::ui
