// The line drawer: the filling of segments, the 0.15 minimum finger travel, four renderer points per drawn
// point, forbidden areas (a refused first segment, a finger inside an area), and the hint file format.
#include "game/gameplay/line/create_line.h"
#include "game/gameplay/line/hint_file.h"
#include "platform/physics/collider2d.h"
#include "tests/game/flow/flow_fixture.h"

using Engine::Vector2;
using Engine::Vector3;
using Pattern::Observer::EventName;

// The start point is never in the result and the target is always its last entry. A filling point
// is kept only while at least a full step remains to the target, so a length of 0.5 gives 0.2 and
// 0.5 but not 0.4, and 0.3 gives the target alone. A zero length still gives one point.
TEST(CaculatorPos, FillsEveryTwoTenthsAndEndsAtTheTarget) {
  struct Case { float length; std::vector<float> expected; };
  const Case cases[] = {{0.0f, {0.0f}}, {0.3f, {0.3f}}, {0.5f, {0.2f, 0.5f}}, {1.0f, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}}};
  for (const Case& c : cases) {
    const std::vector<Vector2> points = CreateLine::CaculatorPos({1.0f, 2.0f}, {1.0f + c.length, 2.0f}, 0.2f);
    ASSERT_EQ(points.size(), c.expected.size()) << "length " << c.length;
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].x, 1.0f + c.expected[i], 1e-5f);
      EXPECT_FLOAT_EQ(points[i].y, 2.0f);
    }
  }
}

TEST(HintFile, LinesAndPoints) {
  // The text ends with a blank line and its own line end, so the split gives two filled lines and
  // two empty ones.
  const std::vector<std::string> lines = HintFile::SplitLines("1 2 3 4 \r\n5 6 7\r\n\r\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(HintFile::ParseLine(lines[0]).points.size(), 2u);
  EXPECT_EQ(HintFile::ParseLine(lines[1]).points.size(), 1u) << "a trailing odd number is left out";
  EXPECT_TRUE(HintFile::ParseLine(lines[2]).numbers.empty());
  EXPECT_TRUE(HintFile::ParseLine(lines[2]).problem.empty()) << "a blank line is no problem";
  // Lines that lost their carriage returns still split; the writer always ends lines with CRLF.
  EXPECT_EQ(HintFile::SplitLines("1 2\n3 4").size(), 2u);
  // The writer puts a space after every number, the last one included, so the reader has to accept
  // a space before the line end.
  EXPECT_EQ(HintFile::Format({{{-1.5f, 2.0f}, {0.25f, 3.0f}}}), "-1.5 2 0.25 3 \r\n");
  EXPECT_EQ(HintFile::ParseLine(" -1.5   2e1 +3 4\t").numbers, (std::vector<float>{-1.5f, 20.0f, 3.0f, 4.0f}));
}

// Malformed line files: each problem names the file, the line and the token, and the bad line gives no points.
TEST(HintFile, MalformedLinesAreNamed) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
    std::size_t lines;  // lines with points that are kept
  };
  // An odd count is reported yet keeps its line, so "1 2 3 4 5" counts as one line with points; a
  // bad number drops its whole line. The binary text gives its length of 12 because it holds a
  // zero byte, at which a plain C string would end.
  const Case cases[] = {
      {"a word", "abc 5 nan inf 1e999\r\n", "hint9.txt: line 1: number 1 'abc' is not a number", 0},
      {"nan", "1 2 nan 4\r\n", "line 1: number 3 'nan' is not a finite number", 0},
      {"infinity", "1 2\r\n3 4 5 -inf\r\n", "line 2: number 4 '-inf' is not a finite number", 1},
      {"too large for a float", "1 2 1e999 4", "number 3 '1e999' is not a finite number", 0},
      {"odd count", "1 2 3 4 5\r\n", "line 1: odd count of numbers (5)", 1},
      {"binary data", std::string("\x7f" "ELF\x01\x02\x00\xff 1 2", 12), "number 1 '?ELF???", 0},
      {"a comma for a point", "1,5 2", "'1,5' is not a number", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HintFile::LineFile file = HintFile::ReadLines(HintFile::SplitLines(c.text), "hint9.txt");
    ASSERT_FALSE(file.problems.empty());
    EXPECT_NE(file.Summary().find(c.problem), std::string::npos) << file.Summary();
    EXPECT_NE(file.Summary().find("hint9.txt"), std::string::npos);
    EXPECT_EQ(file.lines.size(), c.lines);
  }
  // Many bad lines make one short message.
  std::string many;
  for (int i = 0; i < 50; ++i) many += "x\r\n";
  const HintFile::LineFile file = HintFile::ReadLines(HintFile::SplitLines(many), "hint9.txt");
  EXPECT_EQ(file.problems.size(), 50u);
  // Three problems are spelled out and the rest are counted: 50 - 3 = 47.
  EXPECT_NE(file.Summary().find("(and 47 more)"), std::string::npos) << file.Summary();
}

// Drives the drawer without a tray: Touch presses the pointer and then dispatches OnStartDraw
// itself, and later moves and lifts reach the drawer through the pointer and the frame steps.
class DrawingTest : public FlowFixture {
protected:
  DrawingTest() {
    MakeCamera();
    auto* object = Engine::GameObject::Create("CreateLine");
    drawer = object->AddComponent<CreateLine>();
    drawer->line = Engine::Resources::Load<Engine::GameObject>("Shared/Line");
  }

  // The tray at `tray`, touched at `touch` with the finger kept down.
  void Touch(Vector2 tray, Vector2 touch) {
    const Vector3 at = Screen(touch);
    driver.PointerDown(at.x, at.y);
    driver.Step(1);
    DataFinger finger;
    // The first segment is given in world units, tray first and touch second, while the pointer
    // above takes screen coordinates. Both must describe the same touch.
    finger.posInput = {Vector3{tray.x, tray.y, 0.0f}, Vector3{touch.x, touch.y, 0.0f}};
    EventDispatcher::Dispatch(EventName::OnStartDraw, finger);
  }
  void MoveTo(Vector2 world) {
    const Vector3 at = Screen(world);
    driver.PointerMove(at.x, at.y);
    driver.Step(1);
  }
  void ForbiddenBox(Vector2 center, Vector2 size) {
    auto* area = Engine::GameObject::Create("Area");
    area->SetTag("ForbiddenArea");
    area->transform()->SetPosition({center.x, center.y, 0.0f});
    area->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
  }

  CreateLine* drawer = nullptr;
};

TEST_F(DrawingTest, AddsPointsOnlyPastTheMinimumTravelWithFourRendererPointsEach) {
  // The segment of 0.1 is shorter than the filling step, so filling it gives the touch point
  // alone.
  Touch({0.0f, 0.0f}, {0.1f, 0.0f});
  ASSERT_TRUE(drawer->lineRenderer);
  EXPECT_EQ(drawer->fingerPositions.size(), 2u) << "the tray's position and the touch point";
  EXPECT_EQ(drawer->lineRenderer->positionCount(), 1) << "the renderer starts at the first filling point";

  // Travel is measured from the last drawn point at 0.1, not from the last finger position, so
  // repeated small moves do not add up to 0.15.
  for (int i = 0; i < 10; ++i) MoveTo({0.24f, 0.0f});  // 0.14 from the last point
  EXPECT_EQ(drawer->fingerPositions.size(), 2u);

  MoveTo({0.27f, 0.0f});  // 0.17 away: one point, the finger's position
  ASSERT_EQ(drawer->fingerPositions.size(), 3u);
  EXPECT_NEAR(drawer->fingerPositions.back().x, 0.27f, 1e-3f);
  // One starting position plus four for the new point. The first of the four lies just short of
  // the point and the other three sit on it.
  ASSERT_EQ(drawer->lineRenderer->positionCount(), 5);
  const Vector3 leadIn = drawer->lineRenderer->GetPosition(1);
  EXPECT_NEAR(drawer->fingerPositions.back().x - leadIn.x, CreateLine::LeadIn, 1e-4f) << "0.01 short of the point";
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(drawer->lineRenderer->GetPosition(i), drawer->fingerPositions.back());

  MoveTo({1.37f, 0.0f});  // a fast swipe of 1.1 units: points at 0.2, 0.4, 0.6, 0.8 and the finger
  // The filling point at 1.0 of the 1.1 units is left out, as only 0.1 would remain: 3 + 5 = 8
  // points.
  EXPECT_EQ(drawer->fingerPositions.size(), 8u);
  EXPECT_EQ(drawer->lineRenderer->positionCount(), 5 + 4 * 5);
}

TEST_F(DrawingTest, LiftingTheFingerCompletesTheLineWithItsTravelTime) {
  std::vector<DataFinger> completed;
  const auto record = EventCallback::FromCallable([&](EventName, const std::any& data) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    if (const auto* finger = std::any_cast<DataFinger>(&data)) completed.push_back(*finger);
  });
  EventDispatcher::AddListener(EventName::OnCompleteDraw, record);
  Touch({0.0f, 0.0f}, {1.1f, 0.0f});
  const Vector3 at = Screen({1.1f, 0.0f});
  driver.PointerUp(at.x, at.y);
  driver.Step(1);
  ASSERT_EQ(completed.size(), 1u);
  // The tray's position plus five filling points, at 0.2, 0.4, 0.6, 0.8 and 1.1. The travel time
  // is 0.08 for each of these six points.
  EXPECT_EQ(completed[0].posInput.size(), 6u);
  EXPECT_FLOAT_EQ(completed[0].time, 0.08f * 6);
  EXPECT_FALSE(drawer->canDraw);
  // Further frames with the finger up must not complete the same line again.
  driver.Step(3);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(DrawingTest, ARefusedFirstSegmentLeavesTheLevelWithoutALine) {
  // The box spans x from 0.75 to 1.25, so both ends of the segment from 0 to 2 are clear and only
  // the way between them is blocked. Testing the end points alone would miss it.
  ForbiddenBox({1.0f, 0.0f}, {0.5f, 2.0f});
  driver.Step(1);
  Touch({0.0f, 0.0f}, {2.0f, 0.0f});
  EXPECT_FALSE(drawer->startDraw);
  EXPECT_FALSE(drawer->CurrentLine);
  EXPECT_FALSE(drawer->canDraw);
}

TEST_F(DrawingTest, TheLineNeverFollowsTheFingerIntoAForbiddenArea) {
  ForbiddenBox({2.0f, 0.0f}, {1.0f, 1.0f});  // x from 1.5 to 2.5
  driver.Step(1);
  Touch({0.0f, 0.0f}, {1.0f, 0.0f});
  const std::size_t before = drawer->fingerPositions.size();
  MoveTo({1.8f, 0.0f});   // inside the area
  // The finger is clear of the area here, but the segment from the last drawn point at x = 1 still
  // crosses it.
  MoveTo({3.0f, 0.0f});   // across it
  EXPECT_EQ(drawer->fingerPositions.size(), before);
  // The line goes on from its last drawn point (1, 0), not from where the finger was at (3, 0), so
  // the new segment runs straight up beside the area.
  MoveTo({1.0f, 1.0f});   // clear again: the line resumes
  EXPECT_GT(drawer->fingerPositions.size(), before);
  for (const Vector3& p : drawer->fingerPositions) EXPECT_LT(p.x, 1.5f);
}
