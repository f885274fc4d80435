// Every screen holds its layout on a wide phone, a very wide phone and a tablet: at 16:9,
// 19.5:9 and 4:3 no control of any registered scene (and of the main menu's garage panels and
// language bar) falls outside the window or overlaps another control on the same layer (a
// dialogue over a dimmed screen is a layer of its own); and the ride's tutorial cards and
// pointers stay inside the window and off the ride's controls and read-outs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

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

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::to_string(shape.param.width) + "x" +
                                  std::to_string(shape.param.height);
                         });

}  // namespace
