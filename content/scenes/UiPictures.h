#pragma once
// The interface's pictures, drawn in code from shapes with smooth edges, so they stay sharp at
// any screen size they are drawn for: the rounded faces of panels and buttons (white, tinted by
// the image's colour, sliced so their corners keep their size), the icon set, the title logo and
// the small pictures of the garage's environments and weathers.

#include <memory>

#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace content::ui {

// The face of a panel or a button in one of its states. All are white and grey, so the image's
// colour gives their hue; each keeps `kFaceBorder` picture pixels fixed at its sides.
enum class Face { Card, Button, ButtonPressed, ButtonDisabled };
inline constexpr float kFaceBorder = 30.0f;  // picture pixels
std::shared_ptr<engine::Texture> facePicture(Face face);

// `Pointer` is a bold arrow pointing right (turn its image to point elsewhere): the tutorial's
// pointer at the control a step teaches.
enum class Icon { Coins, Diamonds, Lock, Sound, SoundOff, Settings, Back, Play, Store, Gift, Pointer };
inline constexpr int kIconPixels = 128;
// An icon in its own colours with a dark outline, on a clear square of kIconPixels.
std::shared_ptr<engine::Texture> iconPicture(Icon icon);

// The game's name as a logo: "BICYCLE" in gold letters over a red ribbon with "TRAFFIC RIDE".
inline constexpr engine::Vec2 kLogoPixels{1024, 440};
std::shared_ptr<engine::Texture> logoPicture();

// A small view of a place of the ride (0 city, 1 countryside, 2 snowy mountain road) and of a
// weather (0 sunny, 1 fog, 2 rain, 3 snow); indexes outside draw the first.
inline constexpr engine::Vec2 kThumbnailPixels{192, 112};
std::shared_ptr<engine::Texture> environmentPicture(int environment);
std::shared_ptr<engine::Texture> weatherPicture(int weather);

}  // namespace content::ui
