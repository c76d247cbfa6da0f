// FrameLoop: the one place that owns the order of a frame. Later facilities plug in through phase hooks.
//
//  1 input snapshot, AfterInput   2 start steps
//  3 fixed steps 0..n, each:   FixedStepBegin hooks, FixedUpdate, AfterFixedUpdate hooks (tween slot),
//                              PhysicsStep, ContactDispatch, AfterPhysics
//  4 start steps, Update, RoutinesResume, SchedulerUpdate, AsyncPoll, TweenPackage
//  5 LateUpdate, LateHooks, Render (skipped headless), EndOfFrame
//  6 deferred destruction (OnDisable then OnDestroy, children with their parents; memory freed)
#pragma once

#include <cstdint>
#include <exception>
#include <functional>

namespace Engine {

enum class FramePhase : std::uint8_t {
  AfterInput,        // right after the input snapshot, before anything reads it (an overlay takes the input here)
  FixedStepBegin,    // each fixed step, before FixedUpdate calls
  AfterFixedUpdate,  // each fixed step, after FixedUpdate calls (the FixedUpdate tween slot)
  PhysicsStep,       // each fixed step: the physics worlds advance
  ContactDispatch,   // each fixed step: contact and trigger callbacks
  AfterPhysics,      // each fixed step: "after the physics step" waits
  RoutinesResume,    // after Update: next-frame and timed routine waits
  SchedulerUpdate,   // the routine scheduler's per-frame segments
  AsyncPoll,         // the async library's once-per-frame polls
  TweenPackage,      // the tweening package advances
  LateHooks,         // after LateUpdate
  Render,            // drawing; not run headless
  EndOfFrame,        // end-of-frame waits, before deferred destruction
  Count
};

class FrameLoop {
public:
  using HookToken = std::uint64_t;

  // Records the main thread for the log; safe to call again.
  static void Init();
  // Runs one frame that took realDeltaSeconds of real (unscaled) time.
  static void RunFrame(double realDeltaSeconds);

  // Adds a hook; hooks of one phase run in add order. A hook added while its phase runs starts next time;
  // removing one (itself or another) while the phase runs is safe. Hooks are guarded calls.
  static HookToken AddHook(FramePhase phase, std::function<void()> hook);
  static void RemoveHook(HookToken token);

  // Whether the Render phase runs (off headless).
  static void SetRenderEnabled(bool enabled);
  static bool renderEnabled();
  // The window's frame limiter: frames per second, <= 0 for none. Ignored headless.
  static void SetTargetFrameRate(int framesPerSecond);
  static int targetFrameRate();

  // Application events, delivered to active-and-enabled behaviours in enable order.
  static void SendFocus(bool hasFocus);
  static void SendPause(bool paused);
  static void Background();  // focus false, then pause true
  static void Foreground();  // pause false, then focus true
  // OnApplicationQuit to every live behaviour before anything is disabled, then every object is disabled and
  // destroyed (OnDisable, OnDestroy) and freed.
  static void Quit();
  static bool isQuitting();

  // Runs fn, logging any exception through Debug::LogException; true when it returned normally. For facilities
  // that call into game code (contacts, routines, UI events).
  template <class Fn> static bool Guard(Fn&& fn) noexcept {
    try {
      fn();
      return true;
    } catch (const std::exception& error) {
      ReportException(error);
    } catch (...) {
      ReportUnknownException();
    }
    return false;
  }
  static void ReportException(const std::exception& error) noexcept;
  static void ReportUnknownException() noexcept;

  // Clears every engine state: objects (without engine calls), scenes (a fresh empty active scene), time, input,
  // hooks, layer names. Test fixtures call it between tests.
  static void ResetAll();
  // Adds a handler that survives ResetAll and runs at its end, so a facility with state of its own (routines,
  // physics worlds, tweens) can drop that state and add its hooks again.
  static void AddResetHandler(std::function<void()> handler);
};

}  // namespace Engine
