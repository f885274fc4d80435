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

// A 3D text gaining a digit: its mesh is edited and drawn again, a little larger each time.
TEST_F(GpuBytesTest, AMeshEditedALittleKeepsTheSizeOfItsBuffers) {
  addCamera();
  MeshRenderer& r = addBox(Vec3(0), std::make_shared<Material>(Color::red(), Shading::Unlit));
  frame();
  const std::size_t asBuilt = renderer->gpuBytes().meshes;
  Mesh triangle;
  triangle.vertices = {Vertex{Vec3(0, 0, 0)}, Vertex{Vec3(0, 0.1f, 0)}, Vertex{Vec3(0.1f, 0, 0)}};
  triangle.indices = {0, 1, 2};
  r.mesh->append(triangle);
  frame();
  const std::size_t edited = renderer->gpuBytes().meshes;
  EXPECT_GT(edited, asBuilt);
  r.mesh->append(triangle);
  frame();
  EXPECT_EQ(renderer->gpuBytes().meshes, edited) << "the second edit fits the room left by the first";
  EXPECT_TRUE(near(centre(*frame()), Color::red())) << "and the edited mesh still draws";
}

TEST_F(GpuBytesTest, NothingIsHeldWithoutAWindow) {
  Engine headless;
  RenderSystem& none = headless.addSystem(std::make_unique<RenderSystem>(headless, nullptr));
  headless.frame(1.0f / 60.0f);
  EXPECT_EQ(none.gpuBytes().total(), 0u);
}

}  // namespace
}  // namespace engine::test
