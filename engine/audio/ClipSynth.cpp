/*
 * Generates sound clips from numeric shapes and turns finished clips into WAV bytes. Tone, noise
 * and silence each pass a per-frame signal function to synthesise, which alone handles length,
 * fade, scaling and the copy to both channels. The signal is called once per frame in rising
 * order, and noise relies on that because its generator state moves on at each call. encodeWav
 * stands apart and builds its bytes with the small put helpers.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace engine {
namespace {

// Fills a clip frame by frame from `signal` (-1..1) with the amplitude and the fade applied.
AudioClip synthesise(std::string name, float seconds, float amplitude, float fadeSeconds, int sampleRate,
                     int channels, const std::function<float(int)>& signal) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = std::max(1, sampleRate);
  clip.channels = std::clamp(channels, 1, 2);
  // A negative length or one that rounds to nothing gives a clip with no frames; 0.5 s at 44100
  // gives 22050.
  const int frames = std::max(0, static_cast<int>(std::lround(std::max(0.0f, seconds) * clip.sampleRate)));
  // Capped at half the clip so that fade-in and fade-out never overlap; 0.005 s at 44100 truncates
  // to 220 frames.
  const int fade = std::min(frames / 2, static_cast<int>(std::max(0.0f, fadeSeconds) * clip.sampleRate));
  const float peak = std::clamp(amplitude, 0.0f, 1.0f) * 32767.0f;
  clip.samples.resize(static_cast<std::size_t>(frames) * clip.channels);
  for (int i = 0; i < frames; ++i) {
    float envelope = 1.0f;
    if (fade > 0) {
      // Distance to the nearer end, so the first and last frames are exactly 0. With a fade of
      // 220, frame 110 plays at half level and frame 220 at full.
      const int edge = std::min(i, frames - 1 - i);
      if (edge < fade) envelope = static_cast<float>(edge) / static_cast<float>(fade);
    }
    // Clamping before scaling keeps the result within ±32767, so the narrowing cast cannot
    // overflow.
    const auto v =
        static_cast<std::int16_t>(std::lround(std::clamp(signal(i), -1.0f, 1.0f) * peak * envelope));
    for (int c = 0; c < clip.channels; ++c) clip.samples[static_cast<std::size_t>(i) * clip.channels + c] = v;
  }
  return clip;
}

// Low byte first, as RIFF requires, whatever the byte order of the machine.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

AudioClip ClipSynth::tone(const ToneShape& shape) {
  // The same lower bound as in synthesise, so phase and clip length use one rate and the division
  // is never by zero.
  const double rate = std::max(1, shape.sampleRate);
  const double f = shape.frequency;
  return synthesise(shape.name, shape.seconds, shape.amplitude, shape.fadeSeconds, shape.sampleRate,
                    shape.channels, [&](int i) {
                      const double phase = std::fmod(f * i / rate, 1.0);  // 0..1 of one period
                      switch (shape.waveform) {
                        case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
                        // Phase 0 gives -1, 0.5 gives 1, and the value falls back towards -1 as
                        // the period ends.
                        case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
                        case Waveform::Sawtooth: return static_cast<float>(2.0 * phase - 1.0);
                        case Waveform::Sine: break;
                      }
                      return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
                    });
}

AudioClip ClipSynth::noise(const NoiseShape& shape) {
  // Xorshift never leaves a state of 0, so seed 0 is replaced by 1 and gives the same clip as seed
  // 1.
  std::uint32_t state = shape.seed ? shape.seed : 1u;  // xorshift32: small, fixed, the same everywhere
  return synthesise(shape.name, shape.seconds, shape.amplitude, shape.fadeSeconds, shape.sampleRate,
                    shape.channels, [&](int) {
                      state ^= state << 13;
                      state ^= state >> 17;
                      state ^= state << 5;
                      return static_cast<float>(state) / 2147483648.0f - 1.0f;
                    });
}

AudioClip ClipSynth::silence(float seconds, int sampleRate, int channels, std::string name) {
  return synthesise(std::move(name), seconds, 0.0f, 0.0f, sampleRate, channels, [](int) { return 0.0f; });
}

std::vector<std::uint8_t> ClipSynth::encodeWav(const AudioClip& clip) {
  const auto channels = static_cast<std::uint16_t>(clip.channels);
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
  // then the samples. Samples are two bytes each, so no padding byte is needed.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, static_cast<std::uint32_t>(clip.sampleRate));
  // Bytes per second: 44100 Hz stereo gives 176400.
  put32(out, static_cast<std::uint32_t>(clip.sampleRate) * channels * 2u);
  put16(out, static_cast<std::uint16_t>(channels * 2u));
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : clip.samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace engine
