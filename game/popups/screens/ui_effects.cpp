// UI motions, the appear and pulse effects, developer-only objects and the static helpers.
#include "game/popups/screens/ui_effects.h"

#include "game/data/data.h"
#include "game/gameplay/core/event_controller.h"
#include "platform/anim/tween/transform_tweens.h"
#include "platform/anim/tween/tweeners.h"
#include "platform/device/application.h"
#include "platform/device/screen.h"

// ---- UIEffect ----

void UIEffect::Awake() {
  // The cast gives null on an object with a plain transform; the steps that use the anchored
  // position are then skipped.
  rectTransform = Engine::Ref<Engine::UI::RectTransform>(dynamic_cast<Engine::UI::RectTransform*>(transform()));
  if (Engine::UI::RectTransform* rect = rectTransform.Get()) {
    Engine::Vector2 anchored = rect->anchoredPosition();
    SaveArchorPosition = {anchored.x, anchored.y, 0.0f};
  }
  // Read in Awake, before OnEnable can start an animation, so the saved scale is the element's
  // resting one.
  SaveLocalScale = transform()->localScale();
}

void UIEffect::OnEnable() {
  // Despite its name, PlayOnAwake replays the effect on every enabling.
  if (PlayOnAwake) PlayAnim();
}

void UIEffect::OnDisable() {
  // Puts the element back to rest so that the next enabling does not start from a half-finished
  // motion.
  Reset();
  sequence.Kill();
}

void UIEffect::OnDestroy() { sequence.Kill(); }

void UIEffect::Reset() {
  if (!Engine::Application::isPlaying()) return;
  if (Engine::UI::RectTransform* rect = rectTransform.Get()) {
    rect->SetAnchoredPosition({SaveArchorPosition.x, SaveArchorPosition.y});
  }
  transform()->SetLocalScale(SaveLocalScale);
}

void UIEffect::PlayAnim() {
  Engine::Transform* self = transform();
  Engine::Ref<Engine::Transform> target(self);
  switch (UIEffectType) {
    case ::UIEffectType::OutBack: {
      // Copied so that the callbacks rely on values and a Ref to the transform, not on this
      // effect, which may be gone when they run.
      Engine::Vector3 from = FromScale;
      Engine::Vector3 saved = SaveLocalScale;
      sequence = Tweening::CreateSequence();
      sequence.OnStart([target, from] {
        if (Engine::Transform* t = target.Get()) t->SetLocalScale(from);
      });
      // The tween grows to a scale of 1 whatever the element's own scale is; the kill handler then
      // restores the saved one, so an element resting at 0.8 returns to 0.8.
      sequence.Append(Tweening::Scale(self, 1.0f, Time).SetEase(Tweening::Ease::OutBack).OnKill([target, saved] {
        if (Engine::Transform* t = target.Get()) t->SetLocalScale(saved);
      }));
      break;
    }
    case ::UIEffectType::Shake:
      sequence = Tweening::CreateSequence();
      sequence.Append(Tweening::ShakeRotation(self, Time, Strength, 10, 90.0f, true).SetEase(Tweening::Ease::Linear));
      break;
    case ::UIEffectType::Move: {
      Engine::UI::RectTransform* rect = rectTransform.Get();
      // Starting from the saved position keeps repeated plays from adding up: each one travels a
      // single Offset from rest.
      if (rect != nullptr) rect->SetAnchoredPosition({SaveArchorPosition.x, SaveArchorPosition.y});
      if (MoveType == ::MoveType::Direction) {
        // The target is in local coordinates. From x 100 with an Offset of 50, Left ends at 50 and
        // Right at 150.
        Engine::Vector3 end = self->localPosition();
        switch (DirectionType) {
          case ::DirectionType::Up: end.y += Offset; break;
          case ::DirectionType::Down: end.y -= Offset; break;
          case ::DirectionType::Left: end.x -= Offset; break;
          case ::DirectionType::Right: end.x += Offset; break;
        }
        sequence = Tweening::CreateSequence();
        sequence.Append(Tweening::LocalMove(self, end, Time).SetEase(Tweening::Ease::InBack));
      } else if (rect != nullptr) {
        // A move to the saved anchored position: the element stays where Reset put it.
        Engine::Ref<Engine::UI::RectTransform> rectRef(rect);
        Engine::Vector2 saved{SaveArchorPosition.x, SaveArchorPosition.y};
        sequence = Tweening::CreateSequence();
        sequence.Append(Tweening::To<Engine::Vector2>(
                            [rectRef] {
                              Engine::UI::RectTransform* r = rectRef.Get();
                              return r != nullptr ? r->anchoredPosition() : Engine::Vector2{};
                            },
                            [rectRef](Engine::Vector2 v) {
                              if (Engine::UI::RectTransform* r = rectRef.Get()) r->SetAnchoredPosition(v);
                            },
                            saved, Time)
                            .SetTarget(rect)
                            .SetEase(Tweening::Ease::Linear));
      }
      break;
    }
  }
}

// ---- EffectAppear ----

void EffectAppear::Awake() { CurrentScale = transform()->localScale(); }

void EffectAppear::OnEnable() {
  // Starts at a tenth of the resting scale and grows back to it: a scale of 1 begins at 0.1.
  transform()->SetLocalScale(CurrentScale / 10.0f);
  DoEffect();
}

// The tween is not kept in a member, so it is stopped through the transform it runs on.
void EffectAppear::OnDestroy() { Tweening::Kill(transform()); }

void EffectAppear::DoEffect() {
  if (!gameObject()->activeInHierarchy()) return;
  Tweening::Scale(transform(), CurrentScale, TimeScale).SetEase(EaseType);
}

// ---- EffectZoomInOut ----

void EffectZoomInOut::Awake() { CurrentScale = transform()->localScale(); }

void EffectZoomInOut::OnEnable() {
  pulse_.Kill();
  // DoEffect counts from the current scale, so a pulse cut off midway would shift the resting size
  // without this.
  transform()->SetLocalScale(CurrentScale);
  DoEffect(SizeScale, false);
}

void EffectZoomInOut::OnDestroy() { pulse_.Kill(); }

// Each step plays one half of the pulse, and its end starts the other half with the sign and the
// delay flipped. With a scale of 1 and sizeScale 0.1, it grows to 1.1 at once, waits TimeDelay,
// shrinks to 1 and grows again.
void EffectZoomInOut::DoEffect(float sizeScale, bool delay) {
  // Ends the chain on an inactive object; OnEnable starts a new one.
  if (!gameObject()->activeInHierarchy()) return;
  Engine::Transform* self = transform();
  Engine::Vector3 end = self->localScale();
  end.x += sizeScale;
  end.y += sizeScale;
  Engine::Ref<EffectZoomInOut> ref(this);
  pulse_ = Tweening::CreateSequence();
  if (delay) pulse_.AppendInterval(TimeDelay);
  pulse_.Append(Tweening::Scale(self, end, TimeScale).SetEase(Tweening::Ease::Linear));
  pulse_.AppendCallback([ref, sizeScale, delay] {
    if (EffectZoomInOut* effect = ref.Get()) effect->DoEffect(-sizeScale, !delay);
  });
}

// ---- DebugGameObject ----

void DebugGameObject::Start() {
  Setup();
  // Setup may have just switched the object off. The subscription lasts until OnDestroy rather
  // than OnDisable, so a later change of the debug mode can switch it on again.
  EventController::OnDebugChanged += NotificationHandler(this, &DebugGameObject::Setup);
  subscribed_ = true;
}

void DebugGameObject::OnDestroy() {
  if (subscribed_) EventController::OnDebugChanged -= NotificationHandler(this, &DebugGameObject::Setup);
  subscribed_ = false;
}

void DebugGameObject::Setup() { gameObject()->SetActive(Data::IsTesting()); }

// ---- Utility ----

namespace Utility {

void Clear(Engine::Transform* transform) {
  if (transform == nullptr) return;
  // DestroyImmediate removes a child at once and moves the later ones down. Going backwards keeps
  // the remaining indices valid.
  for (int i = transform->childCount() - 1; i >= 0; --i) {
    Engine::Object::DestroyImmediate(transform->GetChild(i)->gameObject());
  }
}

float GetScreenRatio() {
  // Compares the screen with 16:9 portrait: 1080 by 1920 gives 1, and the taller 1080 by 2400
  // gives 0.8. The casts prevent integer division.
  return 1.7777778f / (static_cast<float>(Engine::Screen::height()) / static_cast<float>(Engine::Screen::width()));
}

}  // namespace Utility
