/*
 * Answers sight queries with two separate ray casts. The 3D one runs along the world X axis and
 * looks for a PlayerController, leaving its ray and hit in the public fields. The 2D one follows
 * the sensor's own right, limited by distance and layer mask, and compares a tag.
 */
#include "game/gameplay/player/check_vision_component.h"

#include "game/gameplay/player/player_controller.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics2d.h"

Engine::GameObject* CheckVisionComponent::CheckVision(bool isRight, float offsetY) {
  Engine::Debug::Log("Check0");
  direction = isRight ? Engine::Vector3{1.0f, 0.0f, 0.0f} : Engine::Vector3{-1.0f, 0.0f, 0.0f};
  checkPoint = transform()->position();
  checkPoint.y += offsetY;
  hit = Engine::RaycastHit{};
  if (!Engine::Physics::Raycast(checkPoint, direction, hit)) return nullptr;
  const Engine::Collider* collider = hit.collider();
  if (collider == nullptr) return nullptr;
  // The collider may sit on a child object, so the search climbs to the object that carries the
  // controller.
  PlayerController* player = collider->gameObject()->GetComponentInParent<PlayerController>(true);
  return player != nullptr ? player->gameObject() : nullptr;
}

Engine::GameObject* CheckVisionComponent::CheckVision(float dis, const std::string& tag) {
  const Engine::Vector3 up = transform()->up();
  const Engine::Vector3 right = transform()->right();
  const Engine::Vector3 origin = transform()->position() + up * 0.5f;
  const Engine::RaycastHit2D found =
      Engine::Physics2D::Raycast({origin.x, origin.y}, {right.x, right.y}, dis, layerMark);
  const Engine::Collider2D* collider = found.collider();
  // Just the one returned hit is tested, so an object with another tag in front hides the wanted
  // one.
  if (collider == nullptr || !collider->CompareTag(tag)) return nullptr;
  return collider->gameObject();
}
