/*
 * Keeps a tree of volume groups and works out how loud a sound played through one of them is.
 * Groups and parameters refer to each other by index into the group list, which only grows, so an
 * index stays valid. setFloat stores decibels through a parameter, and gainOf reads them back
 * while walking from a group up to the root.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer() {
  // The root must come first: gainOf falls back to index 0, and the parent of -1 ends its walk. It
  // is pushed directly because addGroup needs a parent that exists.
  groups_.push_back({std::string(kMaster), -1, 0.0f});
  addGroup("Music");
  addGroup("Effects");
  exposeVolume("MusicVolume", "Music");
  exposeVolume("EffectsVolume", "Effects");
}

int AudioMixer::indexOf(std::string_view group) const {
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == group) return static_cast<int>(i);
  return -1;
}

bool AudioMixer::addGroup(std::string name, std::string_view parent) {
  // The parent has to exist already, so its index is lower than the new group's and the tree
  // cannot contain a loop.
  const int p = indexOf(parent);
  if (p < 0 || indexOf(name) >= 0) {
    Log::error("Audio mixer: cannot add group \"{}\" under \"{}\"", name, parent);
    return false;
  }
  groups_.push_back({std::move(name), p, 0.0f});
  return true;
}

bool AudioMixer::hasGroup(std::string_view name) const { return indexOf(name) >= 0; }

bool AudioMixer::exposeVolume(std::string parameter, std::string_view group) {
  const int g = indexOf(group);
  if (g < 0) {
    Log::error("Audio mixer: cannot expose \"{}\": no group \"{}\"", parameter, group);
    return false;
  }
  // Exposing a name again points it at the new group instead of adding a second entry.
  for (auto& p : parameters_)
    if (p.name == parameter) return p.group = g, true;
  parameters_.push_back({std::move(parameter), g});
  return true;
}

bool AudioMixer::setFloat(std::string_view parameter, float decibels) {
  for (const auto& p : parameters_) {
    if (p.name != parameter) continue;
    if (!std::isfinite(decibels)) {
      Log::warning("Audio mixer: \"{}\" cannot be set to {}", parameter, decibels);
      return false;
    }
    // Only the top is capped; a value below -80 is stored as given and plays as silence.
    groups_[p.group].decibels = std::min(decibels, kMaxDecibels);
    return true;
  }
  Log::warning("Audio mixer: no exposed parameter \"{}\"", parameter);
  return false;
}

std::optional<float> AudioMixer::getFloat(std::string_view parameter) const {
  for (const auto& p : parameters_)
    if (p.name == parameter) return groups_[p.group].decibels;
  return std::nullopt;
}

float AudioMixer::gainOf(std::string_view group) const {
  int g = indexOf(group);
  if (g < 0) g = 0;
  float gain = 1.0f;
  for (; g >= 0; g = groups_[g].parent) {
    if (groups_[g].muted) return 0.0f;
    // Gains multiply up the tree: -20 dB under a parent at -20 dB gives 0.1 × 0.1 = 0.01.
    gain *= decibelsToGain(groups_[g].decibels);
  }
  return gain;
}

bool AudioMixer::setMuted(std::string_view group, bool muted) {
  const int g = indexOf(group);
  if (g < 0) {
    Log::warning("The mixer has no group \"{}\" to mute", group);
    return false;
  }
  groups_[g].muted = muted;
  return true;
}

bool AudioMixer::isMuted(std::string_view group) const {
  const int g = indexOf(group);
  // Tells the group's own flag only; a group silenced by a muted parent still answers false.
  return g >= 0 && groups_[g].muted;
}

float AudioMixer::decibelsToGain(float decibels) {
  // The formula would still give 0.0001 at -80 dB, so silence is made exact here.
  if (decibels <= kSilentDecibels) return 0.0f;
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

}  // namespace engine
