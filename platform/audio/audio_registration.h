// Registers AudioSource and AudioListener with the template registry (call once before loading content).
#pragma once

namespace Engine {
void RegisterAudioComponents();
}
