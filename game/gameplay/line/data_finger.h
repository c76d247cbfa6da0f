// The payload of the drawing events: the drawn points (world positions) and the tray's travel time for them.
#pragma once

#include <vector>

#include "platform/math/vector3.h"

struct DataFinger {
  std::vector<Engine::Vector3> posInput;
  float time = 0.0f;
};
