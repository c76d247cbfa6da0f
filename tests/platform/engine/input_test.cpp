// The input snapshot: edges per frame, held state, pointer position and the mirrored touch.
#include "recorder.h"

namespace EngineTest {
namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;

using InputSnapshot = EngineFixture;

// One frame's view of the pointer. The defaulted comparison lets a test check both edges and the
// held state in one expectation.
struct PointerState {
  bool down, held, up;
  friend bool operator==(const PointerState&, const PointerState&) = default;
};

PointerState Pointer() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }

// What a reader sees of the pointer and the keys.
struct Seen {
  PointerState pointer;
  int touches;
  bool anyKey;
  static Seen Now() {
    return {Pointer(), Input::touchCount(), Input::anyKeyDown() || Input::anyKey() || Input::GetKeyUp(KeyCode::Escape)};
  }
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Events queued before a frame are folded into one snapshot. The edges tell what happened since
// the last frame, while held tells the state at its end, so a tap gives down and up without held.
TEST_F(InputSnapshot, PressAndReleaseInOneFrameGiveBothEdgesAndNoHold) {
  driver.Tap(10.0f, 20.0f);
  driver.Step(1);
  EXPECT_EQ(Pointer(), (PointerState{true, false, true}));
  ASSERT_EQ(Input::touchCount(), 1);
  // The touch exists for this one frame and goes straight to Ended, so code waiting for Began
  // would miss a quick tap.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::mousePosition(), (Engine::Vector3{10.0f, 20.0f, 0.0f}));
  driver.Step(1);
  EXPECT_EQ(Pointer(), (PointerState{false, false, false}));
  EXPECT_EQ(Input::touchCount(), 0);
  // An index must be below touchCount; with no touches even 0 is out of range.
  EXPECT_THROW(Input::GetTouch(0), System::ArgumentOutOfRangeException);
}

TEST_F(InputSnapshot, PressHoldMoveReleaseAcrossFrames) {
  driver.PointerDown(1.0f, 1.0f);
  driver.Step(1);
  EXPECT_EQ(Pointer(), (PointerState{true, true, false}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // No event is queued, so the down edge expires while held remains, and the touch turns
  // Stationary.
  driver.Step(1);
  EXPECT_EQ(Pointer(), (PointerState{false, true, false}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  driver.PointerMove(5.0f, 3.0f);
  driver.Step(1);
  Engine::Touch touch = Input::GetTouch(0);
  EXPECT_EQ(touch.phase, TouchPhase::Moved);
  // The delta is measured from the previous frame's position: (5 - 1, 3 - 1) = (4, 2).
  EXPECT_EQ(touch.deltaPosition, (Engine::Vector2{4.0f, 2.0f}));
  driver.PointerUp(5.0f, 3.0f);
  driver.Step(1);
  EXPECT_EQ(Pointer(), (PointerState{false, false, true}));
  // The pointer's button 0 can also be read as the key Mouse0, with the same edges.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Mouse0));
}

TEST_F(InputSnapshot, EveryReaderInAFrameSeesTheSameValues) {
  std::vector<PointerState> seen;
  for (const char* name : {"First", "Second"}) {
    Make(name)->onUpdate = [&](Recorder&) { seen.push_back(Pointer()); };
  }
  driver.Step(1);
  // Drops the entries of the idle frame that started both behaviours, leaving one entry per reader
  // for the frame under test.
  seen.clear();
  driver.Tap(0.0f, 0.0f);
  driver.PointerDown(0.0f, 0.0f);  // queued after the tap: held at the end of the frame
  driver.Step(1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], seen[1]);
  // All three are set: the tap supplies both edges and the second press leaves the button held.
  EXPECT_EQ(seen[0], (PointerState{true, true, true}));
}

TEST_F(InputSnapshot, KeysHaveEdgesAndHeldState) {
  // Queues a press and a release together, so both edges show in one frame without a held state.
  driver.Key(KeyCode::Space);
  driver.Step(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  driver.KeyDown(KeyCode::Escape);
  driver.KeyDown(KeyCode::Escape);  // a repeat is no new press
  driver.Step(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  // Space's edge lasted one frame even though it was not followed by any new Space event.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  driver.Step(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  // A held key counts for anyKey but not for anyKeyDown, which needs a fresh press.
  EXPECT_FALSE(Input::anyKeyDown());
  EXPECT_TRUE(Input::anyKey());
}

// An overlay over the whole window takes the input right after the snapshot: it still reads the press that is
// meant for it, every other reader in the frame (a start step included) sees nothing, and a press it took stays
// hidden after it stops taking, through the moves and the release, so the game never sees half a touch.
TEST_F(InputSnapshot, InputTakenByAnOverlayReachesNoOtherReaderUntilItsRelease) {
  bool taking = true;
  bool overlaySawPress = false;
  Engine::FrameLoop::AddHook(Engine::FramePhase::AfterInput, [&] {
    overlaySawPress = Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Escape);
    if (taking) Input::TakeForOverlay();
  });
  std::vector<Seen> seen;
  auto read = [&](Recorder&) { seen.push_back(Seen::Now()); };
  Recorder* reader = Make("Reader");
  reader->onStart = read;
  reader->onUpdate = read;

  struct Frame {
    const char* what;
    std::function<void()> input;
    bool taking;
    bool overlaySawPress;
    Seen game;
  };
  const Seen nothing{{false, false, false}, 0, false};
  const Frame frames[] = {
      {"a click and Escape while taken", [&] { driver.Tap(40, 50); driver.Key(KeyCode::Escape); }, true, true, nothing},
      {"a press while taken", [&] { driver.PointerDown(60, 70); driver.KeyDown(KeyCode::Space); }, true, true, nothing},
      {"the overlay is gone: the press moves", [&] { driver.PointerMove(300, 400); }, false, false, nothing},
      {"and is released", [&] { driver.PointerUp(300, 400); driver.KeyUp(KeyCode::Space); }, false, false, nothing},
      {"a new press is the game's", [&] { driver.PointerDown(10, 10); }, false, true, {{true, true, false}, 1, true}},
      {"and so is its release", [&] { driver.PointerUp(10, 10); }, false, false, {{false, false, true}, 1, false}},
  };
  for (const Frame& frame : frames) {
    taking = frame.taking;
    frame.input();
    seen.clear();
    driver.Step(1);
    EXPECT_EQ(overlaySawPress, frame.overlaySawPress) << frame.what;
    ASSERT_FALSE(seen.empty()) << frame.what;
    for (const Seen& one : seen) EXPECT_EQ(one, frame.game) << frame.what;
  }
  EXPECT_EQ(Input::mousePosition(), (Engine::Vector3{10.0f, 10.0f, 0.0f})) << "the position stays readable";
}

}  // namespace
}  // namespace EngineTest
