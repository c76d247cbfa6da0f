// The game's tweening package: value tweens, sequences and their handles. Tweens advance once per frame in the
// engine's TweenPackage phase, in scaled time unless told otherwise, in creation order.
//
//   Tweening::Move(transform, end, 1.5f).SetLoops(-1, Tweening::LoopType::Restart);
//   Tweening::CreateSequence().AppendInterval(2.0f).AppendCallback([] { ... });
//
// Rules every caller may rely on:
// - A tween plays by itself from the next package update after its creation (unless paused); tweens created
//   during an update (inside a callback) first move at the following one.
// - Start values are read when the tween starts (its first update after any delay; inside a sequence, when the
//   sequence reaches it, after the sequence's OnStart).
// - The last update writes the exact end value, then OnUpdate, OnComplete and OnKill run, in that order.
// - Kill() without completing runs OnKill only. Killing a sequence ends its steps, whose OnKill runs too.
// - A tween whose target was destroyed ends silently: no write, no callback.
// - Callbacks run on the main thread inside the update and may create, play, pause and kill any tween.
// - An update with a zero delta (time scale 0 for scaled tweens) changes nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/anim/tween/ease.h"
#include "platform/engine/object.h"

namespace Tweening {

enum class LoopType : std::uint8_t { Restart, Yoyo };

ZELVANE_ENUM(LoopType, {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo})

using TweenCallback = std::function<void()>;

namespace Detail {
// Handle operations, implemented by the package's manager; a stale handle (killed, completed, reused slot) is
// ignored by every setter and answers false/0 to every query.
struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
};
bool IsActive(Handle h) noexcept;
bool IsPlaying(Handle h) noexcept;
bool IsComplete(Handle h) noexcept;
float Duration(Handle h) noexcept;
float Elapsed(Handle h) noexcept;
void SetEase(Handle h, Ease ease) noexcept;
void SetLoops(Handle h, int loops, LoopType type) noexcept;
void SetDelay(Handle h, float seconds) noexcept;
void SetIgnoreTimeScale(Handle h, bool ignore) noexcept;
void SetSpeedBased(Handle h, bool speedBased) noexcept;
void SetRelative(Handle h, bool relative) noexcept;
void SetTarget(Handle h, const Engine::Object* target) noexcept;
void SetAutoPlay(Handle h, bool play) noexcept;
enum class CallbackSlot : std::uint8_t { Start, Update, StepComplete, Complete, Kill };
void SetCallback(Handle h, CallbackSlot slot, TweenCallback callback);
void Play(Handle h) noexcept;
void Pause(Handle h) noexcept;
void Kill(Handle h, bool complete);
}  // namespace Detail

// Operations shared by tweens and sequences; setters return the handle for chaining.
template <class Self>
class TweenOps {
public:
  // True until the tween completes or is killed.
  bool IsActive() const noexcept { return Detail::IsActive(handle_); }
  bool IsPlaying() const noexcept { return Detail::IsPlaying(handle_); }
  bool IsComplete() const noexcept { return Detail::IsComplete(handle_); }
  // One loop's duration (for speed-based tweens known once they start) and the time played so far.
  float Duration() const noexcept { return Detail::Duration(handle_); }
  float Elapsed() const noexcept { return Detail::Elapsed(handle_); }

  Self& SetEase(Ease ease) noexcept { Detail::SetEase(handle_, ease); return self(); }
  // loops: -1 for infinite; 1 (the default) plays once. Restart starts each loop again from the captured start
  // value; Yoyo plays every other loop backwards.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) noexcept {
    Detail::SetLoops(handle_, loops, type);
    return self();
  }
  // A wait before the start (not repeated by loops).
  Self& SetDelay(float seconds) noexcept { Detail::SetDelay(handle_, seconds); return self(); }
  // Unscaled time: the tween runs on while the time scale is 0.
  Self& SetUpdate(bool ignoreTimeScale) noexcept { Detail::SetIgnoreTimeScale(handle_, ignoreTimeScale); return self(); }
  // The duration given at creation is a speed in units (or degrees) per second; the duration follows from the
  // distance when the tween starts.
  Self& SetSpeedBased(bool speedBased = true) noexcept { Detail::SetSpeedBased(handle_, speedBased); return self(); }
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true) noexcept { Detail::SetRelative(handle_, relative); return self(); }
  // The object the tween belongs to (shortcuts set it): Kill(target) finds it, and its destruction ends the tween.
  Self& SetTarget(const Engine::Object* target) noexcept { Detail::SetTarget(handle_, target); return self(); }

  Self& OnStart(TweenCallback callback) { Detail::SetCallback(handle_, Detail::CallbackSlot::Start, std::move(callback)); return self(); }
  Self& OnUpdate(TweenCallback callback) { Detail::SetCallback(handle_, Detail::CallbackSlot::Update, std::move(callback)); return self(); }
  Self& OnStepComplete(TweenCallback callback) { Detail::SetCallback(handle_, Detail::CallbackSlot::StepComplete, std::move(callback)); return self(); }
  Self& OnComplete(TweenCallback callback) { Detail::SetCallback(handle_, Detail::CallbackSlot::Complete, std::move(callback)); return self(); }
  Self& OnKill(TweenCallback callback) { Detail::SetCallback(handle_, Detail::CallbackSlot::Kill, std::move(callback)); return self(); }

  Self& Play() noexcept { Detail::Play(handle_); return self(); }
  Self& Pause() noexcept { Detail::Pause(handle_); return self(); }
  // Ends the tween; with complete, it first jumps to the end (end value, OnUpdate, OnComplete). OnKill runs
  // either way. Killing a tween that is a step of a sequence is ignored (kill the sequence).
  void Kill(bool complete = false) { Detail::Kill(handle_, complete); }

  Detail::Handle handle() const noexcept { return handle_; }
  friend bool operator==(const TweenOps& a, const TweenOps& b) noexcept {
    return a.handle_.index == b.handle_.index && a.handle_.generation == b.handle_.generation;
  }

protected:
  TweenOps() = default;
  explicit TweenOps(Detail::Handle h) noexcept : handle_(h) {}
  Detail::Handle handle_;

private:
  Self& self() noexcept { return static_cast<Self&>(*this); }
};

// A handle to one tween; default-constructed it is empty (inactive). Copies refer to the same tween.
class Tween : public TweenOps<Tween> {
public:
  Tween() = default;
  explicit Tween(Detail::Handle h) noexcept : TweenOps(h) {}
};

// A timeline of steps (tweens, intervals, callbacks). Steps added to a sequence are driven by it alone.
class Sequence : public TweenOps<Sequence> {
public:
  Sequence() = default;
  explicit Sequence(Detail::Handle h) noexcept : TweenOps(h) {}
  operator Tween() const noexcept { return Tween(handle_); }  // NOLINT(google-explicit-constructor)

  // Places the step at the end / at the start of the last appended step / at a time. A step must be an active
  // tween not yet started and not in another sequence: otherwise System::ArgumentException.
  Sequence& Append(Tween step);
  Sequence& Join(Tween step);
  Sequence& Insert(float atSeconds, Tween step);
  Sequence& Append(const Sequence& step) { return Append(Tween(step)); }
  Sequence& Join(const Sequence& step) { return Join(Tween(step)); }
  Sequence& Insert(float atSeconds, const Sequence& step) { return Insert(atSeconds, Tween(step)); }
  Sequence& AppendInterval(float seconds);
  // Moves every step later by the interval.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atSeconds, TweenCallback callback);
};

// A new empty sequence; it plays from the next update unless paused (call Pause() right away to create it
// paused, Play() later).
Sequence CreateSequence();

// Kills every tween whose target is `target` (not the steps inside sequences); returns how many.
int Kill(const Engine::Object* target, bool complete = false);
// Kills every tween (OnKill runs).
int KillAll(bool complete = false);
// Whether a live tween has this target.
bool IsTweening(const Engine::Object* target);
// Advances every tween by the given deltas; the frame loop hook calls it with the frame's times. For tools and
// benchmarks that drive the package without the loop.
void Update(float scaledDeltaTime, float unscaledDeltaTime);
// Drops every tween without callbacks (test fixtures; the package also does this after an engine reset).
void Reset();

}  // namespace Tweening
