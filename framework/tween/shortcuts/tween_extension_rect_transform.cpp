// TweenExtension shortcuts on a rect transform, built from the shared whole-value and one-axis forms, plus the
// size kept against the current anchors.
#include "framework/tween/shortcuts/tween_extension_rect_transform.h"

#include "framework/tween/shortcuts/shortcut_builders.h"

namespace Zelvane::Tween {
// Tweens the layout values of a rect transform. Most shortcuts only name a getter and setter pair,
// plus a component for a single axis, and leave the work to the shared builders. The size
// shortcuts make their own read and write functions, because they read from rect() and write
// through SetSizeWithCurrentAnchors, which takes an axis besides the value and so does not fit
// such a pair. They still pass TargetExists along, since their functions dereference the target
// without a check.
inline namespace TweenExtension {

namespace {
using Engine::UI::RectTransform;
using ShortcutBuilders::Axis;
// These aliases are passed as template arguments, so they must be constexpr. With auto, each name
// must have a single overload; a second one in RectTransform would make its line here ambiguous.
constexpr auto AnchorMax = &RectTransform::anchorMax;
constexpr auto SetAnchorMax = &RectTransform::SetAnchorMax;
constexpr auto AnchorMin = &RectTransform::anchorMin;
constexpr auto SetAnchorMin = &RectTransform::SetAnchorMin;
constexpr auto AnchoredPosition = &RectTransform::anchoredPosition;
constexpr auto SetAnchoredPosition = &RectTransform::SetAnchoredPosition;
constexpr auto AnchoredPosition3D = &RectTransform::anchoredPosition3D;
constexpr auto SetAnchoredPosition3D = &RectTransform::SetAnchoredPosition3D;
constexpr auto Pivot = &RectTransform::pivot;
constexpr auto SetPivot = &RectTransform::SetPivot;
constexpr auto SizeDelta = &RectTransform::sizeDelta;
constexpr auto SetSizeDelta = &RectTransform::SetSizeDelta;
constexpr auto OffsetMax = &RectTransform::offsetMax;
constexpr auto SetOffsetMax = &RectTransform::SetOffsetMax;

// The rectangle's present width and height.
Engine::Vector2 RectSize(const RectTransform& rectTransform) {
  // Taken from rect() and not from sizeDelta, so that the start value is in the same terms as the
  // width and height given to SetSizeWithCurrentAnchors.
  const Engine::Rect rect = rectTransform.rect();
  return {rect.width, rect.height};
}

// One axis of the size through set-size-with-current-anchors; the width or height read as the start value.
std::shared_ptr<ITween> SizeAxisWithCurrentAnchors(RectTransform* rectTransform, RectTransform::Axis axis, float to,
                                                  float duration) {
  auto capture = ShortcutBuilders::MakeCapture(rectTransform, to);
  // Two axis enums meet here: RectTransform::Axis picks the axis to write, the builders' Axis the
  // component to read. They must agree, or the tween would start from the width and drive the
  // height. A value other than Horizontal reads y.
  const Axis component = axis == RectTransform::Axis::Horizontal ? Axis::X : Axis::Y;
  return Tween::To([capture, component] { return ShortcutBuilders::Component(RectSize(*capture->target), component); },
                   [capture, axis](float value) { capture->target->SetSizeWithCurrentAnchors(axis, value); },
                   [capture] { return capture->to; }, duration, ShortcutBuilders::TargetExists(capture));
}
}  // namespace

// One vector carries both components, so x and y share a duration; the X and Y forms below take
// one each.
std::shared_ptr<ITween> TweenAnchorMax(RectTransform* rectTransform, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::WholeValue<AnchorMax, SetAnchorMax>(rectTransform, to, duration);
}
std::shared_ptr<ITween> TweenAnchorMaxX(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<AnchorMax, SetAnchorMax, Axis::X>(rectTransform, to, duration);
}
std::shared_ptr<ITween> TweenAnchorMaxY(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<AnchorMax, SetAnchorMax, Axis::Y>(rectTransform, to, duration);
}

std::shared_ptr<ITween> TweenAnchorMin(RectTransform* rectTransform, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::WholeValue<AnchorMin, SetAnchorMin>(rectTransform, to, duration);
}
std::shared_ptr<ITween> TweenAnchorMinX(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<AnchorMin, SetAnchorMin, Axis::X>(rectTransform, to, duration);
}
std::shared_ptr<ITween> TweenAnchorMinY(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<AnchorMin, SetAnchorMin, Axis::Y>(rectTransform, to, duration);
}

std::shared_ptr<ITween> TweenAnchoredPosition(RectTransform* rectTransform, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::WholeValue<AnchoredPosition, SetAnchoredPosition>(rectTransform, to, duration);
}
std::shared_ptr<ITween> TweenAnchoredPositionX(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<AnchoredPosition, SetAnchoredPosition, Axis::X>(rectTransform, to, duration);
}
std::shared_ptr<ITween> TweenAnchoredPositionY(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<AnchoredPosition, SetAnchoredPosition, Axis::Y>(rectTransform, to, duration);
}
// Uses accessors of its own with a Vector3; z has no one-axis form here, so a tween of z alone
// needs the present x and y in `to`.
std::shared_ptr<ITween> TweenAnchoredPosition3D(RectTransform* rectTransform, Engine::Vector3 to, float duration) {
  return ShortcutBuilders::WholeValue<AnchoredPosition3D, SetAnchoredPosition3D>(rectTransform, to, duration);
}

// The pivot is tweened only as a whole vector; to move one axis, pass the present value of the
// other in `to`.
std::shared_ptr<ITween> TweenPivot(RectTransform* rectTransform, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::WholeValue<Pivot, SetPivot>(rectTransform, to, duration);
}

// Start, writes and target are all in sizeDelta terms. To aim at a width and height as rect()
// reports them, use TweenSizeWithCurrentAnchors; the same `to` need not give the same rectangle in
// both.
std::shared_ptr<ITween> TweenSizeDelta(RectTransform* rectTransform, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::WholeValue<SizeDelta, SetSizeDelta>(rectTransform, to, duration);
}
std::shared_ptr<ITween> TweenSizeDeltaX(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<SizeDelta, SetSizeDelta, Axis::X>(rectTransform, to, duration);
}
std::shared_ptr<ITween> TweenSizeDeltaY(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<SizeDelta, SetSizeDelta, Axis::Y>(rectTransform, to, duration);
}

std::shared_ptr<ITween> TweenOffsetMax(RectTransform* rectTransform, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::WholeValue<OffsetMax, SetOffsetMax>(rectTransform, to, duration);
}
// The accessors still work on the whole Vector2; Axis::X names the component that the float `to`
// stands for.
std::shared_ptr<ITween> TweenOffsetMaxX(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<OffsetMax, SetOffsetMax, Axis::X>(rectTransform, to, duration);
}
std::shared_ptr<ITween> TweenOffsetMaxY(RectTransform* rectTransform, float to, float duration) {
  return ShortcutBuilders::OneComponent<OffsetMax, SetOffsetMax, Axis::Y>(rectTransform, to, duration);
}

std::shared_ptr<ITween> TweenSizeWithCurrentAnchors(RectTransform* rectTransform, Engine::Vector2 to,
                                                    float duration) {
  auto capture = ShortcutBuilders::MakeCapture(rectTransform, to);
  return Tween::To([capture] { return RectSize(*capture->target); },
                   [capture](Engine::Vector2 value) {
                     RectTransform& live = *capture->target;
                     // Going from 100 by 50 to 200 by 150, the value midway is (150, 100): the
                     // width is set to 150, then the height to 100. Two calls are needed because
                     // the setter takes one axis at a time.
                     live.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, value.x);
                     live.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, value.y);
                   },
                   [capture] { return capture->to; }, duration, ShortcutBuilders::TargetExists(capture));
}
// The height is left out of the writes, whereas giving the present height to
// TweenSizeWithCurrentAnchors would write that height back at each step.
std::shared_ptr<ITween> TweenSizeXWithCurrentAnchors(RectTransform* rectTransform, float to, float duration) {
  return SizeAxisWithCurrentAnchors(rectTransform, RectTransform::Axis::Horizontal, to, duration);
}
std::shared_ptr<ITween> TweenSizeYWithCurrentAnchors(RectTransform* rectTransform, float to, float duration) {
  return SizeAxisWithCurrentAnchors(rectTransform, RectTransform::Axis::Vertical, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
