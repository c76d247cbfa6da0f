// Moves an object around a closed loop of path points at a constant speed, turning towards each next point and
// pausing at each point; also carries the editor's tool that lays points out on a circle.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/anim/tween/tween.h"
#include "platform/assets/field_codec.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/vector3.h"

enum class CircleSpawnType : std::int32_t { XY = 0, XZ = 1, YZ = 2 };
ZELVANE_ENUM(CircleSpawnType, {"XY", CircleSpawnType::XY}, {"XZ", CircleSpawnType::XZ}, {"YZ", CircleSpawnType::YZ})

class MoveObject : public Engine::MonoBehaviour {
public:
  Engine::Ref<Engine::GameObject> TargetMoveGO;
  bool isRun = true;
  bool IsPlayOnAwake = true;
  bool IsLoop = true;
  bool IsLookAtTarget = true;
  float Speed = 5.0f;        // world units per second (editor range 0.1 to 1000)
  float MoveDelay = 0.0f;    // pause at each point, seconds
  float RotateDelay = 0.0f;  // duration of each turn, seconds
  float PointNumb = 3.0f;    // points made by the circle tool
  float Radius = 2.0f;       // radius of that circle
  ::CircleSpawnType CircleSpawnType = ::CircleSpawnType::XY;
  std::vector<Engine::Ref<Engine::Transform>> Path;  // a path needs at least two points
  std::deque<Engine::Vector3> PathQueue;
  std::vector<Engine::Ref<Engine::GameObject>> circleListPoint;
  Engine::Vector3 currentPoint{};
  Engine::Vector3 nextPoint{};
  Tweening::Tween sequence;
  Tweening::Sequence nextSequence;

  bool IsRun() const { return isRun; }
  // Plays (true) or pauses (false) the move in progress, then stores the value.
  void SetIsRun(bool value);

  void Start() override;
  void OnDestroy() override;

  // Starts the segment from the queue's front point to the next one.
  void StartMove();
  // StartMove for movers that do not start by themselves.
  void ActivateStartMove();

  // Editor circle tool: replaces the circle points with PointNumb children on a circle of Radius.
  void CreateCirclePoint();
  void ClearCircleList();
};
