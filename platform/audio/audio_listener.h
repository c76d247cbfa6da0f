// The listener: the master volume and pause of all sound. A component on the camera in scenes; its settings
// are global, as there is one listener.
#pragma once

#include "platform/engine/component.h"

namespace Engine {

class AudioListener : public Behaviour {
public:
  // Master volume 0..1 (clamped), applied on top of each source's volume.
  static float volume() noexcept;
  static void SetVolume(float value) noexcept;
  // While paused no source advances or sounds; plays requested meanwhile start when the pause ends.
  static bool pause() noexcept;
  static void SetPause(bool paused) noexcept;
  // Back to volume 1, not paused (test fixtures).
  static void Reset() noexcept;
};

}  // namespace Engine
