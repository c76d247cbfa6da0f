// The value-tween factories behind Tween::To: each builds a new InterpolationTween around new typed tweeners and
// returns it, not playing. The value type is taken from what the getter returns.
//
//   Tween::To(currValueGetter, setter, finalValueGetter, duration [, validation])
//       for int, float, Vector2, Vector3, Vector4, Rect, Color and Quaternion: one typed tweener;
//   Tween::To(currValueGetter, setter, finalValueGetter, rotationMode, duration [, validation])
//       Euler angles in degrees: one Vector3RotationTweener;
//   Tween::To(currValueGetters, setters, finalValueGetters, duration [, validation])
//       vectors of functions, for the same types but Quaternion: one tweener per index present in all three.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/tween/values/interpolation_tween.h"
#include "framework/tween/values/tweener.h"

namespace Zelvane::Tween {

namespace Detail {

template <class T>
struct TypedTweenerOf {};
template <> struct TypedTweenerOf<int> { using type = IntTweener; };
template <> struct TypedTweenerOf<float> { using type = FloatTweener; };
template <> struct TypedTweenerOf<Engine::Vector2> { using type = Vector2Tweener; };
template <> struct TypedTweenerOf<Engine::Vector3> { using type = Vector3Tweener; };
template <> struct TypedTweenerOf<Engine::Vector4> { using type = Vector4Tweener; };
template <> struct TypedTweenerOf<Engine::Rect> { using type = RectTweener; };
template <> struct TypedTweenerOf<Engine::Color> { using type = ColorTweener; };
template <> struct TypedTweenerOf<Engine::Quaternion> { using type = QuaternionTweener; };

template <class T>
concept TweenableValue = requires { typename TypedTweenerOf<T>::type; };

template <class T>
concept TweenableArrayValue = TweenableValue<T> && !std::same_as<T, Engine::Quaternion>;

// A callable without arguments that returns a tweenable value.
template <class G>
concept ValueGetter = std::invocable<G&> && TweenableValue<std::remove_cvref_t<std::invoke_result_t<G&>>>;

template <class G>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<G&>>;

}  // namespace Detail

// The overload set Tween::To forwards to.
class ValueTweenFactory {
public:
  using Validation = std::function<bool()>;

  template <class CurrGetter, class SetterFunction, class FinalGetter>
    requires Detail::ValueGetter<CurrGetter>
  static std::shared_ptr<ITween> To(CurrGetter&& currValueGetter, SetterFunction&& setter,
                                    FinalGetter&& finalValueGetter, float duration, Validation validation = {}) {
    using T = Detail::GetterValue<CurrGetter>;
    using TweenerType = typename Detail::TypedTweenerOf<T>::type;
    auto tween = std::make_shared<InterpolationTween>();
    tween->Add(std::make_shared<TweenerType>(typename Tweener<T>::Getter(std::forward<CurrGetter>(currValueGetter)),
                                             typename Tweener<T>::Setter(std::forward<SetterFunction>(setter)),
                                             typename Tweener<T>::Getter(std::forward<FinalGetter>(finalValueGetter)),
                                             duration, std::move(validation)));
    return tween;
  }

  template <class CurrGetter, class SetterFunction, class FinalGetter>
    requires Detail::ValueGetter<CurrGetter> && std::same_as<Detail::GetterValue<CurrGetter>, Engine::Vector3>
  static std::shared_ptr<ITween> To(CurrGetter&& currValueGetter, SetterFunction&& setter,
                                    FinalGetter&& finalValueGetter, RotationMode rotationMode, float duration,
                                    Validation validation = {}) {
    auto tween = std::make_shared<InterpolationTween>();
    tween->Add(std::make_shared<Vector3RotationTweener>(
        Vector3RotationTweener::Getter(std::forward<CurrGetter>(currValueGetter)),
        Vector3RotationTweener::Setter(std::forward<SetterFunction>(setter)),
        Vector3RotationTweener::Getter(std::forward<FinalGetter>(finalValueGetter)), rotationMode, duration,
        std::move(validation)));
    return tween;
  }

  template <class T>
    requires Detail::TweenableArrayValue<T>
  static std::shared_ptr<ITween> To(const std::vector<std::function<T()>>& currValueGetters,
                                    const std::vector<std::function<void(T)>>& setters,
                                    const std::vector<std::function<T()>>& finalValueGetters, float duration,
                                    Validation validation = {}) {
    using TweenerType = typename Detail::TypedTweenerOf<T>::type;
    auto tween = std::make_shared<InterpolationTween>();
    for (std::size_t i = 0; i < currValueGetters.size(); ++i) {
      if (i >= setters.size() || i >= finalValueGetters.size()) continue;
      tween->Add(std::make_shared<TweenerType>(currValueGetters[i], setters[i], finalValueGetters[i], duration,
                                               validation));
    }
    return tween;
  }
};

template <class... Args>
std::shared_ptr<ITween> Tween::To(Args&&... args) {
  return ValueTweenFactory::To(std::forward<Args>(args)...);
}

}  // namespace Zelvane::Tween
