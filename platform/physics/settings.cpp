// Physics settings storage and the settings half of the Physics and Physics2D facades.
#include "platform/physics/internal/settings.h"

#include <string>

#include "platform/physics/internal/physics_system.h"
#include "platform/physics/internal/world2d.h"
#include "platform/physics/internal/world3d.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics2d.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace Detail {

// Stores the physics settings in one object, created on the first call and shared by reference,
// and implements the gravity and layer functions of both facades on top of it. Setters write the
// settings first and then notify a world if one exists; they do not create one. The 2D world reads
// its gravity from here when it is constructed, so a value set earlier still counts.
PhysicsSettings& Settings() {
  static PhysicsSettings settings;
  return settings;
}

// Keeps the matrix symmetric, so either argument order gives the same answer. Set(3, 5, true) sets
// bit 5 in ignored[3] and bit 3 in ignored[5]. Both layers must be 0 to 31.
void LayerMatrix::Set(int a, int b, bool ignore) {
  if (ignore) {
    ignored[a] |= 1U << b;
    ignored[b] |= 1U << a;
  } else {
    ignored[a] &= ~(1U << b);
    ignored[b] &= ~(1U << a);
  }
}

namespace {
void CheckLayer(int layer, const char* name) {
  // The layer becomes an array index and a shift count, and shifting a 32-bit value by 32 or more
  // is undefined.
  if (layer < 0 || layer > 31) {
    throw System::ArgumentOutOfRangeException(name, "a layer is a number from 0 to 31, got " + std::to_string(layer));
  }
}
}  // namespace
}  // namespace Detail

Vector3 Physics::gravity() { return Detail::Settings().gravity; }

void Physics::SetGravity(const Vector3& value) {
  Detail::Settings().gravity = value;
  if (auto* world = Detail::PhysicsSystem::World3DIfAny()) world->GravityChanged();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Detail::CheckLayer(layer1, "layer1");
  // Both layers are checked before the write, so a bad second argument leaves the matrix
  // unchanged.
  Detail::CheckLayer(layer2, "layer2");
  Detail::Settings().matrix3D.Set(layer1, layer2, ignore);
  if (auto* world = Detail::PhysicsSystem::World3DIfAny()) world->LayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  Detail::CheckLayer(layer1, "layer1");
  Detail::CheckLayer(layer2, "layer2");
  return Detail::Settings().matrix3D.Ignored(layer1, layer2);
}

Vector2 Physics2D::gravity() { return Detail::Settings().gravity2D; }

void Physics2D::SetGravity(const Vector2& value) {
  Detail::Settings().gravity2D = value;
  if (auto* world = Detail::PhysicsSystem::World2DIfAny()) world->GravityChanged();
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  Detail::CheckLayer(layer1, "layer1");
  Detail::CheckLayer(layer2, "layer2");
  Detail::Settings().matrix2D.Set(layer1, layer2, ignore);
  if (auto* world = Detail::PhysicsSystem::World2DIfAny()) world->LayerMatrixChanged();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  Detail::CheckLayer(layer1, "layer1");
  Detail::CheckLayer(layer2, "layer2");
  return Detail::Settings().matrix2D.Ignored(layer1, layer2);
}

}  // namespace Engine
