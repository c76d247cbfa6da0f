// Callback delivery of the ad SDK stand-in: one worker thread with a queue ordered by due time, or inline calls.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/log/debug.h"
#include "platform/sdk/ads/max_sdk_internal.h"

namespace Sdk::Detail {
namespace {

using Clock = std::chrono::steady_clock;

void RunGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error);
  } catch (...) {
    Engine::Debug::LogError("Exception: unknown exception");
  }
}

class Worker {
public:
  Worker() : thread_([this] { Loop(); }) { thread_.detach(); }

  void Post(std::function<void()> fn, double delaySeconds) {
    std::lock_guard lock(mutex_);
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds));
    queue_.emplace(std::make_pair(due, sequence_++), std::move(fn));
    ++pending_;
    wake_.notify_all();
  }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_ == 0; });
  }

private:
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (queue_.empty()) {
        wake_.wait(lock);
        continue;
      }
      auto first = queue_.begin();
      if (first->first.first > Clock::now()) {
        wake_.wait_until(lock, first->first.first);
        continue;
      }
      std::function<void()> fn = std::move(first->second);
      queue_.erase(first);
      lock.unlock();
      RunGuarded(fn);  // never under the lock: callbacks call back into the SDK
      lock.lock();
      if (--pending_ == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<std::pair<Clock::time_point, unsigned long long>, std::function<void()>> queue_;
  unsigned long long sequence_ = 0;
  int pending_ = 0;
  std::thread thread_;
};

// Never destroyed: the detached thread may outlive static destruction.
Worker& TheWorker() {
  static Worker* worker = new Worker();
  return *worker;
}

std::atomic<MaxDelivery> mode{MaxDelivery::WorkerThread};

}  // namespace

void Deliver(std::function<void()> fn, double delaySeconds) {
  if (mode.load() == MaxDelivery::Inline) {
    RunGuarded(fn);
    return;
  }
  TheWorker().Post(std::move(fn), delaySeconds);
}

void SetDeliveryMode(MaxDelivery delivery) { mode.store(delivery); }
MaxDelivery DeliveryMode() { return mode.load(); }
void WaitForIdle() { TheWorker().WaitIdle(); }

}  // namespace Sdk::Detail
