// 2D colliders: the base Collider2D (offset, trigger flag, enabled flag, bounds, attached body) and the box,
// circle, polygon and edge shapes, in the object's local x/y plane, scaled with the transform.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math/bounds.h"
#include "platform/math/vector2.h"
#include "platform/physics/physics2d_types.h"

namespace Engine {

namespace Detail {
struct ColliderProxy2D;
class World2D;
}

enum class ColliderShape2D { Box, Circle, Polygon, Edge };

class Collider2D : public Behaviour {
public:
  ~Collider2D() override;

  bool isTrigger() const noexcept { return isTrigger_; }
  void SetIsTrigger(bool value);
  Vector2 offset() const noexcept { return offset_; }
  void SetOffset(const Vector2& value);
  float friction() const noexcept { return friction_; }
  void SetFriction(float value);
  float bounciness() const noexcept { return bounciness_; }
  void SetBounciness(float value);

  Rigidbody2D* attachedRigidbody() const;
  // World-space box around the collider, z extent 0 (empty at the transform while disabled or inactive).
  Bounds bounds() const;
  bool OverlapPoint(const Vector2& point) const;

  virtual ColliderShape2D shapeKind() const noexcept = 0;
  // The outline in the object's local plane (offset applied, before scale): box corners, polygon points, edge
  // points; a circle answers its centre.
  virtual std::vector<Vector2> LocalOutline() const = 0;

  void OnEnable() override;
  void OnDisable() override;

protected:
  Collider2D() = default;
  void ShapeChanged();

private:
  friend struct Detail::ColliderProxy2D;
  friend class Detail::World2D;
  bool isTrigger_ = false;
  Vector2 offset_{};
  float friction_ = 0.4F;
  float bounciness_ = 0.0F;
  Detail::ColliderProxy2D* proxy_ = nullptr;
};

class BoxCollider2D final : public Collider2D {
public:
  Vector2 size() const noexcept { return size_; }
  void SetSize(const Vector2& value) { size_ = value; ShapeChanged(); }
  ColliderShape2D shapeKind() const noexcept override { return ColliderShape2D::Box; }
  std::vector<Vector2> LocalOutline() const override;

private:
  Vector2 size_{1.0F, 1.0F};
};

class CircleCollider2D final : public Collider2D {
public:
  float radius() const noexcept { return radius_; }
  void SetRadius(float value) { radius_ = value; ShapeChanged(); }
  ColliderShape2D shapeKind() const noexcept override { return ColliderShape2D::Circle; }
  std::vector<Vector2> LocalOutline() const override { return {offset()}; }

private:
  float radius_ = 0.5F;
};

// A closed, simple polygon (concave outlines are split into triangles). Fewer than 3 distinct points, or no area,
// make no shape.
class PolygonCollider2D final : public Collider2D {
public:
  const std::vector<Vector2>& points() const noexcept { return points_; }
  void SetPoints(const std::vector<Vector2>& value) { points_ = value; ShapeChanged(); }
  ColliderShape2D shapeKind() const noexcept override { return ColliderShape2D::Polygon; }
  std::vector<Vector2> LocalOutline() const override;

private:
  std::vector<Vector2> points_{{-0.5F, -0.5F}, {0.5F, -0.5F}, {0.5F, 0.5F}, {-0.5F, 0.5F}};
};

// An open chain of segments; fewer than 2 distinct points make no shape.
class EdgeCollider2D final : public Collider2D {
public:
  const std::vector<Vector2>& points() const noexcept { return points_; }
  void SetPoints(const std::vector<Vector2>& value) { points_ = value; ShapeChanged(); }
  ColliderShape2D shapeKind() const noexcept override { return ColliderShape2D::Edge; }
  std::vector<Vector2> LocalOutline() const override;

private:
  std::vector<Vector2> points_{{-0.5F, 0.0F}, {0.5F, 0.0F}};
};

}  // namespace Engine
