/*
 * Plays the clips of audio sources through OpenAL, or only keeps their time when there is no
 * output. Each sound is a voice tied weakly to its AudioSource; startVoice gives it an OpenAL
 * source and a buffer shared by all voices of the same clip. syncVoices, run by render and
 * renderSamples, ends finished or ownerless voices, applies the current fields to the others,
 * frees unused buffers and places the listener. Ended voices return their OpenAL sources to a pool
 * for the next sound.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 10.0f;
constexpr float kMaxGain = 10.0f;  // +20 dB, the mixer's ceiling

// The game is left-handed (z forward), OpenAL right-handed (-z forward).
Vec3 toAl(const Vec3& v) { return {v.x, v.y, -v.z}; }

float pitchOf(const AudioSource& s) {
  // The lower bound also keeps the divisions by pitch in silent timing away from zero.
  return std::isfinite(s.pitch) ? std::clamp(s.pitch, kMinPitch, kMaxPitch) : 1.0f;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioSettings settings)
    : engine_(engine),
      settings_(settings),
      device_(std::make_unique<AudioDevice>(settings.output, settings.sampleRate)) {}

AudioSystem& AudioSystem::install(Engine& engine, AudioSettings settings) {
  // A system that is already installed wins, and the settings passed here are then ignored.
  if (auto* s = engine.system<AudioSystem>()) return *s;
  return engine.addSystem(std::make_unique<AudioSystem>(engine, settings));
}

AudioSystem::~AudioSystem() {
  device_->makeCurrent();
  // Releasing the voices first detaches their buffers and puts their OpenAL sources in the pool,
  // so the loops below can delete both. OpenAL refuses to delete a buffer that is still attached.
  for (auto& v : voices_) releaseVoice(v);
  voices_.clear();
  if (output() != AudioOutput::Silent) {
    for (unsigned s : freeSources_) alDeleteSources(1, &s);
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.alBuffer);
  }
}

double AudioSystem::now() const { return engine_.time().unscaledTime; }

std::vector<float> AudioSystem::renderSamples(int frames) {
  if (output() != AudioOutput::Loopback || frames <= 0) return {};
  // Two floats per frame, left and right.
  std::vector<float> out(static_cast<std::size_t>(frames) * 2);
  renderSamples(out);
  return out;
}

bool AudioSystem::renderSamples(std::span<float> out) {
  if (output() != AudioOutput::Loopback) return false;
  // Syncing first lets the mixed samples reflect the fields and positions as they are now.
  syncVoices();
  return device_->render(out);
}

void AudioSystem::render() { syncVoices(); }

void AudioSystem::play(AudioSource& source) {
  if (!source.clip) return;  // a source without a clip stays silent
  // The source's clip restarts; its one-shots go on.
  const auto* life = source.lifeline().get();
  for (auto& v : voices_)
    if (!v.oneShot && v.owner.lock().get() == life) releaseVoice(v);
  // Erasing before startVoice frees the slot, so a restart at the voice limit isn't refused on
  // account of the voice it replaces.
  std::erase_if(voices_, [](const Voice& v) { return v.owner.expired(); });
  startVoice(source, source.clip, false, 1.0f);
}

void AudioSystem::playOneShot(AudioSource& source, ClipHandle clip, float volumeScale) {
  if (!clip) return;
  // A volume scale that is not finite counts as 1 and a negative one as 0. There is no upper bound
  // here because applySource caps the final gain.
  startVoice(source, std::move(clip), true, std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f);
}

void AudioSystem::stop(const AudioSource& source) {
  const auto* life = source.lifeline().get();
  for (auto& v : voices_)
    if (v.owner.lock().get() == life) releaseVoice(v);
  std::erase_if(voices_, [](const Voice& v) { return v.owner.expired(); });
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
  const auto* life = source.lifeline().get();
  device_->makeCurrent();
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.owner.lock().get() == life && voiceSounding(v); });
}

bool AudioSystem::startVoice(AudioSource& source, ClipHandle clip, bool oneShot, float volumeScale) {
  // Voices that have ended still count until the next sync removes them. The warning flag is
  // shared with the OpenAL failure below, so only the first of either is logged.
  if (static_cast<int>(voices_.size()) >= settings_.maxVoices) {
    if (!warnedFull_) Log::warning("Too many sounds at once ({}): new ones are dropped", settings_.maxVoices);
    warnedFull_ = true;
    return false;
  }
  Voice v{source.lifeline(), std::move(clip), 0, oneShot, volumeScale, 0.0};
  if (output() == AudioOutput::Silent) {
    // No mixing, but the clip keeps time so the game sees it play and end as it would.
    const bool loops = !oneShot && source.loop;
    // A 3 second clip at pitch 2 ends 1.5 seconds from now; a loop never ends by itself.
    v.silentEnd = loops ? std::numeric_limits<double>::infinity()
                        : now() + static_cast<double>(v.clip->length()) / pitchOf(source);
    voices_.push_back(std::move(v));
    return true;
  }
  device_->makeCurrent();
  // The buffer comes before the OpenAL source, so a clip that cannot play takes nothing from the
  // pool.
  const unsigned buffer = bufferFor(v.clip);
  if (buffer == 0) return false;
  if (!freeSources_.empty()) {
    v.alSource = freeSources_.back();
    freeSources_.pop_back();
  } else {
    // Clears any older error, so the check below sees only this call's result.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || s == 0) {
      if (!warnedFull_)
        Log::warning("OpenAL has no more voices ({} in use): new sounds are dropped", voices_.size());
      warnedFull_ = true;
      return false;
    }
    // OpenAL's default maximum gain is 1, which would cut off the mixer's boost above 0 dB.
    // Sources from the pool already have this set.
    alSourcef(s, AL_MAX_GAIN, kMaxGain);
    v.alSource = s;
    ++createdSources_;
  }
  alSourcei(v.alSource, AL_BUFFER, static_cast<ALint>(buffer));
  // Set before playing, so the first samples already have the right volume, pitch and place.
  applySource(v, source);
  alSourcePlay(v.alSource);
  voices_.push_back(std::move(v));
  return true;
}

void AudioSystem::applySource(const Voice& v, const AudioSource& s) const {
  const float volume = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
  // For example, volume 0.5 through a group at -20 dB gives 0.5 × 0.1 = 0.05.
  const float gain =
      s.mute ? 0.0f
             : volume * v.volumeScale *
                   mixer_.gainOf(s.mixerGroup.empty() ? AudioMixer::kMaster : std::string_view(s.mixerGroup));
  if (v.alSource == 0) return;
  // Nested groups can multiply past the ceiling: two at +20 dB make 100, which is cut to 10 here.
  alSourcef(v.alSource, AL_GAIN, std::min(gain, kMaxGain));
  alSourcef(v.alSource, AL_PITCH, pitchOf(s));
  alSourcei(v.alSource, AL_LOOPING, (!v.oneShot && s.loop) ? AL_TRUE : AL_FALSE);
  // Works as a switch: 0.1 places the sound as fully as 1 does.
  if (s.spatialBlend > 0.0f) {
    const Vec3 p = toAl(s.transform().position());
    alSourcei(v.alSource, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v.alSource, AL_POSITION, p.x, p.y, p.z);
    alSourcef(v.alSource, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
  } else {
    // Positioned relative to the listener and at its very place, the sound does not fade with
    // distance.
    alSourcei(v.alSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.alSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
}

bool AudioSystem::voiceSounding(const Voice& v) const {
  if (v.alSource == 0) return now() < v.silentEnd;
  ALint state = AL_STOPPED;
  alGetSourcei(v.alSource, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// Leaves the voice in the list, because callers are looping over it; they erase the voices with an
// expired owner afterwards. The buffer is detached so that it can be deleted later.
void AudioSystem::releaseVoice(Voice& v) {
  if (v.alSource != 0) {
    alSourceStop(v.alSource);
    alSourcei(v.alSource, AL_BUFFER, 0);
    freeSources_.push_back(v.alSource);
    v.alSource = 0;
  }
  v.owner.reset();  // marks the voice for removal
  v.clip.reset();
}

void AudioSystem::syncVoices() {
  device_->makeCurrent();
  for (auto& v : voices_) {
    const auto life = v.owner.lock();
    // The cast holds because voices are created only with the lifeline of an AudioSource.
    auto* source = life ? static_cast<AudioSource*>(life->component) : nullptr;
    if (!source || !voiceSounding(v)) {
      releaseVoice(v);
      continue;
    }
    if (v.alSource == 0 && !v.oneShot) {
      // Silent output: a loop switched on keeps going; switched off, it ends after one more pass.
      const bool endless = std::isinf(v.silentEnd);
      if (source->loop && !endless) v.silentEnd = std::numeric_limits<double>::infinity();
      if (!source->loop && endless)
        v.silentEnd = now() + static_cast<double>(v.clip->length()) / pitchOf(*source);
    }
    applySource(v, *source);
  }
  std::erase_if(voices_, [](const Voice& v) { return v.owner.expired(); });

  // Clips nobody holds any more give their buffers back.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    // The cache holds clips weakly while voices hold them strongly, so an expired clip has no
    // voice left using its buffer. This has to come after the release loop, which drops those
    // holds.
    if (it->second.clip.expired()) {
      if (output() != AudioOutput::Silent) alDeleteBuffers(1, &it->second.alBuffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
  syncListener();
}

void AudioSystem::syncListener() const {
  if (output() == AudioOutput::Silent) return;
  const AudioListener* listener = nullptr;
  // With several listeners, the first active one in order of registration is heard from.
  for (const auto& w : listeners_) {
    const auto life = w.lock();
    if (life && life->component && life->component->isActiveAndEnabled()) {
      listener = static_cast<const AudioListener*>(life->component);
      break;
    }
  }
  Vec3 position(0.0f), forward = axis::forward, up = axis::up;
  if (listener) {
    position = listener->transform().position();
    forward = listener->transform().forward();
    up = listener->transform().up();
  }
  const Vec3 p = toAl(position), f = toAl(forward), u = toAl(up);
  // OpenAL expects the forward vector followed by the up vector.
  const float orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
  // A game the player switched away from is silent until they come back.
  alListenerf(AL_GAIN, engine_.input().focused() ? 1.0f : 0.0f);
}

// Finds or creates the OpenAL buffer of a clip, and returns 0 when it cannot. The key is the
// clip's address, which a new clip may reuse after an old one is freed; the weak handle tells the
// two apart.
unsigned AudioSystem::bufferFor(const ClipHandle& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) {
    if (!it->second.clip.expired()) return it->second.alBuffer;
    alDeleteBuffers(1, &it->second.alBuffer);  // an earlier clip at the same address
    buffers_.erase(it);
  }
  if (clip->samples.empty() || (clip->channels != 1 && clip->channels != 2) || clip->sampleRate <= 0) {
    Log::error("Sound clip \"{}\" has no playable samples", clip->name);
    return 0;
  }
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
               static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
  // Covers both creating and filling the buffer. A failed clip is not cached, so each attempt to
  // play it tries again and logs again.
  if (alGetError() != AL_NO_ERROR) {
    Log::error("Sound clip \"{}\" could not be handed to OpenAL", clip->name);
    alDeleteBuffers(1, &b);
    return 0;
  }
  buffers_[clip.get()] = Buffer{clip, b};
  return b;
}

void AudioSystem::addListener(AudioListener& listener) { listeners_.push_back(listener.lifeline()); }

void AudioSystem::removeListener(const AudioListener& listener) {
  std::erase_if(listeners_, [&](const std::weak_ptr<Lifeline>& w) {
    const auto life = w.lock();
    // Drops listeners that have died along with the one asked for.
    return !life || life.get() == listener.lifeline().get();
  });
}

}  // namespace engine
