#pragma once
// The dashboard's pictures, drawn in code: switch faces, the wind shield, lamps, glows and the
// fan-shaped speed scale. Sizes are in pixels; pictures are drawn at twice the canvas size they
// are shown at, so they stay sharp on large screens. Each is drawn once per run for the same
// arguments and kept by the kit: a picture handed out is shared, never to be edited.

#include <memory>

#include "content/models/ArtKit.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace content::dash {

using TexturePtr = std::shared_ptr<engine::Texture>;

// A rounded rectangle with a rim `rimWidth` pixels wide and a soft outer edge.
TexturePtr roundedPanel(ArtKit& kit, int width, int height, float cornerRadius, engine::Color fill,
                        engine::Color rim, float rimWidth);
// A soft elliptical glow: `color` in the middle fading to nothing at the edges.
TexturePtr softGlow(ArtKit& kit, int width, int height, engine::Color color);
// A glow against one side (left when `fromLeft`), fading towards the other.
TexturePtr edgeGlow(ArtKit& kit, int width, int height, engine::Color color, bool fromLeft);
// A solid arrow head with a short stem, pointing left or right.
TexturePtr arrowLamp(ArtKit& kit, int width, int height, engine::Color color, bool pointsLeft);
// The wiper switch's symbol: the arc a blade sweeps, with the blade standing in it.
TexturePtr wiperSymbol(ArtKit& kit, int size, engine::Color color);
// The speed scale of a needle pivoting at the bottom centre: a band from `-halfArc` to
// `+halfArc` degrees about the vertical with a tick every `tickStep` degrees, green to red.
TexturePtr fanScale(ArtKit& kit, int size, float halfArc, float tickStep);

}  // namespace content::dash
