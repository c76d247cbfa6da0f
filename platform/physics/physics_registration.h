// Registers the physics components' serialised fields with the type registry (Rigidbody, BoxCollider, ...), so
// templates can carry them. Safe to call more than once; the program and tests call it at start.
#pragma once

namespace Engine {

void RegisterPhysicsComponents();

}  // namespace Engine
