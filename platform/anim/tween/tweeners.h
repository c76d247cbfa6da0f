// Tweens of plain values through a getter and a setter: float, int, Vector2/3/4 and Color.
//   Tweening::To([&] { return bar->fillAmount(); }, [&](float v) { bar->SetFillAmount(v); }, 1.0f, 0.5f);
// The getter is read once, when the tween starts; the setter is called at every update. Ints are rounded
// half to even.
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <type_traits>

#include "platform/anim/tween/tween.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace Tweening {

namespace Detail {

using RawGetter = std::function<void(float* out)>;
using RawSetter = std::function<void(const float* in)>;

// A tween of `components` floats (1..4) from the getter's value to `end`.
Tween CreateValueTween(int components, RawGetter get, RawSetter set, const float* end, float duration);

template <class V> struct ValueTraits;
template <> struct ValueTraits<float> {
  static constexpr int n = 1;
  static void Store(float v, float* o) { o[0] = v; }
  static float Load(const float* i) { return i[0]; }
};
template <> struct ValueTraits<int> {
  static constexpr int n = 1;
  static void Store(int v, float* o) { o[0] = static_cast<float>(v); }
  static int Load(const float* i) { return static_cast<int>(std::nearbyint(i[0])); }
};
template <> struct ValueTraits<Engine::Vector2> {
  static constexpr int n = 2;
  static void Store(Engine::Vector2 v, float* o) { o[0] = v.x; o[1] = v.y; }
  static Engine::Vector2 Load(const float* i) { return {i[0], i[1]}; }
};
template <> struct ValueTraits<Engine::Vector3> {
  static constexpr int n = 3;
  static void Store(Engine::Vector3 v, float* o) { o[0] = v.x; o[1] = v.y; o[2] = v.z; }
  static Engine::Vector3 Load(const float* i) { return {i[0], i[1], i[2]}; }
};
template <> struct ValueTraits<Engine::Vector4> {
  static constexpr int n = 4;
  static void Store(Engine::Vector4 v, float* o) { o[0] = v.x; o[1] = v.y; o[2] = v.z; o[3] = v.w; }
  static Engine::Vector4 Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <> struct ValueTraits<Engine::Color> {
  static constexpr int n = 4;
  static void Store(Engine::Color v, float* o) { o[0] = v.r; o[1] = v.g; o[2] = v.b; o[3] = v.a; }
  static Engine::Color Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

}  // namespace Detail

template <class V, class Getter, class Setter>
  requires std::is_invocable_r_v<V, Getter> && std::is_invocable_v<Setter, V>
Tween To(Getter getter, Setter setter, V end, float duration) {
  using Traits = Detail::ValueTraits<V>;
  float raw[4] = {0, 0, 0, 0};
  Traits::Store(end, raw);
  return Detail::CreateValueTween(
      Traits::n, [g = std::move(getter)](float* out) { Traits::Store(static_cast<V>(g()), out); },
      [s = std::move(setter)](const float* in) { s(Traits::Load(in)); }, raw, duration);
}

// The getter and setter of an object's property, guarded by a handle: once the object is gone they read the
// default and write nothing (the tween also ends through its target).
template <class T, class V>
  requires std::is_base_of_v<Engine::Object, T>
Tween ToProperty(T* target, V (T::*get)() const, void (T::*set)(V), V end, float duration) {
  Engine::Ref<T> ref(target);
  return To<V>([ref, get]() -> V { T* t = ref.Get(); return t ? (t->*get)() : V{}; },
               [ref, set](V v) { if (T* t = ref.Get()) (t->*set)(v); }, end, duration)
      .SetTarget(target);
}

}  // namespace Tweening
