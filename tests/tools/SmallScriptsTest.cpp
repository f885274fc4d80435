// The frame-rate components and the number display script.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "tools/FrameRate.h"
#include "tools/MaxFPS.h"
#include "tools/floatTruncateTest.h"

namespace {

// Runs each component in a live engine and checks what it leaves in the app settings or the text
// objects. The settings are shared, so the cap's value replaces the one the pacing script wrote
// before it.
TEST(FrameRateScripts, SetThePacingAndTheCapSwitchesItselfOff) {
  engine::Engine e;
  auto* rate = e.world().createObject("FrameRate").addComponent<tools::FrameRate>();
  rate->vSync = 0;
  rate->TargetFrameRate = 30;
  e.frame(0.01f);
  EXPECT_EQ(e.app().vSyncCount, 0);
  EXPECT_EQ(e.app().targetFrameRate, 30);

  auto* cap = e.world().createObject("MaxFPS").addComponent<tools::MaxFPS>();
  // No frame has run since the component was added: enabling alone applies the default 60 over the
  // earlier 30.
  EXPECT_EQ(e.app().targetFrameRate, 60);
  EXPECT_FALSE(cap->enabled());
  cap->maxFPS = 45;
  cap->setEnabled(true);
  EXPECT_EQ(e.app().targetFrameRate, 45);
  EXPECT_FALSE(cap->enabled());
}

TEST(NumberDisplay, ShowsTheFloatInItsShortestTextInTheSecondText) {
  engine::Engine e;
  auto* first = e.world().createObject("First").addComponent<engine::Text>();
  auto* second = e.world().createObject("Second").addComponent<engine::Text>();
  first->text = "label";
  auto* script = e.world().createObject("Script").addComponent<tools::floatTruncateTest>();
  script->texts = {first, second};
  e.frame(0.01f);
  EXPECT_EQ(second->text, "0.3322244");
  EXPECT_EQ(first->text, "label");
  // Emptied so that the text from the first frame can't pass for a second write.
  second->text.clear();
  e.frame(0.01f);  // and again every frame
  EXPECT_EQ(second->text, "0.3322244");
}

}  // namespace
