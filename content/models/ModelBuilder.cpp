/*
 * Builds one mesh out of many placed primitives and hands it over with its materials. The
 * shortcuts make a primitive and a matrix, and add() merges the piece into the part that belongs
 * to its material. finish() moves the result out and leaves the builder empty, and attachModel()
 * puts it on an object.
 */
#include "content/models/ModelBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Euler.h"
#include "engine/render/MeshBuilder.h"

namespace content {

using engine::Mat4;
using engine::Vec3;

Mat4 place(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
  // The matrices apply right to left: a point is scaled first, then turned, then moved.
  Mat4 m = glm::translate(Mat4(1.0f), position);
  m *= glm::mat4_cast(engine::quatFromEuler(eulerDegrees));
  return glm::scale(m, scale);
}

Mat4 span(const Vec3& a, const Vec3& b) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  Mat4 m = glm::translate(Mat4(1.0f), (a + b) * 0.5f);
  // Points that coincide have no direction, so the turn is skipped instead of dividing by zero.
  if (length > 1e-6f) {
    const Vec3 dir = d / length;
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const Vec3 axis = glm::cross(up, dir);
    const float s = glm::length(axis);
    const float c = glm::dot(up, dir);
    if (s > 1e-6f) {
      // Turns the y axis onto the direction. For a span along +x the axis is -z, s is 1 and c is
      // 0, giving 90 degrees.
      m = glm::rotate(m, std::atan2(s, c), axis / s);
    } else if (c < 0.0f) {
      // Straight down leaves no usable cross product, so a half turn about x stands in.
      m = glm::rotate(m, glm::pi<float>(), Vec3(1.0f, 0.0f, 0.0f));
    }
  }
  // Only y is stretched, so a rod keeps its radius at any length.
  return glm::scale(m, Vec3(1.0f, std::max(length, 1e-6f), 1.0f));
}

ModelBuilder& ModelBuilder::add(const engine::Mesh& shape, const Mat4& placement,
                                const std::shared_ptr<engine::Material>& material) {
  auto it = std::find(materials_.begin(), materials_.end(), material);
  // Must be worked out before push_back, which may invalidate the iterator. For a new material it
  // equals the old size, the index it is about to get.
  const int part = static_cast<int>(it - materials_.begin());
  if (it == materials_.end()) materials_.push_back(material);
  mesh_.append(shape, placement, part);
  ++pieces_;
  return *this;
}

ModelBuilder& ModelBuilder::box(const Vec3& centre, const Vec3& size, engine::Color paint,
                                const Vec3& eulerDegrees) {
  return add(engine::meshes::box(size), place(centre, eulerDegrees), paint);
}

ModelBuilder& ModelBuilder::box(const Vec3& centre, const Vec3& size,
                                const std::shared_ptr<engine::Material>& material, const Vec3& eulerDegrees) {
  return add(engine::meshes::box(size), place(centre, eulerDegrees), material);
}

ModelBuilder& ModelBuilder::rod(const Vec3& a, const Vec3& b, float radius, engine::Color paint,
                                int segments) {
  return add(engine::meshes::cylinder(radius, 1.0f, segments), span(a, b), paint);
}

ModelBuilder& ModelBuilder::bar(const Vec3& a, const Vec3& b, float thickness, engine::Color paint) {
  return add(engine::meshes::box(Vec3(thickness, 1.0f, thickness)), span(a, b), paint);
}

Model ModelBuilder::finish(std::string name) {
  Model model;
  mesh_.name = std::move(name);
  model.mesh = std::make_shared<engine::Mesh>(std::move(mesh_));
  model.materials = std::move(materials_);
  // Moved-from members hold unspecified contents, so they are reset to let the builder start
  // another model.
  mesh_ = engine::Mesh();
  materials_.clear();
  pieces_ = 0;
  return model;
}

engine::MeshRenderer* attachModel(engine::Object& object, const Model& model) {
  if (model.empty()) return nullptr;
  auto* renderer = object.addComponent<engine::MeshRenderer>();
  renderer->mesh = model.mesh;
  // Copies the list but shares the materials themselves, so repainting one shows on every object
  // that uses it.
  renderer->materials = model.materials;
  return renderer;
}

}  // namespace content
