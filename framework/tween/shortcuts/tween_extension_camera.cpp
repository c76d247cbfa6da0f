// TweenExtension shortcuts on a camera, built from the shared whole-value and colour forms.
#include "framework/tween/shortcuts/tween_extension_camera.h"

#include "framework/tween/shortcuts/component_shortcut_builders.h"

namespace Zelvane::Tween {
// Each function fixes a camera getter and setter at compile time and passes them, with the
// destination and duration, to a shared builder. The builder wraps them in lambdas around one
// capture record that holds a weak handle to the camera, and Tween::To makes the returned tween
// from those. The builders read nothing from the camera themselves; only the lambdas do, when they
// are called.
inline namespace TweenExtension {

namespace {
using Engine::Camera;
// constexpr because the pair is passed on as template arguments; auto can deduce each type only
// while the accessor has no overloads.
constexpr auto Background = &Camera::backgroundColor;
constexpr auto SetBackground = &Camera::SetBackgroundColor;
}  // namespace

std::shared_ptr<ITween> TweenAspect(Camera* camera, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Camera::aspect, &Camera::SetAspect>(camera, to, duration);
}
std::shared_ptr<ITween> TweenBackgroundColor(Camera* camera, Engine::Color to, float duration) {
  return ShortcutBuilders::WholeValue<Background, SetBackground>(camera, to, duration);
}
// With a destination alpha of 0 and a live background alpha of 0.4, each write stores 0.4. It can
// overlap TweenBackgroundColorAlpha, whose writes keep the live red, green and blue.
std::shared_ptr<ITween> TweenBackgroundColorNoAlpha(Camera* camera, Engine::Color to, float duration) {
  return ShortcutBuilders::ColorNoAlpha<Background, SetBackground>(camera, to, duration);
}
std::shared_ptr<ITween> TweenBackgroundColorAlpha(Camera* camera, float to, float duration) {
  return ShortcutBuilders::ColorAlpha<Background, SetBackground>(camera, to, duration);
}
std::shared_ptr<ITween> TweenFarClipPlane(Camera* camera, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Camera::farClipPlane, &Camera::SetFarClipPlane>(camera, to, duration);
}
std::shared_ptr<ITween> TweenNearClipPlane(Camera* camera, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Camera::nearClipPlane, &Camera::SetNearClipPlane>(camera, to, duration);
}
std::shared_ptr<ITween> TweenFieldOfView(Camera* camera, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Camera::fieldOfView, &Camera::SetFieldOfView>(camera, to, duration);
}
std::shared_ptr<ITween> TweenOrthoSize(Camera* camera, float to, float duration) {
  return ShortcutBuilders::WholeValue<&Camera::orthographicSize, &Camera::SetOrthographicSize>(camera, to, duration);
}
// The rectangle is written as a unit, so a change made elsewhere to one part of it during the run
// is lost at the next write.
std::shared_ptr<ITween> TweenRect(Camera* camera, Engine::Rect to, float duration) {
  return ShortcutBuilders::WholeValue<&Camera::rect, &Camera::SetRect>(camera, to, duration);
}
std::shared_ptr<ITween> TweenPixelRect(Camera* camera, Engine::Rect to, float duration) {
  return ShortcutBuilders::WholeValue<&Camera::pixelRect, &Camera::SetPixelRect>(camera, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
