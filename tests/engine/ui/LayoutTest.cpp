// Where interface rectangles land: reference scaling, anchors and pivots, the transform's own
// offset and scale, the horizontal layout, and screen points brought into a rectangle.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiMesh.h"

namespace engine::test {
namespace {

::testing::AssertionResult sameRect(const Rect& a, const Rect& b) {
  const float e = 0.01f;
  if (std::fabs(a.x - b.x) < e && std::fabs(a.y - b.y) < e && std::fabs(a.width - b.width) < e &&
      std::fabs(a.height - b.height) < e)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height << ") vs (" << b.x << ", " << b.y
         << ", " << b.width << ", " << b.height << ")";
}

struct ScaleCase {
  Vec2 screen;
  float match;
  float expected;
};

TEST(CanvasScaling, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
  const ScaleCase cases[] = {
      {{800, 600}, 0.0f, 1.0f},  {{1600, 1200}, 0.0f, 2.0f},           {{1600, 600}, 0.0f, 2.0f},
      {{1600, 600}, 1.0f, 1.0f}, {{1600, 600}, 0.5f, std::sqrt(2.0f)}, {{400, 300}, 0.3f, 0.5f},
      {{1280, 720}, 2.0f, 1.2f},  // the match is clamped to 1: height 720 / 600
  };
  Canvas c;
  c.referenceResolution = {800, 600};
  for (const ScaleCase& k : cases) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.scaleFactorFor(k.screen), k.expected, 1e-4f)
        << k.screen.x << "x" << k.screen.y << " match " << k.match;
  }
  c.scaleMode = CanvasScaleMode::ConstantPixelSize;
  c.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(c.scaleFactorFor({1600, 600}), 1.5f);
  c.scaleFactor = 0.0f;  // nonsense from scene data: one pixel a unit rather than a collapsed canvas
  EXPECT_FLOAT_EQ(c.scaleFactorFor({1600, 600}), 1.0f);
}

struct PlacementCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Vec2 screenSize;
  Rect expected;  // screen pixels
};

class RectPlacement : public UiFixture {};

TEST_F(RectPlacement, AnchorsPivotAndReferenceScalingGiveTheScreenRect) {
  const PlacementCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {800, 600},
       {350, 275, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {800, 600}, {10, 20, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {800, 600}, {690, 530, 100, 50}},
      {"stretched with insets",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -40},
       {800, 600},
       {10, 20, 780, 560}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {800, 600}, {0, 520, 800, 80}},
      {"pivot off centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 0},
       {0, 0},
       {100, 50},
       {800, 600},
       {300, 300, 100, 50}},
      {"twice the reference", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1600, 1200}, {20, 40, 200, 100}},
      {"wide screen, width matched",
       {1, 0},
       {1, 0},
       {1, 0},
       {0, 0},
       {100, 100},
       {1600, 600},
       {1400, 0, 200, 200}},
  };
  for (const PlacementCase& k : cases) {
    engine->input().setScreenSize(static_cast<int>(k.screenSize.x), static_cast<int>(k.screenSize.y));
    Object& o = element(k.name, k.position, k.size);
    RectTransform* r = o.getComponent<RectTransform>();
    r->setAnchors(k.anchorMin, k.anchorMax);
    r->pivot = k.pivot;
    ui->layout();
    EXPECT_TRUE(sameRect(r->screenRect(), k.expected)) << k.name;
    engine->world().destroy(o);
    frame();
  }
}

TEST_F(RectPlacement, ChildrenSitInTheirParentAndFollowTheTransformsOffsetAndScale) {
  Object& panel = element("Panel", {0, 0}, {400, 200});  // screen (200, 200) .. (600, 400)
  Object& child = element("Child", {0, 0}, {40, 20}, &panel);
  RectTransform* r = child.getComponent<RectTransform>();
  r->setAnchors({0, 0}, {0, 0});
  r->pivot = {0, 0};
  r->anchoredPosition = {10, 10};
  ui->layout();
  EXPECT_TRUE(sameRect(r->screenRect(), {210, 210, 40, 20}));

  // A tween moving the local position, a pulse scaling it about its pivot.
  child.transform().setLocalPosition({-20, 0, 0});
  child.transform().setLocalScale({2, 3, 1});
  ui->layout();
  EXPECT_TRUE(sameRect(r->screenRect(), {190, 210, 80, 60}));

  // A quarter turn about z keeps the centre of a centred element.
  child.transform().setLocalScale({1, 1, 1});
  child.transform().setLocalPosition({0, 0, 0});
  r->pivot = {0.5f, 0.5f};
  child.transform().setLocalEulerAngles({0, 0, 90});
  ui->layout();
  EXPECT_TRUE(sameRect(r->screenRect(), {200, 190, 20, 40}));
}

TEST_F(RectPlacement, HorizontalLayoutPlacesActiveChildrenWithSpacing) {
  Object& row = element("Row", {0, 0}, {400, 100});  // screen x 200 .. 600, y 250 .. 350
  auto* layout = row.addComponent<HorizontalLayoutGroup>();
  layout->spacing = 10;
  layout->padding.left = 5;
  layout->childAlignment = TextAnchor::MiddleLeft;
  RectTransform* a = element("A", {0, 0}, {50, 20}, &row).getComponent<RectTransform>();
  Object& hidden = element("Hidden", {0, 0}, {70, 20}, &row);
  hidden.setActive(false);
  RectTransform* b = element("B", {0, 0}, {80, 40}, &row).getComponent<RectTransform>();
  RectTransform* c = element("C", {0, 0}, {30, 20}, &row).getComponent<RectTransform>();
  ui->layout();
  ui->layout();  // the row arranges its children before they are placed; a second pass is steady
  EXPECT_TRUE(sameRect(a->screenRect(), {205, 290, 50, 20}));
  EXPECT_TRUE(sameRect(b->screenRect(), {265, 280, 80, 40}));
  EXPECT_TRUE(sameRect(c->screenRect(), {355, 290, 30, 20}));

  // Centred, with the children sharing out the spare width.
  layout->childAlignment = TextAnchor::MiddleCenter;
  layout->childControlWidth = layout->childForceExpandWidth = true;
  layout->padding.left = 0;
  ui->layout();
  const float each = (400.0f - 20.0f - 160.0f) / 3.0f;
  EXPECT_TRUE(sameRect(a->screenRect(), {200, 290, 50 + each, 20}));
  EXPECT_NEAR(c->screenRect().x + c->screenRect().width, 600.0f, 0.01f);
}

TEST_F(RectPlacement, ScreenPointsComeIntoTheRectangleAroundItsPivot) {
  // A joystick background pivoted at its bottom-right corner, in the bottom-right of the screen.
  Object& pad = element("Pad", {-20, 20}, {200, 200});
  RectTransform* r = pad.getComponent<RectTransform>();
  r->setAnchors({1, 0}, {1, 0});
  r->pivot = {1, 0};
  ui->layout();
  Vec2 local;
  ASSERT_TRUE(r->screenPointToLocalPoint({680, 120}, local));  // the pad's centre
  EXPECT_NEAR(local.x, -100.0f, 1e-3f);
  EXPECT_NEAR(local.y, 100.0f, 1e-3f);
  EXPECT_TRUE(r->containsScreenPoint({779, 21}));
  EXPECT_FALSE(r->containsScreenPoint({781, 120}));

  // Squashed flat, no point maps back.
  pad.transform().setLocalScale({0, 1, 1});
  ui->layout();
  EXPECT_FALSE(r->screenPointToLocalPoint({680, 120}, local));
}

TEST(Fonts, BytesThatAreNoFontAreRefusedWithALogLine) {
  LogCapture log;
  EXPECT_EQ(Font::fromBytes({}, "empty.ttf"), nullptr);
  EXPECT_EQ(Font::fromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, "junk.ttf"), nullptr);
  EXPECT_EQ(Font::fromFile("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 3);
}

TEST(Fonts, MalformedTextDecodesToReplacementCharacters) {
  EXPECT_EQ(decodeUtf8("a\xC3\xA9"), U"a\u00E9");
  EXPECT_EQ(decodeUtf8("\xC3"), U"\uFFFD");                      // cut short
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // an overlong slash
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a lone surrogate
  EXPECT_EQ(encodeUtf8(U'\u20AC'), "\xE2\x82\xAC");
}

TEST(Fonts, LongLinesWrapAtSpacesInsideTheBox) {
  auto font = Font::fromFile(std::string(GAME_ASSETS_DIR) + "/fonts/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr);
  FontFace* face = font->face(20);
  ASSERT_NE(face, nullptr);
  const std::u32string text = U"Ride through the traffic and collect coins";
  const TextLayoutResult one = layoutText(*face, text, {.box = {0, 0}, .wrap = true});
  EXPECT_EQ(one.lines, 1);
  const TextLayoutResult wrapped = layoutText(*face, text, {.box = {150, 200}, .wrap = true});
  EXPECT_GT(wrapped.lines, 2);
  EXPECT_LE(wrapped.size.x, 150.0f);
  for (const LaidGlyph& g : wrapped.glyphs) EXPECT_LE(g.quad.x + g.quad.width, 151.0f);
  // A word longer than the box breaks inside itself rather than running on for ever.
  const TextLayoutResult word = layoutText(*face, U"Supercalifragilistic", {.box = {60, 200}, .wrap = true});
  EXPECT_GT(word.lines, 1);
}

TEST(Fonts, RightToLeftScriptsAreShapedAndNumbersInThemReadLeftToRight) {
  auto font = Font::fromFile(std::string(GAME_ASSETS_DIR) + "/fonts/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr);
  FontFace* face = font->face(24);
  ASSERT_NE(face, nullptr);
  // An Arabic word is one shaped picture (its letters join), not one picture a letter.
  const TextLayoutResult word = layoutText(*face, U"\u0645\u0646", {.box = {0, 0}, .wrap = false});
  ASSERT_EQ(word.glyphs.size(), 1u);
  // A sentence that starts in Arabic reads from the right: the number (two digits, left to
  // right) stands left of the word.
  const TextLayoutResult mixed = layoutText(*face, U"\u0645\u0646 12", {.box = {0, 0}, .wrap = false});
  ASSERT_EQ(mixed.glyphs.size(), 3u);
  const float arabicX = mixed.glyphs[2].quad.x;
  EXPECT_LT(mixed.glyphs[0].quad.x, mixed.glyphs[1].quad.x) << "1 before 2";
  EXPECT_LT(mixed.glyphs[1].quad.x, arabicX);
  // In a Latin sentence the Arabic word stays where it is written.
  const TextLayoutResult latin = layoutText(*face, U"Go \u0645\u0646", {.box = {0, 0}, .wrap = false});
  ASSERT_EQ(latin.glyphs.size(), 3u);
  EXPECT_GT(latin.glyphs[2].quad.x, latin.glyphs[1].quad.x);
  EXPECT_EQ(scriptOf(U'\u05D0').kind, ScriptKind::ShapedRtl);
  EXPECT_EQ(scriptOf(U' ').kind, ScriptKind::Neutral);
  EXPECT_EQ(scriptOf(U'z').kind, ScriptKind::Simple);
}

TEST(UiBatching, KindsGoTogetherUnlessAnOverlapNeedsTheirOrder) {
  UiMesh mesh;
  const Affine2 id;
  auto add = [&](Rect r, UiPaint paint) {
    mesh.beginGraphic();
    mesh.quad(id, r, {0, 0, 1, 1}, Color{1, 1, 1, 0.5f}, paint);  // see-through: nothing hides another
  };
  add({0, 0, 10, 10}, UiPaint::Plain);      // 0: a panel
  add({5, 5, 10, 10}, UiPaint::Glyph);      // 1: a text on it
  add({100, 100, 10, 10}, UiPaint::Plain);  // 2: a panel elsewhere: joins the first call
  add({8, 8, 10, 10}, UiPaint::Plain);      // 3: over the text: must come after it
  add({200, 0, 10, 10}, UiPaint::Glyph);    // 4: a text elsewhere: joins the text call
  mesh.finish();
  ASSERT_EQ(mesh.batches().size(), 3u);
  EXPECT_EQ(mesh.batches()[0].paint, UiPaint::Plain);
  EXPECT_EQ(mesh.batches()[0].indexCount, 12u);
  EXPECT_EQ(mesh.batches()[1].paint, UiPaint::Glyph);
  EXPECT_EQ(mesh.batches()[1].indexCount, 12u);
  EXPECT_EQ(mesh.batches()[2].paint, UiPaint::Plain);
  EXPECT_EQ(mesh.batches()[2].indexCount, 6u);
  // The last call draws quad 3 (its first vertex is the 13th).
  EXPECT_EQ(mesh.indices()[mesh.batches()[2].firstIndex], 12u);
  mesh.finish();  // once per filling
  EXPECT_EQ(mesh.batches().size(), 3u);
}

// The screen area a batch's triangles fill (pixels²).
float areaOf(const UiMesh& mesh, const UiBatch& b) {
  float area = 0.0f;
  for (std::uint32_t k = b.firstIndex; k < b.firstIndex + b.indexCount; k += 3) {
    const UiVertex& p = mesh.vertices()[mesh.indices()[k]];
    const UiVertex& q = mesh.vertices()[mesh.indices()[k + 1]];
    const UiVertex& r = mesh.vertices()[mesh.indices()[k + 2]];
    area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return area;
}

struct CoverCase {
  const char* name;
  Color cover;
  float coverDegrees;  // the cover's turn
  Vec2 coverSize;      // pixels
  float panelLeft;     // area of the panel still drawn, pixels²
};

TEST(UiCovering, AnOpaqueRectangleHidesWhatLiesBelowIt) {
  // A see-through panel of 400 × 200 with a button at (100, 50) on it, and a caption on the button.
  const CoverCase cases[] = {
      {"an opaque button", Color::white(), 0.0f, {200, 100}, 400 * 200 - 200 * 100},
      {"a see-through button", Color{1, 1, 1, 0.5f}, 0.0f, {200, 100}, 400 * 200},
      {"a turned button", Color::white(), 10.0f, {200, 100}, 400 * 200},
      {"a button too small to pay for the pieces", Color::white(), 0.0f, {30, 20}, 400 * 200},
  };
  // The panel is a see-through picture of two colours, so it never shares a draw call with the button.
  auto picture = std::make_shared<Texture>(2, 2, Color{0, 0, 0, 0.5f});
  picture->setPixel(0, 0, Color{1, 0, 0, 0.5f});
  for (const CoverCase& k : cases) {
    UiMesh mesh;
    mesh.beginGraphic();
    mesh.quad(Affine2{}, {0, 0, 400, 200}, {0, 0, 1, 1}, Color::white(), UiPaint::Picture, picture);
    mesh.beginGraphic();
    mesh.quad(Affine2::translation({100, 50}) * Affine2::rotation(k.coverDegrees),
              {0, 0, k.coverSize.x, k.coverSize.y}, {0, 0, 1, 1}, k.cover, UiPaint::Plain);
    mesh.beginGraphic();
    mesh.quad(Affine2{}, {120, 60, 10, 10}, {0, 0, 1, 1}, Color::black(), UiPaint::Glyph);
    mesh.finish();
    ASSERT_FALSE(mesh.batches().empty()) << k.name;
    const UiBatch& panel = mesh.batches().front();
    EXPECT_EQ(panel.paint, UiPaint::Picture) << k.name;
    EXPECT_FALSE(panel.opaque) << k.name;
    EXPECT_NEAR(areaOf(mesh, panel), k.panelLeft, 0.01f) << k.name;
    // Whatever was cut, the pieces keep the panel's texture coordinates where they lie.
    for (std::uint32_t i = panel.firstIndex; i < panel.firstIndex + panel.indexCount; ++i) {
      const UiVertex& v = mesh.vertices()[mesh.indices()[i]];
      EXPECT_NEAR(v.u, v.x / 400.0f, 1e-5f) << k.name;
      EXPECT_NEAR(v.v, v.y / 200.0f, 1e-5f) << k.name;
    }
    EXPECT_EQ(mesh.batches()[1].opaque, k.cover.a >= 1.0f) << k.name;
    EXPECT_EQ(mesh.batches().back().paint, UiPaint::Glyph) << k.name << ": the caption still comes last";
  }
}

TEST(UiCovering, AOneColourPictureDrawsAsAPlainQuadOfItsTintedColour) {
  UiMesh mesh;
  auto yellow = std::make_shared<Texture>(8, 8, Color::bytes(255, 200, 0));
  mesh.beginGraphic();
  mesh.quad(Affine2{}, {0, 0, 28, 28}, {0, 0, 1, 1}, Color{1, 1, 1, 0.5f}, UiPaint::Picture, yellow);
  mesh.finish();
  ASSERT_EQ(mesh.batches().size(), 1u);
  EXPECT_EQ(mesh.batches()[0].paint, UiPaint::Plain);
  const UiVertex& v = mesh.vertices()[0];
  EXPECT_EQ(v.rgba[0], 255);
  EXPECT_EQ(v.rgba[1], 200);
  EXPECT_EQ(v.rgba[2], 0);
  EXPECT_EQ(v.rgba[3], 128);
  // Once a texel differs it is a picture again.
  yellow->setPixel(3, 3, Color::red());
  yellow->markChanged();
  mesh.clear();
  mesh.beginGraphic();
  mesh.quad(Affine2{}, {0, 0, 28, 28}, {0, 0, 1, 1}, Color::white(), UiPaint::Picture, yellow);
  mesh.finish();
  ASSERT_EQ(mesh.batches().size(), 1u);
  EXPECT_EQ(mesh.batches()[0].paint, UiPaint::Picture);
  EXPECT_TRUE(mesh.batches()[0].opaque);
}

TEST(UiCovering, AWhollyCoveredRectangleIsLeftOutAndOffScreenQuadsAreDropped) {
  UiMesh mesh;
  mesh.setScreen({200, 100});
  mesh.beginGraphic();
  mesh.quad(Affine2{}, {10, 10, 20, 20}, {0, 0, 1, 1}, Color::red(), UiPaint::Plain);  // hidden by the next
  mesh.beginGraphic();
  mesh.quad(Affine2{}, {0, 0, 50, 50}, {0, 0, 1, 1}, Color::white(), UiPaint::Plain);
  mesh.beginGraphic();
  mesh.quad(Affine2{}, {200, 0, 30, 30}, {0, 0, 1, 1}, Color::white(),
            UiPaint::Plain);  // right of the screen
  mesh.quad(Affine2{}, {60, 0, 30, 30}, {0, 0, 1, 1}, Color{1, 1, 1, 0.001f}, UiPaint::Plain);  // invisible
  mesh.finish();
  ASSERT_EQ(mesh.batches().size(), 1u);
  EXPECT_TRUE(mesh.batches()[0].opaque);
  EXPECT_NEAR(areaOf(mesh, mesh.batches()[0]), 50 * 50, 0.01f);
}

TEST(UiCovering, GlyphsPlacedTexelForPixelAreExact) {
  struct Case {
    const char* name;
    Vec2 at;      // pixels
    float scale;  // pixels per texel
    bool exact;
  } cases[] = {
      {"whole pixels, one texel each", {12, 30}, 1.0f, true},
      {"half a pixel off", {12.5f, 30}, 1.0f, false},
      {"stretched", {12, 30}, 2.0f, false},
  };
  auto font = Font::fromFile(GAME_ASSETS_DIR "/fonts/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr);
  const int n = font->atlas().size();
  for (const Case& k : cases) {
    UiMesh mesh;
    mesh.beginGraphic();
    const AtlasSlot slot{4, 8, 10, 14};
    mesh.quad(Affine2::translation(k.at), {0, 0, 10 * k.scale, 14 * k.scale}, atlasUv(slot, n),
              Color::white(), UiPaint::Glyph, nullptr, font);
    mesh.finish();
    ASSERT_EQ(mesh.batches().size(), 1u);
    EXPECT_EQ(mesh.batches()[0].exact, k.exact) << k.name;
    EXPECT_FALSE(mesh.batches()[0].opaque) << k.name << ": glyphs always blend";
  }
}

}  // namespace
}  // namespace engine::test
