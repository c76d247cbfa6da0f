// The FPS overlay: frames counted over real (unscaled) time, drawn by a screen pass above the UI.
#include "platform/render/fps_counter.h"

#include <cmath>

#include "platform/engine/ref.h"
#include "platform/engine/time.h"
#include "platform/render/render_pipeline.h"

namespace Engine {

namespace {
// Averages frames over an interval and shows the figure in a corner panel. Update counts frames
// and refreshes the figure, the pass registered by OnEnable reads it when drawing, and OnDisable
// removes that pass by its stored handle.
constexpr int kOverlayOrder = 1'000'000;  // above every UI canvas
}

std::string FPSCounter::text() const { return "FPS " + std::to_string(static_cast<int>(std::lround(fps_))); }

void FPSCounter::OnEnable() {
  // Restarts the interval; fps_ keeps its last value until the next one completes.
  elapsed_ = 0.0f;
  frames_ = 0;
  Ref<FPSCounter> self(this);
  pass_ = RenderPipeline::AddScreenPass(kOverlayOrder, [self](DrawContext& context) {
    FPSCounter* counter = self.Get();
    if (counter == nullptr || !counter->isActiveAndEnabled()) return;  // freed without a disable call
    DrawList& target = context.target();
    // Scales below 1 count as 1, so the panel never collapses.
    const int s = std::max(1, counter->scale);
    const std::string label = counter->text();
    const int margin = 4 * s;
    const int w = PixelFont::Width(label, s) + 2 * margin;
    const int h = PixelFont::Height(s) + 2 * margin;
    const bool right = counter->corner == ScreenCorner::TopRight || counter->corner == ScreenCorner::BottomRight;
    const bool top = counter->corner == ScreenCorner::TopLeft || counter->corner == ScreenCorner::TopRight;
    // Subtracting the panel's own size keeps it flush with the right edge.
    const int x = right ? target.width() - w : 0;
    const int y = top ? target.height() - h : 0;
    target.FillRect(Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)),
                    counter->panelColor);
    PixelFont::Draw(target, x + margin, y + margin, label, s, counter->textColor);
  });
}

void FPSCounter::OnDisable() {
  RenderPipeline::RemoveScreenPass(pass_);
  pass_ = 0;
}

void FPSCounter::Update() {
  ++frames_;
  elapsed_ += Time::unscaledDeltaTime();
  // The second test prevents dividing by zero when updateInterval is 0.
  if (elapsed_ >= updateInterval && elapsed_ > 0.0f) {
    // 30 frames in 0.5 seconds give 60.
    fps_ = static_cast<float>(frames_) / elapsed_;
    frames_ = 0;
    elapsed_ = 0.0f;
  }
}

}  // namespace Engine
