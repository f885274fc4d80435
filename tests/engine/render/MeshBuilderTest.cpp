// The procedural shapes: closed, outward-facing, the size they were asked for.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Sum of each triangle's (area-weighted) normal dotted with its centre's direction from the
// shape's middle: positive when every face points out.
float outwardness(const Mesh& m) {
  // Walks the index list three at a time. The result is -1 as soon as one face points inwards,
  // otherwise the summed length of the face normals.
  float total = 0.0f;
  // Testing i + 2 against the size, instead of subtracting from an unsigned size, keeps an empty
  // index list from wrapping round. A trailing incomplete triangle is ignored.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    const Vec3 n = glm::cross(b - a, c - a);
    // One inward face settles the answer, so large outward faces cannot outweigh it. The slack of
    // 1e-6 forgives rounding on faces almost edge-on to the middle.
    if (glm::dot(n, (a + b + c) / 3.0f - m.bounds().center) < -1e-6f) return -1.0f;
    // The cross product is twice the triangle's area long, so an empty or fully collapsed mesh
    // totals 0 and fails the caller's greater-than-zero check.
    total += glm::length(n);
  }
  return total;
}

TEST(MeshBuilderTest, ShapesAreClosedOutwardAndSized) {
  const struct {
    const char* name;
    Mesh mesh;
    Vec3 size;
    bool convex;
  } cases[] = {
      {"box", meshes::box({2, 1, 4}), {2, 1, 4}, true},
      {"cylinder", meshes::cylinder(0.5f, 2, 12), {1, 2, 1}, true},
      {"cone", meshes::cone(1, 3, 12), {2, 3, 2}, true},
      {"sphere", meshes::sphere(1.5f, 16, 8), {3, 3, 3}, true},
      {"ring", meshes::ring(0.3f, 0.4f, 0.1f, 16), {0.8f, 0.1f, 0.8f}, false},
      {"extruded L",
       meshes::extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.5f),
       {2, 2, 0.5f},
       false},
  };
  for (const auto& c : cases) {
    const Vec3 size = c.mesh.bounds().extents * 2.0f;
    // The length of the difference covers all three axes in one check.
    EXPECT_NEAR(glm::length(size - c.size), 0.0f, 1e-3f) << c.name;
    // Convex shapes only: a ring's hole and the L's inner corner face towards the middle.
    if (c.convex) {
      EXPECT_GT(outwardness(c.mesh), 0.0f) << c.name;
    }
    EXPECT_EQ(c.mesh.indices.size() % 3, 0u) << c.name;
    for (std::uint32_t i : c.mesh.indices) ASSERT_LT(i, c.mesh.vertices.size()) << c.name;
  }
}

TEST(MeshBuilderTest, AppendedPartsKeepTheirOwnMaterialSlot) {
  Mesh car = meshes::box({2, 1, 4});
  car.append(meshes::box({1.8f, 0.6f, 2}), glm::translate(Mat4(1.0f), Vec3(0, 0.8f, 0)), 1);
  // Slot 0 is used again after slot 1, so append has to group triangles by slot and not merely add
  // them at the end.
  car.append(meshes::cylinder(0.3f, 0.2f), glm::translate(Mat4(1.0f), Vec3(1, -0.5f, 1.2f)), 0);
  ASSERT_EQ(car.submeshCount(), 2);
  EXPECT_EQ(car.submesh(0).indexCount,
            36u + static_cast<std::uint32_t>(meshes::cylinder(0.3f, 0.2f).indices.size()));
  EXPECT_EQ(car.submesh(1).firstIndex, car.submesh(0).indexCount);
  // A box has 6 faces of 2 triangles with 3 indices each, which makes 36.
  EXPECT_EQ(car.submesh(1).indexCount, 36u);
  // The upper box is 0.6 high and raised by 0.8, so its top lies at 0.8 + 0.3 = 1.1.
  EXPECT_NEAR(car.bounds().max().y, 1.1f, 1e-5f);
}

TEST(MeshBuilderTest, DegenerateRequestsGiveSafeMeshes) {
  // Two points enclose no area, so there is nothing to extrude.
  EXPECT_TRUE(meshes::extrude({{0, 0}, {1, 1}}, 1).indices.empty());
  EXPECT_FALSE(meshes::cylinder(1, 1, 1).indices.empty()) << "too few segments are raised to three";
}

TEST(TextureTest, RowsWithAWiderPitchAreReadUprightAndShortBuffersRefused) {
  // Two rows of two pixels, 12 bytes apart: top row red, bottom row blue.
  std::vector<std::uint8_t> rows(24, 0);
  // Each row holds 8 bytes of pixels and 4 of padding. Byte 0 of a pixel is red, byte 2 blue and
  // byte 3 alpha.
  for (int x = 0; x < 2; ++x) {
    rows[static_cast<std::size_t>(x) * 4] = 255;
    rows[static_cast<std::size_t>(x) * 4 + 3] = 255;
    rows[12 + static_cast<std::size_t>(x) * 4 + 2] = 255;
    rows[12 + static_cast<std::size_t>(x) * 4 + 3] = 255;
  }
  auto t = Texture::fromRgbaRows(2, 2, rows, 12, "glyphs");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->pixel(1, 1), Color::red()) << "the top row is the highest";
  EXPECT_EQ(t->pixel(0, 0), Color(0, 0, 1, 1));

  // Captured from here on, so the count below belongs to the two refusals.
  LogCapture log;
  // Three rows of 12 bytes need 36, and the buffer has 24.
  EXPECT_EQ(Texture::fromRgbaRows(2, 3, rows, 12, "glyphs"), nullptr);
  // Four pixels take 16 bytes, more than the pitch of 12.
  EXPECT_EQ(Texture::fromRgbaRows(4, 2, rows, 12, "glyphs"), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace engine
