// Collider outlines for the debug overlay, built from the colliders' world geometry.
#include "platform/physics/debug_draw.h"

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/physics/internal/geometry2d.h"
#include "platform/physics/internal/geometry3d.h"
#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/settings.h"
#include "platform/physics/internal/world2d.h"
#include "platform/physics/internal/world3d.h"

namespace Engine {
namespace {

// Walks the 3D colliders and then the 2D ones, turning each live collider into coloured
// world-space outlines. CollectOutlines picks the colour from the trigger and body state.
// Outline3D builds a 3D shape's points in its own frame and moves them out with ToWorld, while 2D
// shapes arrive as world outlines and only gain a depth. The list is built anew on each call, and
// the switch lives in the shared physics settings.
constexpr int kSegments = 24;
constexpr float kTwoPi = 6.28318530718F;

// The trigger test comes first, so a trigger on a kinematic body is yellow, not cyan.
Color ColourOf(bool trigger, bool hasBody, bool kinematic) {
  if (trigger) return Color::yellow();
  if (!hasBody) return Color::green();
  return kinematic ? Color::cyan() : Color::blue();
}

// Outlines in the plane the game is seen in (x/y of the collider's frame): the front and back faces of a box, the
// circle of a sphere, the rounded outline of a capsule.
void Outline3D(const Detail::Geometry3D& g, Color colour, std::vector<ColliderOutline>& out) {
  if (g.kind == ColliderShape3D::Box) {
    for (float z : {-g.halfExtents.z, g.halfExtents.z}) {
      const Vector3 h = g.halfExtents;
      out.push_back({{g.ToWorld({-h.x, -h.y, z}), g.ToWorld({h.x, -h.y, z}), g.ToWorld({h.x, h.y, z}),
                      g.ToWorld({-h.x, h.y, z})},
                     true, colour});
    }
    return;
  }
  ColliderOutline loop{{}, true, colour};
  if (g.kind == ColliderShape3D::Sphere) {
    for (int i = 0; i < kSegments; ++i) {
      const float a = kTwoPi * static_cast<float>(i) / kSegments;
      loop.points.push_back(g.ToWorld({g.radius * std::cos(a), g.radius * std::sin(a), 0.0F}));
    }
  } else {
    // Capsule: two half circles joined, drawn in the plane of its axis and the next axis.
    const int axis = g.axis;
    // A z capsule is drawn in the z/x plane, since its axis has to be one of the two drawn; x and
    // y capsules stay in x/y.
    const int side = axis == 0 ? 1 : 0;
    for (int i = 0; i <= kSegments; ++i) {
      const float a = kTwoPi * static_cast<float>(i) / kSegments;
      // The sign of the sine picks which end of the core segment the point belongs to. With radius
      // 1 and halfSegment 2, i = 6 is a quarter turn, so along is 1 + 2 = 3, the capsule's tip.
      const float along = g.radius * std::sin(a) + (std::sin(a) >= 0.0F ? g.halfSegment : -g.halfSegment);
      float local[3] = {0.0F, 0.0F, 0.0F};
      local[axis] = along;
      local[side] = g.radius * std::cos(a);
      loop.points.push_back(g.ToWorld({local[0], local[1], local[2]}));
    }
  }
  out.push_back(std::move(loop));
}

}  // namespace

bool PhysicsDebugDraw::enabled() { return Detail::Settings().debugDraw; }
void PhysicsDebugDraw::SetEnabled(bool value) { Detail::Settings().debugDraw = value; }

std::vector<ColliderOutline> PhysicsDebugDraw::CollectOutlines() {
  std::vector<ColliderOutline> out;
  if (!enabled()) return out;
  // The IfAny form keeps a debug query from creating a world.
  if (auto* world = Detail::PhysicsSystem::World3DIfAny()) {
    for (const auto& c : world->colliders()) {
      if (!Object::IsAlive(c->collider)) continue;
      const bool kinematic = c->body != nullptr && c->body->body->isKinematic();
      Outline3D(Detail::GeometryOf(*c->collider), ColourOf(c->collider->isTrigger(), c->body != nullptr, kinematic),
                out);
    }
  }
  if (auto* world = Detail::PhysicsSystem::World2DIfAny()) {
    for (const auto& c : world->colliders()) {
      if (!Object::IsAlive(c->collider)) continue;
      // Any type but Dynamic counts as kinematic here, so a body of static type is cyan too.
      const bool kinematic = c->body != nullptr && c->body->body->bodyType() != RigidbodyType2D::Dynamic;
      // An edge stays open; closing it would draw a line between its two ends.
      ColliderOutline line{{}, c->collider->shapeKind() != ColliderShape2D::Edge,
                           ColourOf(c->collider->isTrigger(), c->body != nullptr, kinematic)};
      const float z = c->collider->transform()->position().z;
      for (const Vector2& p : Detail::WorldOutline(*c->collider)) line.points.push_back({p.x, p.y, z});
      out.push_back(std::move(line));
    }
  }
  return out;
}

}  // namespace Engine
