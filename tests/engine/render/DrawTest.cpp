// Frames drawn for real: colour, batching, lamps, fog, the sky and particles.

#include <cmath>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"

namespace engine::test {
namespace {

using DrawTest = RenderFixture;

TEST_F(DrawTest, RedCubeInFrontOfTheCameraIsRedAtTheCentre) {
  addCamera();
  addBox(Vec3(0, 0, 0), std::make_shared<Material>(Color::red(), Shading::Unlit));
  auto image = frame();
  ASSERT_NE(image, nullptr);
  // Unlit shading leaves out lamps, so the material's red can be compared directly.
  EXPECT_TRUE(near(centre(*image), Color::red()));
  EXPECT_TRUE(near(image->pixel(2, 2), Color::black())) << "the corner shows the background";
  EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(DrawTest, ReducedRenderScaleFillsTheWholeWindow) {
  addCamera();
  addBox(Vec3(0), std::make_shared<Material>(Color::red(), Shading::Unlit));
  renderer->setRenderScale(0.5f);
  auto image = frame();
  ASSERT_EQ(image->width(), kWidth);
  // Were the half-size scene copied unstretched into a corner of the window, this pixel would lie
  // at that scene's edge instead of on the box.
  EXPECT_TRUE(near(centre(*image), Color::red()));
  EXPECT_TRUE(near(image->pixel(2, 2), Color::black()));
  LogCapture log;
  // A scale of zero would leave no scene pixels, so it is raised to the smallest allowed value and
  // a warning is logged.
  renderer->setRenderScale(0.0f);
  EXPECT_FLOAT_EQ(renderer->renderScale(), RenderSystem::kSmallestRenderScale);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "render scale"));
}

TEST_F(DrawTest, TheNearerPartHidesTheFartherAtEveryRenderScale) {
  // The window has no depth of its own: the scene's target must give it at full scale too.
  addCamera();
  // The red box is 4 wide around z = 3, so its front face is at z = 1, behind the green unit box,
  // which ends at z = 0.5. Red must therefore show around the green but not through it.
  addBox(Vec3(0, 0, 3), std::make_shared<Material>(Color::red(), Shading::Unlit), Vec3(4.0f));
  addBox(Vec3(0), std::make_shared<Material>(Color(0, 1, 0, 1), Shading::Unlit));
  for (float scale : {1.0f, 0.5f}) {
    renderer->setRenderScale(scale);
    auto image = frame();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(near(centre(*image), Color(0, 1, 0, 1))) << scale;
    // A quarter of the window's height above the centre passes over the small green box and still
    // meets the large red one.
    EXPECT_TRUE(near(image->pixel(kWidth / 2, kHeight / 2 + kHeight / 4), Color::red())) << scale;
  }
}

TEST_F(DrawTest, AHalfSizeSceneIsStretchedPixelForPixelAndOthersSmoothly) {
  addCamera();
  addBox(Vec3(0), std::make_shared<Material>(Color::red(), Shading::Unlit), Vec3(1.3f));
  // Draws at the given scale and counts pixels on the middle row that are neither red nor black.
  // The box is one flat colour on a black background, so such pixels can only come from mixing
  // across its edges.
  auto blendedOnTheMiddleRow = [&](float scale) {
    renderer->setRenderScale(scale);
    auto image = frame();
    int blended = 0;
    for (int x = 0; x < kWidth; ++x) {
      const Color c = image->pixel(x, kHeight / 2);
      if (!near(c, Color::red()) && !near(c, Color::black())) ++blended;
    }
    return blended;
  };
  EXPECT_EQ(blendedOnTheMiddleRow(0.5f), 0) << "each scene pixel becomes a 2 x 2 block";
  // At 0.6 a scene pixel covers about 1.67 window pixels, so window pixels fall between scene
  // pixels and take a mix of both.
  EXPECT_GT(blendedOnTheMiddleRow(0.6f), 0) << "an uneven stretch is filtered";
}

TEST_F(DrawTest, PhoneShadersDrawTheSameOnGles) {
  // The render system holds a plain pointer to the window, so the engine goes first, while that
  // window still exists. The fixture's renderer pointer is stale from here until it is set again
  // below.
  engine.reset();
  window = Window::open({.width = kWidth, .height = kHeight, .offscreen = true, .preferGles = true});
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isGles());
  engine = std::make_unique<Engine>();
  renderer = &engine->addSystem(std::make_unique<RenderSystem>(*engine, window.get()));
  addCamera();
  addBox(Vec3(0), std::make_shared<Material>(Color::red()));
  Object& sun = engine->world().createObject("Sun");
  // Shining along +z, from the camera onto the box's front.
  sun.addComponent<Light>(LightType::Directional);
  Object& scene = engine->world().createObject("Scene");
  auto* settings = scene.addComponent<RenderSettings>();
  settings->fog = true;
  // Without ambient light, the sun has to supply the red checked at the end.
  settings->ambientLight = Color::black();
  settings->skybox = std::make_shared<Material>(Color::white(), Shading::Sky);
  auto image = frame();
  ASSERT_NE(image, nullptr);
  EXPECT_GT(centre(*image).r, 0.9f);
  EXPECT_LT(centre(*image).g, 0.05f);
}

TEST_F(DrawTest, BatchingDrawsTheSamePictureWithOneCall) {
  addCamera(Vec3(0, 0, -20));
  auto material = std::make_shared<Material>(Color::bytes(200, 120, 40));
  Object& sun = engine->world().createObject("Sun");
  sun.transform().setEulerAngles({50, 30, 0});
  sun.addComponent<Light>(LightType::Directional);
  // All fifty boxes share this mesh and the one material, which lets them be drawn together.
  auto mesh = meshes::shared(meshes::box());
  for (int i = 0; i < 50; ++i) {
    Object& o = engine->world().createObject("Box");
    // Ten columns by five rows, centred on the view: i = 37 is column 7, row 3, so it stands at x
    // = 2.5, y = 1. At a scale of 0.6 on a spacing of 1 the boxes leave gaps and none covers
    // another.
    o.transform().setPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2.0f, 0.0f});
    o.transform().setLocalScale(Vec3(0.6f));
    o.addComponent<MeshRenderer>(mesh, material);
  }
  auto batched = frame();
  // The counts describe the latest frame, so they are read before the unbatched one is drawn.
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().objects, 50);
  renderer->setBatching(false);
  auto separate = frame();
  EXPECT_EQ(renderer->stats().drawCalls, 50);
  // Compared byte for byte, with no tolerance: batching may change the number of calls but not a
  // single pixel.
  EXPECT_EQ(batched->bytes(), separate->bytes());
}

// Fading copies each with its own material (skid marks): transparent neighbours alike but for
// their colour draw in one call, each in its own colour and alpha, as drawn one by one; a
// copy faded to nothing is left out.
TEST_F(DrawTest, TransparentCopiesDifferingOnlyInColourDrawInOneCall) {
  addCamera(Vec3(0, 0, -20), Color::white());
  auto mesh = meshes::shared(meshes::box());
  const float alphas[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
  for (int i = 0; i < 5; ++i) {
    Object& o = engine->world().createObject("Mark");
    // The unit boxes stand 1.5 apart and so never overlap, and the small step in z gives each its
    // own depth.
    o.transform().setPosition({static_cast<float>(i) * 1.5f - 3.0f, 0.0f, static_cast<float>(i) * 0.01f});
    o.addComponent<MeshRenderer>(mesh, std::make_shared<Material>(Color(0.1f, 0.1f, 0.1f, alphas[i]),
                                                                  Shading::Unlit, BlendMode::Transparent));
  }
  auto batched = frame();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().objects, 4);
  renderer->setBatching(false);
  auto separate = frame();
  // Four calls rather than five: the copy with zero alpha is left out here as well.
  EXPECT_EQ(renderer->stats().drawCalls, 4);
  EXPECT_EQ(batched->bytes(), separate->bytes());
  // Each box over the white background shows its own alpha: darker the more opaque.
  // Pixels a metre at 20 m with the camera's 60-degree view.
  const float scale = static_cast<float>(kHeight) / 2.0f / (20.0f * std::tan(glm::radians(30.0f)));
  float last = -1.0f;
  for (int i = 0; i < 5; ++i) {
    // Turns the box's x in metres into a pixel column; the middle box, i = 2, has x = 0 and lands
    // on the window's centre column.
    const int x = kWidth / 2 + static_cast<int>((static_cast<float>(i) * 1.5f - 3.0f) * scale);
    const float shade = batched->pixel(x, kHeight / 2).r;
    // Blending 0.1 grey over white gives 0.1 * alpha + (1 - alpha) = 1 - 0.9 * alpha, so an alpha
    // of 0.75 should show about 0.325.
    EXPECT_NEAR(shade, 1.0f - 0.9f * alphas[i], 0.03f) << i;
    // The alphas fall from copy to copy, so the shades must rise; starting last at -1 lets the
    // first one pass.
    EXPECT_GT(shade, last) << i;
    last = shade;
  }
}

TEST_F(DrawTest, FogMovesFarPixelsTowardsTheFogColour) {
  addCamera(Vec3(0, 0, 0));
  auto white = std::make_shared<Material>(Color::white(), Shading::Unlit);
  addBox({-1.0f, 0, 6}, white);              // near, left of centre
  addBox({22.0f, 0, 130}, white, Vec3(30));  // far, right of centre
  Object& scene = engine->world().createObject("Scene");
  RenderSettings* settings = scene.addComponent<RenderSettings>();
  settings->fogColor = Color::bytes(0, 0, 255);
  settings->fogDensity = 0.015f;

  // Drawn before fog is switched on, to show that the far pixel really lies on the white box and
  // that the later change comes from fog.
  auto clear = frame();
  settings->fog = true;
  auto foggy = frame();
  const int nearX = kWidth / 2 - 14, farX = kWidth / 2 + 20, y = kHeight / 2;
  EXPECT_TRUE(near(clear->pixel(farX, y), Color::white()));
  EXPECT_TRUE(near(foggy->pixel(nearX, y), Color::white(), 0.05f)) << "six metres away fog barely shows";
  const Color far = foggy->pixel(farX, y);
  // With fog of exp(-(density * distance)^2), the face at 115 m keeps about exp(-(0.015 * 115)^2)
  // = 0.05 of its white, while the near one at 5.5 m keeps over 0.99. Blue stays high because both
  // white and the fog colour are full in it.
  EXPECT_LT(far.r, 0.2f);
  EXPECT_GT(far.b, 0.9f);
}

TEST_F(DrawTest, ADrawDistanceLeavesOutFarPartsAndHazesTowardsTheEdge) {
  Camera& camera = addCamera(Vec3(0, 0, 0), Color::bytes(0, 0, 255));
  camera.useDrawDistance = true;
  auto white = std::make_shared<Material>(Color::white(), Shading::Unlit);
  addBox({-1.0f, 0, 6}, white);              // near, left of centre
  addBox({22.0f, 0, 130}, white, Vec3(30));  // far, right of centre; its front face at 115 m
  const int nearX = kWidth / 2 - 14, farX = kWidth / 2 + 20, y = kHeight / 2;
  // Zero and negative distances mean no limit. At 120 the far box, reaching from 115 to 145 m, is
  // partly within the limit and is kept but hazed; at 100 it lies wholly beyond and is not drawn.
  const struct {
    float drawDistance;
    int objects;
    bool farShown;
  } cases[] = {{0.0f, 2, true}, {120.0f, 2, true}, {100.0f, 1, false}, {-3.0f, 2, true}};
  for (const auto& c : cases) {
    // Fog is off in these settings, so the fading seen at 120 comes from the draw distance itself.
    renderer->setQuality({.fog = false, .drawDistance = c.drawDistance});
    auto image = frame();
    EXPECT_EQ(renderer->stats().objects, c.objects) << c.drawDistance;
    EXPECT_TRUE(near(image->pixel(nearX, y), Color::white(), 0.05f)) << c.drawDistance;
    const Color far = image->pixel(farX, y);
    if (!c.farShown) {
      EXPECT_TRUE(near(far, Color::bytes(0, 0, 255))) << "the background shows where the far part was";
    } else if (c.drawDistance > 0.0f) {
      EXPECT_LT(far.r, 0.2f) << "near the edge the part has faded into the background's haze";
      EXPECT_GT(far.b, 0.9f);
    } else {
      EXPECT_TRUE(near(far, Color::white())) << c.drawDistance;
    }
  }
  camera.useDrawDistance = false;  // a view whose picture lies far off keeps all of it
  auto image = frame();
  EXPECT_EQ(renderer->stats().objects, 2);
  EXPECT_TRUE(near(image->pixel(farX, y), Color::white()));
}

TEST_F(DrawTest, FogFollowsTheDistanceToEachPixel) {
  // A white wall straight ahead in black fog: each pixel shows exp(-(density * distance)^2),
  // the distance along that pixel's own ray, off to the side as much as at the centre.
  constexpr float kWall = 59.5f, kDensity = 0.02f;
  auto white = std::make_shared<Material>(Color::white(), Shading::Unlit);
  // The wall is 1 thick and centred half a unit beyond kWall, which puts its front face exactly at
  // kWall.
  addBox({0, 0, kWall + 0.5f}, white, Vec3(400, 400, 1));
  Object& scene = engine->world().createObject("Scene");
  RenderSettings* settings = scene.addComponent<RenderSettings>();
  settings->fog = true;
  settings->fogColor = Color::black();
  settings->fogDensity = kDensity;
  Camera& cam = addCamera(Vec3(0));

  // The right-half case catches fog that measures pixels from the window's corner instead of the
  // viewport's, and the corner cases catch fog that uses depth in place of distance.
  const struct {
    const char* what;
    bool orthographic;
    Vec4 rect;
    int x, y;  // pixel, from the bottom-left of the window
  } cases[] = {
      {"centre", false, {0, 0, 1, 1}, kWidth / 2, kHeight / 2},
      {"corner", false, {0, 0, 1, 1}, 3, 4},
      {"right half's corner", false, {0.5f, 0, 0.5f, 1}, kWidth - 4, kHeight - 3},
      {"orthographic corner", true, {0, 0, 1, 1}, 3, kHeight - 4},
  };
  for (const auto& c : cases) {
    cam.orthographic = c.orthographic;
    cam.orthographicSize = 20.0f;
    cam.rect = c.rect;
    const auto image = frame();
    // The pixel's ray, worked out here from the camera's own definition.
    const Vec4 view = cam.pixelRect();
    // Adding 0.5 takes the pixel's middle; subtracting the viewport's corner and dividing by its
    // size then gives -1 at the left edge, 0 in the middle and 1 at the right.
    const float nx = (static_cast<float>(c.x) + 0.5f - view.x) / view.z * 2.0f - 1.0f;
    const float ny = (static_cast<float>(c.y) + 0.5f - view.y) / view.w * 2.0f - 1.0f;
    const float halfHeight = std::tan(glm::radians(cam.fieldOfView * 0.5f));
    // In perspective the ray is built to advance 1 along z and then stretched to reach the wall,
    // so it grows longer towards the corners. In the orthographic case the length is still taken
    // from the camera's position to the point seen.
    const Vec3 seen = c.orthographic ? Vec3(nx * 20.0f * cam.aspect(), ny * 20.0f, kWall)
                                     : Vec3(nx * halfHeight * cam.aspect(), ny * halfHeight, 1.0f) * kWall;
    const float f = kDensity * glm::length(seen);
    // At the centre f is about 0.02 * 59.5 = 1.19, which gives exp(-1.416), or roughly 0.24. White
    // in black fog shows that share as a plain grey.
    const float expected = std::exp(-f * f);
    EXPECT_TRUE(near(image->pixel(c.x, c.y), Color(expected, expected, expected, 1.0f))) << c.what;
  }
}

TEST_F(DrawTest, LampLightsWhatItFaces) {
  // A grey floor seen from above, no sun, no ambient light: only the lamp can light it.
  Camera& cam = addCamera(Vec3(0, 5, 0));
  // A pitch of 90 degrees turns the view from +z to straight down; the spot lamp's angles below
  // work the same way, so -90 points it at the sky.
  cam.transform().setEulerAngles({90, 0, 0});
  Object& scene = engine->world().createObject("Scene");
  scene.addComponent<RenderSettings>()->ambientLight = Color::black();
  Object& floor = engine->world().createObject("Floor");
  floor.addComponent<MeshRenderer>(meshes::shared(meshes::plane(20, 20)),
                                   std::make_shared<Material>(Color::bytes(128, 128, 128)));
  Object& lampObject = engine->world().createObject("HeadLight");
  Light* lamp = lampObject.addComponent<Light>(LightType::Point);
  lamp->range = 5.0f;
  lamp->intensity = 2.0f;

  const struct {
    const char* what;
    LightType type;
    Vec3 eulerAngles;
    bool shown;
    bool lit;
  } cases[] = {
      {"point lamp above", LightType::Point, {0, 0, 0}, true, true},
      {"spot lamp facing down", LightType::Spot, {90, 0, 0}, true, true},
      {"spot lamp facing up", LightType::Spot, {-90, 0, 0}, true, false},
      {"lamp hidden", LightType::Point, {0, 0, 0}, false, false},
  };
  for (const auto& c : cases) {
    // Type, position, angles and visibility are all set for each case, so nothing carries over
    // from the one before.
    lamp->type = c.type;
    lampObject.transform().setPosition({0, 1, 0});
    lampObject.transform().setEulerAngles(c.eulerAngles);
    lampObject.setActive(c.shown);
    const Color centreColour = centre(*frame());
    if (c.lit)
      EXPECT_GT(centreColour.r, 0.5f) << c.what;
    else
      EXPECT_LT(centreColour.r, 0.02f) << c.what;
  }
}

TEST_F(DrawTest, SkyRotationChangesThePicture) {
  Camera& cam = addCamera(Vec3(0));
  cam.clearFlags = ClearMode::Skybox;
  // A panorama red on one side of the world and green on the other.
  auto panorama = std::make_shared<Texture>(8, 4);
  // Columns 0 to 3 are red and 4 to 7 green, so each colour fills half a turn of the sky.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 4; ++y) panorama->setPixel(x, y, x < 4 ? Color::red() : Color(0, 1, 0, 1));
  // Nearest filtering keeps the two colours from mixing where they meet.
  panorama->filter = TextureFilter::Nearest;
  auto sky = std::make_shared<Material>(Color::white(), Shading::Sky);
  sky->setMainTexture(panorama);
  for (const char* name : {"_SkyColor", "_HorizonColor", "_GroundColor"}) sky->setColor(name, Color::white());
  Object& scene = engine->world().createObject("Scene");
  scene.addComponent<RenderSettings>()->skybox = sky;

  sky->setFloat(Material::kRotation, 90.0f);
  const Color before = centre(*frame());
  // Half a turn on from 90, so the centre must now look at the other half of the panorama.
  sky->setFloat(Material::kRotation, 270.0f);
  const Color after = centre(*frame());
  EXPECT_FALSE(near(before, after, 0.5f));
  // Either colour will do: the test is about the picture turning, not about which side faces the
  // camera at a given angle.
  EXPECT_TRUE(near(before, Color::red()) || near(before, Color(0, 1, 0, 1)));

  // The cheapest level leaves the picture out: the sky shows its own (white) colours however
  // it is turned, and the full scene brings the picture back.
  ASSERT_TRUE(renderer->setQualityLevel(0));
  // Set after the level, so that the frames below are drawn at full scale whatever scale the level
  // brings.
  renderer->setRenderScale(1.0f);
  for (float turn : {90.0f, 270.0f}) {
    sky->setFloat(Material::kRotation, turn);
    EXPECT_TRUE(near(centre(*frame()), Color::white())) << turn;
  }
  ASSERT_TRUE(renderer->setQualityLevel(kHighestQualityLevel));
  // The loop left the rotation at 270, the same turn at which after was taken, so the two can be
  // compared.
  EXPECT_TRUE(near(centre(*frame()), after));
}

TEST_F(DrawTest, ParticlesAreDrawnInOneCallAndGoWithTheirObject) {
  addCamera();
  Object& rain = engine->world().createObject("MainCameraRain");
  ParticleSettings s;
  s.maxParticles = 500;
  // At 400 a second, each living one second, about 400 particles are alive at a time: under the
  // limit of 500 and well over the 300 expected below.
  s.emissionRate = 400.0f;
  s.lifetime = 1.0f;
  s.emissionBox = Vec3(4, 3, 1);
  s.startVelocity = Vec3(0, -1, 0);
  s.startSize = s.endSize = 0.4f;
  // Starts the emitter as if it had already been running; otherwise the first frame would hold
  // just the few particles emitted during it.
  s.prewarm = true;
  auto* emitter = rain.addComponent<ParticleEmitter>(
      s, std::make_shared<Material>(Color::white(), Shading::Unlit, BlendMode::Additive));
  frame();
  EXPECT_GT(renderer->stats().particles, 300);
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  auto image = frame();
  // Adds up the red of 20 x 15 = 300 sampled pixels, since no single pixel is sure to have a
  // particle on it. A sum above 10 needs an average of just over 0.03.
  float light = 0.0f;
  for (int x = 40; x < 120; x += 4)
    for (int y = 30; y < 90; y += 4) light += image->pixel(x, y).r;
  EXPECT_GT(light, 10.0f);

  rain.setActive(false);
  // Checked before the next frame: switching the object off empties the emitter at once, while the
  // renderer's count follows when a frame is drawn.
  EXPECT_TRUE(emitter->particles().empty());
  frame();
  EXPECT_EQ(renderer->stats().particles, 0);
}

}  // namespace
}  // namespace engine::test
