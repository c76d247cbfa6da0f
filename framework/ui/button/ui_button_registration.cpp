// Template fields of the framework buttons. In a template:
//   {"type": "UIButton", "fields": {"clickType": "Delayed", "isMotion": true,
//     "motionData": {"scale": [0.9, 0.9], "motion": "Normal", "interpolatorDown": {"ease": "OutBack"}},
//     "onClick": [{"target": "#root", "method": "Popup.Hide"}]}}
#include "framework/tween/ease/interpolator_fields.h"
#include "framework/ui/button/ui_button.h"
#include "platform/assets/component_registration.h"
#include "platform/assets/field_codec.h"
#include "platform/assets/math_codecs.h"
#include "platform/assets/object_codecs.h"

namespace Zelvane::UI {

// Ties the names used in templates to the members of the two buttons and their motion data. The
// enum tables give the accepted spellings, DescribeFields covers the nested motion data, and
// AddButtonFields holds the list both components share. RegisterUIButtonComponents then names both
// components. The strings are the template format: renaming one breaks the templates that use it,
// even though the code still compiles.
ZELVANE_ENUM(EButtonClickType, {"OnlySingleClick", EButtonClickType::OnlySingleClick},
             {"OnlyDoubleClick", EButtonClickType::OnlyDoubleClick}, {"LongClick", EButtonClickType::LongClick},
             {"Instant", EButtonClickType::Instant}, {"Delayed", EButtonClickType::Delayed})

ZELVANE_ENUM(EButtonMotion, {"Immediate", EButtonMotion::Immediate}, {"Normal", EButtonMotion::Normal},
             {"Uniform", EButtonMotion::Uniform}, {"Late", EButtonMotion::Late})

inline void DescribeFields(Engine::FieldTable<UIButton::MotionData>& fields) {
  // Both motionData and motionDataUnableInteract are of this type, so a key added here becomes
  // available in both.
  fields.Add("scale", &UIButton::MotionData::scale)
      .Add("motion", &UIButton::MotionData::motion)
      .Add("durationDown", &UIButton::MotionData::durationDown)
      .Add("durationUp", &UIButton::MotionData::durationUp)
      .Add("interpolatorDown", &UIButton::MotionData::interpolatorDown)
      .Add("interpolatorUp", &UIButton::MotionData::interpolatorUp);
}

namespace {

// A template on the component type, so the member pointers are formed on T and one list serves
// both buttons.
template <class T>
void AddButtonFields(Engine::FieldTable<T>& fields) {
  // The first three entries name a setter beside the member, because the toolkit button has its
  // own setters for them; the rest name the member alone.
  fields.Add("interactable", &T::interactable, &T::SetInteractable)
      .Add("transition", &T::transition, &T::SetTransition)
      .Add("targetGraphic", &T::targetGraphicRef, &T::SetTargetGraphicRef)
      .Add("onClick", &T::onClick_)
      .Add("clickType", &T::clickType)
      .Add("allowMultipleClick", &T::allowMultipleClick)
      .Add("timeDisableButton", &T::timeDisableButton)
      .Add("doubleClickInterval", &T::doubleClickInterval)
      .Add("longClickInterval", &T::longClickInterval)
      .Add("onDoubleClick", &T::onDoubleClick)
      .Add("onLongClick", &T::onLongClick)
      .Add("onPointerUp", &T::onPointerUp)
      .Add("isMotion", &T::isMotion)
      .Add("ignoreTimeScale", &T::ignoreTimeScale)
      .Add("isMotionUnableInteract", &T::isMotionUnableInteract)
      .Add("isAffectToSelf", &T::isAffectToSelf)
      .Add("affectObject", &T::affectObject)
      .Add("motionData", &T::motionData)
      .Add("motionDataUnableInteract", &T::motionDataUnableInteract);
}

}  // namespace

ZELVANE_COMPONENT(UIButton) { AddButtonFields(fields); }

// Has the shared fields plus its label, so a field added to AddButtonFields reaches this button as
// well.
ZELVANE_COMPONENT(UIButtonTMP) {
  AddButtonFields(fields);
  fields.Add("label", &UIButtonTMP::label);
}

// A further button component would need its own line here.
void RegisterUIButtonComponents() {
  ZELVANE_USE_COMPONENT(UIButton);
  ZELVANE_USE_COMPONENT(UIButtonTMP);
}

}  // namespace Zelvane::UI
