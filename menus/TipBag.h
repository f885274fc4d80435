#pragma once
// The draw of the loading-screen tips: from a bag, without repetition until every item has been
// shown, and never the same item twice in a row.
//
// An item is free while its `checked` entry equals `freeBit`. When none is free the bit flips,
// which frees them all without clearing the list. With a single item there is no other item to
// show, so the draw keeps it (a tip that stays, instead of a search that never ends).

#include <functional>
#include <vector>

namespace menus {

struct TipBag {
  std::vector<bool> checked;  // one entry per item
  bool freeBit = false;
  int lastIndex = -1;  // the item shown last, -1 before the first

  // Starts the bag over for `count` items.
  void reset(int count);
  // Picks the next item with `randomBelow(n)` (uniform in [0, n)), marks it used and remembers
  // it as the last one shown; -1 when the bag is empty.
  int draw(const std::function<int(int)>& randomBelow);
};

}  // namespace menus
