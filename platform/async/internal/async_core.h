// Entry points the frame hooks call into each mechanism, and their reset functions.
#pragma once

#include "platform/async/routine_scheduler.h"

namespace Engine::Detail {

// Engine routines and timed calls.
void CoroutinesFixedStepBegin();
void CoroutinesAfterPhysics();
void CoroutinesResume();
void CoroutinesEndOfFrame();
void CoroutinesReset();

// The routine scheduler.
void SchedulerRun(Segment segment);
void SchedulerReset();

// Task polls, timers and the main queue.
void TasksPoll();
void TasksReset();

}  // namespace Engine::Detail
