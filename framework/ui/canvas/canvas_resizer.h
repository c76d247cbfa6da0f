// Picks the canvas scaler's reference resolution and width-or-height match from the screen's aspect ratio, so a
// layout designed for one standard resolution neither shrinks below a minimum nor grows beyond a maximum
// reference size on unusual screens. Runs once, when the component starts.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"

namespace Engine::UI {
class CanvasScaler;
}

namespace Zelvane::UI {

class CanvasResizer : public Engine::MonoBehaviour {
 public:
  // Width then height.
  static inline Engine::Vector2 DefaultStandardResolution{2272.0F, 1536.0F};
  static inline Engine::Vector2 DefaultMinimumResolution{2048.0F, 1278.0F};
  static inline Engine::Vector2 DefaultMaximumResolution{2768.0F, 1536.0F};
  static constexpr float CALCULATE_RESOLUTION_BUFFER = 10.0F;

  CanvasResizer();

  // The scaler beside this component (added when the object has none).
  Engine::UI::CanvasScaler* CanvasScaler();
  Engine::Vector2 StandardResolution() const { return standardResolution; }
  Engine::Vector2 MinimumResolution() const { return minimumResolution; }
  Engine::Vector2 MaximumResolution() const { return maximumResolution; }

  void Awake() override;
  void Start() override;

  // Sets the scaler's reference resolution and match from the screen size. A screen without area (a minimised
  // window) leaves the scaler as it is.
  void Resize();
  // 0 (match width) when the screen is relatively wider than the scaler's reference, else 1 (match height).
  float CalculateMatchWidthOrHeight();
  // Editor commands "Convert To Portrait" / "Convert To Landscape": orient the three resolutions.
  void ToPortrait();
  void ToLandscape();

  Engine::Vector2 standardResolution;
  Engine::Vector2 minimumResolution;
  Engine::Vector2 maximumResolution;

 private:
  Engine::Ref<Engine::UI::CanvasScaler> _canvasScaler;
};

// Registers the canvas fitter with the template loader.
void RegisterCanvasComponents();

}  // namespace Zelvane::UI
