/*
 * Fixes how numbers are rounded and written as text, mostly from tables of input and expected
 * result. Rounding to an integer sends halves to the even neighbour, while the two-decimal format
 * turns 0.125 into 0.13, so the two must not share one rounding rule.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/NumberFormat.h"

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},    {3.5f, 4},
                                         {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},  {2.4f, 2},
                                         {2.6f, 3},  {41.5f, 42}, {99.5f, 100}, {0.0f, 0}};
  for (auto [in, out] : cases) EXPECT_EQ(engine::mathf::roundToInt(in), out) << in;
}

// The value as written in decimal decides: 2.005 is stored slightly below that, yet must give
// 2.01. A negative that rounds to zero loses its sign.
TEST(NumberFormats, FixedTwoDecimals) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.00"},   {1.0, "1.00"},    {12.345, "12.35"},          {2.005, "2.01"},
      {0.125, "0.13"}, {-1.5, "-1.50"},  {99.999, "100.00"},         {3.14159, "3.14"},
      {0.004, "0.00"}, {-0.004, "0.00"}, {1234567.891, "1234567.89"}};
  for (auto [in, out] : cases) EXPECT_EQ(engine::format::fixed(in, 2), out) << in;
}

// The digit count is a minimum, so longer numbers keep all their digits; minDigits rounds to a
// whole number first.
TEST(NumberFormats, MinimumDigitsAndPadding) {
  EXPECT_EQ(engine::format::minDigits(7.0, 2), "07");
  EXPECT_EQ(engine::format::minDigits(7.5, 2), "08");
  EXPECT_EQ(engine::format::minDigits(123.2, 2), "123");
  EXPECT_EQ(engine::format::minDigits(0.0, 2), "00");
  EXPECT_EQ(engine::format::padded(42, 3), "042");
  EXPECT_EQ(engine::format::padded(100, 3), "100");
  EXPECT_EQ(engine::format::padded(0, 3), "000");
  EXPECT_EQ(engine::format::padded(1234, 3), "1234");
  EXPECT_EQ(engine::format::twoDigits(5), "05");
  EXPECT_EQ(engine::format::twoDigits(23), "23");
  EXPECT_EQ(engine::format::twoDigits(123), "123");
}

}  // namespace
