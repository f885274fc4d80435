/*
 * Draws item numbers by rejection, asking for random ones until a free item other than the last
 * turns up, so reset must size the list first.
 */
#include "menus/TipBag.h"

#include <algorithm>

namespace menus {

void TipBag::reset(int count) {
  checked.assign(static_cast<std::size_t>(std::max(count, 0)), false);
  freeBit = false;
  lastIndex = -1;
}

int TipBag::draw(const std::function<int(int)>& randomBelow) {
  const int count = static_cast<int>(checked.size());
  if (count == 0) return -1;
  int index = 0;
  if (count > 1) {
    index = randomBelow(count);
    const bool allUsed = std::none_of(checked.begin(), checked.end(), [&](bool c) { return c == freeBit; });
    // With three items all marked true and freeBit false, the flip to true frees all three;
    // lastIndex still bars the one just shown.
    if (allUsed) freeBit = !freeBit;
    auto isFree = [&](int i) { return checked[static_cast<std::size_t>(i)] == freeBit; };
    while (!isFree(index) || index == lastIndex) index = randomBelow(count);
  }
  checked[static_cast<std::size_t>(index)] = !freeBit;
  lastIndex = index;
  return index;
}

}  // namespace menus
