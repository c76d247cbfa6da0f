// The canvas fitter's choice of reference resolution.
#include "framework/ui/canvas/canvas_resizer.h"

#include <utility>

#include "platform/assets/component_registration.h"
#include "platform/device/screen.h"
#include "platform/ui/canvas.h"

namespace Zelvane::UI {

namespace {

// Picks a reference resolution and a width-or-height match for the canvas scaler from the screen's
// aspect. Resize reads the screen size, ChooseReference weighs it against the standard, minimum
// and maximum sizes, and the result goes to the scaler that CanvasScaler() finds or adds.
// ToPortrait and ToLandscape only turn the three sizes, so they show at the next Resize.
struct Choice {
  Engine::Vector2 reference;
  float match;
};

// S standard, M minimum, X maximum; W and H the screen size.
Choice ChooseReference(float W, float H, Engine::Vector2 S, Engine::Vector2 M, Engine::Vector2 X) {
  const float widthAtScreenAspect = S.y * W / H;   // A: the width the standard height gives
  const float heightAtScreenAspect = S.x * H / W;  // B: the height the standard width gives
  constexpr float buffer = CanvasResizer::CALCULATE_RESOLUTION_BUFFER;
  // With S (1080, 1920) and a 1080 x 2400 screen, A is 864 and B is 2400. An M.x of 800 keeps S.
  // With M.x 900 and a buffer under 36, an X.y of 2200 gives X, and one of 2500 gives (1080, 2400)
  // matched by width.
  if (H / W > S.y / S.x) {  // relatively narrower than the standard
    if (widthAtScreenAspect + buffer > M.x) return {S, 1.0F};
    if (heightAtScreenAspect > X.y) return {X, 1.0F};
    return {{S.x, heightAtScreenAspect}, 0.0F};
  }
  // The same steps with the axes exchanged; a screen of exactly the standard aspect also lands
  // here, with B equal to S.y.
  if (heightAtScreenAspect + buffer > M.y) return {S, 0.0F};
  if (widthAtScreenAspect > X.x) return {X, 0.0F};
  return {{widthAtScreenAspect, S.y}, 1.0F};
}

void Orient(Engine::Vector2& resolution, bool portrait) {
  // Equal sides never swap, and a size already turned the right way stays as it is, so repeated
  // calls change nothing.
  const bool swap = portrait ? resolution.x > resolution.y : resolution.x < resolution.y;
  if (swap) std::swap(resolution.x, resolution.y);
}

}  // namespace

CanvasResizer::CanvasResizer()
    : standardResolution(DefaultStandardResolution),
      minimumResolution(DefaultMinimumResolution),
      maximumResolution(DefaultMaximumResolution) {}

Engine::UI::CanvasScaler* CanvasResizer::CanvasScaler() {
  // Looked up again whenever the cached reference is empty.
  if (!_canvasScaler) {
    Engine::UI::CanvasScaler* scaler = gameObject()->GetComponent<Engine::UI::CanvasScaler>();
    if (scaler == nullptr) scaler = gameObject()->AddComponent<Engine::UI::CanvasScaler>();
    _canvasScaler = scaler;
  }
  return _canvasScaler.Get();
}

// The fitter needs a scaler beside it; one is added with the fitter when the object has none.
void CanvasResizer::Awake() { CanvasScaler(); }

void CanvasResizer::Start() { Resize(); }

void CanvasResizer::Resize() {
  const float W = static_cast<float>(Engine::Screen::width());
  const float H = static_cast<float>(Engine::Screen::height());
  // Both sizes are divided by in ChooseReference; without a real screen size the scaler keeps its
  // settings.
  if (!(W > 0.0F) || !(H > 0.0F)) return;
  const Choice choice = ChooseReference(W, H, standardResolution, minimumResolution, maximumResolution);
  Engine::UI::CanvasScaler* scaler = CanvasScaler();
  scaler->SetReferenceResolution(choice.reference);
  scaler->SetMatchWidthOrHeight(choice.match);
}

// Works from the reference the scaler holds now and only returns the match, without applying it.
// An equal aspect gives 1.
float CanvasResizer::CalculateMatchWidthOrHeight() {
  const float W = static_cast<float>(Engine::Screen::width());
  const float H = static_cast<float>(Engine::Screen::height());
  const Engine::Vector2 reference = CanvasScaler()->referenceResolution();
  return H / W < reference.y / reference.x ? 0.0F : 1.0F;
}

void CanvasResizer::ToPortrait() {
  Orient(standardResolution, true);
  Orient(minimumResolution, true);
  Orient(maximumResolution, true);
}

void CanvasResizer::ToLandscape() {
  Orient(standardResolution, false);
  Orient(minimumResolution, false);
  Orient(maximumResolution, false);
}

ZELVANE_COMPONENT(CanvasResizer) {
  fields.Add("standardResolution", &CanvasResizer::standardResolution)
      .Add("minimumResolution", &CanvasResizer::minimumResolution)
      .Add("maximumResolution", &CanvasResizer::maximumResolution);
}

void RegisterCanvasComponents() { ZELVANE_USE_COMPONENT(CanvasResizer); }

}  // namespace Zelvane::UI
