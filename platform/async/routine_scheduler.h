// RoutineScheduler: runs routines that belong to no object, in segments of the frame, with optional tags.
//
// Segments and their clocks: Update (SchedulerUpdate phase, scaled time), LateUpdate (LateHooks phase, scaled),
// FixedUpdate (after each fixed step's physics, fixed time), RealtimeUpdate (SchedulerUpdate phase, unscaled
// time), EndOfFrame (EndOfFrame phase, scaled). Inside a scheduler routine:
//   co_yield nullptr                   the segment's next pass
//   co_yield WaitForSeconds(s)         the first later pass where the segment's clock advanced by >= s
//   co_yield WaitForSecondsRealtime(s) the same on unscaled time, whatever the segment
//   co_yield Nested()                  runs the nested routine first (as for engine routines)
// Other yields wait for the next pass. The first segment runs inside RunCoroutine. An exception ends that
// routine and is logged; the others go on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/async/routine.h"

namespace Engine {

enum class Segment { Update, LateUpdate, FixedUpdate, RealtimeUpdate, EndOfFrame };

class CoroutineHandle {
public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::uint64_t id) : id_(id) {}
  bool IsValid() const noexcept { return id_ != 0; }
  std::uint64_t Id() const noexcept { return id_; }
  friend bool operator==(const CoroutineHandle&, const CoroutineHandle&) = default;

private:
  std::uint64_t id_ = 0;
};

class RoutineScheduler {
public:
  static CoroutineHandle RunCoroutine(Routine routine, Segment segment = Segment::Update, const std::string& tag = {});
  static CoroutineHandle RunCoroutine(Routine routine, const std::string& tag);
  // Stop silently; the count of routines stopped.
  static int KillCoroutines(const CoroutineHandle& handle);
  static int KillCoroutines(const std::string& tag);
  static int KillAllCoroutines();
  static bool IsRunning(const CoroutineHandle& handle);
  static int CountRunning(const std::string& tag);
};

}  // namespace Engine
