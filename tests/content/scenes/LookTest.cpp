// The screens' shared look: the style's faces and icons drawn by the game itself, shared by every
// control of a scene, and the live street behind the menus with its traffic, turning sky and the
// chosen bicycle.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/setup/GameSetup.h"
#include "content/models/Bicycle.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/UiPictures.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace content::ui {
namespace {

using engine::Texture;

int opaqueCount(const Texture& t) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x)
      if (t.pixel(x, y).a > 0.5f) ++n;
  return n;
}

TEST(UiPictures, EveryIconIsItsOwnPictureOnAClearSquare) {
  const Icon icons[] = {Icon::Coins, Icon::Diamonds, Icon::Lock,  Icon::Sound, Icon::SoundOff, Icon::Settings,
                        Icon::Back,  Icon::Play,     Icon::Store, Icon::Gift,  Icon::Pointer};
  std::set<std::vector<std::uint8_t>> seen;
  for (Icon icon : icons) {
    auto t = iconPicture(icon);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->width(), kIconPixels);
    const std::string name = t->name;
    // Clear corners, a solid middle that covers a fair share of the square.
    EXPECT_LT(t->pixel(0, 0).a, 0.01f) << name;
    EXPECT_LT(t->pixel(kIconPixels - 1, kIconPixels - 1).a, 0.01f) << name;
    EXPECT_GT(opaqueCount(*t), kIconPixels * kIconPixels / 8) << name;
    EXPECT_TRUE(seen.insert(t->bytes()).second) << name << " looks like another icon";
  }
}

TEST(UiPictures, ButtonFacesAreRoundedAndShowTheirState) {
  auto normal = facePicture(Face::Button), pressed = facePicture(Face::ButtonPressed),
       disabled = facePicture(Face::ButtonDisabled);
  const int mid = normal->width() / 2;
  // Rounded: the very corner is clear, the middle of each edge is not.
  EXPECT_LT(normal->pixel(0, 0).a, 0.01f);
  EXPECT_GT(normal->pixel(mid, 1).a, 0.99f);
  EXPECT_GT(normal->pixel(1, mid).a, 0.99f);
  // Pressed, the face is darker where the raised face was lit.
  EXPECT_LT(pressed->pixel(mid, normal->height() - 20).r, normal->pixel(mid, normal->height() - 20).r - 0.1f);
  // Disabled, it is grey and dimmer than a raised face.
  const engine::Color d = disabled->pixel(mid, mid);
  EXPECT_FLOAT_EQ(d.r, d.g);
  EXPECT_FLOAT_EQ(d.g, d.b);
  EXPECT_LT(d.r, normal->pixel(mid, mid).r - 0.2f);
}

TEST(UiPictures, TheGaragePicturesDifferByPlaceAndWeatherAndIndexesOutsideDrawTheFirst) {
  std::set<std::vector<std::uint8_t>> places, weathers;
  for (int i = 0; i < 3; ++i) places.insert(environmentPicture(i)->bytes());
  for (int i = 0; i < 4; ++i) weathers.insert(weatherPicture(i)->bytes());
  EXPECT_EQ(places.size(), 3u);
  EXPECT_EQ(weathers.size(), 4u);
  EXPECT_EQ(environmentPicture(-1)->bytes(), environmentPicture(0)->bytes());
  EXPECT_EQ(weatherPicture(9)->bytes(), weatherPicture(3)->bytes());
}

TEST(UiPictures, TheLogoHasLettersOnAClearGround) {
  auto logo = logoPicture();
  ASSERT_EQ(logo->width(), static_cast<int>(kLogoPixels.x));
  EXPECT_LT(logo->pixel(0, 0).a, 0.01f);
  EXPECT_LT(logo->pixel(logo->width() - 1, logo->height() - 1).a, 0.01f);
  EXPECT_GT(opaqueCount(*logo), logo->width() * logo->height() / 6);
}

class MenuLook : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEchoToStderr(false);
    app::setUpGame(e, {.headless = true});
  }
  void TearDown() override { engine::Log::setEchoToStderr(true); }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) e.frame(1.0f / 60.0f);
  }
  engine::Engine e{{.seed = 1}};
};

TEST_F(MenuLook, EveryButtonOfAScreenWearsTheSameFacesSoTheyDrawTogether) {
  ASSERT_TRUE(e.scenes().loadNow("LevelSelection"));
  std::set<const Texture*> normal, pressed;
  int buttons = 0;
  // The screen's own buttons: the ad layer's kept dialogues, hidden until asked for, were drawn
  // with the start-up's faces.
  for (engine::Button* b : e.world().findObjectsOfType<engine::Button>()) {
    if (!b->spriteState.pressedSprite) continue;  // the level buttons have their own faces
    ++buttons;
    normal.insert(static_cast<engine::Image*>(b->targetGraphic.get())->sprite.get());
    pressed.insert(b->spriteState.pressedSprite.get());
  }
  EXPECT_GE(buttons, 4);
  EXPECT_EQ(normal.size(), 1u);
  EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MenuLook, TheStreetBehindTheMenusHasPassingTrafficAndATurningSky) {
  ASSERT_TRUE(e.scenes().loadNow("MainMenu"));
  engine::Object* street = e.world().find("MenuBackdrop");
  ASSERT_NE(street, nullptr);
  engine::Transform* carAt = street->transform().find("RedCar");
  ASSERT_NE(carAt, nullptr);
  engine::Object* car = &carAt->object();
  engine::Transform* skyRing = street->transform().find("Backdrop");
  ASSERT_NE(skyRing, nullptr);
  const float x0 = car->transform().position().x;
  const float turn0 = skyRing->localEulerAngles().y;
  run(1.0f);
  EXPECT_GT(car->transform().position().x, x0 + 5.0f) << "the car drives along the street";
  EXPECT_NE(skyRing->localEulerAngles().y, turn0) << "the sky turns";
}

// The start screen shows the stored bicycle on the corner; a stored number that names no
// bicycle shows the first.
TEST_F(MenuLook, TheStartScreenShowsTheChosenBicycle) {
  const auto looks = bicycleLooks();
  const struct {
    int stored;
    std::size_t shown;
  } cases[] = {{0, 0}, {2, 2}, {7, 0}, {-3, 0}};
  for (const auto& c : cases) {
    engine::SettingsService::of(e).setInt(core::StoreKeys::SelectedVehicleNum, c.stored);
    ASSERT_TRUE(e.scenes().loadNow("StartScreen"));
    engine::Object* street = e.world().find("MenuBackdrop");
    ASSERT_NE(street, nullptr);
    int bicycles = 0;
    for (const auto& look : looks) {
      engine::Transform* shown = street->transform().find(look.name);
      if (!shown) continue;
      ++bicycles;
      EXPECT_EQ(look.name, looks[c.shown].name) << "stored " << c.stored;
    }
    EXPECT_EQ(bicycles, 1) << "stored " << c.stored;
  }
}

}  // namespace
}  // namespace content::ui
