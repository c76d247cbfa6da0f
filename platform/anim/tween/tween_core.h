// Internal to the tweening package: the record behind every handle and the manager's entry points used by the
// value, transform and sequence builders.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/tween/tween.h"
#include "platform/anim/tween/tweeners.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/math/quaternion.h"

namespace Tweening::Detail {

enum class Kind : std::uint8_t { Value, Transform, Sequence };
enum class State : std::uint8_t { Free, Alive, Dead };

// What a transform tween drives.
enum class TransformOp : std::uint8_t {
  Position, PositionX, PositionY, PositionZ,
  LocalPosition, LocalPositionX, LocalPositionY, LocalPositionZ,
  Scale, ScaleX, ScaleY, ScaleZ,
  Rotation, LocalRotation, RotationRaw, LocalRotationRaw, LookAt,
  Path, LocalPath,
  ShakePosition, ShakeRotation, ShakeScale,
};

struct SequenceItem {
  float at = 0.0f;
  std::uint32_t child = 0;  // core index of a step; 0 for a callback
  TweenCallback callback;
  bool fired = false;
};

struct Core {
  std::uint32_t generation = 1;
  State state = State::Free;
  Kind kind = Kind::Value;
  TransformOp op = TransformOp::Position;
  Ease ease = Ease::Unset;
  LoopType loopType = LoopType::Restart;
  bool playing = true;
  bool started = false;
  bool completed = false;
  bool sequenced = false;
  bool ignoreTimeScale = false;
  bool speedBased = false;
  bool relative = false;
  bool hasTarget = false;
  bool fadeOut = true;
  int loops = 1;
  int completedLoops = 0;
  int components = 0;
  int vibrato = 10;
  float delay = 0.0f;
  float delayLeft = 0.0f;
  float duration = 0.0f;
  float randomness = 90.0f;
  double elapsed = 0.0;
  float start[4] = {0, 0, 0, 0};
  float end[4] = {0, 0, 0, 0};
  float change[4] = {0, 0, 0, 0};
  Engine::Quaternion qStart = Engine::Quaternion::identity();
  Engine::Quaternion qEnd = Engine::Quaternion::identity();
  Engine::Vector3 up{0.0f, 1.0f, 0.0f};
  Engine::Ref<Engine::Object> target;
  Engine::Ref<Engine::Transform> transform;
  RawGetter get;
  RawSetter set;
  TweenCallback callbacks[5];
  // Paths: the points (the start prepended when the tween starts) and the length up to each point.
  // Shakes: the offsets at each direction change, the last one zero.
  std::vector<Engine::Vector3> points;
  std::vector<float> lengths;
  std::vector<SequenceItem> items;
  float lastAppendAt = 0.0f;
};

// A new live record, queued to play from the next update; installs the frame hook when needed.
std::pair<Core*, Handle> NewCore(Kind kind);
Core* Resolve(Handle h) noexcept;
Core* CoreAt(std::uint32_t index) noexcept;

// Transform tweens (transform_tweens.cpp): read the start values, write the value at eased progress e, and the
// distance a speed-based tween covers (units or degrees).
void CaptureTransform(Core& core);
void ApplyTransform(Core& core, float e);
float TransformDistance(const Core& core);

}  // namespace Tweening::Detail
