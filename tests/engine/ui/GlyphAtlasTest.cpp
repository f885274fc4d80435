// The glyph atlas's shelves: room found on the current shelf, on the next one, by growing, and
// (when growing is not allowed) nothing rather than a bigger atlas.

#include <gtest/gtest.h>

#include "engine/ui/GlyphAtlas.h"

namespace engine::test {
namespace {

TEST(GlyphAtlas, FindsRoomOnItsShelvesAndGrowsOnlyWhenAllowed) {
  struct Case {
    const char* what;
    int width, height;
    bool mayGrow;
    bool fits;
    int sizeAfter;
  };
  // A 64-pixel atlas whose first shelf already holds a 40 × 20 glyph (41 × 21 with padding).
  const Case cases[] = {
      {"beside it on the shelf", 20, 10, false, true, 64},
      {"on the next shelf", 30, 30, false, true, 64},
      {"too tall for what is left", 30, 50, false, false, 64},
      {"too wide for any shelf", 70, 5, false, false, 64},
      {"by growing", 30, 50, true, true, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlyphAtlas atlas(64);
    ASSERT_TRUE(atlas.allocate(40, 20));
    const auto version = atlas.version();
    const auto slot = atlas.allocate(c.width, c.height, c.mayGrow);
    EXPECT_EQ(slot.has_value(), c.fits);
    EXPECT_EQ(atlas.size(), c.sizeAfter);
    if (!c.fits) {
      EXPECT_EQ(atlas.version(), version) << "nothing changed";
      EXPECT_TRUE(atlas.allocate(20, 10, false)) << "the shelf is still open";
    }
  }
}

}  // namespace
}  // namespace engine::test
