// Section of Zelvane::C: geometry, interpolation and spring motion.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_geometry.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

public:
  // Angles are degrees unless a name says radians.

  // ---- Frame-rate-independent approach --------------------------------------------------------------------
  // `rate` is the fraction of the remaining distance covered per 1/60 s; LerpRate is the fraction kept after
  // `deltaTime` seconds, so a second gives the same result whether it passes in 30 or in 120 frames.

  static float LerpRate(float rate, float deltaTime);
  // A `deltaTime` of 0 leaves the value where it is; otherwise target + (value - target) * k, k in [0, 1].
  static float Lerp(float value, float target, float rate, float deltaTime);
  static Engine::Vector2 Lerp(Engine::Vector2 value, Engine::Vector2 target, float rate, float deltaTime);
  static Engine::Vector3 Lerp(Engine::Vector3 value, Engine::Vector3 target, float rate, float deltaTime);
  static Engine::Vector4 Lerp(Engine::Vector4 value, Engine::Vector4 target, float rate, float deltaTime);
  static Engine::Color Lerp(Engine::Color value, Engine::Color target, float rate, float deltaTime);
  // Each channel truncated toward zero and kept to its low 8 bits.
  static Engine::Color32 Lerp(Engine::Color32 value, Engine::Color32 target, float rate, float deltaTime);
  // Normalised interpolation from target toward value.
  static Engine::Quaternion Lerp(Engine::Quaternion value, Engine::Quaternion target, float rate, float deltaTime);

  // ---- Springs and oscillators --------------------------------------------------------------------------

  static float SpringVelocity(float current, float target, float velocity, float damping, float frequency,
                              float deltaTime);
  // Advances `current` by one spring step; the velocity follows the spring smoothed by `speed` over the engine's
  // scaled frame time of the current frame (Engine::Time::deltaTime(), not `deltaTime`).
  static void Spring(float& current, float target, float& velocity, float damping, float frequency, float speed,
                     float deltaTime);
  static void Spring(Engine::Vector2& current, Engine::Vector2 target, Engine::Vector2& velocity, float damping,
                     float frequency, float speed, float deltaTime);
  static void Spring(Engine::Vector3& current, Engine::Vector3 target, Engine::Vector3& velocity, float damping,
                     float frequency, float speed, float deltaTime);
  static void Spring(Engine::Vector4& current, Engine::Vector4 target, Engine::Vector4& velocity, float damping,
                     float frequency, float speed, float deltaTime);
  // Advances a damped oscillator exactly by `deltaTime` (closed form; over-, critically and under-damped).
  static void CalcDampedSimpleHarmonicMotion(float& position, float& velocity, float equilibrium, float deltaTime,
                                             float angularFrequency, float dampingRatio);
  static void CalcDampedSimpleHarmonicMotion(Engine::Vector3& position, Engine::Vector3& velocity,
                                             Engine::Vector3 equilibrium, float deltaTime, float angularFrequency,
                                             float dampingRatio);
  static float DampenFactor(float dampening, float elapsed);

  // ---- Scalars ------------------------------------------------------------------------------------------

  // Snaps `value` to one of `steps` evenly spaced values from `from` to `to`; ArgumentOutOfRangeException("steps")
  // below 2 steps.
  static float StepSnap(float from, float to, float value, int steps);
  // a == b gives (x - a) * infinity: +inf, -inf, or NaN when x == a.
  static float InverseLerpUnclamped(float a, float b, float x);
  // `value` wrapped into [0, count); 0 when count <= 0.
  static int Repeat(int value, int count);
  // A triangle wave between 0 and max; 0 when max <= 0.
  static float PingPong(float value, int max);
  static float GetNormalizedBellHeight(float topHeight, float x);
  static float Clamp(float value, float min, float max, bool clampMin, bool clampMax);
  // The multiple of 0.5 next toward zero (truncates).
  static float RoundToNearestHalf(float a);
  // Rounds to steps of 1 / (10 * numberOfDecimals), ties to even; 0 decimals rounds to a whole number.
  static float RoundToDecimal(float value, int numberOfDecimals);
  // The element nearest to `value`; ties (for value >= 0 only) go to the smaller element with
  // `pickSmallestDistance`, else to the larger. An empty list gives 0.
  static float RoundToClosest(float value, std::span<const float> possibleValues, bool pickSmallestDistance = false);
  static float RoundToClosest(float value, std::initializer_list<float> possibleValues,
                              bool pickSmallestDistance = false) {
    return RoundToClosest(value, std::span<const float>(possibleValues.begin(), possibleValues.size()),
                          pickSmallestDistance);
  }
  // Moves `from` by `amount` toward `to` without passing it.
  static float Approach(float from, float to, float amount);
  static float ClampAngle(float angle, float minimumAngle, float maximumAngle);
  // True when a draw from [0, 100) is at most `percent` (so 0 still succeeds one time in 100).
  static bool Chance(int percent);
  // Picks how many items of a size in [minSize, maxSize] fill `availableSpace`, preferring `defaultCount`;
  // true when the default fitted unchanged.
  static bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, int defaultCount, int& count,
                                  float& size);

  // ---- Vectors ------------------------------------------------------------------------------------------

  static bool IsZero(Engine::Vector3 v) { return v.x == 0.0F && v.y == 0.0F && v.z == 0.0F; }
  static Engine::Vector3 Flat(Engine::Vector3 v) { return {v.x, 0.0F, v.z}; }
  static Engine::Vector3 Multiply(Engine::Vector3 v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
  static Engine::Vector3 Multiply(Engine::Vector3 a, Engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Engine::Vector3 Divide(Engine::Vector3 a, Engine::Vector3 b) {
    return {a.x * (1.0F / b.x), a.y * (1.0F / b.y), a.z * (1.0F / b.z)};
  }
  static Engine::Vector2 Multiply(Engine::Vector2 v, float x, float y) { return {v.x * x, v.y * y}; }
  static Engine::Vector2 Multiply(Engine::Vector2 a, Engine::Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Engine::Vector2 Divide(Engine::Vector2 a, Engine::Vector2 b) {
    return {a.x * (1.0F / b.x), a.y * (1.0F / b.y)};
  }
  // To integer vectors; NaN, infinite and out-of-range components give INT_MIN.
  static Engine::Vector3Int Rounded(Engine::Vector3 v) { return Engine::Vector3Int::RoundToInt(v); }
  static Engine::Vector3Int Floored(Engine::Vector3 v) { return Engine::Vector3Int::FloorToInt(v); }
  static Engine::Vector3Int Ceiled(Engine::Vector3 v) { return Engine::Vector3Int::CeilToInt(v); }
  static Engine::Vector2Int Rounded(Engine::Vector2 v) { return Engine::Vector2Int::RoundToInt(v); }
  static Engine::Vector2Int Floored(Engine::Vector2 v) { return Engine::Vector2Int::FloorToInt(v); }
  static Engine::Vector2Int Ceiled(Engine::Vector2 v) { return Engine::Vector2Int::CeilToInt(v); }
  static Engine::Vector3 RoundVector3(Engine::Vector3 v) {
    return {Engine::Mathf::Round(v.x), Engine::Mathf::Round(v.y), Engine::Mathf::Round(v.z)};
  }
  static Engine::Vector2 Vector3ToVector2(Engine::Vector3 v) { return {v.x, v.y}; }
  static Engine::Vector3 Vector2ToVector3(Engine::Vector2 v) { return {v.x, v.y, 0.0F}; }
  static Engine::Vector3 Vector2ToVector3(Engine::Vector2 v, float z) { return {v.x, v.y, z}; }

  // Engine random draws, x first, each in [min, max] with both ends included.
  static Engine::Vector2 RandomVector2(float min, float max);
  static Engine::Vector3 RandomVector3(float min, float max);
  static Engine::Vector2 RandomPointOnCircle(float radius);
  static Engine::Vector3 RandomPointOnSphere(float radius);

  // Rotates in the x-y plane, counter-clockwise for positive angles; the result's z is 0.
  static Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot, float angle);
  static Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot,
                                                Engine::Vector3 eulerAngles);
  static Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot,
                                                Engine::Quaternion rotation);
  static Engine::Vector2 RotateVector2(Engine::Vector2 v, float angle);
  static Engine::Vector2 RotateRad(Engine::Vector2 v, float radians);
  static Engine::Vector2 RotateDeg(Engine::Vector2 v, float degrees);
  static Engine::Vector2 CreateVector2AngleRad(float radians);
  static Engine::Vector2 CreateVector2AngleDeg(float degrees);
  static float GetAngleRad(Engine::Vector2 v);
  static float GetAngleDeg(Engine::Vector2 v);
  // The clockwise angle from a to b in [0, 360).
  static float AngleBetween(Engine::Vector2 a, Engine::Vector2 b);
  // The nearest point of the segment from lineStart to lineEnd.
  static Engine::Vector3 ProjectPointOnLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd);
  static float DistanceBetweenPointAndLine(Engine::Vector3 point, Engine::Vector3 lineStart, Engine::Vector3 lineEnd);
  // A heading in the x-z plane, 0 pointing along +z.
  static Engine::Vector3 DirectionFromAngle(float angle, float additionalAngle);
  // A direction in the x-y plane, 0 pointing along +x.
  static Engine::Vector3 DirectionFromAngle2D(float angle, float additionalAngle);
  // The translation of a transform matrix, and the lengths of its first three columns.
  static Engine::Vector3 Position(const Engine::Matrix4x4& matrix) { return {matrix.m03, matrix.m13, matrix.m23}; }
  static Engine::Vector3 Scale(const Engine::Matrix4x4& matrix);
