#pragma once
// Engine math types. Left-handed, y up, z forward, x right; metres; angles in degrees at the
// interface. GLM does the arithmetic; the handedness only matters to the renderer's projection.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace axis {
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
}  // namespace axis

inline Quat identityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

}  // namespace engine
