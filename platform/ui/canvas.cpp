// Canvas fitting, the scaler's formula and canvas-group combination.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/device/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace Engine::UI {
namespace {

// A canvas added to an object without a RectTransform gets one with an empty rectangle: children placed before
// (against the plain Transform's empty rectangle) keep their anchored positions when the canvas is fitted.
RectTransform* EnsureRectTransform(GameObject& object) {
  // An existing RectTransform is returned untouched, so its size survives; only a newly added one
  // is emptied below.
  if (auto* rect = dynamic_cast<RectTransform*>(object.transform())) return rect;
  auto* rect = object.AddComponent<RectTransform>();
  rect->LoadSizeDelta(Vector2::zero());
  return rect;
}

// The tolerance is absolute, 0.0001 units. A NaN on either side compares as not near, so the
// caller writes the value again.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f; }

}  // namespace

// UpdateRootLayout returns early without a RectTransform, so the object has to own one before the
// canvas can be fitted.
void Canvas::Awake() { EnsureRectTransform(*gameObject()); }

Camera* Canvas::worldCamera() const noexcept { return worldCamera_.Get(); }
void Canvas::SetWorldCamera(Camera* camera) noexcept { worldCamera_ = camera; }

void Canvas::OnEnable() { UpdateRootLayout(); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Only ancestors are examined, and disabled canvases on them do not count. This canvas's own
// enabled state plays no part in the answer.
bool Canvas::isRootCanvas() const {
  for (Transform* at = transform()->parent(); at != nullptr; at = at->parent()) {
    bool enabled = false;
    at->gameObject()->ForEachComponent<Canvas>([&](Canvas* canvas) { enabled = enabled || canvas->enabled(); });
    if (enabled) return false;
  }
  return true;
}

// The walk does not stop at the first match: each enabled canvas higher up replaces the last, so
// the topmost one wins. With none above, the result is this canvas.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* at = transform()->parent(); at != nullptr; at = at->parent()) {
    at->gameObject()->ForEachComponent<Canvas>([&](Canvas* canvas) {
      if (canvas->enabled()) root = canvas;
    });
  }
  return root;
}

// The search starts on this canvas's own object and ends at the nearest enabled canvas that
// overrides sorting or is a root. A nested canvas with order 5 and no override under a root with
// order 2 therefore sorts at 2. If no canvas qualifies, its own order is used.
int Canvas::EffectiveSortingOrder() {
  for (Transform* at = transform(); at != nullptr; at = at->parent()) {
    const Canvas* decides = nullptr;
    at->gameObject()->ForEachComponent<Canvas>([&](Canvas* canvas) {
      if (decides == nullptr && canvas->enabled() && (canvas->overrideSorting_ || canvas->isRootCanvas())) {
        decides = canvas;
      }
    });
    if (decides != nullptr) return decides->sortingOrder_;
  }
  return sortingOrder_;
}

void Canvas::UpdateRootLayout() {
  // World-space and nested canvases keep the rectangle they were given.
  if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
  RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  float scale = scaleFactor_;
  bool scaled = false;
  gameObject()->ForEachComponent<CanvasScaler>([&](CanvasScaler* scaler) {
    if (scaled || !scaler->enabled()) return;
    scale = scaler->ComputeScale(width, height);
    referencePixelsPerUnit_ = scaler->referencePixelsPerUnit();
    scaled = true;
  });
  // Written as a negated comparison so that NaN is caught along with zero and negative scales. The
  // scale divides the screen size below, so it must be positive and finite.
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
  scaleFactor_ = scale;
  // Only write what differs, so a steady screen leaves the tree's change tracking alone.
  if (rect->anchorMin() != Vector2::zero()) rect->SetAnchorMin(Vector2::zero());
  if (rect->anchorMax() != Vector2::zero()) rect->SetAnchorMax(Vector2::zero());
  if (rect->pivot() != Vector2(0.5f, 0.5f)) rect->SetPivot(Vector2(0.5f, 0.5f));
  // A 1920x1080 screen at scale 2 gives a 960x540 rectangle, which the local scale of 2 brings
  // back to 1920x1080 pixels.
  const Vector2 size{width / scale, height / scale};
  if (!Near(rect->sizeDelta().x, size.x) || !Near(rect->sizeDelta().y, size.y)) rect->SetSizeDelta(size);
  const Vector3 scale3{scale, scale, 1.0f};
  if (rect->localScale() != scale3) rect->SetLocalScale(scale3);
  if (rect->rotation() != Quaternion::identity()) rect->SetRotation(Quaternion::identity());
  // With the pivot in the middle, placing it at the screen's centre puts the rectangle's
  // bottom-left corner at the world origin.
  const Vector3 centre{width * 0.5f, height * 0.5f, 0.0f};
  if (rect->position() != centre) rect->SetPosition(centre);
}

void Canvas::ForceUpdateCanvases() {
  // Visits the scene's canvases in place: every drawn frame calls this, and collecting them would allocate.
  Detail::ForEachSceneComponent(false, [](Component* component, void*) {
    if (auto* canvas = dynamic_cast<Canvas*>(component)) canvas->UpdateRootLayout();
    return true;
  }, nullptr);
}

void CanvasScaler::SetMatchWidthOrHeight(float value) noexcept { match_ = std::clamp(value, 0.0f, 1.0f); }

// For a 1600x600 screen and an 800x600 reference the logs are 1 and 0: match 0 gives scale 2,
// match 1 gives 1, and match 0.5 gives 2^0.5, about 1.41. Blending logs lets opposite ratios such
// as 2 and 0.5 cancel to 1 at the midpoint.
float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  const float refWidth = referenceResolution_.x > 0.0f ? referenceResolution_.x : screenWidth;
  const float refHeight = referenceResolution_.y > 0.0f ? referenceResolution_.y : screenHeight;
  // A logarithm needs a positive ratio, so an empty screen falls back to scale 1.
  if (screenWidth <= 0.0f || screenHeight <= 0.0f || refWidth <= 0.0f || refHeight <= 0.0f) return 1.0f;
  const float logWidth = std::log2(screenWidth / refWidth);
  const float logHeight = std::log2(screenHeight / refHeight);
  const float blended = logWidth + (logHeight - logWidth) * match_;
  return std::pow(2.0f, blended);
}

void CanvasGroup::SetAlpha(float value) noexcept {
  // std::clamp would pass NaN through, because its comparisons are false for NaN; such a value
  // becomes fully transparent instead.
  alpha_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// A null start returns the defaults: opaque, interactable and blocking. Two nested groups at alpha
// 0.5 give 0.25.
CanvasGroup::State CanvasGroup::StateOf(const Transform* at) {
  State state;
  for (; at != nullptr; at = at->parent()) {
    bool stop = false;
    at->gameObject()->ForEachComponent<CanvasGroup>([&](CanvasGroup* group) {
      // A disabled group adds nothing, and its ignoreParentGroups does not end the walk either.
      if (!group->enabled()) return;
      state.alpha *= group->alpha_;
      state.interactable = state.interactable && group->interactable_;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
      stop = stop || group->ignoreParentGroups_;
    });
    // Tested after the whole object is visited, so other groups beside the one that ignores its
    // parents still count.
    if (stop) break;
  }
  return state;
}

}  // namespace Engine::UI
