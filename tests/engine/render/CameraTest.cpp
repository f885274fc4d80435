// Cameras as the game uses them without looking at pixels: pointer rays, the leaving-view
// notice, captures to PNG files.

#include <stb_image.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Visibility.h"

namespace engine::test {
namespace {

using CameraTest = RenderFixture;

void expectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST_F(CameraTest, ScreenPointsMapToTheExpectedRays) {
  Camera& cam = addCamera(Vec3(0, 1, 0));
  cam.fieldOfView = 90.0f;
  cam.nearClipPlane = 0.5f;
  frame();  // the camera learns its screen's size
  const float aspect = static_cast<float>(kWidth) / kHeight;
  const Ray middle = cam.screenPointToRay({kWidth / 2.0f, kHeight / 2.0f});
  expectNear(middle.origin, {0, 1, 0.5f}, "origin on the near plane");
  expectNear(middle.direction, {0, 0, 1}, "centre");
  expectNear(cam.screenPointToRay({kWidth, kHeight / 2.0f}).direction, glm::normalize(Vec3(aspect, 0, 1)), "right edge");
  expectNear(cam.screenPointToRay({kWidth / 2.0f, 0}).direction, glm::normalize(Vec3(0, -1, 1)), "bottom edge");
  const Vec3 p = cam.worldToScreenPoint({0.5f, 1.5f, 4.0f});
  expectNear(cam.screenPointToRay(Vec2(p)).direction, glm::normalize(Vec3(0.5f, 0.5f, 4.0f)), "round trip");
  EXPECT_NEAR(p.z, 4.0f, 1e-4f);

  cam.orthographic = true;
  cam.orthographicSize = 2.0f;
  const Ray side = cam.screenPointToRay({kWidth / 2.0f, kHeight});
  expectNear(side.origin, {0, 3, 0.5f}, "orthographic top edge");
  expectNear(side.direction, {0, 0, 1}, "orthographic rays are parallel");
}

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

  seen.transform().setPosition({0, 0, 0});
  frame();
  Camera& away = addCamera(Vec3(0, 0, -5));
  away.transform().setEulerAngles({0, 180, 0});
  cam.setEnabled(false);  // the camera that saw it is off; the other looks away
  frame();
  EXPECT_EQ(seenWatcher->notices, 2);
}

TEST_F(CameraTest, CaptureWritesAPngOfTheRequestedSize) {
  addCamera();
  addBox({0, 0, 0}, std::make_shared<Material>(Color::red(), Shading::Unlit));
  frame();
  const auto folder = std::filesystem::temp_directory_path() / ("render-capture-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (int scale : {1, 4}) {
    const auto file = folder / ("Image " + std::to_string(scale) + ".png");
    ASSERT_TRUE(renderer->capture(file, scale));
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth * scale);
    EXPECT_EQ(h, kHeight * scale);
    const stbi_uc* mid = pixels + (static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) + static_cast<std::size_t>(w / 2)) * 4;
    EXPECT_GT(mid[0], 240);
    EXPECT_LT(mid[1], 10);
    stbi_image_free(pixels);
  }
  // A capture asked for during the frame is written at its end.
  renderer->requestCapture(folder / "later.png", 2);
  frame();
  EXPECT_TRUE(std::filesystem::exists(folder / "later.png"));

  LogCapture log;
  EXPECT_FALSE(renderer->capture(folder / "later.png" / "inside-a-file.png"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "could not be written"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::test
