/*
 * Checks that a transform's version moves when it or an ancestor changes and holds still
 * otherwise. The parameterised test builds a three-level chain and an unrelated object, notes all
 * versions, applies one change and compares, twice on the same objects. A separate test moves a
 * leaf between two parents and back, where every version it reports has to be new.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"

namespace {

// A chain root > middle > leaf, plus a bystander; each case changes one thing and says whose
// version must move. Each version is read first so the kept values are fresh.
struct VersionCase {
  // Becomes the suffix of the generated test's name, so googletest needs it unique and made of
  // letters, digits or underscores.
  const char* name;
  std::function<void(engine::Transform& root, engine::Transform& middle, engine::Transform& leaf,
                     engine::Transform& other)>
      change;
  // One expectation for each member of the chain; the bystander has none because its version must
  // stay put in every case.
  bool rootMoves, middleMoves, leafMoves;
};

class TransformVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(TransformVersion, ChangesReachEverythingBelowAndNothingElse) {
  engine::Engine e;
  auto& root = e.world().createObject("root").transform();
  auto& middle = e.world().createObject("middle", &root).transform();
  auto& leaf = e.world().createObject("leaf", &middle).transform();
  auto& other = e.world().createObject("other").transform();
  for (int pass = 0; pass < 2; ++pass) {  // the second pass runs on versions kept from the first
    const auto r = root.version(), m = middle.version(), l = leaf.version(), o = other.version();
    GetParam().change(root, middle, leaf, other);
    EXPECT_EQ(root.version() != r, GetParam().rootMoves) << "pass " << pass;
    EXPECT_EQ(middle.version() != m, GetParam().middleMoves) << "pass " << pass;
    EXPECT_EQ(leaf.version() != l, GetParam().leafMoves) << "pass " << pass;
    // This holds even when the bystander becomes the middle's parent: gaining or losing a child is
    // no change to its own placement.
    EXPECT_EQ(other.version(), o) << "pass " << pass;
  }
}

using T = engine::Transform;
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformVersion,
    ::testing::Values(VersionCase{"RootMoves",
                                  [](T& root, T&, T&, T&) {
                                    root.translate({1, 0, 0});
                                  },
                                  true, true, true},
                      VersionCase{"MiddleTurns",
                                  [](T&, T& middle, T&, T&) {
                                    middle.rotate({0, 10, 0});
                                  },
                                  false, true, true},
                      VersionCase{"LeafScales",
                                  [](T&, T&, T& leaf, T&) {
                                    leaf.setLocalScale({2, 2, 2});
                                  },
                                  false, false, true},
                      VersionCase{"NothingChanges", [](T&, T&, T&, T&) {}, false, false, false},
                      // Moving the middle under the bystander and back: its chain changed both times.
                      VersionCase{"MiddleChangesParent",
                                  [](T& root, T& middle, T&, T& other) {
                                    // Picks the target from the current parent so that both passes
                                    // really reparent: the first goes from root to other, the
                                    // second back to root. With a fixed target the second pass
                                    // would change nothing and the expected move would not come.
                                    middle.setParent(middle.parent() == &root ? &other : &root, false);
                                  },
                                  false, true, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TransformVersionRepeat, ReparentingNeverReportsAVersionSeenBefore) {
  engine::Engine e;
  auto& a = e.world().createObject("a").transform();
  auto& b = e.world().createObject("b").transform();
  auto& leaf = e.world().createObject("leaf", &a).transform();
  // Twenty moves give a a much longer history than b. If the leaf's version were just the current
  // parent's count, it would drop under b and then return to the value of underA once back under
  // a, and a reader holding that value would miss both moves.
  for (int i = 0; i < 20; ++i) a.translate({1, 0, 0});
  const auto underA = leaf.version();
  leaf.setParent(&b, false);
  const auto underB = leaf.version();
  leaf.setParent(&a, false);
  EXPECT_NE(underB, underA);
  EXPECT_NE(leaf.version(), underA);
  EXPECT_NE(leaf.version(), underB);
}

}  // namespace
