#pragma once
// What the clips of one animated object do to it this frame. Layers of clips are added with
// weights, then the pose is written to the object's transforms, colour targets and bound values.
//
// Each value a clip drives blends from what the layers below made of it, or from its rest
// value (what it was when a clip first drove it), so a half-weighted layer settles halfway
// instead of creeping. Values no clip drives this frame are left to the game.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {

class Component;
class Object;

class AnimationPose {
 public:
  // A value a component lets clips drive (AnimatedChannel::Float tracks with this property
  // name). `get` gives its rest value; without it the rest value is 0. The binding ends with `owner`.
  void bindFloat(std::string property, const Component& owner, std::function<void(float)> set,
                 std::function<float()> get = {});

  void begin(Object& root);
  void beginLayer();
  // `clip` at `clipTime` seconds, with `weight` of this layer (cross-fades and blends add up to 1).
  void addClip(const AnimationClip& clip, float clipTime, float weight);
  void endLayer(float layerWeight);
  void apply();

  // Forget every target found so far (the object's clips or controller changed).
  void clear();

 private:
  struct FloatBinding {
    std::weak_ptr<Lifeline> owner;
    std::string property;
    std::function<void(float)> set;
    std::function<float()> get;
  };
  struct Target {
    std::string path;
    ObjectRef object;
    int position[3] = {-1, -1, -1};
    int rotation[3] = {-1, -1, -1};
    int scale[3] = {-1, -1, -1};
    int color[4] = {-1, -1, -1, -1};
    std::vector<int> floats;
    bool dirty = false;
  };
  struct Slot {
    int target = -1;
    AnimatedChannel channel = AnimatedChannel::PositionX;
    std::string property;
    float rest = 0.0f;
    float value = 0.0f;     // the pose so far this frame
    float layerSum = 0.0f;  // weighted sum of this layer's clips
    float layerWeight = 0.0f;
    bool touched = false;
    bool inLayer = false;
  };

  const std::vector<int>& slotsOf(const AnimationClip& clip);
  int slotFor(const AnimationTrack& track, std::string_view clipName);
  int targetFor(const std::string& path, std::string_view clipName);
  int newSlot(int target, AnimatedChannel channel, std::string property);
  float readRest(const Target& t, AnimatedChannel channel, const std::string& property) const;
  const FloatBinding* bindingFor(std::string_view property) const;

  Object* root_ = nullptr;
  std::vector<Target> targets_;
  std::vector<Slot> slots_;
  std::unordered_map<std::string, int> slotIndex_;
  std::unordered_map<const AnimationClip*, std::vector<int>> clipSlots_;
  std::vector<int> layerSlots_;
  std::vector<int> frameSlots_;
  std::vector<FloatBinding> bindings_;
};

}  // namespace engine
