/*
 * Lays out a row by first measuring the active children that have a RectTransform, then writing
 * their anchors, sizes and positions from left to right. Spare width is shared out in between, so
 * the positions rest on the final sizes.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void HorizontalLayoutGroup::arrange(const Rect& rect, UiSystem& system) {
  struct Item {
    RectTransform* rt;
    Vec2 size;
  };
  std::vector<Item> items;
  for (Transform* child : transform().children()) {
    Object& o = child->object();
    if (!o.activeSelf()) continue;
    RectTransform* rt = o.getComponent<RectTransform>();
    if (!rt) continue;
    Vec2 size = glm::max(rt->sizeDelta, Vec2(0.0f));
    if (childControlWidth || childControlHeight) {
      if (Text* t = o.getComponent<Text>()) {
        const Vec2 pref = t->preferredSize(system.fontFor(*t), 1.0f);
        if (childControlWidth) size.x = pref.x;
        if (childControlHeight) size.y = pref.y;
      }
    }
    items.push_back({rt, size});
  }
  if (items.empty()) return;

  const float innerW = std::max(rect.width - padding.left - padding.right, 0.0f);
  const float innerH = std::max(rect.height - padding.top - padding.bottom, 0.0f);
  // The early return above keeps items.size() - 1 from wrapping round on an empty row.
  float total = spacing * static_cast<float>(items.size() - 1);
  for (const Item& i : items) total += i.size.x;
  if (childControlWidth && childForceExpandWidth && total < innerW) {
    // Equal shares: children of 100 and 80 with spacing 20 in a width of 300 total 200, so both
    // gain 50.
    const float extra = (innerW - total) / static_cast<float>(items.size());
    for (Item& i : items) i.size.x += extra;
    total = innerW;
  }
  if (childControlHeight && childForceExpandHeight)
    for (Item& i : items) i.size.y = innerH;

  const Vec2 align = anchorFraction(childAlignment);
  // A row too wide for the space makes the spare width negative, and it then sticks out according
  // to the alignment.
  float x = padding.left + (innerW - total) * align.x;
  for (Item& i : items) {
    RectTransform& rt = *i.rt;
    const float y = padding.bottom + (innerH - i.size.y) * align.y;
    // Anchored to the parent's bottom-left corner, so the position is measured from there.
    rt.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rt.sizeDelta = i.size;
    // The position is that of the pivot, so its offset from the child's lower-left corner is
    // added.
    rt.anchoredPosition = {x + rt.pivot.x * i.size.x, y + rt.pivot.y * i.size.y};
    x += i.size.x + spacing;
  }
}

}  // namespace engine
