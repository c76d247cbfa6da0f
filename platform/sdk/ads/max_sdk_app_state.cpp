// A full-screen ad covers the application the way another activity does on a phone: when it opens, the application
// loses the focus and is paused; when it closes, it is resumed and gets the focus back (in the engine's order:
// focus, then pause; resume, then focus).
#include <atomic>

#include "platform/engine/frame_loop.h"
#include "platform/log/debug.h"
#include "platform/sdk/ads/max_sdk_internal.h"

namespace Sdk::Detail {
namespace {

std::atomic<bool> openPending{false};
bool covered = false;  // main thread only

void Cover() {
  covered = true;
  Engine::FrameLoop::Background();
}

}  // namespace

void AdOpened() { openPending.store(true); }

void RaisePendingOpen() {
  if (openPending.exchange(false)) Cover();
}

void AdClosed() {
  // The engine's notifications belong to the main thread; an ad closed from elsewhere reports nothing.
  if (!Engine::Debug::IsMainThread()) return;
  if (openPending.exchange(false)) Cover();
  if (!covered) return;
  covered = false;
  Engine::FrameLoop::Foreground();
}

void ResetAppState() {
  openPending.store(false);
  covered = false;
}

}  // namespace Sdk::Detail
