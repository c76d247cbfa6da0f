// The UI passes: every canvas's graphics drawn bottom to top into a render target (screen pixels, origin
// bottom-left). Canvases with a negative sorting order are backdrops drawn before the world, the others after it.
// The renderer's frame calls them; screenshots and tests call DrawUI on their own target.
#pragma once

namespace Engine {
class DrawList;
}

namespace Engine::UI {

enum class UILayer { All, BehindWorld, OverWorld };

void DrawUI(DrawList& target, UILayer layer = UILayer::All);

// Adds the two UI passes to the render pipeline's screen passes (order -1 under the world, 0 over it, before
// overlays); once per run.
void InstallUIPass();

}  // namespace Engine::UI
