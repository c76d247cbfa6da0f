// Stepping of Routine coroutines and the shared frame ownership.
#include "platform/async/routine.h"

#include "platform/system/exceptions.h"

namespace Engine {

struct Routine::Frame {
  explicit Frame(Handle h) : handle(h) {}
  ~Frame() {
    if (handle) handle.destroy();
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  Handle handle;
  bool finished = false;
};

Routine::Routine(Handle handle) : frame_(std::make_shared<Frame>(handle)) {}

bool Routine::MoveNext() {
  if (!frame_ || frame_->finished) return false;
  promise_type& promise = frame_->handle.promise();
  if (promise.running) throw System::InvalidOperationException("The routine is already running.");
  // Keep the frame alive while it runs, even if the last outside copy is dropped from inside.
  std::shared_ptr<Frame> keep = frame_;
  promise.running = true;
  keep->handle.resume();
  promise.running = false;
  if (keep->handle.done()) {
    keep->finished = true;
    promise.current.value = std::monostate{};
    if (promise.error) {
      std::exception_ptr error = std::exchange(promise.error, nullptr);
      std::rethrow_exception(error);
    }
    return false;
  }
  return true;
}

const YieldInstruction& Routine::Current() const {
  static const YieldInstruction none;
  if (!frame_ || frame_->finished) return none;
  return frame_->handle.promise().current;
}

void Routine::Reset() { throw System::NotSupportedException("Generated routines cannot be restarted."); }

bool Routine::IsDone() const noexcept { return !frame_ || frame_->finished; }

}  // namespace Engine
