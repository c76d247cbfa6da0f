// Drawing the UI elements with their group alpha, masks, outlines and shine.
#include "platform/ui/ui_draw.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/render_pipeline.h"
#include "platform/render/draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/effects.h"
#include "platform/ui/graphic.h"

namespace Engine::UI {
namespace {

// Draws four copies of the graphic for each enabled Outline, mirrored over both axes: an effect
// distance of (2, -3) gives offsets (2, -3), (2, 3), (-2, -3) and (-2, 3). DrawUI calls this
// before the graphic's own draw, so the graphic lands on top of its copies.
void DrawOutlines(Graphic& graphic, GraphicDrawContext& base) {
  graphic.gameObject()->ForEachComponent<Outline>([&](Outline* outline) {
    if (!outline->enabled()) return;
    const Vector2 d = outline->effectDistance();
    Color color = outline->effectColor();
    // Only the graphic's own alpha is folded in; the group alpha travels separately in the copied
    // context.
    if (outline->useGraphicAlpha()) color.a *= graphic.color().a;
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (const Vector2& offset : offsets) {
      GraphicDrawContext shifted = base;
      shifted.offset = offset;
      shifted.overrideColor = true;
      shifted.color = color;
      graphic.Draw(shifted);
    }
  });
}

void DrawShine(Graphic& graphic, GraphicDrawContext& context) {
  graphic.gameObject()->ForEachComponent<ShineEffect>([&](ShineEffect* shine) {
    if (!shine->enabled()) return;
    const float progress = shine->Progress();
    const RectTransform* rect = graphic.rectTransform();
    if (progress < 0.0f || rect == nullptr) return;
    Rect box = rect->WorldRect();
    Rect clip = box;
    if (context.clipped) {
      const float x0 = std::max(box.xMin(), context.clip.xMin()), y0 = std::max(box.yMin(), context.clip.yMin());
      const float x1 = std::min(box.xMax(), context.clip.xMax()), y1 = std::min(box.yMax(), context.clip.yMax());
      if (x1 <= x0 || y1 <= y0) return;
      clip = Rect::MinMaxRect(x0, y0, x1, y1);
    }
    const float band = box.width * shine->width();
    const float skew = box.height * 0.5f;
    // At progress 0 the band lies just left of the box, at 1 just right of it. With x 0, width
    // 100, height 40 and a shine width of 0.2, band and skew are both 20, so left runs from -40 to
    // 100.
    const float left = box.x - band - skew + (box.width + band + skew) * progress;
    Color color = shine->shineColor();
    // The band is not drawn through Graphic::Draw, so the group alpha is applied by hand.
    color.a *= context.alpha;
    const RenderVertex a{{left, box.y}, color, {}}, b{{left + skew, box.yMax()}, color, {}},
        c{{left + skew + band, box.yMax()}, color, {}}, d{{left + band, box.y}, color, {}};
    const RenderVertex quad[6] = {a, b, c, a, c, d};
    context.target.SetClip(clip);
    context.target.DrawTriangles(quad, nullptr);
    // The clip is set on the target shared by the whole pass, so it is undone before the next
    // element draws.
    context.target.ResetClip();
  });
}

}  // namespace

void DrawUI(DrawList& target, UILayer layer) {
  Canvas::ForceUpdateCanvases();
  static auto* elements = new std::vector<UIElement>();  // reused by every frame
  CollectGraphics(*elements);
  for (const UIElement& element : *elements) {
    // Compares two booleans: order -5 is negative, so the OverWorld pass skips it and BehindWorld
    // keeps it; order 0 does the reverse.
    if (layer != UILayer::All && (element.sortingOrder < 0) != (layer == UILayer::BehindWorld)) continue;
    Graphic& graphic = *element.graphic;
    GraphicDrawContext context{target};
    context.alpha = CanvasGroup::StateOf(graphic.transform()).alpha;
    context.clipped = element.clipped;
    context.clip = element.clip;
    if (context.alpha <= 0.0f) continue;
    DrawOutlines(graphic, context);
    graphic.Draw(context);
    DrawShine(graphic, context);
  }
}

void InstallUIPass() {
  // The static's initialiser runs on the first call only, so later calls add no second pair of
  // passes.
  static const bool installed = [] {
    RenderPipeline::AddScreenPass(-1, [](Engine::DrawContext& context) { DrawUI(context.target(), UILayer::BehindWorld); });
    RenderPipeline::AddScreenPass(0, [](Engine::DrawContext& context) { DrawUI(context.target(), UILayer::OverWorld); });
    return true;
  }();
  (void)installed;
}

}  // namespace Engine::UI
