/*
 * Checks which collider a ray reports and where it is struck, for boxes, a plane, a mesh, the
 * parts of one body, and rays cast from a screen point. Each test builds a small scene with the
 * fixture, runs one frame, and then queries the physics world directly. The expected values come
 * from the geometry of the scene.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Object.h"
#include "engine/math/Euler.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::test::PhysicsTest;

TEST_F(PhysicsTest, RayFindsTheNearestColliderWithPointNormalAndBody) {
  road();
  // One metre deep and centred at z = 10, so its near face lies at 9.5. That is the expected
  // distance from z = 0, and the face's normal points back along the ray.
  engine::Object& crate = box("crate", Vec3(0, 0.5f, 10), Vec3(1.0f), true);
  box("wall", Vec3(0, 0.5f, 20), Vec3(4, 4, 1), false);
  run(1);
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.raycast(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.object(), &crate);
  EXPECT_EQ(hit.rigidBody.get(), crate.getComponent<engine::RigidBody>());
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  // Too short, masked out, or started inside: not hit.
  EXPECT_FALSE(physics.raycast(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), hit, 9.0f));
  // No frame runs between this and the next query, so the new layer must count at once. The mask
  // has every bit set but bit 5, which makes the ray pass the crate and reach the wall behind it.
  crate.setLayer(5);
  ASSERT_TRUE(physics.raycast(Vec3(0, 0.5f, 0), Vec3(0, 0, 1), hit, 100.0f, ~(1u << 5)));
  EXPECT_EQ(hit.object()->name(), "wall");
  ASSERT_TRUE(physics.raycast(Vec3(0, 0.5f, 10), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.object()->name(), "wall") << "a ray from inside the crate does not see the crate";
  ASSERT_TRUE(physics.raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object()->name(), "road");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_FALSE(physics.raycast(Vec3(0, 5, 0), Vec3(0.0f), hit)) << "no direction, no hit";
}

TEST_F(PhysicsTest, RayFindsAMeshRoad) {
  engine::Object& ramp = make("ramp");
  // A ramp rising 1 m over 10 m of z.
  ramp.addComponent<engine::MeshCollider>()->setMesh({{-5, 0, 0}, {5, 0, 0}, {5, 1, 10}, {-5, 1, 10}},
                                                     {0, 2, 1, 0, 3, 2});
  run(1);
  engine::RaycastHit hit;
  // Straight down at z = 5, halfway along the ramp, where the surface is 0.5 high. The slope runs
  // along (0, 1, 10), and (0, 10, -1) is perpendicular to it: 10 - 10 = 0.
  ASSERT_TRUE(physics.raycast(Vec3(0, 5, 5), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object(), &ramp);
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  // Both vectors have unit length, so a dot product of 1 means they point the same way; a normal
  // flipped to the underside would give -1.
  EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(Vec3(0, 10, -1))), 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, RayTellsApartTheCollidersOfOneBody) {
  engine::Object& bike = make("bike");
  // The body sits on the parent, which has no collider of its own. The hit must therefore name the
  // child that holds the struck sphere, not the object with the body.
  bike.addComponent<engine::RigidBody>()->setUseGravity(false);
  for (float z : {-1.0f, 1.0f}) {
    engine::Object& part = engine.world().createObject(z < 0 ? "rear" : "front", &bike.transform());
    part.transform().setLocalPosition(Vec3(0, 0, z));
    part.addComponent<engine::SphereCollider>()->setRadius(0.4f);
  }
  run(1);
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.raycast(Vec3(0, 5, 1), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object()->name(), "front");
  ASSERT_TRUE(physics.raycast(Vec3(0, 5, -1), Vec3(0, -1, 0), hit));
  EXPECT_EQ(hit.object()->name(), "rear");
}

// The HUD's 3D buttons: a touch at the screen point where a button's corner is drawn picks it,
// at that very point.
struct ScreenCase {
  const char* name;
  bool orthographic;
};

class ScreenRay : public PhysicsTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenRay, HitsTheButtonAtTheExpectedPoint) {
  const Vec3 eye(0, 2, -10);
  const engine::Quat look = engine::quatFromEuler(0, 10, 0);
  engine::ViewFrustum cam =
      GetParam().orthographic
          ? engine::ViewFrustum::makeOrthographic(eye, look, 5.0f, 16.0f / 9.0f, 0.3f, 500.0f)
          : engine::ViewFrustum::perspective(eye, look, 60.0f, 16.0f / 9.0f, 0.3f, 500.0f);
  engine::Object& button = box("BuyNitrous", Vec3(2.5f, 1, 5), Vec3(2, 1, 0.05f), false);
  // Turned like the camera, so the button's face is square to the view direction.
  button.transform().setRotation(look);
  // A second button, so that a ray going the wrong way can pick the wrong object and not just
  // miss.
  box("BackBtn", Vec3(-3, 1, 5), Vec3(2, 1, 0.05f), false);
  run(1);

  // Where a point a little inside the button's face shows on a 1280 × 720 screen.
  const Vec3 target = button.transform().transformPoint(Vec3(0.3f, 0.2f, -0.025f));  // on the face
  // The target in camera space: x to the right, y up, z as depth along the view.
  const Vec3 local = glm::inverse(look) * (target - eye);
  Vec2 ndc;
  if (GetParam().orthographic) {
    // Half the view is 5 high and 5 * 16 / 9, about 8.89, wide. Depth plays no part, so a local y
    // of 2.5 gives 0.5.
    ndc = Vec2(local.x / (5.0f * 16.0f / 9.0f), local.y / 5.0f);
  } else {
    // Half of the 60 degree vertical field of view. The visible half height at a given depth is
    // depth times this tangent, and the half width is 16 / 9 of that.
    const float t = std::tan(glm::radians(30.0f));
    ndc = Vec2(local.x / (local.z * t * 16.0f / 9.0f), local.y / (local.z * t));
  }
  // Maps -1..1 to pixels: (0, 0) becomes (640, 360). Y is not flipped, so screen points count
  // upwards from the bottom edge.
  const Vec2 screen((ndc + Vec2(1.0f)) * 0.5f * Vec2(1280, 720));

  engine::RaycastHit hit;
  engine::RayQuery reach;
  reach.maxDistance = 500.0f;
  ASSERT_TRUE(physics.raycastFromScreen(cam, screen, Vec2(1280, 720), hit, reach));
  EXPECT_EQ(hit.object()->name(), "BuyNitrous");
  EXPECT_NEAR(glm::length(hit.point - target), 0.0f, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Lenses, ScreenRay,
                         ::testing::Values(ScreenCase{"Perspective", false},
                                           ScreenCase{"Orthographic", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
