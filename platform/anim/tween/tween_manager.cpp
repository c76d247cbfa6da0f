// The tweening package's manager: the pool of tween records, the per-frame update in creation order, loops,
// sequences, callbacks and kills. Records live in a pool of stable addresses and are only recycled after an
// update pass, so callbacks may kill or create tweens (their own included) while the pass runs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/anim/tween/tween_core.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/system/exceptions.h"

namespace Tweening::Detail {
namespace {

// Keeps every tween as a pooled record and drives it from a frame hook. NewCore takes a record and
// lists it as active; Update then passes each live top-level one to AdvanceTop, which uses up the
// delay, starts it and adds time. Step turns elapsed time into loops and callbacks, and Render
// writes the value or, for a sequence, drives its steps through RenderSequence. Ending a record
// only marks it Dead. Compact recycles it after the pass, and the raised generation turns old
// handles stale.
struct Manager {
  std::vector<std::unique_ptr<Core>> cores;  // index 0 unused, so an empty handle never resolves
  std::vector<std::uint32_t> freeList;
  std::vector<std::uint32_t> active;  // top-level tweens in creation order (dead ones until compaction)
  bool updating = false;
  bool installed = false;
  // Stays true across engine resets, unlike installed: the reset handler is registered once, the
  // hook again after each reset.
  bool resetHandlerAdded = false;
  Engine::FrameLoop::HookToken hook = 0;
  Manager() { cores.push_back(std::make_unique<Core>()); }
};

Manager& M() {
  static Manager manager;
  return manager;
}

bool Alive(const Core& c) { return c.state == State::Alive; }

// The result of Guard is ignored, so a failing callback does not stop its tween. A callback may
// still kill the tween, so callers check Alive before they go on.
void Call(TweenCallback& callback) {
  if (!callback) return;
  // Callbacks may replace their own slot: call a copy only when that could matter is not needed, because the
  // slot's target stays alive until the call returns (std::function keeps its state while running).
  Engine::FrameLoop::Guard([&] { callback(); });
}

void EnsureInstalled() {
  Manager& m = M();
  if (m.installed) return;
  if (!m.resetHandlerAdded) {
    // An engine reset drops our hook: the tweens then belong to the old world.
    Engine::FrameLoop::AddResetHandler([] {
      // Runs before installed is cleared; the next NewCore then finds no hook and adds a new one.
      Tweening::Reset();
      M().installed = false;
    });
    m.resetHandlerAdded = true;
  }
  m.hook = Engine::FrameLoop::AddHook(Engine::FramePhase::TweenPackage, [] {
    Tweening::Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
  });
  m.installed = true;
}

void ClearRecord(Core& c) {
  c.get = nullptr;
  c.set = nullptr;
  for (auto& cb : c.callbacks) cb = nullptr;
  c.points.clear();
  c.lengths.clear();
  c.items.clear();
  c.target = nullptr;
  c.transform = nullptr;
}

// Frees a sequence's steps first, recursively, since Compact drops steps from the active list
// without freeing them. The generation rises here so that handles to the old tween no longer
// resolve once the slot is reused.
void FreeCore(std::uint32_t index) {
  Manager& m = M();
  Core& c = *m.cores[index];
  for (const SequenceItem& item : c.items) {
    if (item.child != 0) FreeCore(item.child);
  }
  ClearRecord(c);
  c.state = State::Free;
  ++c.generation;
  m.freeList.push_back(index);
}

// Marks a record and its steps dead. With callbacks, the steps' OnKill run, then the record's own.
void EndCore(Core& c, bool callbacks) {
  if (!Alive(c)) return;
  // Marked before any callback runs, so a Kill from inside OnKill finds a dead record and returns
  // instead of recursing.
  c.state = State::Dead;
  for (std::size_t i = 0; i < c.items.size(); ++i) {
    std::uint32_t child = c.items[i].child;
    if (child == 0) continue;
    Core& step = *M().cores[child];
    EndCore(step, callbacks);
  }
  if (callbacks) Call(c.callbacks[static_cast<int>(CallbackSlot::Kill)]);
}

// hasTarget separates a tween that was given no target from one whose target has been destroyed;
// the reference alone is empty in both cases.
bool TargetGone(const Core& c) {
  if (!c.hasTarget) return false;
  return !c.target;
}

double TotalDuration(const Core& c) {
  if (c.loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(c.duration) * c.loops;
}

void Capture(Core& c) {
  switch (c.kind) {
    case Kind::Value:
      if (c.get) c.get(c.start);
      // A relative end becomes absolute here, once: start 3 with end 2 gives end 5 and change 2.
      if (c.relative) {
        for (int i = 0; i < c.components; ++i) c.end[i] += c.start[i];
      }
      for (int i = 0; i < c.components; ++i) c.change[i] = c.end[i] - c.start[i];
      if (c.speedBased) {
        float sq = 0.0f;
        for (int i = 0; i < c.components; ++i) sq += c.change[i] * c.change[i];
        // Until this point duration holds a speed. A change of (3, 4) at speed 2 covers 5 units,
        // so the duration becomes 2.5 seconds. A speed of zero gives duration 0, which completes
        // on the first step.
        const float speed = c.duration;
        c.duration = speed > 0.0f ? std::sqrt(sq) / speed : 0.0f;
      }
      break;
    case Kind::Transform:
      CaptureTransform(c);
      if (c.speedBased) {
        const float speed = c.duration;
        c.duration = speed > 0.0f ? TransformDistance(c) / speed : 0.0f;
      }
      break;
    case Kind::Sequence:
      break;
  }
}

// First update of a record: OnStart, then the start values.
void StartCore(Core& c) {
  // Set before OnStart, so the setters that refuse started tweens already ignore calls made in
  // that callback.
  c.started = true;
  Call(c.callbacks[static_cast<int>(CallbackSlot::Start)]);
  // OnStart may have killed the tween. Capturing after it lets the callback change the value the
  // tween starts from.
  if (!Alive(c)) return;
  Capture(c);
}

void RenderSequence(Core& c, float seqTime, bool forward);

// Writes the value for loop progress t (0..1, already mirrored for backward yoyo loops).
void Render(Core& c, float t, bool forward) {
  switch (c.kind) {
    case Kind::Value: {
      const float e = Evaluate(c.ease, t);
      float v[4];
      // The ends are written from the stored values rather than computed, so rounding or the ease
      // cannot shift them.
      for (int i = 0; i < c.components; ++i) v[i] = t >= 1.0f ? c.end[i] : (t <= 0.0f ? c.start[i] : c.start[i] + c.change[i] * e);
      if (c.set) c.set(v);
      break;
    }
    case Kind::Transform:
      if (c.transform) ApplyTransform(c, Evaluate(c.ease, t));
      break;
    case Kind::Sequence:
      // The ease bends the sequence's own clock; each step then applies its own ease to the time
      // it receives.
      RenderSequence(c, Evaluate(c.ease, t) * c.duration, forward);
      break;
  }
}

// Rewinds the steps between Restart loops so that callbacks fire and steps play again. The started
// flag is kept, so start values are captured once and a step's OnStart does not repeat.
void ResetSteps(Core& c) {
  for (SequenceItem& item : c.items) {
    item.fired = false;
    if (item.child == 0) continue;
    Core& step = *M().cores[item.child];
    step.completed = false;
    step.completedLoops = 0;
    step.elapsed = 0.0;
    ResetSteps(step);
  }
}

bool Step(Core& c);

// Brings each step to sequence time seqTime, in the order the items were added, not sorted by
// time. Callbacks fire only on forward passes. Alive is tested on every turn because a callback
// may kill the sequence.
void RenderSequence(Core& c, float seqTime, bool forward) {
  for (std::size_t i = 0; i < c.items.size() && Alive(c); ++i) {
    SequenceItem& item = c.items[i];
    if (item.child == 0) {
      if (forward && !item.fired && seqTime >= item.at) {
        item.fired = true;
        TweenCallback callback = item.callback;  // the call may end the sequence and clear its items
        Call(callback);
      }
      continue;
    }
    Core& step = *M().cores[item.child];
    if (!Alive(step)) continue;
    if (TargetGone(step)) {
      // A step that lost its target ends silently while the rest of the sequence plays on.
      EndCore(step, false);
      continue;
    }
    // The step's own delay counts from its place on the timeline: at 2 with delay 0.5, it starts
    // at 2.5, and sequence time 3 is 0.5 into it.
    const float begin = item.at + step.delay;
    if (!step.started) {
      if (seqTime < begin || !forward) continue;
      StartCore(step);
      if (!Alive(c) || !Alive(step)) continue;
    }
    const double local = std::clamp(static_cast<double>(seqTime - begin), 0.0, TotalDuration(step));
    if (forward) {
      // A finished step is left alone, so it neither rewrites its end value nor repeats its
      // callbacks on later frames.
      if (step.completed) continue;
      step.elapsed = local;
      Step(step);
    } else {
      step.elapsed = local;
      // Playing backwards reopens the step, otherwise the next forward loop would skip it as
      // completed.
      step.completed = false;
      const double loop = step.duration > 0.0f ? std::fmod(local, static_cast<double>(step.duration)) : 0.0;
      Render(step, step.duration > 0.0f ? static_cast<float>(loop / step.duration) : 0.0f, false);
    }
  }
}

// Renders a record at its elapsed time, running OnUpdate, OnStepComplete and OnComplete; true when it has
// completed (the caller ends a top-level record).
bool Step(Core& c) {
  const double total = TotalDuration(c);
  const double loopDuration = c.duration;
  // A zero duration is handled here as well, before the divisions by loopDuration below; even an
  // endless tween then completes after one loop.
  if (loopDuration <= 0.0 || c.elapsed >= total) {
    const int loops = c.loops < 0 ? 1 : std::max(c.loops, 1);
    // Loops left unfinished by a long frame play their remainder first (a sequence fires its callbacks).
    while (c.kind == Kind::Sequence && c.completedLoops < loops - 1) {
      const bool forward = c.loopType == LoopType::Restart || c.completedLoops % 2 == 0;
      Render(c, forward ? 1.0f : 0.0f, forward);
      if (!Alive(c)) return false;
      ++c.completedLoops;
      Call(c.callbacks[static_cast<int>(CallbackSlot::StepComplete)]);
      if (!Alive(c)) return false;
      // Without this the next loop would find its callbacks already fired and its steps completed.
      if (c.loopType == LoopType::Restart) ResetSteps(c);
    }
    // A Yoyo with an even number of loops finishes back at its start: 2 loops render progress 0
    // last, 3 loops render 1.
    const bool endsForward = c.loopType == LoopType::Restart || (loops % 2) == 1;
    Render(c, endsForward ? 1.0f : 0.0f, endsForward);
    if (!Alive(c)) return false;
    c.completed = true;
    c.completedLoops = loops;
    c.elapsed = loopDuration <= 0.0 ? 0.0 : total;
    Call(c.callbacks[static_cast<int>(CallbackSlot::Update)]);
    if (!Alive(c)) return false;
    Call(c.callbacks[static_cast<int>(CallbackSlot::StepComplete)]);
    if (!Alive(c)) return false;
    Call(c.callbacks[static_cast<int>(CallbackSlot::Complete)]);
    // False if OnComplete killed the tween, as its OnKill has then already run.
    return Alive(c);
  }
  // With duration 2 and elapsed 5 the index is 2: two loops are finished and the third is halfway.
  // The loop below catches up when one long frame crosses several boundaries.
  const int loopIndex = static_cast<int>(c.elapsed / loopDuration);
  while (c.completedLoops < loopIndex) {
    const bool forward = c.loopType == LoopType::Restart || c.completedLoops % 2 == 0;
    if (c.kind == Kind::Sequence) {
      // A sequence is first rendered to the edge of the loop being left, so that callbacks and
      // steps near that edge are not skipped.
      Render(c, forward ? 1.0f : 0.0f, forward);
      if (!Alive(c)) return false;
    }
    ++c.completedLoops;
    Call(c.callbacks[static_cast<int>(CallbackSlot::StepComplete)]);
    if (!Alive(c)) return false;
    if (c.kind == Kind::Sequence && c.loopType == LoopType::Restart) ResetSteps(c);
  }
  const bool forward = c.loopType == LoopType::Restart || loopIndex % 2 == 0;
  // Progress inside the current loop. For a Yoyo with duration 2 and elapsed 3.5, loop 1 is at
  // 0.75, which is mirrored to 0.25.
  float t = static_cast<float>((c.elapsed - loopIndex * loopDuration) / loopDuration);
  if (!forward) t = 1.0f - t;
  Render(c, t, forward);
  if (!Alive(c)) return false;
  Call(c.callbacks[static_cast<int>(CallbackSlot::Update)]);
  return false;
}

void AdvanceTop(Core& c, float dt) {
  // The negated comparison also rejects a NaN delta, which would otherwise spoil elapsed for good.
  if (!c.playing || !(dt > 0.0f)) return;
  if (TargetGone(c)) {
    EndCore(c, false);
    return;
  }
  if (c.delayLeft > 0.0f) {
    c.delayLeft -= dt;
    if (c.delayLeft > 0.0f) return;
    // Time beyond the delay goes to the tween: with 0.1 left and a delta of 0.25, it starts 0.15
    // seconds in.
    dt = -c.delayLeft;
    c.delayLeft = 0.0f;
  }
  const bool guarded = Engine::FrameLoop::Guard([&] {
    if (!c.started) {
      StartCore(c);
      if (!Alive(c)) return;
    }
    c.elapsed += dt;
    if (Step(c)) EndCore(c, true);
  });
  if (!guarded) EndCore(c, false);  // a getter or setter failed: the tween stops rather than failing every frame
}

// Rewrites the active list in place, which keeps creation order. Tweens placed in a sequence since
// the last pass are dropped from the list here, and their sequence frees them later. The sequenced
// flag survives ClearRecord, so a step freed earlier in this same pass through its sequence is
// dropped as well.
void Compact() {
  Manager& m = M();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m.active.size(); ++i) {
    const std::uint32_t index = m.active[i];
    Core& c = *m.cores[index];
    if (c.state == State::Dead && !c.sequenced) {
      FreeCore(index);
      continue;
    }
    if (c.sequenced || c.state != State::Alive) continue;  // steps belong to their sequence
    m.active[kept++] = index;
  }
  m.active.resize(kept);
}

// Returns null for steps of a sequence, which is how Play, Pause and Kill come to ignore them.
Core* TopLevel(Handle h) {
  Core* c = Resolve(h);
  if (c == nullptr || !Alive(*c) || c->sequenced) return nullptr;
  return c;
}

}  // namespace

std::pair<Core*, Handle> NewCore(Kind kind) {
  EnsureInstalled();
  Manager& m = M();
  std::uint32_t index;
  if (!m.freeList.empty()) {
    index = m.freeList.back();
    m.freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m.cores.size());
    m.cores.push_back(std::make_unique<Core>());
  }
  Core& c = *m.cores[index];
  const std::uint32_t generation = c.generation;
  // Resets every field to its default, so nothing leaks from the slot's previous tween. The
  // generation is carried over, because restarting it could make an old handle match again.
  c = Core{};
  c.generation = generation;
  c.state = State::Alive;
  c.kind = kind;
  m.active.push_back(index);
  return {&c, Handle{index, generation}};
}

// Dead records still resolve until they are recycled, so callers that need a live tween must test
// Alive as well.
Core* Resolve(Handle h) noexcept {
  Manager& m = M();
  if (h.index == 0 || h.index >= m.cores.size()) return nullptr;
  Core* c = m.cores[h.index].get();
  if (c->generation != h.generation || c->state == State::Free) return nullptr;
  return c;
}

Core* CoreAt(std::uint32_t index) noexcept { return M().cores[index].get(); }

bool IsActive(Handle h) noexcept {
  Core* c = Resolve(h);
  return c != nullptr && Alive(*c);
}
bool IsPlaying(Handle h) noexcept {
  Core* c = Resolve(h);
  return c != nullptr && Alive(*c) && c->playing;
}
bool IsComplete(Handle h) noexcept {
  Core* c = Resolve(h);
  // Alive is not required, so a completed tween still answers true after it ends, until its record
  // is recycled.
  return c != nullptr && c->completed;
}
float Duration(Handle h) noexcept {
  Core* c = Resolve(h);
  return c == nullptr ? 0.0f : c->duration;
}
float Elapsed(Handle h) noexcept {
  Core* c = Resolve(h);
  return c == nullptr ? 0.0f : static_cast<float>(c->elapsed);
}

void SetEase(Handle h, Ease ease) noexcept {
  if (Core* c = Resolve(h)) c->ease = ease;
}
void SetLoops(Handle h, int loops, LoopType type) noexcept {
  Core* c = Resolve(h);
  if (c == nullptr || c->started) return;
  // Any negative count means endless and is stored as -1; 0 is raised to 1.
  c->loops = loops < 0 ? -1 : std::max(loops, 1);
  c->loopType = type;
}
void SetDelay(Handle h, float seconds) noexcept {
  Core* c = Resolve(h);
  // Written so that NaN is refused along with negative values.
  if (c == nullptr || c->started || !(seconds >= 0.0f)) return;
  c->delay = seconds;
  c->delayLeft = seconds;
}
void SetIgnoreTimeScale(Handle h, bool ignore) noexcept {
  if (Core* c = Resolve(h)) c->ignoreTimeScale = ignore;
}
void SetSpeedBased(Handle h, bool speedBased) noexcept {
  Core* c = Resolve(h);
  if (c != nullptr && !c->started && c->kind != Kind::Sequence) c->speedBased = speedBased;
}
void SetRelative(Handle h, bool relative) noexcept {
  Core* c = Resolve(h);
  if (c != nullptr && !c->started) c->relative = relative;
}
void SetTarget(Handle h, const Engine::Object* target) noexcept {
  Core* c = Resolve(h);
  if (c == nullptr) return;
  // The reference type takes a non-const pointer, hence the cast.
  c->target = Engine::Ref<Engine::Object>(const_cast<Engine::Object*>(target));
  c->hasTarget = target != nullptr;
}
void SetAutoPlay(Handle h, bool play) noexcept {
  if (Core* c = Resolve(h)) c->playing = play;
}
void SetCallback(Handle h, CallbackSlot slot, TweenCallback callback) {
  if (Core* c = Resolve(h); c != nullptr && Alive(*c)) c->callbacks[static_cast<int>(slot)] = std::move(callback);
}
void Play(Handle h) noexcept {
  if (Core* c = TopLevel(h)) c->playing = true;
}
void Pause(Handle h) noexcept {
  if (Core* c = TopLevel(h)) c->playing = false;
}

void Kill(Handle h, bool complete) {
  Core* c = TopLevel(h);
  if (c == nullptr) return;
  if (complete && !c->completed && !TargetGone(*c)) {
    Engine::FrameLoop::Guard([&] {
      if (!c->started) StartCore(*c);
      if (!Alive(*c)) return;
      // An endless tween needs a finite end to jump to, so it stops at the end of the loop in
      // progress: after 3 finished loops of 2 seconds, loops becomes 4 and elapsed 8.
      if (c->loops < 0) c->loops = std::max(c->completedLoops + 1, 1);
      c->delayLeft = 0.0f;
      c->elapsed = TotalDuration(*c);
      Step(*c);
    });
    // A callback run by the jump may have killed the tween already; ending it again would be
    // pointless.
    if (!Alive(*c)) return;
  }
  EndCore(*c, !TargetGone(*c));
}

}  // namespace Tweening::Detail

namespace Tweening {

using Detail::Core;
using Detail::M;

Sequence CreateSequence() {
  auto [core, handle] = Detail::NewCore(Detail::Kind::Sequence);
  // Records start with an unset ease; linear keeps the timeline running at the pace of real time
  // unless the caller picks another.
  core->ease = Ease::Linear;
  return Sequence(handle);
}

namespace {

// Guards every edit of a sequence. Refusing started ones also keeps the item list from growing
// while RenderSequence holds a reference into it.
Core& EditableSequence(Detail::Handle h) {
  Core* c = Detail::Resolve(h);
  if (c == nullptr || c->state != Detail::State::Alive || c->kind != Detail::Kind::Sequence) {
    throw System::InvalidOperationException("the sequence is no longer active");
  }
  if (c->started) throw System::InvalidOperationException("a sequence cannot change once it has started");
  return *c;
}

// Checks everything before changing anything, so a refused step and the sequence both stay as they
// were.
void Place(Core& seq, Detail::Handle self, float at, Tween step) {
  Core* s = Detail::Resolve(step.handle());
  if (s == nullptr || s->state != Detail::State::Alive) throw System::ArgumentException("the step is not an active tween", "step");
  if (s == &seq || step.handle().index == self.index) throw System::ArgumentException("a sequence cannot contain itself", "step");
  if (s->sequenced) throw System::ArgumentException("the step already belongs to a sequence", "step");
  if (s->started) throw System::ArgumentException("the step has already started", "step");
  if (s->loops < 0) s->loops = 1;  // an endless step would never let the sequence finish
  s->sequenced = true;
  // Play and Pause no longer reach the tween once it is a step, so one that was paused is switched
  // back on here.
  s->playing = true;
  // Read once, so delay and loops should be set before the step is placed. Delay 0.5 with 3 loops
  // of 1 second spans 3.5 seconds; placed at 2, it stretches the sequence to at least 5.5.
  const float span = s->delay + s->duration * static_cast<float>(s->loops);
  seq.items.push_back(Detail::SequenceItem{at, step.handle().index, nullptr, false});
  seq.duration = std::max(seq.duration, at + span);
}

}  // namespace

Sequence& Sequence::Append(Tween step) {
  Core& seq = EditableSequence(handle_);
  // Read before Place extends the duration. After appending 2 and then 1 seconds, the steps sit at
  // 0 and 2, and a following Join starts at 2.
  const float at = seq.duration;
  Place(seq, handle_, at, step);
  seq.lastAppendAt = at;
  return *this;
}

Sequence& Sequence::Join(Tween step) {
  Core& seq = EditableSequence(handle_);
  Place(seq, handle_, seq.lastAppendAt, step);
  return *this;
}

// Leaves lastAppendAt alone, so a later Join still lines up with the last appended step. Negative
// times are moved to 0.
Sequence& Sequence::Insert(float atSeconds, Tween step) {
  Core& seq = EditableSequence(handle_);
  Place(seq, handle_, std::max(atSeconds, 0.0f), step);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  Core& seq = EditableSequence(handle_);
  // An interval has no item of its own; it is just a longer duration, which the next Append starts
  // from.
  if (seconds > 0.0f) seq.duration += seconds;
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  Core& seq = EditableSequence(handle_);
  if (!(seconds > 0.0f)) return *this;
  for (auto& item : seq.items) item.at += seconds;
  seq.duration += seconds;
  // Shifted along with the items so that a later Join still meets the last appended step.
  seq.lastAppendAt += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  Core& seq = EditableSequence(handle_);
  // Child index 0 marks the item as a callback. The duration does not grow, so the next appended
  // step starts at the same time.
  seq.items.push_back(Detail::SequenceItem{seq.duration, 0, std::move(callback), false});
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
  Core& seq = EditableSequence(handle_);
  const float at = std::max(atSeconds, 0.0f);
  seq.items.push_back(Detail::SequenceItem{at, 0, std::move(callback), false});
  // A callback beyond the end lengthens the sequence, which otherwise would finish before reaching
  // it.
  seq.duration = std::max(seq.duration, at);
  return *this;
}

int Kill(const Engine::Object* target, bool complete) {
  if (target == nullptr) return 0;
  auto& m = M();
  const Engine::Ref<Engine::Object> ref(const_cast<Engine::Object*>(target));
  int killed = 0;
  // Indexed: kills may run callbacks that create tweens (appended; not matched unless they share the target).
  for (std::size_t i = 0; i < m.active.size(); ++i) {
    Core& c = *m.cores[m.active[i]];
    // Kills only mark records dead and leave the list in place, so the index stays valid; the
    // state check skips tweens already ended by an earlier callback.
    if (c.state != Detail::State::Alive || c.sequenced || !c.hasTarget || !(c.target == ref)) continue;
    Detail::Kill(Detail::Handle{m.active[i], c.generation}, complete);
    ++killed;
  }
  return killed;
}

int KillAll(bool complete) {
  auto& m = M();
  int killed = 0;
  // Fixed up front so that tweens created by the callbacks survive; the second bound in the loop
  // covers a callback that empties the list.
  const std::size_t n = m.active.size();
  for (std::size_t i = 0; i < n && i < m.active.size(); ++i) {
    Core& c = *m.cores[m.active[i]];
    if (c.state != Detail::State::Alive || c.sequenced) continue;
    Detail::Kill(Detail::Handle{m.active[i], c.generation}, complete);
    ++killed;
  }
  return killed;
}

// Paused tweens count as well; steps inside sequences do not.
bool IsTweening(const Engine::Object* target) {
  if (target == nullptr) return false;
  auto& m = M();
  const Engine::Ref<Engine::Object> ref(const_cast<Engine::Object*>(target));
  for (std::uint32_t index : m.active) {
    const Core& c = *m.cores[index];
    if (c.state == Detail::State::Alive && !c.sequenced && c.hasTarget && c.target == ref) return true;
  }
  return false;
}

void Update(float scaledDeltaTime, float unscaledDeltaTime) {
  auto& m = M();
  // A callback that calls Update gets no nested pass, which would advance tweens twice and recycle
  // records still in use.
  if (m.updating) return;
  m.updating = true;
  // Tweens created during the pass are appended and first move at the next update.
  const std::size_t n = m.active.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The list is indexed afresh on each turn because a callback that creates a tween may
    // reallocate it; the record itself does not move.
    Core& c = *m.cores[m.active[i]];
    if (c.state != Detail::State::Alive || c.sequenced) continue;
    Detail::AdvanceTop(c, c.ignoreTimeScale ? unscaledDeltaTime : scaledDeltaTime);
  }
  m.updating = false;
  Detail::Compact();
}

// Walks the whole pool, so steps are released without following their sequences. The generations
// rise to cut off handles still held outside.
void Reset() {
  auto& m = M();
  for (auto& c : m.cores) {
    if (c->state == Detail::State::Free) continue;
    Detail::ClearRecord(*c);
    c->state = Detail::State::Free;
    ++c->generation;
  }
  m.freeList.clear();
  // Filled from the highest index down, so slot 1 is handed out first. Slot 0 stays out, as it
  // stands for the empty handle.
  for (std::uint32_t i = static_cast<std::uint32_t>(m.cores.size()) - 1; i >= 1; --i) m.freeList.push_back(i);
  m.active.clear();
}

}  // namespace Tweening

namespace Tweening::Detail {

Tween CreateValueTween(int components, RawGetter get, RawSetter set, const float* end, float duration) {
  // Both checks come before NewCore, so a refused call leaves no half-built tween in the active
  // list.
  if (!get) throw System::ArgumentNullException("getter");
  if (!set) throw System::ArgumentNullException("setter");
  auto [core, handle] = NewCore(Kind::Value);
  // The value arrays hold four floats. The caller's end array must supply at least the clamped
  // count, which is one even when 0 is passed.
  core->components = std::clamp(components, 1, 4);
  for (int i = 0; i < core->components; ++i) core->end[i] = end[i];
  core->get = std::move(get);
  core->set = std::move(set);
  core->duration = std::max(duration, 0.0f);
  return Tween(handle);
}

}  // namespace Tweening::Detail
