// Small motions of UI elements (a pop-in, a shake, a slide out), an appear scale, an endless zoom pulse, objects
// shown only in developer mode, and a few static helpers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/anim/tween/ease.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/field_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/math/vector3.h"
#include "platform/ui/rect_transform.h"

enum class UIEffectType : std::int32_t { OutBack = 0, Shake = 1, Move = 2 };
enum class MoveType : std::int32_t { Vector3 = 0, Direction = 1 };
enum class DirectionType : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

ZELVANE_ENUM(UIEffectType, {"OutBack", UIEffectType::OutBack}, {"Shake", UIEffectType::Shake},
             {"Move", UIEffectType::Move})
ZELVANE_ENUM(MoveType, {"Vector3", MoveType::Vector3}, {"Direction", MoveType::Direction})
ZELVANE_ENUM(DirectionType, {"Up", DirectionType::Up}, {"Down", DirectionType::Down}, {"Left", DirectionType::Left},
             {"Right", DirectionType::Right})

class UIEffect : public Engine::MonoBehaviour {
public:
  ::UIEffectType UIEffectType = ::UIEffectType::OutBack;
  bool PlayOnAwake = true;
  float Time = 0.5f;
  Engine::Vector3 FromScale{0.0f, 0.0f, 0.0f};
  Engine::Vector3 SaveLocalScale{1.0f, 1.0f, 1.0f};
  float Strength = 3.0f;
  ::MoveType MoveType = ::MoveType::Vector3;
  Engine::Vector3 FromPosition{};
  ::DirectionType DirectionType = ::DirectionType::Up;
  float Offset = 0.0f;
  Engine::Vector3 SaveArchorPosition{};
  Engine::Ref<Engine::UI::RectTransform> rectTransform;
  Tweening::Sequence sequence;

  bool IsShowAttributeFromPosition() const {
    return UIEffectType == ::UIEffectType::Move && MoveType == ::MoveType::Vector3;
  }
  bool IsShowAttributesMoveDirection() const {
    return UIEffectType == ::UIEffectType::Move && MoveType == ::MoveType::Direction;
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void PlayAnim();
  void Reset();
};

// Grows the object from a tenth of its size each time it is enabled.
class EffectAppear : public Engine::MonoBehaviour {
public:
  float TimeScale = 0.7f;
  Tweening::Ease EaseType = Tweening::Ease::OutBack;
  Engine::Vector3 CurrentScale{1.0f, 1.0f, 1.0f};

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void DoEffect();
};

// An endless pulse: grow by SizeScale, wait TimeDelay, shrink back, grow again, while the object is active.
class EffectZoomInOut : public Engine::MonoBehaviour {
public:
  Engine::Vector3 CurrentScale{1.0f, 1.0f, 1.0f};
  float TimeDelay = 0.0f;
  float SizeScale = 0.1f;
  float TimeScale = 0.7f;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void DoEffect(float sizeScale, bool delay);

private:
  Tweening::Sequence pulse_;
};

// An object shown exactly while the developer flag is on.
class DebugGameObject : public Engine::MonoBehaviour {
public:
  void Start() override;
  void OnDestroy() override;
  void Setup();

private:
  bool subscribed_ = false;
};

class CameraUIController : public Engine::MonoBehaviour {};

namespace Utility {
// Destroys every child at once, from the last to the first.
void Clear(Engine::Transform* transform);
// (16/9) x width / height of the screen.
float GetScreenRatio();
// The T of the first direct child with the tag, or nullptr.
template <class T>
T* FindComponentInChildWithTag(Engine::Transform* parent, const std::string& tag) {
  if (parent == nullptr) return nullptr;
  for (int i = 0; i < parent->childCount(); ++i) {
    Engine::Transform* child = parent->GetChild(i);
    if (child->gameObject()->CompareTag(tag)) return child->gameObject()->GetComponent<T>();
  }
  return nullptr;
}
}  // namespace Utility
