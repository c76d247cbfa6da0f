// Codecs for the math value types. Vectors and colours are lists of numbers ([x, y, z]) or objects ({"x": 1});
// a Quaternion is written as Euler degrees [x, y, z], the way content authors think of rotations.
#pragma once

#include <array>
#include <cstddef>

#include "platform/assets/field_codec.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace Engine {
namespace Detail {

// Reads N numbers from a list of exactly N (or, with `optionalLast`, N - 1) or from an object whose members are
// the given names; absent object members keep their current value.
template <std::size_t N>
void ReadNumbers(const JsonReader& in, std::array<float, N>& values, const std::array<const char*, N>& names,
                 bool optionalLast = false) {
  if (in.IsArray()) {
    std::size_t n = in.Size();
    if (n != N && !(optionalLast && n == N - 1)) in.Fail("expected " + std::to_string(N) + " numbers");
    for (std::size_t i = 0; i < n; ++i) values[i] = in.At(i).Float();
    return;
  }
  if (!in.IsObject()) in.Fail("expected a list of " + std::to_string(N) + " numbers");
  for (auto it = in.Value().begin(); it != in.Value().end(); ++it) {
    std::size_t i = 0;
    while (i < N && it.key() != names[i]) ++i;
    JsonReader member(it.value(), in.File(), in.MemberPath(it.key()));
    if (i == N) member.Fail("unknown member");
    values[i] = member.Float();
  }
}

}  // namespace Detail

template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
  static constexpr FieldKind kind = FieldKind::Vector2;
  static void Read(const JsonReader& in, Vector2& out, ReadContext&) {
    std::array<float, 2> v{out.x, out.y};
    Detail::ReadNumbers<2>(in, v, {"x", "y"});
    out = Vector2(v[0], v[1]);
  }
  static Json Write(const Vector2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
  static constexpr FieldKind kind = FieldKind::Vector3;
  static void Read(const JsonReader& in, Vector3& out, ReadContext&) {
    std::array<float, 3> v{out.x, out.y, out.z};
    Detail::ReadNumbers<3>(in, v, {"x", "y", "z"});
    out = Vector3(v[0], v[1], v[2]);
  }
  static Json Write(const Vector3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> : PlainCopy<Vector4> {
  static constexpr FieldKind kind = FieldKind::Vector4;
  static void Read(const JsonReader& in, Vector4& out, ReadContext&) {
    std::array<float, 4> v{out.x, out.y, out.z, out.w};
    Detail::ReadNumbers<4>(in, v, {"x", "y", "z", "w"});
    out = Vector4(v[0], v[1], v[2], v[3]);
  }
  static Json Write(const Vector4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
  static constexpr FieldKind kind = FieldKind::Quaternion;
  static void Read(const JsonReader& in, Quaternion& out, ReadContext&) {
    std::array<float, 3> v{0, 0, 0};
    Detail::ReadNumbers<3>(in, v, {"x", "y", "z"});
    out = Quaternion::Euler(v[0], v[1], v[2]);
  }
  static Json Write(const Quaternion& v, WriteContext&) {
    Vector3 e = v.eulerAngles();
    return Json::array({e.x, e.y, e.z});
  }
};

// Colours: [r, g, b] or [r, g, b, a] with components 0..1, or {"r": .., "g": .., "b": .., "a": ..}.
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
  static constexpr FieldKind kind = FieldKind::Color;
  static void Read(const JsonReader& in, Color& out, ReadContext&) {
    std::array<float, 4> v{out.r, out.g, out.b, in.IsArray() ? 1.0F : out.a};
    Detail::ReadNumbers<4>(in, v, {"r", "g", "b", "a"}, true);
    out = Color(v[0], v[1], v[2], v[3]);
  }
  static Json Write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

}  // namespace Engine
