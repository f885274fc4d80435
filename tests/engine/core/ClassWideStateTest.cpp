/*
 * Registers a struct's static fields under a type name, then checks that they can be reset
 * together and read as text through "Type.field" names. The fields are shared by the tests in this
 * process, so the lookup test resets them before and after its own changes.
 */
#include <gtest/gtest.h>

#include "engine/core/ClassWideState.h"
#include "engine/math/Vec.h"

namespace {

// A component type's class-wide state as the game's components keep it.
struct Scoreboard {
  static inline int best = 5;
  static inline bool ended = false;
  static inline engine::Vec3 lastSeen{1.0f, 2.0f, 3.0f};
  static inline engine::Event<> finished;
  // Declared after the fields it refers to, because statics in one file are initialised in order
  // and these must already hold their start values.
  static inline const engine::ClassWideState classWide{
      "Scoreboard",
      {engine::ClassWideState::field("best", best), engine::ClassWideState::field("ended", ended),
       engine::ClassWideState::field("lastSeen", lastSeen),
       engine::ClassWideState::field("finished", finished)}};
};

TEST(ClassWideState, ResetAllPutsEveryFieldBackToItsStartValue) {
  Scoreboard::best = 900;
  Scoreboard::ended = true;
  Scoreboard::lastSeen = {0.0f, 0.0f, 0.0f};
  Scoreboard::finished.subscribe([] {});
  engine::ClassWideState::resetAll();
  EXPECT_EQ(Scoreboard::best, 5);
  EXPECT_FALSE(Scoreboard::ended);
  EXPECT_FLOAT_EQ(Scoreboard::lastSeen.z, 3.0f);
  EXPECT_TRUE(Scoreboard::finished.empty()) << "an event starts with no subscribers";
}

TEST(ClassWideState, FieldsAreFoundAndReadByTypeAndName) {
  engine::ClassWideState::resetAll();
  Scoreboard::best = 42;
  Scoreboard::finished.subscribe([] {});
  struct Case {
    const char* name;
    // The expected text for an event is its subscriber count, here 1.
    const char* read;
  } cases[] = {{"Scoreboard.best", "42"},
               {"Scoreboard.ended", "false"},
               {"Scoreboard.lastSeen", "(1, 2, 3)"},
               {"Scoreboard.finished", "1"}};
  for (const Case& c : cases) {
    const auto* f = engine::ClassWideState::find(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->read(), c.read) << c.name;
  }
  // These cover a wrong field, a missing type, a wrong type and an empty name.
  for (const char* missing : {"Scoreboard.worst", "best", "Other.best", ""})
    EXPECT_EQ(engine::ClassWideState::find(missing), nullptr) << missing;
  engine::ClassWideState::resetAll();
}

}  // namespace
