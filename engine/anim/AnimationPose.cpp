/*
 * Collects the weighted clip samples of one frame and writes the blended result to the objects
 * under a root. The calls run in the order begin, then beginLayer, addClip and endLayer for each
 * layer from the bottom up, then apply. A clip's tracks are resolved once to slots, each holding
 * one channel of one target with its rest value, and stay cached until clear. addClip adds samples
 * to the slots, endLayer folds them into each slot's value, and apply writes the touched slots
 * out.
 */
#include "engine/anim/AnimationPose.h"

#include <cmath>

#include "engine/core/ColorTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
namespace {

bool isRotation(AnimatedChannel c) {
  return c == AnimatedChannel::RotationX || c == AnimatedChannel::RotationY ||
         c == AnimatedChannel::RotationZ;
}

// b as seen from a, the short way round: a + deltaAngle(a, b) is b, within 180 degrees of a.
float deltaAngle(float a, float b) {
  // fmod gives a result between -360 and 360 with the sign of b - a, so one correction is enough:
  // from 350 to 10 gives -340, then 20, and the caller gets 370.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float channelOf(const Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }
void setChannel(Color& c, int i, float v) { (i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a) = v; }

}  // namespace

void AnimationPose::bindFloat(std::string property, const Component& owner, std::function<void(float)> set,
                              std::function<float()> get) {
  // Binding a property again replaces its old entry. A slot already made keeps the rest value it
  // read before, until clear.
  std::erase_if(bindings_,
                [&](const FloatBinding& b) { return b.property == property || b.owner.expired(); });
  bindings_.push_back({owner.lifeline(), std::move(property), std::move(set), std::move(get)});
}

const AnimationPose::FloatBinding* AnimationPose::bindingFor(std::string_view property) const {
  for (const auto& b : bindings_) {
    const auto life = b.owner.lock();
    if (b.property == property && life && life->component) return &b;
  }
  return nullptr;
}

// The bindings stay, so components need not bind again; slots are made anew by the next clips,
// with rest values read afresh.
void AnimationPose::clear() {
  targets_.clear();
  slots_.clear();
  slotIndex_.clear();
  clipSlots_.clear();
  layerSlots_.clear();
  frameSlots_.clear();
}

void AnimationPose::begin(Object& root) {
  if (root_ != &root) clear();
  root_ = &root;
  frameSlots_.clear();
  layerSlots_.clear();
}

void AnimationPose::beginLayer() { layerSlots_.clear(); }

int AnimationPose::targetFor(const std::string& path, std::string_view clipName) {
  // Misses are stored too, with an empty object, so a missing child is searched for and logged
  // once per path until clear.
  for (std::size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].path == path) return targets_[i].object ? static_cast<int>(i) : -1;
  Object* o = root_;
  if (!path.empty()) {
    Transform* t = root_->transform().find(path);
    o = t ? &t->object() : nullptr;
    if (!o) Log::warning("Animation \"{}\" on \"{}\": no child \"{}\"", clipName, root_->name(), path);
  }
  targets_.push_back(Target{path, ObjectRef(o)});
  return o ? static_cast<int>(targets_.size() - 1) : -1;
}

float AnimationPose::readRest(const Target& t, AnimatedChannel c, const std::string& property) const {
  const Transform& tr = t.object->transform();
  const int i = static_cast<int>(c);
  switch (c) {
    case AnimatedChannel::PositionX:
    case AnimatedChannel::PositionY:
    case AnimatedChannel::PositionZ:
      return tr.localPosition()[i - static_cast<int>(AnimatedChannel::PositionX)];
    case AnimatedChannel::RotationX:
    case AnimatedChannel::RotationY:
    case AnimatedChannel::RotationZ:
      return tr.localEulerAngles()[i - static_cast<int>(AnimatedChannel::RotationX)];
    case AnimatedChannel::ScaleX:
    case AnimatedChannel::ScaleY:
    case AnimatedChannel::ScaleZ: return tr.localScale()[i - static_cast<int>(AnimatedChannel::ScaleX)];
    case AnimatedChannel::ColorR:
    case AnimatedChannel::ColorG:
    case AnimatedChannel::ColorB:
    case AnimatedChannel::ColorA:
      // The first colour target gives the rest for the whole object, though apply writes to each
      // one.
      for (const auto& comp : t.object->components())
        if (auto* ct = dynamic_cast<const ColorTarget*>(comp.get()))
          return channelOf(ct->getColor(), i - static_cast<int>(AnimatedChannel::ColorR));
      return 1.0f;
    case AnimatedChannel::Float:
      if (const auto* b = bindingFor(property); b && b->get) return b->get();
      return 0.0f;
  }
  return 0.0f;
}

int AnimationPose::newSlot(int target, AnimatedChannel channel, std::string property) {
  // Target, channel and property together name a slot, so clips that drive the same value share
  // one and blend in it.
  std::string key = std::to_string(target) + ':' + std::to_string(static_cast<int>(channel)) + ':' + property;
  if (auto it = slotIndex_.find(key); it != slotIndex_.end()) return it->second;
  Slot s;
  s.target = target;
  s.channel = channel;
  s.property = std::move(property);
  s.rest = readRest(targets_[target], channel, s.property);
  const int index = static_cast<int>(slots_.size());
  slots_.push_back(std::move(s));
  slotIndex_.emplace(std::move(key), index);
  Target& t = targets_[target];
  // The offsets 3, 6 and 9 count on the enum's order, from 0: three axes each of position,
  // rotation and scale, then the colours. Channel 7 goes to scale[1].
  const int c = static_cast<int>(channel);
  if (c <= static_cast<int>(AnimatedChannel::PositionZ))
    t.position[c] = index;
  else if (c <= static_cast<int>(AnimatedChannel::RotationZ))
    t.rotation[c - 3] = index;
  else if (c <= static_cast<int>(AnimatedChannel::ScaleZ))
    t.scale[c - 6] = index;
  else if (c <= static_cast<int>(AnimatedChannel::ColorA))
    t.color[c - 9] = index;
  else
    t.floats.push_back(index);
  return index;
}

int AnimationPose::slotFor(const AnimationTrack& track, std::string_view clipName) {
  const int target = targetFor(track.path, clipName);
  if (target < 0) return -1;
  if (isRotation(track.channel)) {
    // Euler angles are written as a set of three: the axes a clip leaves alone keep their rest.
    for (auto axis : {AnimatedChannel::RotationX, AnimatedChannel::RotationY, AnimatedChannel::RotationZ})
      newSlot(target, axis, {});
  }
  return newSlot(target, track.channel,
                 track.channel == AnimatedChannel::Float ? track.property : std::string());
}

// One entry per track, in track order, with -1 for a track without a target. addClip reads both
// lists by the same index, so a clip must keep its address and its tracks while it is cached.
const std::vector<int>& AnimationPose::slotsOf(const AnimationClip& clip) {
  auto it = clipSlots_.find(&clip);
  if (it != clipSlots_.end()) return it->second;
  std::vector<int> slots;
  for (const auto& track : clip.tracks) slots.push_back(slotFor(track, clip.name));
  return clipSlots_.emplace(&clip, std::move(slots)).first->second;
}

void AnimationPose::addClip(const AnimationClip& clip, float clipTime, float weight) {
  if (!root_ || weight <= 0.0f) return;
  const auto& slots = slotsOf(clip);
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const int index = slots[i];
    if (index < 0) continue;
    Slot& s = slots_[index];
    float v = clip.tracks[i].curve.evaluate(clipTime);
    // Angles are first moved to within 180 degrees of the base, so blending takes the short way:
    // base 350 and a curve value of 10 give 370, and at half weight 360 rather than 180.
    if (isRotation(s.channel)) {
      const float base = s.touched ? s.value : s.rest;
      v = base + deltaAngle(base, v);
    }
    if (!s.inLayer) {
      s.inLayer = true;
      s.layerSum = 0.0f;
      s.layerWeight = 0.0f;
      layerSlots_.push_back(index);
    }
    s.layerSum += v * weight;
    s.layerWeight += weight;
  }
}

void AnimationPose::endLayer(float layerWeight) {
  for (int index : layerSlots_) {
    Slot& s = slots_[index];
    // Cleared even when the layer counts for nothing, or the next layer's addClip would skip its
    // reset and add to stale sums.
    s.inLayer = false;
    if (layerWeight <= 0.0f) continue;
    const float base = s.touched ? s.value : s.rest;
    // Weights short of 1 are filled up with the base: a sample of 8 at weight 0.25 over a base of
    // 4 gives 2 + 3 = 5. From 1 upwards the sum is averaged instead.
    const float layerValue =
        s.layerWeight >= 1.0f ? s.layerSum / s.layerWeight : s.layerSum + (1.0f - s.layerWeight) * base;
    s.value = base + (layerValue - base) * std::min(layerWeight, 1.0f);
    if (!s.touched) {
      s.touched = true;
      frameSlots_.push_back(index);
    }
  }
  layerSlots_.clear();
}

void AnimationPose::apply() {
  for (int index : frameSlots_) targets_[slots_[index].target].dirty = true;
  // A missing or untouched slot yields the current value, so a position or scale axis no clip
  // drives keeps what the game set.
  auto value = [&](int index, float current) {
    return index >= 0 && slots_[index].touched ? slots_[index].value : current;
  };
  for (auto& t : targets_) {
    if (!t.dirty) continue;
    t.dirty = false;
    Object* o = t.object.get();
    if (!o) continue;  // destroyed since
    Transform& tr = o->transform();
    auto anyTouched = [&](const int* idx, int n) {
      for (int i = 0; i < n; ++i)
        if (idx[i] >= 0 && slots_[idx[i]].touched) return true;
      return false;
    };
    if (anyTouched(t.position, 3)) {
      Vec3 p = tr.localPosition();
      for (int a = 0; a < 3; ++a) p[a] = value(t.position[a], p[a]);
      tr.setLocalPosition(p);
    }
    if (anyTouched(t.rotation, 3)) {
      Vec3 e;
      // slotFor makes all three rotation slots together, so these indices are valid once one is
      // touched. An undriven axis gets its rest, not the current angle.
      for (int a = 0; a < 3; ++a) e[a] = value(t.rotation[a], slots_[t.rotation[a]].rest);
      tr.setLocalEulerAngles(e);
    }
    if (anyTouched(t.scale, 3)) {
      Vec3 s = tr.localScale();
      for (int a = 0; a < 3; ++a) s[a] = value(t.scale[a], s[a]);
      tr.setLocalScale(s);
    }
    if (anyTouched(t.color, 4)) {
      for (const auto& comp : o->components()) {
        auto* ct = dynamic_cast<ColorTarget*>(comp.get());
        if (!ct || comp->isDestroyed()) continue;
        Color c = ct->getColor();
        for (int i = 0; i < 4; ++i) setChannel(c, i, value(t.color[i], channelOf(c, i)));
        ct->setColor(c);
      }
    }
    for (int index : t.floats) {
      if (!slots_[index].touched) continue;
      // Looked up at each write, so a value whose owner has ended is dropped.
      if (const auto* b = bindingFor(slots_[index].property)) b->set(slots_[index].value);
    }
  }
  // The next frame then starts from the rest value again; a flag left set would make it build on
  // this frame's result.
  for (int index : frameSlots_) slots_[index].touched = false;
  frameSlots_.clear();
}

}  // namespace engine
