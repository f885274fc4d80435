/*
 * Checks which source a click sound takes, which loops a ride starts by itself and when background
 * music begins. Each test puts a sound component on a world object, gives it synthesised clips and
 * then calls frames(), which moves the engine and the audio system on together. The audio goes to
 * a loopback output, so the tests decide how many samples are rendered and the timing does not
 * hang on a sound device.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "sound/BusSoundController.h"
#include "sound/GamePlaySoundController.h"
#include "sound/SoundController.h"

namespace {

using namespace engine;

ClipHandle beep(float seconds) {
  return std::make_shared<const AudioClip>(ClipSynth::tone({.seconds = seconds, .sampleRate = 48000}));
}

struct SoundFixture : ::testing::Test {
  Engine e;
  AudioSystem& audio = e.addSystem(
      std::make_unique<AudioSystem>(e, AudioSettings{.output = AudioOutput::Loopback, .sampleRate = 48000}));
  // Keeps the two clocks level: each pass moves the game by 1/60 s and the sound by 800 / 48000 =
  // 1/60 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      e.frame(1.0f / 60.0f);
      audio.renderSamples(800);  // one frame of sound at 48 kHz
    }
  }
};

TEST_F(SoundFixture, OneShotsTakeTheFirstFreeSourceElseTheSecond) {
  auto& player = e.world().createObject("sounds");
  auto* s0 = player.addComponent<AudioSource>();
  auto* s1 = player.addComponent<AudioSource>();
  // Off, so a source that plays can only have been started by PlayClickSound.
  s0->playOnAwake = s1->playOnAwake = false;
  auto* sc = player.addComponent<sound::SoundController>();
  sc->audioSources = {s0, s1};
  sc->clickSound = beep(1.0f);
  frames(1);
  EXPECT_EQ(sound::SoundController::Static.get(), sc);

  sc->PlayClickSound();
  frames(1);
  EXPECT_TRUE(s0->isPlaying());
  EXPECT_FALSE(s1->isPlaying());
  sc->PlayClickSound();
  sc->PlayClickSound();  // source 0 still sounding: the third goes to source 1 again, overlapping
  frames(1);
  EXPECT_TRUE(s1->isPlaying());
  // One voice on the first source and two overlapping on the second; isPlaying() alone could not
  // tell two from one.
  EXPECT_EQ(audio.voiceCount(), 3);
}

TEST_F(SoundFixture, TrafficLoopStartsAtOnceAndMusicWaitsForTheDashboard) {
  auto& canvas = e.world().createObject("Canvas");
  auto* ride = canvas.addComponent<sound::GamePlaySoundController>();
  ride->TrafficSourceClip = beep(0.5f);
  ride->BgSourceClip = beep(0.5f);
  ride->hitSourceClip = beep(0.2f);
  frames(60);  // longer than the clip: the loop keeps going
  ASSERT_TRUE(ride->TrafficSource);
  EXPECT_TRUE(ride->TrafficSource->isPlaying());
  EXPECT_TRUE(ride->TrafficSource->loop);
  EXPECT_FALSE(ride->BgSource->isPlaying());
  EXPECT_TRUE(ride->BgSource->loop);
  EXPECT_FALSE(ride->hitSource->loop);
  EXPECT_FALSE(ride->HornSource->isPlaying()) << "a source without a clip stays silent";
  // The test adds no source itself, so all eight come with the component.
  EXPECT_EQ(canvas.getComponents<AudioSource>().size(), 8u);
}

TEST_F(SoundFixture, BackgroundMusicStartsATenthOfASecondIn) {
  auto* bus = e.world().createObject("music").addComponent<sound::BusSoundController>();
  bus->BgSourceClip = beep(2.0f);
  // Three frames are 0.05 s, before the music is due; the six that follow bring it to 0.15 s, just
  // past it.
  frames(3);
  ASSERT_TRUE(bus->BgSource);
  EXPECT_FALSE(bus->BgSource->isPlaying());
  frames(6);
  EXPECT_TRUE(bus->BgSource->isPlaying());
}

}  // namespace
