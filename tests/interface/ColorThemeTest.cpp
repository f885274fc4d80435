// The colour theme: written to the store as 16 float keys, read back onto buttons, images and
// texts, and fully transparent black while nothing was stored.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/ColorTheme.h"
#include "tests/interface/InterfaceFixture.h"

namespace {

using interface::test::kFrame;

using engine::Color;
using interface::UI_ColorApply;
using interface::UI_ColorType;

// Each test puts themed components in a small engine, runs whole frames and reads the colours that
// reach the buttons, images and texts. A UI_ColorSelector holding kTheme fills the store, and the
// UI_ColorApply components take their colours from there, so frames must pass between setting up
// and checking. Colours are compared channel by channel within 1e-5, because an inverted channel
// is calculated and may be off by rounding.
void expectColor(const Color& a, const Color& b, const char* what) {
  EXPECT_NEAR(a.r, b.r, 1e-5f) << what;
  EXPECT_NEAR(a.g, b.g, 1e-5f) << what;
  EXPECT_NEAR(a.b, b.b, 1e-5f) << what;
  EXPECT_NEAR(a.a, b.a, 1e-5f) << what;
}

class Theme : public ::testing::Test, public interface::test::Fixture {};

// Blue 0.6, alpha 0.5 and blue 0.25 occur once each in the block, so a value stored under the
// wrong key cannot pass the key checks.
const interface::UI_ColorBlock kTheme {
  .MainColor = {0.2f, 0.4f, 0.6f, 1.0f}, .SecondaryColor = {0.9f, 0.1f, 0.1f, 0.5f},
  .TextColor = {1.0f, 1.0f, 1.0f, 1.0f}, .SecondaryTextColor = {0.0f, 0.0f, 0.25f, 1.0f}
};

TEST_F(Theme, WithNothingStoredEveryThemedPartIsTransparentBlack) {
  auto& o = object("label");
  auto* image = o.addComponent<engine::Image>();
  auto* text = o.addComponent<engine::Text>();
  o.addComponent<UI_ColorApply>();
  steps(kFrame);
  EXPECT_EQ(image->color, Color::clear());
  EXPECT_EQ(text->color, Color::clear());
}

TEST_F(Theme, TheSelectorStoresEachChannelUnderItsKey) {
  object("selector").addComponent<interface::UI_ColorSelector>()->SelectedColorBlock = kTheme;
  steps(kFrame);
  EXPECT_FLOAT_EQ(store.getFloat("MainColorB"), 0.6f);
  EXPECT_FLOAT_EQ(store.getFloat("SecondaryColorA"), 0.5f);
  EXPECT_FLOAT_EQ(store.getFloat("SecondaryTextColorB"), 0.25f);
}

TEST_F(Theme, ButtonsImagesAndTextsTakeTheirColoursByType) {
  object("selector").addComponent<interface::UI_ColorSelector>()->SelectedColorBlock = kTheme;
  // Highlighted has no column because it must equal normal. Inversion turns an image or text
  // channel c into 1 - c and keeps alpha, so 0.2, 0.4, 0.6 becomes 0.8, 0.6, 0.4; the button's own
  // colours stay as they are.
  const struct {
    UI_ColorType type;
    bool inverted;
    Color normal, pressed, image, text;
  } cases[] = {
      {UI_ColorType::Main, false, kTheme.MainColor, kTheme.SecondaryColor, kTheme.MainColor,
       kTheme.TextColor},
      {UI_ColorType::Secondary, false, kTheme.SecondaryColor, kTheme.MainColor, kTheme.SecondaryColor,
       kTheme.SecondaryTextColor},
      {UI_ColorType::Main,
       true,
       kTheme.MainColor,
       kTheme.SecondaryColor,
       {0.8f, 0.6f, 0.4f, 1.0f},
       {0.0f, 0.0f, 0.0f, 1.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.inverted);
    auto& button = object("button");
    auto* b = button.addComponent<engine::Button>();
    auto* buttonText = button.addComponent<engine::Text>();
    auto& picture = object("picture");
    auto* image = picture.addComponent<engine::Image>();
    for (engine::Object* o : {&button, &picture}) {
      auto* apply = o->addComponent<UI_ColorApply>();
      // Both fields are set before the next frame runs, so the colours checked below come from
      // this case and not from the defaults.
      apply->Type = c.type;
      apply->Inverted = c.inverted;
    }
    steps(2 * kFrame);
    expectColor(b->colors.normalColor, c.normal, "normal");
    expectColor(b->colors.highlightedColor, c.normal, "highlighted");
    expectColor(b->colors.pressedColor, c.pressed, "pressed");
    expectColor(image->color, c.image, "image");
    expectColor(buttonText->color, c.text, "text");
    // The selector outlives the loop, while these two are replaced for every case.
    e.world().destroy(button);
    e.world().destroy(picture);
  }
}

}  // namespace
