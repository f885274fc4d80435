/*
 * Merges one mesh into a part of another and answers for part ranges and bounds. Parts are index
 * ranges in one shared list, so growing one moves the start of those behind it. Bounds are worked
 * out on request and kept until markChanged, which append calls itself.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::append(const Mesh& other, const Mat4& transform, int submeshIndex) {
  if (submeshIndex < 0) submeshIndex = 0;
  // A mesh with implicit single part gets it spelled out before parts are added.
  if (submeshes.empty()) submeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});
  // New parts start empty at the end of the list. Asking for part 2 of a one-part mesh creates an
  // empty part 1 as well.
  while (static_cast<int>(submeshes.size()) <= submeshIndex)
    submeshes.push_back({static_cast<std::uint32_t>(indices.size()), 0});

  const auto base = static_cast<std::uint32_t>(vertices.size());
  // The inverse transpose keeps normals at right angles to the surface when the scale is uneven.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (const Vertex& v : other.vertices) {
    Vertex out = v;
    out.position = Vec3(transform * Vec4(v.position, 1.0f));
    const Vec3 n = normalMatrix * v.normal;
    out.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
    vertices.push_back(out);
  }
  // Mirroring transforms turn the winding around; keep triangles facing out.
  const bool flips = glm::determinant(glm::mat3(transform)) < 0.0f;

  // Insert the new indices at the end of the target part, shifting later parts.
  Submesh& part = submeshes[static_cast<std::size_t>(submeshIndex)];
  // With parts {0, 6} and {6, 3}, adding 3 indices to part 0 inserts at 6 and leaves {0, 9} and
  // {9, 3}.
  const auto insertAt = static_cast<std::ptrdiff_t>(part.firstIndex + part.indexCount);
  std::vector<std::uint32_t> added;
  added.reserve(other.indices.size());
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const std::uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base,
                        c = other.indices[i + 2] + base;
    added.insert(added.end(), {a, flips ? c : b, flips ? b : c});
  }
  indices.insert(indices.begin() + insertAt, added.begin(), added.end());
  const auto count = static_cast<std::uint32_t>(added.size());
  part.indexCount += count;
  for (std::size_t s = static_cast<std::size_t>(submeshIndex) + 1; s < submeshes.size(); ++s)
    submeshes[s].firstIndex += count;
  markChanged();
}

Submesh Mesh::submesh(int index) const {
  if (submeshes.empty()) return {0, static_cast<std::uint32_t>(indices.size())};
  // An index out of range gives an empty part, not an error.
  if (index < 0 || index >= static_cast<int>(submeshes.size())) return {};
  return submeshes[static_cast<std::size_t>(index)];
}

Bounds Mesh::bounds() const {
  if (!boundsValid_) {
    if (vertices.empty()) {
      bounds_ = {};
    } else {
      Vec3 lo = vertices.front().position, hi = lo;
      for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
      }
      bounds_ = Bounds::fromMinMax(lo, hi);
    }
    boundsValid_ = true;
  }
  return bounds_;
}

}  // namespace engine
