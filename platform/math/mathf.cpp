// Scalar maths: double-precision functions rounded to float, half-to-even rounding and safe float-to-int.
#include "platform/math/mathf.h"

#include <cmath>

#include "platform/system/convert.h"

namespace Engine::Mathf {
namespace {

// The volatile variables force the multiplication to happen at run time, under the processor's
// current denormal mode. A compiler folding it in advance could give the wrong answer for a
// processor that flushes denormals to zero.
float DetectEpsilon() {
  volatile float denormal = std::numeric_limits<float>::denorm_min();
  volatile float product = denormal * 1.0F;
  return product > 0.0F ? std::numeric_limits<float>::denorm_min() : std::numeric_limits<float>::min();
}

// Quintic ease curve 6t^5 - 15t^4 + 10t^3. It runs from 0 to 1 with zero first and second
// derivatives at both ends, so the noise shows no creases where lattice cells meet.
float Fade(float t) { return t * t * t * (t * (t * 6.0F - 15.0F) + 10.0F); }

// Fixed permutation of 0..255 so the noise is the same on every run and machine.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156};

// Both masks keep the table index in 0..255, so callers may pass xi + 1 or yi + 1 even when that
// reaches 256. The lattice therefore repeats every 256 units on each axis.
int Hash(int xi, int yi) { return kPermutation[(kPermutation[xi & 255] + yi) & 255]; }

// Dot product of the corner's gradient (one of eight directions) with the offset to the point.
float Gradient(int hash, float dx, float dy) {
  switch (hash & 7) {
    case 0: return dx + dy;
    case 1: return -dx + dy;
    case 2: return dx - dy;
    case 3: return -dx - dy;
    case 4: return dx;
    case 5: return -dx;
    case 6: return dy;
    default: return -dy;
  }
}

}  // namespace

float Epsilon() {
  // Detected once, on the first call, and kept for the rest of the run.
  static const float epsilon = DetectEpsilon();
  return epsilon;
}

namespace {
// The least (or greatest) of a list through the two-value form; 0 for an empty list.
template <class T, class Pick>
T Fold(std::span<const T> values, Pick pick) {
  if (values.empty()) return T{};
  // Seeded from the first element rather than zero, so the greatest of {-3, -1} is -1 and not 0.
  T result = values[0];
  for (T v : values.subspan(1)) result = pick(result, v);
  return result;
}
}  // namespace

float Min(std::span<const float> values) { return Fold(values, [](float a, float b) { return Min(a, b); }); }
float Max(std::span<const float> values) { return Fold(values, [](float a, float b) { return Max(a, b); }); }
int Min(std::span<const int> values) { return Fold(values, [](int a, int b) { return Min(a, b); }); }
int Max(std::span<const int> values) { return Fold(values, [](int a, int b) { return Max(a, b); }); }

// Also works with the ends reversed: from 20 to 10, value 15 gives -5 / -10 = 0.5. The equality
// test avoids dividing by zero.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0F; }

// Takes the shorter way round: from 350 to 10 the delta is 20, so halfway is 360. The result is
// not wrapped back into one turn.
float LerpAngle(float a, float b, float t) {
  float delta = Repeat(b - a, 360.0F);
  if (delta > 180.0F) delta -= 360.0F;
  return a + delta * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself once it is within reach prevents overshoot and lands on the exact
  // value: from 8 towards 10 by 3 gives 10, not 11.
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// Steps along the shorter arc. From 350 towards 10 by 5, the delta is 20 and the result is 355.
// Within reach it returns target as passed; otherwise the angle is left unwrapped, so 358 towards
// 10 by 5 gives 363.
float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float DeltaAngle(float current, float target) {
  // Repeat makes the difference non-negative first, so one test is enough to fold it: 10 to 350
  // gives 340, then -20. Exactly 180 stays positive.
  float delta = Repeat(target - current, 360.0F);
  if (delta > 180.0F) delta -= 360.0F;
  return delta;
}

// Floor rather than truncation keeps negative input in range: Repeat(-30, 360) is -30 + 360 = 330.
// The clamp catches rounding that lands just outside the range. length must not be zero.
float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0F, length); }

float PingPong(float t, float length) {
  // One full bounce takes twice the length. With length 3, t = 4 stays 4 and gives 3 - |4 - 3| =
  // 2, already on the way back.
  t = Repeat(t, length * 2.0F);
  return length - Abs(t - length);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // Cubic 3t^2 - 2t^3, which is flat at both ends: t = 0.25 becomes 0.15625.
  t = -2.0F * t * t * t + 3.0F * t * t;
  return to * t + from * (1.0F - t);
}

// Advances a damped spring by one step. currentVelocity is both input and output, so the caller
// must keep it between calls and pass the same variable for the same motion.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = Max(0.0001F, smoothTime);
  const float omega = 2.0F / smoothTime;
  const float x = omega * deltaTime;
  // Polynomial approximation of e^-x, the decay over this step.
  const float exp = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
  // The real target is kept because target is moved below when the distance is capped; the
  // overshoot test needs the real one.
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Capping the distance the spring sees is what limits the speed to about maxSpeed.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0F) == (output > originalTo)) {
    // Reached when the output has met or passed the target from either side. The velocity is
    // zeroed too, or the next step would carry on past it.
    output = originalTo;
    currentVelocity = 0.0F;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  // Moves target to the equivalent angle nearest current, so the spring takes the short way: 350
  // to 10 is damped towards 370.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

bool Approximately(float a, float b) {
  // The relative term governs large values and the Epsilon term takes over near zero, where a
  // relative tolerance would shrink to nothing.
  return Abs(b - a) < Max(0.000001F * Max(Abs(a), Abs(b)), Epsilon() * 8.0F);
}

float Round(float f) { return System::RoundToEven(f); }
float Floor(float f) { return std::floor(f); }
float Ceil(float f) { return std::ceil(f); }
// Float-to-int goes through the runtime's conversion rule: INT_MIN for NaN, infinities and out-of-range values.
int RoundToInt(float f) { return System::FloatToInt(System::RoundToEven(f)); }
int FloorToInt(float f) { return System::FloatToInt(std::floor(f)); }
int CeilToInt(float f) { return System::FloatToInt(std::ceil(f)); }

float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
float Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
float Exp(float power) { return static_cast<float>(std::exp(static_cast<double>(power))); }
float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
// The quotient is taken in double and rounded once, so Log(8, 2) gives 3.
float Log(float f, float p) { return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p))); }
float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }

// A power of two has one bit set, and value - 1 clears it: 8 & 7 is 0, while 6 & 5 is 4.
bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

int NextPowerOfTwo(int value) {
  if (value <= 0) return 0;
  // Subtracting one first lets exact powers map to themselves. The shifts then copy the top bit
  // into every lower bit: 5 becomes 4, fills to 7, and 7 + 1 is 8. Above 2^30 the result wraps to
  // a negative int, which ClosestPowerOfTwo tests for.
  auto v = static_cast<unsigned>(value) - 1U;
  v |= v >> 1U;
  v |= v >> 2U;
  v |= v >> 4U;
  v |= v >> 8U;
  v |= v >> 16U;
  return static_cast<int>(v + 1U);
}

int ClosestPowerOfTwo(int value) {
  if (value <= 0) return 0;
  const int next = NextPowerOfTwo(value);
  if (next <= 0) return 1 << 30;  // above 2^30: the largest int power of two
  const int previous = next >> 1;
  // A tie goes up: 6 is two away from both 4 and 8 and gives 8. An exact power has distance zero
  // to next, so it is returned unchanged.
  return (value - previous < next - value) ? previous : next;
}

float PerlinNoise(float x, float y) {
  // Must precede the int conversions below, which are undefined for NaN.
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5F;
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // Wrap the lattice so huge coordinates stay in range for the int conversion.
  const int xi = static_cast<int>(std::fmod(fx, 256.0F) + (fx < 0.0F ? 256.0F : 0.0F)) & 255;
  // fmod keeps the sign of its first argument, so negative cells need 256 added: -1 becomes 255.
  // Cell -256 becomes 256, which the mask folds to 0.
  const int yi = static_cast<int>(std::fmod(fy, 256.0F) + (fy < 0.0F ? 256.0F : 0.0F)) & 255;
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = Fade(dx);
  const float v = Fade(dy);
  // Each corner's gradient is dotted with the offset from that same corner. At a lattice point dx,
  // dy, u and v are all zero, so only n00 counts and it is 0, which maps to 0.5.
  const float n00 = Gradient(Hash(xi, yi), dx, dy);
  const float n10 = Gradient(Hash(xi + 1, yi), dx - 1.0F, dy);
  const float n01 = Gradient(Hash(xi, yi + 1), dx, dy - 1.0F);
  const float n11 = Gradient(Hash(xi + 1, yi + 1), dx - 1.0F, dy - 1.0F);
  const float nx0 = n00 + (n10 - n00) * u;
  const float nx1 = n01 + (n11 - n01) * u;
  const float n = nx0 + (nx1 - nx0) * v;
  // n stays within about [-1, 1]; the clamp guards the mapped range.
  return Clamp01((n + 1.0F) * 0.5F);
}

}  // namespace Engine::Mathf
