// Fade, colour and fill tweens for any component or asset with the matching property, found by its accessors:
//   alpha() / SetAlpha(float)           canvas groups            -> Fade
//   color() / SetColor(Color)           graphics, images, sprite renderers, materials -> Fade (alpha), ToColor
//   fillAmount() / SetFillAmount(float) filled images            -> Fill
// The target is the object: Tweening::Kill(target) stops the tween and its destruction ends it silently.
// A null target raises System::ArgumentNullException.
#pragma once

#include <concepts>
#include <type_traits>

#include "platform/anim/tween/tweeners.h"
#include "platform/engine/ref.h"
#include "platform/system/exceptions.h"

namespace Tweening {

template <class T>
concept HasAlpha = std::is_base_of_v<Engine::Object, T> && requires(T& t, float a) {
  { t.alpha() } -> std::convertible_to<float>;
  t.SetAlpha(a);
};
template <class T>
concept HasColor = std::is_base_of_v<Engine::Object, T> && requires(T& t, Engine::Color c) {
  { t.color() } -> std::convertible_to<Engine::Color>;
  t.SetColor(c);
};
template <class T>
concept HasFillAmount = std::is_base_of_v<Engine::Object, T> && requires(T& t, float f) {
  { t.fillAmount() } -> std::convertible_to<float>;
  t.SetFillAmount(f);
};

namespace Detail {
template <class T>
void RequireTarget(T* target) {
  if (target == nullptr) throw System::ArgumentNullException("target");
}
}  // namespace Detail

// The alpha of a canvas group, or the alpha channel of a colour (RGB kept as they are at each write).
template <class T>
  requires HasAlpha<T> || HasColor<T>
Tween Fade(T* target, float endAlpha, float duration) {
  Detail::RequireTarget(target);
  Engine::Ref<T> ref(target);
  if constexpr (HasAlpha<T>) {
    return To<float>([ref] { T* t = ref.Get(); return t ? static_cast<float>(t->alpha()) : 0.0f; },
                     [ref](float a) { if (T* t = ref.Get()) t->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(target);
  } else {
    return To<float>([ref] { T* t = ref.Get(); return t ? Engine::Color(t->color()).a : 0.0f; },
                     [ref](float a) {
                       if (T* t = ref.Get()) {
                         Engine::Color c = t->color();
                         c.a = a;
                         t->SetColor(c);
                       }
                     },
                     endAlpha, duration)
        .SetTarget(target);
  }
}

// The whole colour, alpha included.
template <class T>
  requires HasColor<T>
Tween ToColor(T* target, Engine::Color end, float duration) {
  Detail::RequireTarget(target);
  Engine::Ref<T> ref(target);
  return To<Engine::Color>([ref] { T* t = ref.Get(); return t ? Engine::Color(t->color()) : Engine::Color(); },
                           [ref](Engine::Color c) { if (T* t = ref.Get()) t->SetColor(c); }, end, duration)
      .SetTarget(target);
}

// A filled image's fill amount; pair with OnUpdate for a per-update callback (it runs after each write, the
// last time with the exact end value).
template <class T>
  requires HasFillAmount<T>
Tween Fill(T* target, float end, float duration) {
  Detail::RequireTarget(target);
  Engine::Ref<T> ref(target);
  return To<float>([ref] { T* t = ref.Get(); return t ? static_cast<float>(t->fillAmount()) : 0.0f; },
                   [ref](float f) { if (T* t = ref.Get()) t->SetFillAmount(f); }, end, duration)
      .SetTarget(target);
}

}  // namespace Tweening
