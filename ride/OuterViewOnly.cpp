/*
 * Compares its objects' active state with the follow camera's view each frame and switches those
 * that do not match.
 */
#include "ride/OuterViewOnly.h"

#include "engine/core/Object.h"
#include "ride/BIKECamera.h"

namespace ride {

void OuterViewOnly::reflect(engine::Reflector<OuterViewOnly>& r) {
  r.field("objects", &OuterViewOnly::objects);
}

void OuterViewOnly::lateUpdate() {
  const bool handlebar = BIKECamera::Static && BIKECamera::Static->isInnerCamera;
  // Equality means the wrong state in both views, so objects already right are left alone.
  for (const engine::ObjectRef& o : objects)
    if (o && o->activeSelf() == handlebar) o->setActive(!handlebar);
}

}  // namespace ride
