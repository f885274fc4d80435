/*
 * Draws the rider's text afresh on every GUI pass, placing the speed group by fractions of the
 * screen size and the key map by fixed pixels. Speed and reverse come from the class-wide values
 * of `bicycle_code`, so they show even when no `bike` is configured; only the crash notice needs
 * that reference.
 */
#include "bicycle/bicycleReadout.h"

#include <fmt/format.h>

#include <cmath>

#include "bicycle/bicycle_code.h"
#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"

namespace bicycle {

void bicycleReadout::reflect(engine::Reflector<bicycleReadout>& r) {
  r.field("bike", &bicycleReadout::bike).field("showKeyMap", &bicycleReadout::showKeyMap);
}

void bicycleReadout::onGUI() {
  engine::Gui* gui = engine::Gui::of(*this);
  if (!gui) return;
  const float w = static_cast<float>(input().screenWidth()), h = static_cast<float>(input().screenHeight());
  // Whole km/h, halves rounded up as the read-out's number format does.
  const std::string speed = fmt::format("{}", std::lround(bicycle_code::bikeSpeed));
  // On a 1920 by 1080 screen this box starts at (1620, 892), so the number is centred on 87.5
  // percent of the width.
  gui->label(
      {w * 0.875f - 60.0f, h * 0.9f - 80.0f, 120, 80}, speed,
      {.fontSize = 40, .textColor = engine::Color::black(), .alignment = engine::TextAnchor::MiddleCenter});
  gui->label(
      {w * 0.875f + 40.0f, h * 0.9f - 56.0f, 60, 30}, "km/h",
      {.fontSize = 16, .textColor = engine::Color::black(), .alignment = engine::TextAnchor::MiddleLeft});
  gui->label(
      {w * 0.885f - 30.0f, h * 0.96f - 40.0f, 60, 40}, "REAR",
      {.fontSize = 14,
       .textColor = bicycle_code::isReverseOn ? engine::Color::red() : engine::Color(0.5f, 0.5f, 0.5f, 1.0f),
       .alignment = engine::TextAnchor::MiddleCenter});
  if (bike && bike->crashed)
    gui->box({w * 0.5f - 220.0f, h * 0.2f, 440, 60}, "CRASHED - hold R to get up",
             {.fontSize = 24,
              .textColor = engine::Color::white(),
              .alignment = engine::TextAnchor::MiddleCenter,
              .background = engine::Color(0.75f, 0.1f, 0.1f, 0.85f)});
  if (!showKeyMap) return;
  float y = 58.0f;  // below the strip an ad banner may take at the top
  // Boxes 22 high, set 24 apart, leave a gap of 2: the 13 lines run from 58 to 368.
  for (std::string_view line : kKeyMap) {
    gui->box(
        {8, y, 300, 22}, line,
        {.fontSize = 14, .textColor = engine::Color::white(), .background = engine::Color(0, 0, 0, 0.45f)});
    y += 24.0f;
  }
}

}  // namespace bicycle
