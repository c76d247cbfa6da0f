// Tweens of transforms: moves (world, local, one axis, speed-based through SetSpeedBased), paths through
// points at constant speed, scales, rotations (the shortest way or by raw Euler angles), look-at and shakes.
// Each takes the transform as its target: Tweening::Kill(transform) stops them, and destroying the object ends
// them silently. A null transform raises System::ArgumentNullException.
#pragma once

#include <vector>

#include "platform/anim/tween/tween.h"
#include "platform/engine/transform.h"

namespace Tweening {

// Fast: the shortest way between the start and end rotations. FastBeyond360: the raw Euler angles are
// interpolated (a turn of 360 degrees or more is a full spin).
enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };
// Straight segments between the points; the only kind the game uses.
enum class PathType : std::uint8_t { Linear };

ZELVANE_ENUM(RotateMode, {"Fast", RotateMode::Fast}, {"FastBeyond360", RotateMode::FastBeyond360})

Tween Move(Engine::Transform* target, Engine::Vector3 end, float duration);
Tween MoveX(Engine::Transform* target, float end, float duration);
Tween MoveY(Engine::Transform* target, float end, float duration);
Tween MoveZ(Engine::Transform* target, float end, float duration);
Tween LocalMove(Engine::Transform* target, Engine::Vector3 end, float duration);
Tween LocalMoveX(Engine::Transform* target, float end, float duration);
Tween LocalMoveY(Engine::Transform* target, float end, float duration);
Tween LocalMoveZ(Engine::Transform* target, float end, float duration);

// Local scale.
Tween Scale(Engine::Transform* target, Engine::Vector3 end, float duration);
Tween Scale(Engine::Transform* target, float uniformEnd, float duration);
Tween ScaleX(Engine::Transform* target, float end, float duration);
Tween ScaleY(Engine::Transform* target, float end, float duration);
Tween ScaleZ(Engine::Transform* target, float end, float duration);

// World and local rotation to Euler angles in degrees.
Tween Rotate(Engine::Transform* target, Engine::Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Engine::Transform* target, Engine::Vector3 endEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
// Turns the transform's forward towards a world point (no axis constraint, world up kept as up).
Tween LookAt(Engine::Transform* target, Engine::Vector3 worldPoint, float duration,
             Engine::Vector3 up = Engine::Vector3{0.0f, 1.0f, 0.0f});

// Moves through the points in order from where the transform is when the tween starts, at constant speed along
// the total length (the ease shapes the progress along the length). `resolution` is accepted for curved path
// kinds; straight segments ignore it.
Tween Path(Engine::Transform* target, std::vector<Engine::Vector3> points, float duration,
           PathType type = PathType::Linear, int resolution = 10);
Tween LocalPath(Engine::Transform* target, std::vector<Engine::Vector3> points, float duration,
                PathType type = PathType::Linear, int resolution = 10);

// Shakes around the value the transform has at the start and returns to it exactly at the end. `vibrato` is
// the number of direction changes per second; `randomness` (0..180 degrees) how far each new direction may
// turn from the opposite of the last; with fadeOut the strength falls to 0 over the duration.
Tween ShakePosition(Engine::Transform* target, float duration, Engine::Vector3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Engine::Transform* target, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Engine::Transform* target, float duration, Engine::Vector3 strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeRotation(Engine::Transform* target, float duration, float strength = 90.0f, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Engine::Transform* target, float duration, Engine::Vector3 strength, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
Tween ShakeScale(Engine::Transform* target, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);

}  // namespace Tweening
