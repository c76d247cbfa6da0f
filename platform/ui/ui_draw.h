// The UI pass: every canvas's graphics drawn bottom to top into a render target (screen pixels, origin
// bottom-left), after the world. The renderer's frame calls it; screenshots and tests call it on their own target.
#pragma once

namespace Engine {
class RenderTarget;
}

namespace Engine::UI {

void DrawUI(RenderTarget& target);

// Adds the UI pass to the render pipeline's screen passes (order 0, before overlays); once per run.
void InstallUIPass();

}  // namespace Engine::UI
