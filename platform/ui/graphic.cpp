// Graphic basics and the shared drawing order.
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/canvas.h"

namespace Engine::UI {
namespace {

// Rectangles that don't overlap give an empty result, not one of negative size: x spans 0..10 and
// 20..30 make x0 = 20 and x1 = 10, and the outer max turns that into 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Walks one root canvas's hierarchy depth first, a parent before its children. Canvas, order and
// clip are passed by value, so what an object changes reaches its own subtree but not its
// siblings; out and depth are shared by the whole walk.
struct Walker {
  std::vector<UIElement>& out;
  Canvas* root;
  int depth = 0;

  void Visit(Transform& at, Canvas* canvas, int order, bool clipped, Rect clip) {
    GameObject& object = *at.gameObject();
    // Canvases and masks are read before graphics, so they also apply to a graphic on the same
    // object. A nested canvas without overrideSorting becomes the nearest canvas but keeps the
    // inherited order.
    object.ForEachComponent<Canvas>([&](Canvas* nested) {
      if (!nested->enabled()) return;
      canvas = nested;
      if (nested->overrideSorting()) order = nested->sortingOrder();
    });
    object.ForEachComponent<RectMask2D>([&](RectMask2D* mask) {
      if (!mask->enabled()) return;
      if (auto* rect = dynamic_cast<RectTransform*>(&at)) {
        // The first mask sets the clip outright, because the clip passed in means nothing while
        // clipped is false.
        clip = clipped ? Intersect(clip, rect->WorldRect()) : rect->WorldRect();
        clipped = true;
      }
    });
    object.ForEachComponent<Graphic>([&](Graphic* graphic) {
      if (graphic->enabled()) out.push_back(UIElement{graphic, canvas, root, order, depth++, clipped, clip});
    });
    for (Transform* child : at.children()) {
      // Skipping an inactive child drops its whole subtree, so activeSelf is enough here.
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
    Canvas* found = nullptr;
    at->gameObject()->ForEachComponent<Canvas>([&](Canvas* canvas) {
      if (found == nullptr && canvas->enabled()) found = canvas;
    });
    if (found != nullptr) return found;
  }
  return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
  const RectTransform* rect = rectTransform();
  return rect != nullptr && rect->ContainsWorldPoint(screenPoint);
}

Color Graphic::DrawColor(const GraphicDrawContext& context) const {
  // The override replaces both color and tint, but the groups' alpha still applies, so outlines
  // fade with their graphic.
  if (context.overrideColor) return Color(context.color.r, context.color.g, context.color.b, context.color.a * context.alpha);
  return Color(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * context.alpha);
}

void CollectGraphics(std::vector<UIElement>& into) {
  // Lists kept between calls, so a steady frame allocates nothing.
  struct Scratch {
    std::vector<UIElement> elements;
    std::vector<Canvas*> roots;
    std::vector<int> rootIndexOf;
    std::vector<std::size_t> order;
  };
  // Every call shares these lists, so calls must not overlap.
  static auto* scratch = new Scratch();
  std::vector<UIElement>& elements = scratch->elements;
  std::vector<Canvas*>& roots = scratch->roots;
  elements.clear();
  roots.clear();
  Detail::ForEachSceneComponent(false, [](Component* component, void* list) {
    if (auto* canvas = dynamic_cast<Canvas*>(component); canvas != nullptr && canvas->isRootCanvas()) {
      static_cast<std::vector<Canvas*>*>(list)->push_back(canvas);
    }
    return true;
  }, &roots);
  std::vector<int>& rootIndexOf = scratch->rootIndexOf;
  rootIndexOf.clear();
  for (std::size_t index = 0; index < roots.size(); ++index) {
    Walker walker{elements, roots[index]};
    walker.Visit(*roots[index]->transform(), roots[index], roots[index]->sortingOrder(), false, Rect());
    // Only the entries added by this walk get the new index: 3 graphics under the first root and 2
    // under the second give 0, 0, 0, 1, 1.
    rootIndexOf.resize(elements.size(), static_cast<int>(index));
  }
  // Within one sorting order and root canvas the hierarchy order stays (the index breaks ties, so a plain sort
  // is stable and needs no buffer).
  std::vector<std::size_t>& order = scratch->order;
  order.resize(elements.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices, not elements, so rootIndexOf still lines up. Sorting orders 0, 5, 0 give the
  // index list 0, 2, 1.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (elements[a].sortingOrder != elements[b].sortingOrder) return elements[a].sortingOrder < elements[b].sortingOrder;
    if (rootIndexOf[a] != rootIndexOf[b]) return rootIndexOf[a] < rootIndexOf[b];
    return a < b;
  });
  into.clear();
  for (std::size_t i = 0; i < order.size(); ++i) {
    into.push_back(elements[order[i]]);
    // The walker's depth restarts at 0 for each root, so it is replaced by the position in the
    // final order.
    into.back().depth = static_cast<int>(i);
  }
}

std::vector<UIElement> CollectGraphics() {
  std::vector<UIElement> sorted;
  CollectGraphics(sorted);
  return sorted;
}

}  // namespace Engine::UI
