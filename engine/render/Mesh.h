#pragma once
// Triangles with normals and texture coordinates, in parts (submeshes) that each take one of the
// renderer's materials. Meshes are shared between renderers; the renderer uploads a mesh once and
// again only after `markChanged`.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Bounds.h"

namespace engine {

struct Vertex {
  Vec3 position{0.0f};  // metres, in the mesh's own space
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

struct Submesh {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class Mesh {
 public:
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from the front
  std::vector<Submesh> submeshes;      // empty means one part holding every index
  // Edited while it is shown (a 3D text's counter): the renderer gives its buffers room to
  // grow, so they keep their size as the text changes.
  bool changesOften = false;

  // Adds `other`, moved by `transform`, as part of submesh `submesh` (created when missing).
  // Models built from several primitives become one mesh, drawn with one call per material.
  void append(const Mesh& other, const Mat4& transform = Mat4(1.0f), int submesh = 0);

  int submeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  Submesh submesh(int index) const;
  Bounds bounds() const;

  // Call after editing vertices or indices of a mesh that was already drawn.
  void markChanged() {
    ++version_;
    boundsValid_ = false;
  }
  std::uint64_t version() const { return version_; }

 private:
  std::uint64_t version_ = 0;
  mutable Bounds bounds_;
  mutable bool boundsValid_ = false;
};

}  // namespace engine
