// Float maths in the engine's conventions: functions are computed in double and rounded to float, rounding is
// half to even, and float-to-int conversions give INT_MIN for NaN, infinities and values out of range.
#pragma once

#include <initializer_list>
#include <limits>
#include <span>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159274F;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float Deg2Rad = PI * 2.0F / 360.0F;
inline constexpr float Rad2Deg = 1.0F / Deg2Rad;

// The smallest positive float that survives arithmetic here: the denormal minimum, or the smallest normal float
// when the processor flushes denormals to zero. Determined at run time.
float Epsilon();

inline float Abs(float f) { return f < 0.0F ? -f : (f == 0.0F ? 0.0F : f); }
inline int Abs(int value) { return value < 0 ? -value : value; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }
// Over a list; an empty list gives 0.
float Min(std::span<const float> values);
float Max(std::span<const float> values);
int Min(std::span<const int> values);
int Max(std::span<const int> values);
inline float Min(std::initializer_list<float> values) { return Min(std::span<const float>(values.begin(), values.size())); }
inline float Max(std::initializer_list<float> values) { return Max(std::span<const float>(values.begin(), values.size())); }
inline int Min(std::initializer_list<int> values) { return Min(std::span<const int>(values.begin(), values.size())); }
inline int Max(std::initializer_list<int> values) { return Max(std::span<const int>(values.begin(), values.size())); }

// NaN passes through both clamps.
inline float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline float Clamp01(float value) { return Clamp(value, 0.0F, 1.0F); }

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// t wrapped into [0, length]: t - floor(t / length) * length, clamped.
float Repeat(float t, float length);
// t bounced between 0 and length.
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
// Critically damped approach to target; `deltaTime` is the frame time the caller steps by.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);
// |a - b| < max(1e-6 * max(|a|, |b|), 8 * Epsilon()).
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) { return f >= 0.0F ? 1.0F : -1.0F; }

// Rounding: half to even.
float Round(float f);
float Floor(float f);
float Ceil(float f);
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

float Sqrt(float f);
float Pow(float f, float p);
float Exp(float power);
float Log(float f);
float Log(float f, float p);
float Log10(float f);
float Sin(float f);
float Cos(float f);
float Tan(float f);
float Asin(float f);
float Acos(float f);
float Atan(float f);
float Atan2(float y, float x);

bool IsPowerOfTwo(int value);
// Smallest power of two >= value; 0 for values <= 0.
int NextPowerOfTwo(int value);
int ClosestPowerOfTwo(int value);

// Deterministic 2D gradient noise in [0, 1]; 0.5 on every integer lattice point.
float PerlinNoise(float x, float y);

}  // namespace Engine::Mathf
