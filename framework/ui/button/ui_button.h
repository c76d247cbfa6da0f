// UIButton: the framework's button on top of the toolkit button. It adds five click types (single, double, long,
// instant-with-double, delayed single), a lock after a single click, and press motions that scale a chosen
// transform while the button is held. UIButtonTMP is the same button with a text label.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/tween/ease/interpolator.h"
#include "platform/async/routine.h"
#include "platform/async/routine_scheduler.h"
#include "platform/async/task.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Zelvane::Tween {
class ITween;
}

namespace Zelvane::UI {

enum class EButtonClickType : int {
  OnlySingleClick = 0,
  OnlyDoubleClick = 1,
  LongClick = 2,
  Instant = 3,
  Delayed = 4,
};

enum class EButtonMotion : int {
  Immediate = 0,
  Normal = 1,
  Uniform = 2,
  Late = 3,
};

// Marks a component as one of the framework's buttons.
class IButton {
public:
  virtual ~IButton() = default;
};

// What a button's press motions scale, and its resting scale.
class IButtonAffect {
public:
  virtual ~IButtonAffect() = default;
  virtual Engine::Vector3 DefaultScale() const = 0;
  virtual void SetDefaultScale(Engine::Vector3 value) = 0;
  virtual bool IsAffectToSelf() const = 0;
  virtual Engine::Transform* AffectObject() const = 0;
};

// A component with a text label.
class IUniTMP {
public:
  virtual ~IUniTMP() = default;
  virtual Engine::UI::Text* Label() const = 0;
};

class UIButton : public Engine::UI::Button, public IButton, public IButtonAffect {
public:
  static constexpr float DOUBLE_CLICK_TIME_INTERVAL = 0.2F;
  static constexpr float LONG_CLICK_TIME_INTERVAL = 0.5F;

  // One press motion: the pressed scale as a factor of the resting x and y, how it moves, and its two halves.
  struct MotionData {
    Engine::Vector2 scale{0.0F, 0.0F};
    EButtonMotion motion = EButtonMotion::Normal;
    float durationDown = 0.1F;
    float durationUp = 0.1F;
    Tween::Interpolator interpolatorDown;
    Tween::Interpolator interpolatorUp;
  };

  // Editor fields.
  EButtonClickType clickType = EButtonClickType::OnlySingleClick;
  bool allowMultipleClick = true;
  float timeDisableButton = 0.2F;
  float doubleClickInterval = DOUBLE_CLICK_TIME_INTERVAL;  // editor range 0.05 to 1
  float longClickInterval = LONG_CLICK_TIME_INTERVAL;      // editor range 0.1 to 10
  ButtonClickedEvent onDoubleClick;
  ButtonClickedEvent onLongClick;
  ButtonClickedEvent onPointerUp;
  bool isMotion = false;
  bool ignoreTimeScale = false;
  bool isMotionUnableInteract = false;
  bool isAffectToSelf = true;
  Engine::Ref<Engine::Transform> affectObject;
  MotionData motionData = MakeMotion(EButtonMotion::Uniform, 0.92F);
  MotionData motionDataUnableInteract = MakeMotion(EButtonMotion::Late, 1.15F);

  // The pointer is not (any longer) held on the button.
  bool IsRelease() const noexcept { return isRelease_; }
  // The pointer left the button while held; the coming click is void.
  bool IsPrevent() const noexcept { return isPrevent_; }

  // IButtonAffect: the resting local scale of AffectObject (taken at creation), and what the motions scale: the
  // target graphic's rect transform when isAffectToSelf, else affectObject.
  Engine::Vector3 DefaultScale() const override { return defaultScale_; }
  void SetDefaultScale(Engine::Vector3 value) override { defaultScale_ = value; }
  bool IsAffectToSelf() const override { return isAffectToSelf; }
  Engine::Transform* AffectObject() const override;

  bool IsDetectSingleClick() const noexcept;
  bool IsDetectDoubleClick() const noexcept;
  bool IsDetectLongCLick() const noexcept;
  // Forgets a long click that has not fired yet.
  void CancelLongClick();

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
  void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
  void OnPointerExit(Engine::UI::PointerEventData& eventData) override;
  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

protected:
  void StartClick(Engine::UI::PointerEventData& eventData);
  // One click: raises the click, starts the lock, or waits out the double-click window.
  Engine::Routine IeExecute(Engine::UI::InputButton button);
  void ExecuteDoubleClick();
  void RegisterLongClick();
  void ExecuteLongClick();
  void ResetLongClick();
  void MotionDown();
  void MotionUp();

private:
  static MotionData MakeMotion(EButtonMotion motion, float scale) {
    MotionData data;
    data.motion = motion;
    data.scale = Engine::Vector2(scale, scale);
    return data;
  }
  // The toolkit button's own click: left button only, active and interactable, then onClick.
  void RaiseClick(Engine::UI::InputButton button);
  float FrameTime() const;
  const MotionData& ChosenMotion() const;
  static Engine::Routine IeDisableButton(Engine::Ref<UIButton> button, float duration);
  static Engine::Routine IeExcuteLongClick(Engine::Ref<UIButton> button);
  // Runs the down half (to `pressed`), then the up half (back to DefaultScale), as asked; each half tweens the
  // affected transform and waits, polling once per frame, until its tween completes. A disable or destruction
  // of the button ends the motion where it is.
  static Engine::Task<void> RunMotion(Engine::Ref<UIButton> button, std::uint64_t generation, MotionData data,
                                      Engine::Vector3 pressed, bool down, bool up);
  // Starts one half; `done` (and the phase flag) is set when the tween completes. Null when nothing to scale.
  std::shared_ptr<Tween::ITween> StartScaleTween(Engine::Vector3 to, float duration,
                                                 const Tween::Interpolator& interpolator, bool down,
                                                 const std::shared_ptr<bool>& done);
  Engine::Vector3 PressedScale() const;
  bool MotionAlive(std::uint64_t generation) const noexcept { return motionGeneration_ == generation; }

  Engine::CoroutineHandle _routineLongClick;
  Engine::CoroutineHandle _routineMultiple;
  bool _clickedOnce = false;
  bool _longClickDone = false;
  float _doubleClickTimer = 0.0F;
  float _longClickTimer = 0.0F;
  Engine::Vector2 _endValue{0.0F, 0.0F};
  bool _isCompletePhaseUp = false;
  bool _isCompletePhaseDown = false;
  bool isRelease_ = true;
  bool isPrevent_ = false;
  Engine::Vector3 defaultScale_{1.0F, 1.0F, 1.0F};
  // Bumped when the button is disabled: motions of an earlier generation stop where they are.
  std::uint64_t motionGeneration_ = 0;
  std::vector<std::shared_ptr<Tween::ITween>> motionTweens_;
};

class UIButtonTMP : public UIButton, public IUniTMP {
public:
  Engine::Ref<Engine::UI::Text> label;

  Engine::UI::Text* Label() const override { return label.Get(); }
};

// Registers both buttons (and their motion data) with the template loader; call once before loading content.
void RegisterUIButtonComponents();

}  // namespace Zelvane::UI
