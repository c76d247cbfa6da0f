// The line drawer's drawing, hint lines and tutorial start.
#include "game/gameplay/line/create_line.h"

#include <filesystem>
#include <fstream>

#include "game/data/data.h"
#include "game/gameplay/core/event_dispatcher.h"
#include "game/gameplay/line/hint_file.h"
#include "game/gameplay/line/pointer_over_ui.h"
#include "platform/assets/template_instantiate.h"
#include "platform/device/application.h"
#include "platform/engine/input.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/system/convert.h"
#include "platform/web/streaming_assets.h"

using Engine::Vector2;
using Engine::Vector3;
using Pattern::Observer::EventName;

namespace {

// Turns pointer movement into the drawn line and shows the stored hint lines. OnStartDrawEvent
// opens a line from the tray to the touch, LateUpdate extends it while the button is held, and the
// release dispatches OnCompleteDraw with the collected path. That path is fingerPositions; the
// line renderer holds a separate list of points for display. canDraw lets LateUpdate work, while
// startDraw blocks a second line until PrepareLevel clears it. Hint files reach both ShowHint and
// GetDataTurtorial through HintLinesOf.
Vector3 Planar(Vector2 point) { return Vector3{point.x, point.y, 0.0f}; }

// OnEnable and OnDisable each build their callbacks here from the same object and method, and none
// is stored, so both lists must name the same pairs.
EventCallback Listener(CreateLine* self, void (CreateLine::*method)(EventName, const std::any&)) {
  return EventCallback(self, method);
}

}  // namespace

// Fills the gap between two points with evenly spaced ones, leaving out posStart, which the caller
// already has, and always ending on posDis. From (0, 0) to (1, 0) with a spacing of 0.25 it
// returns x = 0.25, 0.5, 0.75 and 1. minDistance must be greater than zero.
std::vector<Vector2> CreateLine::CaculatorPos(Vector2 posStart, Vector2 posDis, float minDistance) {
  std::vector<Vector2> points;
  const float distance = Vector2::Distance(posStart, posDis);
  const int count = System::FloatToInt(distance / minDistance);
  // Below two steps only the end point is returned. This also covers equal points, where the
  // division by distance would fail.
  if (count >= 2) {
    points.reserve(static_cast<std::size_t>(count));
    const Vector2 along = posDis - posStart;
    const float spacing = minDistance / distance;
    // Stops one step short because the end is added separately. The last gap therefore takes up
    // the remainder: over a distance of 1.1 with a spacing of 0.25 the points lie at 0.25, 0.5,
    // 0.75 and 1.1.
    for (int k = 1; k < count; ++k) points.push_back(posStart + static_cast<float>(k) * along * spacing);
  }
  points.push_back(posDis);
  return points;
}

// Tests the straight segment as a whole, before it is filled with points, so callers accept or
// drop it in one piece.
bool CreateLine::CrossesForbiddenArea(Vector2 from, Vector2 to) {
  // Every hit counts, not only the nearest: another 2D collider in front must not hide a forbidden area.
  for (const Engine::RaycastHit2D& hit : Engine::Physics2D::LinecastAll(from, to)) {
    if (const Engine::Collider2D* collider = hit.collider(); collider != nullptr && collider->CompareTag(ForbiddenAreaTag)) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> CreateLine::GetAllLineHintsLevel(int currentLevel) {
  const std::optional<std::string> text =
      Engine::StreamingAssets::ReadAllText(HintFile::FileName(currentLevel), HintReadTimeoutMilliseconds);
  // A file that cannot be read in time counts as a level without hints, not as an error.
  if (!text) return {};
  std::vector<std::string> lines = HintFile::SplitLines(*text);
  if (!lines.empty()) Engine::Debug::Log(lines.front());
  return lines;
}

// Lenient where the level checker is strict: lines with problems are named in a warning and the
// others are still returned.
std::vector<HintFile::ParsedLine> CreateLine::HintLinesOf(int level) {
  const std::string file =
      (std::filesystem::path(Engine::Application::streamingAssetsPath()) / HintFile::FileName(level)).string();
  HintFile::LineFile read = HintFile::ReadLines(GetAllLineHintsLevel(level), file);
  if (!read.problems.empty()) Engine::Debug::LogWarning("Hint lines skipped: " + read.Summary());
  // A member of a local object is not moved implicitly, so without std::move the lines would be
  // copied.
  return std::move(read.lines);
}

void CreateLine::OnEnable() {
  EventDispatcher::AddListener(EventName::OnMapLevelInitComplete, Listener(this, &CreateLine::OnMapLevelInitCompleteEvent));
  EventDispatcher::AddListener(EventName::OnStartDraw, Listener(this, &CreateLine::OnStartDrawEvent));
  EventDispatcher::AddListener(EventName::PrepareLevel, Listener(this, &CreateLine::PrepareLevelEvent));
  EventDispatcher::AddListener(EventName::OnWinGame, Listener(this, &CreateLine::OnWinGameEvent));
  EventDispatcher::AddListener(EventName::OnStartGame, Listener(this, &CreateLine::OnStartGameEvent));
}

// Must mirror OnEnable: a listener left registered could be called on a disabled or destroyed
// drawer.
void CreateLine::OnDisable() {
  EventDispatcher::RemoveListener(EventName::OnMapLevelInitComplete, Listener(this, &CreateLine::OnMapLevelInitCompleteEvent));
  EventDispatcher::RemoveListener(EventName::OnStartDraw, Listener(this, &CreateLine::OnStartDrawEvent));
  EventDispatcher::RemoveListener(EventName::PrepareLevel, Listener(this, &CreateLine::PrepareLevelEvent));
  EventDispatcher::RemoveListener(EventName::OnWinGame, Listener(this, &CreateLine::OnWinGameEvent));
  EventDispatcher::RemoveListener(EventName::OnStartGame, Listener(this, &CreateLine::OnStartGameEvent));
}

void CreateLine::OnMapLevelInitCompleteEvent(EventName, const std::any&) { canDraw = false; }

void CreateLine::OnStartDrawEvent(EventName, const std::any& data) {
  // The pointer form of any_cast gives null for a payload of another type instead of throwing, so
  // such an event is ignored.
  const auto* finger = std::any_cast<DataFinger>(&data);
  if (finger == nullptr || finger->posInput.size() < 2) return;
  const Vector3 tray = finger->posInput[0];
  const Vector3 touch = finger->posInput[1];
  // A refused start changes nothing: the hints stay visible and a later touch can try again. That
  // is why these checks come before HideHints and the clearing of the path.
  if (startDraw || CrossesForbiddenArea({tray.x, tray.y}, {touch.x, touch.y})) return;

  HideHints();
  fingerPositions.clear();
  // The tray opens the path but is not given to the renderer. With four points from CaculatorPos
  // the path holds five and the visible line four.
  fingerPositions.push_back(tray);
  Engine::GameObject* made = Engine::Instantiate(line, Vector3{0.0f, 0.0f, 0.0f}, Engine::Quaternion::identity());
  CurrentLine = Engine::Ref<Engine::GameObject>(made);
  lineRenderer = Engine::Ref<Engine::LineRenderer>(made != nullptr ? made->GetComponent<Engine::LineRenderer>() : nullptr);
  // Drawing goes on without a visible line: the path is still collected and sent on release, which
  // is why each use of the renderer below tests it.
  if (made == nullptr) Engine::Debug::LogError("CreateLine: the line template is missing");

  const std::vector<Vector2> first = CaculatorPos({tray.x, tray.y}, {touch.x, touch.y}, FillSpacing);
  if (Engine::LineRenderer* renderer = lineRenderer.Get()) renderer->SetPositionCount(static_cast<int>(first.size()));
  for (std::size_t i = 0; i < first.size(); ++i) {
    fingerPositions.push_back(Planar(first[i]));
    if (Engine::LineRenderer* renderer = lineRenderer.Get()) renderer->SetPosition(static_cast<int>(i), Planar(first[i]));
  }
  canDraw = true;
  startDraw = true;
}

void CreateLine::PrepareLevelEvent(EventName, const std::any&) {
  if (CurrentLine) Engine::Object::Destroy(CurrentLine.Get());
  // Without this reset OnStartDrawEvent would refuse every touch after the first line.
  startDraw = false;
}

void CreateLine::OnWinGameEvent(EventName, const std::any&) {}

void CreateLine::ShowTutorial(std::size_t index) {
  if (index >= turtorials.size() || !turtorials[index]) {
    Engine::Debug::LogWarning("CreateLine: tutorial panel " + std::to_string(index) + " is not set");
    return;
  }
  turtorials[index]->Init();
}

void CreateLine::OnStartGameEvent(EventName, const std::any&) {
  const int level = Data::CurrentLevel();
  if (level == 1) {
    ShowTutorial(0);
    // ShowHint does nothing while the flag is set, so it is cleared to draw the hints again each
    // time level 1 starts.
    showHint = false;
    ShowHint();
  }
  if (level == 2) ShowTutorial(1);
  // Runs on every level, though the data it sends comes from level 1's hints.
  GetDataTurtorial();
}

void CreateLine::ShowHint() {
  if (showHint) return;
  // Set before the file is read, so a level without hints also counts as shown and repeated calls
  // do not stack lines.
  showHint = true;
  // Inside this loop `line` is the parsed hint and hides the member template of the same name.
  for (const HintFile::ParsedLine& line : HintLinesOf(Data::CurrentLevel())) {
    Engine::GameObject* made = Engine::Instantiate(HintLine, Vector3{0.0f, 0.0f, 0.0f}, Engine::Quaternion::identity());
    Engine::LineRenderer* renderer = made != nullptr ? made->GetComponent<Engine::LineRenderer>() : nullptr;
    if (renderer == nullptr) {
      Engine::Debug::LogError("CreateLine: the hint line template has no line renderer");
      continue;
    }
    listHintLine.emplace_back(renderer);
    std::vector<Vector3> points;
    for (const Vector2& point : line.points) points.push_back(Planar(point));
    renderer->SetPositions(points);
  }
}

// Leaves showHint set, so ShowHint stays without effect until the flag is cleared, as
// OnStartGameEvent does on level 1.
void CreateLine::HideHints() {
  if (!showHint) return;
  for (const auto& renderer : listHintLine) {
    // The reference can be empty if the object was destroyed in the meantime.
    if (renderer) Engine::Object::Destroy(renderer->gameObject());
  }
  listHintLine.clear();
}

void CreateLine::GetDataTurtorial() {
  for (const HintFile::ParsedLine& line : HintLinesOf(1)) {
    const std::vector<float>& numbers = line.numbers;
    const std::size_t n = numbers.size();
    DataFinger finger;
    // The numbers are a flat list of x, y pairs, and only the first and last points are sent: 1 2
    // 3 4 5 6 gives (1, 2) and (5, 6). The indexing needs at least one full pair.
    finger.posInput = {Vector3{numbers[0], numbers[1], 0.0f}, Vector3{numbers[n - 2], numbers[n - 1], 0.0f}};
    EventDispatcher::Dispatch(EventName::GetDataTurtorial, finger);
  }
}

Vector3 CreateLine::PointerWorldPosition() {
  const Engine::Camera* camera = Engine::Camera::main();
  const Vector3 pointer = Engine::Input::mousePosition();
  // Without a main camera the raw screen position is returned, in pixels rather than world units.
  if (camera == nullptr) return Vector3{pointer.x, pointer.y, 0.0f};
  return camera->ScreenToWorldPoint(Vector3{pointer.x, pointer.y, 0.0f});
}

// Adds one point to the path but four to the renderer, so the two counts must not be used for each
// other.
void CreateLine::AddPoint(Vector2 point) {
  const Vector3 q = Planar(point);
  if (Engine::LineRenderer* renderer = lineRenderer.Get()) {
    const int before = renderer->positionCount();
    renderer->SetPositionCount(before + 4);
    // Still the old end of the line, as growing the list leaves index before - 1 alone. On an
    // empty renderer the point itself stands in, and all four positions coincide.
    const Vector3 last = before > 0 ? renderer->GetPosition(before - 1) : q;
    // Steps back from the new point towards the old end, without passing it. With the end at x =
    // 0, the new point at x = 1 and a LeadIn of 0.1, the positions are 0.9, 1, 1, 1.
    renderer->SetPosition(before, Vector3::MoveTowards(q, last, LeadIn));
    renderer->SetPosition(before + 1, q);
    renderer->SetPosition(before + 2, q);
    renderer->SetPosition(before + 3, q);
  }
  fingerPositions.push_back(q);
}

void CreateLine::LateUpdate() {
  if (!canDraw) return;
  if (Engine::Input::GetMouseButton(0) && !fingerPositions.empty()) {
    const Vector3 world = PointerWorldPosition();
    const Vector3 last = fingerPositions.back();
    const Vector2 from{last.x, last.y};
    const Vector2 to{world.x, world.y};
    // A dropped segment leaves the end of the path where it was, so the next frame measures from
    // the last accepted point. The line resumes once the straight way from there to the pointer is
    // free.
    if (Vector2::Distance(from, to) > MinFingerTravel && !CrossesForbiddenArea(from, to)) {
      for (const Vector2& point : CaculatorPos(from, to, FillSpacing)) AddPoint(point);
    }
  }
  if (Engine::Input::GetMouseButtonUp(0)) {
    // Cleared before the dispatch, so the stroke is already closed when listeners run and is sent
    // once.
    canDraw = false;
    DataFinger finger;
    finger.posInput = fingerPositions;
    // Grows with the number of path points, the tray included: 50 points at an offsetTime of 0.02
    // give 1.
    finger.time = offsetTime * static_cast<float>(fingerPositions.size());
    EventDispatcher::Dispatch(EventName::OnCompleteDraw, finger);
  }
}

void CreateLine::Drawline() {
  Engine::GameObject* made = Engine::Instantiate(line, Vector3{0.0f, 0.0f, 0.0f}, Engine::Quaternion::identity());
  if (made == nullptr) return;
  CurrentLine = Engine::Ref<Engine::GameObject>(made);
  lineRenderer = Engine::Ref<Engine::LineRenderer>(made->GetComponent<Engine::LineRenderer>());
  fingerPositions.push_back(PointerWorldPosition());
  // The pointer is appended to the existing path, so the line gets its two positions only if the
  // path already held a point.
  if (lineRenderer && fingerPositions.size() >= 2) {
    lineRenderer->SetPositionCount(2);
    lineRenderer->SetPosition(0, fingerPositions[0]);
    lineRenderer->SetPosition(1, fingerPositions[1]);
  }
}

bool CreateLine::IsPointerOverUIObject() const { return IsPointerOverBlockingUI(); }

// Overwrites the current level's hint file with the line on screen, one hint line per renderer.
// The points come from the renderers, so the repeated positions made by AddPoint are saved as
// well.
bool CreateLine::SaveHint() {
  if (!CurrentLine) return false;
  std::vector<std::vector<Vector2>> lines;
  for (const Engine::LineRenderer* renderer : CurrentLine->GetComponents<Engine::LineRenderer>()) {
    std::vector<Vector2> points;
    for (const Vector3& p : renderer->positions()) points.push_back({p.x, p.y});
    lines.push_back(std::move(points));
  }
  const std::filesystem::path file =
      std::filesystem::path(Engine::Application::streamingAssetsPath()) / HintFile::FileName(Data::CurrentLevel());
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << HintFile::Format(lines);
  // The result of create_directories is not looked at, because a missing folder makes the open
  // fail and leaves the stream in the failed state tested here.
  if (!out) {
    Engine::Debug::LogError("Cannot write the hint file " + file.string());
    return false;
  }
  Engine::Debug::Log("Save Hint");
  return true;
}
