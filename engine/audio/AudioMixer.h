#pragma once
// The mixer: named groups that sources play through, each with a volume in decibels, groups
// nested under "Master". Volumes the menus change are exposed as named parameters: the game's
// mixer has "Music" and "Effects" under "Master", with "MusicVolume" and "EffectsVolume".
//
// Decibels as sliders use them: 0 dB leaves the sound as it is, -6 dB is about half, -80 dB
// and below is silence; at most +20 dB.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
 public:
  static constexpr float kSilentDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;
  static constexpr std::string_view kMaster = "Master";

  // "Master", "Music" and "Effects", with "MusicVolume" and "EffectsVolume" exposed.
  AudioMixer();

  // A group under `parent` (logged and refused when the name is taken or the parent is unknown).
  bool addGroup(std::string name, std::string_view parent = kMaster);
  bool hasGroup(std::string_view name) const;
  // Makes the volume of `group` reachable as the parameter `parameter`.
  bool exposeVolume(std::string parameter, std::string_view group);

  // Exposed parameters, in decibels. An unknown name or a value that is not a number is logged
  // and changes nothing.
  bool setFloat(std::string_view parameter, float decibels);
  std::optional<float> getFloat(std::string_view parameter) const;

  // A muted group is silent, with every group under it, whatever its volume; the volume is
  // kept for when it is heard again. An unknown group is logged and changes nothing.
  bool setMuted(std::string_view group, bool muted);
  bool isMuted(std::string_view group) const;

  // The linear gain of `group` with every group above it (1 = unchanged, 0 when it or a group
  // above it is muted). An unknown group plays as "Master".
  float gainOf(std::string_view group) const;

  static float decibelsToGain(float decibels);

 private:
  struct Group {
    std::string name;
    int parent = -1;
    float decibels = 0.0f;
    bool muted = false;
  };
  struct Parameter {
    std::string name;
    int group = 0;
  };
  int indexOf(std::string_view group) const;

  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
