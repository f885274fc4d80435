// The ride's interface never hides the rider: in each camera view, with the throttle held and
// the tilt at full lock to one side and then the other, no HUD control or read-out covers the
// rider's screen rectangle (in the handlebar view, the bicycle's own dials).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "ride/BIKECamera.h"
#include "ride/GamePlayController.h"
#include "ride/UIControl.h"

namespace {

struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // screen pixels, origin bottom-left
  bool empty() const { return x0 > x1 || y0 > y1; }
  void add(float x, float y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  bool overlaps(const Box& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
};

// What the renderers under `root` cover on the screen of `camera`, clipped to the screen.
Box screenBox(const engine::Camera& camera, engine::Object& root, float width, float height) {
  Box b;
  for (engine::MeshRenderer* r : root.getComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->isActiveAndEnabled() || (camera.cullingMask & (1u << r->object().layer())) == 0) continue;
    const engine::Bounds w = r->worldBounds();
    for (int i = 0; i < 8; ++i) {
      const engine::Vec3 lo = w.min(), hi = w.max();
      const engine::Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
      const engine::Vec3 p = camera.worldToScreenPoint(corner);
      if (p.z <= 0.0f) continue;
      b.add(std::clamp(p.x, 0.0f, width), std::clamp(p.y, 0.0f, height));
    }
  }
  return b;
}

class HudLayout : public ::testing::Test {
 protected:
  engine::Engine e{{.seed = 3}};
  ride::GamePlayController* ride = nullptr;

  void SetUp() override {
    engine::Log::setEchoToStderr(false);
    app::setUpGame(e, {.headless = true});
    e.scenes().loadNow("Gameplay");
    e.frame(kDt);
    ride = e.world().findObjectOfType<ride::GamePlayController>(true);
    ASSERT_TRUE(ride && ride->playerObj);
    // Untouchable, so traffic met on the way does not end the ride.
    for (auto* c : ride->playerObj->getComponentsInChildren<engine::Collider>(true)) c->setIsTrigger(true);
  }
  void TearDown() override { engine::Log::setEchoToStderr(true); }

  void ride_(float seconds, float tilt) {
    e.input().press(engine::Key::W);
    e.input().setTilt(tilt);
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) e.frame(kDt);
  }

  // Every HUD control and read-out on show: the canvas's and the interface camera's.
  std::vector<std::pair<std::string, Box>> hudBoxes() {
    std::vector<std::pair<std::string, Box>> out;
    for (const char* name : {"Race", "Brake", "NitrousUi", "DistanceGroup", "ScoreGroup", "SpeedGroup"}) {
      engine::Object* o = e.world().findIncludingInactive(name);
      if (!o || !o->activeInHierarchy()) continue;
      const engine::Rect r = o->getComponent<engine::RectTransform>()->screenRect();
      Box b;
      b.add(r.x, r.y);
      b.add(r.x + r.width, r.y + r.height);
      out.emplace_back(name, b);
    }
    engine::Camera* ui = ride::UIControl::Static->UICamera.get();
    for (const char* name :
         {"pauseIngame", "CameraChangeAngleBtn", "NitrousButton", "CoinsBox", "SpeedometerGroup"}) {
      engine::Object* o = e.world().findIncludingInactive(name);
      if (!o || !o->activeInHierarchy()) continue;
      out.emplace_back(name, screenBox(*ui, *o, screenW(), screenH()));
    }
    return out;
  }

  float screenW() const { return static_cast<float>(e_().app().screenWidth); }
  float screenH() const { return static_cast<float>(e_().app().screenHeight); }
  engine::Engine& e_() const { return const_cast<engine::Engine&>(e); }
  static constexpr float kDt = 1.0f / 60.0f;
};

TEST_F(HudLayout, NoControlCoversTheRiderInAnyCameraViewAtFullTilt) {
  ride::BIKECamera* follow = ride::BIKECamera::Static.get();
  ASSERT_NE(follow, nullptr);
  const int modes = static_cast<int>(follow->OffectTypes.size());
  ASSERT_GE(modes, 3);
  for (int mode = 0; mode < modes; ++mode) {
    for (float tilt : {-1.0f, 1.0f}) {
      ride_(2.5f, tilt);  // long enough to reach the side limit
      // The rider as the view shows it: the whole bicycle from outside, its dials from the
      // handlebar.
      engine::Object* shown = nullptr;
      engine::Camera* camera = nullptr;
      if (follow->isInnerCamera) {
        engine::Transform* dials = ride->playerObj->transform().find("BackAnchor/Steering/Dashboard");
        shown = dials ? &dials->object() : nullptr;
        engine::Transform* cam = ride->playerObj->transform().find("HandlebarView/HandlebarCamera");
        camera = cam ? cam->object().getComponent<engine::Camera>() : nullptr;
      } else {
        shown = ride->playerObj.get();
        camera = ride->bikeMainCamera.get();
      }
      ASSERT_TRUE(shown && camera) << "mode " << mode;
      const Box rider = screenBox(*camera, *shown, screenW(), screenH());
      ASSERT_FALSE(rider.empty()) << "mode " << mode;
      for (const auto& [name, box] : hudBoxes())
        EXPECT_FALSE(box.overlaps(rider))
            << name << " covers the rider in camera mode " << mode << " at tilt " << tilt << " (rider "
            << rider.x0 << "," << rider.y0 << " to " << rider.x1 << "," << rider.y1 << ")";
    }
    follow->ChangeCamera();
  }
}

// One colour meaning on the ride's menu buttons, kept through the pressed and normal pictures
// the HUD swaps onto every menu button: the confirming action green, leaving red, sharing neither.
TEST_F(HudLayout, MenuButtonsKeepTheirColourMeaningThroughAPressAndRelease) {
  enum class Hue { Green, Red, Blue };
  const struct {
    const char* screen;
    const char* path;
    Hue hue;
  } kCases[] = {{"PausePanel", "Card/resume", Hue::Green},
                {"PausePanel", "Card/mainmenu", Hue::Red},
                {"EndScore", "PlayAgain/Face", Hue::Green},
                {"EndScore", "mainmenu/Face", Hue::Red},
                {"EndScore", "fShare/Face", Hue::Blue}};
  ride::UIControl* hud = ride::UIControl::Static.get();
  ASSERT_NE(hud, nullptr);
  hud->PausedClick();
  // A press and release that hit no button still swap every menu button's picture.
  hud->downState({1.0f, 1.0f});
  hud->upState({1.0f, 1.0f});
  for (const auto& c : kCases) {
    engine::Object* screen = e.world().findIncludingInactive(c.screen);
    ASSERT_NE(screen, nullptr) << c.screen;
    engine::Transform* button = screen->transform().find(c.path);
    ASSERT_NE(button, nullptr) << c.path;
    auto* face = button->object().getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(face && !face->materials.empty()) << c.path;
    const engine::Color k = face->materials[0]->color;
    // The tint carries the colour (the pictures are the same for every menu button).
    const float want = c.hue == Hue::Green ? k.g : c.hue == Hue::Red ? k.r : k.b;
    const float others = c.hue == Hue::Green ? std::max(k.r, k.b)
                         : c.hue == Hue::Red ? std::max(k.g, k.b)
                                             : std::max(k.r, k.g);
    EXPECT_GT(want, others + 0.2f) << c.path << " reads " << k.r << "," << k.g << "," << k.b;
    EXPECT_EQ(face->materials[0]->mainTexture(), hud->buttonTex[0]) << c.path << " shows the normal picture";
  }
  hud->ResumeClick();
}

}  // namespace
