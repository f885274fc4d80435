/*
 * Checks sound by measuring the mix itself. The Loopback fixture renders samples into memory on
 * request, and the tests compare their loudness. Rendering is also what moves playback on there: a
 * call that asks for 0.3 s uses up 0.3 s of the clips, even if its result is ignored. Engine
 * frames are needed for housekeeping, such as freeing voices, and for keeping time when the output
 * is silent. The remaining tests cover a machine with no sound device and the mixer on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

// Clips and mix share this rate, so a clip's seconds and the rendered seconds count the same
// number of frames.
constexpr int kRate = 48000;

float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  // An empty mix counts as silence; without the test it would be 0 divided by 0.
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

ClipHandle tone(float seconds, float frequency = 440.0f) {
  // No fade at the ends, so the level is the same all through and measurements from different
  // parts can be compared.
  return std::make_shared<const AudioClip>(ClipSynth::tone({.frequency = frequency,
                                                            .seconds = seconds,
                                                            .amplitude = 0.25f,
                                                            .fadeSeconds = 0,
                                                            .sampleRate = kRate}));
}

// An engine whose sound is mixed into memory.
struct Loopback : ::testing::Test {
  Engine engine;
  AudioSystem& audio = engine.addSystem(std::make_unique<AudioSystem>(
      engine, AudioSettings{.output = AudioOutput::Loopback, .sampleRate = kRate}));

  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so no test measures a mix that is
    // not there.
    ASSERT_EQ(audio.output(), AudioOutput::Loopback) << "OpenAL Soft's loopback device is needed";
  }

  AudioSource& source(ClipHandle clip, std::string group = "") {
    auto* s = engine.world().createObject("speaker").addComponent<AudioSource>();
    // Switched off so that nothing sounds until the test calls play.
    s->playOnAwake = false;
    s->clip = std::move(clip);
    s->mixerGroup = std::move(group);
    return *s;
  }
  float loudness(float seconds) { return rms(audio.renderSamples(static_cast<int>(seconds * kRate))); }
  // OpenAL ramps a changed gain over one mixing block (2048 frames) so it never clicks: level
  // measurements start after it.
  float settledLoudness(float seconds) {
    // 0.05 s is 2400 frames, just over the 2048 of the ramp. The result is dropped; the call only
    // moves the mix on.
    loudness(0.05f);
    return loudness(seconds);
  }
};

TEST_F(Loopback, PlayedClipIsHeardAndStoppedOneIsNot) {
  EXPECT_EQ(loudness(0.05f), 0.0f) << "silence is exactly zero before anything plays";
  auto& s = source(tone(1.0f));
  s.play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GT(loudness(0.1f), 0.05f);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(loudness(0.1f), 0.0f);
}

TEST_F(Loopback, ClipEndsUnlessItLoops) {
  auto& once = source(tone(0.1f));
  auto& looped = source(tone(0.1f, 660.0f));
  looped.loop = true;
  once.play();
  looped.play();
  // Three times the clip length, so the single play must be over and the loop must have gone
  // round.
  loudness(0.3f);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_GT(loudness(0.1f), 0.05f) << "the loop is still heard after three lengths";
}

TEST_F(Loopback, MixerGroupVolumeScalesTheOutput) {
  // Each settled measurement uses 0.25 s, and the six in this test use 1.5 s, so a 2 s tone lasts
  // to the end. A test with more cases needs a longer one.
  auto& s = source(tone(2.0f), "Effects");
  s.play();
  const float full = settledLoudness(0.2f);
  // The ratio is 10^(dB/20): -20 dB gives 0.1 and -6.0206 dB gives 0.5. At -80 dB it is at most
  // 0.0001, well inside the tolerance around 0.
  const struct {
    float decibels;
    float ratio;
  } cases[] = {{-6.0206f, 0.5f}, {-20.0f, 0.1f}, {0.0f, 1.0f}, {-80.0f, 0.0f}};
  for (const auto& c : cases) {
    ASSERT_TRUE(audio.mixer().setFloat("EffectsVolume", c.decibels));
    EXPECT_NEAR(settledLoudness(0.2f) / full, c.ratio, 0.01f) << c.decibels << " dB";
  }
  // The music group is a sibling: turning it down leaves effects as they are.
  audio.mixer().setFloat("EffectsVolume", 0.0f);
  audio.mixer().setFloat("MusicVolume", -80.0f);
  EXPECT_NEAR(settledLoudness(0.2f) / full, 1.0f, 0.01f);
}

TEST_F(Loopback, SourceVolumeAndMuteScaleTheOutput) {
  auto& s = source(tone(2.0f));
  s.play();
  const float full = settledLoudness(0.2f);
  // No engine frame runs in this test, so a changed volume or mute has to reach the mix through
  // rendering alone.
  s.volume = 0.5f;
  EXPECT_NEAR(settledLoudness(0.2f) / full, 0.5f, 0.01f);
  s.mute = true;
  EXPECT_EQ(settledLoudness(0.2f), 0.0f);
}

TEST_F(Loopback, OneShotsOverlapOnOneSource) {
  // Noise is used because two shifted copies add up by power, about √2 or 1.41 times as loud,
  // whatever the shift. Two tones could add up or cancel out, depending on the shift.
  auto clip = std::make_shared<const AudioClip>(
      ClipSynth::noise({.seconds = 0.3f, .amplitude = 0.2f, .fadeSeconds = 0, .sampleRate = kRate}));
  // The source has no clip of its own; one-shots bring theirs.
  auto& s = source(nullptr);
  s.playOneShot(clip);
  const float one = loudness(0.1f);
  s.playOneShot(clip);  // the first is a third through; both sound together
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GT(loudness(0.1f), one * 1.2f);
  // The second one-shot starts at 0.1 s and ends at 0.4 s; this render reaches 0.55 s.
  loudness(0.35f);
  EXPECT_FALSE(s.isPlaying()) << "both one-shots have ended";
  EXPECT_EQ(audio.voiceCount(), 2) << "finished voices are freed at the next audio step";
  engine.frame(0.02f);
  EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(Loopback, HidingTheObjectStopsItsSoundAndShowingItPlaysOnAwake) {
  auto& o = engine.world().createObject("radio");
  // Hidden before the source is added, so that the clip is set by the time the object is shown and
  // plays on awake.
  o.setActive(false);
  auto* s = o.addComponent<AudioSource>();
  s->clip = tone(2.0f);
  o.setActive(true);  // play on awake
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(loudness(0.05f), 0.05f);
  o.setActive(false);
  EXPECT_EQ(loudness(0.05f), 0.0f);
  s->play();
  EXPECT_FALSE(s->isPlaying()) << "a hidden source makes no sound";
}

TEST_F(Loopback, PlacedSoundIsLouderOnTheSideItIsOn) {
  engine.world().createObject("camera").addComponent<AudioListener>();
  auto& s = source(tone(1.0f));
  // Fully placed in space, so the position decides how loud each ear is.
  s.spatialBlend = 1.0f;
  s.transform().setPosition(Vec3(5.0f, 0.0f, 0.0f));  // to the listener's right
  s.play();
  const auto mix = audio.renderSamples(kRate / 10);
  double left = 0, right = 0;
  // Samples alternate left and right. The sums are of squares, so a factor of 4 in them means
  // twice the level.
  for (std::size_t i = 0; i + 1 < mix.size(); i += 2)
    left += mix[i] * mix[i], right += mix[i + 1] * mix[i + 1];
  EXPECT_GT(right, left * 4);
}

TEST_F(Loopback, LosingTheFocusMutesEverythingUntilItComesBack) {
  auto& s = source(tone(2.0f));
  s.loop = true;
  s.play();
  EXPECT_GT(settledLoudness(0.1f), 0.05f);
  // Only the input's focus state is changed; the sound must follow without a call on the source.
  engine.input().setFocused(false);
  EXPECT_EQ(settledLoudness(0.1f), 0.0f);
  EXPECT_TRUE(s.isPlaying()) << "muted, not stopped";
  engine.input().setFocused(true);
  EXPECT_GT(settledLoudness(0.1f), 0.05f);
}

TEST(AudioSilent, ClipsKeepTimeWithoutOutput) {
  Engine engine;
  auto& audio =
      engine.addSystem(std::make_unique<AudioSystem>(engine, AudioSettings{.output = AudioOutput::Silent}));
  auto* s = engine.world().createObject("s").addComponent<AudioSource>();
  s->clip = tone(0.5f);
  s->play();
  EXPECT_TRUE(s->isPlaying());
  // In silence, frames keep the time: 20 × 0.02 s = 0.4 s, still inside the 0.5 s clip. Ten more
  // make 0.6 s, which is past its end.
  for (int i = 0; i < 20; ++i) engine.frame(0.02f);
  EXPECT_TRUE(s->isPlaying());
  for (int i = 0; i < 10; ++i) engine.frame(0.02f);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(audio.renderSamples(100).empty());
}

TEST(AudioDevice, MissingDeviceRunsSilentlyWithOneWarning) {
  // Capturing starts before the audio system is built, since the missing device is reported while
  // it starts up.
  LogCapture log;
  Engine engine;
  auto& audio = engine.addSystem(std::make_unique<AudioSystem>(engine));
  if (audio.output() == AudioOutput::Device) GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(audio.output(), AudioOutput::Silent);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST(AudioMixer, UnknownParameterOrBadValueChangesNothing) {
  LogCapture log;
  AudioMixer mixer;
  EXPECT_FALSE(mixer.setFloat("Volume", -10.0f));
  EXPECT_FALSE(mixer.setFloat("MusicVolume", std::nanf("")));
  EXPECT_EQ(mixer.getFloat("MusicVolume"), 0.0f);
  EXPECT_FALSE(mixer.getFloat("Volume"));
  // Only the two refused setters warn; asking for the unknown parameter just gives no value.
  EXPECT_EQ(log.count(LogLevel::Warning), 2);
  // A value that is too high is accepted and limited, unlike the bad ones above. +20 dB is
  // 10^(20/20) = 10.
  EXPECT_TRUE(mixer.setFloat("MusicVolume", 40.0f));
  EXPECT_NEAR(mixer.gainOf("Music"), 10.0f, 1e-4f) << "held at +20 dB";
  EXPECT_EQ(mixer.gainOf("NoSuchGroup"), 1.0f) << "plays as Master";
}

}  // namespace

namespace {

TEST(AudioMixer, AMutedGroupSilencesItselfAndItsChildrenAndKeepsItsVolume) {
  LogCapture log;
  AudioMixer mixer;
  mixer.setFloat("MusicVolume", -6.0206f);
  // Muting is kept apart from the volume: the gain reads 0 while muted, and the -6.0206 dB set
  // before gives 0.5 again afterwards.
  ASSERT_TRUE(mixer.setMuted("Music", true));
  EXPECT_EQ(mixer.gainOf("Music"), 0.0f);
  EXPECT_EQ(mixer.gainOf("Effects"), 1.0f) << "a sibling is still heard";
  ASSERT_TRUE(mixer.setMuted("Music", false));
  EXPECT_NEAR(mixer.gainOf("Music"), 0.5f, 1e-3f) << "the volume came back";
  // The groups hang under Master, so muting it silences Effects, which was never muted itself.
  mixer.setMuted("Master", true);
  EXPECT_EQ(mixer.gainOf("Effects"), 0.0f);
  EXPECT_FALSE(mixer.setMuted("Voices", true));
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
