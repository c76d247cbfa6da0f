// 4x4 float matrix, stored column by column (m00, m10, m20, m30, m01, ...), acting on column vectors.
#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace Engine {

struct Matrix4x4 {
  // mRC is row R, column C.
  float m00 = 0.0F, m10 = 0.0F, m20 = 0.0F, m30 = 0.0F;
  float m01 = 0.0F, m11 = 0.0F, m21 = 0.0F, m31 = 0.0F;
  float m02 = 0.0F, m12 = 0.0F, m22 = 0.0F, m32 = 0.0F;
  float m03 = 0.0F, m13 = 0.0F, m23 = 0.0F, m33 = 0.0F;

  constexpr Matrix4x4() = default;
  Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3);

  // Element (row, column); out-of-range indices raise IndexOutOfRangeException.
  float operator()(int row, int column) const;
  float& operator()(int row, int column);
  // Element by column-major index 0..15.
  float operator[](int index) const;
  float& operator[](int index);

  static Matrix4x4 identity();
  static Matrix4x4 zero() { return {}; }
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 vector);
  static Matrix4x4 Rotate(Quaternion rotation);
  static Matrix4x4 Scale(Vector3 vector);
  // Projections in the clip-space convention z in [-1, 1].
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);

  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, Vector4 column);
  void SetRow(int index, Vector4 row);
  // The translation column.
  Vector3 GetPosition() const { return {m03, m13, m23}; }
  // Length of each of the first three columns (all four entries).
  Vector3 lossyScale() const;
  // Rotation part of a TRS matrix.
  Quaternion rotation() const;

  // The inverse; a singular matrix gives the zero matrix.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;

  // Full transform with the perspective divide.
  Vector3 MultiplyPoint(Vector3 point) const;
  // Affine transform (bottom row ignored).
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // Direction transform: rotation and scale only.
  Vector3 MultiplyVector(Vector3 vector) const;
};

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
Vector4 operator*(const Matrix4x4& lhs, Vector4 vector);
// Matrices compare exactly.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace Engine
