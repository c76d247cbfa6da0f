// Matrix construction, products, inverse and point/vector transforms.
#include "platform/math/matrix4x4.h"

#include <cmath>
#include <utility>

#include "platform/system/exceptions.h"

namespace Engine {
namespace {

// Field pointers in column-major order, so elements can be reached by index without aliasing tricks.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

void CheckIndex(int index) {
  if (index < 0 || index >= 16) throw System::IndexOutOfRangeException("Invalid matrix index!");
}

// Row and column are checked separately because a bad pair can still form a valid flat index: (5,
// 0) would give 5 and silently reach m11.
void CheckRowColumn(int row, int column) {
  if (row < 0 || row >= 4 || column < 0 || column >= 4) {
    throw System::IndexOutOfRangeException("Invalid matrix index!");
  }
}

}  // namespace

// The arguments are columns, not rows, so c3 supplies the translation of an affine matrix.
Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
    : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
      m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
      m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
      m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

float Matrix4x4::operator()(int row, int column) const {
  CheckRowColumn(row, column);
  return this->*kElements[row + column * 4];
}
float& Matrix4x4::operator()(int row, int column) {
  CheckRowColumn(row, column);
  return this->*kElements[row + column * 4];
}
float Matrix4x4::operator[](int index) const {
  CheckIndex(index);
  return this->*kElements[index];
}
float& Matrix4x4::operator[](int index) {
  CheckIndex(index);
  return this->*kElements[index];
}

Matrix4x4 Matrix4x4::identity() {
  Matrix4x4 m;
  m.m00 = m.m11 = m.m22 = m.m33 = 1.0F;
  return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 m = identity();
  m.m03 = v.x;
  m.m13 = v.y;
  m.m23 = v.z;
  return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  Matrix4x4 m;
  m.m00 = v.x;
  m.m11 = v.y;
  m.m22 = v.z;
  m.m33 = 1.0F;
  return m;
}

// Expects a unit quaternion; it is not normalised here, and another length would add scale or
// shear. For 90 degrees about z, z and w are about 0.7071, so zz and wz are 1. That gives m00 = 0,
// m01 = -1 and m10 = 1, which turns the x axis into the y axis.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const float x2 = q.x * 2.0F, y2 = q.y * 2.0F, z2 = q.z * 2.0F;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 m;
  m.m00 = 1.0F - (yy + zz); m.m01 = xy - wz;          m.m02 = xz + wy;
  m.m10 = xy + wz;          m.m11 = 1.0F - (xx + zz); m.m12 = yz - wx;
  m.m20 = xz - wy;          m.m21 = yz + wx;          m.m22 = 1.0F - (xx + yy);
  m.m33 = 1.0F;
  return m;
}

// Equals Translate * Rotate * Scale without the two full products: scaling on the right multiplies
// whole columns, and the position simply fills the last one. Points are thus scaled first, then
// rotated, then moved.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 m = Rotate(rotation);
  m.m00 *= scale.x; m.m10 *= scale.x; m.m20 *= scale.x;
  m.m01 *= scale.y; m.m11 *= scale.y; m.m21 *= scale.y;
  m.m02 *= scale.z; m.m12 *= scale.z; m.m22 *= scale.z;
  m.m03 = position.x;
  m.m13 = position.y;
  m.m23 = position.z;
  return m;
}

// Maps the box to [-1, 1] on each axis. With left 0 and right 800, m00 is 0.0025 and m03 is -1, so
// x = 400 lands on 0. The view looks along negative z: z = -zNear gives -1 and z = -zFar gives 1.
// Opposite bounds must differ, since their differences are divisors.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m = identity();
  m.m00 = 2.0F / (right - left);
  m.m11 = 2.0F / (top - bottom);
  m.m22 = -2.0F / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // fov is the full vertical angle in degrees; dividing by 360 instead of 180 halves it as it
  // becomes radians. A fov of 90 gives a cotangent of 1.
  const auto cotangent = static_cast<float>(1.0 / std::tan(fov * 3.14159265358979323846 / 360.0));
  Matrix4x4 m;
  m.m00 = cotangent / aspect;
  m.m11 = cotangent;
  m.m22 = -(zFar + zNear) / (zFar - zNear);
  m.m23 = -2.0F * zFar * zNear / (zFar - zNear);
  // Puts -z into w, so the later divide shrinks distant points. With zNear 1 and zFar 3, m22 is -2
  // and m23 is -3: z = -3 gives 3 with w = 3, hence depth 1. m33 must stay zero.
  m.m32 = -1.0F;
  return m;
}

Vector4 Matrix4x4::GetColumn(int index) const {
  // Checked here as well as in the element accessor, so that the message names the column.
  if (index < 0 || index >= 4) throw System::IndexOutOfRangeException("Invalid column index!");
  return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
  if (index < 0 || index >= 4) throw System::IndexOutOfRangeException("Invalid row index!");
  return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

void Matrix4x4::SetColumn(int index, Vector4 c) {
  // Checked before the first write, so a bad index leaves the matrix unchanged.
  if (index < 0 || index >= 4) throw System::IndexOutOfRangeException("Invalid column index!");
  (*this)(0, index) = c.x;
  (*this)(1, index) = c.y;
  (*this)(2, index) = c.z;
  (*this)(3, index) = c.w;
}

void Matrix4x4::SetRow(int index, Vector4 r) {
  if (index < 0 || index >= 4) throw System::IndexOutOfRangeException("Invalid row index!");
  (*this)(index, 0) = r.x;
  (*this)(index, 1) = r.y;
  (*this)(index, 2) = r.z;
  (*this)(index, 3) = r.w;
}

// Lengths carry no sign, so a matrix built with scale (-2, 1, 1) reads back as (2, 1, 1).
Vector3 Matrix4x4::lossyScale() const {
  return {GetColumn(0).magnitude(), GetColumn(1).magnitude(), GetColumn(2).magnitude()};
}

Quaternion Matrix4x4::rotation() const {
  // LookRotation normalises the basis columns, so positive scale does not disturb the rotation read back.
  const Vector3 forward(m02, m12, m22);
  // Columns two and one are the images of the z and y axes. The first column is not read.
  const Vector3 up(m01, m11, m21);
  return Quaternion::LookRotation(forward, up);
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
  }
  return t;
}

float Matrix4x4::determinant() const {
  // Widened to double because the minors subtract products that can be nearly equal, which would
  // lose many digits in float.
  double a[16];
  for (int i = 0; i < 16; ++i) a[i] = (*this)[i];
  // Laplace expansion over 2x2 minors of the first two and last two rows.
  auto e = [&a](int r, int c) { return a[r + c * 4]; };
  // s0 to s5 are the minors of rows 0 and 1, and c0 to c5 those of rows 2 and 3.
  const double s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
  const double s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
  const double s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
  const double s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
  const double s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
  const double s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
  const double c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
  const double c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
  const double c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
  const double c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
  const double c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
  const double c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
  // Each s is paired with the c built from the other two columns: s0 uses columns 0 and 1, c5 uses
  // 2 and 3. The signs belong to these pairings, so neither order can be changed alone.
  return static_cast<float>(s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0);
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan elimination with partial pivoting, in double.
  double a[4][8];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = (*this)(r, c);
      // The right half starts as the identity. Every row operation is applied to all eight
      // columns, so once the left half has become the identity, the right half holds the inverse.
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r) {
      // Choosing the largest remaining entry avoids dividing by a zero or tiny diagonal when a row
      // swap can help, and limits rounding error.
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    // The threshold is absolute. No exception is raised, so a caller that must detect a singular
    // matrix has to test for the zero result.
    if (std::fabs(a[pivot][col]) < 1e-30) return zero();
    if (pivot != col) {
      for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
    }
    const double inv = 1.0 / a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      // Copied before the loop, which overwrites a[r][col] on its way across the row.
      const double factor = a[r][col];
      if (factor == 0.0) continue;
      for (int c = 0; c < 8; ++c) a[r][c] -= factor * a[col][c];
    }
  }
  Matrix4x4 result;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) result(r, c) = static_cast<float>(a[r][c + 4]);
  }
  return result;
}

// The comparison is exact, so a product that differs from the identity by rounding alone gives
// false.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector3 v{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  // With an affine bottom row of (0, 0, 0, 1), w is 1 and the result matches MultiplyPoint3x4. A
  // projection gives other values, and w must not be zero for the divide to be meaningful.
  const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  const float invW = 1.0F / w;
  return v * invW;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// The last column is left out, so translation has no effect on directions.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

// With column vectors the right-hand matrix acts first: (lhs * rhs) * v equals lhs * (rhs * v).
// The order therefore matters.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
  Matrix4x4 m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      m(r, c) = lhs(r, 0) * rhs(0, c) + lhs(r, 1) * rhs(1, c) + lhs(r, 2) * rhs(2, c) + lhs(r, 3) * rhs(3, c);
    }
  }
  return m;
}

// No perspective divide is made; the caller receives w as computed.
Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i) {
    // Float comparison, so 0 and -0 count as equal, while a NaN element makes a matrix unequal
    // even to itself.
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace Engine
