// Engine routines and timed calls, owned by a component. They end when the component is destroyed or its
// object is deactivated (checked at every resume point and once per frame).
//
// When a routine resumes (frame F = the frame it yielded in; every resume happens in a later frame):
//   co_yield nullptr                       next frame, at the RoutinesResume phase (after Update)
//   co_yield WaitForSeconds(s)             first RoutinesResume of a later frame where scaled time has advanced
//                                          by >= s since the yield (s <= 0: next frame; never at time scale 0)
//   co_yield WaitForSecondsRealtime(s)     the same with unscaled time
//   co_yield WaitForFixedUpdate()          after the physics of the next fixed step (none at time scale 0)
//   co_yield WaitForEndOfFrame()           this frame's EndOfFrame phase (the next frame's when yielded there)
//   co_yield Nested()                      the nested routine starts at once; the outer resumes as soon as it
//                                          ends, or next frame when it ended without yielding
//   co_yield otherHandle                   the first RoutinesResume of a later frame where that routine ended
#pragma once

#include <functional>

#include "platform/async/routine.h"
#include "platform/engine/component.h"

namespace Engine {

// Starts the routine on the owner: its first segment runs inside this call. Raises ArgumentNullException for a
// null owner; logs an error and returns a null handle when the owner's object is inactive or destroyed.
// An exception thrown by the routine (in this first segment too) is logged and ends it.
Coroutine StartCoroutine(MonoBehaviour* owner, Routine routine);
// Stops the routine started with this handle / with this routine object (on that owner); no-op when none.
void StopCoroutine(MonoBehaviour* owner, const Coroutine& handle);
void StopCoroutine(MonoBehaviour* owner, const Routine& routine);
void StopAllCoroutines(MonoBehaviour* owner);
// True while the routine started with this handle has neither ended nor been stopped.
bool IsCoroutineRunning(const Coroutine& handle);

// Timed calls in scaled time, cancelled when the owner is destroyed. Invoke calls fn once when `delay` seconds
// have passed (at the earliest next frame); InvokeRepeating then every `rate` seconds (at most once per frame;
// rate <= 0 raises ArgumentOutOfRangeException). Calls run at the RoutinesResume phase; an exception is logged.
void Invoke(MonoBehaviour* owner, std::function<void()> fn, float delay);
void InvokeRepeating(MonoBehaviour* owner, std::function<void()> fn, float delay, float rate);
void CancelInvoke(MonoBehaviour* owner);
bool IsInvoking(MonoBehaviour* owner);

}  // namespace Engine
