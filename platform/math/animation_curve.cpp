// Keyframed curve: keys kept sorted by time, cubic Hermite evaluation between neighbours.
#include "platform/math/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/system/exceptions.h"

namespace Engine {
namespace {

// Keeps a curve's keys ordered by time and finds a value by picking the two keys around the
// requested time and blending them. SetKeys sorts and AddKey inserts in place; Evaluate depends on
// that order for its end checks and its binary search. Only times are compared here, so SetKeys
// keeps keys that share a time, in their given order, while AddKey and MoveKey refuse a time
// already taken.
bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& k0, const Keyframe& k1, float time) {
  const float dt = k1.time - k0.time;
  // Tangents are slopes per unit of time; multiplying by dt fits them to s, which runs from 0 to 1
  // across the segment.
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  // An infinite tangent marks a step: hold the left value until the next key.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // The weights for both values and both tangents. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125,
  // so values 0 and 10 with zero tangents give 5.
  const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
  const float h10 = s3 - 2.0F * s2 + s;
  const float h01 = -2.0F * s3 + 3.0F * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(), EarlierThan);
  keys_ = std::move(keys);
}

void AnimationCurve::CheckIndex(int index) const {
  if (index < 0 || index >= length()) {
    throw System::IndexOutOfRangeException("Index " + std::to_string(index) + " is out of range of the curve's keys.");
  }
}

const Keyframe& AnimationCurve::operator[](int index) const {
  CheckIndex(index);
  return keys_[static_cast<std::size_t>(index)];
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

int AnimationCurve::AddKey(const Keyframe& key) {
  // NaN compares false with everything, so it has no place in the sorted order.
  if (std::isnan(key.time)) return -1;
  // Finds the first key not earlier than the new one, the only spot where an equal time can sit.
  // Adding time 2 to keys at 0, 1 and 3 returns index 2.
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  CheckIndex(index);
  // Looks for a clash before erasing, so a move onto another key's time leaves the curve
  // unchanged.
  for (int i = 0; i < length(); ++i) {
    if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) return -1;
  }
  // Removed and inserted again because a new time can change its position: with keys at 0, 1 and
  // 2, moving key 0 to 1.5 returns 1.
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  CheckIndex(index);
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0F;
  // NaN would pass both end checks and make the search return end(), which must not be
  // dereferenced.
  if (std::isnan(time)) return std::numeric_limits<float>::quiet_NaN();
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the one before it is at or before `time`, so the segment has positive length.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  return Hermite(*(next - 1), *next, time);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would make the slope below divide by zero.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
  const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0F, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0F)});
}

// Zero tangents flatten both ends: from (0, 0) to (1, 1), time 0.25 gives about 0.156.
AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

bool operator==(const Keyframe& a, const Keyframe& b) {
  return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) { return a.keys() == b.keys(); }

}  // namespace Engine
