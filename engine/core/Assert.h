#pragma once
// GAME_ASSERT(condition, "message"): a check for a programmer's mistake, such as a lifecycle step
// called out of the order its owner keeps or an index the code computed itself going out of
// range. Debug and sanitizer builds stop at once with the place, the condition and the message;
// release builds compile the check out (the condition is still type-checked, never evaluated).
//
// Bad data and bad input are not programmer mistakes: they get a clear log line and the game
// goes on, never an assert.

namespace engine {

#if !defined(NDEBUG) || defined(GAME_CHECK_ASSERTS)
inline constexpr bool kAssertsChecked = true;
#else
inline constexpr bool kAssertsChecked = false;
#endif

// Writes the failed check to stderr and aborts.
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#if !defined(NDEBUG) || defined(GAME_CHECK_ASSERTS)
#define GAME_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::engine::assertFailed(#condition, message, __FILE__, __LINE__))
#else
#define GAME_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
