#pragma once
// Places the children of its object side by side, left to right, `spacing` units apart inside
// the padding; the row as a whole and each child across it are placed by `childAlignment`.
// With childControlWidth a child takes its preferred width (a text's own width, else its size),
// and with childForceExpandWidth too the children share out the spare width. Heights likewise.
// Inactive children are left out.

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class UiSystem;

struct Padding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;  // canvas units
};

class HorizontalLayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.0f;  // canvas units between children
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  // Sets the children's anchors, positions and sizes inside `rect` (this element's own rect).
  void arrange(const Rect& rect, UiSystem& system);

  static void reflect(Reflector<HorizontalLayoutGroup>& r) {
    r.field("padding", &HorizontalLayoutGroup::padding)
        .field("spacing", &HorizontalLayoutGroup::spacing)
        .field("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .field("childControlHeight", &HorizontalLayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight);
  }
};

}  // namespace engine
