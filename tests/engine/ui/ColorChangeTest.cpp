/*
 * Checks that colours driven by tweens and by animation clips arrive in the UI and text
 * components. Each test builds its own engine, installs the system it needs, runs 0.02 s frames
 * past the end of the change and reads the colours.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace {

using namespace engine;

// A fading panel takes its image and its caption with it; a 3D text fades the same way.
TEST(ColorChange, FadeTweenReachesImagesTextsAndWorldTexts) {
  Engine e;
  Tweener& tweens = Tweener::install(e);
  Object& panel = e.world().createObject("panel");
  auto* image = panel.addComponent<Image>();
  auto* caption = e.world().createObject("caption", &panel.transform()).addComponent<Text>();
  auto* sign = e.world().createObject("sign").addComponent<WorldText>();
  image->color = Color(1, 0, 0, 1);
  tweens.fadeTo(panel, 0.0f, {.duration = 0.5f, .ease = EaseType::Linear});
  tweens.colorTo(sign->object(), Color(0, 1, 0, 1), {.duration = 0.5f, .ease = EaseType::Linear});
  // 30 frames make 0.6 s, past the 0.5 s tweens, so end values are read.
  for (int i = 0; i < 30; ++i) e.frame(0.02f);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  EXPECT_FLOAT_EQ(image->color.r, 1.0f) << "a fade keeps the colour";
  EXPECT_FLOAT_EQ(caption->color.a, 0.0f);
  EXPECT_FLOAT_EQ(sign->color.g, 1.0f);
}

TEST(ColorChange, AnimationAlphaCurveDrivesAnImage) {
  Engine e;
  AnimationSystem::install(e);
  Object& badge = e.world().createObject("badge");
  auto* image = badge.addComponent<Image>();
  AnimationClip pulse{.name = "Pulse", .wrapMode = WrapMode::Once};
  pulse.add("", AnimatedChannel::ColorA, AnimationCurve::linear({{0, 1}, {1, 0.25f}}));
  auto* anim = badge.addComponent<Animation>();
  anim->addClip(pulse);
  anim->play("Pulse");
  // 1.2 s of frames run past the curve's last key at 1 s; a clip played once must leave the alpha
  // at that key's 0.25.
  for (int i = 0; i < 60; ++i) e.frame(0.02f);
  EXPECT_NEAR(image->color.a, 0.25f, 1e-4f);
}

}  // namespace
