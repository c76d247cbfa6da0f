// Registers the render facility's components with the template registry (call once at start-up, before
// templates load): Camera, SpriteRenderer, LineRenderer, TrailRenderer, MeshFilter, MeshRenderer, Light,
// ParticleSystem, ParticleSystemRenderer, FPSCounter.
#pragma once

namespace Engine {

void RegisterRenderComponents();

}  // namespace Engine
