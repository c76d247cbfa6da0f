// Quaternion construction, interpolation and Euler conversion. Conversions run in double and round to float once,
// so round trips of whole-degree angles come back clean.
#include "platform/math/quaternion.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

// Builds rotations from Euler angles, an axis or directions, reads them back as angles, and
// blends, compares and applies them. LookRotation makes an orthonormal basis and hands it to
// FromMatrix, while eulerAngles goes the other way through ToMatrix. The blends negate one operand
// when the dot product is negative, and they normalise their result. Products, point rotation and
// comparison use their operands as given, so they describe pure rotations only for unit
// quaternions. The functions share no state.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Angle in degrees wrapped into [0, 360), with -0 and values that round up to 360 reading as 0.
float WrapDegrees(double degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  auto result = static_cast<float>(wrapped);
  // Tested after the cast: -1e-9 becomes 359.999999999, which only turns into 360 when rounded to
  // float.
  if (result >= 360.0F) result = 0.0F;
  // Adding positive zero turns -0 into +0.
  return result + 0.0F;
}

// 3x3 rotation matrix of a unit quaternion, in double; r[row][column].
struct Rotation3 {
  double r[3][3];
};

// The formula holds only for unit length, so eulerAngles normalises before calling. The columns
// are where the x, y and z axes end up.
Rotation3 ToMatrix(Quaternion q) {
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  Rotation3 m{};
  m.r[0][0] = 1.0 - 2.0 * (y * y + z * z);
  m.r[0][1] = 2.0 * (x * y - w * z);
  m.r[0][2] = 2.0 * (x * z + w * y);
  m.r[1][0] = 2.0 * (x * y + w * z);
  m.r[1][1] = 1.0 - 2.0 * (x * x + z * z);
  m.r[1][2] = 2.0 * (y * z - w * x);
  m.r[2][0] = 2.0 * (x * z - w * y);
  m.r[2][1] = 2.0 * (y * z + w * x);
  m.r[2][2] = 1.0 - 2.0 * (x * x + y * y);
  return m;
}

// Quaternion of an orthonormal basis given as matrix columns (right, up, forward).
Quaternion FromMatrix(const double m[3][3]) {
  // The trace equals 4 * w * w - 1, so a positive trace means |w| is above 0.5 and s = 4|w| is a
  // sound divisor. Otherwise the largest diagonal entry picks the largest of x, y and z, which is
  // then at least 0.5. A half turn about y has diagonal (-1, 1, -1): trace -1, third branch, s =
  // 4, y = 1, w = 0.
  const double trace = m[0][0] + m[1][1] + m[2][2];
  double x = 0.0, y = 0.0, z = 0.0, w = 1.0;
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    w = 0.25 * s;
    x = (m[2][1] - m[1][2]) / s;
    y = (m[0][2] - m[2][0]) / s;
    z = (m[1][0] - m[0][1]) / s;
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    const double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2.0;
    w = (m[2][1] - m[1][2]) / s;
    x = 0.25 * s;
    y = (m[0][1] + m[1][0]) / s;
    z = (m[0][2] + m[2][0]) / s;
  } else if (m[1][1] > m[2][2]) {
    const double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2.0;
    w = (m[0][2] - m[2][0]) / s;
    x = (m[0][1] + m[1][0]) / s;
    y = 0.25 * s;
    z = (m[1][2] + m[2][1]) / s;
  } else {
    const double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2.0;
    w = (m[1][0] - m[0][1]) / s;
    x = (m[0][2] + m[2][0]) / s;
    y = (m[1][2] + m[2][1]) / s;
    z = 0.25 * s;
  }
  return Quaternion::Normalize(
      {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)});
}

// For unit quaternions the dot product is the cosine of half the angle between them, so rotations
// closer than about 0.16 degrees count as equal.
bool IsEqualUsingDot(float dot) { return dot > 1.0F - Quaternion::kEpsilon; }

}  // namespace

float Quaternion::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw System::IndexOutOfRangeException("Invalid Quaternion index!");
  }
}

// The reference points into this quaternion, so a write changes it directly without renormalising.
float& Quaternion::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw System::IndexOutOfRangeException("Invalid Quaternion index!");
  }
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // A quaternion holds the sine and cosine of half the angle: Euler(90, 0, 0) gives hx = 45
  // degrees and so about (0.707, 0, 0, 0.707).
  const double hx = ex * kDegToRad * 0.5;
  const double hy = ey * kDegToRad * 0.5;
  const double hz = ez * kDegToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz, expanded.
  const double x = cy * sx * cz + sy * cx * sz;
  const double y = sy * cx * cz - cy * sx * sz;
  const double z = cy * cx * sz - sy * sx * cz;
  const double w = cy * cx * cz + sy * sx * sz;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

Vector3 Quaternion::eulerAngles() const {
  const Quaternion unit = Normalize(*this);
  const Rotation3 m = ToMatrix(unit);
  // R = Ry * Rx * Rz: r12 = -sin(x), (r02, r22) = cos(x) (sin y, cos y), (r10, r11) = cos(x) (sin z, cos z).
  const double cosX = std::hypot(m.r[0][2], m.r[2][2]);
  // cosX is never negative, so x lies between -90 and 90 before wrapping. Steeper pitches return
  // as an equal rotation: Euler(120, 0, 0) reads back as about (60, 180, 180).
  const double ax = std::atan2(-m.r[1][2], cosX);
  double ay = 0.0;
  double az = 0.0;
  if (cosX > 1e-6) {
    // cosX scales both arguments by the same positive factor, which atan2 cancels.
    ay = std::atan2(m.r[0][2], m.r[2][2]);
    az = std::atan2(m.r[1][0], m.r[1][1]);
  } else {
    // Looking straight up or down: y and z turn about the same axis, so all of it goes to y.
    ay = std::atan2(-m.r[2][0], m.r[0][0]);
  }
  return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  Quaternion q = Normalize(*this);
  // Negating all four parts keeps the rotation and makes w non-negative, which limits the angle to
  // 180. A turn of 270 about +y reads as 90 about -y.
  if (q.w < 0.0F) q = {-q.x, -q.y, -q.z, -q.w};
  // Rounding can leave w just above 1, where acos would give NaN.
  const double w = Mathf::Clamp(q.w, -1.0F, 1.0F);
  angle = static_cast<float>(2.0 * std::acos(w) * kRadToDeg);
  const double s = std::sqrt(1.0 - w * w);
  if (s < 1e-6) {
    axis = Vector3::right();
  } else {
    axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
  }
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  const Vector3 unit = axis.normalized();
  if (unit.sqrMagnitude() == 0.0F) return identity();
  const double half = angle * kDegToRad * 0.5;
  const double s = std::sin(half);
  return {static_cast<float>(unit.x * s), static_cast<float>(unit.y * s), static_cast<float>(unit.z * s),
          static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0F) return identity();
  // This operand order gives the right-hand side: up (0, 1, 0) crossed with forward (0, 0, 1) is
  // (1, 0, 0).
  Vector3 r = Vector3::Cross(upwards, f).normalized();
  if (r.sqrMagnitude() == 0.0F) {
    // Up is parallel to forward: take the shortest turn from the z axis instead.
    return FromToRotation(Vector3::forward(), f);
  }
  // f and r are perpendicular unit vectors, so u already has unit length.
  const Vector3 u = Vector3::Cross(f, r);
  const double m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
  return FromMatrix(m);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
  const Vector3 from = fromDirection.normalized();
  const Vector3 to = toDirection.normalized();
  if (from.sqrMagnitude() == 0.0F || to.sqrMagnitude() == 0.0F) return identity();
  const double dot = Vector3::Dot(from, to);
  if (dot < -0.999999) {
    // Opposite directions: half a turn about any axis perpendicular to `from`.
    Vector3 axis = Vector3::Cross(Vector3::right(), from);
    // When `from` lies along x the first cross product vanishes. For (1, 0, 0) this one gives (0,
    // 0, -1).
    if (axis.sqrMagnitude() < 1e-6F) axis = Vector3::Cross(Vector3::up(), from);
    return AngleAxis(180.0F, axis);
  }
  const Vector3 c = Vector3::Cross(from, to);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which stand in the ratio of
  // the half-angle sine and cosine, so normalising finishes the job. From x to y: (0, 0, 1, 1)
  // becomes (0, 0, 0.707, 0.707).
  const Quaternion q{c.x, c.y, c.z, static_cast<float>(1.0 + dot)};
  return Normalize(q);
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float sqr = Dot(q, q);
  // A zero quaternion yields (0, 0, 0, 0), not the identity that Normalize gives.
  if (sqr == 0.0F) return {};
  return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  double ax = a.x, ay = a.y, az = a.z, aw = a.w;
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double cosTheta = ax * bx + ay * by + az * bz + aw * bw;
  if (cosTheta < 0.0) {
    // q and -q are the same rotation: go the short way round.
    bx = -bx; by = -by; bz = -bz; bw = -bw;
    cosTheta = -cosTheta;
  }
  // These linear weights stay in use when the inputs nearly coincide, because sinTheta then
  // approaches zero and the division below would lose precision.
  double wa = 1.0 - t;
  double wb = t;
  if (cosTheta < 0.9999) {
    const double theta = std::acos(cosTheta);
    const double sinTheta = std::sin(theta);
    // With theta = 45 degrees and t = 0.5 both weights are about 0.541. A t outside [0, 1]
    // continues along the same arc.
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  const Quaternion result{static_cast<float>(wa * ax + wb * bx), static_cast<float>(wa * ay + wb * by),
                          static_cast<float>(wa * az + wb * bz), static_cast<float>(wa * aw + wb * bw)};
  return Normalize(result);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  // Negating b's share takes the shorter arc. Unlike Slerp the turning speed varies: a quarter of
  // the way through a 90 degree turn gives about 21.6 degrees, not 22.5.
  const float sign = Dot(a, b) < 0.0F ? -1.0F : 1.0F;
  const float s = 1.0F - t;
  const Quaternion result{s * a.x + sign * t * b.x, s * a.y + sign * t * b.y, s * a.z + sign * t * b.z,
                          s * a.w + sign * t * b.w};
  return Normalize(result);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  // Avoids dividing by zero below, and lands exactly on `to` once Angle treats the two as equal.
  if (angle == 0.0F) return to;
  // The cap at 1 prevents overshoot: 90 degrees apart with a step of 30 gives t = 1/3. A negative
  // step gives a negative t and turns away from `to`.
  return SlerpUnclamped(from, to, Mathf::Min(1.0F, maxDegreesDelta / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q the same rotation, and the cap keeps acos in its domain.
  const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0F);
  if (IsEqualUsingDot(dot)) return 0.0F;
  return static_cast<float>(std::acos(static_cast<double>(dot)) * 2.0 * kRadToDeg);
}

Quaternion Quaternion::Normalize(Quaternion q) {
  const float mag = std::sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon()) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

Quaternion operator*(Quaternion l, Quaternion r) {
  return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
          l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
}

// Same matrix as ToMatrix, worked out in float. A 90 degree turn about y takes (0, 0, 1) to (1, 0,
// 0).
Vector3 operator*(Quaternion q, Vector3 p) {
  const float x2 = q.x * 2.0F, y2 = q.y * 2.0F, z2 = q.z * 2.0F;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1.0F - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
          (xy + wz) * p.x + (1.0F - (xx + zz)) * p.y + (yz - wx) * p.z,
          (xz - wy) * p.x + (yz + wx) * p.y + (1.0F - (xx + yy)) * p.z};
}

bool operator==(Quaternion a, Quaternion b) { return IsEqualUsingDot(Quaternion::Dot(a, b)); }

}  // namespace Engine
