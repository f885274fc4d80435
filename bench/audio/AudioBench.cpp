// Mixing cost of a busy ride: 32 sources playing at once (traffic, music, dashboard loops,
// overlapping effects), one second of 48 kHz stereo per iteration through OpenAL's loopback.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;

void BM_AudioMix(benchmark::State& state) {
  constexpr int kRate = 48000;
  constexpr int kSources = 32;
  Engine e;
  auto& audio = e.addSystem(
      std::make_unique<AudioSystem>(e, AudioSettings{.output = AudioOutput::Loopback, .sampleRate = kRate}));
  if (audio.output() != AudioOutput::Loopback) {
    state.SkipWithError("no loopback device");
    return;
  }
  std::vector<ClipHandle> clips;
  for (int i = 0; i < kSources; ++i) {
    // Mixed rates and layouts, as real assets are: some need resampling, some are stereo.
    clips.push_back(std::make_shared<const AudioClip>(
        ClipSynth::tone({.frequency = 200.0f + 37.0f * static_cast<float>(i),
                         .seconds = 1.0f,
                         .amplitude = 0.02f,
                         .sampleRate = i % 3 == 0 ? 44100 : kRate,
                         .channels = i % 4 == 0 ? 2 : 1})));
    auto* s = e.world().createObject("source").addComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = clips.back();
    s->loop = true;
    s->mixerGroup = i % 2 ? "Effects" : "Music";
    s->spatialBlend = i % 2 ? 1.0f : 0.0f;
    s->transform().setPosition(Vec3(static_cast<float>(i % 8) - 4.0f, 0.0f, static_cast<float>(i / 8)));
    s->play();
  }
  std::vector<float> second(static_cast<std::size_t>(kRate) * 2);
  for (auto _ : state) {
    audio.renderSamples(second);
    benchmark::DoNotOptimize(second.data());
  }
  state.counters["voices"] = audio.voiceCount();
}
BENCHMARK(BM_AudioMix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
