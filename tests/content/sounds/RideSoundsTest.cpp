// The ride's synthesised clips: the right length and channels, audible, not clipped, loops that
// join without a click and one-shots that end in silence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/sounds/BikeSounds.h"
#include "content/sounds/RideSounds.h"

namespace content::test {
namespace {

struct ClipCase {
  const char* name;
  engine::ClipHandle (*make)();
  float seconds;  // expected length
  int channels;
  bool loops;
  float minRms;  // 0..1 of full scale over the whole clip
};

const ClipCase kClips[] = {
    {"TrafficHum", trafficHumClip, 4.0f, 1, true, 0.06f},
    {"Music", musicLoopClip, 16.0f, 2, true, 0.08f},
    {"Crash", crashClip, 1.2f, 1, false, 0.05f},
    {"ScoreTick", scoreTickClip, 0.09f, 1, false, 0.05f},
    {"Siren", sirenClip, 2.0f, 1, true, 0.15f},
    {"AirConditioning", airConditioningClip, 3.0f, 1, true, 0.05f},
    {"Indicator", indicatorClip, 1.0f, 1, true, 0.01f},
    {"Wiper", wiperClip, 1.6f, 1, true, 0.05f},
    {"Click", clickClip, 0.05f, 1, false, 0.04f},
    {"PickUp", pickUpClip, 0.42f, 1, false, 0.08f},
    {"Coin", coinClip, 0.45f, 1, false, 0.06f},
    {"Brake", brakeClip, 0.9f, 1, false, 0.1f},
    {"Slider", sliderClip, 0.03f, 1, false, 0.02f},
    {"Skid", skidClip, 2.6f, 1, false, 0.08f},
};

float sample(const engine::AudioClip& c, int frame, int channel = 0) {
  return static_cast<float>(c.samples[static_cast<std::size_t>(frame * c.channels + channel)]) / 32767.0f;
}

class RideClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(RideClipTest, LengthChannelsAndLoudness) {
  const ClipCase& k = GetParam();
  const engine::ClipHandle clip = k.make();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, k.name);
  EXPECT_EQ(clip->channels, k.channels);
  EXPECT_NEAR(clip->length(), k.seconds, 0.002f);
  double sum = 0.0;
  float peak = 0.0f;
  for (std::int16_t s : clip->samples) {
    const float v = static_cast<float>(s) / 32767.0f;
    sum += static_cast<double>(v) * v;
    peak = std::max(peak, std::fabs(v));
  }
  const float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(clip->samples.size())));
  EXPECT_GT(rms, k.minRms) << "audible";
  EXPECT_LE(peak, 0.96f) << "headroom left, nothing clipped";
  EXPECT_GT(peak, 0.3f);
}

TEST_P(RideClipTest, LoopsJoinAndOneShotsEndQuietly) {
  const ClipCase& k = GetParam();
  const engine::ClipHandle clip = k.make();
  const int n = clip->frames();
  for (int ch = 0; ch < clip->channels; ++ch) {
    // The step from the last sample to the first must look like any other step of the clip.
    float typical = 0.0f;
    for (int i = 1; i < n; ++i)
      typical = std::max(typical, std::fabs(sample(*clip, i, ch) - sample(*clip, i - 1, ch)));
    const float seam = std::fabs(sample(*clip, 0, ch) - sample(*clip, n - 1, ch));
    if (k.loops) {
      EXPECT_LE(seam, typical * 1.05f + 1e-4f) << "channel " << ch;
    } else {
      EXPECT_LT(std::fabs(sample(*clip, n - 1, ch)), 0.02f) << "ends without a click";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, RideClipTest, ::testing::ValuesIn(kClips),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(RideSoundsTest, MakesEveryClipOnce) {
  const RideSounds s = RideSounds::make();
  for (const auto& clip : {s.traffic, s.music, s.crash, s.scoreTick, s.horn, s.airConditioning, s.indicator,
                           s.wiper, s.click, s.pickUp, s.coin, s.brake, s.slider})
    ASSERT_NE(clip, nullptr);
  EXPECT_EQ(s.horn->name, "Siren");
  // Made the same every time: the game sounds the same on every run.
  EXPECT_EQ(crashClip()->samples, s.crash->samples);
}

}  // namespace
}  // namespace content::test
