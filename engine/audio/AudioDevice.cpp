#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>

#if defined(GAME_HAVE_ALSA)
#include <cstdarg>  // alsa/error.h needs va_list first

#include <alsa/error.h>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

#if defined(GAME_HAVE_ALSA)
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// While OpenAL looks for a sound device on a machine that has none, it and ALSA (which it
// tries last) write pages of their own errors; the one warning of openDevice says what
// matters. A developer's own ALSOFT_LOGLEVEL is kept. ALSA's messages are quiet only during
// the search.
class QuietDeviceSearch {
 public:
  QuietDeviceSearch() {
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);  // read by OpenAL Soft at its first call
#if defined(GAME_HAVE_ALSA)
    snd_lib_error_set_handler(&ignoreAlsaMessage);
#endif
  }
  ~QuietDeviceSearch() {
#if defined(GAME_HAVE_ALSA)
    snd_lib_error_set_handler(nullptr);
#endif
  }
  QuietDeviceSearch(const QuietDeviceSearch&) = delete;
  QuietDeviceSearch& operator=(const QuietDeviceSearch&) = delete;
};

}  // namespace

struct AudioDevice::State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
};

AudioDevice::AudioDevice(AudioOutput wanted, int sampleRate)
    : state_(std::make_unique<State>()), sampleRate_(sampleRate > 0 ? sampleRate : 48000) {
  bool ok = true;
  if (wanted == AudioOutput::Device) ok = openDevice();
  if (wanted == AudioOutput::Loopback) ok = openLoopback();
  output_ = (wanted != AudioOutput::Silent && ok) ? wanted : AudioOutput::Silent;
  if (output_ != AudioOutput::Silent) {
    // Sounds placed in the world fade with distance beyond their reference distance.
    makeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  }
}

AudioDevice::~AudioDevice() {
  if (state_->context) {
    if (alcGetCurrentContext() == state_->context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(state_->context);
  }
  if (state_->device) alcCloseDevice(state_->device);
}

bool AudioDevice::openDevice() {
  {
    const QuietDeviceSearch quiet;
    state_->device = alcOpenDevice(nullptr);
  }
  if (!state_->device) {
    Log::warning("No sound device could be opened: the game runs without sound");
    return false;
  }
  state_->context = alcCreateContext(state_->device, nullptr);
  if (!state_->context) {
    Log::warning("The sound device would not start: the game runs without sound");
    alcCloseDevice(state_->device);
    state_->device = nullptr;
    return false;
  }
  ALCint rate = 0;
  alcGetIntegerv(state_->device, ALC_FREQUENCY, 1, &rate);
  if (rate > 0) sampleRate_ = rate;
  return true;
}

bool AudioDevice::openLoopback() {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::warning("OpenAL has no loopback device: sound is not mixed");
    return false;
  }
  auto openFn =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supportedFn = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  state_->renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!openFn || !supportedFn || !state_->renderSamples) {
    Log::warning("OpenAL's loopback functions are missing: sound is not mixed");
    return false;
  }
  state_->device = openFn(nullptr);
  if (!state_->device || !supportedFn(state_->device, sampleRate_, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    Log::warning("OpenAL's loopback device cannot mix stereo float at {} Hz: sound is not mixed",
                 sampleRate_);
    if (state_->device) alcCloseDevice(state_->device);
    state_->device = nullptr;
    return false;
  }
  // Float output is not dithered; no HRTF or limiter, so a level measured is the level mixed.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate_,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE,
                               0};
  state_->context = alcCreateContext(state_->device, attributes);
  if (!state_->context) {
    Log::warning("OpenAL's loopback device would not start: sound is not mixed");
    alcCloseDevice(state_->device);
    state_->device = nullptr;
    return false;
  }
  return true;
}

void AudioDevice::makeCurrent() const {
  if (state_->context && alcGetCurrentContext() != state_->context) alcMakeContextCurrent(state_->context);
}

bool AudioDevice::render(std::span<float> out) const {
  if (output_ != AudioOutput::Loopback) return false;
  makeCurrent();
  state_->renderSamples(state_->device, out.data(), static_cast<ALCsizei>(out.size() / 2));
  return true;
}

}  // namespace engine
