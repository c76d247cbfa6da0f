// Registers SoundController and VFXSpawnController with the template registry (once, before loading content).
#pragma once

void RegisterSoundComponents();
