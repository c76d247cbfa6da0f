// Ray casts against UI graphics. A canvas takes part when it (or a canvas above it) carries an enabled
// GraphicRaycaster. A hit needs a graphic that is a ray-cast target, under the point, inside the masks above it,
// and not under a canvas group that stops blocking ray casts. Results are top first: higher canvas sorting
// order, then later in the drawing order.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_data.h"

namespace Engine::UI {

class GraphicRaycaster : public Behaviour {
public:
  bool ignoreReversedGraphics() const noexcept { return ignoreReversedGraphics_; }
  void SetIgnoreReversedGraphics(bool value) noexcept { ignoreReversedGraphics_ = value; }

private:
  bool ignoreReversedGraphics_ = true;
};

// Every UI object under the screen point (pixels, origin bottom-left), top first.
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);

}  // namespace Engine::UI
