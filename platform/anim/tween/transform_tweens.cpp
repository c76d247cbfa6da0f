// Transform tweens: builders, start-value capture and the per-update write for each transform property.
#include "platform/anim/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/tween/tween_core.h"
#include "platform/system/exceptions.h"

namespace Tweening {

using Detail::Core;
using Detail::TransformOp;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Animates a transform's position, rotation or scale through one shared Core record. The public
// builders fill it with an operation, an end value and a duration; CaptureTransform later reads
// the live transform and turns these into start, change, quaternions or a point list;
// ApplyTransform then writes the value for a given eased fraction. Capture has to come before
// apply and before TransformDistance, since both read what it derives. Vectors travel through the
// Core as three floats, and ReadVector and WriteVector must map an operation to the same property.
void Store(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vector3 Load(const float* in) { return {in[0], in[1], in[2]}; }

// The null check comes before NewCore, so a rejected call creates no tween. The object is stored
// twice: as a Transform for reading and writing, and as a plain Object that identifies the tween's
// target. A negative duration becomes 0.
std::pair<Core*, Tween> Make(Transform* target, TransformOp op, float duration) {
  if (target == nullptr) throw System::ArgumentNullException("target");
  auto [core, handle] = Detail::NewCore(Detail::Kind::Transform);
  core->op = op;
  core->transform = Engine::Ref<Transform>(target);
  core->target = Engine::Ref<Engine::Object>(target);
  core->hasTarget = true;
  core->duration = std::max(duration, 0.0f);
  return {core, Tween(handle)};
}

// The start is not read here. The end stays as the caller gave it until capture, which may still
// treat it as an offset if the tween is marked relative.
Tween MakeVector(Transform* target, TransformOp op, Vector3 end, float duration) {
  auto [core, tween] = Make(target, op, duration);
  Store(end, core->end);
  core->components = 3;
  return tween;
}

// The single value sits in slot 0 whichever axis is driven; AxisOf recovers the axis from the
// operation.
Tween MakeAxis(Transform* target, TransformOp op, float end, float duration) {
  auto [core, tween] = Make(target, op, duration);
  core->end[0] = end;
  core->components = 1;
  return tween;
}

// The end slots hold the strength here, not a destination, and BuildShake reads them back as such.
// A randomness of 0 makes successive swings exactly opposite, while 180 lets the next swing take
// any direction.
Tween MakeShake(Transform* target, TransformOp op, float duration, Vector3 strength, int vibrato, float randomness,
                bool fadeOut) {
  auto [core, tween] = Make(target, op, duration);
  Store(strength, core->end);
  core->vibrato = std::max(vibrato, 1);
  core->randomness = std::clamp(randomness, 0.0f, 180.0f);
  core->fadeOut = fadeOut;
  // The shake points are evenly spaced in time, so any other ease would bunch the swings together.
  core->ease = Ease::Linear;
  return tween;
}

// The axis a one-axis op drives (0..2) or -1.
int AxisOf(TransformOp op) {
  switch (op) {
    case TransformOp::PositionX: case TransformOp::LocalPositionX: case TransformOp::ScaleX: return 0;
    case TransformOp::PositionY: case TransformOp::LocalPositionY: case TransformOp::ScaleY: return 1;
    case TransformOp::PositionZ: case TransformOp::LocalPositionZ: case TransformOp::ScaleZ: return 2;
    default: return -1;
  }
}

// Quaternion operations fall to the default and get zero; capture and apply handle them before
// coming here.
Vector3 ReadVector(const Transform& t, TransformOp op) {
  switch (op) {
    case TransformOp::Position: case TransformOp::PositionX: case TransformOp::PositionY: case TransformOp::PositionZ:
    case TransformOp::Path:
      return t.position();
    case TransformOp::LocalPosition: case TransformOp::LocalPositionX: case TransformOp::LocalPositionY:
    case TransformOp::LocalPositionZ: case TransformOp::LocalPath: case TransformOp::ShakePosition:
      return t.localPosition();
    case TransformOp::Scale: case TransformOp::ScaleX: case TransformOp::ScaleY: case TransformOp::ScaleZ:
    case TransformOp::ShakeScale:
      return t.localScale();
    case TransformOp::RotationRaw: return t.eulerAngles();
    case TransformOp::LocalRotationRaw: return t.localEulerAngles();
    default: return Vector3::zero();
  }
}

void WriteVector(Transform& t, TransformOp op, Vector3 v) {
  switch (op) {
    case TransformOp::Position: case TransformOp::PositionX: case TransformOp::PositionY: case TransformOp::PositionZ:
    case TransformOp::Path:
      t.SetPosition(v);
      break;
    case TransformOp::LocalPosition: case TransformOp::LocalPositionX: case TransformOp::LocalPositionY:
    case TransformOp::LocalPositionZ: case TransformOp::LocalPath: case TransformOp::ShakePosition:
      t.SetLocalPosition(v);
      break;
    case TransformOp::Scale: case TransformOp::ScaleX: case TransformOp::ScaleY: case TransformOp::ScaleZ:
    case TransformOp::ShakeScale:
      t.SetLocalScale(v);
      break;
    case TransformOp::RotationRaw: t.SetEulerAngles(v); break;
    case TransformOp::LocalRotationRaw: t.SetLocalEulerAngles(v); break;
    default: break;
  }
}

// A small deterministic generator per shake, so runs repeat exactly.
float NextRandom(std::uint32_t& state) {
  // The unsigned arithmetic wraps at 32 bits by design. Dropping the low 8 bits leaves 24, which a
  // float holds exactly, so the result is at least 0 and stays below 1.
  state = state * 1664525u + 1013904223u;
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// Shared by all shakes, so the pattern of one depends on how many were built before it.
std::uint32_t& ShakeSeed() {
  static std::uint32_t seed = 0x5eed1234u;
  return seed;
}

void BuildShake(Core& c) {
  // Vibrato counts swings per second: 10 over 0.5 seconds gives 5 segments. At least one is kept,
  // because ShakeOffset needs two points to blend between.
  const int segments = std::max(1, static_cast<int>(std::lround(c.vibrato * std::max(c.duration, 0.0f))));
  // The step is odd, so the seed visits every 32-bit value before it repeats. Each shake then runs
  // on its own copy; changing the order or number of draws below changes every pattern.
  std::uint32_t state = (ShakeSeed() += 0x9e3779b9u);
  const Vector3 strength = Load(c.end);
  c.points.clear();
  constexpr float kDegToRad = 0.0174532924f;
  float angle = NextRandom(state) * 360.0f;
  for (int i = 0; i < segments; ++i) {
    // With 5 segments the factors are 1, 0.8, 0.6, 0.4 and 0.2.
    const float fade = c.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
    const float a = angle * kDegToRad;
    // Depth is drawn on its own, between -1 and 1, because the angle only covers the x and y
    // directions.
    const float depth = NextRandom(state) * 2.0f - 1.0f;
    c.points.push_back(Vector3{std::cos(a) * strength.x * fade, std::sin(a) * strength.y * fade, depth * strength.z * fade});
    // The next direction points roughly the other way, turned by up to `randomness` degrees.
    angle = angle + 180.0f + (NextRandom(state) * 2.0f - 1.0f) * c.randomness;
  }
  // The closing zero brings the last segment back to the captured value.
  c.points.push_back(Vector3::zero());
}

Vector3 ShakeOffset(const Core& c, float t) {
  if (c.points.empty() || t >= 1.0f) return Vector3::zero();
  // Six points make five segments, so t = 0.5 gives position 2.5: halfway between points 2 and 3.
  // The cap on the index below keeps i + 1 inside the list even if rounding reaches the last
  // point.
  const float position = std::max(t, 0.0f) * static_cast<float>(c.points.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(position), c.points.size() - 2);
  const float f = position - static_cast<float>(i);
  return Vector3::LerpUnclamped(c.points[i], c.points[i + 1], f);
}

// Progress is measured along the path's length, so speed does not depend on how the points are
// spaced. The lengths are running totals, one per point, and must already be filled by
// CaptureTransform when there are points.
Vector3 PathPoint(const Core& c, float e) {
  const std::size_t n = c.points.size();
  if (n == 0) return Vector3::zero();
  const float total = c.lengths.back();
  // A total of 0 means that all points coincide, and leaving here avoids searching for a segment
  // that has no length.
  if (e >= 1.0f || total <= 0.0f) return e <= 0.0f ? c.points.front() : c.points.back();
  if (e <= 0.0f) return c.points.front();
  const float distance = e * total;
  // Finds the first point beyond the distance. With lengths 0, 3 and 7 and e = 0.5, the distance
  // is 3.5, so i is 2 and f is 0.5 / 4 = 0.125. As the first length is 0 and the distance is
  // positive, i is at least 1 and i - 1 is valid.
  const auto it = std::upper_bound(c.lengths.begin(), c.lengths.end(), distance);
  const std::size_t i = std::min(static_cast<std::size_t>(it - c.lengths.begin()), n - 1);
  const float from = c.lengths[i - 1];
  const float span = c.lengths[i] - from;
  const float f = span > 0.0f ? (distance - from) / span : 1.0f;
  return Vector3::LerpUnclamped(c.points[i - 1], c.points[i], f);
}

}  // namespace

namespace Detail {

// Meant to run once per tween: a second run would add the start to a relative end again and put
// another start point before a path. If the target is gone, the Core is left as it was.
void CaptureTransform(Core& c) {
  Transform* t = c.transform.Get();
  if (t == nullptr) return;
  switch (c.op) {
    case TransformOp::Rotation:
    case TransformOp::LocalRotation: {
      c.qStart = c.op == TransformOp::Rotation ? t->rotation() : t->localRotation();
      Vector3 end = Load(c.end);
      // The offset is added to the Euler angles before conversion, not composed as a rotation.
      if (c.relative) end = (c.qStart.eulerAngles()) + end;
      c.qEnd = Quaternion::Euler(end);
      return;
    }
    case TransformOp::LookAt: {
      c.qStart = t->rotation();
      // The direction is fixed at this moment, so later movement of the object does not change the
      // final rotation.
      const Vector3 direction = Load(c.end) - t->position();
      // A point at the object's own position gives no direction to look in, so the rotation is
      // kept.
      c.qEnd = direction.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(direction, c.up) : c.qStart;
      return;
    }
    case TransformOp::Path:
    case TransformOp::LocalPath: {
      // The caller lists only the points to visit; the current position becomes the first one.
      // With an empty list the path is this single point and the object stays put.
      c.points.insert(c.points.begin(), ReadVector(*t, c.op));
      c.lengths.assign(1, 0.0f);
      for (std::size_t i = 1; i < c.points.size(); ++i) {
        c.lengths.push_back(c.lengths.back() + Vector3::Distance(c.points[i - 1], c.points[i]));
      }
      return;
    }
    case TransformOp::ShakeRotation:
      c.qStart = t->localRotation();
      BuildShake(c);
      return;
    case TransformOp::ShakePosition:
    case TransformOp::ShakeScale:
      // The base value is kept because every later write is this value plus an offset, which stops
      // offsets from piling up.
      Store(ReadVector(*t, c.op), c.start);
      BuildShake(c);
      return;
    default:
      break;
  }
  // What remains are the plain vector and one-axis operations, including the raw Euler rotations.
  const int axis = AxisOf(c.op);
  const Vector3 current = ReadVector(*t, c.op);
  if (axis >= 0) {
    c.start[0] = current[axis];
    // The end must be made absolute before the change is taken. A relative 5 from a start of 2
    // gives an end of 7 and a change of 5; otherwise a start of 2 and an end of 5 give a change of
    // 3.
    if (c.relative) c.end[0] += c.start[0];
    c.change[0] = c.end[0] - c.start[0];
    return;
  }
  Store(current, c.start);
  for (int i = 0; i < 3; ++i) {
    if (c.relative) c.end[i] += c.start[i];
    c.change[i] = c.end[i] - c.start[i];
  }
}

// Takes the eased fraction, not the time. Each write is worked out from captured values rather
// than from the previous frame, so calls may skip or go backwards. A destroyed target is ignored.
void ApplyTransform(Core& c, float e) {
  Transform* t = c.transform.Get();
  if (t == nullptr) return;
  const bool atEnd = e >= 1.0f;
  switch (c.op) {
    case TransformOp::Rotation:
    case TransformOp::LocalRotation:
    case TransformOp::LookAt: {
      const Quaternion q = atEnd ? c.qEnd : (e <= 0.0f ? c.qStart : Quaternion::SlerpUnclamped(c.qStart, c.qEnd, e));
      if (c.op == TransformOp::LocalRotation) t->SetLocalRotation(q); else t->SetRotation(q);
      return;
    }
    case TransformOp::Path:
    case TransformOp::LocalPath:
      WriteVector(*t, c.op, PathPoint(c, e));
      return;
    case TransformOp::ShakeRotation:
      // Multiplying on the right turns the object about its own axes, starting from the captured
      // rotation.
      t->SetLocalRotation(atEnd ? c.qStart : c.qStart * Quaternion::Euler(ShakeOffset(c, e)));
      return;
    case TransformOp::ShakePosition:
    case TransformOp::ShakeScale:
      // The whole vector is written from the captured base, so another tween moving or scaling the
      // same property would be overwritten.
      WriteVector(*t, c.op, Load(c.start) + ShakeOffset(c, e));
      return;
    default:
      break;
  }
  const int axis = AxisOf(c.op);
  if (axis >= 0) {
    // One axis: the other two are re-read at each write, so other tweens of the same property can run beside.
    Vector3 current = ReadVector(*t, c.op);
    current[axis] = atEnd ? c.end[0] : c.start[0] + c.change[0] * e;
    WriteVector(*t, c.op, current);
    return;
  }
  Vector3 v;
  if (atEnd) {
    v = Load(c.end);
  } else {
    v = Vector3{c.start[0] + c.change[0] * e, c.start[1] + c.change[1] * e, c.start[2] + c.change[2] * e};
  }
  WriteVector(*t, c.op, v);
}

// Measures in the property's own terms: an angle for quaternion rotations, the travelled length
// for paths and the size of the change for the rest. Valid only after capture.
float TransformDistance(const Core& c) {
  switch (c.op) {
    case TransformOp::Rotation:
    case TransformOp::LocalRotation:
    case TransformOp::LookAt:
      return Quaternion::Angle(c.qStart, c.qEnd);
    case TransformOp::Path:
    case TransformOp::LocalPath:
      return c.lengths.empty() ? 0.0f : c.lengths.back();
    case TransformOp::ShakePosition:
    case TransformOp::ShakeRotation:
    case TransformOp::ShakeScale:
      return c.duration;  // shakes are not speed-based: keep the given duration
    default:
      break;
  }
  // One-axis operations fill only slot 0, so the other two are left out; the sign is dropped
  // because a distance has no direction.
  if (AxisOf(c.op) >= 0) return std::fabs(c.change[0]);
  return Vector3{c.change[0], c.change[1], c.change[2]}.magnitude();
}

}  // namespace Detail

// Position tweens in this group write the world position, so motion of a parent is overridden on
// the driven axes at each update.
Tween Move(Transform* target, Vector3 end, float duration) { return MakeVector(target, TransformOp::Position, end, duration); }
Tween MoveX(Transform* target, float end, float duration) { return MakeAxis(target, TransformOp::PositionX, end, duration); }
Tween MoveY(Transform* target, float end, float duration) { return MakeAxis(target, TransformOp::PositionY, end, duration); }
Tween MoveZ(Transform* target, float end, float duration) { return MakeAxis(target, TransformOp::PositionZ, end, duration); }
// Works relative to the parent, so the object still follows it while the tween runs.
Tween LocalMove(Transform* target, Vector3 end, float duration) {
  return MakeVector(target, TransformOp::LocalPosition, end, duration);
}
Tween LocalMoveX(Transform* target, float end, float duration) { return MakeAxis(target, TransformOp::LocalPositionX, end, duration); }
Tween LocalMoveY(Transform* target, float end, float duration) { return MakeAxis(target, TransformOp::LocalPositionY, end, duration); }
Tween LocalMoveZ(Transform* target, float end, float duration) { return MakeAxis(target, TransformOp::LocalPositionZ, end, duration); }

Tween Scale(Transform* target, Vector3 end, float duration) { return MakeVector(target, TransformOp::Scale, end, duration); }
Tween Scale(Transform* target, float uniformEnd, float duration) {
  return MakeVector(target, TransformOp::Scale, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}
Tween ScaleX(Transform* target, float end, float duration) { return MakeAxis(target, TransformOp::ScaleX, end, duration); }
Tween ScaleY(Transform* target, float end, float duration) { return MakeAxis(target, TransformOp::ScaleY, end, duration); }
Tween ScaleZ(Transform* target, float end, float duration) { return MakeAxis(target, TransformOp::ScaleZ, end, duration); }

// Fast blends quaternions, where a full turn ends as the same orientation it began with. Other
// modes blend the raw Euler angles, so a change from 0 to 360 really spins, and one from 350 to 10
// runs back through 340 degrees.
Tween Rotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode) {
  return MakeVector(target, mode == RotateMode::Fast ? TransformOp::Rotation : TransformOp::RotationRaw, endEuler, duration);
}
Tween LocalRotate(Transform* target, Vector3 endEuler, float duration, RotateMode mode) {
  return MakeVector(target, mode == RotateMode::Fast ? TransformOp::LocalRotation : TransformOp::LocalRotationRaw,
                    endEuler, duration);
}
// The end slots hold a point in the world until capture turns it into a rotation; the up vector
// settles the roll.
Tween LookAt(Transform* target, Vector3 worldPoint, float duration, Vector3 up) {
  auto [core, tween] = Make(target, TransformOp::LookAt, duration);
  Store(worldPoint, core->end);
  core->up = up;
  return tween;
}

Tween Path(Transform* target, std::vector<Vector3> points, float duration, PathType, int) {
  auto [core, tween] = Make(target, TransformOp::Path, duration);
  core->points = std::move(points);
  return tween;
}
// The points are in the parent's space, matching the local position that capture puts in front of
// them.
Tween LocalPath(Transform* target, std::vector<Vector3> points, float duration, PathType, int) {
  auto [core, tween] = Make(target, TransformOp::LocalPath, duration);
  core->points = std::move(points);
  return tween;
}

Tween ShakePosition(Transform* target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake(target, TransformOp::ShakePosition, duration, strength, vibrato, randomness, fadeOut);
}
// With no strength in z, the depth draw is multiplied by 0 and z keeps its captured value.
Tween ShakePosition(Transform* target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakePosition(target, duration, Vector3{strength, strength, 0.0f}, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform* target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake(target, TransformOp::ShakeRotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform* target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  // A flat shake turns about the view axis, as a 2D game expects.
  return ShakeRotation(target, duration, Vector3{0.0f, 0.0f, strength}, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform* target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake(target, TransformOp::ShakeScale, duration, strength, vibrato, randomness, fadeOut);
}
// Equal strength does not mean equal scaling: each axis gets its own offset, so the proportions
// wobble during the shake.
Tween ShakeScale(Transform* target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(target, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

}  // namespace Tweening
