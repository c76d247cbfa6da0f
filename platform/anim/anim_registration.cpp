// Template fields of the animation components and their records.
#include "platform/anim/anim_registration.h"

#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/assets/component_registration.h"

namespace Engine {

// Ties the text keys of animation template data to members of the records and components, so that
// an Animator or a skeleton component has its data in place before Awake reads it. The record
// tables serve the component tables: an Animator's states contain events, its transitions contain
// conditions, and both skeleton components contain animations and skins. RegisterAnimComponents
// then brings the three components into use.
void DescribeFields(FieldTable<AnimationEvent>& fields) {
  fields.Add("time", &AnimationEvent::time)
      .Add("functionName", &AnimationEvent::functionName)
      .Add("stringParameter", &AnimationEvent::stringParameter)
      .Add("floatParameter", &AnimationEvent::floatParameter)
      .Add("intParameter", &AnimationEvent::intParameter);
}
// The events list nests AnimationEvent records, so it relies on the table above.
void DescribeFields(FieldTable<AnimatorState>& fields) {
  fields.Add("name", &AnimatorState::name)
      .Add("length", &AnimatorState::length)
      .Add("loop", &AnimatorState::loop)
      .Add("speed", &AnimatorState::speed)
      .Add("events", &AnimatorState::events)
      .Add("scale", &AnimatorState::scale)
      .Add("tint", &AnimatorState::tint);
}
void DescribeFields(FieldTable<AnimatorParameter>& fields) {
  fields.Add("name", &AnimatorParameter::name)
      .Add("type", &AnimatorParameter::type)
      .Add("defaultFloat", &AnimatorParameter::defaultFloat)
      .Add("defaultInt", &AnimatorParameter::defaultInt)
      .Add("defaultBool", &AnimatorParameter::defaultBool);
}
// The threshold matters only to the numeric modes; If and IfNot test the parameter's bool and
// ignore it.
void DescribeFields(FieldTable<AnimatorCondition>& fields) {
  fields.Add("parameter", &AnimatorCondition::parameter)
      .Add("mode", &AnimatorCondition::mode)
      .Add("threshold", &AnimatorCondition::threshold);
}
// exitTime has an effect only when hasExitTime is set. A transition with neither an exit time nor
// conditions is skipped by Animator::Advance.
void DescribeFields(FieldTable<AnimatorTransition>& fields) {
  fields.Add("from", &AnimatorTransition::from)
      .Add("to", &AnimatorTransition::to)
      .Add("hasExitTime", &AnimatorTransition::hasExitTime)
      .Add("exitTime", &AnimatorTransition::exitTime)
      .Add("duration", &AnimatorTransition::duration)
      .Add("conditions", &AnimatorTransition::conditions);
}
void DescribeFields(FieldTable<SkeletonAnimationInfo>& fields) {
  fields.Add("name", &SkeletonAnimationInfo::name)
      .Add("duration", &SkeletonAnimationInfo::duration)
      .Add("scale", &SkeletonAnimationInfo::scale)
      .Add("pulse", &SkeletonAnimationInfo::pulse);
}
void DescribeFields(FieldTable<SkeletonSkinInfo>& fields) {
  fields.Add("name", &SkeletonSkinInfo::name).Add("tint", &SkeletonSkinInfo::tint);
}

// Only template data is listed. Playback state such as the current state index and the parameter
// values is built from it by Awake.
ZELVANE_COMPONENT(Animator) {
  fields.Add("states", &Animator::states)
      .Add("parameters", &Animator::parameters)
      .Add("transitions", &Animator::transitions)
      .Add("defaultState", &Animator::defaultState)
      .Add("speed", &Animator::speed);
}

namespace {
// One list serves both skeleton components, which keeps their template keys the same; T must have
// all six members under these names.
template <class T>
void DescribeSkeleton(FieldTable<T>& fields) {
  fields.Add("animations", &T::animations)
      .Add("skins", &T::skins)
      .Add("startingAnimation", &T::startingAnimation)
      .Add("startingLoop", &T::startingLoop)
      .Add("initialSkinName", &T::initialSkinName)
      .Add("timeScale", &T::timeScale);
}
}  // namespace

ZELVANE_COMPONENT(SkeletonAnimation) { DescribeSkeleton(fields); }
ZELVANE_COMPONENT(SkeletonGraphic) { DescribeSkeleton(fields); }

// Naming each component here references its registration, which static linking could otherwise
// drop.
void RegisterAnimComponents() {
  ZELVANE_USE_COMPONENT(Animator);
  ZELVANE_USE_COMPONENT(SkeletonAnimation);
  ZELVANE_USE_COMPONENT(SkeletonGraphic);
}

}  // namespace Engine
