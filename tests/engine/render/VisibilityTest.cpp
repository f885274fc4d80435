/*
 * Moves boxes and cameras through a physics world and checks which boxes the visibility system
 * counts as seen. A small component registers its collider's bounds, a camera callback supplies a
 * frustum, and each run of the world lets the system compare the two. Listeners on the same
 * objects write lost visibility into a journal, which the tests search for entries such as "car
 * invisible". An object must first have been seen before it can be reported as lost, so the tests
 * run a step or two before they move anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Visibility.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Vec3;
using engine::test::Listener;
using engine::test::PhysicsTest;

// A stand-in for a mesh renderer: the box its collider spans.
class BoxRenderer : public engine::Component {
 public:
  // Registration lasts as long as the component is enabled. The callback captures this, so
  // onDisable must take it out again before the component goes away.
  void onEnable() override {
    if (auto* vis = engine().system<engine::Visibility>())
      vis->addRenderer(*this, [this](engine::Bounds& out) {
        // Read afresh at each call, so the box follows a moving body. The object must already have
        // a collider, since the pointer is used unchecked.
        out = object().getComponent<engine::Collider>()->bounds();
        return true;
      });
  }
  void onDisable() override {
    if (auto* vis = engine().system<engine::Visibility>()) vis->removeRenderer(*this);
  }
};

class VisibilityTest : public PhysicsTest {
 protected:
  VisibilityTest() : visibility(engine.addSystem(std::make_unique<engine::Visibility>())) {}

  // Remembers the object for the callback in watchFrom, so a test calls this before the first step
  // in which that camera is asked.
  engine::Object& camera(const Vec3& at) {
    engine::Object& cam = make("Main Camera", at);
    cameraObject = &cam;
    return cam;
  }
  // Cameras hand over their frustum when asked, as the rendering layer's cameras do.
  void watchFrom(engine::Component& cameraComponent) {
    // The frustum is built from the camera's transform at the moment of asking, so turning the
    // object later is enough to change the view.
    visibility.addCamera(cameraComponent, [this](engine::ViewFrustum& out) {
      out = engine::ViewFrustum::perspective(cameraObject->transform().position(),
                                             cameraObject->transform().rotation(), 60.0f, 16.0f / 9.0f, 0.3f,
                                             200.0f);
      return true;
    });
  }

  engine::Visibility& visibility;
  engine::Object* cameraObject = nullptr;
};

TEST_F(VisibilityTest, BodyPushedBehindTheCameraLeavesItsView) {
  std::vector<std::string> journal;
  engine::Object& cam = camera(Vec3(0, 2, -5));
  watchFrom(*cam.addComponent<Listener>(&journal));
  engine::Object& car = box("car", Vec3(0, 1, 10), Vec3(2, 2, 4), true);
  car.addComponent<BoxRenderer>();
  car.addComponent<Listener>(&journal);
  auto* rb = car.getComponent<engine::RigidBody>();
  // Without gravity the car keeps its height, and leaving the view can come only from the push.
  rb->setUseGravity(false);
  run(2);
  EXPECT_TRUE(visibility.isVisible(*car.getComponent<BoxRenderer>()));
  rb->setVelocity(Vec3(0, 0, -20));
  // At 20 units a second for 1.5 seconds the car covers about 30, from z = 10 to near -20, well
  // behind the camera at -5.
  runSeconds(1.5f);
  EXPECT_LT(car.transform().position().z, -10.0f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "car invisible"), 1);
}

TEST_F(VisibilityTest, SeenByAnyCameraStaysVisibleAndNoCameraChangesNothing) {
  std::vector<std::string> journal;
  engine::Object& cam = camera(Vec3(0, 2, -5));
  auto* eye = cam.addComponent<Listener>(&journal);
  watchFrom(*eye);
  engine::Object& tree = box("tree", Vec3(0, 1, 10), Vec3(1.0f), false);
  tree.addComponent<BoxRenderer>();
  tree.addComponent<Listener>(&journal);
  run(1);
  // A second view (the mirror) still sees the tree after the main camera turns away.
  cam.transform().setRotation(glm::angleAxis(glm::radians(180.0f), engine::axis::up));
  // Placed at z = 20 and turned to face -z, this view has the tree at z = 10 in front of it. It is
  // not submitted again later.
  visibility.submitView(engine::ViewFrustum::perspective(
      Vec3(0, 2, 20), glm::angleAxis(glm::radians(180.0f), engine::axis::up), 60.0f, 1.5f, 0.3f, 100.0f));
  run(1);
  EXPECT_TRUE(journal.empty());
  // Between scenes there is no camera at all: nothing is swept away.
  eye->setEnabled(false);
  run(3);
  EXPECT_TRUE(journal.empty());
  eye->setEnabled(true);
  run(1);
  // The camera is back but still turned away, and the mirror's view no longer counts, so the tree
  // is now reported lost, once.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "tree invisible"), 1);
}

TEST_F(VisibilityTest, CullingMaskDecidesWhatACameraSees) {
  std::vector<std::string> journal;
  engine::Object& cam = camera(Vec3(0, 0, -5));
  auto* eye = cam.addComponent<Listener>(&journal);
  visibility.addCamera(*eye, [](engine::ViewFrustum& out) {
    out = engine::ViewFrustum::perspective(Vec3(0, 0, -5), engine::identityRotation(), 60.0f, 1.0f, 0.3f,
                                           100.0f);
    out.cullingMask = 1u << 5;  // the interface layer only
    return true;
  });
  // Both boxes have the same place and size, so the layer alone can make the difference. The
  // second one keeps its default layer.
  engine::Object& a = box("hud", Vec3(0.0f), Vec3(1.0f), false);
  a.setLayer(5);
  a.addComponent<BoxRenderer>();
  engine::Object& b = box("scenery", Vec3(0.0f), Vec3(1.0f), false);
  b.addComponent<BoxRenderer>();
  run(1);
  EXPECT_TRUE(visibility.isVisible(*a.getComponent<BoxRenderer>()));
  EXPECT_FALSE(visibility.isVisible(*b.getComponent<BoxRenderer>()));
}

}  // namespace
