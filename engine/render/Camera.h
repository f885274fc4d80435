#pragma once
// A camera on a scene object: it looks along its object's forward (+z) axis and draws the layers
// of its culling mask into its viewport, in rising order of depth with the other cameras.
// Perspective by vertical field of view, or orthographic by half-height. A disabled camera
// draws nothing and sees nothing (objects it alone saw count as out of view).
//
// Screen points are pixels with the origin at the bottom-left of the screen, as Input gives them.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/ViewFrustum.h"

namespace engine {

class RenderSystem;
class World;

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  Camera() = default;
  ~Camera() override;

  float fieldOfView = 60.0f;  // degrees, vertical
  bool orthographic = false;
  float orthographicSize = 5.0f;      // half the view's height, metres
  float nearClipPlane = 0.3f;         // metres
  float farClipPlane = 1000.0f;       // metres
  float depth = 0.0f;                 // drawing order: lower first
  Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport as fractions of the screen: x, y, width, height
  ClearMode clearFlags = ClearMode::Skybox;
  Color backgroundColor = Color::bytes(49, 77, 121);
  std::uint32_t cullingMask = ~0u;  // bit n set: objects on layer n are drawn
  // The quality level's draw distance and its haze apply: for views along a long road, not for
  // views from high above or of things close by, whose whole picture may lie far off.
  bool useDrawDistance = false;

  // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
  static Camera* main(World& world);

  float aspect() const;  // width / height of the viewport
  // Viewport in pixels: x, y (from the bottom-left), width, height.
  Vec4 pixelRect() const;
  int screenWidth() const;
  int screenHeight() const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }
  // What the camera sees, as drawing, the visibility notices and ray casts take it.
  ViewFrustum viewFrustum() const;

  // The ray from the near plane through a screen point (pointer picking).
  Ray screenPointToRay(Vec2 screenPoint) const;
  // Pixels from the bottom-left; z is the distance in front of the camera, metres.
  Vec3 worldToScreenPoint(const Vec3& world) const;

  // The size of what the camera draws into; the render system keeps it current. Before the
  // first frame the input's screen size stands in.
  void setTargetSize(int width, int height);

  void onEnable() override;
  void onDisable() override;

  static void reflect(Reflector<Camera>& r);

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

}  // namespace engine
