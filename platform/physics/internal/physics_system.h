// The physics facility's presence in the frame loop: the step and dispatch hooks exist while any physics
// component is registered, and both worlds are freed when the last one leaves (so an engine reset leaves
// nothing behind and a new run starts from a fresh, identical world).
#pragma once

#include <cstdint>

namespace Engine::Detail {

class World3D;
class World2D;

class PhysicsSystem {
public:
  // A component entered a world / left it.
  static void Retain();
  static void Release();
  // Monotonic enable-order numbers: the fixed order of everything the worlds report.
  static std::uint64_t NextSerial();

  // The worlds, created on first use; the IfAny forms answer nullptr when none exists.
  static World3D& World3DInstance();
  static World2D& World2DInstance();
  static World3D* World3DIfAny();
  static World2D* World2DIfAny();
};

}  // namespace Engine::Detail
