// The engine's random source: one seedable xorshift128 generator shared by the game. Main thread only.
#pragma once

#include <cstdint>

#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine {

class Random {
 public:
  // The generator's whole state; get and set it to replay a sequence.
  struct State {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    std::uint32_t s3 = 0;
    friend bool operator==(const State&, const State&) = default;
  };

  // Restarts the sequence from a seed; the same seed always gives the same sequence.
  static void InitState(int seed);
  static State state();
  static void SetState(const State& value);

  // Integer in [min, max): the top is excluded; min when max <= min.
  static int Range(int min, int max);
  // Float in [min, max], both ends reachable. One draw.
  static float Range(float min, float max);
  // Float in [0, 1], both ends reachable. One draw.
  static float value();
  // Uniform point inside the unit circle (two draws: angle, then radius).
  static Vector2 insideUnitCircle();
  // Uniform point on the unit sphere (two draws: z, then angle).
  static Vector3 onUnitSphere();
  // Uniform point inside the unit sphere (three draws: the two of onUnitSphere, then radius).
  static Vector3 insideUnitSphere();
  // Uniformly distributed rotation (three draws).
  static Quaternion rotation();
  static Quaternion rotationUniform() { return rotation(); }

 private:
  static std::uint32_t NextUInt();
};

}  // namespace Engine
