// Graphic basics and the shared drawing order.
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/canvas.h"

namespace Engine::UI {
namespace {

// Gives graphics their shared behaviour and builds the list of enabled graphics in drawing order.
// CollectGraphics sends a Walker down from each root canvas, handing canvas, sorting order and
// clip rectangle from parent to child, then sorts the result and renumbers it. Intersect narrows
// nested clips; rectangles that do not overlap give a size of zero, not a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

struct Walker {
  std::vector<UIElement>& out;
  Canvas* root;
  int depth = 0;

  // The arguments are copies, so what a canvas or mask changes reaches its own object and its
  // descendants but not its siblings.
  void Visit(Transform& at, Canvas* canvas, int order, bool clipped, Rect clip) {
    GameObject& object = *at.gameObject();
    for (Canvas* nested : object.GetComponents<Canvas>()) {
      if (!nested->enabled()) continue;
      canvas = nested;
      // A nested canvas without overrideSorting becomes the owner but keeps the inherited order.
      if (nested->overrideSorting()) order = nested->sortingOrder();
    }
    for (RectMask2D* mask : object.GetComponents<RectMask2D>()) {
      if (!mask->enabled()) continue;
      if (auto* rect = dynamic_cast<RectTransform*>(&at)) {
        // Set before the graphics are collected, so a mask clips those on its own object too. An
        // inherited span of 0 to 100 and a mask of 60 to 150 leave 60 to 100.
        clip = clipped ? Intersect(clip, rect->WorldRect()) : rect->WorldRect();
        clipped = true;
      }
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->enabled()) continue;
      out.push_back(UIElement{graphic, canvas, root, order, depth++, clipped, clip});
    }
    for (Transform* child : at.children()) {
      if (child->gameObject()->activeSelf() && !child->gameObject()->IsDestroyed()) {
        Visit(*child, canvas, order, clipped, clip);
      }
    }
  }
};

}  // namespace

void Graphic::Awake() {
  if (dynamic_cast<RectTransform*>(transform()) == nullptr) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
  for (Transform* at = transform(); at != nullptr; at = at->parent()) {
    for (Canvas* found : at->gameObject()->GetComponents<Canvas>()) {
      // A disabled canvas is passed over and the search goes on upwards.
      if (found->enabled()) return found;
    }
  }
  return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  const RectTransform* rect = rectTransform();
  return rect != nullptr && rect->ContainsWorldPoint(screenPoint);
}

Color Graphic::DrawColor(const GraphicDrawContext& context) const {
  // The override replaces both colour and tint, but the context's alpha still applies: 0.8 at
  // alpha 0.5 gives 0.4.
  if (context.overrideColor) return Color(context.color.r, context.color.g, context.color.b, context.color.a * context.alpha);
  return Color(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * context.alpha);
}

std::vector<UIElement> CollectGraphics() {
  std::vector<UIElement> elements;
  std::vector<std::pair<Canvas*, int>> roots;
  for (Canvas* canvas : Object::FindObjectsOfType<Canvas>()) {
    if (canvas->isRootCanvas()) roots.emplace_back(canvas, static_cast<int>(roots.size()));
  }
  std::vector<int> rootIndexOf;
  for (auto& [canvas, index] : roots) {
    const std::size_t first = elements.size();
    Walker walker{elements, canvas};
    walker.Visit(*canvas->transform(), canvas, canvas->sortingOrder(), false, Rect());
    (void)first;
    // Only the newly added slots get this index: three elements from the first root and two from
    // the second give 0, 0, 0, 1, 1.
    rootIndexOf.resize(elements.size(), index);
  }
  // Stable: within one sorting order and root canvas the hierarchy order stays.
  std::vector<std::size_t> order(elements.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Sorting order outranks the root, so a nested canvas of order 5 in the first root lands above
    // a second root of order 0.
    if (elements[a].sortingOrder != elements[b].sortingOrder) return elements[a].sortingOrder < elements[b].sortingOrder;
    return rootIndexOf[a] < rootIndexOf[b];
  });
  std::vector<UIElement> sorted;
  sorted.reserve(elements.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    sorted.push_back(elements[order[i]]);
    // Replaces the depth from the walk, which restarts at 0 for each root, with the position in
    // the whole list.
    sorted.back().depth = static_cast<int>(i);
  }
  return sorted;
}

}  // namespace Engine::UI
