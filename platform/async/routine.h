// Routine: a resumable routine written as a C++20 coroutine, stepped like an enumerator (MoveNext / Current /
// Reset). Engine routines and the routine scheduler both run it; what a yielded value means is up to the runner.
//
//   Engine::Routine Blink(Engine::GameObject* go) {
//     go->SetActive(false);
//     co_yield Engine::WaitForSeconds(0.5f);   // scaled time
//     go->SetActive(true);
//     co_yield nullptr;                         // next frame
//     co_yield OtherRoutine();                  // nested: runs to its end first
//   }
//
// A Routine is a shared handle to one coroutine frame (copies are the same routine, compared by identity), so the
// routine object a caller started can also be used to stop it.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <variant>

namespace Engine {

// Wait this many seconds of the runner's scaled clock (stands still at time scale 0).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
// Wait this many seconds of unscaled (real) time.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
// Resume after the next fixed step's physics step.
struct WaitForFixedUpdate {};
// Resume at the end of the frame, before deferred destruction.
struct WaitForEndOfFrame {};

// The handle of a started engine routine; null when starting failed. Yielding it waits for that routine to end.
class Coroutine {
public:
  Coroutine() = default;
  explicit Coroutine(std::uint64_t id) : id_(id) {}
  explicit operator bool() const noexcept { return id_ != 0; }
  std::uint64_t Id() const noexcept { return id_; }
  friend bool operator==(const Coroutine&, const Coroutine&) = default;

private:
  std::uint64_t id_ = 0;
};

struct YieldInstruction;

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;

  // Runs the routine to its next yield; false when it has ended (then and afterwards). An exception thrown by the
  // routine ends it and comes out of MoveNext. Stepping a routine from inside itself raises InvalidOperationException.
  bool MoveNext();
  // The value of the last yield (next frame when nothing was yielded yet).
  const YieldInstruction& Current() const;
  // Generated routines cannot be restarted: always raises System::NotSupportedException.
  [[noreturn]] void Reset();

  bool IsValid() const noexcept { return frame_ != nullptr; }
  // True once the routine has returned or failed (an empty routine counts as ended).
  bool IsDone() const noexcept;

  friend bool operator==(const Routine& a, const Routine& b) noexcept { return a.frame_ == b.frame_; }
  const void* Identity() const noexcept { return frame_.get(); }

private:
  struct Frame;
  explicit Routine(Handle handle);
  std::shared_ptr<Frame> frame_;
};

// What a routine waits on: nothing (next frame), a timed or phase wait, a nested routine, or another started routine.
struct YieldInstruction {
  using Value = std::variant<std::monostate, WaitForSeconds, WaitForSecondsRealtime, WaitForFixedUpdate,
                             WaitForEndOfFrame, Routine, Coroutine>;
  Value value;

  bool IsNextFrame() const noexcept { return std::holds_alternative<std::monostate>(value); }
  template <class T> const T* As() const noexcept { return std::get_if<T>(&value); }
};

struct Routine::promise_type {
  YieldInstruction current;
  std::exception_ptr error;
  bool running = false;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  std::suspend_always yield_value(std::nullptr_t) noexcept { current.value = std::monostate{}; return {}; }
  std::suspend_always yield_value(WaitForSeconds w) noexcept { current.value = w; return {}; }
  std::suspend_always yield_value(WaitForSecondsRealtime w) noexcept { current.value = w; return {}; }
  std::suspend_always yield_value(WaitForFixedUpdate w) noexcept { current.value = w; return {}; }
  std::suspend_always yield_value(WaitForEndOfFrame w) noexcept { current.value = w; return {}; }
  std::suspend_always yield_value(Routine nested) noexcept { current.value = std::move(nested); return {}; }
  std::suspend_always yield_value(Coroutine other) noexcept { current.value = other; return {}; }
};

}  // namespace Engine
