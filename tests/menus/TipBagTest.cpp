// The loading-screen tips: the bag draw on its own, and the rotating tip on a screen.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menus/PLW_UIFade.h"
#include "menus/RandomHelp.h"
#include "menus/RandomObjectEnabler.h"
#include "menus/TipBag.h"

namespace {

// The bag is given its source of chance as a callback, so a fixed seed makes each sequence
// repeatable. With three items the first three draws must all differ; over 300 draws the bag is
// refilled many times, and the neighbour check covers those joins: after 2, 0, 1 the next round
// may not begin with 1.
TEST(TipBag, ShowsEveryItemOnceBeforeAnyAgainAndNeverOneTwiceInARow) {
  for (unsigned long long seed : {1ull, 2ull, 3ull, 99ull}) {
    engine::Random random(seed);
    menus::TipBag bag;
    bag.reset(3);
    std::vector<int> shown;
    for (int i = 0; i < 300; ++i) shown.push_back(bag.draw([&](int n) { return random.range(0, n); }));
    EXPECT_EQ(std::set<int>(shown.begin(), shown.begin() + 3).size(), 3u) << "seed " << seed;
    for (std::size_t i = 1; i < shown.size(); ++i) ASSERT_NE(shown[i], shown[i - 1]) << "seed " << seed;
  }
}

// With one item the rule against repeats has to give way, and index 0 comes back each time. An
// empty bag has no index to give, so draw returns -1, which callers must not use as an index.
TEST(TipBag, ASingleTipStaysAndAnEmptyBagDrawsNothing) {
  menus::TipBag bag;
  bag.reset(1);
  int calls = 0;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bag.draw([&](int) { return ++calls, 0; }), 0);
  // The same bag is reset, so nothing of its earlier single item may remain.
  bag.reset(0);
  EXPECT_EQ(bag.draw([](int) { return 0; }), -1);
}

// One object carrying the text, the fade and the tip component, in a bare engine without the
// game's set-up. The pointers refer to components in the engine's world and are not owned here, so
// they are good only as long as the screen is.
struct TipScreen {
  engine::Engine e{{.seed = 4}};
  engine::Text* text = nullptr;
  menus::RandomHelp* help = nullptr;

  explicit TipScreen(std::vector<std::string> tips) {
    engine::Object& o = e.world().createObject("Tip");
    text = o.addComponent<engine::Text>();
    o.addComponent<engine::CanvasGroup>();
    o.addComponent<menus::PLW_UIFade>();
    help = o.addComponent<menus::RandomHelp>();
    // Set after the component is added but before any frame runs, so the first tip is already
    // drawn from this list.
    help->texts = std::move(tips);
    help->DelayPerText = 2.0f;
  }
  // The tips shown over `seconds`, each time the text changed.
  std::vector<std::string> watch(float seconds) {
    std::vector<std::string> seen;
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
      e.frame(1.0f / 60.0f);
      // Read after each frame and kept only on a change. The list starts empty on every call, so a
      // second call begins with the tip already on screen.
      if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
    }
    return seen;
  }
};

TEST(RandomHelp, ThreeTipsRotateWithoutRepeatsAndFadeBetween) {
  TipScreen screen({"one", "two", "three"});
  // 5.5 s at 2 s a tip: changes fall after about 2 and 4 s, and a third is not due before 6.
  const std::vector<std::string> seen = screen.watch(2.0f * 2 + 1.5f);  // the first tip and two changes
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 3u);
  const std::vector<std::string> later = screen.watch(40.0f);  // goes on from the last tip seen
  ASSERT_FALSE(later.empty());
  EXPECT_EQ(later.front(), seen.back());
  for (std::size_t i = 1; i < later.size(); ++i) EXPECT_NE(later[i], later[i - 1]);
  // At 2 s each, 40 s would hold about 20 tips. Asking for 15 allows roughly 2.7 s a tip.
  EXPECT_GE(later.size(), 15u);
}

// The text is the same either way, so the pending call is what tells the settings apart: with
// DontAnimateIfSingleObject on, no ChangeHelp is waiting; with it off, one still is after 10 s.
TEST(RandomHelp, ASingleTipStaysWhetherOrNotItAnimates) {
  for (bool dontAnimate : {false, true}) {
    TipScreen screen({"only"});
    screen.help->DontAnimateIfSingleObject = dontAnimate;
    const std::vector<std::string> seen = screen.watch(10.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"only"}));
    EXPECT_EQ(screen.help->isInvoking("ChangeHelp"), !dontAnimate);
  }
}

// Steps 1200 frames, or 20 s at 2 s an object, and counts after every one of them. Hiding the old
// object and showing the new must therefore happen within one frame, and the very first frame must
// already leave just one on.
TEST(RandomObjectEnabler, ShowsOneObjectAtATime) {
  engine::Engine e{{.seed = 8}};
  engine::Object& holder = e.world().createObject("Pictures");
  holder.addComponent<engine::CanvasGroup>();
  holder.addComponent<menus::PLW_UIFade>();
  auto* enabler = holder.addComponent<menus::RandomObjectEnabler>();
  for (const char* name : {"a", "b", "c"})
    enabler->Objects.push_back(&e.world().createObject(name, &holder.transform()));
  enabler->DelayPerObject = 2.0f;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    e.frame(1.0f / 60.0f);
    int showing = 0;
    // Reads each object's own flag, so hiding the holder would not change the count.
    for (const engine::ObjectRef& o : enabler->Objects) showing += o->activeSelf() ? 1 : 0;
    ASSERT_EQ(showing, 1) << "frame " << frame;
  }
}

}  // namespace
