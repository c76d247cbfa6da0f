// The headless driver: frames on the manual clock, input from scripts.
#include "platform/engine/headless_driver.h"

namespace Engine {

// Rendering is turned off after the reset because the flag lives in the World that the reset
// clears.
HeadlessDriver::HeadlessDriver() {
  FrameLoop::ResetAll();
  FrameLoop::Init();
  FrameLoop::SetRenderEnabled(false);
}

HeadlessDriver::~HeadlessDriver() { FrameLoop::ResetAll(); }

// Input queued beforehand is used up by the first frame. Later frames still see a key as held but
// not as newly pressed.
void HeadlessDriver::Step(int frames, double frameSeconds) {
  for (int i = 0; i < frames; ++i) FrameLoop::RunFrame(frameSeconds);
}

void HeadlessDriver::PointerDown(float x, float y, int button) { Input::QueueEvent(InputEvent::PointerDown(x, y, button)); }
void HeadlessDriver::PointerMove(float x, float y) { Input::QueueEvent(InputEvent::PointerMove(x, y)); }
void HeadlessDriver::PointerUp(float x, float y, int button) { Input::QueueEvent(InputEvent::PointerUp(x, y, button)); }
void HeadlessDriver::KeyDown(KeyCode key) { Input::QueueEvent(InputEvent::KeyDown(key)); }
void HeadlessDriver::KeyUp(KeyCode key) { Input::QueueEvent(InputEvent::KeyUp(key)); }

// For a key not already held, the next frame reports both down and up, while GetKey stays false.
void HeadlessDriver::Key(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

void HeadlessDriver::Tap(float x, float y) {
  PointerDown(x, y);
  PointerUp(x, y);
}

// Only records the size; pointer coordinates are passed on unscaled.
void HeadlessDriver::SetScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

}  // namespace Engine
