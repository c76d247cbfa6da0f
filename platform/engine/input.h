// Input: the per-frame snapshot of pointer and keys built from queued events. Every reader in one frame sees the
// same values. Screen pixels, origin bottom-left, y up.
#pragma once

#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace Engine {

enum class KeyCode : std::uint16_t {
  None = 0,
  Backspace, Tab, Return, Escape, Space, Delete,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Mouse0, Mouse1, Mouse2,
  Count
};

struct InputEvent {
  enum class Type : std::uint8_t { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp };
  Type type = Type::PointerMove;
  float x = 0.0f;      // pointer events: screen position in pixels
  float y = 0.0f;
  int button = 0;      // pointer down/up: 0 left (the primary pointer), 1 right, 2 middle
  KeyCode key = KeyCode::None;

  static InputEvent PointerDown(float x, float y, int button = 0) { return {Type::PointerDown, x, y, button}; }
  static InputEvent PointerUp(float x, float y, int button = 0) { return {Type::PointerUp, x, y, button}; }
  static InputEvent PointerMove(float x, float y) { return {Type::PointerMove, x, y, 0}; }
  static InputEvent KeyDown(KeyCode key) { return {Type::KeyDown, 0, 0, 0, key}; }
  static InputEvent KeyUp(KeyCode key) { return {Type::KeyUp, 0, 0, 0, key}; }
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f, 0.0f};
  Vector2 deltaPosition{0.0f, 0.0f};
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
public:
  // Queues an event for the next snapshot (the window and the headless driver feed it; main thread).
  static void QueueEvent(const InputEvent& event);

  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();

  // The first touch mirrors the primary pointer: one touch while it is held or changed this frame. A press and a
  // release in one frame report phase Ended.
  static int touchCount();
  // Raises System::ArgumentOutOfRangeException when index >= touchCount().
  static Touch GetTouch(int index);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  static bool anyKey();

  // An overlay over the whole window (a full-screen ad) takes the buttons and keys for itself: called right after
  // the snapshot (a FramePhase::AfterInput hook), before anything else reads it, so every reader in the frame sees
  // the same. For the rest of the frame no button or key reads as pressed, held or released, and one held now stays
  // taken until its release has been hidden too: a press that closes the overlay, dragged and released after it has
  // gone, never reaches what was under it. The pointer's position stays readable.
  static void TakeForOverlay();

  // Builds this frame's snapshot from the queued events (the frame loop's first step).
  static void BeginFrame();
  // Drops the queue and the snapshot.
  static void Reset();
};

}  // namespace Engine
