// Registers every UI component type (and its serialised fields) with the assets registry, so templates and
// scenes can carry canvases, images, labels, selectables, scroll views, input fields and event triggers.
#pragma once

namespace Engine::UI {

// Call once before loading templates (safe to call again).
void RegisterUIComponents();

}  // namespace Engine::UI
