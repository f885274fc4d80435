// Cameras as the game uses them without looking at pixels: pointer rays, the leaving-view
// notice, captures to PNG files.

#include <epoxy/gl.h>

#include <stb_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Visibility.h"

namespace engine::test {
namespace {

using CameraTest = RenderFixture;

// Compares by the length of the difference, so one tolerance covers all three axes; a is the
// computed value and is printed on failure.
void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST_F(CameraTest, ScreenPointsMapToTheExpectedRays) {
  Camera& cam = addCamera(Vec3(0, 1, 0));
  cam.fieldOfView = 90.0f;
  cam.nearClipPlane = 0.5f;
  frame();  // the camera learns its screen's size
  // With a 90-degree view the picture's half height one unit ahead is tan(45°) = 1, so its half
  // width there equals the aspect. That gives the edge rays below: (aspect, 0, 1) on the right and
  // (0, -1, 1) at the bottom, both normalized.
  const float aspect = static_cast<float>(kWidth) / kHeight;
  const Ray middle = cam.screenPointToRay({kWidth / 2.0f, kHeight / 2.0f});
  expectNear(middle.origin, {0, 1, 0.5f}, "origin on the near plane");
  expectNear(middle.direction, {0, 0, 1}, "centre");
  expectNear(cam.screenPointToRay({kWidth, kHeight / 2.0f}).direction, glm::normalize(Vec3(aspect, 0, 1)),
             "right edge");
  expectNear(cam.screenPointToRay({kWidth / 2.0f, 0}).direction, glm::normalize(Vec3(0, -1, 1)),
             "bottom edge");
  // Seen from the camera at (0, 1, 0) the point lies at (0.5, 0.5, 4), which is the ray expected
  // back; z keeps the depth of 4 in front of the camera.
  const Vec3 p = cam.worldToScreenPoint({0.5f, 1.5f, 4.0f});
  expectNear(cam.screenPointToRay(Vec2(p)).direction, glm::normalize(Vec3(0.5f, 0.5f, 4.0f)), "round trip");
  EXPECT_NEAR(p.z, 4.0f, 1e-4f);

  cam.orthographic = true;
  cam.orthographicSize = 2.0f;
  // The orthographic size is half the view's height, so the top edge sits at y = 1 + 2 = 3, still
  // starting on the near plane at 0.5.
  const Ray side = cam.screenPointToRay({kWidth / 2.0f, kHeight});
  expectNear(side.origin, {0, 3, 0.5f}, "orthographic top edge");
  expectNear(side.direction, {0, 0, 1}, "orthographic rays are parallel");
}

// Sits on the same object as a MeshRenderer and counts the notices that object receives.
struct Watcher : Component {
  int notices = 0;
  void onBecameInvisible() override { ++notices; }
};

TEST_F(CameraTest, ObjectsThatLeaveEveryCamerasViewAreTold) {
  engine->addSystem(std::make_unique<Visibility>());
  Camera& cam = addCamera(Vec3(0, 0, -5));
  cam.fieldOfView = 40.0f;
  auto material = std::make_shared<Material>(Color::white());
  MeshRenderer& seen = addBox({0, 0, 0}, material);
  auto* seenWatcher = seen.object().addComponent<Watcher>();
  // The camera stands at z = -5 and looks along +z, so this box is behind it from the first frame.
  MeshRenderer& never = addBox({0, 0, -50}, material);
  auto* neverWatcher = never.object().addComponent<Watcher>();
  frame();
  EXPECT_TRUE(seen.isVisible());
  EXPECT_FALSE(never.isVisible());

  seen.transform().setPosition({0, 0, -20});  // behind the camera
  frame();
  EXPECT_EQ(seenWatcher->notices, 1);
  EXPECT_EQ(neverWatcher->notices, 0) << "never seen, so it never left the view";
  frame();
  EXPECT_EQ(seenWatcher->notices, 1) << "told once";

  // Brought back and drawn once, so there is a view to leave again; without this frame the count
  // would stay at 1.
  seen.transform().setPosition({0, 0, 0});
  frame();
  Camera& away = addCamera(Vec3(0, 0, -5));
  // Half a turn about y makes this camera look along -z, away from the box at the origin.
  away.transform().setEulerAngles({0, 180, 0});
  cam.setEnabled(false);  // the camera that saw it is off; the other looks away
  frame();
  EXPECT_EQ(seenWatcher->notices, 2);
}

TEST_F(CameraTest, CaptureWritesAPngOfTheRequestedSize) {
  addCamera();
  // Red in the upper half only, so a picture stored upside down would show.
  addBox({0, 1.2f, 0}, std::make_shared<Material>(Color::red(), Shading::Unlit), Vec3(4, 1, 1));
  frame();
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("render-capture-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (int scale : {1, 4}) {
    const auto file = folder / ("Image " + std::to_string(scale) + ".png");
    ASSERT_TRUE(renderer->capture(file, scale));
    auto picture = Texture::fromFile(file);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), kWidth * scale);
    EXPECT_EQ(picture->height(), kHeight * scale);
    // Pixel rows count from the bottom, so three quarters of the height is in the upper half,
    // where the red box is, and one quarter is in the empty lower half.
    EXPECT_TRUE(near(picture->pixel(picture->width() / 2, picture->height() * 3 / 4), Color::red())) << scale;
    EXPECT_TRUE(near(picture->pixel(picture->width() / 2, picture->height() / 4), Color::black())) << scale;
  }
  // A capture asked for during the frame is written at its end.
  renderer->requestCapture(folder / "later.png", 2);
  frame();
  EXPECT_TRUE(std::filesystem::exists(folder / "later.png"));

  LogCapture log;
  // The parent in this path is the file written just above, not a folder, so nothing can be
  // created beneath it; this must come after that capture.
  EXPECT_FALSE(renderer->capture(folder / "later.png" / "inside-a-file.png"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "could not be written"));
  const std::uint8_t notAPicture[] = {'G', 'I', 'F', '8', '9', 0, 1, 2};
  EXPECT_EQ(Texture::fromPng(notAPicture, "Broken"), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::Error, "\"Broken\" is not a readable picture"));
  std::filesystem::remove_all(folder);
}

TEST_F(CameraTest, OverlaysDrawOverTheCamerasInTheWindowAndInLargeCaptures) {
  addCamera();
  std::vector<int> sizes;
  // The overlay is handed the size of the picture being drawn, not of the window, and holds sizes
  // by reference, so the vector has to outlive its use.
  const int id = renderer->addOverlay([&sizes](int width, int height) {
    sizes.push_back(width);
    // The interface layer's stand-in: the left quarter of the screen turns green.
    glEnable(GL_SCISSOR_TEST);
    // glClear respects the scissor box, which confines the green to a quarter of whatever width
    // was passed in. The test is switched off again afterwards so that later clears are not cut
    // down too.
    glScissor(0, 0, width / 4, height);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  });
  auto screen = frame();
  EXPECT_TRUE(near(screen->pixel(5, kHeight / 2), Color(0, 1, 0, 1)));
  auto large = renderer->renderToTexture(kWidth * 2, kHeight * 2);
  ASSERT_NE(large, nullptr);
  EXPECT_TRUE(near(large->pixel(10, kHeight), Color(0, 1, 0, 1)));
  // In the doubled picture this is the centre, outside the green quarter, so the camera's black
  // must still be there.
  EXPECT_TRUE(near(large->pixel(kWidth, kHeight), Color::black()));
  // One call for each picture: the window frame, then the large one.
  EXPECT_EQ(sizes, (std::vector<int>{kWidth, kWidth * 2}));
  renderer->removeOverlay(id);
  frame();
  EXPECT_EQ(sizes.size(), 2u);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  // The ride's main camera fills the screen; an interface camera drawn after it keeps the
  // picture and adds its own layer in the right half only.
  Camera& main = addCamera(Vec3(0, 0, -5), Color::bytes(0, 0, 255));
  main.depth = 0;
  // Each bit of the mask stands for one layer: bit 0 lets this camera see the world box, and bit 5
  // lets the other see the button.
  main.cullingMask = 1u << 0;
  Camera& ui = addCamera(Vec3(0, 0, -5));
  ui.depth = 1;
  ui.clearFlags = ClearMode::DepthOnly;
  // Given as fractions of the window: left, bottom, width and height.
  ui.rect = {0.5f, 0.0f, 0.5f, 1.0f};
  ui.cullingMask = 1u << 5;
  MeshRenderer& button = addBox({0, 0, 0}, std::make_shared<Material>(Color::red(), Shading::Unlit));
  button.object().setLayer(5);
  MeshRenderer& world =
      addBox({0, 0, 0}, std::make_shared<Material>(Color(0, 1, 0, 1), Shading::Unlit), Vec3(0.5f));
  world.object().setLayer(0);

  auto image = frame();
  EXPECT_TRUE(near(centre(*image), Color(0, 1, 0, 1))) << "the main camera's own layer";
  // Both boxes stand at the origin, but the middle of the second camera's viewport is three
  // quarters across the window, so the button appears there.
  EXPECT_TRUE(near(image->pixel(kWidth * 3 / 4, kHeight / 2), Color::red()))
      << "the button in the right half";
  EXPECT_TRUE(near(image->pixel(5, 5), Color::bytes(0, 0, 255))) << "the main camera's background stays";
  EXPECT_EQ(renderer->stats().cameras, 2);

  // This point is right of the window's centre yet in the middle of the viewport; measuring it
  // against the whole window would tilt the ray to the right.
  const Ray r = ui.screenPointToRay({kWidth * 3.0f / 4.0f, kHeight / 2.0f});
  EXPECT_NEAR(r.direction.x, 0.0f, 1e-4f) << "rays go through the camera's own viewport";
}

}  // namespace
}  // namespace engine::test
