/*
 * Moves the partner road block ahead when a collider tagged as the player enters this block.
 * justOnce locks out further moves until SwitchRoadBlocks(), invoked by name half a second later,
 * opens it again.
 */
#include "ride/RoadGenerator.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "ride/TagTests.h"

namespace ride {

void RoadGenerator::reflect(engine::Reflector<RoadGenerator>& r) {
  r.field("otherRoadBlock", &RoadGenerator::otherRoadBlock)
      .field("BlockDistance", &RoadGenerator::BlockDistance)
      .field("justOnce", &RoadGenerator::justOnce)
      .operation("SwitchRoadBlocks", &RoadGenerator::SwitchRoadBlocks)
      .operation("cancelDestroy", &RoadGenerator::cancelDestroy);
}

void RoadGenerator::onTriggerEnter(engine::Collider& other) {
  if (!tagContains(other.object(), "Player") || justOnce || !otherRoadBlock) return;
  engine::Object& block = *otherRoadBlock;
  block.setName("road" + std::to_string(roadBlockCount));
  ++roadBlockCount;
  block.transform().setPosition(transform().position());
  // Counted from this block's position, set just above: from z = 100 with a distance of 200, an
  // unrotated partner lands at z = 300.
  block.transform().translate({0.0f, 0.0f, BlockDistance}, engine::Space::Self);
  justOnce = true;
  invoke("SwitchRoadBlocks", 0.5f);
}

void RoadGenerator::SwitchRoadBlocks() { justOnce = false; }

// Drops only the pending unlock; justOnce keeps its value, so a closed lock stays closed until
// SwitchRoadBlocks() is called.
void RoadGenerator::cancelDestroy() { cancelInvoke("SwitchRoadBlocks"); }

}  // namespace ride
