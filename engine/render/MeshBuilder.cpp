/*
 * Builds simple solids and extruded outlines as vertex and index lists. The shapes are put
 * together from helpers that append vertices and pass index triples to triangle, which settles the
 * winding from an outward direction, so callers need not order the corners. Vertices are shared
 * within a smooth surface but not across hard edges, where normals differ. Round shapes start at
 * +Z and repeat their first column at the end, so texture coordinates can reach 1 there instead of
 * jumping back to 0.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine::meshes {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

std::uint32_t addVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A triangle turned so that it faces `outward` (front faces are clockwise on screen).
void triangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vec3& outward) {
  const Vec3& pa = m.vertices[a].position;
  const Vec3 facing = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
  // The cross product must point the same way as `outward`. For (0,0,0), (1,0,0), (0,1,0) it is
  // (0,0,1), so an outward of (0,0,-1) swaps the last two corners. A triangle without area gives 0
  // and keeps its order.
  if (glm::dot(facing, outward) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat face: centre, normal, the face's up direction and half sizes.
void face(Mesh& m, const Vec3& c, const Vec3& n, const Vec3& up, float halfWidth, float halfHeight,
          Vec2 uvScale = Vec2(1.0f)) {
  // `n` and `up` must be unit length and at right angles, or the half sizes would be scaled along
  // with `right`.
  const Vec3 right = glm::cross(n, up);
  const auto tl = addVertex(m, c - right * halfWidth + up * halfHeight, n, Vec2(0, uvScale.y));
  const auto tr = addVertex(m, c + right * halfWidth + up * halfHeight, n, uvScale);
  const auto br = addVertex(m, c + right * halfWidth - up * halfHeight, n, Vec2(uvScale.x, 0));
  const auto bl = addVertex(m, c - right * halfWidth - up * halfHeight, n, Vec2(0));
  triangle(m, tl, tr, br, n);
  triangle(m, tl, br, bl, n);
}

int atLeast(int value, int minimum, const char* what) {
  if (value >= minimum) return value;
  Log::warning("Mesh {} needs at least {} segments, got {}; using {}", what, minimum, value, minimum);
  return minimum;
}

// Angle 0 lies on +Z and a quarter turn on +X: radius 2 at a quarter turn gives about (2, y, 0).
Vec3 around(float angle, float radius, float y) {
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// A flat disc cap at height y facing `up` (+1 or -1).
void cap(Mesh& m, float radius, float y, float up, int segments) {
  const Vec3 n(0.0f, up, 0.0f);
  const auto centre = addVertex(m, Vec3(0, y, 0), n, Vec2(0.5f));
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  // The first rim point is added again at the end, so the fan below can use i + 1 without
  // wrapping: 6 segments make 7 rim points and the centre.
  for (int i = 0; i <= segments; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    addVertex(m, around(a, radius, y), n, Vec2(0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)));
  }
  for (int i = 0; i < segments; ++i)
    triangle(m, centre, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>(i + 1), n);
}

// The side wall of a band from radius r0 at y0 to r1 at y1; normals point away from the axis
// (or towards it when `inward`).
void band(Mesh& m, float r0, float y0, float r1, float y1, int segments, bool inward) {
  // The normal's rise for each unit outwards. A cone of radius 1 and height 2 gives 0.5, at right
  // angles to its side. y1 should lie above y0; the lower limit avoids dividing by zero for a flat
  // band.
  const float slope = (r0 - r1) / std::max(y1 - y0, 1e-6f);
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i <= segments; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    Vec3 n = glm::normalize(Vec3(std::sin(a), slope, std::cos(a)));
    if (inward) n = Vec3(-n.x, n.y, -n.z);
    const float u = static_cast<float>(i) / static_cast<float>(segments);
    addVertex(m, around(a, r0, y0), n, Vec2(u, 0));
    addVertex(m, around(a, r1, y1), n, Vec2(u, 1));
  }
  for (int i = 0; i < segments; ++i) {
    // Each column holds a bottom and a top vertex, so column i starts at 2 * i: segment 2 uses
    // first + 4 to first + 7.
    const std::uint32_t b0 = first + static_cast<std::uint32_t>(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    const float a = kTau * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    Vec3 out(std::sin(a), 0.0f, std::cos(a));
    if (inward) out = -out;
    // At a cone's tip t0 and t1 share a position, so this triangle has no area and the next one
    // covers the segment.
    triangle(m, b0, t0, t1, out);
    triangle(m, b0, t1, b1, out);
  }
}

// Positive for a counter-clockwise outline: (0,0), (1,0), (0,1) gives 0.5, and the reverse order
// -0.5.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0.0f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a * 0.5f;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so triangulate refuses
// an ear that another corner touches.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto side = [](Vec2 u, Vec2 v, Vec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into index triples.
std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& p) {
  std::vector<std::uint32_t> left(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
  std::vector<std::uint32_t> out;
  std::size_t guard = 0;
  // Each round cuts off one corner or gives up. A simple outline of 5 points takes two rounds, and
  // the last three corners form the third triangle.
  while (left.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const std::uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                          ic = left[(i + 1) % left.size()];
      const Vec2 a = p[ia], b = p[ib], c = p[ic];
      // Straight corners give 0 and are passed over too, as their triangle would have no area.
      if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f) continue;  // reflex corner
      bool empty = true;
      for (std::uint32_t k : left)
        if (k != ia && k != ib && k != ic && insideTriangle(p[k], a, b, c)) empty = false;
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      // The scan starts afresh, since the erase shifted the positions and changed the neighbours'
      // corners.
      break;
    }
    if (!clipped) break;  // degenerate outline: keep what was found
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace

Mesh box(const Vec3& size) {
  Mesh m;
  m.name = "Box";
  const Vec3 h = size * 0.5f;
  // A face's width runs along cross(n, up). That is the Z axis for these two sides, hence h.z
  // before h.y.
  face(m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
  face(m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
  face(m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
  face(m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, h.x, h.z);
  face(m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
  face(m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
  return m;
}

Mesh plane(float width, float length, Vec2 uvRepeat) {
  Mesh m;
  m.name = "Plane";
  face(m, Vec3(0.0f), {0, 1, 0}, {0, 0, 1}, width * 0.5f, length * 0.5f, uvRepeat);
  return m;
}

Mesh cylinder(float radius, float height, int segments) {
  segments = atLeast(segments, 3, "cylinder");
  Mesh m;
  m.name = "Cylinder";
  band(m, radius, -height * 0.5f, radius, height * 0.5f, segments, false);
  cap(m, radius, height * 0.5f, 1.0f, segments);
  cap(m, radius, -height * 0.5f, -1.0f, segments);
  return m;
}

Mesh cone(float radius, float height, int segments) {
  segments = atLeast(segments, 3, "cone");
  Mesh m;
  m.name = "Cone";
  band(m, radius, -height * 0.5f, 0.0f, height * 0.5f, segments, false);
  cap(m, radius, -height * 0.5f, -1.0f, segments);
  return m;
}

Mesh sphere(float radius, int segments, int rings) {
  segments = atLeast(segments, 3, "sphere");
  rings = atLeast(rings, 2, "sphere rings");
  Mesh m;
  m.name = "Sphere";
  // Rows run from the top pole to the bottom one, each with segments + 1 vertices: 8 segments and
  // 4 rings give 5 rows of 9.
  for (int r = 0; r <= rings; ++r) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n(std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a));
      addVertex(m, n * radius, n,
                Vec2(static_cast<float>(s) / static_cast<float>(segments),
                     1.0f - static_cast<float>(r) / static_cast<float>(rings)));
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      const std::uint32_t b = a + 1, c = a + row, d = c + 1;
      // The sum of two opposite corners points out through the middle of the quad. The small
      // offset keeps normalize from meeting a zero vector when the radius is 0.
      const Vec3 out = glm::normalize(m.vertices[a].position + m.vertices[d].position + Vec3(1e-6f));
      // In the top row a and b meet at the pole, and in the bottom row c and d do, so the triangle
      // without area is left out of each. 8 segments and 4 rings give 48 triangles instead of 64.
      if (r != 0) triangle(m, a, b, d, out);
      if (r != rings - 1) triangle(m, a, d, c, out);
    }
  }
  return m;
}

Mesh ring(float innerRadius, float outerRadius, float height, int segments) {
  segments = atLeast(segments, 3, "ring");
  // Radii given the wrong way round are exchanged, so the wall facing outwards stays the outer
  // one.
  if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
  Mesh m;
  m.name = "Ring";
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  band(m, outerRadius, y0, outerRadius, y1, segments, false);
  band(m, innerRadius, y0, innerRadius, y1, segments, true);
  for (float up : {1.0f, -1.0f}) {
    const float y = up > 0 ? y1 : y0;
    const Vec3 n(0, up, 0);
    // The flat ends get their own vertices, inner and outer in turn, because the walls' normals
    // point sideways.
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
      const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      addVertex(m, around(a, innerRadius, y), n, Vec2(u, 0));
      addVertex(m, around(a, outerRadius, y), n, Vec2(u, 1));
    }
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t i0 = first + static_cast<std::uint32_t>(2 * i), o0 = i0 + 1, i1 = i0 + 2,
                          o1 = i0 + 3;
      triangle(m, i0, o0, o1, n);
      triangle(m, i0, o1, i1, n);
    }
  }
  return m;
}

Mesh extrude(const std::vector<Vec2>& outlineIn, float depth) {
  Mesh m;
  m.name = "Extrusion";
  if (outlineIn.size() < 3) {
    Log::warning("An extruded outline needs at least 3 points, got {}; the mesh is empty", outlineIn.size());
    return m;
  }
  std::vector<Vec2> outline = outlineIn;
  // The wall normals and triangulate both rely on counter-clockwise order.
  if (signedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
  Vec2 lo = outline[0], hi = outline[0];
  for (Vec2 p : outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
  // An outline without width or height would otherwise divide by zero in the texture coordinates
  // below.
  const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
  const float z0 = -depth * 0.5f, z1 = depth * 0.5f;

  // Side walls, one flat quad per edge.
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const Vec2 edge = b - a;
    // Repeated points, such as a last one equal to the first, have no direction to take a normal
    // from and get no wall.
    if (glm::length(edge) <= 0.0f) continue;
    // A bottom edge from (0,0) to (2,0) gives (0,-1,0), pointing down and away from the shape.
    const Vec3 n = glm::normalize(Vec3(edge.y, -edge.x, 0.0f));  // outward for a counter-clockwise outline
    const auto v0 = addVertex(m, Vec3(a, z0), n, Vec2(0, 0));
    const auto v1 = addVertex(m, Vec3(b, z0), n, Vec2(1, 0));
    const auto v2 = addVertex(m, Vec3(b, z1), n, Vec2(1, 1));
    const auto v3 = addVertex(m, Vec3(a, z1), n, Vec2(0, 1));
    triangle(m, v0, v1, v2, n);
    triangle(m, v0, v2, v3, n);
  }
  // The two side faces.
  const std::vector<std::uint32_t> tris = triangulate(outline);
  // Both ends use the same index triples on their own vertices; triangle turns them round for the
  // end that faces the other way. The texture is stretched over the outline's bounding box, from 0
  // at lo to 1 at hi.
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 n(0, 0, side);
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (Vec2 p : outline) addVertex(m, Vec3(p, side < 0 ? z0 : z1), n, (p - lo) / span);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
      triangle(m, first + tris[t], first + tris[t + 1], first + tris[t + 2], n);
  }
  return m;
}

}  // namespace engine::meshes
