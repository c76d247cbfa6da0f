// TweenExtension shortcuts on a 3D physics body: reads come from the body's pose, writes are its move requests.
#include "framework/tween/shortcuts/tween_extension_rigidbody.h"

#include "framework/tween/shortcuts/shortcut_builders.h"
#include "platform/math/quaternion.h"

namespace Zelvane::Tween {
// Tweens a 3D body's position and rotation. Position fits the shared whole-value form; rotation
// does not, because the body holds a quaternion while the tween runs on angles, so both rotation
// overloads convert on each read and write.
inline namespace TweenExtension {

using Engine::Quaternion;
using Engine::Rigidbody;
using Engine::Vector2;
using Engine::Vector3;

std::shared_ptr<ITween> TweenPosition(Rigidbody* rigidbody, Vector3 to, float duration) {
  return ShortcutBuilders::WholeValue<&Rigidbody::position, &Rigidbody::MovePosition>(rigidbody, to, duration);
}

std::shared_ptr<ITween> TweenRotation(Rigidbody* rigidbody, Vector3 to, float duration) {
  auto capture = ShortcutBuilders::MakeCapture(rigidbody, to);
  // The angles run as plain numbers: from 350 to 10 the body turns back through 180, a sweep of
  // 340 degrees, while a target of 370 turns it by only 20.
  return Tween::To([capture] { return capture->target->rotation().eulerAngles(); },
                   [capture](Vector3 value) { capture->target->MoveRotation(Quaternion::Euler(value)); },
                   [capture] { return capture->to; }, duration, ShortcutBuilders::TargetExists(capture));
}

std::shared_ptr<ITween> TweenRotation(Rigidbody* rigidbody, Vector2 to, float duration) {
  auto capture = ShortcutBuilders::MakeCapture(rigidbody, to);
  return Tween::To(
      [capture] {
        const Vector3 euler = capture->target->rotation().eulerAngles();
        // z is not carried along, so a body at (10, 20, 30) loses its 30 degrees with the first
        // write.
        return Vector2(euler.x, euler.y);
      },
      [capture](Vector2 value) { capture->target->MoveRotation(Quaternion::Euler(value.x, value.y, 0.0F)); },
      [capture] { return capture->to; }, duration, ShortcutBuilders::TargetExists(capture));
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
