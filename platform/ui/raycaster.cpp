// The UI ray cast over the shared drawing order.
#include "platform/ui/raycaster.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Engine::UI {
namespace {

// Walks from the canvas's own object up through its parents, so a nested canvas without an enabled
// raycaster uses the nearest one above it. Null means the canvas's graphics take no hits.
GraphicRaycaster* RaycasterFor(Canvas* canvas) {
  for (Transform* at = canvas == nullptr ? nullptr : canvas->transform(); at != nullptr; at = at->parent()) {
    for (GraphicRaycaster* caster : at->gameObject()->GetComponents<GraphicRaycaster>()) {
      if (caster->enabled()) return caster;
    }
  }
  return nullptr;
}

// A graphic turned to show its back (rotated about x or y past 90 degrees) is skipped like a reversed one.
bool IsReversed(const Graphic& graphic) {
  // Turning about z leaves forward unchanged, so only tilting counts; a half turn about y gives z
  // = -1.
  const Vector3 forward = graphic.transform()->forward();
  return forward.z < 0.0f;
}

}  // namespace

// Returns every hit, topmost first, by walking the drawing order backwards. A graphic that fails a
// test is skipped without hiding those beneath it. Canvases are updated first, before the graphics
// are collected and tested.
std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) {
  Canvas::ForceUpdateCanvases();
  std::vector<UIElement> elements = CollectGraphics();
  std::vector<RaycastResult> results;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const UIElement& element = *it;
    Graphic& graphic = *element.graphic;
    if (!graphic.raycastTarget()) continue;
    GraphicRaycaster* caster = RaycasterFor(element.canvas);
    if (caster == nullptr) continue;
    if (caster->ignoreReversedGraphics() && IsReversed(graphic)) continue;
    if (element.clipped && !element.clip.Contains(screenPoint)) continue;
    if (!graphic.Raycast(screenPoint)) continue;
    if (!CanvasGroup::StateOf(graphic.transform()).blocksRaycasts) continue;
    RaycastResult hit;
    hit.gameObject = graphic.gameObject();
    hit.module = caster;
    hit.layer = graphic.gameObject()->layer();
    hit.sortingOrder = element.sortingOrder;
    hit.depth = element.depth;
    // Position in the result list, so 0 is the topmost hit.
    hit.index = static_cast<int>(results.size());
    hit.screenPosition = screenPoint;
    // Takes x and y straight from the screen point; only z comes from the graphic.
    hit.worldPosition = Vector3(screenPoint.x, screenPoint.y, graphic.transform()->position().z);
    results.push_back(hit);
  }
  return results;
}

}  // namespace Engine::UI
