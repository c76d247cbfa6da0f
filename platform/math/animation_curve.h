// Keyframed float curve: cubic Hermite between keys, held at the end values outside them.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

namespace Engine {

struct Keyframe {
  float time = 0.0F;
  float value = 0.0F;
  // Slopes (value per time) arriving at and leaving the key; an infinite out-tangent holds the value (a step).
  float inTangent = 0.0F;
  float outTangent = 0.0F;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);
  AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  // Key by index; out of range raises IndexOutOfRangeException.
  const Keyframe& operator[](int index) const;

  // Adds a key with zero tangents; returns its index, or -1 when a key already sits at that time.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces key `index` (it may move in time); returns its new index, or -1 when another key holds that time.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void ClearKeys() { keys_.clear(); }

  // Value at `time`: 0 without keys; the first or last value outside the keys; Hermite in between.
  float Evaluate(float time) const;

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  void CheckIndex(int index) const;
  std::vector<Keyframe> keys_;
};

bool operator==(const Keyframe& a, const Keyframe& b);
bool operator==(const AnimationCurve& a, const AnimationCurve& b);

}  // namespace Engine
