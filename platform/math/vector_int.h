// Integer grid vectors; float vectors convert to them through the engine's rounding rules.
#pragma once

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine {

// Stores grid positions as whole numbers, in a two-component and a three-component form built the
// same way. Turning an integer vector into a float one is implicit, while the way back needs a
// named rounding function, so the caller has to choose how fractions are handled. Arithmetic and
// equality work on the integers directly, without a tolerance.
struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  // A float holds each whole number exactly only up to 16777216; 16777217 becomes 16777216, so
  // large coordinates may not survive a round trip.
  constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }  // NOLINT

  static constexpr Vector2Int zero() { return {0, 0}; }
  static constexpr Vector2Int one() { return {1, 1}; }
  // Component-wise; NaN and out-of-range components give INT_MIN.
  static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
  static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
  static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }

  // Exact comparison, from which the compiler also derives !=.
  friend constexpr bool operator==(Vector2Int, Vector2Int) = default;
  // The sum must fit in int, since signed overflow is undefined behaviour.
  friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
};

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  constexpr operator Vector3() const {  // NOLINT
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }

  static constexpr Vector3Int zero() { return {0, 0, 0}; }
  static constexpr Vector3Int one() { return {1, 1, 1}; }
  // Each axis is converted separately, so a NaN in one leaves the results of the others intact.
  static Vector3Int RoundToInt(Vector3 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)}; }
  static Vector3Int FloorToInt(Vector3 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)}; }
  static Vector3Int CeilToInt(Vector3 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)}; }

  friend constexpr bool operator==(Vector3Int, Vector3Int) = default;
  friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
};

}  // namespace Engine
