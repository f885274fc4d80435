/*
 * Copies a marker object's placement onto its own object, by rect layout when both have one.
 */
#include "ads/IconAdPosition.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace ads {

void IconAdPosition::start() {
  engine::Object* marker = world().find("IconAdPosition");
  if (marker == nullptr || marker == &object()) return;
  auto* to = object().getComponent<engine::RectTransform>();
  auto* from = marker->getComponent<engine::RectTransform>();
  if (to != nullptr && from != nullptr) {
    // Anchors and pivot go along because anchoredPosition is relative to them; sizeDelta is not
    // copied.
    to->setAnchors(from->anchorMin, from->anchorMax);
    to->pivot = from->pivot;
    to->anchoredPosition = from->anchoredPosition;
  } else {
    transform().setLocalPosition(marker->transform().localPosition());
  }
}

}  // namespace ads
