// Graphic: the base of everything the UI draws (images, labels). It has a colour, can be a ray-cast target, and
// draws itself into the UI pass in hierarchy order under its canvas.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/ui/rect_transform.h"

namespace Engine {
class DrawList;
}

namespace Engine::UI {

class Canvas;

// What a graphic needs to draw: the target (screen pixels), the alpha of its canvas groups and the clip
// rectangle of the masks above it.
struct GraphicDrawContext {
  DrawList& target;
  float alpha = 1.0f;
  bool clipped = false;
  Rect clip;
  // Effects (outlines) redraw a graphic shifted by a pixel offset in one flat colour.
  Vector2 offset;
  bool overrideColor = false;
  Color color = Color::white();
};

class Graphic : public MonoBehaviour {
public:
  void Awake() override;

  Color color() const noexcept { return color_; }
  virtual void SetColor(Color value) { color_ = value; }
  bool raycastTarget() const noexcept { return raycastTarget_; }
  void SetRaycastTarget(bool value) noexcept { raycastTarget_ = value; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas above (or on) the object, or null.
  Canvas* canvas() const;

  // A multiplier that selectables' colour transitions set; it leaves color() untouched.
  Color tint() const noexcept { return tint_; }
  void SetTint(Color value) noexcept { tint_ = value; }

  // Whether a screen point hits this graphic (inside its rectangle); masks and groups are checked by the caster.
  virtual bool Raycast(Vector2 screenPoint) const;
  // Draws the graphic (the UI pass calls this bottom to top).
  virtual void Draw(GraphicDrawContext& context) { (void)context; }

  // The colour the graphic draws with: color x tint, alpha x the groups' alpha.
  Color DrawColor(const GraphicDrawContext& context) const;

private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

// One graphic in the UI's drawing order, with what its canvases and masks say about it.
struct UIElement {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;      // its nearest canvas
  Canvas* rootCanvas = nullptr;
  int sortingOrder = 0;
  int depth = 0;                 // position in the drawing order (higher is drawn later, on top)
  bool clipped = false;
  Rect clip;                     // screen rectangle the masks above allow
};

// Every active and enabled graphic under active root canvases, bottom to top: by canvas sorting order, then root
// canvas hierarchy order, then hierarchy order (depth first). Drawing and ray casts share it.
std::vector<UIElement> CollectGraphics();
// The same into a list the caller keeps (its capacity reused).
void CollectGraphics(std::vector<UIElement>& into);

}  // namespace Engine::UI
