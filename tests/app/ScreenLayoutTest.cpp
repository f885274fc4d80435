// Every screen holds its layout on a wide phone, a very wide phone and a tablet: at 16:9,
// 19.5:9 and 4:3 no control of any registered scene (and of the main menu's garage panels and
// language bar) falls outside the window or overlaps another control on the same layer (a
// dialogue over a dimmed screen is a layer of its own); and the ride's tutorial cards and
// pointers stay inside the window and off the ride's controls and read-outs; the ride's 3D
// buttons, seen through the interface camera, stay inside the window, off the canvas's controls
// and within reach of a touch; the pause panel lies over the ride's canvas controls; and the
// main menu's first-visit welcome stays inside and off the menu's controls; and the end of the
// ride's 3D counters and buttons stay inside the window and off the canvas's result card.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "ride/UIControl.h"

namespace {

struct Shape {
  const char* name;
  int width, height;  // pixels
};
constexpr Shape kShapes[] = {{"16:9", 1280, 720}, {"19.5:9", 2340, 1080}, {"4:3", 1024, 768}};

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSlack = 0.5f;  // pixels: edges that meet do not overlap

// A view of a scene to check: the scene, then a message sent to an object to open a panel.
struct View {
  const char* scene;
  const char* object = nullptr;
  const char* operation = nullptr;
};
const View kPanels[] = {
    {"MainMenu", "Garage", "NextClickVSelectGarage"},
    {"MainMenu", "Garage", "NextClickESelect"},
    {"MainMenu", "MainMenuController", "ShowTranslationBar"},
};

struct Control {
  std::string path;
  engine::Rect r;
  const engine::Object* object;
  const engine::Object* layer;  // the dialogue it sits on, or null for the screen itself
};

std::string pathOf(const engine::Object& o) {
  std::string p = o.name();
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
    p = t->object().name() + "/" + p;
  return p;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
         b.y + kSlack < a.y + a.height;
}

bool inside(const engine::Rect& r, const Shape& shape) {
  return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= static_cast<float>(shape.width) + kSlack &&
         r.y + r.height <= static_cast<float>(shape.height) + kSlack;
}

// The window pixels a 3D object's pictures cover, seen through `camera`.
engine::Rect projected(const engine::Camera& camera, engine::Object& o) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::MeshRenderer* m : o.getComponentsInChildren<engine::MeshRenderer>()) {
    const engine::Bounds b = m->worldBounds();
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vec3 p = b.center + engine::Vec3((corner & 1) ? b.extents.x : -b.extents.x,
                                                     (corner & 2) ? b.extents.y : -b.extents.y,
                                                     (corner & 4) ? b.extents.z : -b.extents.z);
      const engine::Vec3 s = camera.worldToScreenPoint(p);
      x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

engine::Vec2 middleOf(const engine::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// The canvas controls and read-outs of the ride the 3D buttons must stay off.
constexpr const char* kRideCanvasParts[] = {"Race",       "Brake",     "SpeedGroup", "DistanceGroup",
                                            "ScoreGroup", "NitrousUi", "TiltTuto"};

bool isAncestor(const engine::Object& a, const engine::Object& b) {
  for (const engine::Transform* t = b.transform().parent(); t; t = t->parent())
    if (&t->object() == &a) return true;
  return false;
}

class ScreenLayout : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override { engine::Log::setEchoToStderr(false); }
  void TearDown() override { engine::Log::setEchoToStderr(true); }

  // A dialogue's own layer: a picture over the whole window that takes the clicks meant for
  // what lies under it. Controls on different layers never meet.
  static bool coversWindow(const engine::Object& o, const Shape& shape) {
    auto* image = o.getComponent<engine::Image>();
    auto* rect = o.getComponent<engine::RectTransform>();
    if (!image || !image->raycastTarget || !rect) return false;
    const engine::Rect r = rect->screenRect();
    return r.x <= kSlack && r.y <= kSlack && r.x + r.width >= static_cast<float>(shape.width) - kSlack &&
           r.y + r.height >= static_cast<float>(shape.height) - kSlack;
  }
  static const engine::Object* layerOf(const engine::Object& o, const Shape& shape) {
    for (const engine::Transform* t = o.transform().parent(); t; t = t->parent())
      if (coversWindow(t->object(), shape)) return &t->object();
    return nullptr;
  }

  // The controls a player sees: active, on a canvas rectangle, visible through their groups.
  static std::vector<Control> controls(engine::Engine& e, const Shape& shape) {
    std::vector<Control> out;
    for (engine::Selectable* s : e.world().findObjectsOfType<engine::Selectable>()) {
      auto* rect = s->object().getComponent<engine::RectTransform>();
      if (!rect || rect->groupAlpha() <= 0.0f) continue;
      out.push_back({pathOf(s->object()), rect->screenRect(), &s->object(), layerOf(s->object(), shape)});
    }
    return out;
  }

  static void expectHolds(engine::Engine& e, const std::string& view, const Shape& shape) {
    const std::vector<Control> all = controls(e, shape);
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    for (const Control& c : all) {
      EXPECT_TRUE(c.r.x >= -kSlack && c.r.y >= -kSlack && c.r.x + c.r.width <= w + kSlack &&
                  c.r.y + c.r.height <= h + kSlack)
          << view << " at " << shape.name << ": " << c.path << " leaves the window (" << c.r.x << "," << c.r.y
          << " size " << c.r.width << "x" << c.r.height << ")";
    }
    for (std::size_t i = 0; i < all.size(); ++i)
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        const Control &a = all[i], &b = all[j];
        // A button and a toggle on one object, or a control inside another (an entry's button
        // within its marked entry), are one control to the player.
        if (a.object == b.object || isAncestor(*a.object, *b.object) || isAncestor(*b.object, *a.object) ||
            a.layer != b.layer)
          continue;
        const bool overlap = a.r.x + kSlack < b.r.x + b.r.width && b.r.x + kSlack < a.r.x + a.r.width &&
                             a.r.y + kSlack < b.r.y + b.r.height && b.r.y + kSlack < a.r.y + a.r.height;
        EXPECT_FALSE(overlap) << view << " at " << shape.name << ": " << a.path << " overlaps " << b.path;
      }
  }

  static void run(engine::Engine& e, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) e.frame(kDt);
  }
};

TEST_P(ScreenLayout, EveryRegisteredSceneKeepsItsControlsInsideAndApart) {
  const Shape shape = GetParam();
  std::vector<std::string> names;
  {
    engine::Engine probe{{.seed = 1}};
    app::setUpGame(probe, {.headless = true});
    for (const auto& entry : probe.scenes().entries()) names.push_back(entry.name);
  }
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    engine::Engine e{{.seed = 1}};
    app::setUpGame(e, {.headless = true});
    e.input().setScreenSize(shape.width, shape.height);
    ASSERT_TRUE(e.scenes().loadNow(name)) << name;
    // Past the start animations and the lists' slides; the start screen moves on after 1.2 s.
    run(e, name == "StartScreen" ? 0.5f : 2.0f);
    expectHolds(e, name, shape);
  }
}

TEST_P(ScreenLayout, TheGaragePanelsAndTheLanguageBarKeepTheirControlsInsideAndApart) {
  const Shape shape = GetParam();
  for (const View& view : kPanels) {
    engine::Engine e{{.seed = 1}};
    app::setUpGame(e, {.headless = true});
    e.input().setScreenSize(shape.width, shape.height);
    ASSERT_TRUE(e.scenes().loadNow(view.scene));
    run(e, 0.5f);
    engine::Object* target = e.world().find(view.object);
    ASSERT_NE(target, nullptr) << view.object;
    target->sendMessage(view.operation);
    if (std::string(view.operation) == "NextClickESelect") {
      // The environment panel is reached through the bicycle panel.
      target->sendMessage("NextClickVSelectGarage");
      target->sendMessage("NextClickESelect");
    }
    run(e, 2.0f);
    expectHolds(e, std::string(view.scene) + " " + view.operation, shape);
  }
}

TEST_P(ScreenLayout, TheRideTutorialsCardsAndPointersStayInsideAndOffTheRideControls) {
  const Shape shape = GetParam();
  engine::Engine e{{.seed = 1}};
  app::setUpGame(e, {.headless = true});
  e.input().setScreenSize(shape.width, shape.height);
  ASSERT_TRUE(e.scenes().loadNow("Gameplay"));
  run(e, 0.5f);
  engine::Object* tutorial = e.world().findIncludingInactive("Tutorial");
  ASSERT_NE(tutorial, nullptr);
  // Every card and pointer at once: each step shows one card, but all of them must hold.
  std::vector<const engine::Object*> pictures;
  const auto visit = [&pictures](auto& self, engine::Object& o) -> void {
    o.setActive(true);
    if (o.getComponent<engine::Image>()) pictures.push_back(&o);
    for (std::size_t i = 0; i < o.transform().childCount(); ++i) self(self, o.transform().child(i)->object());
  };
  visit(visit, *tutorial);
  run(e, kDt);
  ASSERT_GT(pictures.size(), 5u);
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  for (const engine::Object* o : pictures) {
    const engine::Rect r = o->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_TRUE(r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= w + kSlack &&
                r.y + r.height <= h + kSlack)
        << shape.name << ": " << pathOf(*o) << " leaves the window";
    for (const char* name : {"Race", "Brake", "SpeedGroup", "DistanceGroup", "ScoreGroup", "NitrousUi"}) {
      const engine::Object* control = e.world().findIncludingInactive(name);
      ASSERT_NE(control, nullptr) << name;
      const engine::Rect c = control->getComponent<engine::RectTransform>()->screenRect();
      const bool overlap = r.x + kSlack < c.x + c.width && c.x + kSlack < r.x + r.width &&
                           r.y + kSlack < c.y + c.height && c.y + kSlack < r.y + r.height;
      EXPECT_FALSE(overlap) << shape.name << ": " << pathOf(*o) << " covers " << name;
    }
  }
}

TEST_P(ScreenLayout, TheRidesThreeDButtonsStayInsideOffTheCanvasControlsAndTakeTheirTouches) {
  const Shape shape = GetParam();
  engine::Engine e{{.seed = 1}};
  app::setUpGame(e, {.headless = true});
  e.input().setScreenSize(shape.width, shape.height);
  ASSERT_TRUE(e.scenes().loadNow("Gameplay"));
  run(e, 0.5f);
  ride::UIControl* hud = ride::UIControl::Static.get();
  ASSERT_TRUE(hud && hud->UICamera);
  auto* physics = e.system<engine::PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  const struct {
    const char* name;
    bool touched;  // a button the ray from a touch must find
  } kButtons[] = {{"pauseIngame", true},
                  {"CameraChangeAngleBtn", true},
                  {"NitrousButton", true},
                  {"CoinsBox", false},
                  {"SpeedometerGroup", false}};
  std::vector<std::pair<std::string, engine::Rect>> seen;
  for (const auto& b : kButtons) {
    engine::Object* o = e.world().find(b.name);
    ASSERT_NE(o, nullptr) << b.name;
    const engine::Rect r = projected(*hud->UICamera, *o);
    EXPECT_TRUE(inside(r, shape)) << shape.name << ": " << b.name << " leaves the window (" << r.x << ","
                                  << r.y << " size " << r.width << "x" << r.height << ")";
    for (const char* part : kRideCanvasParts) {
      const engine::Object* c = e.world().findIncludingInactive(part);
      ASSERT_NE(c, nullptr) << part;
      EXPECT_FALSE(overlaps(r, c->getComponent<engine::RectTransform>()->screenRect()))
          << shape.name << ": " << b.name << " covers " << part << " (" << r.x << "," << r.y << " size "
          << r.width << "x" << r.height << ")";
    }
    for (const auto& [other, rect] : seen)
      EXPECT_FALSE(overlaps(r, rect)) << shape.name << ": " << b.name << " covers " << other;
    seen.emplace_back(b.name, r);
    if (!b.touched) continue;
    engine::RaycastHit hit;
    ASSERT_TRUE(physics->raycast(hud->UICamera->screenPointToRay(middleOf(r)), hit, {.maxDistance = 500.0f}))
        << shape.name << ": a touch on " << b.name << " finds nothing";
    ASSERT_NE(hit.object(), nullptr);
    EXPECT_EQ(hit.object()->name(), b.name) << shape.name;
  }
}

TEST_P(ScreenLayout, ThePausePanelLiesOverTheRidesCanvasControlsAndTakesTheirTouches) {
  const Shape shape = GetParam();
  engine::Engine e{{.seed = 1}};
  app::setUpGame(e, {.headless = true});
  e.input().setScreenSize(shape.width, shape.height);
  ASSERT_TRUE(e.scenes().loadNow("Gameplay"));
  run(e, 0.5f);
  ride::UIControl* hud = ride::UIControl::Static.get();
  ASSERT_TRUE(hud && hud->UICamera);
  auto* ui = e.system<engine::UiSystem>();
  ASSERT_NE(ui, nullptr);
  const engine::Object* race = e.world().find("Race");
  ASSERT_NE(race, nullptr);
  const engine::Vec2 onRace = middleOf(race->getComponent<engine::RectTransform>()->screenRect());
  const engine::Object* before = ui->raycast(onRace);
  ASSERT_TRUE(before && (before == race || isAncestor(*race, *before)))
      << shape.name << ": GO takes no touch";

  hud->PausedClick();
  run(e, kDt);
  engine::Object* shade = e.world().find("PauseShade");
  ASSERT_NE(shade, nullptr);
  engine::Transform* layerTransform = shade->transform().find("Layer");
  ASSERT_NE(layerTransform, nullptr);
  engine::Object* layer = &layerTransform->object();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(coversWindow(*layer, shape)) << shape.name;
  const engine::Object* rideCanvas = e.world().find("Canvas");
  ASSERT_NE(rideCanvas, nullptr);
  EXPECT_GT(shade->getComponent<engine::Canvas>()->sortingOrder,
            rideCanvas->getComponent<engine::Canvas>()->sortingOrder);
  for (const char* part : {"Race", "Brake", "TiltTuto"}) {
    const engine::Object* c = e.world().findIncludingInactive(part);
    ASSERT_NE(c, nullptr) << part;
    const engine::Object* top = ui->raycast(middleOf(c->getComponent<engine::RectTransform>()->screenRect()));
    EXPECT_TRUE(top && (top == layer || isAncestor(*layer, *top)))
        << shape.name << ": " << part << " is over the pause panel";
  }
  // Through the dimming's window over the card no canvas control or read-out shows.
  {
    engine::Transform* card = e.world().find("PausePanel")->transform().find("Card");
    ASSERT_NE(card, nullptr);
    const engine::Rect r = projected(*hud->UICamera, card->object());
    for (const char* part : kRideCanvasParts) {
      const engine::Object* c = e.world().findIncludingInactive(part);
      ASSERT_NE(c, nullptr) << part;
      EXPECT_FALSE(overlaps(r, c->getComponent<engine::RectTransform>()->screenRect()))
          << shape.name << ": " << part << " shows over the pause card";
    }
  }
  // The pause card's buttons stand clear of the dimming, inside the window, and take their touches.
  auto* physics = e.system<engine::PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  for (const char* name : {"resume", "mainmenu"}) {
    engine::Object* panel = e.world().find("PausePanel");
    ASSERT_NE(panel, nullptr);
    engine::Transform* button = panel->transform().find(std::string("Card/") + name);
    ASSERT_NE(button, nullptr) << name;
    const engine::Rect r = projected(*hud->UICamera, button->object());
    EXPECT_TRUE(inside(r, shape)) << shape.name << ": " << name << " leaves the window";
    for (std::size_t i = 0; i < layer->transform().childCount(); ++i) {
      const engine::Object& piece = layer->transform().child(i)->object();
      EXPECT_FALSE(overlaps(r, piece.getComponent<engine::RectTransform>()->screenRect()))
          << shape.name << ": the dimming's " << piece.name() << " covers " << name;
    }
    engine::RaycastHit hit;
    ASSERT_TRUE(physics->raycast(hud->UICamera->screenPointToRay(middleOf(r)), hit, {.maxDistance = 500.0f}));
    ASSERT_NE(hit.object(), nullptr);
    EXPECT_EQ(hit.object()->name(), name) << shape.name;
  }
}

TEST_P(ScreenLayout, TheMainMenusFirstVisitWelcomeStaysInsideAndOffItsControls) {
  const Shape shape = GetParam();
  engine::Engine e{{.seed = 1}};
  app::setUpGame(e, {.headless = true});
  e.input().setScreenSize(shape.width, shape.height);
  ASSERT_TRUE(e.scenes().loadNow("MainMenu"));
  run(e, 2.0f);
  const engine::Object* welcome = e.world().find("Welcome");
  ASSERT_NE(welcome, nullptr) << "a first visit shows the welcome";
  const engine::Rect r = welcome->getComponent<engine::RectTransform>()->screenRect();
  EXPECT_TRUE(inside(r, shape)) << shape.name << ": the welcome leaves the window";
  const engine::Object* layer = layerOf(*welcome, shape);
  for (const Control& c : controls(e, shape)) {
    if (c.layer != layer) continue;
    EXPECT_FALSE(overlaps(r, c.r)) << shape.name << ": the welcome runs behind " << c.path;
  }
}

TEST_P(ScreenLayout, TheEndOfTheRidesCountersAndButtonsStayInsideAndOffTheResultCard) {
  const Shape shape = GetParam();
  engine::Engine e{{.seed = 1}};
  app::setUpGame(e, {.headless = true});
  e.input().setScreenSize(shape.width, shape.height);
  ASSERT_TRUE(e.scenes().loadNow("Gameplay"));
  run(e, 0.5f);
  ride::UIControl* hud = ride::UIControl::Static.get();
  ASSERT_TRUE(hud && hud->UICamera);
  engine::Object* screen = e.world().findIncludingInactive("GameOver");
  ASSERT_NE(screen, nullptr);
  screen->setActive(true);
  run(e, 3.0f);  // past the buttons' slide and the card's drop
  const engine::Object* card = e.world().find("Detail");
  ASSERT_NE(card, nullptr);
  const engine::Rect detail = card->getComponent<engine::RectTransform>()->screenRect();
  for (const char* name : {"Counters", "PlayAgain", "mainmenu", "fShare"}) {
    engine::Transform* part = e.world().find("EndScore")->transform().find(name);
    ASSERT_NE(part, nullptr) << name;
    const engine::Rect r = projected(*hud->UICamera, part->object());
    EXPECT_TRUE(inside(r, shape)) << shape.name << ": " << name << " leaves the window (" << r.x << "," << r.y
                                  << " size " << r.width << "x" << r.height << ")";
    EXPECT_FALSE(overlaps(r, detail)) << shape.name << ": " << name << " runs under the result card";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::to_string(shape.param.width) + "x" +
                                  std::to_string(shape.param.height);
                         });

}  // namespace
