// Path movement of a mover.
#include "game/gameplay/movers/move_object.h"

#include <cmath>
#include <numbers>

#include "platform/anim/tween/tweening.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/system/format.h"

void MoveObject::SetIsRun(bool value) {
  if (value) sequence.Play();
  else sequence.Pause();
  isRun = value;
}

// Positions are copied into the queue once, so path points that move later do not change the
// route. Empty references are skipped, and the target is put on the first point even if the
// movement starts later.
void MoveObject::Start() {
  for (const auto& point : Path) {
    if (point) PathQueue.push_back(point->position());
  }
  if (PathQueue.size() < 2 || !TargetMoveGO) return;
  TargetMoveGO->transform()->SetPosition(PathQueue.front());
  if (IsPlayOnAwake) StartMove();
}

void MoveObject::OnDestroy() {
  sequence.Kill();
  nextSequence.Kill();
}

void MoveObject::StartMove() {
  if (PathQueue.size() < 2 || !TargetMoveGO) return;
  // The front point goes to the back, which closes the loop: A, B, C becomes B, C, A for the
  // segment A to B, and the next call runs B to C.
  currentPoint = PathQueue.front();
  PathQueue.pop_front();
  PathQueue.push_back(currentPoint);
  nextPoint = PathQueue.front();
  Engine::Transform* target = TargetMoveGO->transform();
  if (IsLookAtTarget) Tweening::LookAt(target, nextPoint, RotateDelay);
  // The callbacks run later, so they hold a Ref and test it instead of using a this pointer that
  // may be gone.
  const Engine::Ref<MoveObject> self(this);
  // With SetSpeedBased, Speed is a rate and not a duration: 10 units at speed 5 take 2 seconds.
  sequence = Tweening::Move(target, nextPoint, Speed)
                 .SetSpeedBased()
                 .SetEase(Tweening::Ease::Linear)
                 .OnStart([self] {
                   MoveObject* mover = self.Get();
                   if (mover == nullptr) return;
                   // The wait is built when the segment starts but held paused. OnComplete plays
                   // it, so MoveDelay counts from the arrival; without IsLoop it stays paused and
                   // the movement ends after one segment.
                   mover->nextSequence = Tweening::CreateSequence();
                   mover->nextSequence.AppendInterval(mover->MoveDelay).AppendCallback([self] {
                     if (MoveObject* m = self.Get()) m->StartMove();
                   });
                   mover->nextSequence.Pause();
                 })
                 .OnComplete([self] {
                   MoveObject* mover = self.Get();
                   if (mover != nullptr && mover->IsLoop) mover->nextSequence.Play();
                 });
}

void MoveObject::ActivateStartMove() {
  if (!IsPlayOnAwake) StartMove();
}

void MoveObject::ClearCircleList() {
  for (auto& point : circleListPoint) {
    if (point) Engine::Object::DestroyImmediate(point.Get());
  }
  circleListPoint.clear();
}

void MoveObject::CreateCirclePoint() {
  ClearCircleList();
  const Engine::Vector3 centre = transform()->position();
  // A PointNumb of 3 gives i = 0, 1, 2 at 0, 120 and 240 degrees; zero or less gives no points.
  for (int i = 0; static_cast<float>(i) < PointNumb; ++i) {
    Engine::GameObject* point =
        Engine::GameObject::Create(System::String::Format("Point {0}", i), transform());
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / PointNumb;
    point->transform()->SetPosition(
        Engine::Vector3{centre.x + Radius * std::sin(angle), 0.0f, centre.z + Radius * std::cos(angle)});
    circleListPoint.emplace_back(point);
  }
}
