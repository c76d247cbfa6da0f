// The audio output: SDL2_mixer when a device could be opened, otherwise a silent device. Either way every
// play is recorded (clip, volume, pitch, one-shot or source, muted), so headless tests can assert on what the
// game played. Tests never open the device; the window build calls Open() once at start.
#pragma once

#include <string>
#include <vector>

namespace Engine {

struct PlayRecord {
  std::string clip;    // clip name
  std::string source;  // name of the AudioSource's object
  float volume = 1.0f; // the source's volume times the one-shot scale (before mute and the listener volume)
  float pitch = 1.0f;
  bool oneShot = false;
  bool muted = false;
  bool loop = false;
};

class AudioDevice {
public:
  // Opens the mixer (44.1 kHz stereo); false, with a warning in the log, when no device is available: the
  // game then runs silent. SDL_AUDIODRIVER=dummy gives a working device that outputs nothing.
  static bool Open();
  static void Close();
  static bool isOpen() noexcept;

  // Every play since the last ClearRecord, in order.
  static const std::vector<PlayRecord>& Played();
  static void ClearRecord();
};

}  // namespace Engine
