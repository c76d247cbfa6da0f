// Callback delivery of the ad SDK stand-in: one worker thread with a queue ordered by due time, or inline calls.
// The worker lives until static destruction, where it stops before the state its callbacks use is destroyed.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <unistd.h>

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

// Set once static destruction stops the worker; a plain flag that is never destroyed, so late calls can read it.
std::atomic<bool> workerGone{false};

class Worker {
public:
  Worker() : ownerProcess_(::getpid()), thread_([this] { Loop(); }) {}

  // Runs during static destruction: deliveries still waiting are dropped (the app is gone, as on a phone), and
  // the one running now is waited for, so no callback runs after the SDK's state is destroyed.
  ~Worker() {
    workerGone.store(true);
    decltype(queue_) dropped;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      dropped.swap(queue_);
      pending_ = 0;
      idle_.notify_all();
      wake_.notify_all();
    }
    dropped.clear();  // outside the lock, like every other callback's captures
    // A forked child has no copy of the thread: there is nothing to wait for.
    if (::getpid() == ownerProcess_)
      thread_.join();
    else
      thread_.detach();
  }

  void Post(std::function<void()> fn, double delaySeconds) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // a callback that asks for more work while the process exits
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
    while (!stopping_) {
      if (queue_.empty()) {
        wake_.wait(lock);
        continue;
      }
      auto first = queue_.begin();
      // A copy: the wait reads the time again on waking, and the entry may be gone by then.
      const Clock::time_point due = first->first.first;
      if (due > Clock::now()) {
        wake_.wait_until(lock, due);
        continue;
      }
      std::function<void()> fn = std::move(first->second);
      queue_.erase(first);
      lock.unlock();
      RunGuarded(fn);  // never under the lock: callbacks call back into the SDK
      fn = nullptr;    // the callback's captures go before the count says idle
      lock.lock();
      if (pending_ > 0 && --pending_ == 0) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<std::pair<Clock::time_point, unsigned long long>, std::function<void()>> queue_;
  unsigned long long sequence_ = 0;
  int pending_ = 0;
  bool stopping_ = false;
  const pid_t ownerProcess_;
  std::thread thread_;  // last: starts once the members above exist
};

// Statics are destroyed in the reverse order of their construction. The worker is built only after the SDK's
// state and callback registries, which its deliveries touch, so at exit it stops before any of them goes.
Worker* TheWorker() {
  if (workerGone.load()) return nullptr;
  static const bool sdkStaticsFirst = (EnsureSdkStatics(), true);
  (void)sdkStaticsFirst;
  static Worker worker;
  return &worker;
}

std::atomic<MaxDelivery> mode{MaxDelivery::WorkerThread};

}  // namespace

void Deliver(std::function<void()> fn, double delaySeconds) {
  if (mode.load() == MaxDelivery::Inline) {
    RunGuarded(fn);
    return;
  }
  if (Worker* worker = TheWorker()) worker->Post(std::move(fn), delaySeconds);
}

void SetDeliveryMode(MaxDelivery delivery) { mode.store(delivery); }
MaxDelivery DeliveryMode() { return mode.load(); }
void WaitForIdle() {
  if (Worker* worker = TheWorker()) worker->WaitIdle();
}

}  // namespace Sdk::Detail
