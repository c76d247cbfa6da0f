// TweenExtension shortcut on a 2D physics body: reads come from the body's position, writes are its move requests.
#include "framework/tween/shortcuts/tween_extension_rigidbody2d.h"

#include "framework/tween/shortcuts/shortcut_builders.h"

namespace Zelvane::Tween {
inline namespace TweenExtension {

using Engine::Rigidbody2D;

std::shared_ptr<ITween> TweenPosition(Rigidbody2D* rigidbody2D, Engine::Vector2 to, float duration) {
  return ShortcutBuilders::WholeValue<&Rigidbody2D::position, &Rigidbody2D::MovePosition>(rigidbody2D, to, duration);
}

}  // namespace TweenExtension
}  // namespace Zelvane::Tween
