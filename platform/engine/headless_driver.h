// HeadlessDriver: runs frames with the manual clock and scripted input, for tests and tools.
#pragma once

#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"

namespace Engine {

class HeadlessDriver {
public:
  // Resets all engine state and sets up a headless loop (no rendering, manual clock).
  HeadlessDriver();
  // Resets all engine state again, so the next test starts clean.
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // Runs the given number of frames of frameSeconds each.
  void Step(int frames = 1, double frameSeconds = 1.0 / 60.0);

  // Scripted input: queued now, seen by the next frame's snapshot.
  void PointerDown(float x, float y, int button = 0);
  void PointerMove(float x, float y);
  void PointerUp(float x, float y, int button = 0);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // A press and a release inside one frame.
  void Key(KeyCode key);
  void Tap(float x, float y);

  // The virtual screen the scripted pointer is in (portrait 1080x1920 by default).
  void SetScreenSize(int width, int height);
  int screenWidth() const noexcept { return width_; }
  int screenHeight() const noexcept { return height_; }

private:
  int width_ = 1080;
  int height_ = 1920;
};

}  // namespace Engine
