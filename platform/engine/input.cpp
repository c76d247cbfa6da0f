// Input: queued events become one snapshot per frame, read by every caller in that frame.
#include "platform/engine/input.h"

#include <array>
#include <vector>

#include "platform/system/exceptions.h"

namespace Engine {

namespace {

// Size of the per-key arrays, which are indexed by KeyCode value. Index 0 serves as "no key": bad
// codes map to it, and presses, releases and reads of it are ignored.
constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);

// Events wait in queue until BeginFrame folds them into the rest. held lasts across frames, while
// down and up are true only in the frame of the change.
struct InputState {
  std::vector<InputEvent> queue;
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  Vector2 position{0.0f, 0.0f};
  Vector2 previousPosition{0.0f, 0.0f};
  bool takenThisFrame = false;
  std::array<bool, kKeys> takenUntilRelease{};  // held when an overlay took the input, not yet released
};

InputState& State() {
  static InputState state;
  return state;
}

std::size_t KeyIndex(KeyCode key) {
  auto index = static_cast<std::size_t>(key);
  return index < kKeys ? index : 0;
}

// Mouse buttons share the key arrays, so button 1 becomes Mouse0 + 1. This needs the three mouse
// codes to be consecutive in KeyCode.
std::size_t ButtonIndex(int button) {
  if (button < 0 || button > 2) return 0;
  return static_cast<std::size_t>(KeyCode::Mouse0) + static_cast<std::size_t>(button);
}

void Press(InputState& s, std::size_t index) {
  if (index == 0 || s.held[index]) return;  // a repeat while held is no new press
  s.held[index] = true;
  s.down[index] = true;
}

// down is left alone, so a press and release queued for the same frame show both down and up, with
// held false. A quick tap is therefore not lost.
void Release(InputState& s, std::size_t index) {
  if (index == 0 || !s.held[index]) return;
  s.held[index] = false;
  s.up[index] = true;
}

// What readers see of a button or key: nothing while an overlay holds it.
bool Visible(const InputState& s, std::size_t index) { return !s.takenThisFrame && !s.takenUntilRelease[index]; }
bool Down(std::size_t index) { const InputState& s = State(); return index != 0 && s.down[index] && Visible(s, index); }
bool Held(std::size_t index) { const InputState& s = State(); return index != 0 && s.held[index] && Visible(s, index); }
bool Up(std::size_t index) { const InputState& s = State(); return index != 0 && s.up[index] && Visible(s, index); }

}  // namespace

void Input::QueueEvent(const InputEvent& event) { State().queue.push_back(event); }

// Order matters here: the one-frame flags are cleared and the old position saved before the queue
// is applied. Several moves merge into one, so from x 5, moves to 10 and 25 give a delta of 20.
void Input::BeginFrame() {
  InputState& s = State();
  s.down.fill(false);
  s.up.fill(false);
  // A taken button released last frame has had its release hidden; from now on it is the readers' again.
  s.takenThisFrame = false;
  // Tests held as the last frame left it, before new events. If a taken key is released in frame
  // 5, its mark survives that frame and hides the up flag; frame 6 drops the mark before reading
  // any new press.
  for (std::size_t i = 0; i < kKeys; ++i) s.takenUntilRelease[i] = s.takenUntilRelease[i] && s.held[i];
  s.previousPosition = s.position;
  for (const InputEvent& event : s.queue) {
    switch (event.type) {
      case InputEvent::Type::PointerDown:
        s.position = {event.x, event.y};
        Press(s, ButtonIndex(event.button));
        break;
      case InputEvent::Type::PointerUp:
        s.position = {event.x, event.y};
        Release(s, ButtonIndex(event.button));
        break;
      case InputEvent::Type::PointerMove:
        s.position = {event.x, event.y};
        break;
      case InputEvent::Type::KeyDown:
        Press(s, KeyIndex(event.key));
        break;
      case InputEvent::Type::KeyUp:
        Release(s, KeyIndex(event.key));
        break;
    }
  }
  s.queue.clear();  // keeps its capacity: no allocation in steady state
}

// Must run after BeginFrame, which clears takenThisFrame. Everything is hidden for this frame, and
// keys held now stay hidden until released. The pointer position remains readable.
void Input::TakeForOverlay() {
  InputState& s = State();
  s.takenThisFrame = true;
  for (std::size_t i = 0; i < kKeys; ++i) s.takenUntilRelease[i] = s.takenUntilRelease[i] || s.held[i];
}

void Input::Reset() {
  InputState& s = State();
  s.queue.clear();
  s.held.fill(false);
  s.down.fill(false);
  s.up.fill(false);
  s.position = {0.0f, 0.0f};
  s.previousPosition = {0.0f, 0.0f};
  s.takenThisFrame = false;
  s.takenUntilRelease.fill(false);
}

bool Input::GetMouseButtonDown(int button) { return button >= 0 && button <= 2 && Down(ButtonIndex(button)); }
bool Input::GetMouseButton(int button) { return button >= 0 && button <= 2 && Held(ButtonIndex(button)); }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button <= 2 && Up(ButtonIndex(button)); }

Vector3 Input::mousePosition() {
  const InputState& s = State();
  return {s.position.x, s.position.y, 0.0f};
}

// The primary mouse button acts as the single touch. Up counts too, because held is already false
// in the release frame and the Ended phase would otherwise go unseen.
int Input::touchCount() {
  const std::size_t primary = ButtonIndex(0);
  return Held(primary) || Down(primary) || Up(primary) ? 1 : 0;
}

// Only index 0 can be valid, and only while touchCount is 1; callers check the count first or get
// the exception.
Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    throw System::ArgumentOutOfRangeException("index", "No touch at this index.");
  }
  const InputState& s = State();
  std::size_t primary = ButtonIndex(0);
  Touch touch;
  touch.position = s.position;
  touch.deltaPosition = {s.position.x - s.previousPosition.x, s.position.y - s.previousPosition.y};
  // Release is tested first, so a tap that begins and ends within one frame reports Ended and not
  // Began. Movement matters only when the button did not change.
  if (s.up[primary]) {
    touch.phase = TouchPhase::Ended;
  } else if (s.down[primary]) {
    touch.phase = TouchPhase::Began;
  } else if (touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f) {
    touch.phase = TouchPhase::Moved;
  } else {
    touch.phase = TouchPhase::Stationary;
  }
  return touch;
}

bool Input::GetKeyDown(KeyCode key) { return Down(KeyIndex(key)); }
bool Input::GetKey(KeyCode key) { return Held(KeyIndex(key)); }
bool Input::GetKeyUp(KeyCode key) { return Up(KeyIndex(key)); }

// Starts at 1 to skip the "no key" index. Mouse buttons count as keys here, and input taken by an
// overlay does not.
bool Input::anyKeyDown() {
  for (std::size_t i = 1; i < kKeys; ++i) {
    if (Down(i)) return true;
  }
  return false;
}

bool Input::anyKey() {
  for (std::size_t i = 1; i < kKeys; ++i) {
    if (Held(i)) return true;
  }
  return false;
}

}  // namespace Engine
