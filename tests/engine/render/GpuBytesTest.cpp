// What our own GPU objects hold: counted as they are made, and gone with the things they drew,
// however many times things are placed and removed.

#include <vector>

#include "RenderFixture.h"

namespace engine::test {
namespace {

using GpuBytesTest = RenderFixture;

TEST_F(GpuBytesTest, PlacedThingsWithTheirOwnMeshesAndPicturesLeaveNothingBehind) {
  addCamera(Vec3(0, 0, -10));
  frame();
  const GpuBytes empty = renderer->gpuBytes();
  constexpr int kPlaced = 10;
  for (int round = 0; round < 4; ++round) {
    std::vector<Object*> placed;
    std::size_t meshBytes = 0;
    for (int i = 0; i < kPlaced; ++i) {
      auto material = std::make_shared<Material>(Color::white(), Shading::Unlit);
      material->setMainTexture(std::make_shared<Texture>(16, 16, Color::red()));
      MeshRenderer& r = addBox(Vec3(static_cast<float>(i) - 4.5f, 0, 0), material, Vec3(0.5f));
      meshBytes += r.mesh->vertices.size() * sizeof(Vertex) + r.mesh->indices.size() * sizeof(std::uint32_t);
      placed.push_back(&r.object());
    }
    frame();
    const GpuBytes drawn = renderer->gpuBytes();
    EXPECT_EQ(drawn.meshes, empty.meshes + meshBytes) << "round " << round;
    EXPECT_GE(drawn.textures, empty.textures + kPlaced * 16 * 16 * 4) << "round " << round;
    EXPECT_GE(drawn.streams, kPlaced * sizeof(Mat4)) << "one placement each";

    for (Object* o : placed) engine->world().destroy(*o);
    frame();  // removed at the end of this frame
    frame();  // and their GPU copies freed before the next is drawn
    const GpuBytes after = renderer->gpuBytes();
    EXPECT_EQ(after.meshes, empty.meshes) << "round " << round;
    EXPECT_EQ(after.textures, empty.textures) << "round " << round;
  }
}

TEST_F(GpuBytesTest, NothingIsHeldWithoutAWindow) {
  Engine headless;
  RenderSystem& none = headless.addSystem(std::make_unique<RenderSystem>(headless, nullptr));
  headless.frame(1.0f / 60.0f);
  EXPECT_EQ(none.gpuBytes().total(), 0u);
}

}  // namespace
}  // namespace engine::test
