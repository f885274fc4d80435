// Real frames drawn offscreen (SDL's offscreen driver on Mesa's software renderer) with the
// interface drawn over the 3D frame: fills, group alpha, pictures, texts and the GUI pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldText.h"

namespace engine::test {
namespace {

class UiDraw : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;
  static constexpr Color kBackground = Color::bytes(0, 0, 255);

  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = Window::open({.width = kWidth, .height = kHeight, .offscreen = true});
    ASSERT_NE(window, nullptr);
    build(true);
  }
  // In the game's order the interface system comes first: the GUI pass's drawing then goes
  // with the canvases.
  void build(bool interfaceFirst) {
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->input().setScreenSize(kWidth, kHeight);
    if (interfaceFirst) ui = &engine->addSystem(std::make_unique<UiSystem>(*engine));
    renderer = &engine->addSystem(std::make_unique<RenderSystem>(*engine, window.get()));
    if (!interfaceFirst) ui = &engine->addSystem(std::make_unique<UiSystem>(*engine));
    Object& cam = engine->world().createObject("Camera");
    Camera* c = cam.addComponent<Camera>();
    c->clearFlags = ClearMode::SolidColor;
    c->backgroundColor = kBackground;
    canvas = engine->world().createObject("Canvas").addComponent<Canvas>();
    canvas->referenceResolution = {kWidth, kHeight};
  }
  void TearDown() override {
    engine.reset();
    window.reset();
  }

  // An image with its bottom-left corner at `at` (pixels from the screen's bottom-left).
  Image& image(Vec2 at, Vec2 size, Color color, Object* parent = nullptr) {
    Object& o = engine->world().createObject("Image", &(parent ? *parent : canvas->object()).transform());
    RectTransform* r = o.addComponent<RectTransform>();
    r->setAnchors({0, 0}, {0, 0});
    r->pivot = {0, 0};
    r->anchoredPosition = at;
    r->sizeDelta = size;
    Image* img = o.addComponent<Image>();
    img->color = color;
    return *img;
  }
  std::shared_ptr<Texture> frame() {
    engine->frame(1.0f / 60.0f);
    return renderer->readScreen();
  }
  static bool near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
  }
  // Pixels in [x0, x1) × [y0, y1) that are not the background.
  static int inked(const Texture& t, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!near(t.pixel(x, y), kBackground, 0.1f)) ++n;
    return n;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  UiSystem* ui = nullptr;
  RenderSystem* renderer = nullptr;
  Canvas* canvas = nullptr;
};

struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  Vec2 filledPoint, emptyPoint;  // pixels
};

TEST_F(UiDraw, AFilledImageShowsItsFillAmount) {
  // The gauge covers x 40 .. 120, y 20 .. 100.
  const FillCase cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, {45, 60}, {70, 60}},
      {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, {115, 60}, {90, 60}},
      {"vertical from the top", FillMethod::Vertical, 1, 0.5f, {80, 90}, {80, 30}},
      {"radial from the bottom, clockwise", FillMethod::Radial360, 0, 0.25f, {60, 40}, {100, 80}},
      {"radial, three quarters", FillMethod::Radial360, 0, 0.75f, {100, 80}, {100, 40}},
  };
  Image& gauge = image({40, 20}, {80, 80}, Color::red());
  gauge.type = ImageType::Filled;
  for (const FillCase& k : cases) {
    gauge.fillMethod = k.method;
    gauge.fillOrigin = k.origin;
    gauge.fillAmount = k.amount;
    auto shot = frame();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(
        near(shot->pixel(static_cast<int>(k.filledPoint.x), static_cast<int>(k.filledPoint.y)), Color::red()))
        << k.name;
    EXPECT_TRUE(
        near(shot->pixel(static_cast<int>(k.emptyPoint.x), static_cast<int>(k.emptyPoint.y)), kBackground))
        << k.name;
  }
  gauge.fillAmount = 0.0f;
  EXPECT_EQ(inked(*frame(), 0, 0, kWidth, kHeight), 0);
}

// A sliced picture keeps its corners at their size whatever the rectangle, stretches its edges
// one way and its middle both ways, and corners too big for a small rectangle shrink to meet.
TEST_F(UiDraw, ASlicedImageKeepsItsCornersAndStretchesTheRest) {
  // 6 × 6 pixels: 2-pixel corners red, edges green, the middle white.
  auto picture = std::make_shared<Texture>(6, 6, Color::white());
  picture->filter = TextureFilter::Nearest;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool edgeX = x < 2 || x > 3, edgeY = y < 2 || y > 3;
      if (edgeX && edgeY)
        picture->setPixel(x, y, Color::red());
      else if (edgeX || edgeY)
        picture->setPixel(x, y, Color::bytes(0, 255, 0));
    }
  Image& panel = image({20, 20}, {120, 80}, Color::white());  // x 20 .. 140, y 20 .. 100
  panel.sprite = picture;
  panel.type = ImageType::Sliced;
  panel.border = Vec4(2.0f);
  panel.borderScale = 5.0f;  // corners 10 pixels square
  const Color green = Color::bytes(0, 255, 0);
  const struct {
    const char* where;
    Vec2 at;
    Color want;
  } cases[] = {
      {"bottom-left corner", {24, 24}, Color::red()},
      {"top-right corner", {136, 96}, Color::red()},
      {"bottom edge", {80, 24}, green},
      {"left edge", {24, 60}, green},
      {"middle", {80, 60}, Color::white()},
      {"middle, near a corner", {33, 33}, Color::white()},
  };
  auto shot = frame();
  ASSERT_NE(shot, nullptr);
  for (const auto& k : cases)
    EXPECT_TRUE(near(shot->pixel(static_cast<int>(k.at.x), static_cast<int>(k.at.y)), k.want)) << k.where;

  // 12 pixels wide: the two 10-pixel corners shrink to 6 each, no middle, nothing outside.
  panel.rectTransform()->sizeDelta = {12, 80};
  shot = frame();
  EXPECT_TRUE(near(shot->pixel(22, 24), Color::red()));
  EXPECT_TRUE(near(shot->pixel(29, 24), Color::red()));
  EXPECT_TRUE(near(shot->pixel(23, 60), green));
  EXPECT_TRUE(near(shot->pixel(33, 60), kBackground));
}

TEST_F(UiDraw, PicturesOfTheSceneShowTheInterfaceToo) {
  image({0, 0}, {80, 120}, Color::red());  // the left half of the screen
  frame();
  auto picture = renderer->renderToTexture(kWidth * 2, kHeight * 2);  // twice the window's size
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(near(picture->pixel(40, 120), Color::red()));
  EXPECT_TRUE(near(picture->pixel(280, 120), kBackground));
}

TEST_F(UiDraw, ACanvasGroupsAlphaFadesEverythingBelowIt) {
  Object& panel = engine->world().createObject("Panel", &canvas->object().transform());
  panel.addComponent<RectTransform>()->stretch();
  CanvasGroup* group = panel.addComponent<CanvasGroup>();
  image({0, 0}, {80, 120}, Color::white(), &panel);
  Object& inner = engine->world().createObject("Inner", &panel.transform());
  inner.addComponent<RectTransform>()->stretch();
  inner.addComponent<CanvasGroup>()->alpha = 0.5f;
  image({80, 0}, {80, 120}, Color::white(), &inner);

  group->alpha = 0.5f;
  auto shot = frame();
  // Half white over blue; a quarter white (groups multiply) over blue.
  EXPECT_TRUE(near(shot->pixel(40, 60), Color{0.5f, 0.5f, 1.0f, 1.0f}, 0.02f));
  EXPECT_TRUE(near(shot->pixel(120, 60), Color{0.25f, 0.25f, 1.0f, 1.0f}, 0.02f));
  group->alpha = 0.0f;
  EXPECT_EQ(inked(*frame(), 0, 0, kWidth, kHeight), 0);
}

TEST_F(UiDraw, APictureIsTintedByTheImagesColour) {
  auto picture = std::make_shared<Texture>(2, 2, Color::white());
  picture->setPixel(0, 0, Color::bytes(0, 255, 0));  // bottom-left green, the rest white
  picture->filter = TextureFilter::Nearest;
  Image& img = image({0, 0}, {160, 120}, Color::white());
  img.sprite = picture;
  auto shot = frame();
  EXPECT_TRUE(near(shot->pixel(20, 20), Color::bytes(0, 255, 0)));
  EXPECT_TRUE(near(shot->pixel(140, 100), Color::white()));
  img.color = Color::red();
  shot = frame();
  EXPECT_TRUE(near(shot->pixel(140, 100), Color::red()));
  EXPECT_TRUE(near(shot->pixel(20, 20), Color::black()));
  // A changed picture is uploaded again.
  picture->setPixel(1, 1, Color::black());
  picture->markChanged();
  EXPECT_TRUE(near(frame()->pixel(140, 100), Color::black()));
}

TEST_F(UiDraw, ATextDrawsPixelsInsideItsRectangleOnly) {
  Object& o = engine->world().createObject("Score", &canvas->object().transform());
  RectTransform* r = o.addComponent<RectTransform>();
  r->setAnchors({0, 0}, {0, 0});
  r->pivot = {0, 0};
  r->anchoredPosition = {20, 30};
  r->sizeDelta = {120, 60};
  Text* text = o.addComponent<Text>();
  text->text = "Coins 120";
  text->fontSize = 20;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::white();
  auto shot = frame();
  const int inside = inked(*shot, 20, 30, 140, 90);
  EXPECT_GT(inside, 80);
  EXPECT_EQ(inked(*shot, 0, 0, kWidth, kHeight), inside) << "nothing outside the rectangle";
  // Centred: ink on both halves, none in the top and bottom rows of the box.
  EXPECT_GT(inked(*shot, 20, 30, 80, 90), 20);
  EXPECT_GT(inked(*shot, 80, 30, 140, 90), 20);
  EXPECT_EQ(inked(*shot, 20, 80, 140, 90), 0);

  // Every script of the shipped languages' font draws: Cyrillic, Greek, Arabic, Hebrew.
  for (const char* sample : {"Привет", "Γειά", "مرحبا", "שלום"}) {
    text->text = sample;
    EXPECT_GT(inked(*frame(), 20, 30, 140, 90), 40) << sample;
  }
}

TEST_F(UiDraw, ASteadyTextBecomesAPictureALineThatLooksTheSame) {
  // Along the screen's axes its glyphs sit on whole pixels wherever its box lies, so it is put
  // together as one picture a line; turned, it stays glyph by glyph.
  struct Case {
    const char* name;
    Vec2 at;
    float degrees;
    const char* words;
    int quads;  // once steady; 0: glyph by glyph
  };
  const Case cases[] = {
      {"on whole pixels", {20, 30}, 0.0f, "Welcome, AVA", 1},  // overlapping pairs (A and V) included
      {"between pixels", {20.4f, 30.6f}, 0.0f, "Welcome, AVA", 1},
      {"two lines", {20, 30}, 0.0f, "Welcome,\nAVA", 2},
      {"turned", {20, 30}, 10.0f, "Welcome, AVA", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = engine->world().createObject("Greeting", &canvas->object().transform());
    o.transform().setLocalRotation(mathf::angleAxis(c.degrees, {0, 0, 1}));
    RectTransform* r = o.addComponent<RectTransform>();
    r->setAnchors({0, 0}, {0, 0});
    r->pivot = {0, 0};
    r->anchoredPosition = c.at;
    r->sizeDelta = {120, 60};
    Text* text = o.addComponent<Text>();
    text->text = c.words;
    text->fontSize = 20;
    text->wrap = false;
    text->alignment = TextAnchor::MiddleCenter;
    auto glyphByGlyph = frame();
    const int glyphVertices = ui->stats().vertices;
    EXPECT_GT(glyphVertices, 4 * 8);
    if (c.degrees == 0.0f) {  // between pixels it draws as it does on the nearest pixel
      r->anchoredPosition = glm::round(c.at);
      auto onPixel = frame();
      r->anchoredPosition = c.at;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          ASSERT_EQ(glyphByGlyph->pixel(x, y), onPixel->pixel(x, y)) << x << ", " << y;
    }
    std::shared_ptr<Texture> later;
    for (int i = 0; i < 130; ++i) later = frame();  // a couple of seconds unchanged
    const int steadyVertices = c.quads ? 4 * c.quads : glyphVertices;
    EXPECT_EQ(ui->stats().vertices, steadyVertices);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(glyphByGlyph->pixel(x, y), later->pixel(x, y)) << x << ", " << y;

    // Moving and fading keep what it is; new words are laid out glyph by glyph.
    r->anchoredPosition += Vec2(5.3f, 5);
    text->color = Color(1, 1, 1, 0.5f);
    frame();
    EXPECT_EQ(ui->stats().vertices, steadyVertices);
    text->text = "Welcome, BOB";
    frame();
    EXPECT_GT(ui->stats().vertices, 4 * 8);
    engine->world().destroy(o);
    frame();
  }
}

TEST_F(UiDraw, A3DTextStandsInTheWorldInFrontOfTheCamera) {
  engine->world().find("Camera")->transform().setPosition({0, 0, -5});
  Object& o = engine->world().createObject("CoinReadout");
  o.transform().setPosition({0, 0, 0});
  WorldText* text = o.addComponent<WorldText>();
  text->text = "88";
  text->fontSize = 10;  // one metre a line
  text->anchor = TextAnchor::MiddleCenter;
  text->alignment = TextAlignment::Center;
  text->color = Color::bytes(255, 255, 0);
  auto shot = frame();
  EXPECT_NEAR(text->size().y, 1.0f, 0.2f);
  EXPECT_GT(text->size().x, 0.5f);
  // Yellow ink around the middle of the view, none near its edges.
  int yellow = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Color c = shot->pixel(x, y);
      if (c.r > 0.6f && c.g > 0.6f && c.b < 0.4f) {
        ++yellow;
        EXPECT_LT(std::abs(x - kWidth / 2), 40);
        EXPECT_LT(std::abs(y - kHeight / 2), 30);
      }
    }
  EXPECT_GT(yellow, 50);

  // Behind the camera it is not drawn; a new text rebuilds the mesh.
  o.transform().setPosition({0, 0, -10});
  EXPECT_EQ(inked(*frame(), 0, 0, kWidth, kHeight), 0);
  o.transform().setPosition({0, 0, 0});
  text->text = "";
  EXPECT_EQ(inked(*frame(), 0, 0, kWidth, kHeight), 0);
}

TEST_F(UiDraw, TextsWithoutAFontTakeTheCurrentLanguagesFont) {
  Object& o = engine->world().createObject("Title", &canvas->object().transform());
  o.addComponent<RectTransform>()->stretch();
  Text* text = o.addComponent<Text>();
  text->text = "GARAGE";
  text->fontSize = 30;
  text->alignment = TextAnchor::MiddleCenter;
  const int regular = inked(*frame(), 0, 0, kWidth, kHeight);
  auto bold = Font::fromFile(std::string(GAME_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf");
  ASSERT_NE(bold, nullptr);
  ui->setLanguageFont("RU", bold);
  ui->setLanguage("RU");
  EXPECT_EQ(ui->fontFor(*text), bold.get());
  const int heavy = inked(*frame(), 0, 0, kWidth, kHeight);
  EXPECT_GT(heavy, regular + regular / 10) << "the bold face inks more";
  ui->setLanguage("EN");
  EXPECT_EQ(inked(*frame(), 0, 0, kWidth, kHeight), regular);
}

TEST_F(UiDraw, ButtonsOnASeeThroughRowLookAsDrawnOneOverAnother) {
  // A half-red row across the screen with an opaque white button, an opaque picture and a
  // half-green square on it; the row's pixels under the opaque parts are never filled.
  Image& row = image({0, 40}, {160, 40}, Color{1, 0, 0, 0.5f});
  image({10, 5}, {40, 30}, Color::white(), &row.object());  // at (10, 45) on the screen
  auto icon = std::make_shared<Texture>(4, 4, Color::bytes(255, 255, 0));
  image({60, 5}, {30, 30}, Color::white(), &row.object()).sprite = icon;
  image({100, 5}, {30, 30}, Color{0, 1, 0, 0.5f}, &row.object());
  auto shot = frame();
  const Color halfRed{0.5f, 0.0f, 0.5f, 1.0f};  // half red over the blue background
  EXPECT_TRUE(near(shot->pixel(5, 60), halfRed));
  EXPECT_TRUE(near(shot->pixel(30, 60), Color::white()));
  EXPECT_TRUE(near(shot->pixel(75, 60), Color::bytes(255, 255, 0)));
  EXPECT_TRUE(near(shot->pixel(115, 60), Color{0.25f, 0.5f, 0.25f, 1.0f}));  // half green over half red
  EXPECT_TRUE(near(shot->pixel(30, 42), halfRed)) << "the strip below the button";
  EXPECT_TRUE(near(shot->pixel(55, 60), halfRed)) << "the gap between button and picture";
  EXPECT_TRUE(near(shot->pixel(150, 78), halfRed));
  EXPECT_TRUE(near(shot->pixel(30, 90), kBackground));
  // Edges: the button's first and last columns are white, its neighbours are the row.
  EXPECT_TRUE(near(shot->pixel(10, 60), Color::white()));
  EXPECT_TRUE(near(shot->pixel(49, 60), Color::white()));
  EXPECT_TRUE(near(shot->pixel(9, 60), halfRed));
  EXPECT_TRUE(near(shot->pixel(50, 60), halfRed));
}

TEST_F(UiDraw, APanelCutAroundItsBigButtonLooksTheSame) {
  // The button hides most of the panel, so the panel is drawn as four strips around it.
  Image& panel = image({0, 0}, {160, 120}, Color{1, 0, 0, 0.5f});
  image({5, 5}, {150, 110}, Color::white(), &panel.object());
  auto shot = frame();
  EXPECT_GT(ui->stats().vertices, 8) << "the panel was cut into pieces";
  const Color halfRed{0.5f, 0.0f, 0.5f, 1.0f};
  for (const auto& [x, y] :
       {std::pair{2, 60}, {157, 60}, {80, 2}, {80, 117}, {4, 60}, {155, 60}, {80, 4}, {80, 115}})
    EXPECT_TRUE(near(shot->pixel(x, y), halfRed)) << x << ", " << y;
  for (const auto& [x, y] : {std::pair{80, 60}, {5, 60}, {154, 60}, {80, 5}, {80, 114}})
    EXPECT_TRUE(near(shot->pixel(x, y), Color::white())) << x << ", " << y;
}

struct PlacementCase {
  const char* name;
  float x;     // left edge, pixels
  bool crisp;  // every pixel one of the picture's texels
};

TEST_F(UiDraw, APicturePlacedTexelForPixelShowsItsTexelsExactly) {
  // Four columns of different greys, filtered smoothly: drawn at whole pixels they stay four
  // sharp columns; half a pixel off, neighbouring columns mix.
  const PlacementCase cases[] = {{"whole pixels", 20.0f, true}, {"half a pixel off", 20.5f, false}};
  auto picture = std::make_shared<Texture>(4, 4, Color::white());
  const std::uint8_t greys[4] = {0, 80, 160, 240};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) picture->setPixel(x, y, Color::bytes(greys[x], greys[x], greys[x]));
  Image& img = image({20, 20}, {4, 4}, Color::white());
  img.sprite = picture;
  for (const PlacementCase& k : cases) {
    img.rectTransform()->anchoredPosition = {k.x, 20};
    auto shot = frame();
    const Color mid = shot->pixel(21, 21);
    EXPECT_EQ(std::lround(mid.r * 255.0f) == greys[1], k.crisp) << k.name << ": " << mid.r * 255.0f;
    if (!k.crisp) continue;
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(std::lround(shot->pixel(20 + x, 22).g * 255.0f), greys[x]) << k.name;
  }
}

TEST_F(UiDraw, AnUnchangedInterfaceIsNotSentAgain) {
  Image& img = image({0, 0}, {80, 120}, Color::red());
  frame();
  EXPECT_EQ(ui->stats().uploads, 1);
  frame();
  EXPECT_EQ(ui->stats().uploads, 0) << "nothing moved";
  img.color = Color::white();
  EXPECT_TRUE(near(frame()->pixel(40, 60), Color::white()));
  EXPECT_EQ(ui->stats().uploads, 1);
}

TEST_F(UiDraw, AMovedElementSendsOnlyWhatMoved) {
  // A row of tiles standing still and one of them moving, as a tween moves one button.
  Image* moving = nullptr;
  for (int i = 0; i < 12; ++i) {
    Image& tile = image({static_cast<float>(i) * 13.0f, 0}, {10, 10}, Color::red());
    if (i == 5) moving = &tile;
  }
  frame();
  const std::size_t whole = ui->stats().uploadBytes;
  frame();
  EXPECT_EQ(ui->stats().uploads, 0);
  moving->rectTransform()->anchoredPosition = {65, 60};
  auto shot = frame();
  EXPECT_EQ(ui->stats().uploads, 1);
  EXPECT_GT(ui->stats().uploadBytes, 0u);
  EXPECT_LT(ui->stats().uploadBytes * 4, whole) << "one tile's corners, not the row";
  EXPECT_TRUE(near(shot->pixel(70, 65), Color::red())) << "drawn where it went";
  EXPECT_TRUE(near(shot->pixel(70, 5), kBackground)) << "gone from where it was";
  EXPECT_TRUE(near(shot->pixel(83, 5), Color::red())) << "its neighbours stay";
}

class GuiPanel : public Component {
 public:
  bool clicked = false;
  void onGUI() override {
    Gui* gui = Gui::of(*this);
    if (!gui) return;
    GuiStyle red = Gui::boxStyle();
    red.background = Color::red();
    gui->box({0, 0, 40, 40}, "", red);  // the top-left corner
    gui->label({60, 0, 100, 40}, "Lap 3", {.fontSize = 20, .textColor = Color::white()});
    clicked = gui->button({0, 80, 60, 40}, "Go") || clicked;
  }
};

TEST_F(UiDraw, TheGuiPassDrawsOnTopFromTheTopLeftCorner) {
  for (bool interfaceFirst : {false, true}) {  // drawn by itself, then with the canvases
    SCOPED_TRACE(interfaceFirst);
    build(interfaceFirst);
    image({0, 0}, {160, 120}, Color::black());  // a canvas under the GUI
    engine->world().createObject("Hud").addComponent<GuiPanel>();
    auto shot = frame();
    EXPECT_TRUE(near(shot->pixel(20, 100), Color::red()));  // y 100 from the bottom = 20 from the top
    EXPECT_TRUE(near(shot->pixel(20, 60), Color::black()));
    int label = 0;
    for (int y = 80; y < 120; ++y)
      for (int x = 60; x < 160; ++x) label += shot->pixel(x, y).r > 0.5f ? 1 : 0;
    EXPECT_GT(label, 30);
  }
  GuiPanel* panel = engine->world().findObjectsOfType<GuiPanel>().front();

  // The GUI's button: a press and release inside it (20 px from the left, 20 from the bottom).
  engine->input().pointerMove({20, 20});
  engine->input().pointerDown({20, 20});
  frame();
  EXPECT_FALSE(panel->clicked);
  engine->input().pointerUp({20, 20});
  frame();
  EXPECT_TRUE(panel->clicked);
}

TEST_F(UiDraw, AGuiLabelDrawnEveryFrameSurvivesItsFontsAtlasStartingAfresh) {
  engine->world().createObject("Hud").addComponent<GuiPanel>();
  auto labelPixels = [](const Texture& shot) {
    int n = 0;
    for (int y = 80; y < 120; ++y)
      for (int x = 60; x < 160; ++x) n += shot.pixel(x, y).r > 0.5f ? 1 : 0;
    return n;
  };
  const int before = labelPixels(*frame());
  ASSERT_GT(before, 30);
  ui->currentFont()->atlas().reset();  // every glyph's place in the atlas is gone
  frame();                             // the glyphs go back in
  EXPECT_EQ(labelPixels(*frame()), before);
}

}  // namespace
}  // namespace engine::test
