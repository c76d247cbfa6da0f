// The pointer delivery contract: scripts of pointer moves, presses and releases, and the events each object
// receives, in order. Also: handlers still run on objects that are not interactable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/ui/button.h"
#include "platform/ui/execute_events.h"
#include "tests/platform/ui/ui_fixture.h"

namespace Engine::UI::Testing {
namespace {

// One log serves every recorder and button. It outlives each test, so SetUp clears it, and the
// script loop clears it again before each run.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Logs the object's name with each event, which makes both the receiver and the order visible. It
// implements no drag interface, so only objects with a DragRecorder can log drags.
class Recorder : public MonoBehaviour,
                 public virtual IPointerDownHandler,
                 public virtual IPointerUpHandler,
                 public virtual IPointerClickHandler,
                 public virtual IPointerEnterHandler,
                 public virtual IPointerExitHandler {
public:
  void OnPointerDown(PointerEventData&) override { Log().push_back(name() + ":down"); }
  void OnPointerUp(PointerEventData&) override { Log().push_back(name() + ":up"); }
  void OnPointerClick(PointerEventData&) override { Log().push_back(name() + ":click"); }
  void OnPointerEnter(PointerEventData&) override { Log().push_back(name() + ":enter"); }
  void OnPointerExit(PointerEventData&) override { Log().push_back(name() + ":exit"); }
  std::string name() const { return gameObject()->name(); }
};

class DragRecorder : public Recorder,
                     public virtual IBeginDragHandler,
                     public virtual IDragHandler,
                     public virtual IEndDragHandler {
public:
  void OnBeginDrag(PointerEventData&) override { Log().push_back(name() + ":beginDrag"); }
  void OnDrag(PointerEventData&) override { Log().push_back(name() + ":drag"); }
  void OnEndDrag(PointerEventData&) override { Log().push_back(name() + ":endDrag"); }
};

struct Step {
  // DownUp puts the press and the release into the same frame; the other kinds take one frame
  // each.
  enum Kind { Move, Down, Up, DownUp } kind;
  float x, y;
};

struct Script {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> expected;
};

// The layout gives the scripts their targets: A covers x and y from 0 to 100, with C inside it
// from 10 to 30; B covers x from 200 to 300; D lies below, with y from 150 to 250. The gap between
// A and B at x 150, y 50 is empty, and C has no recorder, so events that hit it show up under A.
class PointerDeliveryTest : public UITest {
protected:
  void SetUp() override {
    UITest::SetUp();
    Log().clear();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* a = MakeBox("A", canvas->transform(), 0, 0, 100, 100);
    a->gameObject()->AddComponent<Recorder>();
    MakeBox("C", a->transform(), 10, 10, 20, 20);  // a child without handlers
    MakeBox("B", canvas->transform(), 200, 0, 100, 100)->gameObject()->AddComponent<Recorder>();
    MakeBox("D", canvas->transform(), 0, 150, 150, 100)->gameObject()->AddComponent<DragRecorder>();
    MakeEventSystem();
  }

  // Each step queues its input and then runs one frame, so the events of one step are logged
  // before the next begins. DownUp makes two driver calls before that frame, which tests that a
  // short press is not lost.
  void Run(const Script& script) {
    for (const Step& step : script.steps) {
      switch (step.kind) {
        case Step::Move: driver.PointerMove(step.x, step.y); break;
        case Step::Down: driver.PointerDown(step.x, step.y); break;
        case Step::Up: driver.PointerUp(step.x, step.y); break;
        case Step::DownUp:
          driver.PointerDown(step.x, step.y);
          driver.PointerUp(step.x, step.y);
          break;
      }
      driver.Step(1);
    }
  }
};

TEST_F(PointerDeliveryTest, ScriptsDeliverTheExpectedEvents) {
  // The release goes to the pressed object, so letting go over B logs "A:up" and nothing for B,
  // and the click needs both ends on the same object. In the drag script the move from 20 to 24
  // logs nothing, while the move to 60 starts the drag and sends the first drag event in one
  // frame. The click still arrives, before endDrag, because the release is over D.
  const Script scripts[] = {
      {"tap on A", {{Step::Move, 50, 50}, {Step::Down, 50, 50}, {Step::Up, 50, 50}},
       {"A:enter", "A:down", "A:up", "A:click"}},
      {"press and release in one frame", {{Step::DownUp, 50, 50}}, {"A:enter", "A:down", "A:up", "A:click"}},
      {"press on A, release on B: exit while held, no click",
       {{Step::Move, 50, 50}, {Step::Down, 50, 50}, {Step::Move, 250, 50}, {Step::Up, 250, 50}},
       {"A:enter", "A:down", "A:exit", "B:enter", "A:up"}},
      {"dragged off and back, released over the pressed object",
       {{Step::Down, 50, 50}, {Step::Move, 150, 50}, {Step::Move, 60, 50}, {Step::Up, 60, 50}},
       {"A:enter", "A:down", "A:exit", "A:enter", "A:up", "A:click"}},
      {"pressed on nothing, released on A", {{Step::Down, 150, 50}, {Step::Move, 50, 50}, {Step::Up, 50, 50}},
       {"A:enter"}},
      {"a child without handlers passes events to its parent", {{Step::DownUp, 15, 15}},
       {"A:enter", "A:down", "A:up", "A:click"}},
      {"moving from a child to its parent sends nothing", {{Step::Move, 15, 15}, {Step::Move, 80, 80}}, {"A:enter"}},
      {"a drag past the threshold", {{Step::Down, 20, 170}, {Step::Move, 24, 170}, {Step::Move, 60, 170}, {Step::Up, 60, 170}},
       {"D:enter", "D:down", "D:beginDrag", "D:drag", "D:up", "D:click", "D:endDrag"}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    // This also drops the exit events that the parking move at the end of the previous pass may
    // have logged. That point, (390, 290), lies outside A, B and D.
    Log().clear();
    Run(script);
    EXPECT_EQ(Log(), script.expected);
    // Leave every object and forget the pointer for the next script.
    driver.PointerMove(390, 290);
    driver.Step(1);
  }
}

// Each override logs before it calls Button, so the log shows that the handler was reached even
// when Button does not act on it. The base call has to stay, since onClick is raised from there.
// Releases and enters are not overridden and leave no entry.
class CountingButton : public Button {
public:
  void OnPointerDown(PointerEventData& data) override {
    Log().push_back("down");
    Button::OnPointerDown(data);
  }
  void OnPointerExit(PointerEventData& data) override {
    Log().push_back("exit");
    Button::OnPointerExit(data);
  }
  void OnPointerClick(PointerEventData& data) override {
    Log().push_back("click");
    Button::OnPointerClick(data);
  }
};

TEST_F(PointerDeliveryTest, NonInteractableButtonsStillGetHandlersButNoClickEvent) {
  Canvas* canvas = MakeCanvas("Top", 5);
  // The box spans x 300 to 350 and y 200 to 250, clear of the fixture's boxes, so a press at (320,
  // 220) hits the button alone.
  Image* image = MakeBox("Button", canvas->transform(), 300, 200, 50, 50);
  auto* button = image->gameObject()->AddComponent<CountingButton>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });

  button->SetInteractable(false);
  driver.PointerDown(320, 220);
  driver.PointerUp(320, 220);
  driver.Step(1);
  EXPECT_EQ(clicks, 0);
  // The pointer stays on the button, so there is no exit, and the handler for the click runs
  // although onClick is not raised.
  EXPECT_EQ(Log(), (std::vector<std::string>{"down", "click"}));

  // A canvas group that forbids interaction also stops the click but not the handlers.
  Log().clear();
  button->SetInteractable(true);
  // The button itself is interactable again at this point, so the group on its canvas is the only
  // thing that forbids interaction.
  canvas->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
  driver.PointerDown(320, 220);
  driver.Step(1);
  // The point (100, 280) lies below D and away from the button, so the held pointer leaves the
  // button and the release ends over nothing. That is why the log stops at "exit".
  driver.PointerMove(100, 280);
  driver.Step(1);
  driver.PointerUp(100, 280);
  driver.Step(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"down", "exit"}));

  canvas->GetComponent<CanvasGroup>()->SetInteractable(true);
  driver.PointerDown(320, 220);
  driver.PointerUp(320, 220);
  driver.Step(1);
  // The counter is not reset between the parts, so 1 means that this last press is the only one
  // that raised onClick.
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerDeliveryTest, RightButtonReachesHandlersButDoesNotClickButtons) {
  Canvas* canvas = MakeCanvas("Top", 5);
  auto* button = MakeBox("Button", canvas->transform(), 300, 200, 50, 50)->gameObject()->AddComponent<CountingButton>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  // The last argument selects the right button. Both handlers are called as for a left press, and
  // the difference shows only in onClick, which stays silent.
  driver.PointerDown(320, 220, 1);
  driver.PointerUp(320, 220, 1);
  driver.Step(1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"down", "click"}));
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace Engine::UI::Testing
