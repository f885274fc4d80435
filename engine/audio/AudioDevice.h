#pragma once
// The OpenAL output the audio system mixes into: the machine's sound device, the loopback
// device (headless runs and tests: samples are mixed only when asked for, into a buffer, the
// same every run), or nothing (no device: the game runs silently after one warning).

#include <memory>
#include <span>

namespace engine {

enum class AudioOutput {
  Device,    // the machine's default sound device
  Loopback,  // mixed on request into memory: stereo 32-bit float
  Silent,    // no output; sources still keep time, so the game's logic is unchanged
};

class AudioDevice {
 public:
  // Opens the wanted output; a device that cannot be opened gives a Silent one (warning logged).
  AudioDevice(AudioOutput wanted, int sampleRate);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  AudioOutput output() const { return output_; }
  int sampleRate() const { return sampleRate_; }
  // Makes this device's context the one OpenAL calls go to (several engines may live in a test).
  void makeCurrent() const;
  // Loopback only: mixes the next out.size() / 2 frames, left and right interleaved.
  bool render(std::span<float> out) const;

 private:
  struct State;
  bool openDevice();
  bool openLoopback();

  std::unique_ptr<State> state_;
  AudioOutput output_ = AudioOutput::Silent;
  int sampleRate_ = 48000;
};

}  // namespace engine
